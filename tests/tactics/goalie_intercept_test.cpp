/*
 * Tests the keeper's interception planning on the shared Agent::goalie. It covers candidate
 * generation into PIT_info, the capped candidate list, ball rolling time, the one-cycle dash, the
 * single step of GoalieRunto, and the choice made by GoalieIntercept and Smartgoalie. Each test
 * starts from StartGoalie and places keeper and ball in the world model. It then calls a method
 * directly, or runs it through RunDecider and reads the queued commands from the returned
 * Decision. Candidates append to the list, so num_PIT_infos is reset to 0 before each generation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "tactics/goalie.h"
#include "tests/support/goalie_scene.h"
#include "worldmodel/wm.h"

namespace {

using testsupport::PlaceKeeper;
using testsupport::PlaceMovingBall;

class GoalieInterceptTest : public ::testing::Test {
 protected:
  // Tests with case tables call StartGoalie again per row, so each row starts from a fresh keeper.
  void SetUp() override { testsupport::StartGoalie(); }
  void TearDown() override { testsupport::EndDecision(); }

  Goalie& goalie = Agent::goalie;

  // The candidates for the ball and keeper as placed.
  bool candidates() {
    const MySelf& self = wm::Self;
    // GetInterceptionInfo adds to the existing list, so the count is cleared first; the result
    // says whether any candidate was found.
    goalie.num_PIT_infos = 0;
    return goalie.GetInterceptionInfo(wm::ball.pos, wm::ball.global_vel, self.pos, self.global_vel, self.bodyfacing);
  }
};

TEST_F(GoalieInterceptTest, BallRollingTime) {
  struct Case {
    float speed, dist, cycles;
    const char* what;
  };
  // 1000 stands for never: a ball at speed v decaying by 0.94 covers at most v / 0.06, so 1.0
  // stops after 16.67 m, short of 17.
  const Case cases[] = {
      {0.1f, 0.0f, 1000.0f, "too slow to roll at all"},
      {0.1f, 1.0f, 1000.0f, "too slow, any distance"},
      {1.0f, 17.0f, 1000.0f, "stops short: 17 > 1.0 / 0.06"},
      {1.0f, 0.0f, 0.0f, "no way to go"},
      // A ball at 2.7 decaying by 0.94 covers 2.7 (1 - 0.94^n) / 0.06 in n
      // cycles: 19.22 m in 9, 20.76 m in 10. 20 m at n with 0.94^n =
      // 1 - 0.06 * 20 / 2.7 = 0.555556: n = ln 0.555556 / ln 0.94 =
      // -0.587787 / -0.0618754 = 9.49952.
      {2.7f, 20.0f, 9.49952f, "a long shot"},
  };
  // EXPECT_FLOAT_EQ allows a few ulps, so the long-shot value must match to about seven digits.
  for (const Case& c : cases) EXPECT_FLOAT_EQ(goalie.ballrollingtime(c.speed, c.dist), c.cycles) << c.what;
}

// A ball at rest 3 m from the keeper gives candidates at the ball itself with 3 cycles. Rapidness
// 1 is a forward run and -1 a backward one.
TEST_F(GoalieInterceptTest, BallAtRestGivesARunAndNearBehindABackRun) {
  struct Case {
    Vector ball;
    int count;
    float rapidness[2];
    const char* what;
  };
  const Case cases[] = {
      {{-42, 0}, 1, {1.0f, 0}, "3 m straight ahead: one forward run"},
      {{-48, 0}, 2, {1.0f, -1.0f}, "3 m straight behind: also a back run"},
      {{-53, 0}, 1, {0, 0}, "outside the pitch: none"},
  };
  for (const Case& c : cases) {
    PlaceKeeper({-45, 0}, 0);
    PlaceMovingBall(c.ball, {});
    const bool found = candidates();
    // A ball beyond x -52.5 lies outside the pitch, so no candidate is expected whatever the row
    // says.
    ASSERT_EQ(goalie.num_PIT_infos, c.ball.x < -52.5f ? 0 : c.count) << c.what;
    EXPECT_EQ(found, goalie.num_PIT_infos > 0) << c.what;
    for (int i = 0; i < goalie.num_PIT_infos; ++i) {
      EXPECT_FLOAT_EQ(goalie.PIT_info[i].IT_rapidness, c.rapidness[i]) << c.what;
      EXPECT_FLOAT_EQ(goalie.PIT_info[i].IT_cycles, 3.0f) << c.what;
      EXPECT_EQ(goalie.PIT_info[i].IT_point, c.ball) << c.what;
    }
  }
}

// The ball rolls at 2 per cycle straight at the keeper from 10 m; some candidate must let him wait
// where he stands.
TEST_F(GoalieInterceptTest, BallRollingAtTheKeeperCanBeWaitedFor) {
  PlaceKeeper({-45, 0}, 0);
  PlaceMovingBall({-35, 0}, {-2, 0});
  ASSERT_TRUE(candidates());
  bool waiting = false;
  for (int i = 0; i < goalie.num_PIT_infos; ++i) {
    const PassiveITInfo& c = goalie.PIT_info[i];
    // A candidate whose wait equals its cycles is one the keeper waits for without running, so its
    // point must be within catch reach of him.
    if (c.IT_waitcycles == c.IT_cycles) {
      waiting = true;
      EXPECT_LT(c.IT_point.dist(Vector(-45, 0)), ServerParam::catch_area_l);
    }
  }
  EXPECT_TRUE(waiting);
}

TEST_F(GoalieInterceptTest, CrossingBallGivesRunsThatMeetIt) {
  // Every candidate of a ball crossing in front: the ball is there at its
  // cycles, and a forward run can get there in time.
  PlaceKeeper({-48, 0}, 0);
  const Vector start(-40, -12);
  const Vector vel(-0.4f, 1.6f);
  PlaceMovingBall(start, vel);
  // The server's ball after n cycles: each cycle it moves by its velocity,
  // which then decays by 0.94, so it has moved vel (1 - 0.94^n) / 0.06.
  const auto ballAfter = [&](int n) { return start + vel * ((1 - std::pow(0.94f, n)) / 0.06f); };
  ASSERT_TRUE(candidates());
  for (int i = 0; i < goalie.num_PIT_infos; ++i) {
    const PassiveITInfo& c = goalie.PIT_info[i];
    // The cast truncates fractional cycles, so the ball is compared at the whole cycle before the
    // candidate's time.
    const float moved = c.IT_point.dist(ballAfter(static_cast<int>(c.IT_cycles)));
    EXPECT_LT(moved, ServerParam::kickable_area) << i;
    // At most one metre of running per cycle, with the catch reach allowed at the end, plus a
    // small float margin.
    EXPECT_LE(wm::Self.pos.dist(c.IT_point) - ServerParam::catch_area_l, c.IT_cycles * 1.0f + 0.001f) << i;
    EXPECT_GE(c.IT_waitcycles, 0) << i;
  }
}

// The turn count may run past the predicted states: beyond the last one the
// state of cycle 6 stands in (a heavy body turning slowly at speed).
TEST_F(GoalieInterceptTest, LongTurnUsesTheLastPredictedState) {
  // A huge inertia moment while the keeper moves at 0.5 makes each turn step small, so the turn
  // outlasts the predicted states.
  wm::Self.inertia_moment = 5000;
  PlaceKeeper({-45, 0}, 0, {0.5f, 0});
  PlaceMovingBall({-45.5f, 2.5f}, {});
  ASSERT_TRUE(candidates());
  const PassiveITInfo& c = goalie.PIT_info[0];
  // Turning from 0 to about 110 degrees takes far more than six cycles.
  EXPECT_GT(c.IT_cycles, 6.0f + wm::ball.pos.dist(wm::Self.pos));
  EXPECT_TRUE(std::isfinite(c.IT_cycles));
}

TEST_F(GoalieInterceptTest, CandidateListKeepsItsCapacity) {
  PassiveITInfo info;
  // Adds five more than the capacity, numbered by IT_cycles 0, 1, 2 and so on.
  for (int i = 0; i < Goalie::kMaxPIT + 5; ++i) {
    info.IT_cycles = static_cast<float>(i);
    goalie.AddPITinfo(info);
  }
  EXPECT_EQ(goalie.num_PIT_infos, Goalie::kMaxPIT);
  // The last stored entry has cycles kMaxPIT - 1, so the extras are dropped rather than written
  // over the end.
  EXPECT_FLOAT_EQ(goalie.PIT_info[Goalie::kMaxPIT - 1].IT_cycles, Goalie::kMaxPIT - 1.0f);
}

TEST_F(GoalieInterceptTest, StateThatIsNotANumberGivesNoCandidates) {
  PlaceMovingBall({-35, 0}, {-2, 0});
  goalie.num_PIT_infos = 0;
  // A NaN keeper position must make generation fail and leave the list empty.
  EXPECT_FALSE(goalie.GetInterceptionInfo(wm::ball.pos, wm::ball.global_vel, Vector(std::nanf(""), 0), Vector(), 0));
  EXPECT_EQ(goalie.num_PIT_infos, 0);
}

TEST_F(GoalieInterceptTest, OneCycleDash) {
  // Expected dash powers are a distance divided by this rate, so 0.5 / dr is the power that moves
  // the keeper 0.5.
  const float dr = Skill::action.Dashrate();
  struct Case {
    Vector keeper, ball, vel;
    Vector opponent;  // (0, 0): none
    bool dashes;
    float power;
    const char* what;
  };
  // Second row traced: a point 0.7 from a ball 0.3 aside lies sqrt(0.49 - 0.09) = sqrt 0.4 = 0.632
  // along the body line from level with it. From 0.5 ahead that gives 0.5 - 0.632 = -0.132, a
  // short backward dash.
  const Case cases[] = {
      {{-45, 0}, {-44.5f, 0.8f}, {}, {}, true, 0.5f / dr, "0.8 aside, 0.5 ahead: stop level with the ball"},
      {{-45, 0},
       {-44.5f, 0.3f},
       {},
       {},
       true,
       (0.5f - std::sqrt(0.4f)) / dr,
       "0.3 aside, 0.5 ahead: the far point 0.7 from the ball, the near one collides"},
      {{-45, 0}, {-45.1f, 0.3f}, {0.3f, 0}, {}, true, 0.6f / dr, "0.3 aside, 0.2 ahead, running on: the point ahead"},
      {{-45, 0},
       {-44.5f, 0.3f},
       {-0.3f, 0},
       {},
       true,
       (0.2f - std::sqrt(0.4f)) / dr,
       "0.3 aside, 0.2 ahead, running back: the point behind"},
      {{-45, 0}, {-42.6f, 0}, {}, {}, true, 100, "1.4 left after a full dash: full power"},
      {{-45, 0}, {-42.2f, 0}, {}, {}, false, 0, "2.2 ahead: out of reach"},
      {{-45, 0}, {-45.0f, 2.5f}, {}, {}, false, 0, "2.5 aside"},
      {{-30, 0}, {-29.5f, 0.8f}, {}, {}, false, 0, "outside the area, no opponent near"},
      {{-30, 0}, {-29.5f, 0.8f}, {}, {-27, 0}, true, 0.5f / dr, "outside the area, an opponent 2.6 away"},
  };
  for (const Case& c : cases) {
    testsupport::StartGoalie();
    PlaceKeeper(c.keeper, 0);
    PlaceMovingBall(c.ball, c.vel);
    // An opponent position of (0, 0) means the row places no opponent.
    if (c.opponent != Vector()) testsupport::PlaceOpponent(9, testsupport::Someone(c.opponent));
    wm::FieldInfo.SetArounds();
    bool dashed = false;
    const testsupport::Decision d =
        testsupport::RunDecider([this, &dashed] { dashed = goalie.OneCycleIT(); }, /*mediate=*/false);
    EXPECT_EQ(dashed, c.dashes) << c.what;
    // When no dash is chosen, nothing may be queued at all.
    if (!c.dashes) {
      EXPECT_TRUE(d.queue.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(d.queue.size(), 1u) << c.what;
    EXPECT_EQ(d.queue[0].action, Action_interception) << c.what;
    // A one-cycle interception dash is queued with raw 2.0.
    EXPECT_FLOAT_EQ(d.queue[0].raw, 2.0f) << c.what;
    EXPECT_EQ(d.queue[0].type, CMD_dash) << c.what;
    EXPECT_NEAR(d.queue[0].power, c.power, 0.01f) << c.what;
  }
}

TEST_F(GoalieInterceptTest, RunToStep) {
  struct Case {
    Vector keeper;
    AngleDeg facing;
    Vector ball;
    Vector point;
    int degree;
    float speed;
    bool enrolled;
    ActionType action;
    CMDType type;
    AngleDeg facing_after;  // for a turn
    float power_sign;       // for a dash
    const char* what;
  };
  // x of the line the keeper retreats to, safecatch_width inside the goal line.
  const float bottom = ClientParam::safecatch_width - ServerParam::semi_pitch_length;
  // degree and speed are passed unchanged to GoalieRunto. facing_after is checked only for turns
  // and power_sign only for dashes.
  const Case cases[] = {
      {{-50, 2},
       0,
       {-30, 0},
       {-55, 0},
       1,
       1.0f,
       true,
       Action_interception,
       CMD_turn,
       (Vector(bottom, 0) - Vector(-50, 2)).Angle(),
       0,
       "behind the goal line: to the bottom line"},
      {{-45, 0},
       0,
       {-35, 0},
       {-44.9f, 0},
       0,
       1.0f,
       false,
       Action_none,
       CMD_none,
       0,
       0,
       "0.1 from the point with the ball 10 away: nothing"},
      {{-45, 0},
       0,
       {-30, 0},
       {-47, 0},
       0,
       1.0f,
       true,
       Action_positioning_defense,
       CMD_dash,
       0,
       -1,
       "a point behind, the ball ahead: backs off, eyes on the ball"},
      {{-45, 0},
       0,
       {-30, 0},
       {-43, 0},
       0,
       1.0f,
       true,
       Action_positioning_defense,
       CMD_dash,
       0,
       1,
       "a point ahead: runs forward"},
      {{-45, 0},
       0,
       {-30, 5},
       {-45, 3},
       0,
       1.0f,
       true,
       Action_positioning_defense,
       CMD_turn,
       90,
       0,
       "a point aside: turns first"},
      {{-45, 0},
       0,
       {-30, 0},
       {-45.8f, 0.5f},
       2,
       -1.0f,
       true,
       Action_interception,
       CMD_dash,
       0,
       -1,
       "backwards toward a point behind, within kick reach of the body line"},
  };
  for (const Case& c : cases) {
    testsupport::StartGoalie();
    PlaceKeeper(c.keeper, c.facing);
    PlaceMovingBall(c.ball, {});
    bool result = false;
    const testsupport::Decision d = testsupport::RunDecider(
        [this, &c, &result] { result = goalie.GoalieRunto(c.point, c.degree, c.speed); }, /*mediate=*/false);
    EXPECT_EQ(result, c.enrolled) << c.what;
    if (!c.enrolled) {
      EXPECT_TRUE(d.queue.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(d.queue.size(), 1u) << c.what;
    EXPECT_EQ(d.queue[0].action, c.action) << c.what;
    // Positioning steps (degree 0) are queued with raw 5.0 and every other degree with 1.0.
    EXPECT_FLOAT_EQ(d.queue[0].raw, c.degree == 0 ? 5.0f : 1.0f) << c.what;
    EXPECT_EQ(d.queue[0].type, c.type) << c.what;
    if (c.type == CMD_turn) {
      EXPECT_NEAR(goalie.nextfacing, c.facing_after, 0.01f) << c.what;
    } else {
      // A positive product means the dash goes the way power_sign asks: forward for 1, backward
      // for -1.
      EXPECT_GT(d.queue[0].power * c.power_sign, 0) << c.what;
    }
  }
}

class GoalieChoiceTest : public GoalieInterceptTest {
 protected:
  // A ball far from the keeper (no one-cycle dash), free, and the fastest
  // opponent needing opp_cycles.
  void scene(float opp_cycles) {
    PlaceKeeper({-45, 0}, 0);
    PlaceMovingBall({-30, 10}, {-1, -0.5f});
    Player& opp = testsupport::PlaceOpponent(9, testsupport::Someone({-20, 10}));
    wm::FieldInfo.SetArounds();
    // Set after SetArounds, and TheirPlayers_Interception[0] set to 20, so both opponent timings
    // are fixed by the test.
    opp.IT_inf.IT_cycles = opp_cycles;
    Skill::interception.TheirPlayers_Interception[0] = 20;
    goalie.num_PIT_infos = 0;
  }
  void add(float cycles, Vector point, float wait, float rapidness) {
    // Brace order of PassiveITInfo: rapidness, point, wait cycles, cycles, then the turn angle
    // from the keeper to the point.
    PassiveITInfo c{rapidness, point, wait, cycles, (point - wm::Self.pos).Angle()};
    goalie.AddPITinfo(c);
  }
};

// The opponent needs 4 cycles and every candidate needs 5 or more. All are removed, nothing is
// queued, and the call reports no action.
TEST_F(GoalieChoiceTest, CandidatesAllSlowerThanTheOpponentAreDropped) {
  scene(4);
  add(5, {-42, 3}, 1, 1);
  add(8, {-39, 5}, 2, 1);
  add(12, {-35, 8}, 3, 1);
  bool acted = true;
  const testsupport::Decision d =
      testsupport::RunDecider([this, &acted] { acted = goalie.GoalieIntercept(); }, /*mediate=*/false);
  EXPECT_FALSE(acted);
  EXPECT_EQ(goalie.num_PIT_infos, 0);
  EXPECT_TRUE(d.queue.empty());
}

// With the opponent at 20 cycles, the first row has no wait slack and the second is a backward
// run, so the third, forward with wait 3, is expected.
TEST_F(GoalieChoiceTest, TakesTheFirstCandidateThatCanWaitAndRunsForward) {
  scene(20);
  add(3, {-43, 3}, 0, 1);     // no slack
  add(5, {-42, 4}, 2, -1);    // backwards
  add(7, {-41, 5}, 3, 0.8f);  // the one
  add(9, {-40, 6}, 4, 1);
  bool acted = false;
  const testsupport::Decision d =
      testsupport::RunDecider([this, &acted] { acted = goalie.GoalieIntercept(); }, /*mediate=*/false);
  EXPECT_TRUE(acted);
  ASSERT_EQ(d.queue.size(), 1u);
  EXPECT_EQ(d.queue[0].action, Action_interception);
  // Not facing (-41, 5) from (-45, 0) within catch reach: the turn toward it.
  EXPECT_EQ(d.queue[0].type, CMD_turn);
  EXPECT_NEAR(goalie.nextfacing, (Vector(-41, 5) - Vector(-45, 0)).Angle(), 0.01f);
}

// No candidates and a ball headed into the goal: minITcycles starts at 1000 and must end at 0, and
// the last queued step is an interception.
TEST_F(GoalieChoiceTest, ShotWithoutCandidatesRunsToWhereItCrossesTheBottomLine) {
  PlaceKeeper({-50, 0}, 90);
  // Past the keeper's reach, into the goal, nobody else around.
  PlaceMovingBall({-40, -8}, {-1.8f, 1.2f});
  wm::FieldInfo.SetArounds();
  goalie.Smartgoalie();
  ASSERT_TRUE(goalie.IsShoot());
  goalie.num_PIT_infos = 0;
  // kNoTurnAngle marks the promising candidate as having no turn planned.
  goalie.mostpromisingIT.turnangle = Goalie::kNoTurnAngle;
  goalie.minITcycles = 1000;
  const testsupport::Decision d =
      testsupport::RunDecider([this] { EXPECT_TRUE(goalie.GoalieIntercept()); }, /*mediate=*/false);
  EXPECT_FLOAT_EQ(goalie.minITcycles, 0);
  ASSERT_FALSE(d.queue.empty());
  EXPECT_EQ(d.queue.back().action, Action_interception);
}

// Shots of whole matches as the keeper saw them in the cycle after the kick,
// on a server with a catch reach of 1.2. The run keeps a ball that lies
// within the catch range there: a point behind the body is run to
// backwards, where a turn round for a forward run would leave the ball at
// the keeper's back, out of any catch, with no cycle to spare to face it
// again.
TEST_F(GoalieChoiceTest, ShotIsRunForBackwardsRatherThanTurnTheBackToTheBall) {
  // candidates says whether generation must find any; back_run says the step must be a backward
  // dash or a small turn onto one.
  struct Case {
    Vector keeper, keeper_vel;
    AngleDeg facing;
    Vector ball, vel;
    bool candidates, back_run;
    const char* what;
  };
  const Case cases[] = {
      {{-50.50f, -7.88f}, {0.01f, 0.07f}, -92, {-51.83f, -13.21f}, {-0.24f, 2.85f}, false, true,
       "out of reach along the goal line from the corner, the keeper facing it"},
      {{-50.53f, -9.26f}, {-0.06f, -0.15f}, -118, {-51.92f, -10.70f}, {-0.35f, 2.38f}, false, true,
       "the same, nearer"},
      {{-43.42f, 2.41f}, {0.25f, 0.02f}, 7, {-42.27f, 1.45f}, {-2.76f, -0.56f}, false, true,
       "out of reach past the keeper toward the goal behind him"},
      {{-51.29f, -10.44f}, {-0.03f, -0.09f}, -114, {-52.04f, -9.03f}, {-0.50f, 2.58f}, false, false,
       "out of reach, the ball behind the keeper already: he turns to face it"},
      {{-50.07f, 6.21f}, {-0.25f, -0.01f}, 6, {-48.28f, 13.39f}, {-1.35f, -2.49f}, true, true,
       "reached just in time behind the keeper, forward or backward"},
  };
  for (const Case& c : cases) {
    testsupport::StartGoalie();
    // Set after StartGoalie in each row to the 1.2 catch reach of the recorded matches.
    ServerParam::catch_area_l = 1.2f;
    PlaceKeeper(c.keeper, c.facing, c.keeper_vel);
    PlaceMovingBall(c.ball, c.vel);
    wm::FieldInfo.SetArounds();
    const testsupport::Decision d =
        testsupport::RunDecider([this] { goalie.Smartgoalie(); }, /*mediate=*/false);
    EXPECT_EQ(goalie.num_PIT_infos > 0, c.candidates) << c.what;
    if (!c.candidates) {
      EXPECT_FLOAT_EQ(goalie.minITcycles, 0) << c.what << ": the shot without candidates";
    }
    ASSERT_FALSE(d.queue.empty()) << c.what;
    const auto& step = d.queue.back();
    EXPECT_EQ(step.action, Action_interception) << c.what;
    // After the step the ball lies within the catch range of the body.
    EXPECT_LE(std::fabs(NormalizeAngle(wm::ball.global_angle - goalie.nextfacing)), 90.0f) << c.what;
    if (c.back_run) {
      // A backward dash, or a small turn onto the line of one.
      EXPECT_TRUE((step.type == CMD_dash && step.power < 0) ||
                  (step.type == CMD_turn && std::fabs(NormalizeAngle(goalie.nextfacing - c.facing)) < 45.0f))
          << c.what;
    } else {
      EXPECT_EQ(step.type, CMD_turn) << c.what;
    }
  }
}

}  // namespace
