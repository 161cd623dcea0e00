/*
 * Runs the penalty shoot-out phases, one call per cycle. Each method sorts the agent into
 * goalkeeper, taker (PenaltyCounter equals the configured number) or field player, and moves it
 * through walkOrFace: walk to a place until within a tolerance, then turn. Places and shot at the
 * own goal are the opponents'-end values mirrored. counter latches arrival for goalkeeper and
 * taker, so once set they only turn.
 */
#include "tactics/penalty_kick.h"

#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "skills/skill.h"
#include "worldmodel/wm.h"

namespace {

// Tolerances of the places.
constexpr float kGoalieWaitTolerance = 0.5f;
constexpr float kSpotTolerance = 0.3f;
constexpr float kOwnCircleTolerance = 0.5f;
constexpr float kTheirCircleTolerance = 0.6f;
// The circle round the centre spot and the spacing of the players on it.
constexpr float kCircleRadius = 5.0f;
constexpr float kCircleSpacing = 36.0f;
// The goalkeeper's waiting place at the opponents' end; mirrored at the own.
const Vector kGoalieWaiting(55, 22);
// The shot: speed and direction toward the opponents' goal, mirrored at the
// own; the taker steps behind the ball by this much.
constexpr float kShotSpeed = 2.7f;
constexpr AngleDeg kShotAngle = 27.0f;
constexpr float kShotPriority = 50.0f;
constexpr float kBehindBall = 0.3f;

bool atOwnGoal() { return wm::situation.PenaltySide == wm::situation.MySide; }

bool isTaker() { return wm::situation.PenaltyCounter == ClientParam::Number; }

}  // namespace

Vector PenaltyKick::GoalieWaitingPlace() { return atOwnGoal() ? -kGoalieWaiting : kGoalieWaiting; }

Vector PenaltyKick::CirclePlace(int number) {
  // Player 2 stands at angle 0, (5, 0); player 3 at 36 degrees; player 11 at 324, normalized to
  // -36. Players 2 to 11 take ten places round the whole circle.
  return Polar2Vector(kCircleRadius, NormalizeAngle(static_cast<float>(number - 2) * kCircleSpacing));
}

bool PenaltyKick::walkOrFace(const Vector& place, float tolerance, const Vector& face, const int* latched) {
  // A non-zero latch skips the walk even when the agent is now outside tolerance, so a latched
  // player only turns.
  if (wm::Self.pos.dist(place) > tolerance && (latched == nullptr || *latched == 0)) {
    Agent::motion.smartgoto(place, ClientParam::setplay_speed);
    return false;
  }
  Agent::motion.turn_to(face);
  return true;
}

int PenaltyKick::PenaltySetup_My() {
  const Situation& s = wm::situation;
  if (wm::Self.Is_goalie) {
    if (walkOrFace(GoalieWaitingPlace(), kGoalieWaitTolerance, wm::ball.pos, &counter)) counter = 1;
  } else if (isTaker()) {
    if (walkOrFace(s.PenaltyPos, kSpotTolerance, s.PenaltygoaliePos, &counter)) counter = 1;
  } else {
    counter = 0;
    walkOrFace(CirclePlace(Agent::MyNumber), kOwnCircleTolerance, s.PenaltyPos, nullptr);
  }
  return 1;
}

int PenaltyKick::PenaltyTakerReady_My() {
  const Situation& s = wm::situation;
  // Cleared every cycle; the goalkeeper's walk below passes no latch and only sets counter to
  // report arrival.
  counter = 0;
  if (isTaker()) {
    if (wm::ball.kickable()) {
      Command kick;
      // At the own goal the 27-degree shot becomes 153 degrees.
      Skill::kick.smartkick(kShotSpeed, atOwnGoal() ? 180.0f - kShotAngle : kShotAngle, kick, KK_fast);
      Agent::mediator.enroll(kick, Action_shoot, kShotPriority);
    } else {
      const Vector behind(atOwnGoal() ? -kBehindBall : kBehindBall, 0);
      Agent::motion.smartgoto(wm::ball.pos + behind, ClientParam::setplay_speed);
    }
    return 1;
  }
  if (wm::Self.Is_goalie) {
    if (walkOrFace(GoalieWaitingPlace(), kGoalieWaitTolerance, s.PenaltygoaliePos, nullptr)) counter = 1;
    return 1;
  }
  // A field player who is not the taker gets nothing enrolled and returns 0.
  return 0;
}

int PenaltyKick::PenaltyGoalieSetup() {
  const Situation& s = wm::situation;
  if (walkOrFace(s.PenaltygoaliePos, kSpotTolerance, s.PenaltyPos, &counter)) counter = 1;
  return 1;
}

int PenaltyKick::PenaltySetup_Their() {
  walkOrFace(CirclePlace(Agent::MyNumber), kTheirCircleTolerance, wm::situation.PenaltyPos, nullptr);
  return 1;
}
