#pragma once

#include "skills/my_oa.h"

// The result of a kick operation.
enum KT_Res {
  KT_turnball = 0,
  KT_lostball = 1,
  KT_stopball = 2,
  KT_kickaway = 3,
  KT_success = 4,
  KT_adjustball = 5,
  KT_accelerate = 6,
};

enum KK_Mode {
  KK_fast = 0,
  KK_slow = 1,
};

// The side of a ball turn; the turn angle is multiplied by it.
enum TurnDir {
  Turn_none = 0,
  Turn_cw = 1,
  Turn_ccw = -1,
  Turn_avoid = 2,
};

// The kick executor with its four multi-kick planners.
class Kick {
 public:
  MyOA KickOAlast;
  MyOA KickOA2_5;
  MyOA KickOA2_0;
  MyOA KickOA1_5;
};
