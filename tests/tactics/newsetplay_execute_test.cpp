#include <gtest/gtest.h>

#include <string>

#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/field_param.h"
#include "skills/skill.h"
#include "tactics/newsetplay.h"
#include "tests/support/decision_scene.h"
#include "tests/support/pass_scene.h"
#include "tests/support/team_talk.h"
#include "worldmodel/wm.h"

namespace {

using testsupport::Someone;

constexpr int kMe = 7;
constexpr Time kModeChange = 1000;

// The role values of a midfielder and of a back.
constexpr float kMidfield = 0.6f;
constexpr float kBack = 0.3f;

// The own restarts seen from their taker: the agent, number 7, judged the
// taker unless a test says otherwise.
class OwnSetPlayTest : public ::testing::Test {
 protected:
  void SetUp() override { start(PM_My_Free_Kick, 0); }
  void TearDown() override {
    ClientParam::Number = 0;
    testsupport::EndDecision();
  }

  void start(PlayMode mode, Time elapsed) {
    testsupport::StartDecision(kMe, kModeChange + elapsed, mode);
    ClientParam::Number = kMe;
    wm::situation.ModeChangedTime = kModeChange;
    wm::situation.SightTime = kModeChange + elapsed;
    wm::Self.attackness = kMidfield;
    wm::Self.leftness = 0.5f;
  }
  void elapse(Time elapsed) {
    wm::situation.CurrentTime = kModeChange + elapsed;
    wm::situation.SightTime = wm::situation.CurrentTime;
  }
  // The agent at `at` with the ball `ball` away, kickable when near enough.
  void standAt(const Vector& at, const Vector& ball) {
    testsupport::PlaceSelf(at);
    testsupport::PlaceBall(ball);
    wm::ball.kick_able = wm::ball.distance < wm::Self.kickable_area;
  }
  testsupport::Decision run(void (*decide)()) { return testsupport::RunDecider(decide, false); }

  Newsetplay& setplay = Agent::setplay.newsetplay;
};

bool queuesKick(const testsupport::Decision& d) {
  for (const testsupport::QueuedCommand& c : d.queue) {
    if (c.type == CMD_kick) return true;
  }
  return false;
}

// The one kick a wish gives, to compare with what was enrolled.
Command kickFor(float speed, AngleDeg direction, KK_Mode mode) {
  Command c;
  Skill::kick.smartkick(speed, direction, c, mode);
  return c;
}

void expectKick(const testsupport::Decision& d, float speed, AngleDeg direction, KK_Mode mode, ActionType type,
                float priority, const char* what) {
  ASSERT_FALSE(d.queue.empty()) << what;
  const Command wish = kickFor(speed, direction, mode);
  EXPECT_EQ(d.queue[0].type, CMD_kick) << what;
  EXPECT_EQ(d.queue[0].action, type) << what;
  EXPECT_FLOAT_EQ(d.queue[0].raw, priority) << what;
  EXPECT_NEAR(d.queue[0].power, wish.power, 1e-3) << what;
  EXPECT_NEAR(d.queue[0].angle, wish.angle, 1e-3) << what;
}

TEST_F(OwnSetPlayTest, FaceDirectionAcrossThePitch) {
  struct Case {
    Vector at;
    AngleDeg low, high;
    const char* what;
  };
  const Case cases[] = {
      {{20, 0}, 0.0f, 0.5f, "y 0 takes the negative-y branch: a little toward +90"},
      {{20, 0.5f}, -0.5f, 0.0f, "just right of the middle: a little toward -90"},
      {{20, 34}, -90.0f, -89.0f, "at the right touchline: across the pitch"},
      {{20, -34}, 89.0f, 90.0f, "at the left touchline: across the pitch"},
      {{20, 17}, -37.0f, -36.0f, "a quarter out on the right: toward the far post"},
  };
  for (const Case& c : cases) {
    testsupport::PlaceSelf(c.at);
    const AngleDeg face = setplay.GetFaceAngle();
    EXPECT_GE(face, c.low) << c.what;
    EXPECT_LE(face, c.high) << c.what;
  }
}

TEST_F(OwnSetPlayTest, TheTakerTurnsAtTheBallByTheKindOfRestart) {
  struct Case {
    PlayMode mode;
    PlayMode last;
    Vector at;
    bool turns;
    Vector toward;
    const char* what;
  };
  const Case cases[] = {
      {PM_My_Kick_In, PM_Play_On, {10, 33}, true, {10, 0}, "kick-in: toward the middle"},
      {PM_My_Corner_Kick, PM_Play_On, {51, -33}, true, {40, -20}, "corner on the left"},
      {PM_My_Free_Kick, PM_My_Offside_Kick, {-10, 5}, true, {52.5f, 5}, "after offside: down the pitch"},
      {PM_My_Free_Kick, PM_My_BackPass, {-30, 5}, true, {-30, 0}, "after a back pass: to the middle"},
      {PM_My_Goal_Kick, PM_Play_On, {-47, 5}, false, {}, "goal kick: no turn"},
  };
  for (const Case& c : cases) {
    start(c.mode, 10);
    wm::situation.Lastplaymode = c.last;
    standAt(c.at, c.at + Vector(0.6f, 0));
    testsupport::SetBody(180);
    const testsupport::Decision d = run([] { EXPECT_FALSE(Agent::setplay.newsetplay.ExecutorGo()); });
    EXPECT_FALSE(setplay.executorgo) << c.what;
    ASSERT_EQ(d.queue.size(), c.turns ? 1u : 0u) << c.what;
    if (!c.turns) continue;
    Command turn;
    Agent::motion.turn_to(c.toward, turn);
    EXPECT_EQ(d.queue[0].action, Action_turnto) << c.what;
    EXPECT_NEAR(d.queue[0].angle, turn.angle, 1e-3) << c.what;
  }
}

// The stamina reserve is left aside only by the taker whose walk to the ball
// made this very cycle's step: the walk's flag stays set when another player
// became the taker, or the ball was dropped, before the kick.
TEST_F(OwnSetPlayTest, OnlyThisCyclesTakerDashesIntoTheStaminaReserve) {
  struct Case {
    bool walks_now;
    float power;
    const char* what;
  };
  const Case cases[] = {
      {true, 100, "the taker on his way this cycle"},
      {false, 0, "walked the cycle before, another player's restart now: the reserve kept"},
  };
  for (const Case& c : cases) {
    start(PM_My_Kick_In, 9);
    standAt({0, 0}, {20, 0});
    run([] { EXPECT_TRUE(Agent::setplay.newsetplay.ExecutorGo()); });
    elapse(10);
    if (c.walks_now) run([] { EXPECT_TRUE(Agent::setplay.newsetplay.ExecutorGo()); });
    // Below the effort threshold: no power is left above the reserve.
    Skill::action.SetPowerLimits(1500);
    const testsupport::Decision d = testsupport::RunDecider([] { Skill::action.dash(100); }, false);
    ASSERT_EQ(d.sent.size(), 1u) << c.what;
    EXPECT_EQ(d.sent[0].type, CMD_dash) << c.what;
    EXPECT_FLOAT_EQ(d.sent[0].power, c.power) << c.what;
  }
}

TEST_F(OwnSetPlayTest, TheTakerWalksBehindTheBall) {
  standAt({0, 0}, {10, 0});
  testsupport::SetBody(0);
  testsupport::Decision d = run([] { EXPECT_TRUE(Agent::setplay.newsetplay.ExecutorGo()); });
  EXPECT_TRUE(setplay.executorgo);
  ASSERT_EQ(d.queue.size(), 1u);
  EXPECT_EQ(d.queue[0].action, Action_positioning_setplay) << "a set-play walk";

  // The approach point lies 0.915 behind the ball along the face direction
  // (0 at y 0). 0.15 short of it, within the move tolerance, with the body
  // 20 degrees off: a turn toward it.
  const Vector E(10 - (ClientParam::reliable_kickarea - ServerParam::ball_size), 0);
  standAt(E - Vector(0.15f, 0), {10, 0});
  wm::ball.kick_able = false;
  testsupport::SetBody(20);
  d = run([] { EXPECT_TRUE(Agent::setplay.newsetplay.ExecutorGo()); });
  EXPECT_TRUE(setplay.executorgo);
  ASSERT_EQ(d.queue.size(), 1u);
  EXPECT_EQ(d.queue[0].action, Action_turnto);
  testsupport::SetBody(5);
  d = run([] { EXPECT_TRUE(Agent::setplay.newsetplay.ExecutorGo()); });
  ASSERT_EQ(d.queue.size(), 1u);
  EXPECT_EQ(d.queue[0].action, Action_run) << "facing it: a short dash";
}

TEST_F(OwnSetPlayTest, KickOffTakerFacingWhileTheBallIsNotYetClose) {
  struct Case {
    Vector ball;
    AngleDeg body;
    bool turns;
    AngleDeg to;  // a global direction
    const char* what;
  };
  const Case cases[] = {
      {{0, 0}, 30, true, 0, "in the middle, facing off: toward 0"},
      {{0, 0}, 5, false, 0, "in the middle, facing 5: nothing"},
      {{0, 22}, 5, true, -60, "19 to 25 out on the right: -60"},
      {{0, -30}, 5, true, 90, "far out on the left: 90"},
  };
  for (const Case& c : cases) {
    start(PM_My_Kick_Off, 5);
    // Kickable, but farther than the reliable kick area.
    standAt(c.ball - Vector(1.05f, 0), c.ball);
    wm::ball.kick_able = true;
    testsupport::SetBody(c.body);
    const testsupport::Decision d = run([] { EXPECT_FALSE(Agent::setplay.newsetplay.ExecutorGo()); });
    ASSERT_EQ(d.queue.size(), c.turns ? 1u : 0u) << c.what;
    if (!c.turns) continue;
    Command turn;
    Agent::motion.turn_to(c.to, turn);
    EXPECT_NEAR(d.queue[0].angle, turn.angle, 1e-3) << c.what;
  }
}

TEST_F(OwnSetPlayTest, KickOffKicksBackWithoutASearch) {
  struct Case {
    int profile;
    float speed;
    AngleDeg direction;
  };
  for (const Case& c : {Case{0, 2.7f, 125}, Case{3, 1.5f, -179}}) {
    start(PM_My_Kick_Off, 40);
    Perceptron::TheirTeamid = c.profile;
    standAt({-0.5f, 0}, {0, 0});
    const testsupport::Decision d = run([] { Agent::setplay.newsetplay.Execute(); });
    expectKick(d, c.speed, c.direction, KK_fast, Action_clear, 2.0f, "kick-off");
  }
}

TEST_F(OwnSetPlayTest, FallbackKicksWithoutAPass) {
  struct Case {
    PlayMode mode;
    Vector at;
    Vector ball;
    float attackness;
    Time counter;
    Time elapsed;
    float speed;
    AngleDeg direction;  // 360: toward `toward`
    Vector toward;
    float priority;
    const char* what;
  };
  const Time w = 20;
  const Case cases[] = {
      {PM_My_Corner_Kick, {52, 33}, {52.5f, 33.5f}, kMidfield, w + 1, 10, 2.7f, 360, {45, 26}, 3,
       "right corner after the wait: toward (45, 26)"},
      {PM_My_Free_Kick, {30, -10}, {30.6f, -10}, kMidfield, w + 1, 62, 2.7f, 7, {}, 3,
       "at (30, -10) after 62 cycles: s -1, a -7"},
      {PM_My_Free_Kick, {30, 10}, {30.6f, 10}, kBack, w + 1, 62, 2.7f, -10, {}, 3, "a back: a -10"},
      {PM_My_Free_Kick, {35.5f, 20}, {36, 20}, kMidfield, w + 1, 62, 2.7f, -45, {}, 3,
       "the ball at (36, 20): -45"},
      {PM_My_Free_Kick, {30, -10}, {30.6f, -10}, kMidfield, w, 62, 0.8f, 120, {}, 1,
       "within the wait: the weak kick to 120"},
      {PM_My_Free_Kick, {-30, 5}, {-29.4f, 5}, kBack, w, 62, 2.7f, 75, {}, 1, "a back within the wait: 75"},
      {PM_My_Free_Kick, {30, -10}, {30.6f, -10}, kMidfield, w + 1, 61, 0, 0, {}, 0, "before 62: nothing"},
  };
  for (const Case& c : cases) {
    start(c.mode, c.elapsed);
    standAt(c.at, c.ball);
    wm::Self.attackness = c.attackness;
    setplay.Counter = c.counter;
    setplay.WaitTime = 1;
    wm::situation.SetPlayState = SPST_ExecWait;
    const testsupport::Decision d = run([] { Agent::setplay.newsetplay.Execute(); });
    if (c.priority == 0) {
      EXPECT_TRUE(d.queue.empty()) << c.what;
      continue;
    }
    const AngleDeg direction = c.direction == 360 ? (c.toward - c.ball).Angle() : c.direction;
    expectKick(d, c.speed, direction, KK_slow, Action_clear, c.priority, c.what);
    EXPECT_FALSE(setplay.canpass) << c.what;
    EXPECT_EQ(wm::situation.IsSetPlayState(SPST_Executing), c.counter > w) << c.what;
  }
}

// The restart's kick that left the ball at the taker's feet goes on in play
// on, toward the same target, while he has not dashed since: the referee
// takes kicks without a dash between them for one. After a dash, with the
// ball gone, or for another restart's kick, nothing.
TEST_F(OwnSetPlayTest, TheRestartsKickGoesOnWithoutADash) {
  enum Taker { kNone, kTaker, kDashed, kEarlierRestart };
  struct Case {
    Taker taker;
    bool at_feet;
    bool kicks;
    const char* what;
  };
  const Case cases[] = {
      {kTaker, true, true, "the ball still at his feet: the corner's kick goes on"},
      {kDashed, true, false, "dashed since the kick: no kick"},
      {kTaker, false, false, "the ball gone: nothing"},
      {kNone, true, false, "not the taker: nothing"},
      {kEarlierRestart, true, false, "the kick of an earlier restart: nothing"},
  };
  const Vector at(52, 33);
  const Vector ball(52.5f, 33.5f);
  const Vector after(52.2f, 33.1f);
  for (const Case& c : cases) {
    start(PM_My_Corner_Kick, 10);
    standAt(at, ball);
    setplay.Counter = 21;
    setplay.WaitTime = 1;
    wm::situation.SetPlayState = SPST_ExecWait;
    run([] { Agent::setplay.newsetplay.Execute(); });
    // A restart that began after the kick was made.
    if (c.taker == kEarlierRestart) elapse(11);
    if (c.taker != kNone) testsupport::MakeRestartTaker(PM_My_Corner_Kick, c.taker == kDashed);
    wm::situation.playmode = PM_Play_On;
    standAt(at, c.at_feet ? after : Vector(45, 30));
    bool kicked = false;
    const testsupport::Decision d = testsupport::RunDecider([&kicked] { kicked = Agent::setplay.newsetplay.KickOn(); }, false);
    EXPECT_EQ(kicked, c.kicks) << c.what;
    if (!c.kicks) {
      EXPECT_TRUE(d.queue.empty()) << c.what;
      continue;
    }
    expectKick(d, 2.7f, (Vector(45, 26) - ball).Angle(), KK_slow, Action_clear, 3, c.what);
  }
}

TEST_F(OwnSetPlayTest, APassIsKickedFrom30CyclesAfterTheChangeOn) {
  // A free team-mate ahead, nobody else, every direction seen well.
  start(PM_My_Free_Kick, 12);
  testsupport::StartPassScene();
  standAt({0, 0}, {0.6f, 0});
  testsupport::SetBody(0);
  testsupport::SetAllDirConf(1);
  testsupport::PlaceMate(9, Someone({12, 4}).Role(0.9f, 0.3f));
  wm::FieldInfo.SetArounds();
  wm::situation.SetPlayState = SPST_ExecWait;
  testsupport::Decision d = run([] { Agent::setplay.newsetplay.Execute(); });
  ASSERT_TRUE(setplay.canpass) << "the search finds the pass";
  EXPECT_TRUE(wm::situation.IsSetPlayState(SPST_Executing)) << "executing at once";
  EXPECT_TRUE(d.queue.empty()) << "no kick before 30 cycles";

  elapse(30);
  d = run([] { Agent::setplay.newsetplay.Execute(); });
  ASSERT_TRUE(setplay.canpass);
  const PassInfo& pass = Agent::handleball.logpass;
  EXPECT_EQ(pass.Receiver(), 9);
  expectKick(d, pass.PassSpeed(), (Vector(12, 4) - wm::ball.pos).Angle(), KK_slow, Action_pass, 5.0f,
             "the pass, straight at the receiver");
  EXPECT_EQ(wm::situation.LastPassTime, kModeChange + 30);
  EXPECT_FLOAT_EQ(wm::situation.LastExecuter, static_cast<float>(setplay.Executor));

  // Tired, the taker does not pass.
  wm::Self.stamina = 3499;
  setplay.Counter = 0;
  wm::situation.SetPlayState = SPST_ExecWait;
  EXPECT_FALSE(setplay.CanExecute());
  testsupport::EndPassScene();
}

TEST_F(OwnSetPlayTest, APassRequestHoldsTheKick) {
  // A kick-in short of x 32, late enough for the kick without a pass.
  start(PM_My_Kick_In, 70);
  standAt({10, 33}, {10.5f, 33.5f});
  setplay.Counter = 21;
  Handleball& handleball = Agent::handleball;
  const auto kicks = [] {
    for (const testsupport::QueuedCommand& c :
         testsupport::RunDecider([] { Agent::setplay.newsetplay.Execute(); }, false).queue) {
      if (c.type == CMD_kick) return true;
    }
    return false;
  };
  handleball.heardnewtactics = true;
  handleball.usetactics = TACTICS_PASSREQUEST;
  EXPECT_FALSE(kicks());
  EXPECT_EQ(setplay.WaitTime, 9);
  handleball.heardnewtactics = false;
  int waited = 0;
  while (!kicks() && waited < 20) ++waited;
  EXPECT_EQ(waited, 7) << "the eighth call after the request kicks";

  setplay.deadtime = 80;  // the taker has waited enough this match
  handleball.heardnewtactics = true;
  EXPECT_TRUE(kicks()) << "past 79 kicks a request no longer holds";
  setplay.deadtime = 0;
  standAt({32, 33}, {32.5f, 33.5f});
  EXPECT_TRUE(kicks()) << "nor does it at x 32 or beyond";
  handleball.heardnewtactics = false;
  handleball.usetactics = TACTICS_NONE;
}

TEST_F(OwnSetPlayTest, TiredTeamMatesAskingEveryCycleHoldTheKickOnlyUntilTheDropBallNears) {
  // A kick-in taker at the ball from 30 cycles on, facing the middle, while
  // a tired team-mate asks for the ball every cycle. The hold ends 2w before
  // the drop ball, the last request's wait runs out, and the kick without a
  // pass goes out before the referee's drop ball, whatever time it announced.
  const Time w = ClientParam::setplay_wait_time;
  for (const int D : {100, 200}) {
    const std::string request = testsupport::TiredMatesRequest(kModeChange);
    ASSERT_FALSE(request.empty());
    start(PM_My_Kick_In, 30);
    ServerParam::drop_ball_time = D;
    standAt({10, 33}, {10.5f, 33.5f});
    testsupport::SetBody(-90);
    wm::situation.SetPlayState = SPST_ExecWait;
    setplay.Counter = w + 1;
    setplay.WaitTime = 1;
    setplay.deadtime = 0;
    Time kicked = -1;
    for (Time e = 30; e < D && kicked < 0; ++e) {
      elapse(e);
      testsupport::HearTeamMate(9, request, kModeChange + e);
      ASSERT_TRUE(Agent::handleball.CanNotPass()) << "the request is heard, cycle " << e;
      if (queuesKick(run([] { Agent::setplay.newsetplay.Execute(); }))) kicked = e;
    }
    EXPECT_GE(kicked, D - 2 * w) << "held while the drop ball is far; D " << D;
    EXPECT_LT(kicked, D - w) << "kicked in time; D " << D;
  }
  Perceptron::auditorysystem.Clear();
}

TEST_F(OwnSetPlayTest, ATakerFacingItsRestartTurnsNoMoreAndTheFallbackKickGoesOut) {
  // A kick-in from (10, 33) faces (10, 0). Executing without a sight in the
  // last cycle, the taker finds no pass: from 62 cycles on it kicks at
  // priority 1, which a turn enrolled first would tie and beat.
  start(PM_My_Kick_In, 70);
  standAt({10, 33}, {10.5f, 33.5f});
  wm::situation.SightTime = kModeChange + 67;
  wm::situation.SetPlayState = SPST_Executing;
  setplay.WaitTime = 1;
  struct Case {
    AngleDeg body;
    bool turns;
  };
  for (const Case& c : {Case{-90, false}, Case{-88, false}, Case{-80, true}}) {
    testsupport::SetBody(c.body);
    const testsupport::Decision d = run([] { Agent::setplay.newsetplay.Execute(); });
    ASSERT_FALSE(d.queue.empty()) << c.body;
    EXPECT_EQ(d.queue[0].action == Action_turnto, c.turns) << c.body;
    EXPECT_TRUE(queuesKick(d)) << c.body;
    if (!c.turns) {
      EXPECT_EQ(d.queue.size(), 1u) << "the kick alone; body " << c.body;
    }
  }
}

TEST_F(OwnSetPlayTest, TheCounterAtTheBallBringsTheFallbackBeforeTheDropBall) {
  // With a drop-ball time D of 200 and a wait w of 20: reaching the ball 30
  // cycles after the change starts the wait at 0, after 170 cycles at
  // 2w + 170 - D = 10; the cycle's count adds 1.
  struct Case {
    Time reached;
    Time counter;
  };
  for (const Case& c : {Case{30, 1}, Case{170, 11}}) {
    start(PM_My_Goal_Kick, c.reached);
    ASSERT_EQ(ServerParam::drop_ball_time, 200);
    wm::Self.attackness = kBack;
    wm::Self.leftness = 0.2f;  // the left back takes a deep ball on the right
    standAt({-30, 21}, {-29.4f, 21});
    wm::situation.SetPlayState = SPST_Prego;
    run([] { Agent::setplay.newsetplay.going(); });
    ASSERT_EQ(setplay.Executor, kMe) << c.reached;
    EXPECT_TRUE(wm::situation.IsSetPlayState(SPST_ExecWait)) << c.reached;
    EXPECT_EQ(setplay.Counter, c.counter) << c.reached;
  }
}

TEST_F(OwnSetPlayTest, OneCycleOfTheMachine) {
  // Without a valid ball nothing happens, the counter included.
  setplay.Counter = 4;
  EXPECT_TRUE(run([] { Agent::setplay.newsetplay.going(); }).queue.empty());
  EXPECT_EQ(setplay.Counter, 4);

  // A new restart: the marks start afresh and the agent, far from the ball,
  // walks to it as the taker of a kick-off.
  start(PM_My_Kick_Off, 0);
  wm::Self.attackness = 0.9f;
  standAt({-10, 0}, {0, 0});
  testsupport::PlaceMate(9, Someone({-2, 20}));
  setplay.HeadingToBall[9] = 0.2f;
  wm::situation.SetPlayState = SPST_Initialize;
  testsupport::Decision d = run([] { Agent::setplay.newsetplay.going(); });
  EXPECT_TRUE(wm::situation.IsSetPlayState(SPST_Prego));
  EXPECT_EQ(setplay.Executor, kMe);
  EXPECT_FLOAT_EQ(setplay.HeadingToBall[9], 1.0f);
  EXPECT_EQ(setplay.Trackmark[9], Vector(-2, 20));
  EXPECT_EQ(setplay.Trackmark[4], Vector(ServerParam::pitch_length, ServerParam::pitch_width)) << "not seen";
  EXPECT_EQ(setplay.Counter, 1);
  ASSERT_FALSE(d.queue.empty());
  EXPECT_TRUE(setplay.executorgo);

  // Another taker: the agent takes its place, and once a team-mate nearer
  // the ball holds it (after 6 cycles), waits for the kick.
  start(PM_My_Free_Kick, 7);
  wm::Self.attackness = kMidfield;
  standAt({-10, 0}, {10, 0});
  testsupport::PlaceMate(9, Someone({9.5f, 0}));
  wm::situation.ballcontroller = 9;
  wm::situation.SetPlayState = SPST_Prego;
  run([] { Agent::setplay.newsetplay.going(); });
  EXPECT_EQ(setplay.Executor, 9);
  EXPECT_TRUE(wm::situation.IsSetPlayState(SPST_ExecWait));

  // After the restart the machine only counts.
  wm::situation.SetPlayState = SPST_AfterExec;
  const Time before = setplay.Counter;
  EXPECT_TRUE(run([] { Agent::setplay.newsetplay.going(); }).queue.empty());
  EXPECT_EQ(setplay.Counter, before + 1);
}

TEST_F(OwnSetPlayTest, WhoShouldSupportTheTaker) {
  // The probe net puts a role's offensive point at (attackness L,
  // (1 - leftness) W) for a ball on y 0: the agent's at (26.25, 17).
  ASSERT_TRUE(wm::formation.FMOffenseNet.RestoreNetFromString("2\n4 2\n0 0\n0 0\n0 0\n1 0\n0 1\npurelin\n"));
  standAt({-10, 0}, {0, 0});
  wm::Self.attackness = 0.5f;
  wm::Self.leftness = 0.5f;
  setplay.Executor = 10;
  wm::situation.SetPlayState = SPST_Prego;
  testsupport::PlaceMate(9, Someone({20, 10}));
  struct Case {
    float attackness, leftness;  // of team-mate 9
    bool assist;
    const char* what;
  };
  const Case cases[] = {
      {0.5f, 0.6f, false, "9's point is nearer the ball on the same side: 9 supports"},
      {0.9f, 0.6f, true, "9's point is farther from the ball"},
      {0.3f, 0.0f, true, "9's point lies more than 60 degrees away"},
  };
  for (const Case& c : cases) {
    FieldParam::FP_attackness[8] = c.attackness;
    FieldParam::FP_leftness[8] = c.leftness;
    EXPECT_EQ(setplay.ShouldAssist(), c.assist) << c.what;
  }

  setplay.Executor = kMe;
  EXPECT_FALSE(setplay.ShouldAssist()) << "not the taker";
  setplay.Executor = 10;
  wm::situation.IsGoalieKick = true;
  wm::Self.attackness = kMidfield;
  EXPECT_FALSE(setplay.ShouldAssist()) << "at a goalkeeper's kick only backs";
  wm::Self.attackness = kBack;
  EXPECT_TRUE(setplay.ShouldAssist());
  wm::situation.SetPlayState = SPST_Initialize;
  EXPECT_FALSE(setplay.ShouldAssist()) << "not before the restart is set up";
}

TEST_F(OwnSetPlayTest, TheSupportersStep) {
  setplay.Executor = 10;
  wm::situation.SetPlayState = SPST_Prego;
  struct Case {
    Vector at, ball;
    bool goalieKick;
    Vector target;  // (0, 0): no step
    const char* what;
  };
  const Case cases[] = {
      {{8, 0}, {11, 0}, false, {6, 0}, "too near the ball: 2 m away from it"},
      {{12, 0}, {11, 0}, false, {}, "offside: no step"},
      {{-40, 10}, {-47, 10}, true, {-38, 10}, "in the own area at a goalkeeper's kick: away"},
      {{-20, 0}, {-47, 0}, true, {-22, 0}, "beyond the area's edge + 5: toward the own goal"},
      {{-10, 0}, {10, 0}, false, {10, 0}, "far from the ball: to it"},
      {{0, 0}, {10, 0}, false, {}, "within reach: no step"},
  };
  for (const Case& c : cases) {
    standAt(c.at, c.ball);
    wm::situation.IsGoalieKick = c.goalieKick;
    const testsupport::Decision d = run([] { Agent::setplay.newsetplay.AssistGo(); });
    const testsupport::QueuedCommand* step = nullptr;
    for (const testsupport::QueuedCommand& q : d.queue) {
      if (q.action == Action_positioning_setplay) step = &q;
    }
    ASSERT_EQ(step != nullptr, c.target != Vector()) << c.what;
    if (step == nullptr) continue;
    Command expected;
    Agent::motion.smartgoto(c.target, ClientParam::setplay_speed, expected);
    EXPECT_EQ(step->type, expected.type) << c.what;
    EXPECT_NEAR(step->type == CMD_dash ? step->power : step->angle,
                expected.type == CMD_dash ? expected.power : expected.angle, 1e-3)
        << c.what;
  }
}

}  // namespace
