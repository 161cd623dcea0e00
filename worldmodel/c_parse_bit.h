#pragma once

// A bit buffer of the team message: stream bit p is bit p mod 8 (least
// significant first) of byte p div 8. Values go in and come out least
// significant bit first.
//
// The stream never holds more than BudgetBits(): the server's say_msg_size
// characters of six bits, capped so that the stream always fits the buffer.
class CParseBit {
 public:
  static constexpr int kBufferBytes = 10;
  static constexpr int kBitsPerChar = 6;
  // Characters of a full buffer, the last one partly filled.
  static constexpr int kMaxChars = (kBufferBytes * 8 + kBitsPerChar - 1) / kBitsPerChar;

  int buf_bits_len = 0;
  int cur_buf_pos = 0;
  unsigned char buffer[kBufferBytes] = {};

  // The bits a message may carry: say_msg_size * 6, never more than the
  // buffer and never negative.
  static int BudgetBits();

  void Clear();
  // Appends the low n bits of bytes (least significant byte first); false,
  // appending nothing, when the stream would grow past BudgetBits().
  bool Add(const unsigned char* bytes, int n);
  // Reads n bits at the read position into bytes (zeroed first, n / 8 + 1
  // bytes at most) and advances; false, reading nothing, when fewer than n
  // bits remain.
  bool Get(unsigned char* bytes, int n);
  // Value forms of Add and Get for fields of at most 16 bits.
  bool AddValue(unsigned value, int n);
  bool GetValue(int n, int& value);
  // Clears and takes the first n bits of bytes (least significant bit of
  // the first byte first) as the stream; false, leaving it empty, when n is
  // negative or past BudgetBits().
  bool Load(const unsigned char* bytes, int n);
  void Rewind();
  int GetTotalBits() const;
  unsigned char* GetBufHead();
  // Rewinds and writes the stream as characters of the team-message
  // alphabet, zero-terminated; text holds at least kMaxChars + 1 bytes.
  void TransferToChar(char* text);
  // Clears and appends six bits per character up to the closing double quote
  // or the end of the text; characters beyond the budget are ignored.
  void LoadFromChar(const char* text);

 private:
  bool bitAt(int p) const;
  void setBit(int p, bool on);
};
