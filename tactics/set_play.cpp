#include "tactics/set_play.h"

bool Set_Play::IsExecutor(int) const {
  // Behaviour comes with the Set_Play implementation.
  return {};
}
