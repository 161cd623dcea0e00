#include "tactics/goalie.h"

int Goalie::Smartgoalie() {
  // Behaviour comes with the Goalie implementation.
  return {};
}

int Goalie::GoalieDefense() {
  // Behaviour comes with the Goalie implementation.
  return {};
}
