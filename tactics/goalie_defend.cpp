// The goalkeeper between the threat and the goal: the shot defence on the
// bisector of the goal angle, the pass defence that weighs the dangerous
// opponents in front of the goal, and the body facing when neither moves it.

#include <cmath>

#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "tactics/goalie.h"
#include "worldmodel/wm.h"

namespace {

// A shot that needs more than the ball's top speed plus this is stopped.
constexpr float kShotSpeedMargin = 0.15f;
// The shot at a post starts this far from the ball toward it.
constexpr float kShotStart = 1.5f;
// A post shot whose course misses the goal line needs this speed.
constexpr float kMissedLineSpeed = 3.0f;
// The bisector is searched at this many points up to the bottom line.
constexpr int kSearchPoints = 8;
constexpr float kNoSearch = 1000.0f;
// Points this near the goalkeeper along Defendline are reached without a
// turn when its body line crosses Defendline.
constexpr float kNoTurnReach = 3.0f;
// Slack beyond which the goalkeeper has time to move to the best point.
constexpr float kShotSlack = 2.0f;
// Farther than this from Defendline the goalkeeper first goes back onto it.
constexpr float kOffDefendline = 1.0f;
// An opponent below this danger is no threat, and the walk through the
// opponents (by falling danger) ends there.
constexpr float kDangerous = 0.89f;
constexpr float kMaxCutSlack = 3.5f;
// The side shot checks of the facing test are taken this far from the ball.
constexpr float kSideShot = 2.0f;
// The cone of team-mates covering the shot reaches this far when turning.
constexpr float kFacingCone = 3.0f;
// The ball this deep and this far off the centre pulls the guard point.
constexpr float kDeepBallX = -40.0f;
constexpr float kWideBallX = -36.0f;
constexpr float kOffCentre = 3.0f;
constexpr float kNearPostBand = 6.0f;
constexpr float kMaxGuardY = 8.0f;
// A ball this deep sets the deepest guard point.
constexpr float kGoalLineBallX = -47.0f;
constexpr float kNarrowReachShare = 2.5f;
constexpr float kFreeRollCycles = 4.0f;

float psm() { return ServerParam::player_speed_max; }

// Where the ray from p along the bisector of the goal mouth seen from p
// crosses the goal box; false when it does not.
bool goalBoxCrossing(const Ray& course, Vector& cross) {
  return wm::PitchInfo.my_goaldefendbox.RayIntersection(course, cross);
}

AngleDeg goalBisector(const Vector& from) {
  const Pitch& pitch = wm::PitchInfo;
  return MidAngle2((pitch.l_mygoalpost - from).Angle(), (pitch.r_mygoalpost - from).Angle());
}

// The y of a guard point moved one metre away from the centre line.
float awayFromCentre(float y) { return y < 0 ? y - 1.0f : y + 1.0f; }

// A deep ball beside the goal draws the guard point to within a metre of
// its own y, and never beyond kMaxGuardY.
float towardDeepBall(float y, float ball_y) {
  if (std::fabs(y) <= std::fabs(ball_y) - 1.0f) y = y < 0 ? ball_y + 1.0f : ball_y - 1.0f;
  pose_limitation(y, -kMaxGuardY, kMaxGuardY);
  return y;
}

}  // namespace

void Goalie::DefendMove() {
  const Ball& ball = wm::ball;
  if (!ball.pos_valid()) return;
  const Situation& situation = wm::situation;
  const Pitch& pitch = wm::PitchInfo;
  if (!situation.BallFree || !ball.speed_valid()) {
    ballpoint = ball.pos;
  } else {
    // The cycles come from the interception estimate; anything that is not
    // a count of cycles is taken as now.
    float cycles = situation.min_IT_cycles;
    if (!(cycles >= 0)) cycles = 0;
    if (cycles > 1000.0f) cycles = 1000.0f;
    ballpoint = ball.PredictPos(static_cast<int>(cycles));
  }
  ballpoint.x = Max(ballpoint.x, -ServerParam::semi_pitch_length);
  closerpost = ballpoint.y < 0 ? pitch.l_mygoalpost : pitch.r_mygoalpost;

  DEF_info[0].OppPos = ballpoint;
  CalcToleranceTime(DEF_info[0]);
  num_opp_considered = 1;
  Defendline = Ray(ballpoint, goalBisector(ballpoint));

  const bool moved = DefendShootOK() ? DefendPass() : DefendShoot();
  if (!moved) AdjustFacings();
}

bool Goalie::DefendShootOK() { return CheckShootSpeed(ballpoint, wm::Self.pos); }

bool Goalie::CheckShootSpeed(Vector BallPoint, Vector DefPos) {
  const Pitch& pitch = wm::PitchInfo;
  const Line& goal_line = pitch.SideLines[SL_Left];
  const AngleDeg left = (pitch.l_mygoalpost - BallPoint).Angle();
  const AngleDeg right = (pitch.r_mygoalpost - BallPoint).Angle();
  L_through_spd = GetGothroughSpeed(Ray(BallPoint + Polar2Vector(kShotStart, left), left), DefPos, goal_line);
  R_through_spd = GetGothroughSpeed(Ray(BallPoint + Polar2Vector(kShotStart, right), right), DefPos, goal_line);
  const float stopped = ServerParam::ball_speed_max + kShotSpeedMargin;
  return L_through_spd > stopped && R_through_spd > stopped;
}

float Goalie::GetGothroughSpeed(Ray ballcourse, Vector Playerpos, Line pline) {
  Vector cross;
  if (!ballcourse.intersection(pline, cross)) return kMissedLineSpeed;
  const float t = ballcourse.origin.dist(cross);
  const Vector rpos = Polar2Vector(ballcourse.origin.dist(Playerpos), ballcourse.StrechAngle(Playerpos));
  if (inPenaltyArea(Playerpos)) return calc_goalie_goingthroughspeed(rpos, t);
  return calc_goingthroughspeed(rpos, t);
}

void Goalie::CalcToleranceTime(DefendInfo& definf) {
  const Situation& situation = wm::situation;
  float slack = situation.BallFree ? situation.min_IT_cycles : 0.0f;
  const float d = ballpoint.dist(definf.OppPos);
  if (d > ClientParam::different_distance) slack += ballrollingtime(ServerParam::ball_speed_max + psm(), d);
  definf.TolerantTime = slack;
}

bool Goalie::BallInNarrowAngle() {
  const float width = ServerParam::goal_width;
  if (std::fabs(ballpoint.y) < width) return false;
  const Pitch& pitch = wm::PitchInfo;
  const Vector& far_post = ballpoint.y > 0 ? pitch.l_mygoalpost : pitch.r_mygoalpost;
  return kNarrowReachShare * ServerParam::catch_area_l >= std::fabs(Cos((ballpoint - far_post).Angle()) * width);
}

bool Goalie::mateCoversShot(float length) {
  const AngleDeg half =
      std::fabs(NormalizeAngle(Defendline.angle - (wm::PitchInfo.l_mygoalpost - ballpoint).Angle(), -180.0f));
  return wm::FieldInfo.NumNoneGoalieTeammatesInCone(ballpoint, Defendline.GetPoint(length), 2.0f * half) > 0;
}

Vector Goalie::twoThirdsPoint(bool keep_in_penalty_area) {
  const float s = Defendline.GetClosestPointParam(wm::Self.pos);
  const float sw = ClientParam::safecatch_width;
  Vector p = Defendline.GetPoint(s < sw ? sw : 2.0f * s / 3.0f);
  if (keep_in_penalty_area && !inPenaltyArea(p)) {
    Vector cross;
    if (wm::PitchInfo.my_penaltyarea.RayIntersection(Defendline, cross)) p = cross;
  }
  return p;
}

bool Goalie::DefendShoot() {
  const MySelf& self = wm::Self;
  const Ball& ball = wm::ball;
  const float sw = ClientParam::safecatch_width;

  Vector dp;
  goalBoxCrossing(Defendline, dp);
  if (dp.dist(self.pos) < kNoTurnReach) {
    Vector cross;
    if (Defendline.intersection(Line::LineFromRay(self.PredictPos(1), self.bodyfacing), cross)) dp = cross;
  }
  if (dp.dist(ballpoint) < sw) dp = Defendline.GetPoint(sw);
  if (!inPenaltyArea(dp)) {
    // The bisector always enters the penalty area on its way to the goal;
    // without a crossing dp stays as it is.
    Vector cross;
    if (wm::PitchInfo.my_penaltyarea.RayIntersection(Defendline, cross)) dp = cross;
  }

  const float step = Defendline.intersection(bottomline) / kSearchPoints;
  float best = kNoSearch;
  for (int i = 0; i < kSearchPoints; ++i) {
    const float length = static_cast<float>(i + 1) * step;
    const Vector p = Defendline.GetPoint(length);
    if (!inPenaltyArea(p) || !CheckShootSpeed(ballpoint, p)) continue;
    const Vector gap = p - self.pos;
    const float dist = gap.mod();
    if (dist < ball.distance / kCloseEnoughDivisor) continue;
    float a = std::fabs(NormalizeAngle(gap.Angle() - self.bodyfacing, -180.0f));
    if (a > 90.0f) a = 180.0f - a;
    int turns = 0;
    if (!(dist * Sin(a) < ServerParam::kickable_margin)) {
      turns = 180.0f * Skill::action.Turnrate(self.speed) > a ? 1 : 2;
    }
    const float run = dist / psm() - ballrollingtime(psm(), length);
    const float cycles = static_cast<float>(turns) + std::trunc(run);
    if (cycles < best) {
      best = cycles;
      dp = p;
    }
  }

  if (DEF_info[0].TolerantTime + kShotSlack > best) return GoalieRunto(dp, 0, 1.0f);
  const float toward = self.pos.dist(ballpoint) / 3.0f;
  // Covered by a team-mate, or off the line: the best point. A keeper that
  // stands there already, or on the line alone, closes in along it.
  if ((mateCoversShot(toward) || Line(Defendline).dist(self.pos) > kOffDefendline) && GoalieRunto(dp, 0, 1.0f)) {
    return true;
  }
  return GoalieRunto(twoThirdsPoint(true), 0, 1.0f);
}

bool Goalie::DefendPass() {
  const MySelf& self = wm::Self;
  const Pitch& pitch = wm::PitchInfo;
  const float bsm = ServerParam::ball_speed_max;
  const float tl = ballrollingtime(bsm, ballpoint.dist(pitch.l_mygoalpost));
  const float tr = ballrollingtime(bsm, ballpoint.dist(pitch.r_mygoalpost));

  DefendInfo& d0 = DEF_info[0];
  if (BallInNarrowAngle()) {
    const float st = Min(tl, tr);
    AngleDeg a = (ballpoint - closerpost).Angle() + 90.0f;
    if (std::fabs(a) > 90.0f) a = NormalizeAngle(a + 180.0f, -180.0f);
    d0.DefendBase =
        closerpost + Polar2Vector(Min(ServerParam::goal_area_length + 1.0f, (st - kFreeRollCycles) * psm()), a);
    d0.TolerantTime += st / 2;
  } else {
    const float st =
        Min(tl - self.pos.dist(pitch.l_mygoalpost) / psm(), tr - self.pos.dist(pitch.r_mygoalpost) / psm());
    d0.TolerantTime += st / 2;
    if (d0.TolerantTime == 0) return false;
    if (!goalBoxCrossing(Defendline, d0.DefendBase)) d0.DefendBase = self.pos;
  }

  Field& field = wm::FieldInfo;
  const Situation& situation = wm::situation;
  const UNum first_to_ball = Skill::interception.TheirPlayers_Interception[0];
  const int visible = Min(field.Num_TheirVisiblePlayers(), Field::kTeamList);
  for (int i = 0; i < visible && num_opp_considered < kMaxDefend; ++i) {
    const UNum no = field.TheirPlayers_Danger[i];
    if (no == first_to_ball || situation.IsControllerOrFutureController(situation.TheirSide, no)) continue;
    Player& opp = wm::GetPlayer(no);
    if (opp.GetDefsensitivity() < kDangerous) break;

    const Vector ppos = opp.pos;
    DefendInfo& dn = DEF_info[num_opp_considered];
    const Ray ballray(ballpoint, ppos - ballpoint);
    const Line pline = Line::LineFrompline(self.pos, ppos);
    if (pline.HalfPlaneTest(self.pos) == pline.HalfPlaneTest(ballpoint) &&
        GetGothroughSpeed(ballray, self.pos, pline) > bsm && inPenaltyArea(ppos)) {
      const Vector c = ballray.GetClosestPoint(self.pos);
      dn.OppPos = ppos;
      dn.DefendBase =
          d0.DefendBase + Polar2Vector(Min(d0.TolerantTime / 3.0f, kMaxCutSlack) * psm(), (c - self.pos).Angle());
      dn.TolerantTime =
          Max(0.0f, ballrollingtime(bsm, ballray.GetClosestPointParam(self.pos)) - c.dist(self.pos) / psm());
      ++num_opp_considered;
    } else {
      Vector cross;
      if (goalBoxCrossing(Ray(ppos, goalBisector(ppos)), cross)) {
        dn.OppPos = ppos;
        dn.DefendBase = cross;
        CalcToleranceTime(dn);
        ++num_opp_considered;
      }
    }
  }

  if (num_opp_considered <= 1) return GoalieRunto(d0.DefendBase, 0, 1.0f);

  const float w0 = field.GetDefensiveSensitivity(ballpoint);
  float weight[kMaxDefend] = {};
  float sum = 0;
  for (int i = 1; i < num_opp_considered; ++i) {
    DefendInfo& di = DEF_info[i];
    if (di.DefendBase.dist(d0.DefendBase) >= (di.TolerantTime + d0.TolerantTime) * psm()) continue;
    weight[i] = field.GetDefensiveSensitivity(di.OppPos);
    sum += weight[i];
    // Weights that cancel out leave the opponent's point as it is.
    const float both = w0 + weight[i];
    if (both != 0) di.DefendBase = (di.DefendBase * w0 + d0.DefendBase * weight[i]) / both;
  }

  const Vector ball = wm::ball.pos;
  float y = d0.DefendBase.y;
  if (sum == 0) {
    y = awayFromCentre(y);
    if (ball.x <= kDeepBallX && std::fabs(ball.y) > kOffCentre && std::fabs(ball.y) < kNearPostBand) {
      y = towardDeepBall(y, ball.y);
    }
  } else if (sum > 0) {
    Vector blend;
    for (int i = 1; i < num_opp_considered; ++i) blend += DEF_info[i].DefendBase * (weight[i] / sum);
    d0.DefendBase = blend;
    y = blend.y;
    if (ball.x < kWideBallX && std::fabs(ball.y) >= kOffCentre) y = awayFromCentre(y);
    if (ball.x <= kDeepBallX && std::fabs(ball.y) > kOffCentre) y = towardDeepBall(y, ball.y);
  }
  d0.DefendBase.y = y;
  if (ball.x <= kGoalLineBallX && d0.DefendBase.x > ball.x) d0.DefendBase.x = ball.x;
  return GoalieRunto(d0.DefendBase, 0, 1.0f);
}

void Goalie::AdjustFacings() {
  const MySelf& self = wm::Self;
  const Ball& ball = wm::ball;
  const Pitch& pitch = wm::PitchInfo;

  const Vector left_shot = ballpoint + Polar2Vector(kSideShot, (pitch.l_mygoalpost - ballpoint).Angle());
  const Vector right_shot = ballpoint + Polar2Vector(kSideShot, (pitch.r_mygoalpost - ballpoint).Angle());
  if (!mateCoversShot(kFacingCone) && (!CheckShootSpeed(left_shot, self.pos) || !CheckShootSpeed(ballpoint, self.pos) ||
                                       !CheckShootSpeed(right_shot, self.pos))) {
    const float turned = Agent::motion.turn_to(twoThirdsPoint(false));
    nextfacing = NormalizeAngle(self.bodyfacing + turned, -180.0f);
    return;
  }

  Vector threat = ballpoint;
  if (num_opp_considered > 1) {
    Field& field = wm::FieldInfo;
    if (!(field.GetDefensiveSensitivity(ballpoint) > field.GetDefensiveSensitivity(DEF_info[1].OppPos))) {
      threat = DEF_info[1].OppPos;
    }
  }

  AngleDeg f;
  if (BallInNarrowAngle()) {
    f = ball.pos.y > 0 ? 90.0f : -90.0f;
  } else {
    const Line threat_line = Line::LineFromTwoPoints(threat, pitch.mygoal);
    Vector d = threat_line.ProjectPoint(self.pos);
    if (!pitch.WithInField(d)) d = threat_line.intersection(bottomline);
    f = (d - self.pos).Angle();
    if (AngleDif(f, (d - pitch.mygoal).Angle()) > 90.0f) f = NormalizeAngle(f + 180.0f, -180.0f);
  }

  Command probe;
  f = NormalizeAngle(self.bodyfacing + Agent::motion.turn_to(f, probe), -180.0f);
  const float neck = ServerParam::max_neck_angle;
  if (std::fabs(NormalizeAngle(f - ball.global_angle, -180.0f)) > neck) {
    const AngleDeg up = NormalizeAngle(ball.global_angle + neck, -180.0f);
    const AngleDeg down = NormalizeAngle(ball.global_angle - neck, -180.0f);
    f = AngleDif(up, f) <= AngleDif(down, f) ? up : down;
  }
  Agent::motion.turn_to(f);
  nextfacing = f;
}
