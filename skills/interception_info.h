#pragma once

#include "base/utils.h"
#include "base/vector.h"

// A player's interception plan.
struct InterceptionInfo {
  // Far-ball plans: the running speed the plan assumes (IT_rapidness);
  // close-ball plans: the dash power of the first cycle (IT_dashpow).
  union {
    float IT_rapidness;
    float IT_dashpow;
  };
  Vector IT_point;
  // Cycles until the ball is met; 1000 means unreachable.
  float IT_cycles = 0;
  // Far-ball plans: the direction to IT_point; close-ball plans: 360 dash
  // without turning, -360 stay, any other value turn to it first.
  AngleDeg IT_angle = 0;
  bool IT_is_closeball = false;
  bool IT_valid = false;

  InterceptionInfo() : IT_rapidness(0) {}
};
