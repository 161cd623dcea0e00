#pragma once

#include "base/utils.h"

// The hearing parser of protocol version 7: the referee, the coaches and
// team-mates.
class ParseSoundV7 {
 public:
  // The latest hearing carried a team-mate's message.
  bool nonempty_msg = false;

  virtual ~ParseSoundV7() = default;
  virtual void Parse_Sound(Time cycle, const char* text);
  virtual void ProcessMsg(const char* text);
  virtual void Parse_Referee_Sound(const char* text);
  virtual void Parse_Trainer_Sound(const char* text);
  virtual void Parse_My_Coach_Sound(Time cycle, const char* text);
  virtual void Parse_Their_Coach_Sound(Time cycle, const char* text);
};
