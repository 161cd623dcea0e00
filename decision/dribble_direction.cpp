// Where to dribble: the running direction by field zone, turned aside for a
// goalkeeper or an opponent in the way, and where beside me the ball should
// lie in the next cycle.

#include "decision/dribble.h"

#include <cmath>

#include "base/ray.h"
#include "runtime/client_param.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "worldmodel/wm.h"

namespace {

// Chooses where to dribble and where the ball should lie beside me next cycle. GetBestDribbleAngle
// and GetGlobalDribbleAngle both take their base direction from zoneAngle, except past the
// deadline, where the run cuts back across the goal. GetBestDribbleAngle then turns the direction
// aside with GetAvoidAngle for a goalkeeper or an opponent in the way. GetBallAngle scores ten
// spots around my next position, using AvoidEnemyAngle for bonuses and Covered to close spots.
// CanDribble and goingthrough_dribble build on these, and kPressDist (5 m) bounds which opponents
// count as pressing.
constexpr float kPressDist = 5.0f;
// Close to the goal line beyond this x the dribble cuts back across the
// goal.
constexpr float kDeadlineCentre = 49.0f;
// Beyond this post's y the deadline follows the line to kDeadlineCorner, e.g. at |y| 20.51,
// midway, x is 44.25.
const Vector kDeadlinePost(52.5f, 7.02f);
const Vector kDeadlineCorner(36.0f, 34.0f);

AngleDeg directionTo(const Vector& p) { return (p - wm::Self.pos).Angle(); }

// The line through my position along my body.
Line bodyLine() { return Line::LineFromRay(wm::Self.pos, wm::Self.bodyfacing); }

// y of the body line where it meets the opponents' goal line.
float goalLineCrossing() { return bodyLine().get_y(ServerParam::semi_pitch_length); }

// x of the body line where it meets the side line it faces.
float sideLineCrossing() {
  // A positive facing picks the positive-y side line, while zero or negative picks the other.
  const float side = wm::Self.bodyfacing > 0 ? ServerParam::semi_pitch_width : -ServerParam::semi_pitch_width;
  return bodyLine().get_x(side);
}

// The x past which the run stops heading for goal: 49 while |y| is under 7.02, then the
// post-to-corner line.
float deadline() {
  const float y = std::fabs(wm::Self.pos.y);
  if (y < kDeadlinePost.y) return kDeadlineCentre;
  return Line::LineFromTwoPoints(kDeadlinePost, kDeadlineCorner).get_x(y);
}

bool facesForward() { return std::fabs(wm::Self.bodyfacing) < 90.0f; }

// The nearest visible opponent, or null when none is visible.
Player* nearestOpponent() {
  Field& field = wm::FieldInfo;
  return field.Num_TheirVisiblePlayers() > 0 ? &field.TheirPlayer_Close2Me(0) : nullptr;
}

}  // namespace

// A quadratic in distance with client-parameter coefficients, clamped to [0, 1].
float Dribble::DRWeightByDistance(float distance) {
  float w = ClientParam::drweight_conf_a * distance * distance + ClientParam::drweight_conf_b * distance +
            ClientParam::drweight_conf_c;
  pose_limitation(w, 0.0f, 1.0f);
  return w;
}

// Pressed, the facing is kept only when the body line reaches the side line at |x| above 20;
// otherwise wings head for (47, ±15) and the middle band runs along 0 degrees.
AngleDeg Dribble::zoneAngle(bool pressed, float right_low, float left_high) const {
  const MySelf& self = wm::Self;
  const float bf = self.bodyfacing;
  const float y = self.pos.y;
  if (pressed) {
    if (std::fabs(sideLineCrossing()) > 20.0f) return bf;
    if (y > 15.0f) return directionTo(Vector(47.0f, 15.0f));
    if (y < -15.0f) return directionTo(Vector(47.0f, -15.0f));
    return 0.0f;
  }
  // Unpressed, a forward facing forward keeps his facing while the goal-line crossing is in his
  // lane; callers pass 5 and -5 or -8 and 5 as the lane edges toward the middle.
  const float y_it = goalLineCrossing();
  const bool forward = facesForward();
  if (forward && self.IsRight() && self.IsForward() && y_it > right_low && y_it < 34.0f) return bf;
  if (forward && self.IsMid() && self.IsForward() && y_it > -15.0f && y_it < 15.0f) return bf;
  if (forward && self.IsLeft() && self.IsForward() && y_it > -34.0f && y_it < left_high) return bf;
  // Others head for (47, ±15) from the wings, and in the middle band keep the facing only if it
  // aims within 15 of the goal centre.
  if (y > 15.0f) return directionTo(Vector(47.0f, 15.0f));
  if (y < -15.0f) return directionTo(Vector(47.0f, -15.0f));
  if (forward && std::fabs(y_it) <= 15.0f) return bf;
  return 0.0f;
}

bool Dribble::GetBestDribbleAngle(float& logdribble) {
  const MySelf& self = wm::Self;
  Field& field = wm::FieldInfo;
  AngleDeg d = 0;
  // Pressed means facing forward, with the nearest opponent under 5 m and his global angle within
  // 50 degrees.
  if (self.pos.x < deadline()) {
    const Player* nearest = nearestOpponent();
    const bool pressed = facesForward() && nearest != nullptr && nearest->distance < kPressDist &&
                         std::fabs(nearest->global_angle) < 50.0f;
    d = zoneAngle(pressed, 5.0f, -5.0f);
  } else {
    d = self.pos.y > 0 ? directionTo(Vector(40.0f, -15.0f)) : directionTo(Vector(40.0f, 15.0f));
  }

  const Player& goalie = wm::TheirPlayer(field.theirgoalie);
  bool goalie_in_way = false;
  // The goalkeeper blocks only under 5 m and within 45 degrees of the direction, measured from the
  // ball.
  if (goalie.pos_valid() && goalie.distance < 7.0f) {
    goalie_in_way = std::fabs(goalie.rel_pos_2_ball.Rotate(-d).Angle()) < 45.0f && goalie.distance < 5.0f;
  }
  UNum blocker = -1;
  // Opponents come in nearness order; the scan ends at the first beyond 5 m, and the blocker is
  // the first under 4 m whose next position, seen from the ball, lies within 45 degrees.
  for (int i = 0; i < field.Num_TheirVisiblePlayers() && blocker == -1; ++i) {
    const Player& opp = field.TheirPlayer_Close2Me(i);
    if (opp.distance > kPressDist) break;
    const Vector rel = (opp.PredictPos(1) - wm::ball.pos).Rotate(-d);
    if (std::fabs(rel.Angle()) < 45.0f && opp.distance < 4.0f) blocker = field.NOoftheirplayercloseme(i);
  }

  // The goalkeeper takes precedence; avoid_time counts consecutive turned choices and resets
  // otherwise.
  if (goalie_in_way) {
    d = GetAvoidAngle(d, field.theirgoalie);
    ++avoid_time;
  } else if (blocker != -1) {
    d = GetAvoidAngle(d, blocker);
    ++avoid_time;
  } else {
    avoid_time = 0;
  }
  logdribble = d;
  return true;
}

bool Dribble::GetGlobalDribbleAngle(float& dribbleangle, int opp) {
  const MySelf& self = wm::Self;
  const float y = self.pos.y;
  if (self.pos.x >= deadline()) {
    if (y > kDeadlinePost.y)
      dribbleangle = directionTo(Vector(40.0f, -15.0f));
    else if (y < -kDeadlinePost.y)
      dribbleangle = directionTo(Vector(40.0f, 15.0f));
    else
      dribbleangle = 0.0f;
    return true;
  }
  bool pressed = false;
  if (opp != -1 && facesForward()) {
    const Player& o = wm::TheirPlayer(opp);
    pressed = o.distance < kPressDist && std::fabs((o.pos - self.pos).Rotate(-self.bodyfacing).Angle()) < 45.0f &&
              std::fabs(o.global_angle) < 50.0f;
  }
  dribbleangle = zoneAngle(pressed, -8.0f, 5.0f);
  return true;
}

float Dribble::GetAvoidAngle(float dribbleang, int OppNo) {
  const Player& opp = wm::TheirPlayer(OppNo);
  // The clearance r is the catch area for a goalkeeper, else 1.2, plus the ball size; holding s at
  // r or more keeps r/s at most 1, e.g. r 1.3 and ball distance 2.6 turn by 30 degrees.
  const float r = (opp.Is_goalie ? ServerParam::catch_area_l : 1.2f) + ServerParam::ball_size;
  const float s = Max(opp.balldist, r);
  const AngleDeg a = ASin(r / s);
  const Ray ray(wm::Self.pos, dribbleang);
  // An opponent the ray reports on its right subtracts the turn; otherwise it is added.
  return NormalizeAngle(ray.InRight(opp.pos) ? dribbleang - a : dribbleang + a);
}

bool Dribble::GetBestDribbleAngle2(float& log_k_d_angle) {
  const float bf = wm::Self.bodyfacing;
  for (int i = 0; i < num_kDribbleInfo; ++i) {
    const K_DribbleInfo& info = kDribbleInfo[i];
    // Candidates go in stored order, and each one accepted here overwrites k_d_angle and k_d_speed
    // even when it fails the 20 degree test.
    if (info.gap < 1 || std::fabs(bf) >= 90.0f) continue;
    k_d_angle = info.kd_angle;
    log_k_d_angle = info.kd_angle;
    k_d_speed = info.kd_speed;
    if (std::fabs(info.kd_angle - bf) < 20.0f) {
      k_d_flag = true;
      return true;
    }
  }
  return false;
}

float Dribble::GetDribbleAngle3(float& dribbleangle) {
  const float bf = wm::Self.bodyfacing;
  // A negative input gives body plus 90; zero or positive gives body minus 90.
  dribbleangle = dribbleangle < 0 ? bf + 90.0f : bf - 90.0f;
  return dribbleangle;
}

float Dribble::AvoidEnemyAngle() {
  Field& field = wm::FieldInfo;
  const int visible = field.Num_TheirVisiblePlayers();
  if (visible == 0) return kNoAngle;
  float priority[kAvoidDirections] = {};
  for (int i = 0; i < visible; ++i) {
    const Player& opp = field.TheirPlayer_Close2Me(i);
    if (opp.distance > kPressDist) {
      // When the nearest opponent is beyond 5 m nothing is avoided.
      if (i == 0) return kNoAngle;
      break;
    }
    float w = DRWeightByDistance(opp.distance);
    if (opp.Is_goalie) w *= 2;
    // Nothing toward him, the full weight straight away from him.
    for (int j = 0; j < kAvoidDirections; ++j)
      priority[j] += w * HighPassFilter(0, 180, AngleDif(opp.global_angle, 15.0f * j));
  }
  // Ties keep the lower index; index 20 means 300 degrees before normalising.
  int best = 0;
  for (int j = 1; j < kAvoidDirections; ++j) {
    if (priority[j] > priority[best]) best = j;
  }
  return NormalizeAngle(15.0f * best);
}

float Dribble::GetDribbleRadius(float ball_angle) {
  // The sideways offset, radius times |sin|, is capped at 0.6: at 90 degrees the radius is the
  // smaller of 0.6 and near_line.
  const float near_line = 0.9f * ClientParam::reliable_kickarea;
  const float s = std::fabs(Sin(ball_angle));
  // Keep the ball at least 0.6 to the side of the running line.
  if (s * near_line <= 0.6f) return near_line;
  return Min(near_line, 0.6f / s);
}

bool Dribble::Covered(Vector pos, int opp, int, float buf_factor) {
  const Player& o = wm::TheirPlayer(opp);
  // Only an opponent seen this cycle, or a goalkeeper, within 3.5 m (5 m for a goalkeeper) can
  // cover.
  if (!o.IsLastSeen() && !o.Is_goalie) return false;
  if (o.distance > (o.Is_goalie ? 5.0f : 3.5f)) return false;
  float reach = o.max_speed;
  // The goalkeeper's number in the field analysis is his uniform number;
  // players carry the opponents' numbering (uniform number + 11).
  if (o.InsideNO != wm::FieldInfo.theirgoalie + 11) {
    // My body between him and the spot shields it; a goalkeeper's arms
    // reach round me.
    const Line line = Line::LineFromTwoPoints(pos, o.pos);
    // Shielding needs me within two player sizes of the line and between the spot and him.
    if (line.dist(wm::Self.pos) < 2 * ServerParam::player_size && line.InBetween(wm::Self.pos, pos, o.pos))
      reach = 0;
  }
  if (o.Is_goalie) reach += ServerParam::catch_area_l - ServerParam::kickable_area;
  // A buffer of 2.5 adds 0.25 plus the fixed 0.1 to the reach.
  return o.pos.dist(pos) < ServerParam::kickable_area + reach + 0.1f * buf_factor + 0.1f;
}

float Dribble::GetBallAngle(float dribble_angle, bool dribbleforward) {
  MySelf& self = wm::Self;
  Field& field = wm::FieldInfo;
  // Spots centre on my predicted position, pushed one full dash further when running forward.
  Vector base = self.PredictPos(1);
  if (dribbleforward) base += Polar2Vector(Skill::action.Dashrate() * ServerParam::max_power, dribble_angle);
  const AngleDeg ball_dir = (wm::ball.PredictPos(1) - base).Angle();
  const float avoid = AvoidEnemyAngle();
  const float buffer = self.GetDefsensitivity() + 2.5f;

  AngleDeg rel[kBallSpots];
  Vector spot[kBallSpots];
  float score[kBallSpots];
  for (int i = 0; i < kBallSpots; ++i) {
    // Offsets run from -100 to 100 in steps of 200/9: i 0 gives -100, i 4 gives -11.1.
    rel[i] = (i - 4.5f) * 200.0f / 9.0f;
    const AngleDeg dir = dribble_angle + rel[i];
    spot[i] = base + Polar2Vector(GetDribbleRadius(rel[i]), dir);
    // The wide spots score highest: the ball goes to a side.
    score[i] = wm::PitchInfo.WithInField(spot[i]) ? std::abs(2 * i - 9) / 9.0f : 0.0f;
    // Only an out-of-field spot stops here; the inner pair scores 1/9, just above 0.1, so it still
    // gets bonuses.
    if (score[i] <= 0.1f) continue;
    if (AngleDif(dir, ball_dir) < 80.0f) score[i] += 0.2f;
    if (avoid != kNoAngle && AngleDif(dir, avoid) < 60.0f) score[i] += 0.15f;
  }

  const Time next = wm::situation.CurrentTime + 1;
  for (int i = 0; i < kBallSpots; ++i) {
    if (score[i] < 0.1f) continue;
    for (int k = 0; k < field.Num_TheirVisiblePlayers(); ++k) {
      if (field.TheirPlayer_Close2Me(k).distance > kPressDist) break;
      if (!Covered(spot[i], field.NOoftheirplayercloseme(k), next, buffer)) continue;
      // Running forward, a covered spot also closes every spot farther out
      // on its side.
      int from = i;
      int to = i;
      if (dribbleforward) {
        // A covered spot 2 closes spots 0 to 2; a covered spot 7 closes spots 7 to 9.
        from = i <= 4 ? 0 : i;
        to = i <= 4 ? i : kBallSpots - 1;
      }
      for (int j = from; j <= to; ++j) {
        if (score[j] >= 0.1f) score[j] = 0;
      }
      break;
    }
  }

  int best = -1;
  // Starting at 0.1 keeps zeroed and out-of-field spots from winning; ties keep the lower index.
  float best_score = 0.1f;
  for (int i = 0; i < kBallSpots; ++i) {
    if (score[i] > best_score) {
      best_score = score[i];
      best = i;
    }
  }
  return best == -1 ? kNoAngle : rel[best];
}

// True when running forward leaves at least one uncovered spot.
bool Dribble::CanDribble(float angle) { return GetBallAngle(angle, true) != kNoAngle; }

bool Dribble::goingthrough_dribble(float& go_ang) {
  Field& field = wm::FieldInfo;
  bool have_above = false;
  bool have_below = false;
  AngleDeg above = 0;
  AngleDeg below = 0;
  for (int i = 0; i < field.Num_TheirVisiblePlayers(); ++i) {
    const Player& opp = field.TheirPlayer_Close2Me(i);
    // Only opponents 4 to 6 m away count, and the first on each side within 60 degrees of
    // dribble_angle is taken.
    if (opp.distance < 4.0f || opp.distance > 6.0f) continue;
    const float off = opp.global_angle - dribble_angle;
    if (!have_above && off > 0 && off < 60.0f) {
      have_above = true;
      above = opp.global_angle;
    } else if (!have_below && off < 0 && off > -60.0f) {
      have_below = true;
      below = opp.global_angle;
    }
  }
  // The two need 30 degrees between them, and their mean is the gap, e.g. 40 and -20 give 10.
  if (!have_above || !have_below || std::fabs(above - below) < 30.0f) return false;
  go_ang = (above + below) / 2;
  return true;
}
