#pragma once

// Interception estimates for a loaded player.
class Intercept_util {
 public:
  float dash_rate = 0.01f;
  float rundash_power = 100;
  float max_speed = 1.0f;
  float player_decay = 0.4f;
  float maxdash_effect = 0.6f;
  float kickarea = 1.085f;
  float reliable_kickarea = 1.0f;
};
