#include "decision/shoot.h"

bool Shoot::SmartShoot() {
  // Behaviour comes with the Shoot implementation.
  return {};
}

bool Shoot::GetBestShoot(ShootInfo&) {
  // Behaviour comes with the Shoot implementation.
  return {};
}

KT_Res Shoot::shoot(ShootInfo&, Command&) {
  // Behaviour comes with the Shoot implementation.
  return {};
}

float Shoot::GuessShoot(Vector, int) {
  // Behaviour comes with the Shoot implementation.
  return {};
}

float Shoot::GetShootWidth() const {
  // Behaviour comes with the Shoot implementation.
  return {};
}

void Shoot::Initballpos(Vector, bool) {
  // Behaviour comes with the Shoot implementation.
}

void Shoot::Setgoaliepos(Vector) {
  // Behaviour comes with the Shoot implementation.
}

void Shoot::Setgoalieradius(float) {
  // Behaviour comes with the Shoot implementation.
}

Vector Shoot::Supposegoalie(Vector, float) {
  // Behaviour comes with the Shoot implementation.
  return {};
}

void Shoot::Addopponent(Vector, int) {
  // Behaviour comes with the Shoot implementation.
}

bool Shoot::GetShootInfo() {
  // Behaviour comes with the Shoot implementation.
  return {};
}

bool Shoot::GetShootInfo(float) {
  // Behaviour comes with the Shoot implementation.
  return {};
}

void Shoot::AddShootInfo(float, float, float) {
  // Behaviour comes with the Shoot implementation.
}

float Shoot::Getprob_post(float) {
  // Behaviour comes with the Shoot implementation.
  return {};
}

float Shoot::CheckShootSpeed(float, float, float, float, Player*) {
  // Behaviour comes with the Shoot implementation.
  return {};
}
