#include "tactics/newsetplay.h"

int Newsetplay::JudgeExecutor() {
  // Behaviour comes with the Newsetplay implementation.
  return {};
}

int Newsetplay::going() {
  // Behaviour comes with the Newsetplay implementation.
  return {};
}
