// Tackling and pressing off the ball: whether to tackle now, in which
// direction, whether a tackle toward their goal is worth it, and when to
// press the ball or its holder.

#include "decision/handleball.h"

#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "skills/skill.h"
#include "worldmodel/wm.h"

#include <cmath>

namespace {

// The tackle network's output is a success rate; a value above this is
// outside what it was trained on and counts as no chance at all.
constexpr double kTackleCeiling = 1.3;
// A back considers a tackle only a little nearer the ball than the reach,
// so he does not lunge at its edge.
constexpr float kBackTackleReach = 1.85f;
constexpr float kTacklePriority = 5.0f;
constexpr float kPressSpeed = 1.2f;
constexpr float kPressPriority = 5.0f;

// The tackle network's estimate for the ball at rel from me, in whatever
// frame the caller turned it into. An unloaded or misshapen network gives 0;
// anything not at most the ceiling (NaN too) counts as 0.
double tackleEstimate(const Vector& rel) {
  const double in[2] = {(rel.x + 3.0) / 6.0, (rel.y + 3.0) / 6.0};
  double out = 0;
  Skill::interception.TackleNet.SimulateNet(in, 2, &out, 1);
  return out <= kTackleCeiling ? out : 0.0;
}

// The ball in my body frame: x ahead along my body, y across it.
Vector ballInBodyFrame() { return (wm::ball.pos - wm::Self.pos).Rotate(-wm::Self.bodyfacing); }

bool isOpponent(UNum number) { return wm::GetPlayer(number).IsOppside(); }

bool outOfTackleReach() {
  const MySelf& me = wm::Self;
  return me.balldist > kTackleReach || (me.IsBack() && me.balldist > kBackTackleReach);
}

// Whether my body points between the directions from me to the two points
// (plain comparison: both lie ahead whenever I stand in the shoot field).
bool facingBetween(const Vector& right_post, const Vector& left_post) {
  const MySelf& me = wm::Self;
  const AngleDeg low = (right_post - me.pos).Angle();
  const AngleDeg high = (left_post - me.pos).Angle();
  return me.bodyfacing >= low && me.bodyfacing <= high;
}

bool tackleFreeBall() {
  const MySelf& me = wm::Self;
  const Situation& situation = wm::situation;
  if (wm::ball.pos_conf < 1.0f) return false;
  if (outOfTackleReach()) return false;
  if ((Agent::MyNumber == 3 || Agent::MyNumber == 5) && me.pos.x < -10) return false;

  double threshold = 0.75;
  if (me.IsBack() && me.pos.x < -36 && std::fabs(me.pos.y) < 20) threshold = 0.9;
  if (me.pos.x >= -36) threshold = 0.95;
  if (Perceptron::TheirTeamid == 1 && me.pos.x < -36 && std::fabs(me.pos.y) > 20 && wm::ball.pos.x > me.pos.x)
    threshold = 0.95;

  if (!isOpponent(situation.most_promising_controller) ||
      !isOpponent(situation.lastballctrlinfo.lastballcontroller))
    return false;
  return tackleEstimate(ballInBodyFrame()) > threshold;
}

bool tackleControlledBall() {
  const MySelf& me = wm::Self;
  const Situation& situation = wm::situation;
  const Vector ball = wm::ball.pos;
  if (wm::ball.pos_conf < 1.0f) return false;
  if (situation.ballcontroller == Agent::MyNumber) return false;
  if (outOfTackleReach()) return false;
  const bool ballAhead = ball.x > me.pos.x;
  if (me.IsBack() && me.pos.x > -26 && ballAhead) return false;
  if (me.IsBack() && std::fabs(me.pos.y) < 20 && me.pos.x <= -36 && ballAhead && std::fabs(me.bodyfacing) < 50)
    return false;
  if (wm::PitchInfo.WithInShootField(me.pos) && !facingBetween(Vector(52, -6.9f), Vector(52, 6.9f))) return false;
  if (wm::ball.kickable()) {
    const UNum before = situation.lastballinfo[0].lastballcontroller;
    if (Player::IsMyPlayer(before) || before == Agent::MyNumber) return false;
  }
  const LastBallCtrlInfo& control = situation.lastballctrlinfo;
  if (me.IsForward() && isOpponent(control.lastballcontroller) && control.starttime == situation.CurrentTime)
    return false;

  const double threshold = me.IsBack() ? 0.9 : 0.75;
  if (!isOpponent(situation.ballcontroller)) return false;
  return tackleEstimate(ballInBodyFrame()) > threshold;
}

// A press toward target at the pressing speed, enrolled with priority. A
// target already reached or off the pitch gives no command; the press still
// counts as made. Against a holder the press closes in on him instead: it
// keeps out of his body, takes the stand on the ball's side from which a
// tackle is no charge, and there turns to the ball, so that the tackle
// decision takes the tackle.
int press(const Vector& target, float priority) {
  Command command;
  const Situation& situation = wm::situation;
  if (!situation.BallFree && Player::IsTheirPlayer(situation.ballcontroller)) {
    const Player& holder = wm::GetPlayer(situation.ballcontroller);
    Agent::motion.close_in(target, holder.PredictPos(1), holder.player_size, kPressSpeed, command);
  } else {
    Agent::motion.go_to(target, kPressSpeed, command);
  }
  Agent::mediator.enroll(command, Action_robball, priority);
  return 1;
}

// Whether a tackle now could be called a charge against any opponent in
// sight (players of unknown team counted as opponents).
bool tackleWouldCharge() {
  const MySelf& me = wm::Self;
  Field& field = wm::FieldInfo;
  const Time now = wm::situation.CurrentTime;
  for (int i = 0; i < field.Num_TheirVisiblePlayers(); ++i) {
    const Player& p = field.TheirPlayer_Close2Ball(i);
    ChargeScene scene;
    scene.tackler = me.pos;
    scene.tackler_size = me.player_size;
    scene.ball = wm::ball.pos;
    scene.opponent = p.pos;
    scene.opponent_size = p.player_size;
    scene.opponent_reach = p.kickable_area;
    scene.opponent_body = p.bodyfacing;
    scene.body_known = p.IsBodyfacingSeen(now);
    if (IsChargeGeometry(scene, kChargeMargin)) return true;
  }
  return false;
}

// Whole interception cycles; the records hold 1000 for unreachable, and
// truncating in float keeps any value safe.
float wholeCycles(const Player& p) { return std::trunc(p.IT_inf.IT_cycles); }

}  // namespace

// A tackle through the back of an opponent who holds the ball is a charge
// whenever he dashes, so it is not made at all there; the dispatch goes on
// to the ball handling, interception and pressing instead.
bool Handleball::Trytackle() {
  const bool tackle = wm::situation.BallFree ? tackleFreeBall() : tackleControlledBall();
  return tackle && !tackleWouldCharge();
}

int Handleball::Tackle() {
  const MySelf& me = wm::Self;
  const AngleDeg bf = me.bodyfacing;
  // Push along the body when facing forward, else behind it; near the own
  // goal the split turns so that the ball goes out toward the near wing.
  float power = std::fabs(bf) <= 90 ? 100.0f : -100.0f;
  if (me.pos.x < -20 && me.pos.y < -5.2f) {
    power = bf < 30 ? 100.0f : -100.0f;
  } else if (me.pos.x < -20 && me.pos.y > 5.2f) {
    power = bf > -30 ? 100.0f : -100.0f;
  }
  Command command;
  command.Tackle(power);
  Agent::mediator.enroll(command, Action_tackle, kTacklePriority);
  return 1;
}

bool Handleball::ShootTackle() {
  const double estimate = tackleEstimate(ballInBodyFrame());
  return estimate >= 0.9 && estimate <= kTackleCeiling;
}

bool Handleball::CanShootTackle() {
  const MySelf& me = wm::Self;
  Field& field = wm::FieldInfo;
  if (me.balldist > kTackleReach) return false;
  if (!facingBetween(Vector(52.5f, -6.7f), Vector(52.5f, 6.7f))) return false;
  if (!wm::PitchInfo.WithInShootField(me.pos)) return false;
  if (!ShootTackle()) return false;
  if (passable || shootable) return false;
  // With no opponent visible the lists give the placeholder player at the
  // centre spot, never ahead of a player in the shoot field.
  if (!(field.TheirPlayer_Close2Me(0).distance < 2)) return false;
  if (!(field.TheirPlayer_Close2Ball(0).pos.x > me.pos.x)) return false;
  return !tackleWouldCharge();
}

bool Handleball::TryClearballTackle() {
  if (!wm::ball.kickable()) return false;
  const double threshold = wm::Self.IsBack() ? 0.85 : 0.75;
  return tackleEstimate(wm::ball.pos - wm::Self.pos) > threshold;
}

int Handleball::Robball() {
  const MySelf& me = wm::Self;
  const Situation& situation = wm::situation;
  const Ball& ball = wm::ball;
  Field& field = wm::FieldInfo;
  const Vector bpos = ball.pos;
  const float x = me.pos.x;
  const float y = me.pos.y;
  const UNum N = Agent::MyNumber;

  // Where the ball will be next cycle, or half-way to where its holder will
  // be when an opponent has it.
  Vector target = ball.PredictPos(1);
  if (!situation.BallFree && !Player::IsMyPlayer(situation.ballcontroller))
    target = (target + wm::GetPlayer(situation.ballcontroller).PredictPos(1)) / 2;

  PrioredCommand best;
  Agent::mediator.Getbestaction(best);
  const ActionType B = best.GetActionType();

  if (me.stamina < 1000) return 0;
  if ((N == 2 || N == 4) && x > -36 && field.NumTeammatesWithin(3.5f, bpos) > 0) return 0;
  if (me.IsBack() && x > -20 && me.balldist > 5 && bpos.x > x + 5) return 0;
  if (situation.myside_c || (me.IsBack() && x > 5)) return 0;
  if (me.IsBack() && bpos.x > x && me.balldist > 3) {
    // A back goes after a ball ahead of him only when it lies on his line
    // from the middle of the own goal.
    const Vector goal(-52, 0);
    if (std::fabs((me.pos - goal).Angle() - (bpos - goal).Angle()) > 10) return 0;
  }
  if (me.balldist < 5 && (B == Action_none || best.GetCMDType() == CMD_none)) return press(target, kPressPriority);
  if (bpos.x > -20 && me.balldist < 4 && B == Action_positioning_defense) return press(target, kPressPriority);
  if (bpos.x > x + 2 && bpos.x > -35 && me.balldist < 8 && B == Action_positioning_defense) {
    const UNum promising = situation.most_promising_controller;
    if (Player::IsTheirPlayer(promising) &&
        wm::GetPlayer(promising).IT_inf.IT_cycles - me.IT_inf.IT_cycles < 3)
      return press(target, kPressPriority);
    return 0;
  }
  if (bpos.x > x && bpos.x > -14 && me.balldist < 4 && B == Action_positioning_mark)
    return press(target, kPressPriority);
  {
    // The field lists hold team-mates other than me, so this press needs a
    // list that names the agent.
    const Player& nearest = field.MyPlayer_Close2Ball(0);
    if (nearest.InsideNO == N && nearest.balldist < 15) {
      if (me.stamina > 2500 && bpos.x > x && bpos.x > 30 && me.IsForward()) return press(target, kPressPriority);
      if (me.stamina > 2500 && nearest.balldist < 5 && !me.IsBack()) return press(target, kPressPriority);
    }
  }
  if ((N == 2 || N == 4) && wholeCycles(wm::GetPlayer(situation.most_promising_controller)) - wholeCycles(me) > 3 &&
      x > 0)
    return 0;
  if (N == 2 && situation.BallFree && bpos.y > 16 && B == Action_positioning_defense &&
      field.NumOppWithin(Rect(-52, x, 16, 34)) <= 1) {
    // The opponent first at the ball must be about as near it as I am.
    // Beside the ball being wider than me or level with me, a close race
    // for it also lets him go: the difference of the whole interception
    // cycles of the two.
    const Player& rival = field.TheirPlayer_CtrlOfBall(0);
    const float cycleGap = wholeCycles(me) - wholeCycles(rival);
    if (std::fabs(rival.balldist - me.balldist) < 5 &&
        (bpos.y > y || std::fabs(bpos.y - y) < 2.3f || (cycleGap >= -5 && cycleGap <= 5)))
      return press(target, 26.0f);
  }
  if (Perceptron::TheirTeamid == 2) {
    const bool deepMid = N >= 6 && N <= 8 && x <= -36 && std::fabs(y) <= 20 && me.balldist <= 5 &&
                         B == Action_positioning_defense && bpos.x < -36 && std::fabs(bpos.y) <= 20;
    const bool deepBack = N >= 2 && N <= 4 && me.balldist < 3.5f && B == Action_positioning_defense &&
                          std::fabs(y) < 15 && x < -36;
    if (deepMid || deepBack) return press(target, 1.5f);
  }
  return 0;
}
