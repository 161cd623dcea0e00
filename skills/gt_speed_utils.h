#pragma once

// The ball-reach calculus: a base without data whose operations work on two
// class-wide values, the reach radius and running speed of the player
// selected last.
class GT_speed_utils {
 public:
  static float kick_area;
  static float max_speed;
  static double log_ball_decay;

  static void Initialize();
  static void set_intercept_param(float kickable_area, float player_max_speed);
};
