// The competitions between the options that survived the first scoring:
// fast dribble against dribble, pass against fast dribble and dribble, and
// pass against dribble. Each is a fixed list of situation rules; a rule
// that fires lifts its winner's priority just above the loser's, so that
// the final maximum of the option selection takes it. Only the three
// priorities change, and in two rules the chosen pass.

#include "decision/handleball.h"

#include <cmath>

#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/field_param.h"
#include "skills/skill.h"
#include "worldmodel/wm.h"

namespace {

constexpr float kLift = 0.1f;

// a just above b, when b has at least reached a.
void liftAtLeast(float& a, float b) {
  if (b >= a) a = b + kLift;
}
// a just above b, when b is strictly ahead (an equal pair stays equal).
void liftAbove(float& a, float b) {
  if (b > a) a = b + kLift;
}

float max3(float a, float b, float c) { return Max(Max(a, b), c); }

// What the rules read of the chosen pass and its receiver.
struct PassView {
  explicit PassView(const PassInfo& pass)
      : number(pass.receiver),
        receiver(wm::MyPlayer(pass.receiver)),
        dist(wm::Self.pos.dist(receiver.pos)),
        angle(pass.PassAngle()),
        rpos(receiver.rel_pos_2_ball),
        // The kick is no wider than the direction to the receiver.
        aims(std::fabs(pass.PS_angle) <= std::fabs(receiver.global_angle) + 5) {}

  bool Lane(float max_angle, float min_length) const {
    return std::fabs(rpos.Angle()) < max_angle && rpos.mod() > min_length && aims;
  }

  UNum number;
  Player& receiver;
  float dist;
  AngleDeg angle;
  Vector rpos;
  bool aims;
};

bool opponentsVisible() { return wm::FieldInfo.Num_TheirVisiblePlayers() > 0; }

// Opponents near the receiver in the 90-degree cone toward their goal: out
// to the nearest opponent's distance (plus 1) close to the goal, else 15.
int receiverCone(const PassView& v) {
  Field& field = wm::FieldInfo;
  const float d = v.receiver.pos.dist(field.TheirPlayer_Close2Player(v.number, 0).pos) + 1;
  return field.NumNoneGoalieOpponentsInConePlain(v.receiver.pos, 0, wm::Self.pos.x > 36 ? d : 15, 90);
}

// The opponent nearest the ball stands between a third and two thirds of
// the way to the receiver, along x from the ball.
bool nearestOpponentMidway(const PassView& v) {
  if (!opponentsVisible()) return false;
  const Vector ball = wm::ball.pos;
  const Vector g1 = v.receiver.pos - ball;
  const Vector g2 = wm::FieldInfo.TheirPlayer_Close2Ball(0).pos - ball;
  return g1.x / 3 < g2.x && g2.x < 2 * g1.x / 3;
}

// An opponent presses me from the front while the receiver ahead stands
// free and the lane to him is open.
bool pressedWithFreeReceiver(const PassView& v) {
  Field& field = wm::FieldInfo;
  const MySelf& self = wm::Self;
  return field.NumOpponentsInConePlain(self.pos, self.bodyfacing, 5, 170) != 0 &&
         field.NumOpponentsInConePlain(v.receiver.pos, 0, 5, 90) == 0 && v.receiver.pos.x >= self.pos.x &&
         field.NumOpponentsInConePlain(self.pos, v.angle, v.dist - 1, 10) == 0;
}

}  // namespace

void Handleball::FdribDribCompetition() {
  const MySelf& self = wm::Self;
  const float x = self.pos.x;
  const float y = self.pos.y;
  float& P = pass_priority;
  float& D = dribble_priority;
  float& F = fastdribble_priority;
  float ang = 0;
  float dis = 0;

  if ((10 < x && x < 32 && Close2meNoopp(ang, dis) && self.IsForward() && std::fabs(self.bodyfacing) < 15) ||
      (std::fabs(y) > 29 && x < 41)) {
    F = Max(D, F) + kLift;
    return;
  }
  if (std::fabs(self.PredictPos(1).x - wm::FieldInfo.GetOffsideLine()) < 3 && x < 32) F = Max(D, F) + kLift;
  if (self.bodyfacing > 80 && self.head_angle > -35 && x < 36) {
    D = max3(D, F, P) + kLift;
  } else if (self.bodyfacing < -80 && self.head_angle < 35 && x < 36) {
    D = max3(D, F, P) + kLift;
  } else if (wm::FieldInfo.NumOpponentsInConePlain(self.pos, logfddribble.fd_angle, 10, 80) == 0) {
    F = Max(D, F) + kLift;
  }
}

void Handleball::PassFdribDribCompetition() {
  const MySelf& self = wm::Self;
  Field& field = wm::FieldInfo;
  const float x = self.pos.x;
  const float y = self.pos.y;
  float& P = pass_priority;
  float& D = dribble_priority;
  float& F = fastdribble_priority;
  const PassView v(logpass);
  const Player& r = v.receiver;
  const bool lane_open = v.Lane(86, 7) && !IsOpponentAtAngle(v.angle, v.dist, 45);
  // Lifts the best of the three above the others, the pass excepted.
  const auto beat_pass = [&]() {
    const float m = max3(P, D, F);
    if (P != m) return;
    if (D >= F)
      D = m + kLift;
    else
      F = m + kLift;
  };

  // 1, 2: a free lane to the receiver, judged by his role and mine.
  if (self.IsForward() && lane_open) {
    if (r.IsBack())
      liftAtLeast(D, P);
    else if (r.IsMidFielder() && x < 36)
      liftAtLeast(D, P);
    else
      liftAtLeast(P, D);
  }
  if ((self.IsMidFielder() || Agent::MyNumber <= 8) && lane_open) {
    if (r.IsBack())
      liftAtLeast(D, P);
    else if (r.IsForward())
      liftAtLeast(P, D);
    else
      liftAtLeast(D, P);
  }
  // 3: a free receiver in the middle while I am out wide.
  const int c1 = field.NumOpponentsInConePlain(self.pos, v.angle, v.dist, 20);
  const int c2 = receiverCone(v);
  if (c1 <= 0 && c2 <= 0 && std::fabs(y) > 9 && std::fabs(r.pos.y) < 7.02f &&
      field.NumOpponentsWithin(2.0f, r.pos) == 0 && std::fabs(r.pos.x - logpass.receive_ball_point.x) < 2.5f)
    liftAbove(P, D);
  // 4, 5: the fast dribble in midfield and out wide, never close to goal.
  const float m = Max(D, P);
  float ang = 0;
  float dis = 0;
  if ((10 < x && x < 32 && Close2meNoopp(ang, dis) && self.IsForward() && std::fabs(self.bodyfacing) < 15) ||
      (std::fabs(y) > 29 && x < 36))
    F = m + kLift;
  if (x > 42) F = -1;
  if (x <= 32) liftAtLeast(F, D);
  // 6: the forwards.
  if (Agent::MyNumber >= 9 && Agent::MyNumber <= 11) {
    if (x < 36 && r.IsForward() && c2 <= 0 && v.Lane(45, 7)) {
      liftAtLeast(P, F);
    } else if (x < 32) {
      liftAtLeast(F, P);
    } else if (r.IsForward() && c2 <= 0 && v.aims) {
      if (y < 0 && r.pos.y > y) liftAtLeast(P, F);
      if (y > 0 && r.pos.y < y) liftAtLeast(P, F);
    }
  }
  // 7: at the offside line.
  if (std::fabs(x - field.GetOffsideLine()) < 3 && x < 32) F = Max(P, D) + kLift;
  // 8 to 10: near the goal a pass back, a long pass with no team-mate
  // halfway, or one across the nearest opponent gives way.
  if (BACKPASS() && x > 36) beat_pass();
  const int mates = field.NumNoneGoalieTeammatesInConePlain(self.pos, v.angle, v.dist / 2, 45);
  if (v.dist > 15 && mates <= 0 && x > 36) beat_pass();
  if (v.dist >= 11 && nearestOpponentMidway(v)) beat_pass();
}

void Handleball::PassDribCompetition() {
  const MySelf& self = wm::Self;
  Field& field = wm::FieldInfo;
  const float x = self.pos.x;
  const float y = self.pos.y;
  float& P = pass_priority;
  float& D = dribble_priority;
  const UNum first_receiver = logpass.receiver;
  const AngleDeg to_formation = (wm::formation.GetFormationPoint(self) - self.pos).Angle();
  const bool midfield = 0 < x && x < 30;
  const int number = Agent::MyNumber;

  // D3: the dribble leads away from my formation place.
  const auto away_from_place = [&](const PassView& v) {
    if (std::fabs(logdribble - to_formation) > 45 && D >= P && std::fabs(v.rpos.Angle()) < 86) P = D + kLift;
  };
  // E0: the first opponent ahead of the ball along the dribble decides.
  const auto opponent_on_dribble = [&](const PassView& v) {
    const int visible = Min(field.Num_TheirVisiblePlayers(), Field::kTeamList);
    for (int i = 0; i < visible; ++i) {
      if (field.TheirPlayer_Close2Ball(i).rel_pos_2_ball.Rotate(-logdribble).x < 0) continue;
      if (D >= P && v.receiver.pos.x > 30 && v.receiver.pos.x >= x) P = D + kLift;
      return;
    }
  };
  // E1: a free dribble, else a free pass to a forward, else (long passes
  // only when asked) the dribble.
  const auto free_way = [&](const PassView& v, bool long_pass_to_dribble) {
    const int n = field.NumNoneGoalieOpponentsInConePlain(self.pos, logdribble, 10, 90);
    if (n <= 0 && std::fabs(self.bodyfacing) < logdribble + 30) {
      liftAtLeast(D, P);
    } else if (!IsOpponentAtAngle(v.angle, v.dist, 50) && v.aims) {
      if (v.receiver.IsForward() && std::fabs(v.rpos.Angle()) < 90) liftAtLeast(P, D);
    } else if (long_pass_to_dribble && v.dist > 20) {
      liftAtLeast(D, P);
    }
  };

  // A: an opponent at the ball near the goal.
  if (x > 32 && opponentsVisible() && field.TheirPlayer_Close2Ball(0).balldist < 2) P += 0.3f;

  const PassView start(logpass);
  // B: the midfielders' pass forward.
  if (number >= 6 && number <= 8 && midfield) {
    const Player& r = start.receiver;
    const float dv = std::fabs(start.rpos.Angle()) / 86 * 7;
    const int n = field.NumNoneGoalieOpponentsInConePlain(r.pos, 0, 15, 90);
    if (r.IsForward() && n <= 0 && start.Lane(86, dv)) liftAbove(P, D);
    if (r.IsForward() && n == 1 && std::fabs(start.rpos.Angle()) < 86 && start.aims) {
      const int visible = Min(field.Num_TheirVisiblePlayers(), Field::kTeamList);
      for (int i = 0; i < visible; ++i) {
        if (field.NOoftheirplayercloseme(i) == FieldParam::FP_goalie_number + wm::kTeamSize) continue;
        const Vector to_him = field.TheirPlayer_Close2Me(i).pos - r.pos;
        if (!(to_him.mod() < 15 && std::fabs(to_him.Angle()) <= 45)) continue;
        if (std::fabs(to_him.Angle()) > 40 && to_him.mod() > 5) liftAbove(P, D);
        break;
      }
    }
  }
  // C: the midfielders near the goal weigh the fast dribble too.
  if (x > 32 && !BACKPASS() && ClientParam::Number >= 6 && ClientParam::Number <= 8) PassFdribDribCompetition();
  // D: number 10.
  if (number == 10 && midfield) {
    if (field.NumNoneGoalieOpponentsInConePlain(self.pos, logdribble, 10, 90) <= 0 &&
        std::fabs(self.bodyfacing) < logdribble + 30)
      liftAtLeast(D, P);
    if (opponentsVisible()) {
      const Player& rival = field.TheirPlayer_Close2Ball(0);
      const Vector ball_next = wm::ball.pos + Polar2Vector(logpass.PS_rapidness, start.angle);
      const float gap = ball_next.dist(rival.pos + rival.global_vel);
      if (gap > 1.5f && gap < 3 && start.receiver.IsForward() && start.aims) liftAtLeast(P, D);
    }
    away_from_place(start);
    if (pressedWithFreeReceiver(start)) liftAtLeast(P, D);
  }
  // E: number 11.
  if (number == 11 && midfield) {
    opponent_on_dribble(start);
    free_way(start, true);
    if (pressedWithFreeReceiver(start)) liftAtLeast(P, D);
  }
  // F: number 9.
  if (number == 9 && midfield) {
    opponent_on_dribble(start);
    free_way(start, false);
    away_from_place(start);
    if (start.dist > 20) liftAtLeast(D, P);
    if (pressedWithFreeReceiver(start)) liftAtLeast(P, D);
  }
  // G: a pass back: the best receiver instead, lifted when he stands central
  // or inside the penalty area near the goal.
  if (x > 28 && BACKPASS()) {
    if (DoPassDecision2()) logpass = extralogpass;
    const PassView v(logpass);
    const Rect& box = wm::PitchInfo.their_penaltyarea;
    const bool placed = std::fabs(v.receiver.pos.y) <= 10 || (!box.IsWithin(self.pos) && box.IsWithin(v.receiver.pos));
    if (logpass.receiver != wm::situation.lastballinfo[0].lastballcontroller && placed && v.receiver.pos.x > 32 &&
        v.aims)
      liftAtLeast(P, D);
  }
  // H: near the goal, by the cones along the pass.
  if (30 < x && x < 52.5f && !BACKPASS()) {
    const PassView v(logpass);
    const Player& r = v.receiver;
    const Vector poi = self.pos + Polar2Vector(1.5f, v.angle);
    const int c1 = field.NumNoneGoalieOpponentsInConePlain(poi, v.angle, v.dist, 60);
    const int c2 = field.NumNoneGoalieOpponentsInConePlain(poi, v.angle, v.dist, 30);
    const int c3 = field.NumNoneGoalieOpponentsInConePlain(poi, v.angle, 7, 140);
    const float across = std::fabs(v.rpos.Angle());
    if (r.pos.x > 28 && std::fabs(r.pos.y) < 15 && v.aims) {
      if ((std::fabs(y) > 21 && across > 75 && c1 <= 0 && std::fabs(v.angle) > 75) ||
          (std::fabs(y) < 15 && 65 < across && across < 95 && c2 <= 0 && x < 45) ||
          (std::fabs(y) < 15 && 65 < across && across < 135 && c2 <= 0 && x > 45) || c1 <= 0)
        liftAtLeast(P, D);
      const float wider = r.global_angle - v.angle;
      if ((x > 40 && 0 < v.angle && v.angle < 85 && wider > 15) ||
          (x > 40 && -85 < v.angle && v.angle < 0 && -wider > 15))
        liftAtLeast(D, P);
    } else {
      // The goalkeeper's last known place counts however long ago it was
      // seen; an unidentified one lifts nothing.
      const Player& keeper = wm::TheirPlayer(field.theirgoalie);
      if (!keeper.IsPlaceholder() && keeper.pos.dist(self.pos) < 5 && x > 22) liftAtLeast(P, D);
    }
    if (c3 <= 0 && std::fabs(y) < 12 && AngleDif(logdribble, v.angle) < 20) liftAtLeast(D, P);
    if (r.pos.x > 35 && c1 <= 0 && std::fabs(y) > 9 && std::fabs(r.pos.y) < 7.02f) liftAbove(P, D);
    if (v.dist >= 11 && nearestOpponentMidway(v)) liftAtLeast(D, P);
    const ActionType last = Agent::mediator.LastActionType();
    const bool held = last == Action_holdball || last == Action_none || last == Action_avoidenemy;
    const bool rushed = opponentsVisible() && field.TheirPlayer_Close2Me(0).balldist < 2;
    if ((rushed || held) && x > 28 && c2 <= 0) liftAtLeast(P, D);
  }
  // I: close to the goal a pass aimed behind the receiver is turned toward
  // him.
  const Player& first = wm::MyPlayer(first_receiver);
  if (x > 37 && std::fabs(first.global_angle) < 95 && std::fabs(logpass.PS_angle) > 95)
    logpass.SetPassAngle(first.global_angle > 0 ? first.global_angle - 3 : first.global_angle + 3);
}
