/*
 * Turns the world model into look requests once a cycle. DoVisualDecision first predicts whether a
 * sight is coming and with what direction and width. It then updates b_validt, the number of
 * cycles the ball's predicted path is trusted, along with the interception count and the direction
 * to confirm; it reads the chosen action and the agent's next position, and sets the view width.
 * The looks themselves are directions with priorities, which Raise enrolls with the mediator only
 * when they are reachable. Scan helpers build fans of directions weighted by how poorly each is
 * seen, as read through Predictconf, which trusts the predicted sight. State carried across cycles
 * includes b_validt, lastITplayer and lastITcycles, ITconfirm and ITconfirmagl, and the step
 * counter k, so the steps must run in order: sight prediction before any Predictconf, GetActionInf
 * before Isballbyfeel, and view width before SetViewRange.
 */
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

// The present cycle as the world model holds it; every cycle test in this file reads it.
Time now() { return wm::situation.CurrentTime; }

// Interception cycles truncated to a count. The estimate says 1000 for an
// unreachable ball, and so does a value that is not a number; values too
// large for a count are held at a bound far beyond any plan.
int cyclesOf(float cycles) {
  constexpr float kBound = 1e6f;
  // NaN fails every comparison, so it is caught first instead of reaching the cast.
  if (std::isnan(cycles)) return 1000;
  // Example: 3.7e6 gives 1000000; 4.9 truncates toward zero to 4, and -4.9 to -4.
  if (cycles >= kBound) return static_cast<int>(kBound);
  if (cycles <= -kBound) return -static_cast<int>(kBound);
  return static_cast<int>(cycles);
}

// The weight of step i of an n-step fan: largest at both ends, 0 in the
// middle.
float positionWeight(int i, int n) { return std::abs(i - n / 2) * 0.8f / n * 2; }

// Directions toward the opponents' side (global 0) are worth more.
float angleBonus(AngleDeg a) {
  // Only the size of the angle matters, so left and right earn alike; for example -15 falls in the
  // band below 21 and earns 0.5, while 70 earns nothing.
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

// Measured from the agent's present position, not from nextselfpos.
AngleDeg directionTo(const Vector& point) { return (point - wm::Self.pos).Angle(); }

// Straight-line distance from the agent to the ball's believed position.
float ballDistance() { return (wm::ball.pos - wm::Self.pos).mod(); }

// Lets a caller alternate two looks from one cycle to the next.
bool oddCycle() { return now() % 2 == 1; }

// True on one cycle in three; used to ration looks that would otherwise repeat every cycle.
bool everyThirdCycle() { return now() % 3 == 0; }

// The corners of the pitch, where the side lines are near.
bool inCorner(const Vector& p) { return std::fabs(p.x) >= 45.3f && std::fabs(p.y) >= 23; }

// The own restarts but the goal kick, which view control treats alike; the
// catch-fault kicks are not among them, on either side.
bool ownRestart(PlayMode mode) {
  return IsOwnRestart(mode) && mode != PM_My_Goal_Kick && mode != PM_My_catchfault_kick;
}

bool theirRestart(PlayMode mode) { return IsTheirRestart(mode) && mode != PM_Their_catchfault_kick; }

// The share of a goal-area look's priority that grows as its direction is
// seen worse.
float goalWeight(float conf) { return 0.3f * (1 - conf) + 0.8f; }

}  // namespace

// ---- View state ------------------------------------------------------------

void VisualSystem::PredictNextSightInf() {
  // A sight counts as coming only when the scheduled view cycle is now and the clock runs; its
  // direction and width are then those the head has now.
  Vinfo_coming = wm::Self.NextViewCycle.load() == now() && !wm::situation.ClockStopped;
  if (!Vinfo_coming) return;
  Vcominginfo_angle = wm::Self.headfacing;
  Vcominginfo_width = wm::Self.MyViewWidth(VWT_Current);
}

void VisualSystem::PredicInfComing() {
  // Cleared first, so a cycle that expects no sight leaves Predictseen false for every direction.
  Vinfo_coming = false;
  const Situation& s = wm::situation;
  // No further sight is expected when one already came this cycle, or while the clock is stopped.
  if (s.SightTime == now() || s.ClockStopped) return;
  const VIEWWIDTH w = wm::Self.ViewWidthAt(now());
  const Time age = now() - s.SightTime;
  // Example: last sight at cycle 100, now 102, width normal: age is 2, so a sight is taken as
  // coming; with a wide view it takes an age of 3, while a narrow view always counts.
  if (w == VW_Narrow || (age == 2 && w == VW_Normal) || age > 2) {
    Vinfo_coming = true;
    Vcominginfo_angle = wm::Self.headfacing;
    Vcominginfo_width = wm::Self.MyViewWidth(w);
  }
}

bool VisualSystem::Predictseen(AngleDeg ang) const {
  // Normalising the difference handles the wrap at 180. Example: head at 30, width 90: directions
  // strictly between -15 and 75 count as seen; a head at 170 covers -170 too, since the gap is 20.
  return Vinfo_coming && std::fabs(NormalizeAngle(ang - Vcominginfo_angle)) < Vcominginfo_width / 2;
}

float VisualSystem::Predictconf(AngleDeg ang) const {
  // Directions the coming sight will show count as fully confident; every other direction keeps
  // the field's current confidence for it.
  return Predictseen(ang) ? 1.0f : wm::FieldInfo.DirConf(ang);
}

bool VisualSystem::Isobjconfmax(MobileObject& obj) const {
  // An object placed within the last cycle and still valid, or one the coming sight will show and
  // that is not forgotten, needs no further look.
  if (now() - obj.original_postime <= 1 && obj.IsValidObject()) return true;
  return Predictseen(obj.global_angle) && !obj.Isforgot();
}

void VisualSystem::GetActionInf() {
  // Fills bestaction with this cycle's chosen action; nextselfpos is where the agent will be after
  // it, and feel, view width and ball assurance all measure from it.
  Agent::mediator.Getbestaction(bestaction);
  const MySelf& self = wm::Self;
  nextselfpos = self.pos + self.global_vel;
  if (bestaction.type == CMD_dash) {
    // Only a dash moves the agent beyond its own velocity: power times dash rate, along the body
    // direction.
    nextselfpos += Polar2Vector(bestaction.power * Skill::action.Dashrate(), self.bodyfacing);
  }
}

bool VisualSystem::Isballbyfeel() const {
  const Ball& ball = wm::ball;
  // A ball farther than feel distance plus one cycle at top speed cannot come within feel next
  // cycle.
  if (!ball.pos_valid() || ball.distance > ServerParam::feel_distance + ServerParam::ball_speed_max) {
    return false;
  }
  // A kickable ball counts as felt without further checks.
  if (ball.kickable()) return true;
  // The ball's position and velocity errors for this cycle shrink the feel radius, so the ball
  // counts only if even its worst placement is inside. Example: with feel distance 3 and a gap of
  // 0.5, the predicted ball must be under 2.5 m from nextselfpos.
  const Vector gap = ball.posgap.ChkData(now()) + ball.velgap.ChkData(now());
  return (ball.PredictPos(1) - nextselfpos).mod() < ServerParam::feel_distance - gap.mod();
}

void VisualSystem::UpdateMinITcycles() {
  const Situation& s = wm::situation;
  // With a player holding the ball, that player is remembered and there is no plan to count down.
  if (!s.BallFree) {
    lastITplayer = s.ballcontroller;
    lastITcycles = 0;
    return;
  }
  // The fewest cycles any player needs to reach the ball, as a count.
  const int min_cycles = cyclesOf(s.min_IT_cycles);
  // Only numbers 1 to 22 are looked up with GetPlayer; any other value falls to the fresh count
  // below.
  const bool tracked = lastITplayer >= 1 && lastITplayer <= 22;
  // The running count also needs the new estimate to be no shorter than it; a faster interceptor
  // restarts the count.
  if (!wm::ball.newpos && min_cycles >= lastITcycles && tracked && !wm::GetPlayer(lastITplayer).newpos) {
    // Nothing new was seen of the ball or of the player going for it: its
    // plan runs on.
    --lastITcycles;
  } else {
    // Example: count 5, nothing new seen and an estimate of 6: the count becomes 4; an estimate of
    // 3 restarts it at 3 with the most promising player.
    lastITplayer = s.most_promising_controller;
    lastITcycles = min_cycles;
  }
}

// Returns how many cycles, up to maxcycles and the cap of 10, the ball's predicted path stays
// inside directions seen well enough; a ball below the minimum confidence gives -1.
int VisualSystem::DirValidateball(int maxcycles) {
  const int m = Min(maxcycles, CP_max_bvalidcycles);
  // Zero or negative limits come back unchanged, and no path is predicted for them.
  if (m <= 0) return m;
  const Ball& ball = wm::ball;
  if (ball.pos_conf < ClientParam::min_ball_valid_conf) return -1;
  // Sized for the cap, which m never exceeds.
  Vector path[CP_max_bvalidcycles];
  ball.PredictPos(path, m);
  // left and right start at the ball's present bearing and move outward whenever a predicted
  // position, widened by its cone, reaches past them.
  AngleDeg left = ball.global_angle;
  AngleDeg right = ball.global_angle;
  for (int i = 0; i < m; ++i) {
    // The ball may stray a metre more each cycle; seen from the agent that
    // widens the cone the path must stay in.
    const float r = static_cast<float>(i + 1);
    const Vector v = path[i] - wm::Self.pos;
    // Adding 10 to the distance keeps r/d at most 1, since r is at most 10.
    const float d = v.mod() + 10;
    const AngleDeg a = v.Angle();
    // Example: step 3 with the ball 20 m off: d is 30, and asin(3/30) is about 5.7 degrees either
    // side.
    const AngleDeg s = ASin(r / d);
    if (a - s < left) {
      left = a - s;
      // The first edge that reaches a poorly seen direction becomes the direction to confirm,
      // pushed 10 degrees further out, and the path counts as valid up to this step only.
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
  // Every step stayed within well-seen directions.
  return m;
}

void VisualSystem::Updatebvalidt() {
  // ITconfirm is set again only if DirValidateball finds an edge this cycle.
  ITconfirm = false;
  Ball& ball = wm::ball;
  // A positive trust is recomputed from the interception count; a spent one waits for fresh ball
  // data.
  if (b_validt > 0) {
    UpdateMinITcycles();
    b_validt = DirValidateball(lastITcycles);
  } else if (!ball.newpos) {
    // Without a new position the trust stays spent and sinks further below zero.
    --b_validt;
  } else if (!ball.newvel) {
    // A new position without a new velocity gives no path: the value becomes the cycles since that
    // position, zero or less.
    b_validt = ball.original_postime - now();
  } else {
    UpdateMinITcycles();
    b_validt = DirValidateball(lastITcycles);
  }
  // With the clock stopped the ball cannot move, so negative values are lifted to 0.
  if (wm::situation.ClockStopped) b_validt = Max(b_validt, 0);

  Field& field = wm::FieldInfo;
  if (field.num_visible_players > 0 && b_validt > 0) {
    // Someone may kick the ball now: its path is no longer its own.
    const float d = field.GetPlayer_Close2Ball(0).balldist;
    const float g = Max(1.0f, ball.posgap.ChkData(now()).mod());
    // Example: the closest visible player is 1.2 m from the ball with a gap of 1: 1.2 - 0.5 gives
    // 0.7, so a kickable area above 0.7 ends the trust at once.
    if (ServerParam::kickable_area > d - 0.5f * g) b_validt = 0;
  }
}

// Field players only. A countdown of cycles the ball may stay unseen is reset by a certain ball;
// while waitTime, zeroed before kick-off and raised each call, is at most 19, b_validt follows
// that countdown.
void VisualSystem::adjustMaxCycle() {
  if (ClientParam::goalie) return;
  Situation& s = wm::situation;
  Ball& ball = wm::ball;
  if (s.playmode == PM_Before_Kick_Off) {
    s.waitTime = 0;
    // Before kick-off the ball is treated as unknown.
    s.currentForgetBallCycle = -1;
    ball.pos_conf = 0;
  }
  // A fully certain ball restarts the countdown at 3; it drops by one in this same call, so it
  // reads 2 afterwards.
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
  // The goalie's own goal kick or free kick always gets a wide view, whatever the ball's distance.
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
  // Each step feeds the next: the sight prediction drives Predictseen, b_validt and ITconfirm come
  // before any look, and nextselfpos must exist before Isballbyfeel.
  PredicInfComing();
  Updatebvalidt();
  GetActionInf();
  const bool canfeelball = Isballbyfeel();
  DoViewModeDecision(canfeelball);
  // Every look below is judged against the directions the neck can reach
  // with the width designated so far.
  Agent::mediator.SetViewRange();
  adjustMaxCycle();
  // A lost ball takes over the whole cycle's looks.
  if (FindBall()) return;
  // A felt ball needs no extra look to be kept.
  if (!canfeelball) AssureBall(1.0f);

  const PlayMode mode = wm::situation.playmode;
  if (ClientParam::goalie) {
    goalieByPlayMode();
  } else if (mode == PM_Play_On) {
    fieldPlayerInPlay();
  }
  if (wm::situation.ClockStopped) {
    // Nothing moves while the clock stands: a wide view of the ball.
    Agent::mediator.SetViewWidth(VW_Wide);
    Raise(VO_ball, wm::ball.global_angle, 0, 1.0f);
    return;
  }
  // Field players outside play-on get their set-play looks last; with the clock stopped they never
  // reach here.
  if (!ClientParam::goalie && mode != PM_Play_On) fieldPlayerOutsidePlay();
}

void VisualSystem::DoDribbleLookGoalie() {}

void VisualSystem::fieldPlayerInPlay() {
  // Looks are chosen by the kind of the chosen action; passes, shots and dribbles share the pass
  // look.
  switch (bestaction.actiontype) {
    case Action_pass:
    case Action_shoot:
      DoPassLook(1.0f);
      break;
    case Action_dribble:
    case Action_fastdribble:
    case Action_smartkick:
      DoPassLook(1.0f);
      DoDribbleLookGoalie();
      break;
    case Action_passwait:
    case Action_holdball:
    case Action_avoidenemy:
    case Action_clear:
      DoSeekLMRBaseFace(1.0f);
      break;
    case Action_interception:
      interceptionLooks();
      break;
    case Action_CheckPosition:
      positionCheckLooks();
      break;
    case Action_positioning_offense:
    case Action_positioning_offside:
      offenceLooks();
      break;
    case Action_positioning_defense:
      defenceLooks();
      break;
    case Action_positioning_block:
      blockLooks();
      break;
    case Action_positioning_mark:
      markLooks();
      break;
    case Action_none:
      idleLooks();
      break;
    case Action_robball:
    case Action_interception_robball:
      DoLookBall(1.0f);
      break;
    case Action_goto:
      gotoLooks();
      break;
    default:
      // The other actions look where the deciders made them look.
      break;
  }
}

void VisualSystem::interceptionLooks() {
  const MySelf& self = wm::Self;
  const Vector& me = self.pos;
  const Vector& ball = wm::ball.pos;
  const UNum number = Agent::MyNumber;
  // Example: with the ball at x -10, any forward scans instead of following the interception.
  if (self.IsForward() && (ball.x < -9 || (me.x > 30 && ball.x < 20))) {
    DoSeekLMRBaseFace(1.0f);
  } else if ((number == 2 || number == 4) && inCorner(me)) {
    if (oddCycle()) DoLookBall(2.0f);
  } else {
    DoExtendITLook(1.0f);
  }
}

void VisualSystem::positionCheckLooks() {
  const MySelf& self = wm::Self;
  const Vector& me = self.pos;
  const Vector& ball = wm::ball.pos;
  if (self.IsForward() && me.x > 28 && me.y > -20 && me.y < 20 && ball.x > 0) {
    DoSeekLMRBaseFace(1.0f);
  } else if (self.IsForward() && Agent::handleball.BACKPASS()) {
    DoLookBall(2.0f);
  } else if (!self.IsBack()) {
    DoOffsideLook(1.0f);
  } else {
    DoSeek0_p30_n30(1.0f, 0);
  }
  const Situation& s = wm::situation;
  // With no one going for or holding the ball, a scan at priority 5 outweighs the looks above.
  if (s.most_promising_controller == -1 || s.ballcontroller == -1) DoSeekLMRBaseFace(5.0f);
  // A back in a corner adds a ball look every other cycle, at 5.1, just above that scan.
  if (self.IsBack() && inCorner(me) && oddCycle()) DoLookBall(5.1f);
}

void VisualSystem::offenceLooks() {
  const MySelf& self = wm::Self;
  const Vector& me = self.pos;
  const Vector& ball = wm::ball.pos;
  const UNum number = Agent::MyNumber;
  if (self.IsForward()) {
    // A forward within 3 m of the offside line scans left and right whatever its number.
    const bool near_line = std::fabs(me.x - wm::FieldInfo.GetOffsideLine()) < 3;
    if ((ball.y > 14 && (number == 11 || number == 8) && me.y < -9) || near_line) {
      DoSeekLR(1.0f);
    } else if (ball.y < -14 && (number == 9 || number == 7) && me.y > 9) {
      DoSeekLR(1.0f);
    } else if (number == 10 && std::fabs(ball.y) > 13 && me.x < 36) {
      DoSeekLR(1.0f);
    }
    return;
  }
  // Others deep in attack with the ball further upfield pick the fan by where the ball lies across
  // the pitch relative to them; otherwise the offside look.
  if (me.x > 28 && ball.x > me.x) {
    if (ball.y > 0 && ball.y > me.y) {
      DoSeekaheadLeft(1.0f, 0);
    } else if (ball.y <= 0 && me.y > ball.y) {
      DoSeekaheadRight(1.0f, 0);
    } else {
      DoOffsideLook(1.0f);
    }
  } else {
    DoOffsideLook(1.0f);
  }
}

void VisualSystem::defenceLooks() {
  const MySelf& self = wm::Self;
  const Vector& me = self.pos;
  const Vector& ball = wm::ball.pos;
  // Extra looks for midfielders when the opponents' team id is 2; the general looks below still
  // follow.
  if (Perceptron::TheirTeamid == 2 && self.IsMidFielder()) {
    if (everyThirdCycle()) DoDefendLook1(1.0f);
    if (ball.x < -36) DoLookBall(1.3f);
    if (ball.x < 0 && me.x > -36) {
      if (oddCycle()) {
        DoSeekLR(1.1f);
      } else {
        DoLookBall(1.15f);
      }
    }
  }
  if (self.IsForward() || self.IsMidFielder()) {
    // Forwards and midfielders look at an unsure ball; a sure one leaves them free to scan.
    if (wm::ball.pos_conf < 0.92f) {
      DoLookBall(0.9f);
    } else {
      DoSeekLMRBaseFace(1.0f);
    }
  } else if (everyThirdCycle()) {
    DoDefendLook1(1.0f);
  } else {
    DoSeekLR(1.0f);
  }
}

void VisualSystem::blockLooks() {
  const Vector& me = wm::Self.pos;
  if (me.x > wm::ball.pos.x) {
    DoSeekLMRBaseFace(1.0f);
  } else if (ballDistance() > 15) {
    DoSeekLR(1.0f);
  }
  // The ball look always follows, at 2.1 instead of 1 when the agent's own position confidence is
  // under 0.92.
  DoLookBall(wm::Self.pos_conf < 0.92f ? 2.1f : 1.0f);
}

void VisualSystem::markLooks() {
  const Vector& me = wm::Self.pos;
  // A back deep in its own half with the ball there and unsure looks at it first.
  if (me.x < -15 && wm::ball.pos.x < 0 && wm::ball.pos_conf < 0.9f && wm::Self.IsBack()) DoLookBall(2.0f);
  DoDefendLook1(1.0f);
}

void VisualSystem::idleLooks() {
  const Vector& me = wm::Self.pos;
  if (std::fabs(me.y) < 20 && me.x > 35 && wm::ball.pos.x > me.x) {
    // Ahead of the ball near the opponents' goal: face their side.
    Agent::motion.turn_to(0.0f);
    DoSeekLMRBaseFace(1.0f);
  } else {
    // Otherwise the defence look at half weight.
    DoDefendLook(0.5f);
  }
}

void VisualSystem::gotoLooks() {
  const Vector& me = wm::Self.pos;
  // Inside the central band short of x 45, alternate the pair look and the sideways scan;
  // elsewhere the defence look.
  if (me.x < 45 && std::fabs(me.y) < 11) {
    if (everyThirdCycle()) {
      DoDefendLook1(1.0f);
    } else {
      DoSeekLR(1.0f);
    }
  } else {
    DoDefendLook(0.7f);
  }
}

void VisualSystem::goalieByPlayMode() {
  const PlayMode mode = wm::situation.playmode;
  if (mode == PM_My_Goal_Kick) {
    // With nothing else to do, the goalie faces global 0 and looks that way at its own goal kick.
    if (idleBest()) Agent::motion.turn_to(0.0f);
    Raise(VO_route, 0, 1.0f);
  } else if (ownRestart(mode)) {
    Newsetplay& setplay = Agent::setplay.newsetplay;
    // JudgeExecutor names the restart taker by number.
    if (setplay.JudgeExecutor() == Agent::MyNumber) {
      // The taker faces the field until it goes for the ball.
      if (!setplay.executorgo) {
        Agent::motion.turn_to(0.0f);
        Raise(VO_route, 0, 1.0f);
      }
    } else if (wm::Self.IsBack()) {
      DoSeekLMRBaseFace(1.0f);
    } else {
      DoSeekahead(1.0f, 0);
    }
  } else if (theirRestart(mode)) {
    DoSeekLMRBaseFace(1.0f);
  } else if (mode != PM_Before_Kick_Off) {
    DoLookBall(1.0f);
  }
}

void VisualSystem::fieldPlayerOutsidePlay() {
  // A body-based scan at priority 6 comes first and outweighs most looks added below.
  DoSeekLMRBaseFace(6.0f);
  // Who takes the restart is judged at most once a cycle, and only when
  // asked.
  Newsetplay& setplay = Agent::setplay.newsetplay;
  UNum executor = -1;
  auto takesIt = [&] {
    if (executor == -1) executor = setplay.JudgeExecutor();
    return executor == Agent::MyNumber;
  };
  // With no action chosen, every field player except the taker turns its body toward the ball.
  if (idleBest() && !takesIt()) Agent::motion.turn_to(wm::ball.pos);

  const PlayMode mode = wm::situation.playmode;
  // At own restarts the taker widens its view and the rest follow the interception path.
  if (mode == PM_My_Goal_Kick || ownRestart(mode)) {
    if (takesIt()) {
      Agent::mediator.SetViewWidth(VW_Wide);
    } else {
      DoExtendITLook(1.0f);
    }
    return;
  }
  if (!theirRestart(mode)) {
    standardLooks();
    return;
  }
  const Vector& ball = wm::ball.pos;
  // The roles below go by the configured number, not by the agent's own number.
  const int configured = ClientParam::Number;
  if (mode == PM_Their_Goal_Kick && wm::Self.IsForward()) {
    // A forward at their goal kick looks at the ball when it is beyond 46 m from halfway and
    // within 9.6 m of the long axis.
    if (std::fabs(ball.x) > 46 && std::fabs(ball.y) < 9.6f) {
      DoLookBall(2.0f);
    } else {
      DoExtendITLook(1.0f);
    }
  } else if (mode == PM_Their_Goal_Kick && configured == 7 && ball.y < 0) {
    // Face the field and watch the near post the kick may go past.
    Agent::motion.turn_to(0.0f);
    Raise(VO_route, directionTo(Vector(47, -9)), 2.0f);
  } else if (mode == PM_Their_Goal_Kick && configured == 8 && ball.y > 0) {
    Agent::motion.turn_to(0.0f);
    Raise(VO_route, directionTo(Vector(47, 9)), 2.0f);
  } else {
    standardLooks();
  }
}

void VisualSystem::standardLooks() {
  // The four looks are raised together with fixed shares of priority.
  DoPassLook(0.5f);
  DoExtendITLook(0.6f);
  DoDefendLook(0.9f);
  DoOffsideLook(0.5f);
}

AngleDeg VisualSystem::GetPromisingAngle(VisualObjType obj, int idx) const {
  const MobileObject* o = nullptr;
  if (obj == VO_ball) {
    o = &wm::ball;
  } else if (obj == VO_player) {
    o = &wm::GetPlayer(idx);
  }
  // Other object types, and objects not above the minimum confidence, give 0; a NaN confidence
  // fails this test too.
  if (o == nullptr || !(o->pos_conf > ClientParam::min_valid_conf)) return 0;
  return o->global_angle;
}

void VisualSystem::Dooffsidelook1(float) {
  Field& field = wm::FieldInfo;
  // Only forwards, and only when the ball is not far back at x below -9.
  if (!wm::Self.IsForward() || wm::ball.pos.x < -9) return;
  if (field.IsOffside() || field.Maybeoffside()) Agent::mediator.SetViewWidth(VW_Wide);
}

void VisualSystem::testPredictconf() const {
  for (AngleDeg a = 10; a <= 370; a += 10) (void)Predictconf(a);
}

// ---- Raising looks -----------------------------------------------------------

void VisualSystem::Raise(VisualObjType, AngleDeg angle, float priority) {
  Mediator& mediator = Agent::mediator;
  // A look is enrolled only when the mediator finds the direction reachable; any other is dropped.
  if (mediator.ValidRequestAng(angle, 0)) mediator.enroll(priority, angle);
}

void VisualSystem::Raise(VisualObjType otype, AngleDeg angle, float distribute, float priority) {
  // Spreads under 2 degrees, or NaN, give a single look.
  if (!(distribute >= 2)) {
    Raise(otype, angle, priority);
    return;
  }
  // Otherwise the centre gets 0.7 of the priority and each edge 0.4. Example: priority 10, spread
  // 20 at 30: looks at 30 (7), 10 (4) and 50 (4).
  Raise(otype, angle, 0.7f * priority);
  Raise(otype, angle - distribute, 0.4f * priority);
  Raise(otype, angle + distribute, 0.4f * priority);
}

float VisualSystem::GetPriority(float concern, float conf) const {
  // Concern under 0.1 is dropped; otherwise it is scaled by the square root of conf, clamped at
  // zero. Example: concern 0.5 and conf 0.25 give 0.25.
  if (concern < 0.1f) return 0;
  return concern * std::sqrt(Max(conf, 0.0f));
}

void VisualSystem::Findforgetobj(VisualObjType otype, AngleDeg angle, float distribute, float maxpriority) {
  // Four directions from angle - distribute to about angle + distribute, in steps of two-thirds of
  // it.
  AngleDeg t = angle - distribute;
  for (int i = 0; i < 4; ++i) {
    const float c = wm::FieldInfo.DirConf(t);
    // A direction seen worse than 0.9 and not about to be seen gets up to half of maxpriority, and
    // the full half at confidence 0.75 or less. Example: 0.85 gives 0.6 of the half.
    if (c < 0.9f && !Predictseen(t)) Raise(otype, t, maxpriority * Min(4 * (1 - c), 1.0f) * 0.5f);
    t += 0.666f * distribute;
  }
}

void VisualSystem::Raiseplayer(Player& p, float priority) {
  if (!p.IsValidObject()) return;
  const Time t = now();
  // With a sector known for this cycle, its first bearing is used, spread by the bearing error
  // plus the angle one metre subtends at its radius, about 5.7 degrees at 10 m.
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
  // Keeping d at least r keeps asin's argument at most 1. Example: r 2 at 10 m spreads about 11.5
  // degrees.
  const float d = Max(p.distance + 0.001f, r);
  float s = ASin(r / d);
  // A player last placed by hearing is less sure than its radius says.
  if (p.Last_seen_time() != p.original_postime) s += 10;
  // Findforgetobj raises only the poorly seen parts of that spread.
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
  // Searching starts when the path trust is spent and the ball's confidence is under the minimum,
  // or in the turned-away case; true tells the caller this cycle's looks are taken.
  if (!((b_validt <= 0 && conf < ClientParam::min_ball_valid_conf) || turned_away)) return false;
  // Below 0.4 the ball's last place is no guide, so a full scan.
  if (conf < 0.4f) {
    DoSeek();
  } else if (!wm::situation.ClockStopped &&
             (Predictconf(ball.global_angle) < 0.8f || (!ball.Isforgot() && conf > 0.7f))) {
    // 1.5 metres per cycle since the ball was last placed, seen from its
    // distance.
    const float elapsed = static_cast<float>(now() - ball.original_postime);
    // Example: the ball 20 m off, placed 4 cycles ago: 6 m of run makes about 16.7 degrees, raised
    // to 20, so looks at the bearing and 40 degrees either side, all at priority 10.
    const AngleDeg theta = Vector(ball.distance, 1.5f * elapsed).Angle();
    Raise(VO_ball, ball.global_angle, 2 * Max(theta, 20.0f), 10);
  } else {
    DoSeek();
  }
  return true;
}

void VisualSystem::DoSeek() {
  Mediator& mediator = Agent::mediator;
  // A search always widens the view; the scan starts from the ball's last bearing.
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
      // The turn goes in as a command at priority 5, alongside the looks.
      mediator.enroll(turn, Action_turnto, 5.0f);
    }
  }
  DoSeek(1.0f, wm::ball.global_angle);
}

void VisualSystem::DoSeek(float maxpriority, AngleDeg recommendedangle) {
  // Twelve directions, 30 degrees apart, round the full circle from the recommended one; the
  // opposite direction weighs least. Example: i 0 at confidence 0.5 gets 0.8 + 0.45, so 1.25 times
  // maxpriority.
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
    // The cycle ahead counts as well, and the run is capped at the distance so asin stays defined.
    // Example: placed 2 cycles ago, top speed 3, 15 m off: run 9, spread about 36.9 degrees.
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
  // A ball not forgotten gets the look; a forgotten one falls through to the search.
  if (!ball.Isforgot()) {
    Raise(VO_ball, a, spread, priority);
    return;
  }
  // Outside play-on a field player also wipes the ball's trust and confidence before searching.
  if (!ClientParam::goalie && wm::situation.playmode != PM_Play_On) {
    b_validt = -1;
    ball.pos_conf = 0;
  }
  FindBall();
}

// ---- Situational looks -------------------------------------------------------

bool VisualSystem::idleBest() const { return bestaction.actiontype == Action_none || bestaction.type == CMD_none; }

void VisualSystem::nearBallScan(bool base_face) {
  const Vector& me = wm::Self.pos;
  const int configured = ClientParam::Number;
  // More than 20 m from the long axis the fan is picked by that side; in the middle, by the ball
  // and the configured number.
  if (me.y < -20) {
    base_face ? DoSeekaheadRightBaseFace(1.0f, 0) : DoSeekaheadRight(1.0f, 0);
  } else if (me.y > 20) {
    base_face ? DoSeekaheadLeftBaseFace(1.0f, 0) : DoSeekaheadLeft(1.0f, 0);
  } else if (me.x > wm::ball.pos.x) {
    DoSeekLMRBaseFace(1.0f);
  } else if (configured == 9) {
    DoSeekaheadLeftBaseFace(1.0f, 0);
  } else if (configured == 11) {
    DoSeekaheadRightBaseFace(1.0f, 0);
  } else {
    DoSeekLMRBaseFace(1.0f);
  }
}

void VisualSystem::zoneScan() {
  const Vector& ball = wm::ball.pos;
  const AngleDeg b = wm::Self.bodyfacing;
  const UNum number = Agent::MyNumber;
  const int configured = ClientParam::Number;
  // Body within 30 degrees of +90 or -90.
  const bool facing_right = std::fabs(b - 90) < 30;
  const bool facing_left = std::fabs(b + 90) < 30;
  // A ball far out on a wing gets the short side fans.
  if (ball.y > 29) {
    DoSeekaheadLeft2(1.0f, 0);
  } else if (ball.y < -29) {
    DoSeekaheadRight2(1.0f, 0);
  } else if (ball.y > 20) {
    if (facing_right) {
      if (ball.x >= 45) {
        DoSeekaRightBack(1.0f, 0);
      } else if (configured == 9) {
        DoSeekaheadLeft(1.0f, 0);
      } else {
        DoSeekLMRBaseFace(1.0f);
      }
    } else if (facing_left) {
      if (ball.x >= 45) {
        DoSeekaLeftBack(1.0f, 0);
      } else if (configured == 11) {
        DoSeekaheadLeft(1.0f, 0);
      } else {
        DoSeekLMRBaseFace(1.0f);
      }
    } else if (ball.x > 46) {
      // Deep on the goal line, the body direction and the number pick a back fan.
      if (std::fabs(b) < 60 && number != 9) {
        DoSeekaRightBack(1.0f, 0);
      } else {
        DoSeekaLeftBack(1.0f, 0);
      }
    } else {
      DoSeekaheadLeft(1.0f, 0);
    }
  } else if (ball.y < -20) {
    if (facing_right) {
      ball.x < 45 ? DoSeekLMRBaseFace(1.0f) : DoSeekaRightBack(1.0f, 0);
    } else if (facing_left) {
      ball.x < 45 ? DoSeekLMRBaseFace(1.0f) : DoSeekaLeftBack(1.0f, 0);
    } else if (ball.x > 46) {
      if (std::fabs(b) < 60 && number != 11) {
        DoSeekaRightBack(1.0f, 0);
      } else {
        DoSeekaLeftBack(1.0f, 0);
      }
    } else {
      DoSeekaheadRight(1.0f, 0);
    }
  } else if (ball.x >= 46) {
    b > 0 ? DoSeekaRightBack(1.0f, 0) : DoSeekaLeftBack(1.0f, 0);
  } else if (configured == 9 && ball.x > 0 && ball.y > 11) {
    DoSeekaheadLeft(1.0f, 0);
  } else if (configured == 11 && ball.x > 0 && ball.y < -11) {
    DoSeekaheadRight(1.0f, 0);
  } else {
    DoSeekahead(1.0f, 0);
  }
}

void VisualSystem::goalMouthLooks(float maxpriority) {
  const Vector& ball = wm::ball.pos;
  // Only with the ball past x 34.
  if (!(ball.x > 34)) return;
  // Where a cross or a shot from the ball would pass: the directions are
  // taken from the ball, not from the agent.
  struct Point { float x, y; };
  static constexpr Point kMouth[] = {{38, 0}, {40, 0}, {42, 0}, {44, 0}, {46, 0}, {47, 0}, {51, 0}, {51, 7}, {51, -7}};
  static constexpr Point kPosts[] = {{45, 7}, {45, -7}, {51, 7}, {51, -7}, {51, 3}, {51, -3}, {51, 0}};
  auto fromBall = [&](const Point* points, int n, AngleDeg across) {
    for (int i = 0; i < n; ++i) {
      const AngleDeg a = (Vector(points[i].x, points[i].y) - ball).Angle();
      const float c = Predictconf(a);
      // Each point's direction from the ball is raised when seen at 0.95 or worse; confidence 0.5
      // gives 0.95 times maxpriority.
      if (c <= 0.95f) Raise(VO_route, a, goalWeight(c) * maxpriority);
    }
    // One fixed global direction, picked by the ball's side, is added the same way.
    const float c = Predictconf(across);
    if (c < 0.95f) Raise(VO_route, across, goalWeight(c) * maxpriority);
  };
  if (ball.y > 4 && ball.y < 20) {
    fromBall(kMouth, 9, -90);
  } else if (ball.y > -20 && ball.y < -4) {
    fromBall(kMouth, 9, 90);
  } else if (ball.x > 45 && std::fabs(ball.y) < 3.8f) {
    fromBall(kPosts, 7, 0);
  }
}

bool VisualSystem::shotLikely() {
  Shoot& shoot = Agent::handleball.shoot;
  switch (bestaction.actiontype) {
    // When intercepting, a shot is judged from the interception point and cycles; otherwise from
    // two points beside the ball.
    case Action_interception: {
      const InterceptionInfo& it = wm::Self.IT_inf;
      return shoot.GuessShoot(it.IT_point, cyclesOf(it.IT_cycles)) > 0;
    }
    case Action_shoot:
      return true;
    default: {
      const Vector& ball = wm::ball.pos;
      return shoot.GuessShoot(ball + Vector(1, 3), 0) > 0 || shoot.GuessShoot(ball + Vector(1, -3), 0) > 0;
    }
  }
}

void VisualSystem::watchTheirGoalie(float base, float extra) {
  Player& goalie = wm::TheirPlayer(wm::FieldInfo.theirgoalie);
  const float c = Predictconf(goalie.global_angle);
  // Only when the goalie's direction is seen worse than 0.95.
  if (c < 0.95f) Raiseplayer(goalie, base * goalWeight(c) + extra);
}

float VisualSystem::LookTeammatePriority(const Player& p) const {
  const float d = p.distance;
  const float c = p.pos_conf;
  // Nearer players earn more on top of how unsure they are, and players beyond 40 m earn nothing.
  // Example: 15 m at confidence 0.7 gives 0.3 + 0.4, so 0.7.
  if (d > 40) return 0;
  if (d >= 30) return 1 - c + 0.2f;
  if (d >= 20) return 1 - c + 0.3f;
  if (d >= 10) return 1 - c + 0.4f;
  if (d >= 0) return 1 - c + 0.5f;
  // A negative distance keeps only the unsureness.
  return 1 - c;
}

float VisualSystem::LookOppPriority(const Player& p) const { return LookTeammatePriority(p); }

float VisualSystem::DefLookOppPry(const Player& p) const {
  const float d = p.distance;
  const float c = p.pos_conf;
  // Like the team-mate weights, but the near bands earn more: 0.5 from 10 m, 0.6 under 10.
  if (d > 40) return 0;
  if (d >= 30) return 1 - c + 0.2f;
  if (d >= 20) return 1 - c + 0.3f;
  if (d >= 10) return 1 - c + 0.5f;
  if (d >= 0) return 1 - c + 0.6f;
  return 1 - c;
}

void VisualSystem::DoPassLook(float maxpriority) {
  // A zero, negative or NaN priority raises nothing.
  if (!(maxpriority > 0)) return;
  testPredictconf();
  const Ball& ball = wm::ball;
  const PlayMode mode = wm::situation.playmode;
  // With the ball at the agent's feet in play, the zone and goal-mouth scans replace all player
  // looks.
  if (ball.kickable() && mode == PM_Play_On) {
    zoneScan();
    goalMouthLooks(maxpriority);
    return;
  }
  if (ball.kickable() && mode == PM_My_Corner_Kick) {
    if (ball.pos.y > 20) {
      DoSeekRightCorner(1.0f, 0);
    } else {
      DoSeekLeftCorner(1.0f, 0);
    }
    return;
  }

  for (int i = 1; i <= wm::kTeamSize; ++i) {
    // The agent itself is no team-mate to look at.
    if (i == Agent::MyNumber) continue;
    Player& mate = wm::MyPlayer(i);
    // Players whose original_postime is 0 are skipped.
    if (mate.original_postime == 0) continue;
    const float w = LookTeammatePriority(mate);
    if (w > 0.0001f) Raiseplayer(mate, maxpriority * w);
  }
  for (int i = 1; i <= wm::kTeamSize; ++i) {
    Player& opponent = wm::TheirPlayer(i);
    if (opponent.original_postime == 0) continue;
    const float w = LookOppPriority(opponent);
    // Opponents weigh 0.8 of a team-mate at the same distance and confidence.
    if (w > 0.0001f) Raiseplayer(opponent, maxpriority * w * 0.8f);
  }
  const bool shooting_chance = ball.kickable() || bestaction.actiontype == Action_interception;
  // The goalie watch needs a kickable or intercepted ball, the agent within shooting range and a
  // likely shot.
  if (shooting_chance && wm::PitchInfo.WithInShootField(wm::Self.pos) && shotLikely()) {
    watchTheirGoalie(maxpriority, 1);
  }
  Handleball& handleball = Agent::handleball;
  // The receiver gets twice maxpriority.
  if (handleball.WaitPassLook()) {
    // Holding the ball for a pass: the receiver and the way to it.
    Raiseplayer(wm::MyPlayer(handleball.GetReceiver()), 2 * maxpriority);
    Raise(VO_route, handleball.GetPassAngle(), 0.3f * maxpriority);
  }
}

void VisualSystem::DoExtendITLook(float maxpriority) {
  testPredictconf();
  const Ball& ball = wm::ball;
  const Vector& me = wm::Self.pos;
  const Vector& b = ball.pos;
  const float dist = ballDistance();
  // A ball unsure near a goal, or unsure while very near, is confirmed
  // before anything else.
  if (std::fabs(b.y) < 20 && (b.x > 34 || b.x < -34) && ball.pos_conf < 0.95f) {
    Raise(VO_route, ITconfirmagl, 0.25f * maxpriority);
    return;
  }
  if (dist < 3 && ball.pos_conf < 0.98f) {
    Raise(VO_route, ITconfirmagl, 0.25f * maxpriority);
    return;
  }
  // Near the ball a field player scans by its place, and the looks below still follow.
  if (dist < 5 && !ClientParam::goalie && me.x < 30) nearBallScan(false);
  // A path edge the coming sight will not show leaves no room for more.
  const bool confirm_first = ITconfirm && maxpriority > 0 && !Predictseen(ITconfirmagl);
  if (!confirm_first) {
    // Deep in attack with the ball not past x 40, the in-interception scan takes over with a
    // normal view.
    if (me.x > 30 && b.x <= 40) {
      DoSeekL_M_R_InIT(1.0f, 0);
      Agent::mediator.SetViewWidth(VW_Normal);
      return;
    }
    if (b.x > 36 && std::fabs(b.y) < 20) {
      static constexpr float kGoalY[] = {5.5f, 0, -5.5f};
      for (float y : kGoalY) {
        // Three points across the line at x 52; confidence 0.6 gives 0.42 times maxpriority.
        const AngleDeg a = directionTo(Vector(52, y));
        const float c = Predictconf(a);
        if (c < 0.9f) Raise(VO_route, a, unseenWeight(c) * maxpriority);
      }
    }
  }
  // The confirm look and the goalie watch use a quarter of the incoming priority; the goalie watch
  // is raised at that quarter plus 0.1.
  maxpriority *= 0.25f;
  Raise(VO_route, ITconfirmagl, maxpriority);
  if (wm::PitchInfo.WithInShootField(me) && shotLikely()) watchTheirGoalie(0, maxpriority + 0.1f);
}

void VisualSystem::DoLookBall(float maxpriority) {
  const float dist = ballDistance();
  // Near the ball, field players other than blockers scan around it.
  if (dist < 5 && !ClientParam::goalie && bestaction.actiontype != Action_positioning_block) {
    nearBallScan(true);
  } else if (dist < 5 && wm::situation.playmode == PM_Play_On) {
    // A goalie or blocker near the ball in play looks straight at it with ten times the priority.
    Raise(VO_route, wm::ball.global_angle, 10 * maxpriority);
  } else {
    // Otherwise the confirm direction at a quarter of the priority.
    Raise(VO_route, ITconfirmagl, 0.25f * maxpriority);
  }
}

void VisualSystem::DoOffsideLook(float maxpriority) {
  const MySelf& self = wm::Self;
  const Vector& me = self.pos;
  // Only players with attackness of at least 0.7 whose ball is not ahead of them in x.
  if (!(maxpriority > 0) || self.attackness < 0.7f || wm::ball.pos.x > me.x) return;
  Field& field = wm::FieldInfo;
  if (!field.IsOffside() && !field.Maybeoffside()) {
    DoLookBall(0.25f * maxpriority);
    return;
  }
  if (Agent::MyNumber == 10 && me.x > 28) {
    // The centre forward near the line watches both wings for the pass.
    if (everyThirdCycle()) Agent::mediator.SetViewWidth(VW_Wide);
    // For each wing, a side not seen well is raised; otherwise the body direction takes its place.
    for (AngleDeg side : {90.0f, -90.0f}) {
      Raise(VO_route, Predictconf(side) < 0.9f ? side : self.bodyfacing, maxpriority);
    }
    return;
  }
  // Otherwise the opponent suspected for the line, at half the priority.
  Raiseplayer(wm::TheirPlayer(field.Susoffsideopp.ChkData(now())), 0.5f * maxpriority);
}

void VisualSystem::DoSeekLR(float maxpriority) {
  // On two cycles in three this is just the offside look.
  if (!everyThirdCycle()) {
    DoOffsideLook(maxpriority);
    return;
  }
  // Away from the ball's side, where the view has not been lately.
  const AngleDeg away = wm::ball.pos.y > wm::Self.pos.y ? -45.0f : 45.0f;
  // Example: with the ball to one side, body at 10 gives a look at 55 or -35, at maxpriority + 1.
  Raise(VO_route, wm::Self.bodyfacing + away, maxpriority + 1);
}

void VisualSystem::DoDefendLook(float maxpriority) {
  if (!(maxpriority > 0)) return;
  // A marked opponent not yet sure is looked at alone, at twice maxpriority.
  if (bestaction.actiontype == Action_positioning_mark) {
    Player& marked = wm::TheirPlayer(Agent::positioning.arrangement.defendee);
    if (marked.pos_conf < 0.95f) {
      Raiseplayer(marked, 2 * maxpriority);
      return;
    }
  }
  const bool back = wm::Self.IsBack();
  for (int i = 1; i <= wm::kTeamSize; ++i) {
    Player& mate = wm::MyPlayer(i);
    // The agent and player 1 are left out. Example: a back at confidence 0.6 gets priority 8,
    // whatever maxpriority is.
    if (back && i != Agent::MyNumber && i != 1 && mate.IsBack() && mate.pos_conf < 0.8f) {
      // An unsure back of the own back line matters whatever else is asked.
      Raiseplayer(mate, 20 * (1 - mate.pos_conf));
    }
    Player& opponent = wm::TheirPlayer(i);
    // Opponents within the defence concern area get half their weight.
    if (opponent.distance <= ClientParam::def_concern_area) {
      const float w = DefLookOppPry(opponent);
      if (w >= 0.001f) Raiseplayer(opponent, maxpriority * w / 2);
    }
  }
}

void VisualSystem::DoDefendLook1(float maxpriority) {
  Field& field = wm::FieldInfo;
  // Only players really seen count as the pair: with a list empty its
  // first entry is the placeholder.
  if (field.Num_MyVisiblePlayers() > 0 && field.Num_TheirVisiblePlayers() > 0 && wm::ball.pos.x < -30) {
    const Player& mate = field.MyPlayer_Close2Me(0);
    const Player& opponent = field.TheirPlayer_Close2Me(0);
    // A closest team-mate and closest opponent within 3 m of each other, with the ball deep in the
    // own half, bring a look at the mirror of the body direction.
    if (&mate != &wm::NULLPLAYER && &opponent != &wm::NULLPLAYER && mate.pos.dist(opponent.pos) < 3) {
      Raise(VO_route, -wm::Self.bodyfacing, maxpriority);
      return;
    }
  }
  DoDefendLook(maxpriority);
}

void VisualSystem::DoGoalieLook(float maxpriority) {
  for (int i = 1; i <= wm::kTeamSize; ++i) {
    Player& opponent = wm::TheirPlayer(i);
    if (opponent.original_postime == 0) continue;
    const float s = opponent.GetDefsensitivity();
    // Opponents below 0.6 sensitivity, or NaN, are skipped; concern is the square.
    if (!(s >= 0.6f)) continue;
    const float concern = s * s;
    float priority;
    if (Isobjconfmax(opponent)) {
      // An opponent seen at full confidence keeps a tenth of its concern.
      priority = 0.1f * concern;
    } else {
      // Full unsureness at min_valid_conf - 0.2. Example: min 0.5 and confidence 0.7 give 0.3/0.7,
      // about 0.43, so concern times about 0.66.
      const float unsure = (1 - opponent.pos_conf) / (1 - ClientParam::min_valid_conf + 0.2f);
      priority = GetPriority(concern, Min(unsure, 1.0f));
    }
    if (priority > 0.0001f) Raise(VO_player, opponent.global_angle, priority * maxpriority);
  }
}

void VisualSystem::doBlockLook(float maxpriority) { Raise(VO_ball, wm::ball.global_angle, maxpriority); }

// ---- Scan patterns -----------------------------------------------------------

void VisualSystem::familyScan(const AngleDeg* dirs, int n, bool base_face, bool angle_bonus,
                              AngleDeg fallback, float maxpriority) {
  // Offsets follow the body direction with base_face, and global 0 otherwise.
  const AngleDeg b = base_face ? wm::Self.bodyfacing : 0.0f;
  bool raised = false;
  for (int i = 0; i < n; ++i) {
    const AngleDeg a = b + dirs[i];
    const float c = Predictconf(a);
    if (c > kScanSkipConf) continue;
    // Example: five directions, step 0 at confidence 0.5: 0.64 + 0.45 makes 1.09; step 2, the
    // middle, gets only 0.45.
    float weight = positionWeight(i, n) + unseenWeight(c);
    if (angle_bonus) weight += angleBonus(a);
    Raise(VO_route, a, maxpriority * weight);
    raised = true;
  }
  // When every direction is seen well, the fallback is raised at a fixed 0.9, not scaled by
  // maxpriority.
  if (!raised) Raise(VO_route, b + fallback, 0.9f);
}

void VisualSystem::DoSeekaheadRight2(float maxpriority, AngleDeg) {
  // The fans differ only in their offsets, whether those follow the body, the forward bonus and
  // the fallback.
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
  // This fan and the back fan are the only ones that add the forward bonus.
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
  // The look follows the step number: left, middle, right, middle. Taking
  // it from a comparison of computed angles would let rounding turn the
  // right look into a middle one.
  static constexpr AngleDeg kOffsets[] = {67.5f, 0, -67.5f, 0};
  // k is kept between calls, so each call takes the next step; the modulo keeps it in range.
  k %= 4;
  const AngleDeg a = wm::Self.bodyfacing + kOffsets[k];
  ++k;
  Raise(VO_route, a, maxpriority);
}

void VisualSystem::DoSeekL_M_R(float maxpriority, AngleDeg) {
  const AngleDeg b = wm::Self.bodyfacing;
  const Vector& ball = wm::ball.pos;
  for (float side : {1.0f, -1.0f}) {
    for (int i = 0; i < 9; ++i) {
      // Nine steps, 10 to 90 degrees, on each side of the body.
      const AngleDeg a = b + side * 10.0f * (i + 1);
      const float c = Predictconf(a);
      // Skipped when seen better than 0.95, or better than 0.9 beyond 61 degrees, where angleBonus
      // adds nothing.
      if (c > 0.95f || (c > kScanSkipConf && std::fabs(a) > 61)) continue;
      float priority = unseenWeight(c) + angleBonus(a);
      // Straight ahead is of little use with the ball out on a wing near
      // the opponents' goal line.
      if (std::fabs(ball.y) > 20 && ball.x > 35 && std::fabs(a) < 11) priority -= 0.8f;
      // Example: body 0, step 0 at confidence 0.5: 0.45 + 0.6 + 0.71 makes 1.76.
      priority += positionWeight(i, 9);
      Raise(VO_route, a, priority * maxpriority);
    }
  }
  const Vector& me = wm::Self.pos;
  if (me.x > 36 && std::fabs(me.y) < 12) {
    // Near the goal centre, the goal too.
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
      // Confidence 0.5 gives 0.95 times maxpriority.
      if (c <= kScanSkipConf) Raise(VO_route, a, (0.3f * (1 - c) + 0.8f) * maxpriority);
    }
  }
}

void VisualSystem::DoSeek0_p30_n30(float maxpriority, AngleDeg) {
  const Vector& me = wm::Self.pos;
  const Vector& ball = wm::ball.pos;
  // Only near the goal centre with the ball further upfield; then global 0, and 30 toward the
  // ball's side.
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

// Global directions, not offsets from the body.
void VisualSystem::DoDefendrLook2(float maxpriority) { defendLook(*this, 80, 10, maxpriority); }

void VisualSystem::DoDefendlLook4(float maxpriority) { defendLook(*this, -80, -10, maxpriority); }

void VisualSystem::InitiativeSight(int times, float step) {
  Mediator& mediator = Agent::mediator;
  // A normal width is set and the reachable range refreshed before the single look.
  mediator.SetViewWidth(VW_Normal);
  mediator.SetViewRange();
  // Each area fixes a start and a sweep sense, and t moves the look along it. Example: area 2,
  // times 3, step 10: the look is at -30.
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
    // Areas outside 1 to 16 raise nothing.
    default: return;
  }
  // One look at priority 30 with no spread.
  Raise(VO_route, a, 0, 30);
}
