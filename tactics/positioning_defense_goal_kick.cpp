// The forwards and the wide midfielders at the opponents' goal kick: they
// wait round the opponents' penalty area until the kick, then the one
// nearest the ball's way goes for it, and one who has it kicks it back at
// their goal.
#include <cmath>

#include "base/rect.h"
#include "base/ray.h"
#include "decision/variant.h"
#include "protocol/command.h"
#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "runtime/server_param.h"
#include "skills/kick.h"
#include "skills/skill.h"
#include "tactics/positioning.h"
#include "worldmodel/wm.h"

namespace {

// Within this distance of the waiting point the player only faces the ball.
constexpr float kAtPoint = 1.0f;

using Row = Variant::WaitingRole;

// The row of the waiting table for the agent's role: the left, central or
// right forward, or the midfielder on the side away from the ball; none for
// anyone else.
Row waitingRow(const MySelf& me, bool ballLeft) {
  if (me.IsForward()) {
    return me.IsLeft() ? Variant::kLeftForward : me.IsMid() ? Variant::kCentralForward : Variant::kRightForward;
  }
  if (me.IsMidFielder() && (ballLeft ? me.IsRight() : me.IsLeft())) return Variant::kFarMidfielder;
  return Variant::kWaitingRoles;
}

// The opponents' penalty area.
Rect theirPenaltyArea() {
  const float L = ServerParam::semi_pitch_length;
  const float halfWidth = ServerParam::penalty_area_width / 2;
  return Rect(L - ServerParam::penalty_area_length, L, -halfWidth, halfWidth);
}

}  // namespace

bool Positioning::Adjustheirgoalkick() {
  const Situation& situation = wm::situation;
  const int n = Agent::MyNumber;
  if (n <= 6 || situation.playmode != PM_Their_Goal_Kick) return false;
  if (Perceptron::TheirTeamid == 3 && (n == 7 || n == 8)) return false;

  const MySelf& me = wm::Self;
  const Vector my = me.pos;
  const Ball& ball = wm::ball;
  const Vector b = ball.pos;
  Command command;

  const bool kicked = (std::fabs(b.x) <= 46 || std::fabs(b.y) >= 9.6f) && situation.BallFree;
  if (kicked) {
    Vector P = me.IT_inf.IT_point;
    const Rect area = theirPenaltyArea();
    // Inside their area the ball is taken where it comes out of it.
    if (area.IsWithin(P)) area.RayIntersection(Ray(b, ball.global_vel.Angle()), P);
    const bool wide = me.IsMidFielder() && (me.IsLeft() || me.IsRight());
    if (!me.IsForward() && !wide) return false;
    if (ball.kickable()) {
      Vector K;
      if (my.x > 36.4f) {
        K = Vector(34, 0);
      } else {
        const bool leftPost = me.IsForward() ? my.y >= 0 : my.y < 0;
        K = Vector(52, leftPost ? -6 : 6);
      }
      Skill::kick.oakick(2.7f, (K - my).Angle(), command, KK_slow);
      return Agent::mediator.enroll(command, Action_pass, 1.0f);
    }
    // The one of us nearest the ball's way goes; with no team-mate in
    // sight, that is the agent.
    Field& field = wm::FieldInfo;
    if (field.Num_MyVisiblePlayers() > 0 && my.dist(P) > field.MyPlayer_Close2Me(0).pos.dist(P)) return false;
    Agent::motion.go_to(P, 1.2f, command);
    return Agent::mediator.enroll(command, Action_positioning_defense, 3.0f);
  }

  const bool ballLeft = b.y < 0;
  const Row row = waitingRow(me, ballLeft);
  if (row == Variant::kWaitingRoles) return false;
  const Variant::WaitingPoint& w = CurrentVariant().goal_kick_waiting[ballLeft ? 0 : 1][row];
  const Vector W(w.x, w.y);
  if (my.dist(W) < kAtPoint) {
    Agent::motion.turn_to(b, command);
  } else {
    Agent::motion.go_to(W, 1.0f, command);
  }
  return Agent::mediator.enroll(command, actiontype, 3.0f);
}
