/*
 * Tests how ClearBall picks a clearing direction and when it kicks. Each placement sets the agent
 * and ball in a KickSim and copies them into the world model at kCycle. Per-sector direction
 * confidence decides which candidate directions are scored at all. GetClearAngle picks among the
 * candidates using usefulness and clearsuccessvalue. Clear_Ball decides whether to kick and, when
 * it does, records the chosen angle in lastclearangle; the kicks are checked by simulating the
 * resulting ball velocity.
 */
#include "skills/clear_ball.h"

#include "runtime/client_param.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "tests/support/field_scene.h"
#include "tests/support/kick_sim.h"
#include "worldmodel/wm.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class ClearBallTest : public ::testing::Test {
 protected:
  static constexpr int kCycle = 300;

  void SetUp() override {
    testsupport::StartScene(4, kCycle);
    // Resets the shared kick skill so state from an earlier test does not reach this one.
    testsupport::ResetKick(Skill::kick);
    Place({-30, 0}, {0.5f, 0});
    Confidence(1);
  }
  void TearDown() override { testsupport::EndScene(); }

  void Place(Vector me, Vector ball_rel, float body = 0) {
    sim.body.pos = me;
    sim.body.body = body;
    sim.ball.pos = me + ball_rel;
    // Every change to the sim must be followed by this copy, or the world model keeps the old
    // scene.
    sim.ToModel(kCycle);
  }
  static void Confidence(float c) {
    for (float& conf : wm::FieldInfo.dir_conf) conf = c;
  }
  // Confidence only in the sector that holds `dir`.
  static void ConfidenceOnlyAt(float dir) {
    Confidence(0);
    // All sectors get zero confidence except the one SectorOf maps dir to.
    wm::FieldInfo.dir_conf[DirectionDanger::SectorOf(dir)] = 1;
  }

  ClearBall clear;
  testsupport::KickSim sim;
  Command cmd;
};

TEST_F(ClearBallTest, CandidateRangeFollowsTheAgentsAndTheBallsSide) {
  // Confidence in one sector only (7.5 degrees wide): a candidate there wins
  // when it is scored at all, else nothing scores and the result is 0.
  struct Case {
    float my_y, ball_dy, conf_at, want;
    const char* what;
  };
  // The agent's side of the goal (y = 10 or -10) limits the candidates to one side of 0. In the
  // middle, the ball's side picks the range: 0 to 55 with the ball to the right, -60 to -5 with it
  // to the left.
  const Case cases[] = {
      {10, 0, 85, 85, "right of the goal: 85 is the last candidate"},
      {10, 0, 90, 0, "right of the goal: 90 and 95 are not scored"},
      {10, 0, -5, 0, "right of the goal: nothing left of 0"},
      {-10, 0, -5, -5, "left of the goal: up to -5"},
      {-10, 0, 5, 0, "left of the goal: nothing right of 0"},
      {0, 0.3f, 55, 55, "in the middle, ball to the right: up to 55"},
      {0, 0.3f, 60, 0, "in the middle, ball to the right: 60 not scored"},
      {0, -0.3f, -5, -5, "in the middle, ball to the left: -60 up to -5"},
      {0, -0.3f, 30, 0, "in the middle, ball to the left: nothing right of 0"},
  };
  for (const auto& c : cases) {
    Place({-30, c.my_y}, {0.5f, c.ball_dy});
    ConfidenceOnlyAt(c.conf_at);
    EXPECT_EQ(clear.GetClearAngle(), c.want) << c.what;
  }
}

TEST_F(ClearBallTest, UsefulnessAlonePicksThirtyDegrees) {
  // Usefulness peaks at -30 and falls to 0.5 at 90. With no opponents and full confidence, the
  // ball's side then gives 30 or -30.
  EXPECT_NEAR(clear.usefulness(0), 0.8536f, 1e-4f);
  EXPECT_NEAR(clear.usefulness(-30), 1, 1e-5f);
  EXPECT_NEAR(clear.usefulness(90), 0.5f, 1e-5f);
  Place({-30, 0}, {0.5f, 0.3f});
  EXPECT_EQ(clear.GetClearAngle(), 30);
  Place({-30, 0}, {0.5f, -0.3f});
  EXPECT_EQ(clear.GetClearAngle(), -30);
}

TEST_F(ClearBallTest, OpponentsNearTheLineLowerItsScore) {
  Place({-30, 0}, {0.5f, 0.3f});
  // At 21 degrees, 10 m out: it lies inside the cone of every candidate up
  // to 50 and scores them by how far off their line it stands; 55 leaves it
  // outside and keeps its full usefulness.
  testsupport::AddOpponent(5, wm::Self.pos + Polar2Vector(10, 21));
  // At 50 the opponent is 50 - 21 = 29 degrees off the line, which scores tan 29 ≈ 0.554. At 55 it
  // is outside the cone and the score is 1, so 55 wins over the spoilt lower angles.
  EXPECT_NEAR(clear.clearsuccessvalue(50), std::tan(29 * M_PI / 180), 1e-3f);
  EXPECT_EQ(clear.clearsuccessvalue(55), 1);
  EXPECT_EQ(clear.GetClearAngle(), 55);

  // One standing on the agent's own spot has no direction from it: it
  // neither blocks nor spoils a score.
  wm::FieldInfo.num_their_visible_players = 0;
  testsupport::AddOpponent(6, wm::Self.pos);
  EXPECT_EQ(clear.clearsuccessvalue(0), 1);
  EXPECT_EQ(clear.GetClearAngle(), 30);
}

TEST_F(ClearBallTest, ClearingKickOnlyWhenCalmConfidentAndStrong) {
  struct Case {
    int since_mode_change;
    float conf;
    Vector ball_rel;
    bool goalie, made;
    const char* what;
  };
  // The kick needs at least 62 cycles since the mode changed and confidence above 0.75. A field
  // player also needs a kick of at least 2.0; with the ball behind, the best is about 1.8. The
  // goalkeeper kicks from that same spot.
  const Case cases[] = {
      {100, 1, {0.5f, 0.3f}, false, true, "field player, ball ahead"},
      {62, 1, {0.5f, 0.3f}, false, true, "62 cycles after the mode changed"},
      {61, 1, {0.5f, 0.3f}, false, false, "61 cycles after the mode changed"},
      {100, 0.75f, {0.5f, 0.3f}, false, false, "direction not seen well enough"},
      {100, 1, {-0.618f, 0.01f}, false, false, "ball behind: the best kick gives about 1.8"},
      {100, 1, {-0.618f, 0.01f}, true, true, "the goalkeeper plans the kick instead"},
  };
  for (const auto& c : cases) {
    Place({-40, 0}, c.ball_rel);
    Confidence(c.conf);
    wm::Self.Is_goalie = c.goalie;
    wm::situation.ModeChangedTime = kCycle - c.since_mode_change;
    // The -7 sentinel shows that a refusal leaves lastclearangle untouched.
    clear.lastclearangle = -7;
    EXPECT_EQ(clear.Clear_Ball(cmd), c.made) << c.what;
    if (!c.made) {
      EXPECT_EQ(cmd.type, CMD_none) << c.what;
      EXPECT_EQ(clear.lastclearangle, -7) << c.what;
      continue;
    }
    ASSERT_EQ(cmd.type, CMD_kick) << c.what;
    EXPECT_EQ(clear.lastclearangle, 30) << c.what;
    if (!c.goalie) {
      // Only the field player's kick is simulated: it must leave at 30 degrees, within 0.1, and at
      // speed 2.0 or more.
      const Vector v = sim.KickedVel(cmd.power, cmd.angle);
      EXPECT_NEAR(v.Angle(), 30, 0.1f) << c.what;
      EXPECT_GE(v.mod(), 2.0f) << c.what;
    }
  }
}

}  // namespace
