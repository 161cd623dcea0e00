#pragma once

#include "base/timed_data.h"
#include "base/utils.h"
#include "base/vector.h"

// One player seen without a uniform number in one sight, buffered until it
// is identified.
class VisualUnkPlayer {
 public:
  // x = distance, y = direction relative to the agent's head.
  Vector seenpos;
  TimedData<Vector> seench;
  Time t = 0;
  bool recognized = false;
  bool Is_side_known = true;
  bool tackling = false;
  float armdir = -500;
  // Global position, computed by update().
  Vector pos;

  void set_polar(float dist, float dir, Time time);
  void set_other_info(float arm_direction, bool is_tackling);
  float seen_distance() const;
  float seen_rel_angle() const;
  void Recognize();
  void update();
};
