#pragma once

#include "tactics/before_kick_off.h"
#include "tactics/goalie_set_play.h"
#include "tactics/newsetplay.h"

// The set plays of the agent (Agent::setplay).
class SetPlayInstance {
 public:
  BeforeKickOff beforekickoff;
  GoalieSetPlay goaliesetplay;
  Newsetplay newsetplay;
};
