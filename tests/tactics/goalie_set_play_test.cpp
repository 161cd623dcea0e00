#include "tactics/goalie_set_play.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "protocol/perceptron.h"
#include "skills/skill.h"
#include "runtime/server_param.h"
#include "tests/support/decision_scene.h"
#include "tests/support/model_driver.h"
#include "tests/support/sight_scene.h"
#include "tests/support/team_talk.h"
#include "worldmodel/wm.h"

namespace {

using testsupport::Someone;

constexpr Time kCatch = 2000;

// The goalkeeper holding the ball after a catch, the free kick just begun.
class GoalieSetPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartDecision(1, kCatch, PM_My_Free_Kick);
    ClientParam::Number = 1;
    wm::Self.Is_goalie = true;
    Situation& s = wm::situation;
    s.ModeChangedTime = kCatch;
    s.SightTime = kCatch;
    s.IsGoalieKick = true;
    s.SetPlayState = SPST_Initialize;
    hold({-48, 2});
  }
  void TearDown() override {
    ClientParam::Number = 0;
    testsupport::EndDecision();
  }

  // The goalkeeper at `at` with the ball at its feet.
  void hold(const Vector& at) {
    testsupport::PlaceSelf(at);
    testsupport::PlaceBall(at + Vector(0.5f, 0));
    wm::ball.kick_able = true;
  }
  void next() {
    ++wm::situation.CurrentTime;
    wm::situation.SightTime = wm::situation.CurrentTime;
  }
  testsupport::Decision cycle() {
    next();
    return testsupport::RunDecider([] { Agent::setplay.goaliesetplay.going(); }, false);
  }

  GoalieSetPlay& setplay = Agent::setplay.goaliesetplay;
};

bool queuesKick(const testsupport::Decision& d) {
  for (const testsupport::QueuedCommand& c : d.queue) {
    if (c.type == CMD_kick) return true;
  }
  return false;
}

TEST_F(GoalieSetPlayTest, MovesTheBallToTheSideOfTheArea) {
  setplay.movecount = 2;
  testsupport::Decision d = cycle();
  ASSERT_EQ(d.sent.size(), 1u);
  EXPECT_EQ(d.sent[0].type, CMD_move);
  EXPECT_FLOAT_EQ(d.sent[0].power, -38.5f);
  EXPECT_FLOAT_EQ(d.sent[0].angle, 16);
  ASSERT_EQ(d.queue.size(), 1u);
  EXPECT_EQ(d.queue[0].type, CMD_donothing) << "the mediation sends no second body command";
  EXPECT_EQ(setplay.firstmovetime, kCatch + 1);
  EXPECT_EQ(setplay.movecount, 1);

  // The second move waits until more than 95 cycles after the first.
  hold({-38.5f, 16});
  wm::situation.CurrentTime = kCatch + 96;
  EXPECT_FALSE(setplay.ShouldMove());
  wm::situation.CurrentTime = kCatch + 97;
  EXPECT_TRUE(setplay.ShouldMove());
  EXPECT_EQ(setplay.movecount, 0);

  // Only a count of exactly 2 makes the first move at once.
  for (int count : {1, 3}) {
    setplay.movecount = count;
    setplay.firstmovetime = wm::situation.CurrentTime;
    EXPECT_FALSE(setplay.ShouldMove()) << count;
  }
  wm::situation.playmode = PM_My_Goal_Kick;
  setplay.movecount = 2;
  EXPECT_FALSE(setplay.ShouldMove()) << "no moves at a goal kick";
}

TEST_F(GoalieSetPlayTest, WaitsWhileATeamMateAsksForTheBall) {
  Handleball& handleball = Agent::handleball;
  handleball.heardnewtactics = true;
  handleball.usetactics = TACTICS_PASSREQUEST;
  int idle = 0;
  for (int i = 0; i < 30; ++i) idle += cycle().queue.empty() && setplay.deadtime == 0;
  EXPECT_EQ(idle, 30) << "requests every cycle keep it idle";
  EXPECT_EQ(setplay.deadtime, 0);

  wm::situation.SetPlayState = SPST_ExecWait;  // a restart under way
  setplay.deadtime = 190;
  setplay.WaitTime = 1;
  cycle();
  EXPECT_EQ(setplay.deadtime, 191) << "after 190 acting cycles requests no longer hold it";
  handleball.heardnewtactics = false;
  handleball.usetactics = TACTICS_NONE;
}

TEST_F(GoalieSetPlayTest, NotItsRestartOrNotItsBall) {
  wm::situation.IsGoalieKick = false;
  testsupport::Decision d = cycle();
  EXPECT_TRUE(wm::situation.IsSetPlayState(SPST_ExecWait));
  ASSERT_FALSE(d.queue.empty());
  EXPECT_EQ(d.queue[0].action, Action_positioning_defense) << "to the guard point";

  wm::situation.IsGoalieKick = true;
  testsupport::PlaceBall({-45, 10});
  wm::ball.kick_able = false;
  d = cycle();
  EXPECT_TRUE(wm::situation.IsSetPlayState(SPST_Prego));
  ASSERT_FALSE(d.queue.empty());
  EXPECT_EQ(d.queue[0].action, Action_goto);
  EXPECT_FLOAT_EQ(d.queue[0].raw, 10);
}

// After his goal kick the goalkeeper is its taker until another player has
// touched the ball: a ball of his that stays in the area out of his reach is
// left to the team-mates, not run for and kicked again.
TEST_F(GoalieSetPlayTest, HisGoalKickOutOfReachIsNotRunFor) {
  struct Case {
    bool taker;
    bool intercepts;
    const char* what;
  };
  const Case cases[] = {
      {true, false, "his kick, nobody's touch since: left to the team-mates"},
      {false, true, "another player's touch since: the ball is his to play"},
  };
  for (const Case& c : cases) {
    testsupport::StartDecision(1, kCatch, PM_My_Goal_Kick);
    ClientParam::Number = 1;
    wm::Self.Is_goalie = true;
    if (c.taker) testsupport::MakeRestartTaker(PM_My_Goal_Kick, false);
    Situation& s = wm::situation;
    s.playmode = PM_My_Goal_Kick;
    s.IsGoalieKick = true;
    s.SetPlayState = SPST_Executing;
    testsupport::PlaceSelf({-47, 9});
    testsupport::PlaceBall({-42, 5});
    wm::ball.kick_able = false;
    testsupport::SetInterception(wm::Self, 5, {-42, 5}, (Vector(-42, 5) - Vector(-47, 9)).Angle());
    wm::ball.speed_conf = 1.0f;
    s.BallFree = true;
    s.ballcontroller = -1;
    bool intercepts = false;
    for (const testsupport::QueuedCommand& q : cycle().queue) intercepts |= q.action == Action_interception;
    EXPECT_EQ(intercepts, c.intercepts) << c.what;
  }
}

TEST_F(GoalieSetPlayTest, NudgesTheBallWithoutMovesAfterTwentyCycles) {
  setplay.movecount = 0;
  testsupport::SetBody(0);
  int nudged = 0;
  for (int i = 1; i <= 22 && nudged == 0; ++i) {
    const testsupport::Decision d = cycle();
    if (!d.queue.empty() && d.queue[0].action == Action_smartkick) nudged = i;
  }
  EXPECT_EQ(nudged, 21);
}

TEST_F(GoalieSetPlayTest, ClearsBeforeTheRefereeWouldDropTheBall) {
  // A goal kick without a safe pass waits; before the drop ball the
  // goalkeeper clears instead of losing the ball in front of its goal, twice
  // the set-play wait before it: the goal kick goes on until the ball has
  // left the area, which a team-mate meeting it there may take a while to
  // see to.
  wm::situation.playmode = PM_My_Goal_Kick;
  wm::situation.SetPlayState = SPST_ExecWait;
  hold({-47, 9});
  const Time last = ServerParam::drop_ball_time - 2 * ClientParam::setplay_wait_time;
  wm::situation.CurrentTime = kCatch + last - 2;
  EXPECT_TRUE(cycle().queue.empty()) << "no safe pass: waits";
  const testsupport::Decision d = cycle();
  ASSERT_EQ(d.queue.size(), 1u);
  EXPECT_EQ(d.queue[0].action, Action_clear);
  EXPECT_EQ(d.queue[0].type, CMD_kick);
  EXPECT_TRUE(Agent::goalie.GoalieJustKicked);
  EXPECT_TRUE(wm::situation.IsSetPlayState(SPST_Executing));
  Agent::goalie.GoalieJustKicked = false;
}

TEST_F(GoalieSetPlayTest, TheFreeKickTimelineFitsTheDropBallTime) {
  // After a catch, nobody near: the first move to the side of the area at
  // once, the second one past 95 cycles (scaled with the drop-ball time the
  // server announced), and from there the kick toward team-mate 4.
  struct Case {
    int drop;
    Time secondMove;  // cycles after the first move
  };
  for (const Case& c : {Case{200, 96}, Case{100, 48}}) {
    SetUp();
    ServerParam::drop_ball_time = c.drop;
    setplay.movecount = 2;
    testsupport::SetBody(0);
    testsupport::PlaceMate(4, Someone({-30, -20}));
    Time firstMove = -1;
    Time secondMove = -1;
    Time kicked = -1;
    for (int i = 0; i < c.drop && kicked < 0; ++i) {
      const testsupport::Decision d = cycle();
      for (const Command& sent : d.sent) {
        if (sent.type != CMD_move) continue;
        hold(Vector(sent.power, sent.angle));
        (firstMove < 0 ? firstMove : secondMove) = wm::situation.CurrentTime;
      }
      if (queuesKick(d)) kicked = wm::situation.CurrentTime;
    }
    SCOPED_TRACE(c.drop);
    EXPECT_EQ(firstMove, kCatch + 1);
    EXPECT_EQ(secondMove - firstMove, c.secondMove);
    EXPECT_EQ(kicked, secondMove + 1) << "from the second spot at once";
    EXPECT_LT(kicked - kCatch, c.drop - ClientParam::setplay_wait_time);
    TearDown();
  }
  SetUp();
}

TEST_F(GoalieSetPlayTest, RequestsEveryCycleHoldItOnlyUntilShortlyBeforeTheDropBall) {
  // A goal kick, the goalkeeper 10 m from the ball, while tired team-mates
  // ask for the ball every cycle. He walks up at once (arriving the next
  // cycle here): the requests hold his kick, not his walk, until 3w before
  // the drop ball, and his kick 2w before it still goes out, as a
  // clearance without a safe pass.
  const Time w = ClientParam::setplay_wait_time;
  const std::string request = testsupport::TiredMatesRequest(kCatch);
  ASSERT_FALSE(request.empty());
  const Vector ball(-47, 9.16f);
  for (const int D : {100, 200}) {
    SetUp();
    ServerParam::drop_ball_time = D;
    wm::situation.playmode = PM_My_Goal_Kick;
    testsupport::PlaceSelf({-50, 0});
    testsupport::PlaceBall(ball);
    wm::ball.kick_able = false;
    Time walked = -1;
    Time kicked = -1;
    for (int i = 0; i < D && kicked < 0; ++i) {
      next();
      testsupport::HearTeamMate(9, request, wm::situation.CurrentTime);
      ASSERT_TRUE(Agent::handleball.CanNotPass());
      const testsupport::Decision d = testsupport::RunDecider([] { Agent::setplay.goaliesetplay.going(); }, false);
      if (!d.queue.empty() && d.queue[0].action == Action_goto && walked < 0) {
        walked = wm::situation.CurrentTime;
        hold(ball - Vector(0.5f, 0));
      }
      if (queuesKick(d)) {
        kicked = wm::situation.CurrentTime;
        EXPECT_EQ(d.queue[0].action, Action_clear) << D;
      }
    }
    EXPECT_EQ(walked - kCatch, 1) << "he walks up while the requests still hold his kick; D " << D;
    EXPECT_EQ(kicked - kCatch, D - 2 * w) << D;
    Agent::goalie.GoalieJustKicked = false;
    TearDown();
  }
  Perceptron::auditorysystem.Clear();
  SetUp();
}

// His free kick placed at the corner of the area after a foul, the ball a
// metre in front of him and just out of his reach: he steps up to it. (A
// walk to a point beside the ball ended there, turning on the spot, until
// the referee dropped the ball.)
TEST_F(GoalieSetPlayTest, StepsIntoReachOfABallJustOutOfIt) {
  const Vector ball(-36, 20.16f);
  testsupport::PlaceSelf({-35.0f, 20.4f});
  testsupport::PlaceBall(ball);
  wm::ball.kick_able = false;
  wm::Self.bodyfacing = (ball - wm::Self.pos).Angle();
  const testsupport::Decision d = cycle();
  ASSERT_FALSE(d.queue.empty());
  EXPECT_EQ(d.queue[0].action, Action_goto);
  EXPECT_EQ(d.queue[0].type, CMD_dash);
}

TEST_F(GoalieSetPlayTest, KickOutTurnsThePassTowardItsReceiver) {
  struct Case {
    AngleDeg off;  // the planned direction minus the direction to the receiver
    AngleDeg kicked;
  };
  const Vector ball = wm::ball.pos;
  testsupport::PlaceMate(4, Someone(ball + Polar2Vector(20, 30)));
  for (const Case& c : {Case{25, 45}, Case{-25, 15}, Case{19, 30}, Case{-19, 30}}) {
    PassInfo& pass = Agent::handleball.logpass;
    pass = PassInfo(4, 2.0f, 30 + c.off);
    wm::situation.SetPlayState = SPST_ExecWait;
    setplay.KickOut();
    EXPECT_NEAR(pass.PassAngle(), c.kicked, 1e-3) << c.off;
    EXPECT_TRUE(wm::situation.IsSetPlayState(SPST_Executing));
    EXPECT_TRUE(Agent::goalie.GoalieJustKicked);
    EXPECT_TRUE(Agent::mediator.IsViewWidthSet());
  }
  Agent::goalie.GoalieJustKicked = false;
}

TEST_F(GoalieSetPlayTest, NoKickToAReceiverInFrontOfTheOwnGoal) {
  wm::situation.CurrentTime = kCatch + 10;
  wm::situation.SightTime = wm::situation.CurrentTime;
  setplay.passpriority = 0.9f;
  Skill::action.lastcatchtime = kCatch - 100;
  struct Case {
    Vector receiver;
    bool kicks;
  };
  for (const Case& c : {Case{{-40, 5}, false}, Case{{-30, 25}, true}}) {
    testsupport::PlaceMate(4, Someone(c.receiver));
    Agent::handleball.logpass = PassInfo(4, 2.0f, (c.receiver - wm::ball.pos).Angle());
    EXPECT_EQ(setplay.CanKickOut(), c.kicks) << c.receiver.x;
  }
  setplay.passpriority = 0.2f;
  EXPECT_FALSE(setplay.CanKickOut()) << "a pass scored 0.2 is not safe enough";
}

TEST_F(GoalieSetPlayTest, CoverOfTheGoal) {
  // The defender on the goal line's middle, 1 m out: the goal shows wide.
  const Vector defender(-51.5f, 0);
  EXPECT_FLOAT_EQ(setplay.CalcAngle(defender + Vector(4, 0), defender),
                  setplay.CalcAngle(defender + Vector(9, 0), defender))
      << "an attacker nearer than 9 counts as 9 away along the same line";
  const float far = setplay.CalcAngle(Vector(-20, 0), defender);
  EXPECT_GT(far, 0);
  EXPECT_LT(far, 1);
  EXPECT_EQ(setplay.CalcAngle(Vector(-20, 0), Vector(-52.5f, 20)), 1.0f)
      << "from beside the goal on its line the goal shows no width: full cover, no division by it";
}

TEST_F(GoalieSetPlayTest, PassScoreBans) {
  // One candidate at a time, the same but for its direction, to a receiver
  // seen well in directions seen well.
  testsupport::SetAllDirConf(1);
  testsupport::PlaceMate(4, Someone({-20, 10}).Role(0.6f, 0.5f));
  Pass& search = Agent::handleball.pass;
  const auto scoreOf = [&](AngleDeg direction) {
    search.num_passinfo = 1;
    search.passinfo[0] = PassInfo(4, 2.0f, direction, 10, 1000, -1, Vector(-20, 10));
    return setplay.CalcPass(Vector(-45, 10));
  };
  const float free = scoreOf(60);
  EXPECT_GT(free, 0);
  EXPECT_FLOAT_EQ(scoreOf(85), free) << "the angle ban lets 85 pass";
  EXPECT_NEAR(scoreOf(90), free / 2, 1e-4) << "half at 90";
  EXPECT_FLOAT_EQ(scoreOf(95), 0) << "none from 95";
  EXPECT_FLOAT_EQ(scoreOf(-10), 0) << "no pass across the front of the goal";

  search.passinfo[0] = PassInfo(4, 2.0f, 60, 10, 0, -1, Vector(-20, 10));
  const float contested = setplay.CalcPass(Vector(-45, 10));
  EXPECT_TRUE(std::isfinite(contested)) << "an opponent already at the ball: a finite score";
  search.num_passinfo = 0;
  EXPECT_FLOAT_EQ(setplay.CalcPass(Vector(-45, 10)), -1) << "no candidate";
}

}  // namespace

// ---------------------------------------------------------------------------
// The ball in the goalkeeper's hands, through the real parser: the server
// keeps it at his side in his body's direction, so a turn moves it and a
// dash carries it, and a held ball that leaves his penalty area is a catch
// fault.

namespace holding {

constexpr double kHeldAt = 0.3 + 0.085;  // player size plus ball size

void placeHeldBall(testsupport::GroundTruth& t) {
  const double body = t.self.body * M_PI / 180.0;
  t.ball = {.x = t.self.x + kHeldAt * std::cos(body), .y = t.self.y + kHeldAt * std::sin(body)};
}

bool inPenaltyArea(const testsupport::BallState& b) {
  return b.x > -ServerParam::semi_pitch_length && b.x < -36 && std::fabs(b.y) < 20.16;
}

// The cycles of the ball's run (as the scene set it off) until the
// goalkeeper's decision sends a catch, at most `cycles`; whether it did.
bool runUntilHisCatch(testsupport::SightScene& scene, int cycles) {
  for (int i = 0; i < cycles; ++i) {
    scene.Roll();
    scene.Step();
    for (const Command& c : testsupport::RunDecision().sent) {
      if (c.type == CMD_catch) return true;
    }
  }
  return false;
}

// The server's catch: he steps up to the ball and turns toward it, the ball
// stops there, in his hands, and the referee says so with the free kick.
void serverCatches(testsupport::GroundTruth& t) {
  const double dx = t.ball.x - t.self.x, dy = t.ball.y - t.self.y;
  t.self.body = std::atan2(dy, dx) * 180.0 / M_PI;
  const double step = std::hypot(dx, dy) - kHeldAt;
  t.self.x += step * std::cos(t.self.body * M_PI / 180.0);
  t.self.y += step * std::sin(t.self.body * M_PI / 180.0);
  ++t.self.counters.catch_count;
  placeHeldBall(t);
  const std::string side(1, t.self.side);
  testsupport::Feed(testsupport::HearReferee(t.cycle, "goalie_catch_ball_" + side));
  testsupport::Feed(testsupport::HearReferee(t.cycle, "free_kick_" + side));
}

}  // namespace holding

// Our goalkeeper, on the right, catches a ball an opponent sent along our
// goal line, 0.4 m inside it: the server steps him up to the ball and turns
// him toward it, so he faces the line. With a wide view the sights come
// every other cycle. He never walks to the ball he holds nor dashes with it,
// and the ball stays in the area until his kick.
TEST(GoalieHoldingScene, ABallCaughtRunningAlongTheGoalLineStaysInTheArea) {
  testsupport::SightScene scene('r', 1);
  ClientParam::goalie = true;
  wm::Self.Is_goalie = true;
  testsupport::GroundTruth& truth = scene.truth;
  truth.self = {.side = 'r', .unum = 1, .x = -51.0, .y = 9.04, .body = 91, .view_width = testsupport::ViewWidth::kWide};
  truth.ball = {.x = -51.0, .y = 16.5};
  truth.players = {{.ours = false, .unum = 9, .x = -50.6, .y = 17.0, .body = -100},
                   {.ours = true, .unum = 2, .x = -40, .y = 12}};
  testsupport::Feed(testsupport::HearReferee(1, "play_on"));
  for (int i = 0; i < 3; ++i) scene.Step();
  // The opponent's kick along the line; the goalkeeper catches it when it
  // comes within his reach.
  truth.ball.vx = -0.28;
  truth.ball.vy = -1.98;
  ASSERT_TRUE(holding::runUntilHisCatch(scene, 10)) << "the scene needs his catch";
  ASSERT_LT(truth.ball.x, -51.9) << "caught near the goal line";
  holding::serverCatches(truth);

  int dashes = 0, walks = 0;
  bool kicked = false;
  for (int cycle = 1; cycle <= 120 && !kicked; ++cycle) {
    scene.Step(cycle % 2 == 0);
    ASSERT_TRUE(wm::situation.BallInHands()) << cycle;
    EXPECT_LT(wm::ball.pos.dist(Vector(truth.ball.x, truth.ball.y)), 0.5f) << "the model's ball, cycle " << cycle;
    const testsupport::Decision d = testsupport::RunDecision();
    walks += wm::situation.IsSetPlayState(SPST_Prego);
    for (const Command& c : d.sent) {
      switch (c.type) {
        case CMD_move:
          truth.self.x = c.power;
          truth.self.y = c.angle;
          ++truth.self.counters.move;
          break;
        case CMD_turn:
          truth.self.body = NormalizeAngle(static_cast<float>(truth.self.body + c.angle));
          ++truth.self.counters.turn;
          break;
        case CMD_dash:
          ++dashes;
          truth.self.x += 0.006 * c.power * std::cos(truth.self.body * M_PI / 180.0);
          truth.self.y += 0.006 * c.power * std::sin(truth.self.body * M_PI / 180.0);
          ++truth.self.counters.dash;
          break;
        case CMD_kick: kicked = true; break;
        default: break;
      }
    }
    if (kicked) break;
    holding::placeHeldBall(truth);
    EXPECT_TRUE(holding::inPenaltyArea(truth.ball)) << "cycle " << cycle << ": " << truth.ball.x << " " << truth.ball.y;
  }
  EXPECT_EQ(dashes, 0);
  EXPECT_EQ(walks, 0);
}

// A shot the goalkeeper catches just before his goal line: his estimate of
// the ball, carried on, lies behind the line by the time the free kick is
// heard with the catch. The ball is in his hands at once, so the restart
// is his, and he takes it.
TEST(GoalieHoldingScene, TheFreeKickAfterHisCatchIsHisWhereverHisEstimateRanTheBall) {
  testsupport::SightScene scene('l', 1);
  ClientParam::goalie = true;
  wm::Self.Is_goalie = true;
  testsupport::GroundTruth& truth = scene.truth;
  truth.self = {.side = 'l', .unum = 1, .x = -51.6, .y = 1.0, .body = 0, .view_width = testsupport::ViewWidth::kNarrow};
  truth.ball = {.x = -36.5, .y = 2.6};
  truth.players = {{.ours = false, .unum = 9, .x = -36.0, .y = 2.6, .body = 180}};
  testsupport::Feed(testsupport::HearReferee(1, "play_on"));
  for (int i = 0; i < 3; ++i) scene.Step();
  truth.ball.vx = -2.6;
  ASSERT_TRUE(holding::runUntilHisCatch(scene, 12)) << "the scene needs his catch";
  ASSERT_LT(truth.ball.x + truth.ball.vx, -ServerParam::semi_pitch_length) << "run on, the ball would be behind the line";
  holding::serverCatches(truth);
  scene.Step(false);
  EXPECT_TRUE(wm::situation.BallInHands());
  EXPECT_TRUE(wm::situation.IsGoalieKick) << "his restart";
  bool moves = false;
  for (const Command& c : testsupport::RunDecision().sent) moves = moves || c.type == CMD_move;
  EXPECT_TRUE(moves) << "he carries the ball to the side of his area, not walks to his guard point";
}
