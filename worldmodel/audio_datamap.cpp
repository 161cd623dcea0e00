#include "worldmodel/audio_datamap.h"

char AudioDatamap::map_into_printablechar(int) {
  // Behaviour comes with the AudioDatamap implementation.
  return {};
}

int AudioDatamap::map_from_printablechar(char) {
  // Behaviour comes with the AudioDatamap implementation.
  return {};
}

int AudioDatamap::bit_len(int, int) {
  // Behaviour comes with the AudioDatamap implementation.
  return {};
}

int AudioDatamap::my_f2c_x(float, int) {
  // Behaviour comes with the AudioDatamap implementation.
  return {};
}

int AudioDatamap::my_f2c_y(float, int) {
  // Behaviour comes with the AudioDatamap implementation.
  return {};
}

float AudioDatamap::my_c2f_x(int, int) {
  // Behaviour comes with the AudioDatamap implementation.
  return {};
}

float AudioDatamap::my_c2f_y(int, int) {
  // Behaviour comes with the AudioDatamap implementation.
  return {};
}

float AudioDatamap::accuracy_2_delta(int) {
  // Behaviour comes with the AudioDatamap implementation.
  return {};
}
