#include "worldmodel/direction_danger.h"

void DirectionDanger::Initialize() {
  // Behaviour comes with the DirectionDanger implementation.
}

void DirectionDanger::Update_dirdanger(int) {
  // Behaviour comes with the DirectionDanger implementation.
}

float DirectionDanger::DirConf(float) const {
  // Behaviour comes with the DirectionDanger implementation.
  return {};
}

float DirectionDanger::DirDanger(float) const {
  // Behaviour comes with the DirectionDanger implementation.
  return {};
}

float DirectionDanger::DirDanger(float, float) const {
  // Behaviour comes with the DirectionDanger implementation.
  return {};
}
