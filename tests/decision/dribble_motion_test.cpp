#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "decision/dribble.h"
#include "tests/support/dribble_scene.h"

namespace {

// The agent of the default type at the origin, at rest, facing 0: one full
// dash adds 0.6, its reach is 1.085.
class DribbleMotion : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::StartDribbleScene(9, 100); }
  void TearDown() override { testsupport::EndDecision(); }

  std::unique_ptr<Dribble> dribble = std::make_unique<Dribble>();
};

TEST_F(DribbleMotion, TryInterceptFindsTheFirstStepWithTheBallOnTheLine) {
  struct Case {
    Vector ball, ball_vel;
    int horizon, step;
    const char* what;
  };
  const Case cases[] = {
      {{0.5f, 0.75f}, {}, 0, 0, "a still ball within 1.0 and 0.75 across the line"},
      {{0.5f, 0.75f}, {0, 1.0f}, 0, -1, "a ball running 1.0 across leaves an allowance of 0.7"},
      {{0.5f, 0.65f}, {0, 1.0f}, 0, 0, "0.65 across is within that allowance"},
      {{0.5f, -0.85f}, {}, 3, -1, "0.85 across the line is never on it"},
      // Dashing at full power from rest: 0.6, 1.44, 2.376 along the line.
      {{2.5f, 0}, {}, 5, 3, "a ball 2.5 ahead is reached at the third step"},
      {{2.5f, 0}, {}, 2, -1, "not within two steps"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(dribble->TryIntercept(0, c.ball, c.ball_vel, Vector(), Vector(), 1.0f, c.horizon), c.step) << c.what;
}

TEST_F(DribbleMotion, BallInTraceAcceptsABallOffTheWantedAngleOnlyOnItsSideAndNoWider) {
  // After the dash I stand at (0.6, 0); the ball is put 0.7 from there at
  // the relative angle of each case.
  const Vector next(0.6f, 0);
  struct Case {
    AngleDeg rel;
    float dist, wanted;
    bool accepted;
    const char* what;
  };
  const Case cases[] = {
      {40, 0.7f, 30, true, "10 off the wanted 30"},
      {5, 0.7f, 30, true, "25 off but on the same side and narrower"},
      {-5, 0.7f, 30, false, "the other side"},
      {50, 0.7f, 30, false, "20 off and wider"},
      {100, 1.05f, 100, false, "behind and out of reach"},
      {100, 0.7f, 100, true, "behind but within reach"},
      {30, 0.45f, 30, false, "so close that the ball hits me"},
  };
  for (const Case& c : cases) {
    const Vector ball = next + Polar2Vector(c.dist, c.rel);
    EXPECT_EQ(dribble->BallInTrace(0, ball, Vector(), Vector(), Vector(), c.wanted, 1.0f, 3), c.accepted) << c.what;
  }
}

TEST_F(DribbleMotion, CovcyclesCountsTheKickAndTheRun) {
  int pre = 0;
  int un = 0;
  int end = 0;
  // Nobody moves: every step is in reach.
  EXPECT_TRUE(dribble->Covcycles(Vector(0.5f, 0), Vector(), Vector(), Vector(), 0, pre, un, end, 4));
  EXPECT_EQ(pre, 4);
  EXPECT_EQ(un, 0);
  EXPECT_EQ(end, 0);
  // A horizon of 0 sees the start alone, which counts as no step after it.
  EXPECT_FALSE(dribble->Covcycles(Vector(0.5f, 0), Vector(), Vector(), Vector(), 0, pre, un, end, 0));
  EXPECT_EQ(pre, 0);

  // Kicked 0.6 ahead: out of reach at steps 1 and 2, I catch up at step 3,
  // run past it and lose it again at step 7, where the count stops.
  EXPECT_TRUE(dribble->Covcycles(Vector(0.5f, 0), Vector(0.6f, 0), Vector(), Vector(), 1.0f, pre, un, end, 10));
  EXPECT_EQ(pre, 0);
  EXPECT_EQ(un, 2);
  EXPECT_EQ(end, 4);

  // Kicked away behind me while I run ahead: never in reach again.
  EXPECT_FALSE(dribble->Covcycles(Vector(0.5f, 0), Vector(-2.0f, 0), Vector(), Vector(), 1.0f, pre, un, end, 5));
  EXPECT_EQ(pre, 0);
  EXPECT_EQ(un, 5);
  EXPECT_EQ(end, 0);
}

TEST_F(DribbleMotion, CoverCountsStopAtTheFirstStepOutOfReach) {
  // Reach 0.98 * 1.085 = 1.063 while drifting; 0.9 * 1.085 = 0.9765 for the
  // dashing count.
  EXPECT_EQ(dribble->GetCovCycles(0, Vector(1.1f, 0), Vector(), Vector(), Vector(), 1.0f, 3), -1);
  EXPECT_EQ(dribble->GetCovCycles(0, Vector(0.5f, 0), Vector(), Vector(), Vector(), 1.0f, 3), 2);
  EXPECT_EQ(dribble->GetCovCycles(0, Vector(1.0f, 0), Vector(), Vector(), Vector(), 1.0f, 3), 2);
  // Rolling away 0.3 a step: 0.5, 0.8, 1.082.
  EXPECT_EQ(dribble->GetCovCycles(0, Vector(0.5f, 0), Vector(0.3f, 0), Vector(), Vector(), 1.0f, 5), 1);

  EXPECT_EQ(dribble->Covcycles(0, Vector(1.0f, 0), Vector(), Vector(), Vector(), 1.0f, 3), -1);
  // Dashing after it from the second step on keeps it in reach.
  EXPECT_EQ(dribble->Covcycles(0, Vector(0.5f, 0), Vector(0.3f, 0), Vector(), Vector(), 1.0f, 5), 4);
  // Dashing the other way loses it.
  EXPECT_EQ(dribble->Covcycles(180, Vector(0.5f, 0), Vector(0.3f, 0), Vector(), Vector(), 1.0f, 5), 1);
}

TEST_F(DribbleMotion, BallInChannelWantsTheBallAheadInMyCorridor) {
  // After a full dash I stand at (0.6, 0).
  struct Case {
    Vector ball;
    float wide;
    bool in;
    const char* what;
  };
  const Case cases[] = {
      {{1.4f, 0.2f}, 30, true, "ahead in the corridor, within reach"},
      {{1.4f, 0.2f}, 10, false, "wider than the angle asked for"},
      {{1.0f, 0.2f}, 30, false, "closer than 0.505 after the dash"},
      {{1.4f, 1.2f}, 100, false, "beside the corridor"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(dribble->BallInChannel(0, c.ball, Vector(), Vector(), Vector(), c.wide, 1.0f), c.in) << c.what;
}

}  // namespace
