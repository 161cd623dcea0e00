#pragma once

// The character and field mappings of the team message.
class AudioDatamap {
 public:
  char map_into_printablechar(int value);
  int map_from_printablechar(char c);
  int bit_len(int acu, int range_exp);
  int my_f2c_x(float x, int bits);
  int my_f2c_y(float y, int bits);
  float my_c2f_x(int code, int bits);
  float my_c2f_y(int code, int bits);
  float accuracy_2_delta(int acu);
};
