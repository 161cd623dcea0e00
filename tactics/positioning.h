#pragma once

#include "tactics/df_arrangement.h"
#include "tactics/df_positioning.h"

// Team positioning and defensive assignment (Agent::positioning).
class Positioning : public DF_positioning {
 public:
  // This cycle's defence job of the agent; an invalid job until the first
  // defensive positioning.
  DF_Arrangement arrangement;

  int Defense();
  int Position();
};
