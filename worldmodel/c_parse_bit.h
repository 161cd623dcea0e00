#pragma once

// A bit buffer of the team message: stream bit p is bit p mod 8 (least
// significant first) of byte p div 8.
class CParseBit {
 public:
  static constexpr int kBufferBytes = 10;

  int buf_bits_len = 0;
  int cur_buf_pos = 0;
  unsigned char buffer[kBufferBytes] = {};

  void Clear();
  bool Add(const unsigned char* bytes, int n);
  bool Get(unsigned char* bytes, int n);
  void Rewind();
  int GetTotalBits() const;
  unsigned char* GetBufHead();
  void TransferToChar(char* text);
  void LoadFromChar(const char* text);
};
