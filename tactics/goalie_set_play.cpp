#include "tactics/goalie_set_play.h"

#include <cmath>
#include <cstdlib>

#include "base/ray.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "worldmodel/wm.h"

namespace {

// The timeline below is laid out for a referee who drops an untaken ball
// after 200 cycles; each count of it goes through Set_Play::FitToDropBall.
//
// Waiting for a team-mate's pass request: how long one holds the kick, and
// the acting cycles after which requests no longer do.
constexpr Time kRequestWait = 10;
constexpr int kRequestsHeldUntil = 189;
// Walking up to a ball out of reach: the priority.
constexpr float kWalkPriority = 10.0f;
// The goal kick waits this long after the mode change.
constexpr Time kGoalKickWait = 50;
// After a catch: nudges from this acting cycle on when not at a move point;
// the facing tolerance; the window after the first move in which the safe
// pass is kicked; when the kick to team-mate 4 is allowed; the second move.
constexpr int kNudgeAfter = 20;
constexpr float kFacingTolerance = 15.0f;
constexpr Time kPassWindowFrom = 50;
constexpr Time kPassWindowTo = 57;
constexpr Time kSideKickAfter = 70;
constexpr Time kSecondMoveAfter = 95;
constexpr float kOpponentNearMate4 = 4.5f;

bool executing() { return wm::situation.IsSetPlayState(SPST_Executing); }

}  // namespace

int GoalieSetPlay::going() {
  const Ball& ball = wm::ball;
  if (!ball.pos_valid()) return 0;
  Situation& s = wm::situation;
  const MySelf& self = wm::Self;
  const Time now = s.CurrentTime;

  if (!s.IsGoalieKick) {
    s.ChangeSetPlay(SPST_ExecWait);
    Agent::goalie.GoalieRunto(Agent::goalie.GetGuardPoint(), 0, 0.4f);
    return 1;
  }
  if (s.IsSetPlayState(SPST_Initialize)) deadtime = 0;

  // Shortly before the referee would drop the ball, in front of the own goal,
  // the kick below goes out whoever asks for the ball. A goal kick goes on
  // until the ball has left the area, so its last kick goes out twice as
  // early, leaving the ball (and a team-mate who meets it in the area) the
  // time to. Requests stop holding the goalkeeper a wait before that, so
  // that the last request's wait still fits. They hold his kick, not his
  // walk to the ball: a goalkeeper who waited away from it would look to
  // his team-mates like one who does not come, and they would take his
  // restart.
  const Time w = ClientParam::setplay_wait_time;
  const Time lastKick = s.playmode == PM_My_Goal_Kick ? 2 * w : w;
  const bool dropBallNear = DropBallWithin(lastKick);
  const bool walksUp = !ball.kickable() && !executing();
  Handleball& handleball = Agent::handleball;
  if (handleball.CanNotPass() && deadtime <= FitToDropBall(kRequestsHeldUntil) && !DropBallWithin(lastKick + w)) {
    WaitTime = kRequestWait;
  }
  --WaitTime;
  if (WaitTime > 1 && !dropBallNear && !walksUp) return 0;
  ++deadtime;

  if (!ball.kickable()) {
    if (executing()) {
      // The ball of his own kick, out of his reach: getting to it takes a
      // dash, after which he may not play it before another player has, so
      // it is left to them.
      if (s.TakerRuleHolds()) {
        Agent::goalie.GoalieDefense();
      } else {
        Skill::interception.SmartInterception();
      }
      return 1;
    }
    s.ChangeSetPlay(SPST_Prego);
    // Straight at the ball: before a restart a step stops within half a
    // metre of its point, and only the ball itself as that point leaves him
    // with the ball in reach (a point beside it left him standing just out
    // of reach until the referee dropped the ball).
    Command walk;
    Agent::motion.go_to(ball.pos, ClientParam::setplay_speed, walk);
    Agent::mediator.enroll(walk, Action_goto, kWalkPriority);
    return 1;
  }

  if (!executing()) s.ChangeSetPlay(SPST_ExecWait);
  handleball.pass.SmartPass(0);
  handleball.B_evaluate();
  passpriority = CalcPass(self.pos);

  // The referee drops a ball that nobody kicks in time, here in front of the
  // own goal: shortly before, the pass if it is safe, else a clearance.
  const Time elapsed = std::abs(s.ModeChangedTime - now);
  if (dropBallNear) {
    if (CanKickOut()) {
      KickOut();
    } else {
      Command clear;
      Skill::kick.smartkick(ServerParam::ball_speed_max, Skill::clearball.GetClearAngle(), clear, KK_fast);
      Agent::mediator.enroll(clear, Action_clear, 1.0f);
      // As after the kick-out: no catch until the ball has left.
      Agent::goalie.GoalieJustKicked = true;
      s.ChangeSetPlay(SPST_Executing);
    }
    return 1;
  }

  if (s.playmode == PM_My_Goal_Kick) {
    if (CanKickOut() && elapsed >= FitToDropBall(kGoalKickWait)) KickOut();
    return 1;
  }

  // The free kick after a catch. A move goes out at once; the mediation must
  // not follow it with a second body command that the server would drop.
  if (ShouldMove()) {
    Agent::motion.holdbody();
    return 1;
  }
  const Vector& M0 = MovePoint[0];
  const Vector& M1 = MovePoint[1];
  if (deadtime > FitToDropBall(kNudgeAfter) && self.pos.dist(M0) > 1 && self.pos.dist(M1) > 1) {
    Skill::kick.smartkick(0.5f, 0, KK_slow);
    return 1;
  }
  const AngleDeg face = MyFaceAngle(self.pos);
  if (std::fabs(NormalizeAngle(face - self.bodyfacing)) > kFacingTolerance && !executing()) {
    Agent::motion.turn_to(face);
    return 1;
  }
  const Time sinceFirstMove = std::abs(firstmovetime - now);
  if (sinceFirstMove >= FitToDropBall(kPassWindowFrom) && sinceFirstMove <= FitToDropBall(kPassWindowTo)) {
    if (CanKickOut()) KickOut();
    return 1;
  }
  if (self.pos.dist(M0) < 2) {
    const Vector mate4 = wm::MyPlayer(4).pos;
    if (now - firstmovetime >= FitToDropBall(kSideKickAfter) && wm::FieldInfo.NumOpponentsWithin(kOpponentNearMate4, mate4) == 0) {
      Skill::kick.smartkick(2.7f, mate4.x > -36 ? (mate4 - M0).Angle() : -90.0f, KK_fast);
    } else if (CanKickOut()) {
      KickOut();
    }
    return 1;
  }
  return 0;
}

bool GoalieSetPlay::ShouldMove() {
  const Situation& s = wm::situation;
  if (s.playmode != PM_My_Free_Kick || movecount == 0) return false;
  if (movecount == 2) {
    Skill::action.move(MovePoint[1]);
    firstmovetime = s.CurrentTime;
    --movecount;
    return true;
  }
  if (s.CurrentTime - firstmovetime > FitToDropBall(kSecondMoveAfter) && movecount == 1) {
    Skill::action.move(MovePoint[0]);
    --movecount;
    return true;
  }
  return false;
}

bool GoalieSetPlay::CanKickOut() {
  const Situation& s = wm::situation;
  Field& field = wm::FieldInfo;
  const PassInfo& pass = Agent::handleball.logpass;
  const Player& mate = wm::MyPlayer(pass.Receiver());
  if (mate.pos.x <= -36 && std::fabs(mate.pos.y) <= 20) return false;
  const Vector receiver = wm::GetPlayer(pass.Receiver()).pos;
  const float d = receiver.dist(wm::ball.pos);
  if (field.NumOpponentsInCone(wm::Self.pos, pass.PassAngle(), d - 2, 40) > 0) return false;
  if (field.NumOpponentsWithin(3, receiver) > 0) return false;
  if (!executing() && std::abs(s.ModeChangedTime - s.CurrentTime) <= 5) return false;
  if (field.Num_MyVisiblePlayers() > 0) {
    const Player& nearest = field.MyPlayer_Close2Me(0);
    if (nearest.distance < 6 && nearest.pos.x < -41) return false;
  }
  if ((!RecentSeen() && !executing()) || s.SightTime <= movetime) return false;
  return (Skill::action.cancatch(s.CurrentTime) || s.playmode == PM_My_Goal_Kick) && passpriority > 0.2f;
}

bool GoalieSetPlay::KickOut() {
  PassInfo& pass = Agent::handleball.logpass;
  AngleDeg b = (wm::GetPlayer(pass.Receiver()).pos - wm::ball.pos).Angle();
  // Plain difference: a planned direction across +-180 from the receiver's
  // counts as far off.
  if (std::fabs(pass.PassAngle() - b) >= 20) b += pass.PassAngle() >= b ? 15.0f : -15.0f;
  pass.SetPassAngle(b);
  Agent::handleball.pass.pass(pass);
  Agent::goalie.GoalieJustKicked = true;
  wm::situation.ChangeSetPlay(SPST_Executing);
  Agent::mediator.SetViewWidth(VW_Normal);
  return true;
}

float GoalieSetPlay::CalcPass(Vector pos) {
  Handleball& handleball = Agent::handleball;
  Pass& search = handleball.pass;
  Field& field = wm::FieldInfo;
  const float minVel = ClientParam::goalie_kick_min_vel;
  // In front of the goal, passes across it are allowed.
  const bool inFrontOfGoal = std::fabs((pos - wm::PitchInfo.mygoal).Angle()) < 10;
  float best = -1;
  const int found = Min(search.num_passinfo, Pass::kMaxPassInfo);
  for (int i = 0; i < found; ++i) {
    PassInfo& c = search.passinfo[i];
    const AngleDeg a = c.PassAngle();
    const float angleBan = LowPassFilter(85, 95, std::fabs(a));
    const float crossBan = inFrontOfGoal ? 1.0f : pos.y < 0 ? LowPassFilter(-5, 5, a) : HighPassFilter(-5, 5, a);
    const float closeBan =
        HighPassFilter(minVel - 0.1f, minVel, c.PassSpeed()) * HighPassFilter(4, 5, c.MinReceiverCycles());
    const float receiveSensitivity = field.GetDefensiveSensitivity(c.ReceiveBallPoint());
    const float criticalBan = LowPassFilter(0.85f, 0.9f, receiveSensitivity);
    const float bans = angleBan * crossBan * closeBan * criticalBan;

    const float priority = Max(0.0f, handleball.GetPassPriority(c));
    // An opponent already at the ball (0 cycles) counts as one cycle away.
    const float ratio = c.MinReceiverCycles() / Max(c.MinOpponentCycles(), 1.0f);
    const float control = 1 - ratio * ratio;
    float interception = 0;
    const Ray course(pos, a);
    const Vector dp = course.GetClosestPoint(c.MostDangerOpponentPos());
    if (course.OnRay(dp) && c.MostDangerOpponent() != -1) {
      interception = std::sqrt(Max(0.0f, 1 - field.GetDefensiveSensitivity(dp))) * 2 * CalcAngle(dp, pos);
    }
    const float reception = receiveSensitivity * 2 * CalcAngle(c.ReceiveBallPoint(), pos);

    const float score =
        (0.3f * priority + 0.2f * (1 - interception) + 0.3f * (1 - reception) + 0.2f * control) * bans;
    if (score > best) {
      best = score;
      handleball.logpass = c;
    }
  }
  return best;
}

float GoalieSetPlay::CalcAngle(Vector ATpos, Vector DFpos) {
  const Vector left = wm::PitchInfo.l_mygoalpost;
  const Vector right = wm::PitchInfo.r_mygoalpost;
  const float g = AngleDif((left - DFpos).Angle(), (right - DFpos).Angle());
  const float kNear = 9;
  if (ATpos.dist(DFpos) < kNear) ATpos = DFpos + Polar2Vector(kNear, (ATpos - DFpos).Angle());
  const Ray toDefender(ATpos, (DFpos - ATpos).Angle());
  const float covered = toDefender.StrechAngle(left) + toDefender.StrechAngle(right);
  // Covering at least the whole goal is full cover, also when the goal shows
  // no width at all from DFpos.
  if (covered >= g) return 1;
  return covered / g;
}

AngleDeg GoalieSetPlay::MyFaceAngle(Vector) { return 0; }

float GoalieSetPlay::GetControl(int mynum, int oppnum) {
  if (oppnum == 0) return 1;
  const float opp = oppnum == 1 ? 0.2f : oppnum == 2 ? 0.5f : 0.8f;
  const float own = mynum == 1 ? 0.1f : oppnum == 2 ? 0.3f : 0.4f;
  return Min(1.0f, 1 - opp + own);
}

float GoalieSetPlay::CalcPoint(Vector pos) {
  if (wm::PitchInfo.my_goaltenderbox.IsWithin(pos)) return 0;
  Field& field = wm::FieldInfo;
  const AngleDeg ahead = (pos - wm::PitchInfo.mygoal).Angle();
  constexpr float kWidth = 150;
  constexpr float kBands[] = {15, 30, 40};
  constexpr float kWeights[] = {0.5f, 0.3f, 0.2f};
  float point = 0;
  int ownInside = 0;
  int theirsInside = 0;
  for (int band = 0; band < 3; ++band) {
    const int own = field.NumTeammatesInCone(pos, ahead, kBands[band], kWidth);
    const int theirs = field.NumOpponentsInCone(pos, ahead, kBands[band], kWidth);
    point += kWeights[band] * GetControl(own - ownInside, theirs - theirsInside);
    ownInside = own;
    theirsInside = theirs;
  }
  return point;
}
