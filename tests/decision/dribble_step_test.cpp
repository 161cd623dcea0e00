#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "decision/dribble.h"
#include "tests/support/dribble_scene.h"
#include "tests/support/kick_sim.h"
#include "tests/support/motion_sim.h"
#include "worldmodel/wm.h"

namespace {

using testsupport::Someone;

constexpr Time kNow = 100;

// The agent of the default type at the origin facing 0; one full dash adds
// 0.6, the ball is kickable within 1.085.
class StepDribble : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::StartDribbleScene(9, kNow); }
  void TearDown() override { testsupport::EndDecision(); }

  static void me(const Vector& pos, AngleDeg facing, const Vector& vel = Vector()) {
    testsupport::PlaceSelf(pos);
    testsupport::SetBody(facing, 0, vel);
  }

  static void ball(const Vector& pos, const Vector& vel = Vector()) { testsupport::PlaceDribbleBall(pos, vel); }

  static void opponent(int no, const Vector& at) { testsupport::PlaceDribbleOpponent(no, Someone(at)); }

  std::unique_ptr<Dribble> dribble = std::make_unique<Dribble>();
  DribbleAccount account;
  Command command;
};

TEST_F(StepDribble, StepByBodyAndBall) {
  struct Case {
    AngleDeg facing;
    Vector vel, ball;
    AngleDeg dir, ball_angle;
    DribbleAction step;
    CMDType type;
    int retain;
    const char* what;
  };
  const Case cases[] = {
      {0, {}, {0.7f, 0}, 20, 0, DR_Turn, CMD_turn, 1, "20 off the body: turn, the ball met at once"},
      {0, {0.5f, 0}, {1.0f, 0.5f}, 40, 0, DR_Turn, CMD_turn, 1, "at speed 0.5 one turn reaches 51 degrees"},
      {0, {0.5f, 0}, {1.0f, 0.5f}, 60, 0, DR_Turn, CMD_turn, 2, "60 takes two turns: watched 2 cycles ahead"},
      {0, {}, {0.4f, 0}, 60, 0, DR_KickTurn, CMD_kick, 2, "the ball within 0.505 next cycle: a turn-kick"},
      {0, {}, {0.4f, 0}, 90, 0, DR_KickAdjust, CMD_kick, 1, "the turn-kick would bring it that close too"},
      {0, {}, Vector(0.6f, 0) + Polar2Vector(0.7f, 30), 0, 30, DR_Dash, CMD_dash, 1, "ball well placed: dash"},
      {10, {}, Vector(0.6f, 0) + Polar2Vector(0.7f, 30), 20, 30, DR_Dash, CMD_dash, 1, "10 off counts as facing"},
      {0, {}, {0.5f, 0}, 0, -100, DR_KickForward, CMD_kick, 2, "ball under my feet: kick it ahead"},
  };
  for (const Case& c : cases) {
    me({0, 0}, c.facing, c.vel);
    ball(c.ball);
    ASSERT_TRUE(dribble->k_StepDribble(c.dir, c.ball_angle, 1.0f, account, command)) << c.what;
    EXPECT_EQ(account.draction, c.step) << c.what;
    EXPECT_EQ(command.GetCMDType(), c.type) << c.what;
    EXPECT_EQ(account.NextCmd.GetCMDType(), c.type) << c.what;
    if (c.step != DR_KickForward) {
      EXPECT_EQ(account.RetainCycle, c.retain) << c.what;
    }
    if (c.step != DR_KickAdjust) {
      EXPECT_EQ(account.IsCriticalAction, c.step == DR_Turn) << c.what;
    }
  }
  // No spot for the ball: nothing planned.
  EXPECT_FALSE(dribble->k_StepDribble(0, 360, 1.0f, account, command));
  EXPECT_EQ(account.draction, DR_NoAction);
}

TEST_F(StepDribble, ForwardKickKeepsTheBallCloseAndAhead) {
  me({0, 0}, 0);
  ball({0.5f, 0.1f});
  ASSERT_TRUE(dribble->k_StepDribble(0, -100, 1.0f, account, command));
  ASSERT_EQ(account.draction, DR_KickForward);
  // Ahead of where it lies, never back behind the body line, and within a
  // dash and a reach of where I will be.
  EXPECT_GE(account.NextBallPos.x, 0.5f);
  EXPECT_LT(account.NextBallPos.dist(wm::Self.PredictPos(1)), 1.0f + 0.6f);
  EXPECT_FALSE(account.IsCriticalAction);
}

TEST_F(StepDribble, KickAdjustPlacesTheBallBesideMyNextPosition) {
  // A resting agent; the ball 0.4 ahead rolling on at v, put 0.7 behind me:
  // the change needed is 1.1 + v.
  struct Case {
    float v;
    bool critical;
    const char* what;
  };
  const Case cases[] = {{0.8f, true, "a change of 1.9"}, {0.6f, false, "a change of 1.7"}};
  for (const Case& c : cases) {
    me({0, 0}, 0);
    ball({0.4f, 0}, {c.v, 0});
    ASSERT_TRUE(dribble->KickAdjust(0, 180, 0, account, command)) << c.what;
    EXPECT_EQ(account.draction, DR_KickAdjust) << c.what;
    EXPECT_EQ(account.IsCriticalAction, c.critical) << c.what;
    EXPECT_NEAR(account.NextBallPos.x, -0.7f, 1e-4f) << c.what;
    EXPECT_EQ(account.RetainCycle, 1) << c.what;
  }

  // The ball 1.0 behind me, running away at 1.5: the spots one kick reaches
  // never come within 0.7 of me.
  me({0, 0}, 0);
  ball({-1.0f, 0}, {-1.5f, 0});
  ASSERT_TRUE(wm::ball.kickable());
  EXPECT_FALSE(dribble->KickAdjust(0, 0, 0, account, command));

  // Out of reach the kick rate is tiny, and the ball's free next position is
  // my next position: the two circles share their centre.
  ball({2.5f, 0}, {-2.5f, 0});
  command = Command();
  EXPECT_FALSE(dribble->KickAdjust(0, 0, 0, account, command));
  EXPECT_EQ(command.GetCMDType(), CMD_none) << "the command is left as it was";

  EXPECT_FALSE(dribble->KickAdjust(0, 360, 0, account, command)) << "no ball angle";
}

TEST_F(StepDribble, KickAdjustTakesTheReachableSpotNearestTheWantedAngle) {
  // Behind me the kick reaches little: 1.43 of the 1.7 needed to put the
  // ball 0.7 ahead.
  me({0, 0}, 0);
  ball({-1.0f, 0});
  ASSERT_TRUE(dribble->KickAdjust(0, 0, 0, account, command));
  EXPECT_TRUE(account.IsCriticalAction);
  EXPECT_NEAR(account.NextBallPos.mod(), 0.7f, 1e-3f) << "on the circle of the desired distance";
  EXPECT_NEAR(account.NextBallPos.dist(Vector(-1.0f, 0)), 1.43f, 0.02f) << "as far as one kick reaches";
  EXPECT_GT(account.NextBallPos.x, 0) << "the nearer of the two to straight ahead";
}

TEST_F(StepDribble, HoldBallLeavesAWellPlacedBallAlone) {
  me({0, 0}, 0);
  // An opponent behind me, 2.7 from the ball: away from him is straight on.
  ball({0.7f, 0});
  opponent(3, {-2.0f, 0});
  wm::FieldInfo.SetArounds();
  auto d = testsupport::RunDecider([&] { EXPECT_FALSE(dribble->holdball(command)); }, false);
  EXPECT_TRUE(d.queue.empty());

  // 0.95 from me it is moved back to 0.7.
  ball({0.95f, 0});
  EXPECT_TRUE(dribble->holdball(command));
  EXPECT_EQ(command.GetCMDType(), CMD_kick);

  // Nobody near: the ball is stopped.
  testsupport::ResetScene(9, kNow);
  me({0, 0}, 0);
  ball({0.6f, 0}, {0.5f, 0});
  EXPECT_TRUE(dribble->holdball(command));
  EXPECT_EQ(command.GetCMDType(), CMD_kick);
}

TEST_F(StepDribble, DoDribbleEnrolsTheStepOfTheScene) {
  struct Enrolled {
    ActionType action;
    CMDType type;
  };
  struct Case {
    Vector me, ball;
    AngleDeg facing, dir;
    Vector opp;  // (0, 0): none
    Enrolled first, second;
    const char* what;
  };
  const Enrolled none{Action_none, CMD_none};
  const Case cases[] = {
      {{0, 0}, {0.7f, 0.2f}, 0, 60, {}, {Action_dribble, CMD_turn}, none, "turn toward the direction"},
      {{0, 0}, Vector(0.6f, 0) + Polar2Vector(0.7f, 100), 0, 0, {}, {Action_dribble, CMD_dash}, none,
       "dash after a ball on its spot"},
      {{0, 0}, {0.5f, 0}, 0, 0, {}, {Action_dribble, CMD_kick}, none, "kick the ball ahead"},
      {{0, 0}, {0.4f, 0}, 0, 90, {}, {Action_dribble, CMD_kick}, none, "place the ball for the turn"},
      {{0, 0}, {0.5f, 0}, 0, 0, {2.5f, 0.5f}, {Action_avoidenemy, CMD_kick}, {Action_dribble, CMD_kick},
       "an opponent covers where the ball goes: sidestep beside the step"},
      {{52, 0}, {52.5f, 0}, 0, 0, {}, {Action_holdball, CMD_stay}, none,
       "the step would leave the pitch: hold a ball that needs no kick"},
  };
  for (const Case& c : cases) {
    testsupport::ResetScene(9, kNow);
    me(c.me, c.facing);
    ball(c.ball);
    if (c.opp != Vector()) opponent(4, c.opp);
    wm::FieldInfo.SetArounds();
    dribble->Hold = false;
    const auto d = testsupport::RunDecider([&] { dribble->DoDribble(c.dir, 2.0f); }, false);
    ASSERT_FALSE(d.queue.empty()) << c.what;
    EXPECT_EQ(d.queue[0].action, c.first.action) << c.what;
    EXPECT_EQ(d.queue[0].type, c.first.type) << c.what;
    if (c.second.action == Action_none) {
      EXPECT_EQ(d.queue.size(), 1u) << c.what;
    } else {
      ASSERT_EQ(d.queue.size(), 2u) << c.what;
      EXPECT_EQ(d.queue[1].action, c.second.action) << c.what;
      EXPECT_NEAR(d.queue[0].raw - d.queue[1].raw, 0.001f, 1e-4f) << c.what;
    }
    EXPECT_EQ(dribble->Hold, c.first.action == Action_holdball) << c.what;
  }
}

TEST_F(StepDribble, DoDribbleRaisesTheStepOnceThePressingOpponentIsPassed) {
  me({0, 0}, 0);
  ball({0.5f, 0});
  opponent(4, {-0.5f, 6.0f});
  wm::FieldInfo.SetArounds();
  auto d = testsupport::RunDecider([&] { dribble->DoDribble(0, 2.0f); }, false);
  ASSERT_EQ(d.queue.size(), 1u);
  EXPECT_NEAR(d.queue[0].raw, 2.1f, 1e-4f);

  opponent(4, {1.5f, 6.0f});
  d = testsupport::RunDecider([&] { dribble->DoDribble(0, 2.0f); }, false);
  ASSERT_EQ(d.queue.size(), 1u);
  EXPECT_NEAR(d.queue[0].raw, 2.0f, 1e-4f);
}

// The dribble run cycle by cycle against the server's motion and kick
// models: each cycle the model sees the simulated state, DoDribble decides,
// and the best enrolled command moves the simulation on.
class SimulatedDribble : public StepDribble {
 protected:
  testsupport::SimPlayer body{{-20, 0}, {}, 0};
  testsupport::SimBall sim_ball{{-19.5f, 0.2f}, {}};
  // Cycles in which the ball was out of the server's kickable area.
  int lost = 0;

  void run(AngleDeg dir, int cycles) {
    for (int c = 0; c < cycles; ++c) {
      const Time now = kNow + c;
      testsupport::KickSim kick;
      kick.body.pos = body.pos;
      kick.body.vel = body.vel;
      kick.body.body = body.body;
      kick.ball.pos = sim_ball.pos;
      kick.ball.vel = sim_ball.vel;
      kick.ToModel(now);
      wm::Self.defsensitivity.Setdata(0, now);
      const auto d = testsupport::RunDecider([&] { dribble->DoDribble(dir, 2.0f); }, false);
      ASSERT_FALSE(d.queue.empty()) << "cycle " << c;
      const auto& best = d.queue[0];
      if (!testsupport::Kickable(body, sim_ball)) ++lost;
      if (best.type == CMD_kick && kick.Kickable()) sim_ball.vel = kick.KickedVel(best.power, best.angle);
      if (best.type == CMD_dash)
        testsupport::DashPlayer(body, best.power);
      else if (best.type == CMD_turn)
        testsupport::TurnPlayer(body, best.angle);
      else
        testsupport::DriftPlayer(body);
      testsupport::MoveBall(sim_ball);
    }
  }
};

TEST_F(SimulatedDribble, KeepsTheBallWithinReachAlongTheDirection) {
  struct Case {
    AngleDeg dir;
    const char* what;
  };
  const Case cases[] = {{0, "straight on"}, {30, "after a turn of 30"}, {180, "turned right round"}};
  for (const Case& c : cases) {
    body = testsupport::SimPlayer({-20, 0}, {}, 0);
    sim_ball = {{-19.5f, 0.2f}, {}};
    lost = 0;
    run(c.dir, 30);
    EXPECT_EQ(lost, 0) << c.what;
    EXPECT_TRUE(testsupport::Kickable(body, sim_ball)) << c.what;
    // Some 0.7 a cycle once turned, and along the direction.
    const Vector moved = (body.pos - Vector(-20, 0)).Rotate(-c.dir);
    EXPECT_GT(moved.x, 18.0f) << c.what;
    EXPECT_LT(std::fabs(moved.y), 1.0f) << c.what;
  }
}

TEST_F(SimulatedDribble, HoldsTheBallAtTheTouchLine) {
  run(-90, 60);
  EXPECT_EQ(lost, 0);
  EXPECT_TRUE(dribble->Hold);
  EXPECT_TRUE(wm::PitchInfo.WithInField(sim_ball.pos));
  EXPECT_TRUE(testsupport::Kickable(body, sim_ball));
  EXPECT_LT(body.pos.y, -32.0f);
}

}  // namespace
