// The dribble options: the plain-dribble direction and the kick-dribble
// candidates tested against the opponents' interception, and the kick of a
// chosen kick-dribble.

#include "decision/dribble.h"

#include <array>
#include <cmath>

#include "decision/handleball.h"
#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "worldmodel/wm.h"

namespace {

// The ball at my feet, as the dribble options need it.
bool ballAtFeet() {
  const Ball& ball = wm::ball;
  return ball.kickable() && ball.pos_valid() && ball.distance <= 2.5f;
}

// The kick-dribble's ball speed by the ball's x: slower toward the goal.
float kickDribbleSpeed(float ball_x) {
  float s = 1.0f;
  if (ball_x >= 10) s = 1.1f;
  if (ball_x >= 32) s = 0.9f;
  if (ball_x >= 37) s = 0.6f;
  return s + 0.5f;
}

// Player numbers above this one name players seen without a team.
constexpr UNum kLastOpponentNumber = 66;

}  // namespace

bool Dribble::SmartDribble() {
  const MySelf& self = wm::Self;
  if (self.Stamina(wm::situation.CurrentTime) < 1000) return false;
  num_dribble = 0;
  if (!ballAtFeet()) return false;

  const float x = self.pos.x;
  const float y = self.pos.y;
  const Vector goal = wm::PitchInfo.theirgoal;
  AngleDeg d = 0;
  if (std::fabs(y) < 12 && x < 47) {
    d = (goal - self.pos).Angle();
  } else if (x < 36) {
    d = y < -31 ? 30.0f : (y > 31 ? -30.0f : 0.0f);
  } else if (x < 45) {
    d = (goal - self.pos).Angle();
  } else if (std::fabs(y) > 5) {
    // Straight across toward the middle of the pitch.
    d = (Vector(x, 0) - self.pos).Angle();
  } else {
    d = (goal - self.pos).Angle();
  }
  dribbleangle[num_dribble++] = NormalizeAngle(d);
  return true;
}

bool Dribble::SmartDribble2() {
  MySelf& self = wm::Self;
  Field& field = wm::FieldInfo;
  const Ball& ball = wm::ball;
  const Time now = wm::situation.CurrentTime;
  const float x = self.pos.x;
  const float y = self.pos.y;
  // The kick-dribble belongs to fast forwards away from the goal area.
  if (Agent::MyNumber <= 8 || self.max_speed < 1.2f || self.IsBack() || self.IsMidFielder() ||
      self.Stamina(now) < 1500 || (x > 41 && std::fabs(y) > 22) || (x >= 35 && std::fabs(y) <= 22))
    return false;
  num_dribble2 = 0;
  if (!ballAtFeet()) return false;

  const AngleDeg d0 = dribbleangle[0];
  dribbleangle2[0] = d0;
  dribbleangle2[1] = d0 - 15;
  dribbleangle2[2] = d0 + 15;
  num_dribble2 = 3;
  k_d_flag = false;
  num_kDribbleInfo = 0;

  const Vector me_next = self.pos + self.global_vel;
  const Vector vel_next = self.global_vel * ServerParam::player_decay;
  float speed = kickDribbleSpeed(ball.pos.x);
  // Past the nearest opponent with the way ahead clear: kick long. With no
  // opponent in sight nobody is ahead either.
  const bool passed_nearest =
      field.Num_TheirVisiblePlayers() == 0 || x - field.TheirPlayer_Close2Me(0).pos.x > 1;
  if (passed_nearest && field.NumOpponentsInCone(self.pos, d0, 8, 90) == 0) speed = 2.0f;

  const float sensitivity = self.GetDefsensitivity();
  Interception& calc = Skill::interception2;
  for (int c = 0; c < num_dribble2; ++c) {
    const AngleDeg d = dribbleangle2[c];
    if (std::fabs(d) > 45 || Handleball::IsOpponentAtAngle(d, 8, 45)) continue;
    VisualSystem& view = Perceptron::visualsystem;
    if (view.Predictconf(d) < 0.5f || view.Predictconf(d - 45) < 0.5f || view.Predictconf(d + 45) < 0.5f) continue;

    const Vector v = Polar2Vector(speed, d);
    const Vector b1 = ball.pos + v;
    InterceptionInfo mine;
    calc.SetSelfIT();
    calc.smart_self_intercept(b1, v, me_next, vel_next, self.bodyfacing, mine);
    if (!wm::PitchInfo.WithInField(mine.IT_point) || mine.IT_cycles >= 20 || mine.IT_cycles < 0 ||
        mine.IT_point.dist(self.pos) > 15)
      continue;

    float best_opp = 1000;
    std::array<InterceptionInfo, Field::kTeamList> theirs;
    for (int i = 0; i < field.Num_TheirVisiblePlayers() && i < Field::kTeamList; ++i) {
      const UNum number = field.TheirVisiblePlayers[i];
      if (number > kLastOpponentNumber) continue;
      Player& opp = wm::TheirPlayer(number);
      if (opp.pos.x + 0.3f < x && !Covered(b1, number, now + 1, sensitivity)) continue;
      if (opp.pos.dist(ball.pos) > 20) continue;
      InterceptionInfo& info = theirs[i];
      calc.SetGTPlayer(&opp);
      if (opp.bodyfc_guessed)
        calc.getinterceptioninfo(b1, v, opp.pos + opp.global_vel, Vector(0.9f, 0), info);
      else
        calc.getinterceptioninfo(b1, v, opp.pos + opp.global_vel, Vector(0.9f, 0), opp.bodyfacing, info);
      if (opp.Is_goalie) info.IT_cycles -= 2;
      best_opp = Min(info.IT_cycles, best_opp);
    }
    const float gap = best_opp - mine.IT_cycles;
    if (gap >= 0 && num_kDribbleInfo < kKDribbles) kDribbleInfo[num_kDribbleInfo++] = K_DribbleInfo{d, speed, gap};
  }
  return num_kDribbleInfo > 0;
}

void Dribble::DoDribble2(float priority) {
  if (k_d_flag) FastDribble(k_d_speed, k_d_angle, priority);
}

bool Dribble::FastDribble(float speed, AngleDeg angle, float priority) {
  if (AngleDif(wm::Self.bodyfacing, angle) > 30 || !wm::ball.kickable()) return false;
  Command command;
  Skill::kick.smartkick(speed, angle, command, KK_fast);
  Agent::mediator.enroll(command, Action_fastdribble, priority);
  return true;
}
