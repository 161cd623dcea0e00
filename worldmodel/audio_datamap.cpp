#include "worldmodel/audio_datamap.h"

#include <cmath>

namespace {

constexpr char kExtraChars[] = {'.', '+', '-', '*', '/', '?', '<', '>'};
constexpr int kFirstExtra = 64;
constexpr int kUnknownChar = 72;

constexpr float kHalfLength = 52.5f;
constexpr float kLength = 105.0f;
constexpr float kHalfWidth = 32.0f;
constexpr float kWidth = 64.0f;

}  // namespace

char AudioDatamap::map_into_printablechar(int value) {
  if (value >= 0 && value <= 9) return static_cast<char>('0' + value);
  if (value >= 10 && value <= 35) return static_cast<char>('a' + value - 10);
  if (value >= 36 && value <= 61) return static_cast<char>('A' + value - 36);
  if (value == 62) return '(';
  if (value == 63) return ')';
  if (value >= kFirstExtra && value < kFirstExtra + static_cast<int>(sizeof(kExtraChars))) {
    return kExtraChars[value - kFirstExtra];
  }
  return '_';
}

int AudioDatamap::map_from_printablechar(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 36;
  if (c == '(') return 62;
  if (c == ')') return 63;
  for (int i = 0; i < static_cast<int>(sizeof(kExtraChars)); ++i) {
    if (c == kExtraChars[i]) return kFirstExtra + i;
  }
  return kUnknownChar;
}

int AudioDatamap::bit_len(int acu, int range_exp) { return range_exp - acu; }

int AudioDatamap::MaxCode(int bits) {
  if (bits <= 0) return 0;
  if (bits > 16) bits = 16;
  return (1 << bits) - 1;
}

int AudioDatamap::RoundCode(float value, int max_code) {
  if (!(value > 0)) return 0;  // also a value that is not a number
  if (value >= static_cast<float>(max_code)) return max_code;
  const int t = static_cast<int>(value);
  return value - static_cast<float>(t) >= 0.5f ? t + 1 : t;
}

int AudioDatamap::my_f2c_x(float x, int bits) {
  const int top = MaxCode(bits);
  return RoundCode((x + kHalfLength) / kLength * static_cast<float>(top), top);
}

int AudioDatamap::my_f2c_y(float y, int bits) {
  if (y < -kHalfWidth) y = -kHalfWidth;
  if (y > kHalfWidth) y = kHalfWidth;
  const int top = MaxCode(bits);
  return RoundCode((y + kHalfWidth) / kWidth * static_cast<float>(top), top);
}

float AudioDatamap::my_c2f_x(int code, int bits) {
  const int top = MaxCode(bits);
  if (top == 0) return -kHalfLength;
  return static_cast<float>(code) * kLength / static_cast<float>(top) - kHalfLength;
}

float AudioDatamap::my_c2f_y(int code, int bits) {
  const int top = MaxCode(bits);
  if (top == 0) return -kHalfWidth;
  return static_cast<float>(code) * kWidth / static_cast<float>(top) - kHalfWidth;
}

float AudioDatamap::accuracy_2_delta(int acu) {
  if (acu < 0) acu = 0;
  if (acu > 20) acu = 20;
  return static_cast<float>((1 << (acu + 1)) - 1);
}
