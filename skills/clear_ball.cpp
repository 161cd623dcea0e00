#include "skills/clear_ball.h"

float ClearBall::GetClearAngle() {
  // Behaviour comes with the ClearBall implementation.
  return {};
}

bool ClearBall::Clear_Ball(Command&) {
  // Behaviour comes with the ClearBall implementation.
  return {};
}

bool ClearBall::Clear_Ball() {
  // Behaviour comes with the ClearBall implementation.
  return {};
}
