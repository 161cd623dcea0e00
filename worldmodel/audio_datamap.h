#pragma once

#include "base/utils.h"

// The character and field mappings of the team message. The codes of the
// coordinate and speed fields are clamped to their range, so a value beyond
// the range is heard at its edge rather than wrapped to the other end.
class AudioDatamap {
 public:
  // Six-bit value 0..63 to its character; 64..71 to the further characters
  // ". + - * / ? < >"; anything else "_".
  static char map_into_printablechar(int value);
  // The reverse; an unknown character gives 72.
  static int map_from_printablechar(char c);
  static int bit_len(int acu, int range_exp);
  // x in [-52.5, 52.5] and y in [-32, 32] to codes of `bits` bits and back.
  static int my_f2c_x(float x, int bits);
  static int my_f2c_y(float y, int bits);
  static float my_c2f_x(int code, int bits);
  static float my_c2f_y(int code, int bits);
  static float accuracy_2_delta(int acu);

  // The older position coding, which nothing in the player says: a
  // coordinate is mapped onto kOldFullBits bits over the pitch
  // (kOldLengthX by kOldLengthY), and only the low kOldCodeBits bits are
  // sent; the reader takes the dropped high bits from a reference value of
  // its own, which must lie within Max_ref_delta(kOldCodeBits) codes of the
  // true one.
  static constexpr int kOldCodeBits = 7;
  static constexpr int kOldFullBits = 9;
  static constexpr float kOldLengthX = 105.0f;
  static constexpr float kOldLengthY = 68.0f;

  // value / length + 0.5, clamped to [0, 1], times the largest code of
  // `bits` bits, rounded half up; 0 for a value that is not a number.
  static int map(float value, float length, int bits);
  // The inverse of map: the value at the code (clamped to the field).
  static float antimap(int code, float length, int bits);
  // The kOldCodeBits-bit codes of a coordinate.
  static int f2c_x(float x);
  static int f2c_y(float y);
  // The coordinate of a code, its dropped high bits taken from the nearest
  // full code to that of `ref`.
  static float c2f_x(int code, float ref_x);
  static float c2f_y(int code, float ref_y);
  // How many codes a reference may lie from the true value for a code of
  // `bits` bits to decode right: 15 for 5 bits, 31 for 6, else
  // 2^(bits-1) - 1.
  static int Max_ref_delta(int bits);
  // The smallest accuracy (0 to 3, the 2-bit field) whose
  // accuracy_2_delta covers `delta`; 3 when none does.
  static int delta_2_accuracy(float delta);
  // Whether a uniform number and a cycle have the same parity: the older
  // schedule's turn to speak.
  static bool SideSpeak(int num, Time cycle);
  // A value times 10 plus 2048, rounded half up and clamped to 0..4095, in
  // two characters of the alphabet, low six bits first (so -204.8 to
  // 204.7 in steps of 0.1). Writes out[0] and out[1] only, no terminator;
  // false, writing nothing, for a value that is not a number.
  static bool DualByteMap(float value, char* out);
  // The value of two such characters; false when either is missing or not
  // of the six-bit alphabet.
  static bool DualByteDemap(const char* text, float& value);

  // The largest code of a field of `bits` bits.
  static int MaxCode(int bits);
  // value rounded half up (the integer part, plus 1 when the rest is at
  // least 0.5) and clamped to [0, max_code]; 0 for a value that is not a
  // number.
  static int RoundCode(float value, int max_code);
};
