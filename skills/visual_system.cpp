#include "skills/visual_system.h"

#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "worldmodel/wm.h"

#include <cmath>
#include <cstdlib>

namespace {

// The ball's path is never trusted for more cycles than this.
constexpr int CP_max_bvalidcycles = 10;
// A path edge in a direction seen worse than this needs confirming; a
// scan leaves out directions seen better than the other.
constexpr float kPathEdgeConf = 0.81f;
constexpr float kScanSkipConf = 0.9f;

Time now() { return wm::situation.CurrentTime; }

// Interception cycles truncated to a count. The estimate says 1000 for an
// unreachable ball, and so does a value that is not a number; values too
// large for a count are held at a bound far beyond any plan.
int cyclesOf(float cycles) {
  constexpr float kBound = 1e6f;
  if (std::isnan(cycles)) return 1000;
  if (cycles >= kBound) return static_cast<int>(kBound);
  if (cycles <= -kBound) return -static_cast<int>(kBound);
  return static_cast<int>(cycles);
}

// The weight of step i of an n-step fan: largest at both ends, 0 in the
// middle.
float positionWeight(int i, int n) { return std::abs(i - n / 2) * 0.8f / n * 2; }

// Directions toward the opponents' side (global 0) are worth more.
float angleBonus(AngleDeg a) {
  const float m = std::fabs(a);
  if (m < 11) return 0.6f;
  if (m < 21) return 0.5f;
  if (m < 31) return 0.4f;
  if (m < 41) return 0.3f;
  if (m < 61) return 0.2f;
  return 0.0f;
}

// The share of a look's priority that grows as its direction is seen worse.
float unseenWeight(float conf) { return 0.3f * (1 - conf) + 0.3f; }

AngleDeg directionTo(const Vector& point) { return (point - wm::Self.pos).Angle(); }

}  // namespace

// ---- View state ------------------------------------------------------------

void VisualSystem::PredictNextSightInf() {
  Vinfo_coming = wm::Self.NextViewCycle.load() == now() && !wm::situation.ClockStopped;
  if (!Vinfo_coming) return;
  Vcominginfo_angle = wm::Self.headfacing;
  Vcominginfo_width = wm::Self.MyViewWidth(VWT_Current);
}

void VisualSystem::PredicInfComing() {
  Vinfo_coming = false;
  const Situation& s = wm::situation;
  if (s.SightTime == now() || s.ClockStopped) return;
  const VIEWWIDTH w = wm::Self.ViewWidthAt(now());
  const Time age = now() - s.SightTime;
  if (w == VW_Narrow || (age == 2 && w == VW_Normal) || age > 2) {
    Vinfo_coming = true;
    Vcominginfo_angle = wm::Self.headfacing;
    Vcominginfo_width = wm::Self.MyViewWidth(w);
  }
}

bool VisualSystem::Predictseen(AngleDeg ang) const {
  return Vinfo_coming && std::fabs(NormalizeAngle(ang - Vcominginfo_angle)) < Vcominginfo_width / 2;
}

float VisualSystem::Predictconf(AngleDeg ang) const {
  return Predictseen(ang) ? 1.0f : wm::FieldInfo.DirConf(ang);
}

bool VisualSystem::Isobjconfmax(MobileObject& obj) const {
  if (now() - obj.original_postime <= 1 && obj.IsValidObject()) return true;
  return Predictseen(obj.global_angle) && !obj.Isforgot();
}

void VisualSystem::GetActionInf() {
  Agent::mediator.Getbestaction(bestaction);
  const MySelf& self = wm::Self;
  nextselfpos = self.pos + self.global_vel;
  if (bestaction.type == CMD_dash) {
    nextselfpos += Polar2Vector(bestaction.power * Skill::action.Dashrate(), self.bodyfacing);
  }
}

bool VisualSystem::Isballbyfeel() const {
  const Ball& ball = wm::ball;
  if (!ball.pos_valid() || ball.distance > ServerParam::feel_distance + ServerParam::ball_speed_max) {
    return false;
  }
  if (ball.kickable()) return true;
  const Vector gap = ball.posgap.ChkData(now()) + ball.velgap.ChkData(now());
  return (ball.PredictPos(1) - nextselfpos).mod() < ServerParam::feel_distance - gap.mod();
}

void VisualSystem::UpdateMinITcycles() {
  const Situation& s = wm::situation;
  if (!s.BallFree) {
    lastITplayer = s.ballcontroller;
    lastITcycles = 0;
    return;
  }
  const int min_cycles = cyclesOf(s.min_IT_cycles);
  const bool tracked = lastITplayer >= 1 && lastITplayer <= 22;
  if (!wm::ball.newpos && min_cycles >= lastITcycles && tracked && !wm::GetPlayer(lastITplayer).newpos) {
    // Nothing new was seen of the ball or of the player going for it: its
    // plan runs on.
    --lastITcycles;
  } else {
    lastITplayer = s.most_promising_controller;
    lastITcycles = min_cycles;
  }
}

int VisualSystem::DirValidateball(int maxcycles) {
  const int m = Min(maxcycles, CP_max_bvalidcycles);
  if (m <= 0) return m;
  const Ball& ball = wm::ball;
  if (ball.pos_conf < ClientParam::min_ball_valid_conf) return -1;
  Vector path[CP_max_bvalidcycles];
  ball.PredictPos(path, m);
  AngleDeg left = ball.global_angle;
  AngleDeg right = ball.global_angle;
  for (int i = 0; i < m; ++i) {
    // The ball may stray a metre more each cycle; seen from the agent that
    // widens the cone the path must stay in.
    const float r = static_cast<float>(i + 1);
    const Vector v = path[i] - wm::Self.pos;
    const float d = v.mod() + 10;
    const AngleDeg a = v.Angle();
    const AngleDeg s = ASin(r / d);
    if (a - s < left) {
      left = a - s;
      if (wm::FieldInfo.DirConf(left) < kPathEdgeConf) {
        ITconfirm = true;
        ITconfirmagl = NormalizeAngle(left - 10);
        return i + 1;
      }
    }
    if (a + s > right) {
      right = a + s;
      if (wm::FieldInfo.DirConf(right) < kPathEdgeConf) {
        ITconfirm = true;
        ITconfirmagl = NormalizeAngle(right + 10);
        return i + 1;
      }
    }
  }
  return m;
}

void VisualSystem::Updatebvalidt() {
  ITconfirm = false;
  Ball& ball = wm::ball;
  if (b_validt > 0) {
    UpdateMinITcycles();
    b_validt = DirValidateball(lastITcycles);
  } else if (!ball.newpos) {
    --b_validt;
  } else if (!ball.newvel) {
    b_validt = ball.original_postime - now();
  } else {
    UpdateMinITcycles();
    b_validt = DirValidateball(lastITcycles);
  }
  if (wm::situation.ClockStopped) b_validt = Max(b_validt, 0);

  Field& field = wm::FieldInfo;
  if (field.num_visible_players > 0 && b_validt > 0) {
    // Someone may kick the ball now: its path is no longer its own.
    const float d = field.GetPlayer_Close2Ball(0).balldist;
    const float g = Max(1.0f, ball.posgap.ChkData(now()).mod());
    if (ServerParam::kickable_area > d - 0.5f * g) b_validt = 0;
  }
}

void VisualSystem::adjustMaxCycle() {
  if (ClientParam::goalie) return;
  Situation& s = wm::situation;
  Ball& ball = wm::ball;
  if (s.playmode == PM_Before_Kick_Off) {
    s.waitTime = 0;
    s.currentForgetBallCycle = -1;
    ball.pos_conf = 0;
  }
  if (ball.pos_conf == 1.0f) s.currentForgetBallCycle = 3;
  if (ball.pos_conf >= 0.9f) s.lastNewSightCounter = 0;
  ++s.waitTime;
  --s.currentForgetBallCycle;
  if (s.waitTime <= 19) b_validt = s.currentForgetBallCycle;
}

void VisualSystem::DoViewModeDecision(bool forcenarrow) {
  Mediator& mediator = Agent::mediator;
  const PlayMode mode = wm::situation.playmode;
  const Ball& ball = wm::ball;
  if (wm::Self.Is_goalie && (mode == PM_My_Goal_Kick || mode == PM_My_Free_Kick)) {
    mediator.SetViewWidth(VW_Wide);
  } else if (ball.distance > 50) {
    mediator.SetViewWidth(VW_Wide);
  } else if (ball.distance > 30) {
    mediator.SetViewWidth(VW_Normal);
  } else if (forcenarrow) {
    mediator.SetViewWidth(VW_Narrow);
    // The next sight is far enough off that asking now still narrows it;
    // a set-play taker still preparing keeps the view it has.
    const bool far_sight = wm::Self.NextViewCycle.load() - now() >= 2;
    const bool taker = Agent::setplay.newsetplay.IsExecutor(Agent::MyNumber);
    if (far_sight && (!taker || mode == PM_Play_On)) Perceptron::sensory.change_view(VW_Narrow, VQ_High);
  } else if ((ball.PredictPos(1) - nextselfpos).mod() < ServerParam::feel_distance) {
    mediator.SetViewWidth(VW_Narrow);
  }
}

void VisualSystem::DoVisualDecision() {
  PredicInfComing();
  Updatebvalidt();
  GetActionInf();
  const bool canfeelball = Isballbyfeel();
  DoViewModeDecision(canfeelball);
  // Every look below is judged against the directions the neck can reach
  // with the width designated so far.
  Agent::mediator.SetViewRange();
  adjustMaxCycle();
  if (FindBall()) return;
  if (!canfeelball) AssureBall(1.0f);
}

AngleDeg VisualSystem::GetPromisingAngle(VisualObjType obj, int idx) const {
  const MobileObject* o = nullptr;
  if (obj == VO_ball) {
    o = &wm::ball;
  } else if (obj == VO_player) {
    o = &wm::GetPlayer(idx);
  }
  if (o == nullptr || !(o->pos_conf > ClientParam::min_valid_conf)) return 0;
  return o->global_angle;
}

void VisualSystem::Dooffsidelook1(float) {
  Field& field = wm::FieldInfo;
  if (!wm::Self.IsForward() || wm::ball.pos.x < -9) return;
  if (field.IsOffside() || field.Maybeoffside()) Agent::mediator.SetViewWidth(VW_Wide);
}

void VisualSystem::testPredictconf() const {
  for (AngleDeg a = 10; a <= 370; a += 10) (void)Predictconf(a);
}

// ---- Raising looks -----------------------------------------------------------

void VisualSystem::Raise(VisualObjType, AngleDeg angle, float priority) {
  Mediator& mediator = Agent::mediator;
  if (mediator.ValidRequestAng(angle, 0)) mediator.enroll(priority, angle);
}

void VisualSystem::Raise(VisualObjType otype, AngleDeg angle, float distribute, float priority) {
  if (!(distribute >= 2)) {
    Raise(otype, angle, priority);
    return;
  }
  Raise(otype, angle, 0.7f * priority);
  Raise(otype, angle - distribute, 0.4f * priority);
  Raise(otype, angle + distribute, 0.4f * priority);
}

float VisualSystem::GetPriority(float concern, float conf) const {
  if (concern < 0.1f) return 0;
  return concern * std::sqrt(Max(conf, 0.0f));
}

void VisualSystem::Findforgetobj(VisualObjType otype, AngleDeg angle, float distribute, float maxpriority) {
  AngleDeg t = angle - distribute;
  for (int i = 0; i < 4; ++i) {
    const float c = wm::FieldInfo.DirConf(t);
    if (c < 0.9f && !Predictseen(t)) Raise(otype, t, maxpriority * Min(4 * (1 - c), 1.0f) * 0.5f);
    t += 0.666f * distribute;
  }
}

void VisualSystem::Raiseplayer(Player& p, float priority) {
  if (!p.IsValidObject()) return;
  const Time t = now();
  if (p.domain.IsDataKnown(t)) {
    const RingSector& dom = p.domain.Data(t);
    if (dom.IsValid() && dom.angles.Num_datas() > 0) {
      const NoiseData& bearing = dom.angles.Data(0);
      Raise(VO_player, bearing.mean, ATan(1 / dom.radius.mean) + bearing.delta, priority);
      return;
    }
  }
  // An error radius below zero is no radius; one above the distance puts
  // the player anywhere around, a half-turn each way.
  const float r = Max(p.ActiveRadius(t), 0.0f);
  const float d = Max(p.distance + 0.001f, r);
  float s = ASin(r / d);
  // A player last placed by hearing is less sure than its radius says.
  if (p.Last_seen_time() != p.original_postime) s += 10;
  Findforgetobj(VO_player, p.global_angle, s, priority);
}

// ---- Ball search and assurance ----------------------------------------------

bool VisualSystem::FindBall() {
  const Ball& ball = wm::ball;
  const MySelf& self = wm::Self;
  const float conf = ball.pos_conf;
  // A back facing its own goal with the ball well ahead of it looks for
  // the ball before the ball is quite lost.
  const bool turned_away = Agent::MyNumber <= 5 && conf < 0.9f && std::fabs(self.bodyfacing) > 90 &&
                           ball.pos.x - self.pos.x > 5;
  if (!((b_validt <= 0 && conf < ClientParam::min_ball_valid_conf) || turned_away)) return false;
  if (conf < 0.4f) {
    DoSeek();
  } else if (!wm::situation.ClockStopped &&
             (Predictconf(ball.global_angle) < 0.8f || (!ball.Isforgot() && conf > 0.7f))) {
    // 1.5 metres per cycle since the ball was last placed, seen from its
    // distance.
    const float elapsed = static_cast<float>(now() - ball.original_postime);
    const AngleDeg theta = Vector(ball.distance, 1.5f * elapsed).Angle();
    Raise(VO_ball, ball.global_angle, 2 * Max(theta, 20.0f), 10);
  } else {
    DoSeek();
  }
  return true;
}

void VisualSystem::DoSeek() {
  Mediator& mediator = Agent::mediator;
  mediator.SetViewWidth(VW_Wide);
  if (!ClientParam::goalie) {
    Situation& s = wm::situation;
    if (wm::Self.Last_seen_time() == now()) {
      s.lastNewSightCounter = 0;
    } else {
      ++s.lastNewSightCounter;
    }
    // Every third cycle without a sight the body turns round: the ball is
    // then behind the view the neck can reach.
    if (s.lastNewSightCounter % 3 == 2) {
      Command turn;
      Agent::motion.turn_to(NormalizeAngle(wm::Self.bodyfacing + 180), turn);
      mediator.enroll(turn, Action_turnto, 5.0f);
    }
  }
  DoSeek(1.0f, wm::ball.global_angle);
}

void VisualSystem::DoSeek(float maxpriority, AngleDeg recommendedangle) {
  for (int i = 0; i < 12; ++i) {
    const AngleDeg a = recommendedangle + 30.0f * i;
    const float c = Predictconf(a);
    if (c > kScanSkipConf) continue;
    Raise(VO_route, a, maxpriority * (std::abs(i - 6) * 0.8f / 12 * 2 + unseenWeight(c)));
  }
}

void VisualSystem::AssureBall(float priority) {
  Ball& ball = wm::ball;
  const Time t = now();
  AngleDeg a;
  float spread;
  if (wm::situation.BallFree) {
    // Where the ball was last placed, widened by how far it may have run
    // since.
    const Vector v = ball.Pos(ball.original_postime) - nextselfpos;
    a = v.Angle();
    const float d = v.mod() + 0.001f;
    const float run = static_cast<float>(t - ball.original_postime + 1) * ServerParam::ball_speed_max;
    const float r = Min(Max(run, 0.0f), d);
    spread = ASin(r / d);
  } else if (b_validt > 0) {
    a = (ball.PredictPos(1) - nextselfpos).Angle();
    spread = 5;
  } else {
    a = ball.global_angle;
    spread = 15;
  }
  if (!ball.Isforgot()) {
    Raise(VO_ball, a, spread, priority);
    return;
  }
  if (!ClientParam::goalie && wm::situation.playmode != PM_Play_On) {
    b_validt = -1;
    ball.pos_conf = 0;
  }
  FindBall();
}

// ---- Scan patterns -----------------------------------------------------------

void VisualSystem::familyScan(const AngleDeg* dirs, int n, bool base_face, bool angle_bonus,
                              AngleDeg fallback, float maxpriority) {
  const AngleDeg b = base_face ? wm::Self.bodyfacing : 0.0f;
  bool raised = false;
  for (int i = 0; i < n; ++i) {
    const AngleDeg a = b + dirs[i];
    const float c = Predictconf(a);
    if (c > kScanSkipConf) continue;
    float weight = positionWeight(i, n) + unseenWeight(c);
    if (angle_bonus) weight += angleBonus(a);
    Raise(VO_route, a, maxpriority * weight);
    raised = true;
  }
  if (!raised) Raise(VO_route, b + fallback, 0.9f);
}

void VisualSystem::DoSeekaheadRight2(float maxpriority, AngleDeg) {
  static constexpr AngleDeg kDirs[] = {90, 60, 30, 0};
  familyScan(kDirs, 4, false, false, 0, maxpriority);
}

void VisualSystem::DoSeekaheadRight(float maxpriority, AngleDeg) {
  static constexpr AngleDeg kDirs[] = {90, 60, 30, 0, -30};
  familyScan(kDirs, 5, false, false, 0, maxpriority);
}

void VisualSystem::DoSeekaheadLeft2(float maxpriority, AngleDeg) {
  static constexpr AngleDeg kDirs[] = {-90, -60};
  familyScan(kDirs, 2, false, false, 0, maxpriority);
}

void VisualSystem::DoSeekaheadLeft(float maxpriority, AngleDeg) {
  static constexpr AngleDeg kDirs[] = {-90, -60, -30, 0, 30};
  familyScan(kDirs, 5, false, false, 0, maxpriority);
}

void VisualSystem::DoSeekahead(float maxpriority, AngleDeg) {
  static constexpr AngleDeg kDirs[] = {-90, -60, -30, 0, 30, 60, 90};
  familyScan(kDirs, 7, false, true, 0, maxpriority);
}

void VisualSystem::DoSeekaLeftBack(float maxpriority, AngleDeg) {
  static constexpr AngleDeg kDirs[] = {-60, -90, -120, -150, -180};
  familyScan(kDirs, 5, false, false, -90, maxpriority);
}

void VisualSystem::DoSeekaRightBack(float maxpriority, AngleDeg) {
  static constexpr AngleDeg kDirs[] = {60, 90, 120, 150, 180};
  familyScan(kDirs, 5, false, false, 90, maxpriority);
}

void VisualSystem::DoSeekRightCorner(float maxpriority, AngleDeg) {
  static constexpr AngleDeg kDirs[] = {-90, -120, -150, -180};
  familyScan(kDirs, 4, false, false, -90, maxpriority);
}

void VisualSystem::DoSeekLeftCorner(float maxpriority, AngleDeg) {
  static constexpr AngleDeg kDirs[] = {90, 120, 150, 180};
  familyScan(kDirs, 4, false, false, 90, maxpriority);
}

void VisualSystem::DoSeekaheadRightBaseFace(float maxpriority, AngleDeg) {
  static constexpr AngleDeg kDirs[] = {90, 60, 30, 0, -30};
  familyScan(kDirs, 5, true, false, 0, maxpriority);
}

void VisualSystem::DoSeekaheadLeftBaseFace(float maxpriority, AngleDeg) {
  static constexpr AngleDeg kDirs[] = {-90, -60, -30, 0, 30};
  familyScan(kDirs, 5, true, false, 0, maxpriority);
}

void VisualSystem::DoSeekRight(float maxpriority, AngleDeg) {
  static constexpr AngleDeg kDirs[] = {120, 90, 60, 30, 0};
  familyScan(kDirs, 5, false, false, 0, maxpriority);
}

void VisualSystem::DoSeekLeft(float maxpriority, AngleDeg) {
  static constexpr AngleDeg kDirs[] = {-120, -90, -60, -30, 0};
  familyScan(kDirs, 5, false, false, 0, maxpriority);
}

void VisualSystem::DoSeekaheadBaseFace(float maxpriority, AngleDeg) {
  static constexpr AngleDeg kDirs[] = {-90, -60, -30, 0, 30, 60, 90};
  familyScan(kDirs, 7, true, false, 0, maxpriority);
}

void VisualSystem::DoSeekBack(float maxpriority, AngleDeg) {
  // 180 is written as -180: directions are normalised into [-180, 180).
  static constexpr AngleDeg kDirs[] = {-150, -180, 150, 120};
  familyScan(kDirs, 4, false, true, 0, maxpriority);
}

void VisualSystem::DoSeekLMRBaseFace(float maxpriority) {
  const AngleDeg b = wm::Self.bodyfacing;
  k %= 4;
  AngleDeg a = b + 67.5f - 67.5f * k;
  if (a < b - 67.5f) a = b;
  ++k;
  Raise(VO_route, a, maxpriority);
}

void VisualSystem::DoSeekL_M_R(float maxpriority, AngleDeg) {
  const AngleDeg b = wm::Self.bodyfacing;
  const Vector& ball = wm::ball.pos;
  for (float side : {1.0f, -1.0f}) {
    for (int i = 0; i < 9; ++i) {
      const AngleDeg a = b + side * 10.0f * (i + 1);
      const float c = Predictconf(a);
      if (c > 0.95f || (c > kScanSkipConf && std::fabs(a) > 61)) continue;
      float priority = unseenWeight(c) + angleBonus(a);
      // Straight ahead is of little use with the ball out on a wing near
      // the opponents' goal line.
      if (std::fabs(ball.y) > 20 && ball.x > 35 && std::fabs(a) < 11) priority -= 0.8f;
      priority += positionWeight(i, 9);
      Raise(VO_route, a, priority * maxpriority);
    }
  }
  const Vector& me = wm::Self.pos;
  if (me.x > 36 && std::fabs(me.y) < 12) {
    const AngleDeg g = directionTo(Vector(49, 0));
    Raise(VO_route, g, unseenWeight(Predictconf(g)) * maxpriority);
  }
}

void VisualSystem::DoSeekL_M_R_InIT(float maxpriority, AngleDeg) {
  const Vector& me = wm::Self.pos;
  if (me.y > 11) {
    DoSeekaheadLeftBaseFace(1.0f, 0);
  } else if (me.y < -11) {
    DoSeekaheadRightBaseFace(1.0f, 0);
  } else {
    DoSeekL_M_R(1.0f, 0);
  }
  if (std::fabs(me.y) > 10 && std::fabs(me.y) < 20 && me.x > 36) {
    // The goal mouth as the ball will see it when it comes across.
    static constexpr float kMouthX[] = {38, 40, 42, 44, 46, 47};
    for (float x : kMouthX) {
      const AngleDeg a = (Vector(x, 0) - wm::ball.pos).Angle();
      const float c = Predictconf(a);
      if (c <= kScanSkipConf) Raise(VO_route, a, (0.3f * (1 - c) + 0.8f) * maxpriority);
    }
  }
}

void VisualSystem::DoSeek0_p30_n30(float maxpriority, AngleDeg) {
  const Vector& me = wm::Self.pos;
  const Vector& ball = wm::ball.pos;
  if (!(ball.x > me.x && me.x > 35 && std::fabs(me.y) < 9)) return;
  const float s = ball.y > me.y ? 1.0f : -1.0f;
  for (AngleDeg a : {0.0f, 30.0f * s}) {
    const float c = Predictconf(a);
    if (c <= kScanSkipConf) Raise(VO_route, a, unseenWeight(c) * maxpriority);
  }
}

namespace {

// The two defence looks: a wide view and two directions that are watched
// once their confidence has fallen to 0.7.
void defendLook(VisualSystem& vs, AngleDeg first, AngleDeg second, float maxpriority) {
  Agent::mediator.SetViewWidth(VW_Wide);
  for (AngleDeg a : {first, second}) {
    const float c = vs.Predictconf(a);
    if (c <= 0.7f) vs.Raise(VO_route, a, unseenWeight(c) * maxpriority);
  }
}

}  // namespace

void VisualSystem::DoDefendrLook2(float maxpriority) { defendLook(*this, 80, 10, maxpriority); }

void VisualSystem::DoDefendlLook4(float maxpriority) { defendLook(*this, -80, -10, maxpriority); }

void VisualSystem::InitiativeSight(int times, float step) {
  Mediator& mediator = Agent::mediator;
  mediator.SetViewWidth(VW_Normal);
  mediator.SetViewRange();
  const float t = static_cast<float>(times) * step;
  AngleDeg a;
  switch (wm::FieldInfo.self_pos_area_num) {
    case 1: a = t - 30; break;
    case 2: a = t - 60; break;
    case 3: a = 60 - t; break;
    case 4: a = 30 - t; break;
    case 5: a = t - 30; break;
    case 6: a = t - 90; break;
    case 7: a = 90 - t; break;
    case 8: a = 30 - t; break;
    case 9: a = t; break;
    case 10: a = t - 90; break;
    case 11: a = 90 - t; break;
    case 12: a = -t; break;
    case 13: a = t + 45; break;
    case 14: a = t + 10; break;
    case 15: a = t - 10; break;
    case 16: a = t - 45; break;
    default: return;
  }
  Raise(VO_route, a, 0, 30);
}
