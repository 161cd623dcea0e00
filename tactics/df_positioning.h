#pragma once

#include "learning/bpn.h"
#include "tactics/df_arrangement.h"

// The defence planner with its priority networks.
class DF_positioning {
 public:
  BPN Mark_Net;
  BPN Block_Net;
  BPN FM_Priority_Net;
  BPN Press_Net;
  // This cycle's defence job of the agent.
  DF_Arrangement arrangement;
};
