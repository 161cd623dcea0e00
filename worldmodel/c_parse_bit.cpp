/*
 * Packs the team message as a bit stream that is least significant bit first. Add and AddValue
 * append at buf_bits_len, and Get and GetValue read from cur_buf_pos, so each message must start
 * with Clear or Load. TransferToChar and LoadFromChar turn the stream into six-bit printable
 * characters and back through AudioDatamap. Rewind restarts reading without touching the bits.
 * Every writer and reader refuses a request that would go past BudgetBits() or the written length.
 */
#include "worldmodel/c_parse_bit.h"

#include "runtime/server_param.h"
#include "worldmodel/audio_datamap.h"

#include <cstring>

int CParseBit::BudgetBits() {
  int chars = ServerParam::say_msg_size;
  if (chars < 0) chars = 0;
  if (chars > ServerParam::kMaxSayMsgSize) chars = ServerParam::kMaxSayMsgSize;
  // Example: a say_msg_size of 10 gives 60 bits, under the 80-bit buffer; 20 characters would give
  // 120, cut to 80.
  const int bits = chars * kBitsPerChar;
  return bits < kBufferBytes * 8 ? bits : kBufferBytes * 8;
}

void CParseBit::Clear() {
  buf_bits_len = 0;
  cur_buf_pos = 0;
  std::memset(buffer, 0, sizeof(buffer));
}

bool CParseBit::bitAt(int p) const { return ((buffer[p / 8] >> (p % 8)) & 1u) != 0; }

void CParseBit::setBit(int p, bool on) {
  const unsigned char mask = static_cast<unsigned char>(1u << (p % 8));
  if (on) {
    buffer[p / 8] = static_cast<unsigned char>(buffer[p / 8] | mask);
  } else {
    buffer[p / 8] = static_cast<unsigned char>(buffer[p / 8] & ~mask);
  }
}

bool CParseBit::Add(const unsigned char* bytes, int n) {
  if (n < 0 || (n > 0 && bytes == nullptr)) return false;
  if (buf_bits_len + n > BudgetBits()) return false;
  for (int i = 0; i < n; ++i) {
    // Source bit i is read with the buffer's own least-significant-first rule, so n need not be a
    // multiple of eight.
    setBit(buf_bits_len + i, ((bytes[i / 8] >> (i % 8)) & 1u) != 0);
  }
  buf_bits_len += n;
  return true;
}

bool CParseBit::Get(unsigned char* bytes, int n) {
  if (n < 0 || (n > 0 && bytes == nullptr)) return false;
  // Comparing n with the bits left avoids forming cur_buf_pos + n; on failure the read position
  // stays where it was.
  if (cur_buf_pos < 0 || n > buf_bits_len - cur_buf_pos) return false;
  std::memset(bytes, 0, static_cast<size_t>((n + 7) / 8));
  for (int i = 0; i < n; ++i) {
    if (bitAt(cur_buf_pos + i)) {
      bytes[i / 8] = static_cast<unsigned char>(bytes[i / 8] | (1u << (i % 8)));
    }
  }
  cur_buf_pos += n;
  return true;
}

bool CParseBit::AddValue(unsigned value, int n) {
  if (n < 0 || n > 16) return false;
  const unsigned char bytes[2] = {static_cast<unsigned char>(value & 0xffu),
                                  static_cast<unsigned char>((value >> 8) & 0xffu)};
  return Add(bytes, n);
}

bool CParseBit::GetValue(int n, int& value) {
  if (n < 0 || n > 16) return false;
  unsigned char bytes[2] = {0, 0};
  if (!Get(bytes, n)) return false;
  // Only the low n bits can be set, because both bytes start at zero; for example, n = 6 yields a
  // value from 0 to 63.
  value = bytes[0] | (bytes[1] << 8);
  return true;
}

bool CParseBit::Load(const unsigned char* bytes, int n) {
  Clear();
  if (n < 0 || (n > 0 && bytes == nullptr) || n > BudgetBits()) return false;
  std::memcpy(buffer, bytes, static_cast<size_t>((n + 7) / 8));
  // The bits past the end stay clear, as Add leaves them.
  if (n % 8 != 0) buffer[n / 8] = static_cast<unsigned char>(buffer[n / 8] & ((1u << (n % 8)) - 1));
  buf_bits_len = n;
  return true;
}

void CParseBit::Rewind() { cur_buf_pos = 0; }

int CParseBit::GetTotalBits() const { return buf_bits_len; }

unsigned char* CParseBit::GetBufHead() { return buffer; }

void CParseBit::TransferToChar(char* text) {
  if (text == nullptr) return;
  Rewind();
  int chars = 0;
  while (cur_buf_pos < buf_bits_len && chars < kMaxChars) {
    const int left = buf_bits_len - cur_buf_pos;
    // The last character may carry fewer than six bits: 64 bits give ten full characters and one
    // of four bits, which reads as a value below 16.
    const int n = left < kBitsPerChar ? left : kBitsPerChar;
    int value = 0;
    if (!GetValue(n, value)) break;
    text[chars++] = AudioDatamap::map_into_printablechar(value);
  }
  text[chars] = '\0';
  // Leaves the read position at the start, so a later Get reads the message from its first bit.
  Rewind();
}

void CParseBit::LoadFromChar(const char* text) {
  Clear();
  if (text == nullptr) return;
  for (const char* p = text; *p != '\0' && *p != '"'; ++p) {
    const int value = AudioDatamap::map_from_printablechar(*p);
    // The mask keeps six bits whatever the mapping returns; AddValue fails once the budget is
    // full, and the loop stops there.
    if (!AddValue(static_cast<unsigned>(value) & 0x3fu, kBitsPerChar)) break;
  }
}
