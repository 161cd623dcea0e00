#pragma once

#include "base/utils.h"

// A defence job.
enum DF_Type {
  DF_Mark = 0,
  DF_Block = 1,
  DF_Formation = 2,
  DF_Press = 3,
};

// One defence job of the agent.
struct DF_Arrangement {
  DF_Type type = DF_Formation;
  // The opponent to mark or block; -11 means hold the formation.
  UNum defendee = -11;
};
