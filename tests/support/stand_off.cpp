/*
 * Helpers for a stand-off against a still opponent. Place writes the agent's simulated state and a
 * resting ball into the world model. Play advances one step while pinning the opponent and
 * counting collisions and large turns. TackleAllowed checks a tackle spot for charge geometry and
 * the tackle reach.
 */
#include "tests/support/stand_off.h"

#include "skills/charge_geometry.h"
#include "worldmodel/wm.h"

#include <cmath>

namespace testsupport {

void StandOff::Place(const SimPlayer& me, const Vector& ball) {
  PlaceSelf(me.pos);
  SetBody(me.body, 0, me.vel);
  PlaceBall(ball);
  wm::ball.global_vel = Vector();
}

void StandOff::Play(SimPlayer& me, SimPlayer& him, const Vector& stand, const QueuedCommand* sent) {
  if (sent == nullptr) {
    DriftPlayer(me);
  } else {
    const float body = me.body;
    PlayBodyCommand(me, sent->type, sent->power, sent->angle);
    // A command after which AngleDif from the old body direction is 90 degrees or more counts as
    // one turn round.
    turnRounds += AngleDif(me.body, body) >= 90;
  }
  collisions += SeparatePlayers(me, him);
  // The opponent is put back at stand with no velocity after the separation, so he never drifts.
  him.pos = stand;
  him.vel = Vector();
}

namespace {

// The tackle decision's thresholds for a held ball (a back's reach and
// rate); the server's tackle area with its default parameters.
constexpr float kBackReach = 1.85f;
constexpr double kBackRate = 0.9;
constexpr double kTackleDist = 2.0;
constexpr double kTackleWidth = 1.25;
constexpr double kTackleExponent = 6.0;

}  // namespace

::testing::AssertionResult TackleAllowed(const SimPlayer& me, const Vector& holder, const Vector& ball) {
  // The holder's size and reach come from a default-constructed PlayerType, not from a simulated
  // player.
  const PlayerType his;
  ChargeScene scene;
  scene.tackler = me.pos;
  scene.tackler_size = me.type.player_size;
  scene.ball = ball;
  scene.opponent = holder;
  scene.opponent_size = his.player_size;
  scene.opponent_reach = his.kickable_area;
  scene.body_known = false;
  if (IsChargeGeometry(scene, kChargeMargin)) {
    return ::testing::AssertionFailure() << "a charge from (" << me.pos.x << ", " << me.pos.y
                                         << ") with his body unseen";
  }
  scene.body_known = true;
  // Eight facings, -180 to 135 in 45-degree steps; a charge at any one of them fails the check.
  for (AngleDeg body = -180; body < 180; body += 45) {
    scene.opponent_body = body;
    if (IsChargeGeometry(scene, kChargeMargin)) {
      return ::testing::AssertionFailure() << "a charge from (" << me.pos.x << ", " << me.pos.y
                                           << ") with him facing " << body;
    }
  }
  const Vector v = (ball - me.pos).Rotate(-me.body);
  // The ball must lie ahead in the body frame; 1.2 ahead gives 1 - 0.6^6 = 0.953 and passes, while
  // 1.5 ahead gives 1 - 0.75^6 = 0.822 and falls short of 0.9.
  const double rate = 1 - std::pow(std::fabs(v.x) / kTackleDist, kTackleExponent) -
                      std::pow(std::fabs(v.y) / kTackleWidth, kTackleExponent);
  if (v.x <= 0 || rate <= kBackRate || v.mod() > kBackReach) {
    return ::testing::AssertionFailure() << "the ball out of tackle reach at (" << v.x << ", " << v.y
                                         << ") in the body frame";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace testsupport
