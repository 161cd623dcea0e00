#include "tactics/penalty_kick.h"

int PenaltyKick::PenaltySetup_My() {
  // Behaviour comes with the PenaltyKick implementation.
  return {};
}

int PenaltyKick::PenaltyTakerReady_My() {
  // Behaviour comes with the PenaltyKick implementation.
  return {};
}

int PenaltyKick::PenaltyGoalieSetup() {
  // Behaviour comes with the PenaltyKick implementation.
  return {};
}

int PenaltyKick::PenaltySetup_Their() {
  // Behaviour comes with the PenaltyKick implementation.
  return {};
}
