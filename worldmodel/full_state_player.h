#pragma once

#include "base/timed_data.h"
#include "base/utils.h"

// A player's exact state from the server's full-state messages.
class FullStatePlayer {
 public:
  TimedDataArray<int, 5> acc_stamina;
  TimedDataArray<float, 5> acc_bodyangle;
  TimedDataArray<float, 5> acc_neckangle;
  TimedDataArray<float, 5> acc_effort;
  TimedDataArray<float, 5> acc_recovery;

  void FullSeePlayer(float bodyangle, float neckangle, int stamina, float effort, float recovery,
                     Time time);
};
