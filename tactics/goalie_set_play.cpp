#include "tactics/goalie_set_play.h"

int GoalieSetPlay::going() {
  // Behaviour comes with the GoalieSetPlay implementation.
  return {};
}
