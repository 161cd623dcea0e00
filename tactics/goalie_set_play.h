#pragma once

#include "base/vector.h"
#include "tactics/set_play.h"

// The goalkeeper's own place kick.
class GoalieSetPlay : public Set_Play {
 public:
  static constexpr int kMovePoints = 6;

  // The moves the goalkeeper may still make before its free kick.
  int movecount = 0;
  Vector movepoints[kMovePoints] = {Vector(-38.5f, -16.0f), Vector(-38.5f, 16.0f)};
  int WaitTime = 1;
  int movetime = -1;

  int going();
};
