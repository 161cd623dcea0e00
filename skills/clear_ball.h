#pragma once

#include "protocol/command.h"

// Clearing kicks.
class ClearBall {
 public:
  float lastclearangle = 0;

  float GetClearAngle();
  bool Clear_Ball(Command& command);
  bool Clear_Ball();
};
