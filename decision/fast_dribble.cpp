// Fast dribble planning: the agent kicks the ball several metres ahead and
// sprints after it. The planning decides whether to dash after a ball that
// already runs in my channel, to turn first, or to kick; for a kick it
// races every candidate direction against the opponents that could reach
// the ball's course before I meet it again, and keeps, per direction, the
// slowest safe kick speed and the meeting point. The executor turns a
// chosen plan into one command.

#include "decision/dribble.h"

#include <cmath>

#include "base/line.h"
#include "base/ray.h"
#include "base/rect.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "worldmodel/wm.h"

namespace {

// The opponents counted beside the ball's line, and the distances that
// decide whether an opponent blocks it or lets me dash.
constexpr float kBesideRange = 5.0f;
constexpr float kBesideAngle = 70.0f;
constexpr float kBlockOffset = 2.0f;
constexpr float kBlockBand = 0.35f;
constexpr float kDashClearance = 2.5f;
// The look-ahead of the kick-and-run simulation, in cycles.
constexpr int kRunHorizon = 10;
// The trial kick along a direction before its speed is searched.
constexpr float kTrialSpeed = 0.8f;
// Plans kept per cycle.
constexpr int kMaxPlans = Dribble::kFastDribbles;
// Nothing along a course is looked at beyond this distance.
constexpr float kFarthestPoint = 45.0f;
// The speed search's accuracy and step limit.
constexpr float kSpeedAccuracy = 0.015f;
constexpr int kSpeedSteps = 10;
// The reliable-point search's accuracy and step limit.
constexpr float kPointAccuracy = 0.05f;
constexpr int kPointSteps = 10;
// The cosine below which a bisector counts as parallel to the course.
constexpr float kParallel = 1e-4f;
// Cycles and gap of a plan that no opponent limits.
constexpr float kFreeCycles = 8.0f;
// A goalkeeper reaches the course this many cycles earlier than he runs.
constexpr float kGoalieLead = 2.0f;

bool isGoalie(int number) { return number != -1 && wm::TheirPlayer(number).Is_goalie; }

// y of my body line where it meets the opponents' goal line (0 when it
// runs parallel to it).
float bodyGoalLineCrossing() {
  return Line::LineFromRay(wm::Self.pos, wm::Self.bodyfacing).get_y(ServerParam::semi_pitch_length);
}

// The ball speed that carries it `dist` in `cycles` (at least 1) cycles.
float speedToCover(float dist, int cycles) {
  const float decay = ServerParam::ball_decay;
  return dist * (1 - decay) / (1 - std::pow(decay, static_cast<float>(cycles)));
}

// The part of the pitch whose edge stops the ball: the shrunken pitch when
// I stand inside it, else the version pushed out to the pitch edge on the
// side I stand beyond.
const Rect* edgeRect() {
  const Pitch& pitch = wm::PitchInfo;
  const Rect& inner = pitch.shrinked_field;
  const Vector me = wm::Self.pos;
  if (inner.IsWithin(me)) return &inner;
  if (me.x < inner.LeftX()) return &pitch.L_shrinked_field;
  if (me.x > inner.RightX()) return &pitch.R_shrinked_field;
  if (me.y > inner.BottomY()) return &pitch.B_shrinked_field;
  if (me.y < inner.TopY()) return &pitch.T_shrinked_field;
  return nullptr;
}

}  // namespace

float Dribble::GetReliablePt(Vector pos, Player* p1, Player* p2, float angle, float& cycles) {
  Interception& calc = Skill::interception;
  const Vector ball = wm::ball.pos;
  // Both positions relative to the ball, in the pitch's orientation.
  const Line bisector = Pline(p1->rel_pos_2_ball, pos.Rotate(angle));
  const Ray course(Vector(0, 0), angle);
  // A bisector parallel to the course (within rounding), or none when the
  // two of us stand in one spot, is never met: the whole course is judged
  // at its far end.
  const float normal = std::hypot(bisector.A, bisector.B);
  const float facing = bisector.A * course.direction.x + bisector.B * course.direction.y;
  float t = kFarthestPoint;
  if (normal > 0 && std::fabs(facing) > kParallel * normal) {
    const float t0 = course.intersection(bisector);
    if (t0 < 0) {
      cycles = 1000;
      return kFarthestPoint;
    }
    t = Min(t0, kFarthestPoint);
  }

  float mine = 0;
  float his = 0;
  const auto race = [&](float along) {
    const Vector point = ball + Polar2Vector(along, angle);
    mine = static_cast<float>(calc.GetITCycles(p1->pos.dist(point), 0, p1, Interception::kMaxDashCycles));
    his = calc.calc_itycles(p2, point) + calc.calc_turncycles(p2, point, true);
  };
  race(t);
  if (mine > his) {
    float low = 0;
    float high = t;
    for (int step = 0; step < kPointSteps && high - low > kPointAccuracy; ++step) {
      const float mid = (low + high) / 2;
      race(mid);
      t = mid;
      if (mine < his && his - mine < 0.1f) break;
      if (mine < his)
        low = mid;
      else
        high = mid;
    }
  }
  cycles = his;
  return Min(t, kFarthestPoint);
}

bool Dribble::AddFDInfo(Vector itpt, float itcl, float angle, float speed, float gap, int opp,
                        FastDribbleType fd_type) {
  if (num_fddrinfo >= kMaxPlans) return false;
  const MySelf& self = wm::Self;
  const Vector ball = wm::ball.pos;
  const Vector ball_next = ball + Polar2Vector(speed, angle);
  const Vector me_next = self.pos + self.global_vel;

  if (opp != -1) {
    const Player& danger = wm::TheirPlayer(opp);
    if (danger.kickable_area > danger.pos.dist(ball_next) - 0.8f) return false;
  }
  if (fd_type == FD_Kick) {
    // The kick must not send the ball through my own body.
    const Ray course(ball, angle);
    const Vector c1 = course.GetClosestPoint(self.pos);
    const Vector c2 = course.GetClosestPoint(me_next);
    const float dist = c1 == ball ? 1.0f : Min(c1.dist(self.pos), c2.dist(me_next));
    const float body = ServerParam::ball_size + ServerParam::player_size;
    if (dist < body && ball_next.dist(me_next) < body) return false;
  }

  FastDribbleInfo& plan = fastdribbleInfo[num_fddrinfo++];
  plan.fd_angle = angle;
  plan.fd_speed = speed;
  plan.cycle_gap = gap;
  plan.fastdricycles = itcl;
  plan.most_danger_opp = opp;
  plan.selfrecv_point = itpt;
  plan.fd_type = fd_type;
  return true;
}

bool Dribble::AddFDAngle(float ang) {
  if (!Skill::interception.IsInTrace(wm::ball.pos + Polar2Vector(fd_dashdist, ang))) return false;
  if (num_fastdribble >= kFastDribbles) return false;
  for (int i = 0; i < num_fastdribble; ++i) {
    if (fastdribbleangle[i] == ang) return false;
  }
  fastdribbleangle[num_fastdribble++] = ang;
  return true;
}

Line Dribble::Pline(Vector pos1, Vector pos2) { return Line::LineFrompline(pos1, pos2); }

Line Dribble::Pline(int idx1, int idx2) {
  const Vector a = wm::GetPlayer(idx1).rel_pos_2_ball;
  const Vector b = wm::GetPlayer(idx2).rel_pos_2_ball;
  // Pairs outside the cache share its overflow slot: computed afresh.
  if (!TimedDataTri2DArray<Line, 23>::IsValidIdx(idx1, idx2)) return Pline(a, b);
  const int lo = Min(idx1, idx2);
  const int hi = Max(idx1, idx2);
  const Time now = wm::situation.CurrentTime;
  if (!pline.IsDataKnown(lo, hi, now)) {
    const Vector first = lo == idx1 ? a : b;
    const Vector second = lo == idx1 ? b : a;
    pline.SetData(Pline(first, second), lo, hi, now);
  }
  return pline.Data(lo, hi);
}

bool Dribble::SmartFastDribble() {
  num_fddrinfo = 0;
  num_fastdribble = 0;
  MySelf& self = wm::Self;
  Field& field = wm::FieldInfo;
  const Ball& ball = wm::ball;
  Interception& calc = Skill::interception;
  const float x = self.pos.x;
  const float bf = self.bodyfacing;
  const int visible = Min(field.Num_TheirVisiblePlayers(), Field::kTeamList);

  if (self.max_speed < 1 || x < -7 || self.IsBack() || Agent::MyNumber <= 5) return false;
  if (Agent::MyNumber >= 6 && Agent::MyNumber <= 8) {
    float dist = 20;
    for (int i = 0; i < visible; ++i) {
      const Player& opp = field.TheirPlayer_Close2Me(i);
      if (opp.pos.x >= x) {
        dist = opp.distance;
        break;
      }
    }
    if (field.NumNoneGoalieOpponentsInConePlain(self.pos, 0, dist, 120) > 0) return false;
  }
  if (x > 43 || self.stamina < 1200) return false;

  const float y_it = bodyGoalLineCrossing();
  const bool faces_goal_line = std::fabs(bf) < 90 && std::fabs(y_it) < 40;
  if (!faces_goal_line && visible > 0) {
    const Player& presser = field.TheirPlayer_Close2Ball(0);
    const float off_body = std::fabs((presser.pos - self.pos).Rotate(-bf).Angle());
    if (presser.distance < kBesideRange && off_body < 45 && std::fabs(presser.global_angle) < 50) return false;
  }
  int pre = 0;
  int un = 0;
  int end = 0;
  if (!Covcycles(ball.pos, Polar2Vector(kTrialSpeed, bf), self.pos, self.global_vel, self.max_speed, pre, un, end,
                 kRunHorizon))
    return false;

  // Opponents beside the ball's line: the nearest on each side, and one
  // standing where my kicks would pass him blocks the planning.
  const float reach = calc.ReliableDashDist(&self, pre > 0 ? pre : (un > 0 ? un : kRunHorizon));
  const float side = 0.9f * self.kickable_area;
  int left = -1;
  int right = -1;
  float best_left = 105;
  float best_right = 105;
  for (int i = 0; i < visible; ++i) {
    const Player& opp = field.TheirPlayer_Close2Ball(i);
    const Vector next = opp.PredictPos(1);
    const Vector r = (next - ball.pos).Rotate(-bf);
    const Vector s = next - self.pos;
    if (r.x < 0) continue;
    if (!(r.mod() < Min(kBesideRange, reach) && std::fabs(r.Angle()) < kBesideAngle &&
          std::fabs(s.Angle()) < kBesideAngle))
      continue;
    if (r.y < 0 && std::fabs(r.y) < best_left) {
      left = opp.InsideNO;
      best_left = std::fabs(r.y);
    }
    if (r.y > 0 && std::fabs(r.y) < best_right) {
      right = opp.InsideNO;
      best_right = std::fabs(r.y);
    }
    const bool blocks = r.y < 0 ? std::fabs(side - (r.y + kBlockOffset)) < kBlockBand && side > r.y + kBlockOffset
                                : std::fabs(-side - (r.y - kBlockOffset)) < kBlockBand && r.y - kBlockOffset > -side;
    if (blocks) return false;
  }
  int danger = -1;
  if (left != -1 && right != -1)
    danger = wm::TheirPlayer(left).balldist <= wm::TheirPlayer(right).balldist ? left : right;
  else if (left != -1)
    danger = left;
  else if (right != -1)
    danger = right;
  else if (visible > 0)
    danger = field.NoOfTheirPlayerClose2Ball(0);

  // Dash after a ball that already runs in my channel, well ahead of every
  // opponent.
  const bool in_channel = BallInChannel(bf, ball.pos, ball.global_vel, self.pos, self.global_vel, 100, self.max_speed);
  float opp_now = INFINITY;
  float opp_next = INFINITY;
  if (danger != -1) {
    const Player& o = wm::TheirPlayer(danger);
    const float margin = o.Is_goalie ? kGoalieLead : 0.8f;
    opp_now = o.pos.dist(ball.pos) - margin;
    opp_next = o.pos.dist(ball.PredictPos(1)) - margin;
  }
  Vector v = self.global_vel + Polar2Vector(Skill::action.Dashrate() * ServerParam::max_power, bf);
  if (v.mod() > self.max_speed && v.mod() > 0) v *= self.max_speed / v.mod();
  InterceptionInfo mine;
  calc.SetSelfIT();
  calc.getinterceptioninfo(ball.PredictPos(1), ball.global_vel * ServerParam::ball_decay, self.pos + v,
                           v * ServerParam::player_decay, bf, mine);
  const float their_best = visible > 0 ? wm::GetPlayer(calc.TheirPlayers_Interception[0]).IT_inf.IT_cycles : 1000.0f;
  if (calc.IsInTrace(mine.IT_point) && mine.IT_cycles < their_best && opp_now > kDashClearance &&
      opp_next > kDashClearance && in_channel) {
    AddFDInfo(self.pos, 0, bf, 0, 0, danger, FD_Dash);
    return num_fddrinfo > 0;
  }

  // My running corridor 8 cycles ahead, seen from the ball.
  fd_dashdist = calc.ReliableDashDist(&self, 8);
  const Vector ahead = Polar2Vector(fd_dashdist, bf);
  const AngleDeg ang_l = (self.pos + Polar2Vector(side, bf - 90) + ahead - ball.pos).Angle();
  const AngleDeg ang_r = (self.pos + Polar2Vector(side, bf + 90) + ahead - ball.pos).Angle();
  turn_anggap = AngleDif(ang_l, ang_r) / 2;
  float zone = 0;
  GetGlobalDribbleAngle(zone, danger);
  if (AngleDif(zone, bf) > turn_anggap) {
    const int kept = GetCovCycles(bf, ball.pos, ball.global_vel, self.pos, self.global_vel, 0, 3);
    const bool clear_of_body = ball.PredictPos(1).dist(self.PredictPos(1)) > ClientParam::turnball_radius_threshold;
    AddFDInfo(self.pos, 0, zone, 0, 0, danger, kept > 0 && clear_of_body ? FD_Turn : FD_Turnkick);
    return num_fddrinfo > 0;
  }

  if (faces_goal_line) AddFDAngle(bf);
  AddFDAngle(0);
  // Whole degrees across the corridor; ang_l >= ang_r (the corridor across
  // the +-180 seam) collects ang_r alone.
  for (int k = 0; ang_l + static_cast<float>(k) < ang_r; ++k) AddFDAngle(ang_l + static_cast<float>(k));
  AddFDAngle(ang_r);
  return num_fastdribble > 0 ? FastDribble() : false;
}

bool Dribble::FastDribble() {
  MySelf& self = wm::Self;
  Field& field = wm::FieldInfo;
  const Ball& ball = wm::ball;
  Interception& calc = Skill::interception;
  const float x = self.pos.x;
  const int visible = Min(field.Num_TheirVisiblePlayers(), Field::kTeamList);
  const int candidates = num_fastdribble;

  for (int k = 0; k < candidates && num_fddrinfo < kMaxPlans; ++k) {
    const AngleDeg a = fastdribbleangle[k];
    if (std::fabs(a) > 90) continue;

    int horizon = 10;
    if (x > 35 || (self.pos + self.global_vel).x > 35)
      horizon = 8;
    else if (Agent::MyNumber <= 8)
      horizon = 6;
    float dmax = calc.ReliableDashDist(&self, horizon);
    const Ray course(ball.pos, a);
    Vector edge(0, 0);
    if (const Rect* rect = edgeRect()) rect->RayIntersection(course, edge);
    dmax = Min(dmax, ball.pos.dist(edge));
    float m = dmax;

    float vmax = speedToCover(ball.pos.dist(self.pos + Polar2Vector(m, self.bodyfacing)), horizon);
    if (x > 36) vmax = self.max_speed;

    int pre = 0;
    int un = 0;
    int end = 0;
    if (!Covcycles(ball.pos, Polar2Vector(kTrialSpeed, a), self.pos, self.global_vel, self.max_speed, pre, un, end,
                   kRunHorizon) ||
        pre + end <= 0)
      continue;

    // The opponent that reaches the course first, and how far along it the
    // ball stays mine.
    float cmin = 1000;
    int danger = -1;
    const auto consider = [&](Player& opp, bool goalie) {
      calc.SetGTPlayer(&opp);
      const Vector q = calc.EstimatePos(&opp, a);
      if (q.x <= 0 || opp.InsideNO == -1) return;
      float c = 0;
      const float p = GetReliablePt(q, &self, &opp, a, c);
      if (goalie ? c < cmin : p < m) {
        m = p;
        cmin = c;
        danger = opp.InsideNO;
      }
    };
    for (int i = 0; i < visible; ++i) {
      Player& opp = field.TheirPlayer_Close2Me(i);
      if (opp.distance > dmax + 3) break;
      consider(opp, false);
    }
    Player& keeper = wm::TheirPlayer(field.theirgoalie);
    if (!isGoalie(danger) && keeper.pos_valid()) consider(keeper, true);

    const Vector far_point = ball.pos + Polar2Vector(dmax, a);
    if (danger == -1) {
      AddFDInfo(far_point, kFreeCycles, a, vmax, kFreeCycles, -1, FD_Kick);
      continue;
    }
    if (pre == 0 && un > cmin) continue;

    const Vector target = ball.pos + Polar2Vector(m, a);
    const int my_cycles = calc.GetITCycles(self.pos.dist(target), 0, &self, Interception::kMaxDashCycles);
    // Already there: no kick is fast enough to meet me, so the fastest.
    float vneed = my_cycles > 0 ? speedToCover(m, my_cycles) : vmax;
    if (vneed >= vmax) {
      AddFDInfo(far_point, kFreeCycles, a, vmax, kFreeCycles, danger, FD_Kick);
      continue;
    }
    if (isGoalie(danger)) {
      cmin = Max(cmin - kGoalieLead, 0.0f);
      if (cmin < 1) continue;
    }
    if (vneed < kTrialSpeed) {
      vneed = kTrialSpeed;
      if (cmin > pre && pre + un > cmin) continue;
    }

    // The slowest kick after which I still meet the ball before him.
    float low = vneed;
    float high = vmax;
    float mid = high;
    const int c_opp = static_cast<int>(cmin);
    float found = -1;
    int t = -1;
    for (int step = 0; step < kSpeedSteps && high - low > kSpeedAccuracy; ++step) {
      const bool kept =
          Covcycles(ball.pos, Polar2Vector(mid, a), self.pos, self.global_vel, self.max_speed, pre, un, end, kRunHorizon);
      if (pre == 0 && (!kept || end == 0)) {
        high = mid;
      } else if (pre >= c_opp) {
        found = mid;
        low = mid;
        t = pre;
      } else if (pre + un < c_opp && mid == vmax) {
        found = mid;
        t = pre + un;
        break;
      } else if (pre + un <= c_opp) {
        low = mid;
        found = mid;
        t = pre + un;
      } else {
        high = mid;
      }
      mid = (low + high) / 2;
    }
    if (found == -1) continue;
    AddFDInfo(ball.pos + Polar2Vector(calc.ReliableDashDist(&self, t), a), static_cast<float>(t), a, found,
              cmin - static_cast<float>(t), danger, FD_Kick);
  }
  return num_fddrinfo > 0;
}

bool Dribble::fastdribble(FastDribbleInfo fddrinfo, ActionType& actiontype, Command& command) {
  const MySelf& self = wm::Self;
  switch (fddrinfo.fd_type) {
    case FD_Turn:
      Agent::motion.turn_to(fddrinfo.fd_angle, command);
      actiontype = Action_turnto;
      return false;
    case FD_Turnkick: {
      const float ball_angle = GetBallAngle(fddrinfo.fd_angle, true);
      const int turns =
          Skill::action.Turnrate() * ServerParam::max_moment > AngleDif(fddrinfo.fd_angle, self.bodyfacing) ? 1 : 2;
      DribbleAccount scratch;
      if (TurnKick(fddrinfo.fd_angle, ball_angle, 0, scratch, command, turns)) {
        actiontype = Action_fastdribble;
      } else if (holdball(command)) {
        actiontype = Action_stopball;
      } else {
        // Nothing to enrol: an empty command the mediator refuses.
        command.Reset();
        actiontype = Action_none;
      }
      return false;
    }
    case FD_Dash:
      // A type faster than the default still dashes at full power only.
      command.dash(Min(self.max_speed * ServerParam::max_power, ServerParam::max_power));
      actiontype = Action_fastdribble;
      return false;
    case FD_Kick:
    case FD_Other:
      break;
  }
  Skill::kick.smartkick(fddrinfo.fd_speed, fddrinfo.fd_angle, command, KK_slow);
  Skill::interception.usedcycles = 0;
  actiontype = Action_fastdribble;
  return true;
}
