/*
 * Checks the charge limits one by one and returns false at the first that fails.
 */
#include "skills/charge_geometry.h"

#include <cmath>

bool IsChargeGeometry(const ChargeScene& scene, float margin) {
  const Vector to_ball = scene.ball - scene.tackler;
  const Vector to_opponent = scene.opponent - scene.tackler;
  if (scene.opponent.dist(scene.ball) > scene.opponent_reach + margin) return false;
  if (to_opponent.mod() > to_ball.mod() + margin) return false;
  const AngleDeg line = to_ball.Angle();
  // Rotating by -line puts the ball on the positive x axis, so x is how far ahead the opponent is
  // and y how far across.
  const Vector along_line = to_opponent.Rotate(-line);
  if (along_line.x < -margin) return false;
  if (std::fabs(along_line.y) > scene.opponent_size + scene.tackler_size + margin) return false;
  return !scene.body_known || AngleDif(scene.opponent_body, line) <= 90.0f;
}
