#pragma once

#include "tactics/set_play.h"

// The penalty shoot-out behaviour.
class PenaltyKick : public Set_Play {
 public:
  // A latch of the set-up steps; the hearing clears it at every penalty
  // set-up.
  int counter = 0;

  int PenaltySetup_My();
  int PenaltyTakerReady_My();
  int PenaltyGoalieSetup();
  int PenaltySetup_Their();
};
