#pragma once

#include "tactics/set_play.h"

// Placement before kick-off, and the celebration after an own goal.
class BeforeKickOff : public Set_Play {
 public:
  int going();
  int cheer();
};
