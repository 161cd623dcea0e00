// The lane and opponent tests of the ball-handling decision: opponents in a
// cone or a circle, a free lane with a sidestep, the nearest team-mate with
// a free lane, and whether the view of a direction can be trusted.

#include "decision/handleball.h"

#include "base/circle.h"
#include "protocol/perceptron.h"
#include "worldmodel/wm.h"

#include <cmath>

namespace {

// How the direction to an opponent is compared with the cone's axis.
enum class Seam { kWrap, kPlain };

// A visible opponent in the cone with apex `apex`; with ball_margin > 0 one
// that near the ball does not count.
bool opponentInCone(const Vector& apex, float ang, double dDist, float diff_ang, Seam seam,
                    float ball_margin = 0) {
  if (diff_ang > 90 || diff_ang < 0) return false;
  const Field& field = wm::FieldInfo;
  const int n = Min(field.Num_TheirVisiblePlayers(), Field::kTeamList);
  for (int i = 0; i < n; ++i) {
    const Player& opp = wm::GetPlayer(field.TheirVisiblePlayers[i]);
    const Vector rel = opp.pos - apex;
    const AngleDeg angOpp = rel.Angle();
    const float dif = seam == Seam::kWrap ? AngleDif(angOpp, ang) : std::fabs(angOpp - ang);
    if (!(dif < diff_ang && rel.mod() < dDist)) continue;
    if (ball_margin > 0 && !(opp.pos.dist(wm::ball.pos) > ball_margin)) continue;
    return true;
  }
  return false;
}

// The first of three lane directions that no opponent blocks.
bool firstFreeLane(const float (&tries)[3], float dis, float& angout) {
  for (const float a : tries) {
    if (!Handleball::IsOpponentAtAngle(a, dis + 2, 10)) {
      angout = a;
      return true;
    }
  }
  return false;
}

// Walks the visible team-mates nearest me first: one that fails `side` is
// skipped; of the others the first with a free lane that also passes
// `after` decides, true when he is within reach.
template <class Side, class After>
bool nearestWithLane(Handleball& hb, float& ang, float& dis, float reach, Side side, After after) {
  Field& field = wm::FieldInfo;
  const Vector me = wm::Self.pos;
  for (int i = 0; i < field.Num_MyVisiblePlayers(); ++i) {
    const Player& mate = field.MyPlayer_Close2Me(i);
    if (!side(mate)) continue;
    if (!hb.OkAngle(me, mate.pos, ang) || !after(mate)) continue;
    dis = mate.pos.dist(me);
    return dis <= reach;
  }
  return false;
}

constexpr float kCloseMateReach = 25.0f;
constexpr float kFreeMateReach = 20.0f;
constexpr float kFreeMateRadius = 6.0f;

}  // namespace

bool Handleball::IsOpponentAtAngle(float ang, double dDist, float diff_ang) {
  return opponentInCone(wm::Self.pos, ang, dDist, diff_ang, Seam::kWrap);
}

bool Handleball::IsOpponentAtAngle(Vector pos, float ang, double dDist, float diff_ang) {
  return opponentInCone(pos, ang, dDist, diff_ang, Seam::kPlain);
}

bool Handleball::IsOpponentAtAngle_NC(float ang, double dDist, float diff_ang) {
  return opponentInCone(wm::Self.pos, ang, dDist, diff_ang, Seam::kPlain, 0.5f);
}

// The cones are taken from my position whatever pos1 is; the direction
// found may lie up to 10 degrees outside [-180, 180).
bool Handleball::OkAngle(Vector pos1, Vector pos2, float& angout) {
  const Vector d = pos2 - pos1;
  const float ang = d.Angle();
  const float tries[3] = {ang, ang + 10, ang - 10};
  return firstFreeLane(tries, d.mod(), angout);
}

bool Handleball::OkAngle_NC(Vector pos1, Vector pos2, float& angout) {
  const Vector d = pos2 - pos1;
  const float ang = d.Angle();
  const float tries[3] = {ang + 10, ang, ang - 10};
  return firstFreeLane(tries, d.mod(), angout);
}

bool Handleball::Close2meBefore(float& ang, float& dis) {
  const float x = wm::Self.pos.x;
  return nearestWithLane(
      *this, ang, dis, kCloseMateReach, [x](const Player& p) { return p.pos.x > x; },
      [](const Player&) { return true; });
}

bool Handleball::Close2meRight(float& ang, float& dis) {
  const float y = wm::Self.pos.y;
  return nearestWithLane(
      *this, ang, dis, kCloseMateReach, [y](const Player& p) { return p.pos.y > y; },
      [](const Player&) { return true; });
}

bool Handleball::Close2meLeft(float& ang, float& dis) {
  const float y = wm::Self.pos.y;
  return nearestWithLane(
      *this, ang, dis, kCloseMateReach, [y](const Player& p) { return p.pos.y < y; },
      [](const Player&) { return true; });
}

// The lane test runs first and writes ang, so on a false answer ang may
// hold the lane toward a team-mate who then had an opponent near him.
bool Handleball::Close2meNoopp(float& ang, float& dis) {
  return nearestWithLane(
      *this, ang, dis, kFreeMateReach, [](const Player&) { return true; },
      [this](const Player& p) { return !IsOpponentAtCircle(p.pos, kFreeMateRadius); });
}

bool Handleball::IsOpponentAtCircle(Vector pos, double Radius) {
  const Circle circle(pos, Radius);
  Field& field = wm::FieldInfo;
  for (int i = 0; i < field.Num_TheirVisiblePlayers(); ++i) {
    if (circle.isInside(field.TheirPlayer_Close2Me(i).pos)) return true;
  }
  return false;
}

bool Handleball::IsBlieAngle(float ang, float diff_ang) {
  VisualSystem& view = Perceptron::visualsystem;
  return view.Predictconf(ang) > 0.5f && view.Predictconf(ang + diff_ang) > 0.4f &&
         view.Predictconf(ang - diff_ang) > 0.4f;
}
