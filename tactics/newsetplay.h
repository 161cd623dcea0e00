#pragma once

#include "tactics/set_play.h"

// The own set plays.
class Newsetplay : public Set_Play {
 public:
  // The taker has started to go to or play the ball.
  bool executorgo = false;

  // The uniform number of the team-mate who takes the current own set play.
  int JudgeExecutor();
  int going();
};
