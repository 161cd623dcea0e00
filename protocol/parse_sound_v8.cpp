#include "protocol/parse_sound_v8.h"

void ParseSoundV8::Parse_Sound(Time, const char*) {
  // Behaviour comes with the ParseSoundV8 implementation.
}

void ParseSoundV8::Parse_My_Coach_Sound(Time, const char*) {
  // Behaviour comes with the ParseSoundV8 implementation.
}

void ParseSoundV8::Coach_AnnounceAll(Time, const char*) {
  // Behaviour comes with the ParseSoundV8 implementation.
}
