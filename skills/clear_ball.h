#pragma once

#include "protocol/command.h"

// Clearing kicks: the ball goes far away from danger in the direction that
// is most open and most useful.
class ClearBall {
 public:
  // The direction of the last clearing kick that was made.
  float lastclearangle = 0;

  // The best clearing direction, global degrees.
  float GetClearAngle();
  // Fills the clearing kick when the conditions hold.
  bool Clear_Ball(Command& command);
  // The same, enrolled with the mediator when it succeeds.
  bool Clear_Ball();
  float GetLastClearBallAngle() const { return lastclearangle; }

  // The two factors of a direction's score.
  float usefulness(float ang) const;
  float clearsuccessvalue(float ang) const;
};
