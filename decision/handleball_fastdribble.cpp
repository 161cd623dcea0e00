// The fast dribble as an option of the ball-handling decision: the quick
// kick along the body for forwards in the opponents' half, with a speed
// that drops as opponents come nearer, and the choice of one planned fast
// dribble toward the gap between the opponents that flank my path.

#include "decision/handleball.h"

#include <cmath>

#include "base/ray.h"
#include "runtime/agent.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "worldmodel/wm.h"

namespace {

enum class KickZone { kMidfield, kShootField, kWing };

// The zone column of the speed ladder, and whether my body faces a
// direction that zone accepts; false when no zone holds me.
bool kickZone(KickZone& zone) {
  const MySelf& self = wm::Self;
  const Pitch& pitch = wm::PitchInfo;
  const Vector me = self.pos;
  const float bf = self.bodyfacing;
  const AngleDeg left = (pitch.l_theirgoalpost - me).Angle();
  const AngleDeg right = (pitch.r_theirgoalpost - me).Angle();
  if (pitch.WithInField2(me) || pitch.WithInField3(me)) {
    zone = KickZone::kMidfield;
    if (pitch.WithInField2(me)) {
      const float off_goal = (pitch.theirgoal - me).Angle() - bf;
      return (off_goal > -40 && off_goal < 40) || (bf > -60 && bf < 60);
    }
    return me.y > 0 ? left < bf && bf < -5 : 5 < bf && bf < right;
  }
  if (pitch.WithInShootField(me)) {
    zone = KickZone::kShootField;
    return me.x <= 47 && left < bf && bf < right;
  }
  if (pitch.WithInField4(me)) {
    zone = KickZone::kWing;
    const AngleDeg centre = (Vector(36, 0) - me).Angle();
    return me.y < 0 ? left < bf && bf < centre : centre < bf && bf < right;
  }
  return false;
}

// No visible opponent nearer than dist whose direction lies within width
// of my body facing.
bool freeAhead(float dist, float width) { return !Handleball::IsOpponentAtAngle(wm::Self.bodyfacing, dist, width); }

// The kick speed of the first rung of the zone's ladder that holds; 0 when
// none does.
float ladderSpeed(KickZone zone) {
  const MySelf& self = wm::Self;
  Field& field = wm::FieldInfo;
  const float x = self.pos.x;
  const float y = self.pos.y;
  const float bf = self.bodyfacing;
  const float to_offside = field.GetOffsideLine() - x;
  const bool central = -7 < y && y < 7;
  const bool straight = -30 < bf && bf < 30;
  // The foremost opponent that is not their goalkeeper.
  const Player* front = &field.TheirPlayer_InFront(0);
  if (front->Is_goalie) front = &field.TheirPlayer_InFront(1);
  const bool past_front = x >= front->pos.x && -6 < y && y < 6 && x < 40 && straight;
  const bool at_line_open = central && to_offside < 5 && freeAhead(10, 60);
  const bool on_line = central && to_offside < 1 && straight;

  switch (zone) {
    case KickZone::kMidfield:
      if (freeAhead(25, 80)) return 1.3f;
      if (freeAhead(20, 80)) return 1.2f;
      if (freeAhead(15, 80)) return 1.0f;
      if (freeAhead(10, 80)) return 0.8f;
      if (freeAhead(8, 80)) return 0.6f;
      if (at_line_open) return 0.8f;
      if (on_line) return 1.2f;
      if (past_front) return 1.0f;
      return 0;
    case KickZone::kShootField:
      if (freeAhead(15, 80)) return 1.0f;
      if (freeAhead(10, 80)) return 0.8f;
      if (freeAhead(8, 90)) return 0.6f;
      if (at_line_open) return 0.8f;
      if (on_line) return 1.0f;
      if (past_front) return 1.0f;
      return 0;
    case KickZone::kWing:
      if (freeAhead(15, 80)) return 1.0f;
      if (freeAhead(10, 80)) return 0.8f;
      return 0;
  }
  return 0;
}

}  // namespace

bool Handleball::H_fastdribble() {
  dohfastdribble = false;
  const MySelf& self = wm::Self;
  const float x = self.pos.x;
  const float y = self.pos.y;
  const float bf = self.bodyfacing;
  if (x < 10 || (std::fabs(y) < 19 && x < 20) || Agent::MyNumber <= 8 || self.max_speed < 1.2f ||
      !self.IsForward() || (x > 36 && wm::ball.pos.x > 36) || !IsBlieAngle(bf, 45))
    return false;

  // A ball beside me and out of close reach cannot be kicked along my body.
  const Vector to_ball = wm::ball.pos - self.pos;
  const float off_body = std::fabs(to_ball.Angle() - bf);
  if (off_body > 40 && off_body < 150 && to_ball.mod() > 0.9f) return false;

  KickZone zone = KickZone::kMidfield;
  if (!kickZone(zone)) return false;
  const float speed = ladderSpeed(zone);
  if (!(speed > 0.5f)) return false;
  // Near the goal a shot or a good pass comes first.
  if (zone != KickZone::kMidfield && (shootable || (passable && pass_priority >= 0.8f))) return false;

  Command command;
  Skill::kick.smartkick(speed, bf, command, KK_fast);
  Agent::mediator.enroll(command, Action_fastdribble, 3);
  dohfastdribble = true;
  hfastdribblepriority = 3;
  return true;
}

bool Handleball::DoFastDribbleDecision() {
  MySelf& self = wm::Self;
  Field& field = wm::FieldInfo;
  const Ball& ball = wm::ball;
  Interception& calc = Skill::interception;
  const float x = self.pos.x;
  const float y = self.pos.y;
  const float bf = self.bodyfacing;
  const float offside = field.GetOffsideLine();
  if (offside - x > 3 && (x < 10 || (x < 20 && std::fabs(y) < 15.5f))) return false;

  const int plans = Min(dribble.num_fddrinfo, Dribble::kFastDribbles);
  if (plans == 1) {
    logfddribble = dribble.fastdribbleInfo[0];
    return true;
  }

  // The nearest opponent ahead on each side of my path, a cycle ahead.
  const int visible = Min(field.Num_TheirVisiblePlayers(), Field::kTeamList);
  int left = -1;
  int right = -1;
  float best_left = 105;
  float best_right = 105;
  for (int i = 0; i < visible && (left == -1 || right == -1); ++i) {
    const Player& opp = field.TheirPlayer_Close2Ball(i);
    const Vector r = (opp.PredictPos(1) - self.pos).Rotate(-bf);
    if (r.x < 0 || !(r.mod() < 8)) continue;
    if (r.y < 0 && std::fabs(r.y) < best_left) {
      left = opp.InsideNO;
      best_left = std::fabs(r.y);
    } else if (r.y > 0 && std::fabs(r.y) < best_right) {
      right = opp.InsideNO;
      best_right = std::fabs(r.y);
    }
  }

  // How far ahead the ball must still lie in my corridor: shorter with
  // opponents in front and near their goalkeeper.
  const int cycles = x > 31 && std::fabs(y) < 9 ? 5 : 8;
  float dist = 0;
  if (std::fabs(bf) < 20 && field.NumNoneGoalieOpponentsInConePlain(self.pos, bf, 15, 120) == 0) {
    dist = calc.ReliableDashDist(&self, cycles);
  } else {
    dist = calc.ReliableDashDist(&self, cycles - 2);
    for (int i = 0; i < visible; ++i) {
      const Vector r = (wm::GetPlayer(field.TheirVisiblePlayers[i]).pos - self.pos).Rotate(-bf);
      if (r.x >= 4 && std::fabs(r.Angle()) <= 45) dist = Min(dist, r.x / 2);
    }
  }
  // The goalkeeper's last known place counts however long ago it was seen;
  // an unidentified one shortens nothing.
  const Player& keeper = wm::TheirPlayer(field.theirgoalie);
  if (!keeper.IsPlaceholder() && self.pos.dist(keeper.pos) <= 2 * dist && x > 29)
    dist = calc.ReliableDashDist(&self, 5);

  const float side = 0.9f * 0.75f * self.kickable_area;
  const Vector run = Polar2Vector(dist, bf);
  const Vector right_point = self.pos + Polar2Vector(side, bf + 90) + run;
  const Vector left_point = self.pos + Polar2Vector(side, bf - 90) + run;
  AngleDeg target = bf;
  if (left != -1 && right != -1) {
    target = ((wm::TheirPlayer(left).pos + wm::TheirPlayer(right).pos) / 2 - self.pos).Angle();
  } else if (left != -1) {
    target = (right_point - ball.pos).Angle();
  } else if (right != -1) {
    target = (left_point - ball.pos).Angle();
  } else if (!(std::fabs((ball.pos - self.pos).Rotate(-bf).y) < side)) {
    const Ray behind(self.pos - Polar2Vector(5, bf), bf);
    target = behind.InRight(ball.pos) ? (right_point - ball.pos).Angle() : (left_point - ball.pos).Angle();
  }

  // The plan nearest the target direction whose ball stays in my corridor;
  // of equally near ones the later.
  float best = 360;
  bool taken = false;
  for (int i = 0; i < plans; ++i) {
    const FastDribbleInfo& plan = dribble.fastdribbleInfo[i];
    if (i > 0 && plan.fd_angle == dribble.fastdribbleInfo[i - 1].fd_angle) continue;
    const float off_target = AngleDif(plan.fd_angle, target);
    if (off_target <= best && calc.IsInTrace(Ray(ball.pos, plan.fd_angle).GetPoint(dist))) {
      logfddribble = plan;
      best = off_target;
      taken = true;
    }
  }
  // A plan that leaves the ball still needs a kick near the offside line.
  if (std::fabs(logfddribble.fd_speed) < 0.1f && x > offside - 3) logfddribble.fd_speed = 1.0f;
  return taken;
}
