#pragma once

#include "skills/gt_speed_utils.h"

// The goalkeeper (Agent::goalie).
class Goalie : public GT_speed_utils {
 public:
  int Smartgoalie();
  int GoalieDefense();
};
