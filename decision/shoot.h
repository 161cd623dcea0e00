#pragma once

#include "base/vector.h"
#include "skills/gt_speed_utils.h"

// The shot evaluation (the member shoot of Agent::handleball).
class Shoot : public GT_speed_utils {
 public:
  // The width of the open shooting window from pos against the goalkeeper
  // as predicted after cycles cycles; 0 outside the shootable area.
  float GuessShoot(Vector pos, int cycles);
};
