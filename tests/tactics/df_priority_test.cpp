/*
 * Checks how DF_Arrangement scores defensive jobs against opponent 9. Each case builds a TeamScene
 * and shows it to agent 3 with ViewScene, then builds a job. The job comes either from the
 * constructor, which picks its own type and priority, or from handMade with a fixed type. The
 * tests then read priority, Adjustmarkpriority, getblockpriority, pos_dist and
 * MyP_Close2_Defendee. Expected priorities use (raw - 0.1) x 1.25, so a raw value r shows up as
 * 1.25r - 0.125. Each case's label is streamed into its assertions so a failing row names itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/client_param.h"
#include "tactics/df_arrangement.h"
#include "tests/support/defence_scene.h"
#include "tests/support/field_scene.h"
#include "worldmodel/wm.h"

namespace {

using testsupport::kBack;
using testsupport::kMid;
using testsupport::RoleValues;
using testsupport::TeamScene;

// Opponents carry uniform number + 11, so 20 is opponent 9 and the jobs below always defend
// against him.
constexpr UNum kOpp = 20;  // opponent 9

// The plain networks: the mark and block networks give 0.9, that is a
// priority of (0.9 - 0.1) x 1.25 = 1.0 before the hand rules.
using DefencePriorityTest = testsupport::DefenceTest;

// Builds a job of a forced type for the given defender against kOpp, so a test can set fields such
// as pos_dist or fm_pos itself and call one rule function directly.
DF_Arrangement handMade(UNum defender, DF_Type type) { return testsupport::HandMadeJob(defender, kOpp, type); }

// Agent 3 (a back), team-mate 2 nearest the opponent he marks.
TEST_F(DefencePriorityTest, MarkOfTheTeamMateNearestTheDefendee) {
  // low and high bound the priority, and far_point says whether pos_dist must exceed 10.
  struct Case {
    Vector me, opp;
    bool far_point;
    float low, high;
    const char* what;
  };
  // Bounds traced: 1.25 is raw 1.1; 0.125 is raw 0.2; the third row allows raw 0.99 to 1.0, that
  // is 1.1125 to 1.125.
  const Case cases[] = {
      {{-35, -20}, {-36, 12}, false, 1.25f, 1.25f, "agent at x -35: raw 1.1, priority 1.25"},
      {{-35, -20}, {-25, 22}, true, 0.125f, 0.125f, "more than 10 from his point: raw 0.2"},
      {{-30, -20}, {-36, 12}, false, 1.1125f, 1.125f, "agent ahead of -34: threat + 1 less a tenth of the way, to 1"},
  };
  for (const Case& c : cases) {
    TeamScene scene;
    scene.Mate(3, c.me, kBack);
    scene.Mate(2, {-38, 10}, kBack);
    scene.Opponent(9, c.opp);
    scene.ball = {-20, 0};
    testsupport::ViewScene(scene, 3);

    // The constructor must pick DF_Mark for team-mate 2 on its own, and the type is asserted
    // before the priority is read.
    const DF_Arrangement job(2, kOpp);
    ASSERT_TRUE(job.valid && job.df_type == DF_Mark) << c.what;
    ASSERT_EQ(job.pos_dist > 10, c.far_point) << c.what;
    EXPECT_GE(job.priority, c.low - 1e-5f) << c.what;
    EXPECT_LE(job.priority, c.high + 1e-5f) << c.what;
    // For a mark job the final priority is expected to be exactly the mark priority.
    EXPECT_EQ(job.priority, job.markpriority) << c.what;
  }
}

// With the opponent holding the ball at their free kick the mark scores raw 0, that is -0.125. The
// same scene with nobody in control must score well above that.
TEST_F(DefencePriorityTest, BallHolderAtTheirPlaceKickIsLeftToTheRestart) {
  TeamScene scene;
  scene.Mate(3, {-10, 0}, kBack);
  scene.Opponent(9, {-5, 0});
  scene.ball = {-5, 0};
  scene.mode = PM_Their_Free_Kick;
  scene.controller = kOpp;
  testsupport::ViewScene(scene, 3);
  const DF_Arrangement holder(3, kOpp);
  ASSERT_TRUE(holder.valid && holder.df_type == DF_Mark);
  EXPECT_FLOAT_EQ(holder.priority, -0.125f) << "raw 0";
  EXPECT_EQ(wm::situation.gamestate, GS_Their_PlaceKick) << "the game state is judged anew";

  // -1 means nobody controls the ball; the scene is viewed again before building a new job.
  scene.controller = -1;
  testsupport::ViewScene(scene, 3);
  EXPECT_GT(DF_Arrangement(3, kOpp).priority, 0.4f) << "the same opponent without the ball";
}

TEST_F(DefencePriorityTest, MarkRulesAwayFromTheDefendee) {
  struct Case {
    Vector me;
    RoleValues role;
    UNum defender;  // 3 is the agent
    Vector def, vel, opp, mate, ball;
    bool controls;
    float pos_dist;
    double want;
    const char* what;
    // Trailing default, so rows may omit raw and use 0.5. The second row passes 1.2 and expects
    // 1.15.
    double raw = 0.5;
  };
  // Base: team-mate 7 six metres behind the opponent, team-mate 8 nearer
  // him, the agent deep: raw 0.5 stays 0.5.
  const Vector kBall(-5, -20);
  const Case cases[] = {
      {{-36, -10}, kBack, 7, {-20, 0}, {}, {-14, 3}, {-14, 4.5f}, kBall, false, 3, 0.5, "no rule applies"},
      {{-36, -10}, kBack, 7, {-20, 0}, {}, {-14, 3}, {-14, 4.5f}, kBall, false, 3, 1.15, "1.1 or more: - 0.05", 1.2},
      {{-36, -10}, kBack, 7, {-20, 18}, {}, {-14, 21}, {-14, 22.5f}, kBall, false, 3, 0.3, "out wide: - 0.2"},
      {{-36, -10}, kBack, 7, {-20, 0}, {-1, 0}, {-14, 3}, {-14, 4.5f}, kBall, false, 3, 0.2,
       "running away from him: - 0.3"},
      {{-36, -10}, kBack, 7, {-1, 0}, {}, {5, 3}, {5, 4.5f}, kBall, false, 3, 0.1, "at x 5 or more: - 0.4"},
      {{-36, -10}, kBack, 7, {-4, 0}, {}, {2, 3}, {2, 4.5f}, kBall, false, 3, 0.3, "just past halfway: - 0.2"},
      {{-36, -10}, kBack, 7, {-4, 0}, {}, {2, 3}, {2, 4.5f}, kBall, true, 3, 0.5,
       "just past halfway with the ball: no deduction"},
      {{-36, -10}, kBack, 7, {-16, 2}, {}, {-14, 3}, {-14, 4.5f}, kBall, false, 3, 0.8, "within 4: + 0.3"},
      {{-36, -10}, kBack, 7, {-18, 1}, {}, {-14, 3}, {-14, 4.5f}, kBall, false, 3, 0.7, "within 5: + 0.2"},
      {{-36, -10}, kBack, 7, {-20, -5}, {}, {-14, 3}, {-14, 4.5f}, {-5, 10}, false, 3, 0.6,
       "wide of him, he is between the agent and the ball: + 0.1"},
      {{-36, -10}, kBack, 7, {-20, -5}, {}, {-14, 3}, {-14, 4.5f}, kBall, false, 3, 0.2,
       "wide of him otherwise: - 0.3"},
      {{-36, -10}, kBack, 7, {-20, -5}, {}, {-14, 3}, {-14, 4.5f}, {-5, 10}, false, 11, 0.2,
       "far from the point and wide: 0.2"},
      {{-36, -10}, kMid, 7, {-20, 0}, {}, {-14, 3}, {-14, 8.5f}, kBall, false, 3, 0.55,
       "a midfielder agent, nobody with him, x -14: + 0.05"},
      {{-36, -10}, kMid, 7, {-36, 0}, {}, {-30, 3}, {-30, 8.5f}, kBall, false, 3, 0.9,
       "a midfielder agent, nobody with him, x -30: + 0.4"},
      {{-20, 0}, kBack, 3, {-20, 0}, {}, {-14, 3}, {-14, 4.5f}, {-14, 3}, true, 3, 1.1,
       "a back on the ball holder nearest him: 1.1"},
  };
  for (const Case& c : cases) {
    TeamScene scene;
    scene.Mate(3, c.me, c.role);
    // When the defender is the agent himself no separate team-mate is placed.
    if (c.defender != 3) scene.Mate(c.defender, c.def, kMid);
    scene.Mate(8, c.mate, kMid);
    scene.Opponent(9, c.opp);
    scene.ball = c.ball;
    scene.controller = c.controls ? kOpp : -1;
    testsupport::ViewScene(scene, 3);
    // Only the running-away row gives a velocity, (-1, 0); every other row leaves (0, 0).
    wm::MyPlayer(c.defender).global_vel = c.vel;

    DF_Arrangement job = handMade(c.defender, DF_Mark);
    // pos_dist is set by hand; 11 is past the 10 beyond which the far-from-point rule takes over.
    job.pos_dist = c.pos_dist;
    // Guards each row so it is judged with team-mate 8 as the one nearest the opponent.
    ASSERT_EQ(job.MyP_Close2_Defendee(kOpp), 8) << c.what;
    EXPECT_NEAR(job.Adjustmarkpriority(c.raw), c.want, 1e-9) << c.what;
  }
}

TEST_F(DefencePriorityTest, BackOnTheBallOnHisFlank) {
  // Agent 3 a right back; opponent 10 is nearer him than the ball holder 9.
  struct Case {
    Vector ball;
    bool top;
    const char* what;
  };
  const Case cases[] = {
      {{5, -15}, true, "ball beyond halfway on his flank: 1.1"},
      {{5, -10}, false, "not far enough out"},
      {{-1, -15}, false, "not beyond halfway"},
  };
  for (const Case& c : cases) {
    TeamScene scene;
    // A back-like role with hand-set values; team-mate 8 stands one metre beside the ball holder
    // in every row.
    scene.Mate(3, {-5, -15}, RoleValues{0.3f, 0.8f, 0.6f});
    scene.Mate(8, {c.ball.x, c.ball.y + 1}, kMid);
    scene.Opponent(9, c.ball);
    scene.Opponent(10, {-4, -14});
    scene.ball = c.ball;
    scene.controller = kOpp;
    testsupport::ViewScene(scene, 3);
    DF_Arrangement job = handMade(3, DF_Mark);
    // Exact comparison with the double 1.1: only the top value counts, not a nearby one.
    EXPECT_EQ(job.Adjustmarkpriority(0.5) == 1.1, c.top) << c.what;
  }
}

TEST_F(DefencePriorityTest, BlockPriorityRules) {
  struct Case {
    PlayMode mode;
    UNum defender;  // 3 is the agent
    Vector me, def, opp, ball;
    float want;
    const char* what;
  };
  // Base 1.0 from the plain block network. The set-piece rows multiply it by 0.2, giving 0.2. The
  // row with the opponent at y 0.4 and the ball at y 10 is 9.6 from the ball and keeps 1.0.
  const Case cases[] = {
      {PM_Play_On, 3, {-20, 0}, {-20, 0}, {-20, 8}, {-20, 10}, 1.0f, "no rule applies"},
      {PM_Their_Corner_Kick, 3, {-20, 0}, {-20, 0}, {-20, 8}, {-20, 10}, 0.2f, "their corner kicker: x 0.2"},
      {PM_Their_Kick_In, 3, {-20, 0}, {-20, 0}, {-20, 8}, {-20, 10}, 0.2f, "their kick-in taker: x 0.2"},
      {PM_Their_Corner_Kick, 3, {-20, 0}, {-20, 0}, {-20, 0.4f}, {-20, 10}, 1.0f, "9.6 from the ball"},
      {PM_Play_On, 6, {-20, -5}, {-10, 5}, {-12, 8}, {-15, 0}, 0.7f, "a team-mate ahead of the ball: x 0.7"},
      {PM_Play_On, 6, {-10.5f, -10}, {-10, 5}, {-12, 8}, {-15, 0}, 1.6f,
       "the agent level with him and farther from the ball: + 0.9"},
      {PM_Play_On, 6, {-10.5f, 2}, {-10, 5}, {-12, 8}, {-15, 0}, 0.7f, "the agent level with him but nearer"},
      {PM_Play_On, 3, {-20, 0}, {-20, 0}, {-12, 2}, {-25, 0}, 2.0f, "opponent 4 to 15 ahead of the agent: + 1"},
  };
  for (const Case& c : cases) {
    TeamScene scene;
    scene.Mate(3, c.me, kBack);
    if (c.defender != 3) scene.Mate(c.defender, c.def, kMid);
    scene.Opponent(9, c.opp);
    scene.ball = c.ball;
    scene.mode = c.mode;
    testsupport::ViewScene(scene, 3);
    DF_Arrangement job = handMade(c.defender, DF_Block);
    EXPECT_NEAR(job.getblockpriority(), c.want, 1e-5) << c.what;
  }
}

// pos_dist of a block job for team-mate 6 at the origin. The opponent lies ahead of him, or behind
// him and at growing distances off the middle.
TEST_F(DefencePriorityTest, BlockDistanceOfAnOpponentBehind) {
  struct Case {
    Vector opp;
    float want;
    const char* what;
  };
  const Case cases[] = {
      // 6 / 1.2 = 5.
      {{6, 0}, 5.0f, "ahead: the distance over 1.2"},
      // 5 and the 6 behind over 1.3: 5 + 4.61538.
      {{-6, 0}, 9.61538f, "behind in the middle"},
      // sqrt 45 / 1.2 = 5.59017, and 6 over 1.3 + 0.3 x 3 / 5.5 = 1.46364:
      // 4.09938.
      {{-6, 3}, 9.68955f, "behind, a little off the middle"},
      // sqrt 136 / 1.2 = 9.71825, and 6 over 1.6 + 8.4 x 10 / 20 = 5.8:
      // 1.03448.
      {{-6, 10}, 10.75274f, "behind and wide"},
  };
  for (const Case& c : cases) {
    TeamScene scene;
    scene.Mate(3, {-30, -20}, kBack);
    scene.Mate(6, {0, 0}, kMid);
    scene.Opponent(9, c.opp);
    scene.ball = {20, 0};
    testsupport::ViewScene(scene, 3);
    DF_Arrangement job = handMade(6, DF_Block);
    // Fixed by hand so both distances are measured from known points; df_point is 3 from fm_pos.
    job.fm_pos = Vector(0, 0);
    job.df_point = Vector(0, -3);
    // The returned priority is not checked here; the call fills pos_dist and deviation_dist.
    job.getblockpriority();
    EXPECT_NEAR(job.pos_dist, c.want, 1e-4) << c.what;
    // The job point 3 from the formation point, the opponent farther:
    // 3 / 1.2.
    EXPECT_NEAR(job.deviation_dist, 2.5f, 1e-5) << c.what;
  }
}

// MyP_Close2_Defendee gives the uniform number of the team-mate nearest the opponent, or 0 when
// none qualifies.
TEST_F(DefencePriorityTest, TeamMateNearestTheDefendee) {
  struct Case {
    Vector me, mate7, mate8;
    int want;
    const char* what;
  };
  const Vector opp(-14, 0);
  const Case cases[] = {
      {{-30, 0}, {-20, 0}, {-10, 0}, 8, "the nearer one, though farther from the agent"},
      {{-30, 0}, {-16, 0}, {-12, 0}, 7, "equally near: the first listed keeps it"},
      {{-40, 0}, {-20, 0}, {-10, 0}, 0, "the agent deep and nobody within 2"},
      {{-40, 0}, {-20, 0}, {-15, 1}, 8, "the agent deep, a team-mate within 2"},
  };
  for (const Case& c : cases) {
    TeamScene scene;
    scene.Mate(3, c.me, kBack);
    scene.Mate(7, c.mate7, kMid);
    scene.Mate(8, c.mate8, kMid);
    scene.Opponent(9, opp);
    testsupport::ViewScene(scene, 3);
    // A default-constructed job serves only to call the method on the current scene.
    EXPECT_EQ(DF_Arrangement().MyP_Close2_Defendee(kOpp), c.want) << c.what;
  }
  // Only the agent and the opponent are in the scene, so there is no team-mate to pick.
  TeamScene alone;
  alone.Mate(3, {-30, 0}, kBack);
  alone.Opponent(9, opp);
  testsupport::ViewScene(alone, 3);
  EXPECT_EQ(DF_Arrangement().MyP_Close2_Defendee(kOpp), 0) << "nobody visible";
}

// Priorities stay defined whatever the networks and options give.
TEST_F(DefencePriorityTest, PrioritiesStayDefined) {
  TeamScene scene;
  scene.Mate(3, {-30, -20}, kBack);
  scene.Mate(2, {-38, 10}, kBack);
  scene.Opponent(9, {-36, 12});
  scene.ball = {-20, 0};
  testsupport::ViewScene(scene, 3);

  testsupport::ClearDefenceNets();
  EXPECT_EQ(DF_Arrangement(2, -11).priority, 0.0f) << "a network that is not loaded yields 0";

  // Starts from the plain networks and replaces two: the block network is linear, and the danger
  // network returns 1e30, an enormous threat.
  testsupport::DefenceNets nets = testsupport::PlainDefenceNets();
  nets.block = testsupport::LinearNet(0.5, {0, 1, 1});
  nets.danger = testsupport::ConstantNet(2, 1e30);
  ASSERT_TRUE(testsupport::LoadDefenceNets(nets));
  // Viewed again after loading so the job is built with the new networks.
  testsupport::ViewScene(scene, 3);
  const DF_Arrangement mark(2, kOpp);
  ASSERT_TRUE(mark.valid && mark.pos_dist < 10);
  // The value brought down to 1: (1 - 0.1) x 1.25.
  EXPECT_NEAR(mark.priority, 1.125, 1e-5) << "an enormous threat comes down to 1, in bounded time";

  // A deviation scale of 0; the expected value shows the distances enter unscaled rather than
  // divided by zero.
  ClientParam::deviation_max = 0;
  DF_Arrangement block = handMade(2, DF_Block);
  block.fm_pos = Vector(-30, 0);
  // The network's 0.5 plus the two distances as they are: the opponent
  // sqrt 180 = 13.4164 from the formation point, over 1.2 = 11.1803, and
  // sqrt 8 = 2.82843 from team-mate 2, over 1.2 = 2.35702; then
  // (0.5 + 11.1803 + 2.35702 - 0.1) x 1.25.
  EXPECT_NEAR(block.getblockpriority(), 17.4217, 1e-3) << "a scale of 0 leaves the distances unscaled";
}

}  // namespace
