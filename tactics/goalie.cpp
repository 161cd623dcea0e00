#include "tactics/goalie.h"

#include <cmath>

#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/field_param.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "worldmodel/wm.h"

namespace {

// The ball matters while it is this far up the pitch from the own goal
// line, or this near.
constexpr float kCareDepth = 40.0f;
constexpr float kCareDistance = 30.0f;
// The goalkeeper catches only this far in front of its goal line.
constexpr float kCatchLineX = -34.5f;
// A kick-out no longer stops the catch once an opponent is this near the
// ball, or the ball runs back or slows below this share of the kick-out's
// least speed.
constexpr float kKickedOpponentNear = 7.0f;
constexpr float kKickedSlowShare = 0.9f;
// A ball nearer than this share of the catch length is caught at once.
constexpr float kCatchAtOnceShare = 0.85f;
// The catch waits while the ball comes on to within this share of its
// distance.
constexpr float kCatchWaitShare = 0.9f;
constexpr float kGuardDepth = 10.0f;
constexpr float kSideKickSpeed = 2.7f;
constexpr float kSideKickPriority = 3.0f;
// The ball's slow-down used by the shot test: a ball rolls speed / 0.06.
constexpr float kRollDivisor = 0.06f;
// A team-mate holding the ball farther than this keeps the goalkeeper in.
constexpr float kMateHoldsFar = 3.5f;
constexpr float kOutCycles = 3.0f;

float semiLength() { return ServerParam::semi_pitch_length; }

}  // namespace

bool Goalie::inPenaltyArea(const Vector& p) { return wm::PitchInfo.my_penaltyarea.IsWithin(p); }

float Goalie::reachAt(const Vector& p) {
  return inPenaltyArea(p) && !wm::situation.CatchIsBackPass() ? ServerParam::catch_area_l
                                                               : ServerParam::kickable_area;
}

// The lists of the field analysis and the interception module hold numbers
// from earlier cycles past their counts: with nobody visible nobody is near.
float Goalie::nearestOpponentToBall() {
  Field& field = wm::FieldInfo;
  if (field.Num_TheirVisiblePlayers() <= 0) return ServerParam::pitch_diameter;
  return field.TheirPlayer_Close2Ball(0).balldist;
}

float Goalie::mateCycles(int i) {
  if (i < 0 || i >= wm::FieldInfo.Num_MyVisiblePlayers()) return 1000.0f;
  return Skill::interception.MyPlayer_CtrlOfBall(i)->IT_inf.IT_cycles;
}

float Goalie::fastestOpponentCycles() {
  if (wm::FieldInfo.Num_TheirVisiblePlayers() <= 0) return 1000.0f;
  return Skill::interception.TheirPlayer_CtrlOfBall(0)->IT_inf.IT_cycles;
}

void Goalie::setBottomline() {
  const float x = ClientParam::safecatch_width - semiLength();
  bottomline = Line::LineFromTwoPoints(Vector(x, 0), Vector(x, 1));
}

bool Goalie::Ifcare() { return wm::ball.pos.x < kCareDepth - semiLength() || wm::ball.distance < kCareDistance; }

Vector Goalie::GetGuardPoint() { return Vector(kGuardDepth - semiLength(), 0); }

void Goalie::Dawdle() { GoalieRunto(GetGuardPoint(), 0, ClientParam::setplay_speed); }

int Goalie::Smartgoalie() {
  num_PIT_infos = 0;
  setBottomline();
  Perceptron::visualsystem.DoGoalieLook(1.0f);

  Ball& ball = wm::ball;
  const bool ball_runs_off =
      !ball.kickable() && ball.speed_valid() &&
      (ball.global_vel.x < 0 || ball.speed < kKickedSlowShare * ClientParam::goalie_kick_min_vel);
  if (ball.distance > ServerParam::catch_area_l || nearestOpponentToBall() < kKickedOpponentNear || ball_runs_off) {
    GoalieJustKicked = false;
  }

  if (!Ifcare()) {
    Dawdle();
    return 1;
  }

  // A team-mate's kick is not caught: the referee would give the opponents
  // an indirect free kick in the area. Such a ball is played as one out of
  // catching reach.
  const bool may_catch = !wm::situation.CatchIsBackPass();
  if (may_catch && ball.catchable() && wm::Self.pos.x < kCatchLineX && !GoalieJustKicked) {
    if (!CatchWait() && wm::PitchInfo.WithInPenaltyfield(ball.pos)) {
      Catchball();
      Agent::mediator.SetViewWidth(VW_Narrow);
      return 1;
    }
    return OneCycleIT() ? 1 : 0;
  }

  // The goalkeeper who took the restart's kick plays the ball again only
  // while it is still at his feet and he has not dashed; after that he
  // leaves it to another player, which the referee would otherwise call a
  // free-kick fault.
  const Situation& situation = wm::situation;
  if (situation.TakerRuleHolds() && !(ball.kickable() && situation.TakerMayKick())) {
    DefendMove();
    return 1;
  }

  if (ball.kickable()) {
    Kickaway();
    return 1;
  }

  const MySelf& self = wm::Self;
  if (ball.pos_valid() && ball.speed_valid() &&
      GetInterceptionInfo(ball.pos, ball.global_vel, self.pos, self.global_vel, self.bodyfacing)) {
    minITcycles = PIT_info[0].IT_cycles;
  } else {
    minITcycles = 1000;
  }
  if (!GoalieIntercept()) DefendMove();
  return 1;
}

int Goalie::GoalieDefense() {
  GoalieJustKicked = false;
  if (!Ifcare()) {
    Dawdle();
  } else {
    setBottomline();
    DefendMove();
  }
  return 1;
}

bool Goalie::CatchWait() {
  const Ball& ball = wm::ball;
  if (!wm::situation.BallFree) return false;
  if (ball.distance < kCatchAtOnceShare * ServerParam::catch_area_l) return false;
  const Vector b1 = ball.PredictPos(1);
  if (!wm::PitchInfo.WithInField(b1) || b1.x < ClientParam::safecatch_width - semiLength()) return false;

  const MySelf& self = wm::Self;
  const Vector e1 = self.PredictPos(ServerParam::max_power, 1);
  const Vector e2 = self.PredictPos(-ServerParam::min_power, 1);
  const Line way = Line::LineFromTwoPoints(e1, e2);
  const Vector foot = way.ProjectPoint(b1);
  float d;
  if (way.InBetween(foot, e1, e2)) {
    d = foot.dist(b1);
  } else {
    d = Min(b1.dist(e1), ball.PredictPos(2).dist(e2));
  }
  return kCatchWaitShare * ball.distance > d;
}

void Goalie::Catchball() {
  // Whether to catch is the decision's (a catchable ball, the catch not
  // barred); this only sends it, aimed as the ball's catchability was
  // judged and turned into the server's range as the server would turn it.
  const AngleDeg direction = ServerParam::CatchDirection(wm::ball.CatchAim());
  Skill::action.seize(direction);
  Agent::motion.holdbody(Action_catch);
}

void Goalie::Kickaway() {
  Handleball& handleball = Agent::handleball;
  if (!handleball.pass.SmartPass(0)) {
    Skill::kick.smartkick(ServerParam::ball_speed_max, Skill::clearball.GetClearAngle(), KK_fast);
    return;
  }
  const bool passed = handleball.DoPassDecision();
  if (passed) {
    Command pass;
    const KT_Res res = handleball.pass.pass(handleball.logpass, pass);
    Agent::mediator.enroll(pass, Action_pass, 1.0f);
    Agent::mediator.PassOut.data = res == KT_success;
  }
  // Outside the area the ball goes toward the near touch line, and that
  // kick outranks the pass; inside it only a chosen pass is played, or the
  // clearance when the ball may not be caught either.
  if (!passed && wm::situation.CatchIsBackPass() && wm::PitchInfo.WithInPenaltyfield(wm::ball.pos)) {
    Skill::kick.smartkick(ServerParam::ball_speed_max, Skill::clearball.GetClearAngle(), KK_fast);
  } else if (!wm::PitchInfo.WithInPenaltyfield(wm::ball.pos)) {
    Command side;
    Skill::kick.smartkick(kSideKickSpeed, wm::Self.pos.y >= 0 ? 90.0f : -90.0f, side, KK_fast);
    Agent::mediator.enroll(side, Action_clear, kSideKickPriority);
  }
}

bool Goalie::IsShoot() {
  const Ball& ball = wm::ball;
  if (ball.global_vel.x >= 0 || !wm::situation.BallFree) return false;
  const Ray course(ball.pos, ball.global_vel);
  Vector cross;
  if (!wm::PitchInfo.SideLines[SL_Left].RayIntersection(course, cross) || cross == Vector(0, 0)) return false;
  if (std::fabs(cross.y) > ServerParam::goal_area_width / 2) return false;
  const Vector p = Line(course).intersection(bottomline);
  return ball.speed / kRollDivisor > ball.pos.dist(p);
}

bool Goalie::IfOppkickmore() {
  const Ball& ball = wm::ball;
  const Ray course(ball.pos, ball.vel_angle);
  Vector cross;
  if (!wm::PitchInfo.SideLines[SL_Left].RayIntersection(course, cross)) return true;
  return ballrollingtime(ball.speed, ball.pos.dist(cross)) > fastestOpponentCycles();
}

bool Goalie::IfOut() {
  const Ball& ball = wm::ball;
  const Situation& situation = wm::situation;
  if (!ball.pos_valid()) return false;
  if (Player::IsMyPlayer(situation.ballcontroller) && ball.distance > kMateHoldsFar) return false;
  if (minITcycles < kOutCycles) return true;
  const float opp = fastestOpponentCycles();
  if (!(opp > minITcycles)) return false;
  const float mine = mateCycles(situation.most_promising_controller == FieldParam::FP_goalie_number ? 1 : 0);
  const Vector point = num_PIT_infos > 0 ? PIT_info[0].IT_point : wm::Self.IT_inf.IT_point;
  return mine >= opp || inPenaltyArea(point);
}

float Goalie::dist_to_goal(Vector p) {
  if (std::fabs(p.y) <= ServerParam::goal_width / 2) return p.x + semiLength();
  const Pitch& pitch = wm::PitchInfo;
  return p.dist(p.y > 0 ? pitch.r_mygoalpost : pitch.l_mygoalpost);
}
