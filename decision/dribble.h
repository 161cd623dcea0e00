#pragma once

#include "learning/bpnii.h"

// The dribble evaluation inside Agent::handleball.
class Dribble {
 public:
  // Built with three layers and never restored or evaluated.
  BPNII AvoidEnemyNet{3, nullptr, nullptr, true};
};
