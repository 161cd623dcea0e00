#pragma once

#include "base/vector.h"
#include "decision/pass_info.h"
#include "learning/bpn.h"
#include "skills/gt_speed_utils.h"

// The pass search.
class Pass : public GT_speed_utils {
 public:
  static constexpr int kMaxPassInfo = 500;

  // The pass options the last search found.
  PassInfo passinfo[kMaxPassInfo];
  int num_passinfo = 0;
  // A team-mate asked for a pass this cycle, and where the ball is wanted.
  bool passrequest = false;
  Vector desirepos;
  // Built empty; never restored or evaluated.
  BPN PassNet;
};
