/*
 * GetClearAngle scans whole-degree directions in a range set by the agent's y and the ball's y. It
 * scores each as openness past opponents times usefulness times the direction's confidence.
 * Clear_Ball kicks toward the best direction only when its confidence is high and the play mode
 * has not changed lately, then records the angle.
 */
#include "skills/clear_ball.h"

#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "worldmodel/wm.h"

#include <cmath>

namespace {

// Cycles after a change of play mode in which no clearing kick is made.
constexpr Time kModeChangeCalm = 62;

}  // namespace

// Peaks at |ang| 30, where the sine is of 90 and gives 1, and falls to 0.5 at 90; ang 0 gives
// about 0.85.
float ClearBall::usefulness(float ang) const { return (Sin(1.5f * std::fabs(ang) + 45) + 1) / 2; }

float ClearBall::clearsuccessvalue(float ang) const {
  float value = 1;
  Field& field = wm::FieldInfo;
  const Vector me = wm::Self.pos;
  const Vector along = Polar2Vector(1, ang);
  const float spread = ClientParam::goalie_clear_ang;
  const AngleDeg low = NormalizeAngle(ang - spread);
  const AngleDeg up = NormalizeAngle(ang + spread);
  const int visible = Min(field.Num_TheirVisiblePlayers(), static_cast<int>(Field::kTeamList));
  for (int i = 0; i < visible; ++i) {
    const Player& opp = field.TheirPlayer_Close2Me(i);
    const Vector rel = opp.pos - me;
    if (!Angle_between(rel.Angle(), low, up)) continue;
    const float ahead = rel.x * along.x + rel.y * along.y;
    // An opponent on the agent's own spot has no direction to judge by.
    if (!(ahead > 0)) continue;
    const float aside = std::fabs(rel.x * along.y - rel.y * along.x);
    // Each opponent in the cone scales the value by his offset aside over his distance ahead: one
    // 1 m aside and 4 m ahead gives 0.25.
    value *= aside / ahead;
  }
  return value;
}

float ClearBall::GetClearAngle() {
  const float half_goal = ServerParam::goal_width / 2;
  const float my_y = wm::Self.pos.y;
  int from = 0;
  int to = 0;
  // Outside the goal width the range opens away from the centre; inside it, the range opens toward
  // the ball's side.
  if (my_y > half_goal) {
    from = 0;
    to = 90;
  } else if (my_y < -half_goal) {
    from = -90;
    to = 0;
  } else if (wm::ball.pos.y > 0) {
    from = 0;
    to = 60;
  } else {
    from = -60;
    to = 0;
  }
  // A step below one degree would never leave the range.
  const float option = ClientParam::goalie_clear_search_ang;
  const int step = option >= 1 && option <= 360 ? static_cast<int>(option) : 1;

  float best_angle = 0;
  float best_score = 0;
  for (int ang = from; ang < to; ang += step) {
    const float a = static_cast<float>(ang);
    const float score = clearsuccessvalue(a) * usefulness(a) * wm::FieldInfo.DirConf(a);
    // A score must beat 0 to count, so when every score is 0 the result is 0 degrees.
    if (score > best_score) {
      best_score = score;
      best_angle = a;
    }
  }
  return best_angle;
}

bool ClearBall::Clear_Ball(Command& command) {
  command.Reset();
  const float angle = GetClearAngle();
  if (!(wm::FieldInfo.DirConf(angle) > 0.75f)) return false;
  const Time since = wm::situation.CurrentTime - wm::situation.ModeChangedTime;
  // Kicks are held off within 61 cycles of a mode change, either way.
  if (since < kModeChangeCalm && since > -kModeChangeCalm) return false;

  const float fastest = wm::ball.max_speed;
  // The goalie kicks at 90% of the ball's top speed regardless; other players need smartkick to
  // report at least 2.
  if (wm::Self.Is_goalie) {
    Skill::kick.oakick(0.9f * fastest, angle, command, KK_fast);
  } else if (Skill::kick.smartkick(fastest, angle, command, KK_fast) < 2.0f) {
    command.Reset();
    return false;
  }
  // Whatever the kick reported, a clearance without a kick is none.
  if (command.type == CMD_none) return false;
  lastclearangle = angle;
  return true;
}

bool ClearBall::Clear_Ball() {
  Command command;
  if (!Clear_Ball(command)) return false;
  Agent::mediator.enroll(command, Action_clear, 1.0f);
  return true;
}
