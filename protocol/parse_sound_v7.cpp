#include "protocol/parse_sound_v7.h"

void ParseSoundV7::Parse_Sound(Time, const char*) {
  // Behaviour comes with the ParseSoundV7 implementation.
}

void ParseSoundV7::ProcessMsg(const char*) {
  // Behaviour comes with the ParseSoundV7 implementation.
}

void ParseSoundV7::Parse_Referee_Sound(const char*) {
  // Behaviour comes with the ParseSoundV7 implementation.
}

void ParseSoundV7::Parse_Trainer_Sound(const char*) {
  // Behaviour comes with the ParseSoundV7 implementation.
}

void ParseSoundV7::Parse_My_Coach_Sound(Time, const char*) {
  // Behaviour comes with the ParseSoundV7 implementation.
}

void ParseSoundV7::Parse_Their_Coach_Sound(Time, const char*) {
  // Behaviour comes with the ParseSoundV7 implementation.
}
