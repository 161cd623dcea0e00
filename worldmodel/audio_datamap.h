#pragma once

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

  // The largest code of a field of `bits` bits.
  static int MaxCode(int bits);
  // value rounded half up (the integer part, plus 1 when the rest is at
  // least 0.5) and clamped to [0, max_code]; 0 for a value that is not a
  // number.
  static int RoundCode(float value, int max_code);
};
