// The goalkeeper's own interception: the candidate list, the one-cycle dash
// into catching reach, the choice among the candidates and the run-or-turn
// step every goalkeeper move is made of.

#include <cmath>

#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/field_param.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "tactics/goalie.h"
#include "worldmodel/wm.h"

namespace {

// The ball model of this file, fixed whatever the server says.
constexpr float SP_ball_decay = 0.94f;
constexpr float SP_player_decay = 0.4f;
constexpr float kRollFactor = 1.0f - SP_ball_decay;
// Back runs are considered only for balls reached this soon.
constexpr int CP_back_dash_max_cycles = 15;
// Below this speed the ball is taken where it lies.
constexpr float kBallAtRest = 0.1f;
// The candidate loop goes on while the ball's speed is above this share of
// the cycle it has reached.
constexpr float kLoopSpeedShare = 0.05f;
// A forward run toward a fast ball straight ahead takes it half a kick reach
// further on.
constexpr float kStraightAhead = 5.0f;
constexpr float kFastBall = 1.4f;
// A back run needs the ball's course at most this far off the way back.
constexpr float kBackRunCone = 45.0f;
constexpr int kBackRunLead = 5;
constexpr float kBackRunSlack = 3.0f;
// The one-cycle dash stops 0.7 from the ball on the body axis, unless that
// collides.
constexpr float kOneCycleGap = 0.7f;
constexpr float kOneCycleGap2 = kOneCycleGap * kOneCycleGap;
constexpr float kOneCycleOpponent = 5.0f;
constexpr float kOneCyclePriority = 2.0f;
// Slack kept against the first team-mate's and the first opponent's cycles.
constexpr float kCycleSlack = 2.0f;
constexpr float kOutsideShare = 0.9f;
constexpr float kOwnBallControl = 0.6f;
constexpr float kControlledBallCycles = 3.0f;
constexpr float kPositionSpeedShare = 0.6f;
constexpr float kPositionTurnAngle = 15.0f;
constexpr float kKickReachMargin = 0.95f;
constexpr float kPositionPriority = 5.0f;
constexpr float kInterceptPriority = 1.0f;
constexpr float kShotRunSpeed = 1.0f;
// A turn of no more than this many cycles ends every turn count: beyond it
// the body is taken as unable to turn.
constexpr int kMaxTurnCycles = 100;

float psm() { return ServerParam::player_speed_max; }

float semiLength() { return ServerParam::semi_pitch_length; }

// The signed distance along the course from its origin to the foot of p.
float along(const Ray& course, const Vector& p) {
  const Vector rel = p - course.origin;
  return rel.x * course.direction.x + rel.y * course.direction.y;
}

// The run for a ball the catch may not take (a team-mate's kick, or one not
// known to be an opponent's) keeps to the foot's reach, as its candidates do.
int handOrFoot() { return wm::situation.CatchIsBackPass() ? 2 : 1; }

// Interception candidates whose point lies in the penalty area are taken
// with the hands (degree 1) where the catch is allowed, others with the feet
// (degree 2).
int degreeOf(const Vector& p) { return wm::PitchInfo.my_penaltyarea.IsWithin(p) ? handOrFoot() : 2; }

}  // namespace

// ---- Ball motion ------------------------------------------------------------

float Goalie::ballrollingtime(float orgspeed, float dist) {
  if (orgspeed < 0.15f || dist > orgspeed / kRollFactor) return 1000.0f;
  return static_cast<float>(std::log(1.0 - static_cast<double>(kRollFactor) * dist / orgspeed) /
                            std::log(static_cast<double>(SP_ball_decay)));
}

void Goalie::proceedball(Vector& ballpos, Vector& ballvel, int cycles) {
  for (int i = 0; i < cycles; ++i) {
    ballpos += ballvel;
    ballvel *= SP_ball_decay;
  }
}

float Goalie::ballspeedrequired(float dist, int time) {
  // No ball rolls anywhere in no time.
  if (time <= 0) return dist > 0 ? ClientParam::infinite_speed : 0.0f;
  return kRollFactor * dist / (1.0f - std::pow(SP_ball_decay, static_cast<float>(time)));
}

void Goalie::AddPITinfo(PassiveITInfo& info) {
  if (num_PIT_infos < 0) num_PIT_infos = 0;
  if (num_PIT_infos >= kMaxPIT) return;
  PIT_info[num_PIT_infos++] = info;
}

// ---- Candidates -------------------------------------------------------------

const Vector& Goalie::predictedPos(int k) const {
  return predicted_pos[k < 0 ? 0 : (k > CP_stational_cycles ? CP_stational_cycles : k)];
}

const Vector& Goalie::predictedVel(int k) const {
  return predicted_vel[k < 0 ? 0 : (k > CP_stational_cycles ? CP_stational_cycles : k)];
}

int Goalie::turnCount(const Vector& target, float margin, AngleDeg& angle, bool moving) const {
  int k = 0;
  while (k < kMaxTurnCycles && angle > 0 &&
         (target.dist(predictedPos(k)) * Sin(angle) > margin || (moving && angle > 90.0f))) {
    angle = Max(angle - 180.0f * Skill::action.Turnrate(predictedVel(k).mod()), 0.0f);
    ++k;
  }
  return k;
}

void Goalie::runCandidate(const Vector& b, const Vector& bv, int r, int i0, float margin, AngleDeg turnangle,
                          AngleDeg start_angle, bool backward, const Vector& orgballpos, float& bestgap) {
  AngleDeg left = start_angle;
  const int turns = turnCount(b, margin, left, true);
  if (turns > r) return;

  Vector q = predictedPos(turns);
  Vector w = predictedVel(turns);
  int reach = -1;
  const Vector accel = Polar2Vector(Skill::action.Dashrate() * ServerParam::max_power, turnangle);
  for (int k = turns; k < i0; ++k) {
    w += accel;
    const float speed = w.mod();
    if (speed > psm()) w *= psm() / speed;
    q += w;
    if (q.dist(b) < margin) reach = k + 1;
  }
  const float rest = (q.dist(b) - margin) / psm();

  if (rest <= static_cast<float>(r - i0)) {
    PassiveITInfo info;
    info.IT_cycles = static_cast<float>(r);
    info.IT_point = b;
    if (left < kStraightAhead && bv.mod() > kFastBall) {
      info.IT_point += Polar2Vector(ServerParam::kickable_area / 2, bv.Angle());
    }
    const float run = Min(psm(), std::fabs(Cos(left) * orgballpos.dist(wm::Self.PredictPos(turns))));
    info.IT_rapidness = backward ? -run : run;
    info.IT_waitcycles = reach >= 0 ? static_cast<float>(r - reach) : static_cast<float>(r - i0) - Max(rest, 0.0f);
    info.turnangle = turnangle;
    AddPITinfo(info);
  } else if (r > 0 && q.dist(b) / static_cast<float>(r) < bestgap) {
    bestgap = q.dist(b) / static_cast<float>(r);
    mostpromisingIT.turnangle = turnangle;
    mostpromisingIT.IT_rapidness = psm();
    mostpromisingIT.IT_point = b;
  }
}

bool Goalie::GetInterceptionInfo(Vector ballpos, Vector ballvel, Vector Selfpos, Vector Selfvel, AngleDeg facing) {
  mostpromisingIT.turnangle = kNoTurnAngle;
  float bestgap = ServerParam::pitch_diameter;
  const Pitch& pitch = wm::PitchInfo;
  if (!pitch.WithInField(ballpos)) return false;
  // A goalkeeper that cannot run reaches nothing (and every cycle count
  // below divides by its speed).
  if (!(psm() > 0)) return false;
  const Vector orgballpos = ballpos;
  predicted_pos[0] = Selfpos;
  predicted_vel[0] = Selfvel;
  for (int k = 1; k <= CP_stational_cycles; ++k) {
    predicted_pos[k] = predicted_pos[k - 1] + predicted_vel[k - 1];
    predicted_vel[k] = predicted_vel[k - 1] * SP_player_decay;
  }

  if (ballvel.mod() < kBallAtRest) {
    const float margin = kKickReachMargin * reachAt(ballpos);
    const float dist = ballpos.dist(Selfpos);
    PassiveITInfo info;
    info.IT_point = ballpos;
    info.IT_waitcycles = 0;
    info.turnangle = (ballpos - Selfpos).Angle();
    AngleDeg a = std::fabs(NormalizeAngle(info.turnangle - facing, -180.0f));
    int turns = turnCount(ballpos, margin, a, false);
    info.IT_rapidness = Min(psm(), dist);
    info.IT_cycles = dist / psm() + static_cast<float>(turns);
    AddPITinfo(info);
    if (a > 90.0f && wm::ball.distance < 5.0f * psm()) {
      a = 180.0f - a;
      turns = turnCount(ballpos, margin, a, false);
      info.IT_rapidness = -Min(psm(), dist);
      info.IT_cycles = dist / psm() + static_cast<float>(turns);
      AddPITinfo(info);
    }
    return true;
  }

  const Ray course(ballpos, ballvel);
  const float ballspeed = ballvel.mod();
  Vector meet = course.GetClosestPoint(Selfpos);
  if (!pitch.WithInField(meet)) {
    Vector cross;
    if (pitch.SideLines[SL_Left].RayIntersection(course, cross)) meet = cross;
  }
  float run = Selfpos.dist(meet);
  float needed = Max(0.0f, (run - ServerParam::catch_area_l) / psm());
  while (ballrollingtime(ballspeed, along(course, meet)) < needed) {
    run += psm();
    needed += 1.0f;
    Vector near_cross;
    Vector far_cross;
    if (course.CircleIntersect(run, Selfpos, near_cross, far_cross) == 0) return false;
    meet = far_cross;
    if (!pitch.WithInField(meet)) return false;
  }

  // A state that is not a number of metres gives no count of cycles.
  if (!(needed < 1000.0f)) return false;
  int r = static_cast<int>(needed);
  Vector b = ballpos;
  Vector bv = ballvel;
  proceedball(b, bv, r);
  const float closest_along = along(course, course.GetClosestPoint(Selfpos));
  const int before = num_PIT_infos;

  do {
    const int i0 = Min(CP_stational_cycles, r);
    const Vector& from = predictedPos(i0);
    const float margin = reachAt(b);
    const AngleDeg turnangle = (b - from).Angle();

    const float gap = (b - from).mod();
    if (gap < margin) {
      PassiveITInfo wait;
      wait.IT_rapidness = Min(gap, psm());
      wait.IT_point = b;
      wait.IT_waitcycles = static_cast<float>(r);
      wait.IT_cycles = static_cast<float>(r);
      wait.turnangle = turnangle;
      AddPITinfo(wait);
    }

    bool back = r <= CP_back_dash_max_cycles;
    if (back && r > kBackRunLead) {
      const Vector shadow = b - bv * 6.0f;
      if (shadow.dist(Selfpos) > static_cast<float>(r - kBackRunLead) * psm() + kBackRunSlack &&
          5.0f * bv.mod() > closest_along) {
        const Vector d = b - Polar2Vector(5.0f * psm() + margin, turnangle);
        if (std::fabs(NormalizeAngle(turnangle - (shadow - d).Angle(), -180.0f)) > kBackRunCone) back = false;
      }
    }
    const AngleDeg a = std::fabs(NormalizeAngle(turnangle - facing, -180.0f));
    if (a < 90.0f) back = false;

    runCandidate(b, bv, r, i0, margin, turnangle, a, false, orgballpos, bestgap);
    if (back) runCandidate(b, bv, r, i0, margin, turnangle, 180.0f - a, true, orgballpos, bestgap);

    b += bv;
    bv *= SP_ball_decay;
    ++r;
  } while (pitch.WithInField(b) && bv.mod() > kLoopSpeedShare * static_cast<float>(r));

  const InterceptionInfo& plan = wm::Self.IT_inf;
  if (num_PIT_infos == before && plan.IT_cycles > static_cast<float>(r) && plan.IT_cycles < 1000.0f &&
      pitch.WithInField(plan.IT_point)) {
    PassiveITInfo general;
    general.IT_rapidness = plan.IT_rapidness;
    general.IT_point = plan.IT_point;
    general.IT_waitcycles = -1;
    general.IT_cycles = plan.IT_cycles;
    general.turnangle = plan.IT_angle;
    AddPITinfo(general);
  }
  return num_PIT_infos > 0;
}

// ---- The one-cycle dash -----------------------------------------------------

bool Goalie::OneCycleIT() {
  const Ball& ball = wm::ball;
  const MySelf& self = wm::Self;
  const Vector b1 = ball.PredictPos(1);
  if (!inPenaltyArea(b1) && nearestOpponentToBall() > kOneCycleOpponent) return false;

  const Vector rel = (b1 - self.PredictPos(1)).Rotate(-self.bodyfacing);
  if (std::fabs(rel.y) > ServerParam::catch_area_l) return false;
  const float mde = Skill::action.Max_DashEffect();
  const float dr = Skill::action.Dashrate();
  // A body whose dash moves nothing has no power to choose.
  if (!(dr > 0)) return false;
  const float ax = std::fabs(rel.x);
  const float y2 = rel.y * rel.y;

  bool chosen = false;
  float power = 0;
  if (mde > ax) {
    if (std::fabs(rel.y) >= kOneCycleGap) {
      power = ax / dr;
    } else {
      const float side = std::sqrt(kOneCycleGap2 - y2);
      float s[2] = {ax - side, Min(ax + side, mde)};
      pose_limitation(s[0], -mde, mde);
      const Vector ballrel(ax, rel.y);
      const float d0 = Vector(s[0], 0).dist(ballrel);
      const float d1 = Vector(s[1], 0).dist(ballrel);
      int k;
      if (d0 < ClientParam::collision_threshold || d1 < ClientParam::collision_threshold) {
        k = d0 > d1 ? 0 : 1;
      } else {
        const Vector next = rel + ball.global_vel.Rotate(-self.bodyfacing);
        k = Vector(s[0], 0).dist2(next) > Vector(s[1], 0).dist2(next) ? 1 : 0;
      }
      power = s[k] / dr;
    }
    chosen = true;
  } else {
    const float md = std::sqrt((ax - mde) * (ax - mde) + y2);
    const float reach = reachAt(self.PredictPos(ServerParam::max_power, 1));
    if (reach > md) {
      power = md >= kOneCycleGap ? ServerParam::max_power
                                 : Max((ax - std::sqrt(kOneCycleGap2 - y2)) / dr, -ServerParam::max_power);
      chosen = true;
    }
  }
  if (!chosen) return false;
  if (rel.x < 0) power = -power;
  Command dash;
  dash.dash(power);
  return Agent::mediator.enroll(dash, Action_interception, kOneCyclePriority);
}

// ---- The choice -------------------------------------------------------------

bool Goalie::GoalieIntercept() {
  bool acted = OneCycleIT();
  const Ball& ball = wm::ball;
  if (!ball.pos_valid()) return false;

  if (num_PIT_infos <= 0) {
    if (!IsShoot() || IfOppkickmore()) return false;
    minITcycles = 0;
    if (mostpromisingIT.turnangle != kNoTurnAngle) {
      GoalieRunto(mostpromisingIT.IT_point, handOrFoot(), shotRunSpeed(mostpromisingIT.IT_point));
      acted = true;
    } else {
      Vector cross;
      if (bottomline.RayIntersection(Ray(ball.pos, ball.global_vel), cross)) {
        GoalieRunto(cross, handOrFoot(), shotRunSpeed(cross));
        acted = true;
      } else {
        const Vector next = ball.PredictPos(1);
        return GoalieRunto(next, handOrFoot(), shotRunSpeed(next));
      }
    }
    return acted;
  }

  const Situation& situation = wm::situation;
  const bool opponent_holds = !situation.BallFree && Player::IsTheirPlayer(situation.ballcontroller);
  const float opp =
      opponent_holds && wm::FieldInfo.Num_TheirVisiblePlayers() > 0 ? kControlledBallCycles : fastestOpponentCycles();

  const auto lastCycles = [this] { return PIT_info[num_PIT_infos - 1].IT_cycles; };
  const auto lastOutside = [this] { return !inPenaltyArea(PIT_info[num_PIT_infos - 1].IT_point); };
  while (num_PIT_infos > 0 && lastCycles() > kCycleSlack &&
         (lastCycles() > opp || (lastCycles() > kOutsideShare * opp && lastOutside()))) {
    --num_PIT_infos;
  }

  float mine;
  if (!situation.BallFree) {
    mine = Player::IsMyPlayer(situation.ballcontroller) ? 0.0f : kControlledBallCycles;
  } else {
    mine = mateCycles(Skill::interception.MyPlayers_Interception[0] == FieldParam::FP_goalie_number ? 1 : 0);
  }
  while (num_PIT_infos > 0 &&
         (lastCycles() > mine + kCycleSlack || (lastCycles() > kOutsideShare * mine && lastOutside()))) {
    --num_PIT_infos;
  }
  if (Skill::interception.calculatecontrol(mine, opp) > kOwnBallControl) {
    while (num_PIT_infos > 0 && lastOutside()) --num_PIT_infos;
  }
  if (num_PIT_infos <= 0) return false;

  if (PIT_info[0].IT_cycles > opp - kCycleSlack) {
    const PassiveITInfo& c = PIT_info[facingRun(0)];
    GoalieRunto(c.IT_point, degreeOf(c.IT_point), c.IT_rapidness);
    return true;
  }

  while (num_PIT_infos > 1 && lastCycles() > opp - kCycleSlack) --num_PIT_infos;
  const int last = num_PIT_infos - 1;
  int first = 0;
  if (!lastOutside()) {
    while (first < last && !inPenaltyArea(PIT_info[first].IT_point)) ++first;
  }
  const float front = -semiLength() - ClientParam::safecatch_width;
  int chosen = -1;
  for (int i = first; i <= last && chosen < 0; ++i) {
    const PassiveITInfo& c = PIT_info[i];
    if (c.IT_waitcycles >= 1 && c.IT_rapidness > 0 && c.IT_point.x > front) chosen = i;
  }
  for (int i = first; i <= last && chosen < 0; ++i) {
    const PassiveITInfo& c = PIT_info[i];
    if (c.IT_waitcycles >= 1 && c.IT_point.x > front) chosen = i;
  }
  if (chosen < 0) chosen = first;
  const PassiveITInfo& c = PIT_info[facingRun(chosen)];
  GoalieRunto(c.IT_point, degreeOf(c.IT_point), c.IT_rapidness);
  return true;
}

// Turning round toward a point behind the body puts a ball that lies within
// the catch range at the keeper's back, where the server lets no catch reach
// it.
bool Goalie::turnLosesBall(const Vector& point) const {
  const MySelf& self = wm::Self;
  const AngleDeg to_point = NormalizeAngle((point - self.PredictPos(1)).Angle() - self.bodyfacing, -180.0f);
  const AngleDeg to_ball = NormalizeAngle(wm::ball.global_angle - self.bodyfacing, -180.0f);
  return std::fabs(to_point) > 90.0f && ServerParam::InCatchRange(to_ball);
}

// A shot out of reach is run for at full speed, backwards where a forward
// run would turn the keeper's back to the ball for the few cycles it leaves.
float Goalie::shotRunSpeed(const Vector& point) const {
  return turnLosesBall(point) ? -kShotRunSpeed : kShotRunSpeed;
}

// A forward run without a cycle to spare cannot face the ball again before
// it arrives: when its turn loses the ball, the backward run for the same
// ball in the same cycles (appended right after it) is taken instead.
int Goalie::facingRun(int i) const {
  const PassiveITInfo& c = PIT_info[i];
  if (i + 1 >= num_PIT_infos || c.IT_rapidness <= 0 || c.IT_waitcycles >= 1 || !turnLosesBall(c.IT_point)) return i;
  const PassiveITInfo& twin = PIT_info[i + 1];
  // The forward run's point may lie a little further on along the ball's
  // course; the twin comes from the same ball position and direction.
  const bool same = twin.IT_rapidness < 0 && twin.turnangle == c.turnangle && twin.IT_cycles == c.IT_cycles;
  return same ? i + 1 : i;
}

// ---- The goalkeeper's step ----------------------------------------------------

bool Goalie::GoalieRunto(Vector point, int deviationdegree, float speed) {
  const MySelf& self = wm::Self;
  const Ball& ball = wm::ball;
  point.x = Max(point.x, ClientParam::safecatch_width - semiLength());
  const Vector gap = point - self.PredictPos(1);
  const float d = self.pos.dist(point);

  float margin;
  AngleDeg dir;
  ActionType type;
  float priority;
  if (deviationdegree == 0) {
    if (gap.mod() < ball.distance / kCloseEnoughDivisor) return false;
    const float limit = kPositionSpeedShare * (gap + self.global_vel).mod();
    speed = speed > 0 ? Min(speed, limit) : Max(speed, -limit);
    dir = speed < 0 ? NormalizeAngle(gap.Angle() + 180.0f, -180.0f) : gap.Angle();
    if (ball.pos_valid()) {
      const float off = std::fabs(NormalizeAngle(gap.Angle() - ball.global_angle, -180.0f));
      // The ball stays in front: the step runs backwards rather than turn
      // the back to it.
      if ((speed > 0 && off > 90.0f) || (speed < 0 && off < 90.0f)) {
        speed = -speed;
        dir = NormalizeAngle(dir + 180.0f, -180.0f);
      }
    }
    margin = ServerParam::kickable_margin;
    type = Action_positioning_defense;
    priority = kPositionPriority;
  } else {
    margin = deviationdegree == 2 ? kKickReachMargin : ServerParam::catch_area_l;
    dir = NormalizeAngle(speed < 0 ? gap.Angle() + 180.0f : gap.Angle(), -180.0f);
    type = Action_interception;
    priority = kInterceptPriority;
  }

  const AngleDeg delta = NormalizeAngle(dir - self.bodyfacing, -180.0f);
  const float off_line = std::fabs(Sin(delta) * d);
  const bool turn = deviationdegree == 0
                        ? (off_line > margin && std::fabs(delta) > kPositionTurnAngle) || std::fabs(delta) > 90.0f
                        : off_line > margin || std::fabs(delta) > 90.0f;
  Command command;
  if (turn) {
    nextfacing = NormalizeAngle(self.bodyfacing + Agent::motion.turn_to(dir, command), -180.0f);
  } else {
    Agent::motion.run(speed, command);
    nextfacing = self.bodyfacing;
  }
  return Agent::mediator.enroll(command, type, priority);
}
