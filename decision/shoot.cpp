#include "decision/shoot.h"

float Shoot::GuessShoot(Vector, int) {
  // Behaviour comes with the Shoot implementation.
  return {};
}
