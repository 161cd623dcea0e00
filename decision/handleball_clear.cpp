// The clearing kicks of a defender under pressure near the own goal: a hard
// kick between or beside the opponents and away from the goal. Directions
// are global and, once offsets are added, left as they are (a direction
// past 180 is still a direction for the kick). The cones here compare
// directions by the plain difference, so nothing counts across +-180.

#include "decision/handleball.h"

#include "runtime/agent.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "worldmodel/wm.h"

#include <cmath>

namespace {

constexpr float kClearSpeed = 2.7f;
constexpr float kOwnGoalLine = -52.5f;

// Opponents the choice of a direction looks at, nearest me first.
constexpr int kMaxClearOpponents = 6;

// The visible opponents nearest me first, within the list's capacity.
int visibleOpponents() { return Min(wm::FieldInfo.Num_TheirVisiblePlayers(), static_cast<int>(Field::kTeamList)); }

void clearAlong(AngleDeg direction, float priority) {
  Command command;
  Skill::kick.smartkick(kClearSpeed, direction, command, KK_fast);
  Agent::mediator.enroll(command, Action_clear, priority);
}

}  // namespace

float Handleball::Get_pclear_Angle() {
  const Vector ball = wm::ball.pos;
  const float y = wm::Self.pos.y;
  const AngleDeg left = (Vector(kOwnGoalLine, -20) - ball).Angle();
  const AngleDeg right = (Vector(kOwnGoalLine, 20) - ball).Angle();

  Field& field = wm::FieldInfo;
  AngleDeg a[kMaxClearOpponents] = {};
  const int n = Min(visibleOpponents(), kMaxClearOpponents);
  for (int i = 0; i < n; ++i) a[i] = (field.TheirPlayer_Close2Me(i).pos - ball).Angle();

  if (n == 0) return y > 0 ? 90.0f : -90.0f;
  if (n == 1) {
    if (y >= 0) {
      if (right > a[0] + 20) return a[0] + 20;
      if (right > a[0] - 20) return a[0] - 20;
      return right;
    }
    return a[0] + 20 > left ? a[0] + 20 : left;
  }

  // The middle of the widest gap between neighbouring directions.
  for (int i = 1; i < n; ++i) {
    const AngleDeg v = a[i];
    int k = i;
    for (; k > 0 && a[k - 1] < v; --k) a[k] = a[k - 1];
    a[k] = v;
  }
  float widest = 0;
  AngleDeg middle = 0;
  for (int i = 0; i + 1 < n; ++i) {
    if (a[i] - a[i + 1] > widest) {
      widest = a[i] - a[i + 1];
      middle = (a[i] + a[i + 1]) / 2;
    }
  }
  // No gap wide enough: go round the opponents on the outside.
  if (widest < 40) {
    if (a[0] <= 100) return a[0] + 30;
    if (a[n - 1] >= -100) return a[n - 1] - 30;
  }
  return middle;
}

void Handleball::Pclearball() {
  const AngleDeg direction = Get_pclear_Angle();
  const float y = wm::Self.pos.y;
  // Never across the own goal mouth toward the far side.
  if ((y <= 0 && direction > 10) || (y > 0 && direction < -10)) return;
  clearAlong(direction, 3);
}

void Handleball::NPclearball() {
  const Vector me = wm::Self.pos;
  const Vector ball = wm::ball.pos;
  const float s = me.y >= 0 ? 1.0f : -1.0f;
  // Sideways past the opponent nearest me when he is level with the ball;
  // with nobody visible there is nobody to pass.
  AngleDeg avoiding = 0;
  if (visibleOpponents() > 0) {
    const Vector p = wm::FieldInfo.TheirPlayer_Close2Me(0).pos;
    if (std::fabs(p.x - ball.x) < 1) avoiding = (p - ball).Angle() + 20;
  }

  AngleDeg direction = avoiding;
  const float ay = std::fabs(me.y);
  if (me.x <= -20 && ay < 17) direction = ay >= 9.9f ? 60 * s : 75 * s;
  clearAlong(direction, 1);
}

float Handleball::Get_pclear_Angle1() {
  const MySelf& self = wm::Self;
  const Vector me = self.pos;
  const float y = me.y;
  Field& field = wm::FieldInfo;
  const int visible = visibleOpponents();

  AngleDeg a[Field::kTeamList] = {};
  int n = 0;
  for (int i = 0; i < visible; ++i) {
    const Vector p = field.TheirPlayer_Close2Me(i).pos;
    if (p.x > -32) continue;
    // The nearest opponent counts on whichever side he stands.
    if (i > 0 && ((y > 0 && p.y < y) || (y < 0 && p.y > y))) continue;
    a[n++] = (p - me).Angle();
  }

  AngleDeg c = 0;
  if (n <= 1) {
    // With nobody visible there is nobody to clear past: straight up the
    // pitch.
    if (visible > 0) {
      const Vector nearest = field.TheirPlayer_Close2Me(0).pos;
      const AngleDeg to_nearest = (nearest - me).Angle();
      if (y != 0)
        c = nearest.y > y ? to_nearest - 20 : 0.0f;
      else
        c = to_nearest;
    }
  } else {
    // The nearest stays first; the others in order from the touch line
    // side.
    for (int i = 2; i < n; ++i) {
      const AngleDeg v = a[i];
      int k = i;
      for (; k > 1 && (y > 0 ? a[k - 1] < v : a[k - 1] > v); --k) a[k] = a[k - 1];
      a[k] = v;
    }
    float widest = std::fabs(a[0] - a[1]);
    c = (a[0] + a[1]) / 2;
    for (int i = 1; i + 1 < n; ++i) {
      if ((y > 0 && a[i] < 0) || (y < 0 && a[i] > 0)) continue;
      const float width = std::fabs(a[i] - a[i + 1]);
      if (width >= widest) {
        widest = width;
        c = (a[i] + a[i + 1]) / 2;
      }
    }
    if (c < 80) {
      const AngleDeg outer = a[n - 1];
      if (y > 0) {
        if (a[0] > 0)
          c = 2;
        else if (outer < 90)
          c = outer + 25;
      } else {
        if (a[0] < 0)
          c = -2;
        else if (outer > -90)
          c = outer - 25;
      }
    }
  }

  // Nobody close behind me: turn the clear back across the body toward the
  // touch line it faces.
  if (field.NumOpponentsInConePlain(me, -179, 8, 120) == 0 && std::fabs(y) <= 7.5f) {
    if (self.bodyfacing > 100 && y < 0) return -142;
    if (self.bodyfacing < -100 && y > 0) return 142;
  }
  return c;
}

float Handleball::get_clearangle() {
  const AngleDeg d = Get_pclear_Angle1();
  const Vector ball = wm::ball.pos;
  if (wm::FieldInfo.NumOpponentsInConePlain(ball, d, 5, 70) == 0) return d;
  // Blocked: out over the own goal line beside the goal.
  float target_y = 0;
  if (std::fabs(ball.y) < 9)
    target_y = ball.y > 0 ? 13.0f : -13.0f;
  else
    target_y = ball.y >= 9 ? ball.y + 5 : ball.y - 5;
  return (Vector(kOwnGoalLine, target_y) - ball).Angle();
}

bool Handleball::BigKick() {
  Field& field = wm::FieldInfo;
  const Vector me = wm::Self.pos;
  const Player& goalie = wm::TheirPlayer(field.theirgoalie);
  const bool goalie_known = field.IsValidtheirgoalie() && goalie.pos_valid();
  if (!((goalie_known && goalie.pos.dist(wm::ball.pos) < 5) || IsOppMeBothControlBall())) return false;

  const Pitch& pitch = wm::PitchInfo;
  AngleDeg direction = 0;
  if (shootable && (!passable || shoot_priority >= pass_priority)) {
    direction = logshoot.shootangle;
  } else if (passable) {
    direction = std::fabs(logpass.PS_angle) < 90 ? logpass.PS_angle : (pitch.theirgoal - me).Angle();
  } else {
    // The post away from their goalkeeper, or the one on my side.
    const bool left_post = goalie_known ? goalie.pos.y > 0 : me.y < 0;
    direction = ((left_post ? pitch.l_theirgoalpost : pitch.r_theirgoalpost) - me).Angle();
  }
  Skill::kick.smartkick(kClearSpeed, direction, KK_fast);
  return true;
}
