#include "skills/visual_system.h"

void VisualSystem::PredictNextSightInf() {
  // Behaviour comes with the VisualSystem implementation.
}

void VisualSystem::DoVisualDecision() {
  // Behaviour comes with the VisualSystem implementation.
}

float VisualSystem::Predictconf(AngleDeg) {
  // Behaviour comes with the VisualSystem implementation.
  return {};
}
