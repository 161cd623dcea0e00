#pragma once

#include "tactics/df_positioning.h"

// Team positioning and defensive assignment (Agent::positioning).
class Positioning : public DF_positioning {
 public:
  int Defense();
  int Position();
};
