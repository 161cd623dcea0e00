#pragma once

#include "base/utils.h"
#include "protocol/parse_sound_v7.h"

// The hearing parser of protocol version 8.
class ParseSoundV8 : public ParseSoundV7 {
 public:
  // Direction and uniform number of the latest team-mate's voice.
  float angle = 0;
  int num = 0;

  void Parse_Sound(Time cycle, const char* text) override;
  void Parse_My_Coach_Sound(Time cycle, const char* text) override;
  void Coach_AnnounceAll(Time cycle, const char* text);
};
