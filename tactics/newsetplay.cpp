#include "tactics/newsetplay.h"

#include <cmath>
#include <cstdlib>

#include "base/line.h"
#include "base/rect.h"
#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/field_param.h"
#include "runtime/my_error.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "worldmodel/wm.h"

UNum Newsetplay::JudgeExecutor() {
  const UNum named = namedTaker();
  if (named > 0 && !takerOverdue(named)) return named;
  // A team-mate on the ball takes the kick, also one the model has not
  // identified yet: naming him keeps the others from walking to the ball.
  const UNum controller = wm::situation.ballcontroller;
  if (Player::IsMyPlayer(controller) && controller != wm::FieldInfo.mygoalie) return controller;
  return searchCandidate();
}

UNum Newsetplay::namedTaker() const {
  const Vector B = wm::ball.pos;
  const Situation& situation = wm::situation;
  const PlayMode mode = situation.playmode;
  const MySelf& me = wm::Self;
  const bool leftMid = me.IsLeft() && me.IsMidFielder();
  const bool rightMid = me.IsRight() && me.IsMidFielder();
  const int goalie = FieldParam::FP_goalie_number;
  const int configured = ClientParam::Number;

  if (std::fabs(B.y) < 20.0f && B.x < -36.0f) return goalie;
  if (Perceptron::TheirTeamid == 3 && B.x > 0) return 10;
  if (mode == PM_My_Corner_Kick || mode == PM_My_BackPass) {
    if (B.y < 0) return leftMid ? configured : 8;
    return rightMid ? configured : 7;
  }
  if ((mode == PM_My_Goal_Kick || (mode == PM_My_Free_Kick && situation.ballcontroller == 1)) &&
      situation.IsGoalieKick && std::fabs(B.y) <= 33.0f)
    return goalie;
  const bool freeKickOrKickIn = mode == PM_My_Free_Kick || mode == PM_My_Kick_In;
  if (B.x >= -15.0f && B.y <= -19.0f && freeKickOrKickIn) return leftMid ? configured : 8;
  if (B.x >= -15.0f && B.y >= 19.0f && freeKickOrKickIn) return rightMid ? configured : 7;
  if (B.x < -15.0f && B.y < -20.0f) return me.IsBackRight() ? configured : 4;
  if (B.x < -15.0f && B.y > 20.0f) return me.IsBackLeft() ? configured : 2;
  if (wm::ball.kickable() && wm::PitchInfo.WithInPenaltyfield(B)) return Agent::MyNumber;
  if (mode == PM_My_Kick_Off && me.IsForward() && me.IsMid()) return Agent::MyNumber;
  return 0;
}

bool Newsetplay::earlyPhase() { return Elapsed() < ServerParam::drop_ball_time / 4; }

bool Newsetplay::takerOverdue(UNum named) {
  // The taker a rule names may be far off, too tired to come in time, or
  // not think himself the taker at all: the goalkeeper, whose own model
  // need not give him the restart that his team-mates' models give him,
  // walks back to his goal. He has the early phase, a quarter of the
  // referee's wait (25 of its 100 cycles), to reach the ball; then the
  // team-mate nearest it takes over. What remains leaves a walk of 20 m at
  // the set-play pace (some 30 cycles) and the taker's wait at the ball:
  // his kick goes out at 62 cycles, a few later while team-mates still ask
  // for the ball, and so some 30 cycles before the referee would drop it.
  const Situation& s = wm::situation;
  if (!IsOwnRestart(s.playmode) || ServerParam::drop_ball_time <= 0 || earlyPhase()) return false;
  const bool onTheBall = named == Agent::MyNumber ? wm::ball.kickable() : s.ballcontroller == named;
  return !onTheBall;
}

UNum Newsetplay::searchCandidate() {
  // Once a cycle, whoever asks first and whatever Counter then reads.
  if (checkedCycle != wm::situation.CurrentTime) {
    checkedCycle = wm::situation.CurrentTime;
    if (Counter > 0 && Counter % 6 == 0) CheckHeadingAndStamina();
  }

  const Vector B = wm::ball.pos;
  const bool early = earlyPhase();
  Formation& formation = wm::formation;

  UNum best = Agent::MyNumber;
  float bp = B.dist(formation.GetOffensivePoint(wm::Self.attackness, wm::Self.leftness, B));
  float bc = wm::ball.distance;
  for (int i = 2; i <= 11; ++i) {
    if (i == Agent::MyNumber || HeadingToBall[i] < 0.75f) continue;
    const float c = wm::MyPlayer(i).pos.dist(B);
    if (early) {
      // First by how near the ball the formation puts him, then by how near
      // he is now; among near-equals the higher number.
      const float p =
          B.dist(formation.GetOffensivePoint(FieldParam::FP_attackness[i - 1], FieldParam::FP_leftness[i - 1], B));
      if (p > 1.2f * bp) continue;
      bool take = bp > 1.2f * p;
      if (!take) {
        if (c > 1.2f * bc) continue;
        take = bc > 1.2f * c || i > best;
      }
      if (take) {
        best = i;
        bp = p;
        bc = c;
      }
    } else if (bc > 1.1f * c || (c < 1.1f * bc && i > best)) {
      best = i;
      bc = c;
    }
  }
  return best;
}

void Newsetplay::CheckHeadingAndStamina() {
  const Vector B = wm::ball.pos;
  const Time elapsed = wm::situation.CurrentTime - wm::situation.ModeChangedTime;
  const float D = static_cast<float>(ServerParam::drop_ball_time);
  const Vector missing(ServerParam::pitch_length, ServerParam::pitch_width);
  for (int i = 2; i <= 11; ++i) {
    const Player& mate = wm::MyPlayer(i);
    float heading;
    if (Trackmark[i].x > ServerParam::pitch_length / 2 || !mate.pos_valid()) {
      // Unseen: trust fades as the restart drags on.
      heading = D > 0 ? 1.0f - 2.0f * static_cast<float>(elapsed) / D : 0.0f;
    } else {
      const Vector moved = mate.pos - Trackmark[i];
      const Vector toBall = B - mate.pos;
      const float d = toBall.mod();
      if (d < 1.0f) {
        heading = 1.0f;
      } else {
        const float along = (moved.x * toBall.x + moved.y * toBall.y) / d;
        heading = (along / ClientParam::setplay_speed + 1.0f) / 2.0f;
      }
    }
    pose_limitation(heading, 0.0f, 1.0f);
    HeadingToBall[i] = heading;
    Trackmark[i] = mate.pos_valid() ? mate.pos : missing;
  }
}

void Newsetplay::NoteBallPlayed() {
  ballPlayed = true;
  ballPlayedMode = wm::situation.ModeChangedTime;
}

bool Newsetplay::BallPlayed() const { return ballPlayed && ballPlayedMode == wm::situation.ModeChangedTime; }

// ---- One cycle of the own set play ----------------------------------------

namespace {

// The team-mate positions kept at the last heading check mark a missing one
// with this point.
Vector missingMark() { return Vector(ServerParam::pitch_length, ServerParam::pitch_width); }

// The counter at the switch to waiting at the ball: it reaches the wait time
// after the wait, or earlier when fewer cycles than that remain before the
// referee would drop the ball.
Time waitCounter() {
  const Time w = ClientParam::setplay_wait_time;
  return Max<Time>(0, 2 * w + Set_Play::Elapsed() - ServerParam::drop_ball_time);
}

// A team-mate other than the taker has the ball: he is the agent or nearer
// the ball than the agent, and at a goalkeeper's kick he may be the
// goalkeeper.
bool mateHasTheBall() {
  const Situation& s = wm::situation;
  const UNum c = s.ballcontroller;
  if (!Player::IsMyPlayer(c)) return false;
  const bool near = c == Agent::MyNumber || wm::MyPlayer(c).balldist < 0.9f * wm::ball.distance;
  return near && (s.IsGoalieKick || c != wm::FieldInfo.mygoalie);
}

}  // namespace

int Newsetplay::going() {
  if (!wm::ball.pos_valid()) return 0;
  Situation& s = wm::situation;

  if (s.IsSetPlayState(SPST_Initialize)) {
    Counter = 0;
    for (int i = 1; i <= 11; ++i) {
      const Player& mate = wm::MyPlayer(i);
      Trackmark[i] = mate.pos_valid() ? mate.pos : missingMark();
      HeadingToBall[i] = 1.0f;
    }
    s.ChangeSetPlay(SPST_Prego);
  }

  // Team-mates wait in SPST_ExecWait while one of them holds the ball, and
  // do not judge the taker again. A holder who leaves the ball without
  // kicking it (the goalkeeper whose own model does not give him the
  // restart walks back to his goal) hands the restart back to the judgement.
  if (s.IsSetPlayState(SPST_ExecWait) && Executor != Agent::MyNumber && !mateHasTheBall()) {
    s.ChangeSetPlay(SPST_Prego);
  }

  switch (s.SetPlayState) {
    case SPST_Prego:
      Executor = JudgeExecutor();
      if (Executor == Agent::MyNumber) {
        if (!ExecutorGo()) {
          s.ChangeSetPlay(SPST_ExecWait);
          Counter = waitCounter();
        }
      } else {
        Agent::positioning.Position();
        if (Set_Play::Elapsed() > 6 && mateHasTheBall()) {
          s.ChangeSetPlay(SPST_ExecWait);
          Counter = waitCounter();
        }
      }
      break;
    case SPST_ExecWait:
    case SPST_Executing:
      my_error("On Execute %d", Executor);
      if (Executor == Agent::MyNumber) {
        Execute();
      } else {
        Agent::positioning.Position();
      }
      break;
    default:
      my_error("Should not get here!!");
      break;
  }
  ++Counter;
  return 1;
}

// ---- The taker ---------------------------------------------------------------

namespace {

// The taker stands ready within this of the ball.
float readyDistance() { return ClientParam::reliable_kickarea; }

// Off the direction to its approach point by more than this, the taker turns
// before it steps.
constexpr float kApproachTurn = 15.0f;
// Facing the direction of its restart within this, the taker at the ball
// turns no more.
constexpr float kRestartFacingTolerance = 3.0f;
// Nearer its approach point than this, with the ball kickable, it is there.
constexpr float kApproachReached = 0.1f;

// The body turn of a taker ready at the ball, by the kind of restart; false
// when the restart asks for none.
bool restartFacing(Vector& toward) {
  const Situation& s = wm::situation;
  const Vector me = wm::Self.pos;
  const PlayMode mode = s.playmode;
  const auto after = [&](PlayMode m) { return mode == m || (mode == PM_My_Free_Kick && s.Lastplaymode == m); };
  if (mode == PM_My_Kick_In || after(PM_My_BackPass)) {
    toward = Vector(me.x, 0);
  } else if (mode == PM_My_Corner_Kick) {
    toward = Vector(40, me.y > 0 ? 20.0f : -20.0f);
  } else if (after(PM_My_Offside_Kick) || after(PM_My_Free_Kick_Fault)) {
    toward = Vector(ServerParam::semi_pitch_length, me.y);
  } else {
    return false;
  }
  return true;
}

// The kick-off taker with the ball kickable but not yet close: the first
// matching turn by where the ball lies.
void kickOffFacing() {
  Behaviors& motion = Agent::motion;
  const Vector B = wm::ball.pos;
  const AngleDeg body = wm::Self.bodyfacing;
  if (B.x >= 40) {
    motion.turn_to(Vector(41, 0));
  } else if (B.x <= -36) {
    if (std::fabs(body) > 10) motion.turn_to(Vector(-41, 0));
  } else if (std::fabs(B.y) > 33) {
    motion.turn_to(B.y > 33 ? 270.0f : 90.0f);
  } else if (std::fabs(body) > 10 && std::fabs(B.y) < 19) {
    motion.turn_to(0.0f);
  } else if (std::fabs(B.y) >= 19 && std::fabs(B.y) <= 25) {
    motion.turn_to(B.y > 0 ? -60.0f : 60.0f);
  } else if (std::fabs(B.y) > 25) {
    motion.turn_to(B.y > 0 ? -90.0f : 90.0f);
  }
}

// How long after the restart began the taker waits before a kick of its
// kind: the given cycles, but never into the last setplay_wait_time cycles
// before the referee would drop the ball.
Time kickWait(Time cycles) {
  const Time D = ServerParam::drop_ball_time;
  return D > 0 ? Max<Time>(0, Min(cycles, D - ClientParam::setplay_wait_time)) : cycles;
}

}  // namespace

void Newsetplay::kickToward(float speed, AngleDeg direction, KK_Mode mode, ActionType type, float priority) {
  Command kick;
  Skill::kick.smartkick(speed, direction, kick, mode);
  Agent::mediator.enroll(kick, type, priority);
  lastKick = KickWish{speed, direction, mode, type, priority, wm::situation.CurrentTime};
}

bool Newsetplay::KickOn() {
  const Situation& s = wm::situation;
  // Only the kick of the restart whose taker the agent is, while no dash
  // came between.
  if (!s.TakerRuleHolds() || !s.TakerMayKick() || !wm::ball.kickable() || lastKick.cycle < s.StopTime) return false;
  Command kick;
  Skill::kick.smartkick(lastKick.speed, lastKick.direction, kick, lastKick.mode);
  return Agent::mediator.enroll(kick, lastKick.type, lastKick.priority);
}

bool Newsetplay::TakerGoesNow() const { return executorgo && executorgoTime == wm::situation.CurrentTime; }

AngleDeg Newsetplay::GetFaceAngle() const {
  const Vector me = wm::Self.pos;
  const float W = ServerParam::pitch_width;
  const bool right = me.y > 0;
  const Vector P1(me.x, right ? W / 4 : -W / 4);
  const Vector post = right ? wm::PitchInfo.l_theirgoalpost : wm::PitchInfo.r_theirgoalpost;
  struct Pull {
    Vector point;
    AngleDeg direction;
  };
  const Pull pulls[] = {
      {Vector(me.x, 0), 0.0f},
      {P1, (post - P1).Angle()},
      {Vector(me.x, right ? W / 2 : -W / 2), right ? -90.0f : 90.0f},
  };
  float sum = 0;
  float weights = 0;
  for (const Pull& p : pulls) {
    const float w = 1.0f / ((p.point - me).mod2() + 0.01f);
    sum += w * p.direction;
    weights += w;
  }
  return sum / weights;
}

bool Newsetplay::ExecutorGo() {
  executorgo = false;
  const Ball& ball = wm::ball;
  const MySelf& self = wm::Self;
  Behaviors& motion = Agent::motion;

  if (ball.kickable() && self.balldist < readyDistance()) {
    // A turn that would hardly change the facing is left out: it ties with
    // the taker's fallback kick and, enrolled first, would win every cycle.
    Vector toward;
    if (restartFacing(toward) && AngleDif((toward - self.pos).Angle(), self.bodyfacing) > kRestartFacingTolerance) {
      motion.turn_to(toward);
    }
    return false;
  }
  const Vector E = ball.pos - Polar2Vector(readyDistance() - ServerParam::ball_size, GetFaceAngle());
  if (wm::situation.playmode == PM_My_Kick_Off && ball.kickable()) {
    kickOffFacing();
    return false;
  }
  if (motion.smartgoto(E, ClientParam::setplay_speed)) {
    executorgo = true;
    executorgoTime = wm::situation.CurrentTime;
    return true;
  }
  // Within the move tolerance of its approach point: the last bit by a turn
  // or a short dash.
  const float gap = self.pos.dist(E);
  if (gap > kApproachReached || !ball.kickable()) {
    if (AngleDif((E - self.pos).Angle(), self.bodyfacing) > kApproachTurn) {
      motion.turn_to(E);
    } else {
      motion.run(ball.kickable() ? gap * (1 - ServerParam::player_decay) : gap);
    }
    executorgo = true;
    executorgoTime = wm::situation.CurrentTime;
    return true;
  }
  return false;
}

void Newsetplay::Execute() {
  if (ExecutorGo()) return;
  Situation& s = wm::situation;
  const MySelf& self = wm::Self;
  const Ball& ball = wm::ball;
  const PlayMode mode = s.playmode;

  // A team-mate asks for the ball: hold the kick while he asks, but not into
  // the last cycles before the referee would drop the ball, where the hold
  // and the wait for the fallback kick still have to fit.
  if (Agent::handleball.CanNotPass() && deadtime <= 79 && mode != PM_My_Kick_Off && self.pos.x < 32 &&
      !DropBallWithin(2 * ClientParam::setplay_wait_time)) {
    WaitTime = 10;
  }
  --WaitTime;
  if (WaitTime > 1) return;
  ++deadtime;

  const Time elapsed = std::abs(s.ModeChangedTime - s.CurrentTime);
  const Time passFrom = kickWait(30);
  const Time clearFrom = kickWait(62);
  if (mode == PM_My_Kick_Off && Rect(-0.5f, 0.5f, -0.5f, 0.5f).IsWithin(ball.pos)) {
    if (Perceptron::TheirTeamid == 3) {
      kickToward(1.5f, -179, KK_fast, Action_clear, 2.0f);
    } else {
      kickToward(2.7f, 125, KK_fast, Action_clear, 2.0f);
    }
    return;
  }

  if (CanExecute()) {
    s.ChangeSetPlay(SPST_Executing);
    if (canpass) {
      if (elapsed >= passFrom) {
        const PassInfo& pass = Agent::handleball.logpass;
        const Vector receiver = wm::GetPlayer(pass.Receiver()).pos;
        kickToward(pass.PassSpeed(), (receiver - ball.pos).Angle(), KK_slow, Action_pass, 5.0f);
        s.LastPassTime = s.CurrentTime;
        s.LastExecuter = static_cast<float>(Executor);
      }
    } else if (mode == PM_My_Corner_Kick) {
      kickToward(2.7f, (Vector(45, ball.pos.y < 0 ? -26.0f : 26.0f) - ball.pos).Angle(), KK_slow, Action_clear, 3.0f);
    } else if (elapsed >= clearFrom && self.pos.x <= 48) {
      const float side = self.pos.y <= 0 ? -1.0f : 1.0f;
      float a = self.IsBack() ? -10.0f : -7.0f;
      if (ball.pos.dist(Vector(36, 20)) < 1 || ball.pos.dist(Vector(36, -20)) < 1) a = -45.0f;
      kickToward(2.7f, side * a, KK_slow, Action_clear, 3.0f);
    } else if (elapsed >= clearFrom) {
      // Deep at their goal line: toward the nearest team-mate in sight, else
      // into the middle in front of their goal.
      Field& field = wm::FieldInfo;
      const Vector target = field.Num_MyVisiblePlayers() > 0 ? wm::MyPlayer(field.MyPlayer_Close2Me2(0)).pos
                                                              : Vector(ServerParam::semi_pitch_length - 12, 0);
      kickToward(2.0f, (target - ball.pos).Angle(), KK_slow, Action_clear, 3.0f);
    }
    return;
  }

  if (elapsed >= clearFrom) {
    if (self.IsBack()) {
      const float y = self.pos.y;
      const AngleDeg direction = y >= 9.9f ? 60.0f : y >= 0 ? 75.0f : y > -9.9f ? -75.0f : -60.0f;
      kickToward(2.7f, direction, KK_slow, Action_clear, 1.0f);
    } else {
      kickToward(0.8f, 120, KK_slow, Action_clear, 1.0f);
      my_error("Cannot execute");
    }
  }
}

bool Newsetplay::CanExecute() {
  const Situation& s = wm::situation;
  if (s.IsSetPlayState(SPST_Executing) && !RecentSeen()) return false;
  if (wm::Self.stamina < 3500) return false;

  Handleball& handleball = Agent::handleball;
  Pass& search = handleball.pass;
  search.SmartPass(0);
  float best = 0.5f;
  int chosen = -1;
  const int found = Min(search.num_passinfo, Pass::kMaxPassInfo);
  for (int i = 0; i < found; ++i) {
    PassInfo& option = search.passinfo[i];
    if (option.PassSpeed() < 0.7f * ServerParam::kickable_margin) continue;
    const float p = handleball.GetPassPriority(option);
    if (p > best) {
      best = p;
      chosen = i;
    }
  }
  if (chosen >= 0) {
    handleball.logpass = search.passinfo[chosen];
    canpass = true;
    return true;
  }
  canpass = false;
  return Counter > ClientParam::setplay_wait_time || s.IsSetPlayState(SPST_Executing);
}

// ---- Support rules -----------------------------------------------------------

namespace {

Vector offensivePoint(float attackness, float leftness, const Vector& ball) {
  return wm::formation.GetOffensivePoint(attackness, leftness, ball);
}

}  // namespace

bool Newsetplay::ShouldAssist() {
  const Situation& s = wm::situation;
  if (s.IsSetPlayState(SPST_Initialize) || Executor == Agent::MyNumber || !wm::ball.pos_valid()) return false;
  const MySelf& self = wm::Self;
  if (s.IsGoalieKick) return self.IsBack() && !self.Is_goalie;

  const Vector B = wm::ball.pos;
  const Vector mine = offensivePoint(self.attackness, self.leftness, B);
  const float myDistance = B.dist(mine);
  const AngleDeg myDirection = (mine - B).Angle();
  for (int i = 2; i <= 11; ++i) {
    if (i == Agent::MyNumber || i == Executor || !wm::MyPlayer(i).pos_valid()) continue;
    const Vector theirs = offensivePoint(FieldParam::FP_attackness[i - 1], FieldParam::FP_leftness[i - 1], B);
    // A team-mate whose point lies at least as near the ball on the same
    // side of it supports the taker in the agent's place.
    if (B.dist(theirs) <= myDistance && !Line::LineFromTwoPoints(theirs, mine).InBetween(B, theirs, mine) &&
        AngleDif((theirs - B).Angle(), myDirection) <= 60) {
      return false;
    }
  }
  return true;
}

void Newsetplay::AssistGo() {
  Agent::positioning.Offense();
  if (wm::FieldInfo.IsOffside()) return;
  const Situation& s = wm::situation;
  const MySelf& self = wm::Self;
  const Vector B = wm::ball.pos;
  constexpr float step = 2.0f;
  Vector target;
  const bool tooNear = self.balldist < ServerParam::free_kick_buffer - self.kickable_area;
  const bool inOwnArea = s.IsGoalieKick && wm::PitchInfo.WithInPenaltyfield(self.pos);
  if (tooNear || inOwnArea) {
    Vector away = self.pos - B;
    away.Normalize();
    target = self.pos + away * step;
    if (inOwnArea) {
      const int n = Agent::MyNumber;
      if (n == 3 || n == 5) target = self.pos + Vector(step, 0);
      if (n == 2) target = self.pos + Vector(0, step);
      if (n == 4) target = self.pos + Vector(0, -step);
    }
  } else if (s.IsGoalieKick &&
             self.pos.x > ServerParam::penalty_area_length - ServerParam::semi_pitch_length + 5) {
    Vector home = wm::PitchInfo.mygoal - self.pos;
    home.Normalize();
    target = self.pos + home * step;
  } else if (self.balldist > ServerParam::unum_far_length - 5) {
    target = B;
  } else {
    return;
  }
  Agent::motion.smartgoto(target, ClientParam::setplay_speed);
}
