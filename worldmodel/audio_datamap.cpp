/*
 * Converts numbers to and from the six-bit printable alphabet of team messages and maps pitch
 * coordinates onto fixed-width codes. MaxCode gives each field's top code and RoundCode rounds and
 * clamps every encoded value, so input outside the range lands on an edge code. The older coding
 * sends only the low bits of a wider code and rebuilds the rest from the reader's reference.
 */
#include "worldmodel/audio_datamap.h"

#include <cmath>

namespace {

// Indices 64 to 71; map_from_printablechar searches the same array, so both directions stay in
// step.
constexpr char kExtraChars[] = {'.', '+', '-', '*', '/', '?', '<', '>'};
constexpr int kFirstExtra = 64;
// One past the last extra index, so a test against 63 or 72 rejects it.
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

// Seven bits give 127; widths above 16 count as 16, and zero or fewer give 0.
int AudioDatamap::MaxCode(int bits) {
  if (bits <= 0) return 0;
  if (bits > 16) bits = 16;
  return (1 << bits) - 1;
}

// Example: 12.5 gives 13, 12.49 gives 12, -3 gives 0.
int AudioDatamap::RoundCode(float value, int max_code) {
  if (!(value > 0)) return 0;  // also a value that is not a number
  if (value >= static_cast<float>(max_code)) return max_code;
  const int t = static_cast<int>(value);
  return value - static_cast<float>(t) >= 0.5f ? t + 1 : t;
}

int AudioDatamap::my_f2c_x(float x, int bits) {
  const int top = MaxCode(bits);
  // x is not clamped; RoundCode clamps the code. Example with 10 bits: x = 0 gives 511.5, rounded
  // to 512, which my_c2f_x reads back as about 0.05.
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
  // A zero-bit field has the single code 0, read as the lower edge without dividing by zero.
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
  // acu 0, 1, 2, 3 give 1, 3, 7, 15; the clamp keeps the shift inside an int.
  return static_cast<float>((1 << (acu + 1)) - 1);
}

// ---- The older position coding and the two-character numbers ---------------

int AudioDatamap::map(float value, float length, int bits) {
  const int top = MaxCode(bits);
  if (!(length > 0)) return 0;
  // With kOldFullBits, top is 511: value 0 over 105 gives share 0.5 and code 256. A NaN share
  // passes both clamps, and RoundCode turns it into 0.
  float share = value / length + 0.5f;
  if (share < 0) share = 0;
  if (share > 1) share = 1;
  return RoundCode(share * static_cast<float>(top), top);
}

float AudioDatamap::antimap(int code, float length, int bits) {
  const int top = MaxCode(bits);
  if (top == 0) return -length / 2;
  if (code < 0) code = 0;
  if (code > top) code = top;
  return (static_cast<float>(code) / static_cast<float>(top) - 0.5f) * length;
}

namespace {

int lowCode(float value, float length) {
  return AudioDatamap::map(value, length, AudioDatamap::kOldFullBits) &
         AudioDatamap::MaxCode(AudioDatamap::kOldCodeBits);
}

// The full code whose low bits are `code`, nearest to the full code of the
// reference: the low bits of the distance, taken as a signed number.
float fromLowCode(int code, float ref, float length) {
  const int low_mask = AudioDatamap::MaxCode(AudioDatamap::kOldCodeBits);
  const int ref_code = AudioDatamap::map(ref, length, AudioDatamap::kOldFullBits);
  // Example: true x = 0 (full code 256, sent as 0) read against ref x = -2 (full code 246): (0 -
  // 246) & 127 = 10, rebuilding 256, which antimap reads as about 0.10.
  int delta = (code - ref_code) & low_mask;
  // Distances above 63 are taken as negative, so the rebuilt code lies on the nearer side of the
  // reference.
  if (delta > AudioDatamap::Max_ref_delta(AudioDatamap::kOldCodeBits)) delta -= low_mask + 1;
  return AudioDatamap::antimap(ref_code + delta, length, AudioDatamap::kOldFullBits);
}

constexpr int kDualOffset = 2048;
constexpr int kDualTop = 4095;

}  // namespace

int AudioDatamap::f2c_x(float x) { return lowCode(x, kOldLengthX); }

int AudioDatamap::f2c_y(float y) { return lowCode(y, kOldLengthY); }

float AudioDatamap::c2f_x(int code, float ref_x) { return fromLowCode(code, ref_x, kOldLengthX); }

float AudioDatamap::c2f_y(int code, float ref_y) { return fromLowCode(code, ref_y, kOldLengthY); }

int AudioDatamap::Max_ref_delta(int bits) {
  if (bits == 5) return 15;
  if (bits == 6) return 31;
  if (bits < 1) return 0;
  if (bits > 16) bits = 16;
  return (1 << (bits - 1)) - 1;
}

int AudioDatamap::delta_2_accuracy(float delta) {
  constexpr int kMaxAccuracy = 3;
  // Example: delta 5 is above 1 and 3 but within 7, so accuracy 2.
  for (int acu = 0; acu < kMaxAccuracy; ++acu) {
    if (delta <= accuracy_2_delta(acu)) return acu;
  }
  return kMaxAccuracy;
}

bool AudioDatamap::SideSpeak(int num, Time cycle) { return (num & 1) == (cycle & 1); }

bool AudioDatamap::DualByteMap(float value, char* out) {
  if (out == nullptr || std::isnan(value)) return false;
  // Example: 1.5 gives 2063 = 32 * 64 + 15, written as 'f' (15) then 'w' (32).
  const int v = RoundCode(value * 10.0f + static_cast<float>(kDualOffset), kDualTop);
  out[0] = map_into_printablechar(v & 0x3f);
  out[1] = map_into_printablechar(v >> 6);
  return true;
}

bool AudioDatamap::DualByteDemap(const char* text, float& value) {
  // text[1] is read only after text[0] is known not to end the string.
  if (text == nullptr || text[0] == '\0' || text[1] == '\0') return false;
  const int low = map_from_printablechar(text[0]);
  const int high = map_from_printablechar(text[1]);
  // Extra characters decode to 64..71 and unknown ones to 72, so both are rejected.
  if (low > 63 || high > 63) return false;
  value = static_cast<float>(high * 64 + low - kDualOffset) / 10.0f;
  return true;
}
