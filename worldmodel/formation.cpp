#include "worldmodel/formation.h"

Vector Formation::GetDefensivePoint(float, float, Vector) {
  // Behaviour comes with the Formation implementation.
  return {};
}

Vector Formation::GetDefensivePoint(const Role&, Vector) {
  // Behaviour comes with the Formation implementation.
  return {};
}

Vector Formation::GetOffensivePoint(float, float, Vector) {
  // Behaviour comes with the Formation implementation.
  return {};
}

Vector Formation::GetFormationPoint(const Player&) {
  // Behaviour comes with the Formation implementation.
  return {};
}

Vector Formation::GetFormationPoint() {
  // Behaviour comes with the Formation implementation.
  return {};
}

void Formation::SetFormation() {
  // Behaviour comes with the Formation implementation.
}
