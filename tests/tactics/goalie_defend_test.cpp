#include "tactics/goalie.h"

#include <gtest/gtest.h>

#include <cmath>

#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "tests/support/goalie_scene.h"
#include "worldmodel/wm.h"

namespace {

using testsupport::PlaceKeeper;
using testsupport::PlaceMovingBall;

class GoalieDefendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartGoalie();
    wm::situation.BallFree = false;
  }
  void TearDown() override { testsupport::EndDecision(); }

  Goalie& goalie = Agent::goalie;

  // One defence cycle of GoalieDefense, its command queue unmediated.
  testsupport::Decision defend() {
    return testsupport::RunDecider([this] { goalie.GoalieDefense(); }, /*mediate=*/false);
  }

  // An opponent of the given danger (its cached defensive sensitivity).
  Player& opponent(int number, const Vector& at, float danger) {
    Player& p = testsupport::PlaceOpponent(number, testsupport::Someone(at));
    p.defsensitivity.Setdata(danger, wm::situation.CurrentTime);
    return p;
  }
};

TEST_F(GoalieDefendTest, BallBehindTheGoalLineIsGuardedOnIt) {
  PlaceKeeper({-50, 3}, 0);
  PlaceMovingBall({-53.5f, 10}, {});
  defend();
  EXPECT_EQ(goalie.ballpoint, Vector(-52.5f, 10));
  EXPECT_EQ(goalie.closerpost, wm::PitchInfo.r_mygoalpost);
  EXPECT_EQ(goalie.Defendline.origin, Vector(-52.5f, 10));
}

TEST_F(GoalieDefendTest, PostShotMissingTheGoalLineCountsAsStopped) {
  const Ray away(Vector(-40, 5), 10.0f);
  EXPECT_FLOAT_EQ(goalie.GetGothroughSpeed(away, Vector(-50, 0), wm::PitchInfo.SideLines[SL_Left]), 3.0f);
  EXPECT_GT(3.0f, ServerParam::ball_speed_max + 0.15f);
}

TEST_F(GoalieDefendTest, NarrowAngleBesideTheGoal) {
  struct Case {
    Vector ballpoint;
    bool narrow;
    const char* what;
  };
  const Case cases[] = {
      {{-45, 20}, true, "3.75 <= 5.0"},
      {{-45, -20}, true, "the other side"},
      {{-40, 16}, false, "6.69 > 5.0"},
      {{-30, 10}, false, "closer to the centre than the goal is wide"},
  };
  for (const Case& c : cases) {
    goalie.ballpoint = c.ballpoint;
    EXPECT_EQ(goalie.BallInNarrowAngle(), c.narrow) << c.what;
  }
}

TEST_F(GoalieDefendTest, FarFromTheBisectorTheKeeperRunsOntoIt) {
  // Shots past a post are not stopped from the far corner of the goal.
  PlaceKeeper({-51, -6}, 0);
  PlaceMovingBall({-30, 8}, {});
  const testsupport::Decision d = defend();
  ASSERT_FALSE(goalie.DefendShootOK());
  ASSERT_EQ(d.queue.size(), 1u);
  EXPECT_EQ(d.queue[0].action, Action_positioning_defense);
  EXPECT_FLOAT_EQ(d.queue[0].raw, 5.0f);
  // The run is toward the bisector: the keeper's step points to its side of
  // the line the ball sees the goal along.
  const Line bisector(goalie.Defendline);
  EXPECT_NE(bisector.HalfPlaneTest(wm::Self.pos),
            bisector.HalfPlaneTest(wm::Self.pos + Polar2Vector(10, goalie.nextfacing)));
}

// The search along the bisector: every qualifying point farther than 16.7
// from the ball has the ball's time 1000 and so beats any nearer one; among
// them the keeper goes for the one it reaches soonest (running and turning).
TEST_F(GoalieDefendTest, ShotDefenceGoesToTheFarPointReachedSoonest) {
  struct Case {
    Vector keeper;
    Vector expected;  // on the bisector of a ball at (-30, 0)
    const char* what;
  };
  const float bottom = ClientParam::safecatch_width - ServerParam::semi_pitch_length;
  const float step = (-30.0f - bottom) / 8.0f;
  const Case cases[] = {
      {{-51, -5}, {bottom, 0}, "the bottom line, reached without a turn"},
      {{-47, -5}, {-30.0f - 7 * step, 0}, "the point before it, nearer"},
  };
  for (const Case& c : cases) {
    testsupport::StartGoalie();
    wm::situation.BallFree = false;
    PlaceKeeper(c.keeper, 90);
    PlaceMovingBall({-30, 0}, {});
    const testsupport::Decision d = defend();
    ASSERT_FALSE(goalie.DefendShootOK()) << c.what;
    ASSERT_TRUE(goalie.CheckShootSpeed(goalie.ballpoint, c.expected)) << c.what;
    ASSERT_EQ(d.queue.size(), 1u) << c.what;
    // The step heads for the point: a turn onto the way there (either way
    // round), or a dash along it.
    const AngleDeg way = (c.expected - wm::Self.PredictPos(1)).Angle();
    if (d.queue[0].type == CMD_turn) {
      EXPECT_NEAR(std::fmin(AngleDif(goalie.nextfacing, way), AngleDif(goalie.nextfacing, way + 180)), 0, 0.01f)
          << c.what;
    } else {
      const AngleDeg run = d.queue[0].power > 0 ? 90.0f : -90.0f;
      EXPECT_LT(AngleDif(run, way), 15.0f) << c.what;
    }
  }
}

// From anywhere in front of the goal the keeper ends, after a few seconds
// against the simulated server, where it stops shots past both posts, inside
// the triangle of the ball and the posts.
TEST_F(GoalieDefendTest, SettlesBetweenBallAndGoal) {
  struct Case {
    Vector keeper;
    AngleDeg facing;
    Vector ball;
    const char* what;
  };
  const Case cases[] = {
      {{-50, 0}, 0, {-30, 0}, "straight ahead"},
      {{-51, -6}, 90, {-30, 12}, "from the far post"},
      {{-42, 10}, 180, {-25, -15}, "from the wrong side"},
      {{-50, 0}, 0, {-40, 25}, "a ball wide on the wing"},
  };
  for (const Case& c : cases) {
    testsupport::StartGoalie();
    wm::situation.BallFree = false;
    testsupport::SimPlayer keeper(c.keeper, Vector(), c.facing);
    PlaceKeeper(keeper.pos, keeper.body);
    for (int cycle = 0; cycle < 60; ++cycle) {
      PlaceMovingBall(c.ball, {});
      const testsupport::Decision d = testsupport::RunDecider([this] { goalie.GoalieDefense(); });
      testsupport::StepKeeper(keeper, testsupport::BodyCommand(d));
    }
    PlaceMovingBall(c.ball, {});
    goalie.ballpoint = c.ball;
    EXPECT_TRUE(goalie.DefendShootOK()) << c.what << " at " << keeper.pos.x << ", " << keeper.pos.y;
    const Pitch& pitch = wm::PitchInfo;
    const Line left = Line::LineFromTwoPoints(c.ball, pitch.l_mygoalpost);
    const Line right = Line::LineFromTwoPoints(c.ball, pitch.r_mygoalpost);
    EXPECT_EQ(left.HalfPlaneTest(keeper.pos), left.HalfPlaneTest(pitch.r_mygoalpost)) << c.what;
    EXPECT_EQ(right.HalfPlaneTest(keeper.pos), right.HalfPlaneTest(pitch.l_mygoalpost)) << c.what;
  }
}

class GoaliePassDefenceTest : public GoalieDefendTest {
 protected:
  // A ball the keeper already covers against shots, so the pass defence
  // runs.
  void SetUp() override {
    GoalieDefendTest::SetUp();
    PlaceKeeper({-47, 0}, 0);
    PlaceMovingBall({-30, 0}, {});
  }
};

TEST_F(GoaliePassDefenceTest, CountsAtMostFourDangerousOpponentsAndNeverTheBall) {
  struct Opponent {
    Vector at;
    float danger;
  };
  struct Case {
    Opponent opponents[6];
    int count;
    UNum controller;  // the future controller (uniform number + 11), -1: none
    int threats;
    const char* what;
  };
  const Case cases[] = {
      {{{{-40, 8}, 0.5f}, {{-42, -6}, 0.6f}}, 2, -1, 1, "nobody dangerous: the ball alone"},
      {{{{-40, 8}, 0.95f}, {{-42, -6}, 0.92f}}, 2, -1, 3, "two dangerous opponents"},
      {{{{-40, 8}, 0.89f}, {{-42, -6}, 0.889f}}, 2, -1, 2, "0.89 is dangerous, just below is not"},
      {{{{-40, 8}, 0.95f}, {{-42, -6}, 0.92f}}, 2, 11 + 3, 2, "the opponent going for the ball is no pass threat"},
      {{{{-40, 8}, 0.99f},
        {{-42, -6}, 0.98f},
        {{-44, 3}, 0.97f},
        {{-38, -3}, 0.96f},
        {{-45, 10}, 0.95f},
        {{-41, -12}, 0.94f}},
       6,
       -1,
       5,
       "at most four opponents"},
  };
  for (const Case& c : cases) {
    testsupport::StartGoalie();
    wm::situation.BallFree = false;
    PlaceKeeper({-47, 0}, 0);
    PlaceMovingBall({-30, 0}, {});
    for (int i = 0; i < c.count; ++i) opponent(2 + i, c.opponents[i].at, c.opponents[i].danger);
    wm::situation.most_promising_controller = c.controller;
    wm::FieldInfo.SetArounds();
    Skill::interception.TheirPlayers_Interception[0] = 0;
    defend();
    ASSERT_TRUE(goalie.DefendShootOK()) << c.what;
    EXPECT_EQ(goalie.num_opp_considered, c.threats) << c.what;
  }
}

TEST_F(GoalieDefendTest, FacingKeepsTheBallWithinTheNecksReach) {
  // A team-mate covers the shot, so the keeper need not face it; the ball
  // beside the goal wants a facing of +90, 120 degrees from the ball.
  PlaceKeeper({-52, 24}, 90);
  PlaceMovingBall({-45, 20}, {});
  goalie.ballpoint = wm::ball.pos;
  goalie.Defendline = Ray(goalie.ballpoint, MidAngle2((wm::PitchInfo.l_mygoalpost - goalie.ballpoint).Angle(),
                                                      (wm::PitchInfo.r_mygoalpost - goalie.ballpoint).Angle()));
  goalie.num_opp_considered = 1;
  testsupport::PlaceMate(2, testsupport::Someone(goalie.Defendline.GetPoint(1.5f)));
  wm::FieldInfo.SetArounds();
  const testsupport::Decision d = testsupport::RunDecider([this] { goalie.AdjustFacings(); }, /*mediate=*/false);
  ASSERT_EQ(d.queue.size(), 1u);
  EXPECT_EQ(d.queue[0].action, Action_turnto);
  const AngleDeg ball = wm::ball.global_angle;
  EXPECT_NEAR(AngleDif(goalie.nextfacing, ball), 90.0f, 0.01f);
  // Of the two edges of the neck's reach, the one nearer the wanted +90.
  EXPECT_NEAR(goalie.nextfacing, NormalizeAngle(ball + 90.0f), 0.01f);
}

}  // namespace
