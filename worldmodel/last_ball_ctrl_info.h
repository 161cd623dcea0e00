#pragma once

#include "base/utils.h"

// A ball controller with the cycles at which its control started and ended.
struct LastBallCtrlInfo {
  UNum lastballcontroller = 0;
  Time starttime = 0;
  Time endtime = 0;
};
