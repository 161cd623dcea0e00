#pragma once

#include "base/timed_data.h"
#include "base/vector.h"

// Exact positions and velocities from the server's full-state messages; the
// estimation does not read them.
class FullStateObject {
 public:
  TimedDataArray<Vector, 5> acc_pos;
  TimedDataArray<Vector, 5> acc_vel;
};
