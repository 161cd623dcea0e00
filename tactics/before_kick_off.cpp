#include "tactics/before_kick_off.h"

int BeforeKickOff::going() {
  // Behaviour comes with the BeforeKickOff implementation.
  return {};
}

int BeforeKickOff::cheer() {
  // Behaviour comes with the BeforeKickOff implementation.
  return {};
}
