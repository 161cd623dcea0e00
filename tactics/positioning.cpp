#include "tactics/positioning.h"

int Positioning::Defense() {
  // Behaviour comes with the Positioning implementation.
  return {};
}

int Positioning::Position() {
  // Behaviour comes with the Positioning implementation.
  return {};
}
