#pragma once

#include "base/utils.h"
#include "base/vector.h"

// How a fast-dribble step is executed.
enum FastDribbleType {
  FD_Kick = 0,
  FD_Dash = 1,
  FD_Turn = 2,
  FD_Turnkick = 3,
  FD_Other = 4,
};

// One fast-dribble plan.
struct FastDribbleInfo {
  AngleDeg fd_angle = 0;
  float fd_speed = 0;
  float cycle_gap = 0;
  float fastdricycles = 0;
  int most_danger_opp = -1;
  Vector selfrecv_point;
  FastDribbleType fd_type = FD_Kick;
};
