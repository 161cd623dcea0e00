#include "skills/gt_speed_utils.h"

#include <gtest/gtest.h>

#include <cmath>

#include "runtime/client_param.h"
#include "runtime/server_param.h"
#include "tests/support/motion_sim.h"

namespace {

// The default parameters; the calculus selects a player of reach 1 and top
// speed 1 (the default type, which full dashes keep at exactly that speed).
class ReachCalculus : public ::testing::Test {
 protected:
  void SetUp() override {
    ServerParam::RestoreDefaults();
    ClientParam::RestoreDefaults();
    GT_speed_utils::Initialize();
    GT_speed_utils::set_intercept_param(1.0f, 1.0f);
  }
  void TearDown() override {
    ServerParam::RestoreDefaults();
    ClientParam::RestoreDefaults();
    GT_speed_utils::Initialize();
  }
};

// A ball kicked from the origin along +x at speed s, simulated n cycles.
testsupport::SimBall kickedBall(float s, int n) {
  testsupport::SimBall ball{{0, 0}, {0, 0}};
  testsupport::SetBallVelocity(ball, Vector(s, 0));
  for (int i = 0; i < n; ++i) testsupport::MoveBall(ball);
  return ball;
}

// A default player at start, already running at top speed toward target
// and heading there until it stops at the target: after n cycles.
testsupport::SimPlayer runTo(const Vector& start, const Vector& target, int n) {
  testsupport::SimPlayer p;
  p.pos = start;
  p.body = (target - start).Angle();
  p.vel = Polar2Vector(p.type.player_speed_max, p.body);
  for (int i = 0; i < n; ++i) testsupport::RunToward(p, target);
  return p;
}

TEST_F(ReachCalculus, ABallAtTheSpottingSpeedArrivesWithThePlayer) {
  struct Case {
    Vector pos;
    float t;
    const char* what;
  };
  const Case cases[] = {
      {{10, 4}, 25, "player beside the course, target beyond"},
      {{20, -8}, 15, "player past the target"},
      {{5, 10}, 25, "player far to the side"},
      {{-3, 2}, 8, "player behind the kick point"},
  };
  for (const Case& c : cases) {
    float cycles = -1;
    const float s = GT_speed_utils::calc_spottingspeed(c.pos, c.t, cycles, 0);
    ASSERT_LT(s, ServerParam::ball_speed_max) << c.what;
    const int before = static_cast<int>(std::floor(cycles));
    const int after = before + 1;
    const Vector target(c.t, 0);

    // Neither is there at the last whole cycle before, both are one cycle on.
    EXPECT_LT(kickedBall(s, before).pos.x, c.t) << c.what;
    EXPECT_GE(kickedBall(s, after).pos.x, c.t) << c.what;
    EXPECT_GT(runTo(c.pos, target, before).pos.dist(target), GT_speed_utils::kick_area) << c.what;
    EXPECT_LE(runTo(c.pos, target, after).pos.dist(target), GT_speed_utils::kick_area + 1e-3f) << c.what;

    // The plain form gives the same speed.
    EXPECT_FLOAT_EQ(GT_speed_utils::calc_spottingspeed(c.pos, c.t, 0), s) << c.what;
  }
}

TEST_F(ReachCalculus, SpottingSpeedLimitCases) {
  struct Case {
    Vector pos;
    float t;
    int addcycle;
    float speed;  // < 0: only finite and below the cap
    float cycles;
    const char* what;
  };
  const float inf = ClientParam::infinite_speed;
  const Case cases[] = {
      {{10.5f, 0.5f}, 10, 0, inf, 0, "within reach of the point: no speed is enough"},
      {{10, 0}, 10, 1, inf, 0, "on the point, whatever the extra cycles"},
      {{0, 1.0f}, 0, 0, inf, 0, "at the reach's edge of the kick point: no cycles, no speed enough"},
      {{40, 30}, 1, 0, -1, 48.2037f, "a far player lets a slow ball through"},
  };
  for (const Case& c : cases) {
    float cycles = -1;
    const float s = GT_speed_utils::calc_spottingspeed(c.pos, c.t, cycles, c.addcycle);
    EXPECT_TRUE(std::isfinite(s)) << c.what;
    EXPECT_LE(s, inf) << c.what;
    if (c.speed >= 0) {
      EXPECT_EQ(s, c.speed) << c.what;
    }
    EXPECT_NEAR(cycles, c.cycles, 0.01f) << c.what;
  }
}

TEST_F(ReachCalculus, GoalkeeperSpeedsNeedAtLeastOneCycle) {
  // A goalkeeper on the point still lets through a ball that covers the
  // distance in 1.01 cycles.
  const float s = GT_speed_utils::calc_goalie_spottingspeed(Vector(10, 0), 10);
  const float d = ServerParam::ball_decay;
  EXPECT_NEAR(s, (1 - d) * 10 / (1 - std::pow(d, 1.01f)), 1e-3f);
  EXPECT_LT(s, ClientParam::infinite_speed);
  // Going through: at least the speed at the point itself.
  EXPECT_GE(GT_speed_utils::calc_goalie_goingthroughspeed(Vector(10, 3), 20),
            GT_speed_utils::calc_goalie_spottingspeed(Vector(10, 3), 20));
}

TEST_F(ReachCalculus, AGoingThroughBallPassesThePlayerAlongTheWholeCourse) {
  struct Case {
    Vector pos;
    float t;
    const char* what;
  };
  const Case cases[] = {
      {{8, 3}, 30, "peak short of the end"},
      {{15, 6}, 20, "peak near the end"},
      {{5, 1}, 40, "player close to the course"},
      {{20, 10}, 12, "course ends before the player's x"},
  };
  for (const Case& c : cases) {
    const float through = GT_speed_utils::calc_goingthroughspeed(c.pos, c.t);
    // At every point of the course the ball at that speed is no later than
    // the player (one cycle of reaction included), within the iteration's
    // tolerance.
    for (float x = 0.5f; x <= c.t; x += 0.5f) {
      EXPECT_LE(GT_speed_utils::calc_spottingspeed(c.pos, x, 1), through * 1.01f) << c.what << " at " << x;
    }
  }
}

TEST_F(ReachCalculus, PeakPointLimitCases) {
  EXPECT_EQ(GT_speed_utils::calc_peakpoint(Vector(0, 5)), 100.0f) << "level with the kick point";
  EXPECT_EQ(GT_speed_utils::calc_peakpoint(Vector(-4, 2)), 100.0f) << "behind the kick point";
  // A player on the course: the peak is where the reach ends ahead of it.
  EXPECT_NEAR(GT_speed_utils::calc_peakpoint(Vector(10, 0)), 10.7f, 1e-3f);
  // Close beside the kick point the iteration jumps about and gives up.
  EXPECT_EQ(GT_speed_utils::calc_peakpoint(Vector(1, 2)), ServerParam::pitch_diameter);
  EXPECT_TRUE(std::isfinite(GT_speed_utils::calc_peakpoint(Vector(10, 0))));
}

TEST_F(ReachCalculus, ThePlayerReachesTheBallAtTheClosestCycleAndNotBefore) {
  struct Case {
    Vector start;
    float speed;
    const char* what;
  };
  const Case cases[] = {
      {{20, 5}, 2.0f, "ahead and beside"},
      {{12, -1}, 1.5f, "ahead, near the course"},
      {{30, 12}, 2.5f, "far ahead and well beside"},
      {{8, 3}, 0.5f, "slow ball"},
  };
  const float v = GT_speed_utils::max_speed;
  const float k = GT_speed_utils::kick_area;
  for (const Case& c : cases) {
    Vector infs[3];
    const std::uint8_t bits = GT_speed_utils::calc_interception_solution(c.start, c.speed, infs, false);
    ASSERT_TRUE(bits & GT_speed_utils::kClosestBit) << c.what;
    const Vector closest = GT_speed_utils::calc_closest_it_cycles(c.start, c.speed);
    EXPECT_EQ(closest, infs[0]) << c.what;
    const int n = static_cast<int>(std::ceil(closest.y));

    // Before the closest cycle the ball lies outside every point the player
    // can reach (allowing the iteration's 0.05 m).
    for (int i = 0; i < n - 1; ++i) {
      const Vector ball = kickedBall(c.speed, i).pos;
      EXPECT_GT(ball.dist(c.start), v * static_cast<float>(i) + k - 0.05f) << c.what << " cycle " << i;
    }
    // At it, a player running to the ball's position has it in reach.
    const Vector ball = kickedBall(c.speed, n).pos;
    const testsupport::SimPlayer p = runTo(c.start, ball, n);
    EXPECT_LE(p.pos.dist(ball), k + 0.05f) << c.what;
    EXPECT_TRUE(testsupport::Kickable(p, kickedBall(c.speed, n))) << c.what;
  }
}

TEST_F(ReachCalculus, APlayerBehindTheBallCatchesItForGoodAtTheLastSolution) {
  struct Case {
    Vector start;
    float speed;
    const char* what;
  };
  const Case cases[] = {
      {{-2, 1}, 1.2f, "just behind the kick point"},
      {{-5, 0}, 2.0f, "on the course behind"},
      {{3, 4}, 2.5f, "beside, but the ball is faster"},
  };
  const float v = GT_speed_utils::max_speed;
  const float k = GT_speed_utils::kick_area;
  for (const Case& c : cases) {
    Vector infs[3];
    const std::uint8_t bits = GT_speed_utils::calc_interception_solution(c.start, c.speed, infs, false);
    ASSERT_FALSE(bits & GT_speed_utils::kClosestBit) << c.what;
    ASSERT_TRUE(bits & GT_speed_utils::kLastBit) << c.what;
    const int n = static_cast<int>(std::ceil(infs[2].y));
    // From the last solution on the ball stays within the player's reach.
    for (int i = n; i < n + 10; ++i) {
      EXPECT_LE(kickedBall(c.speed, i).pos.dist(c.start), v * static_cast<float>(i) + k + 0.05f) << c.what << " " << i;
    }
    // Before it (by more than the iteration's tolerance) it does not.
    EXPECT_GT(kickedBall(c.speed, n - 2).pos.dist(c.start), v * static_cast<float>(n - 2) + k) << c.what;
  }
}

TEST_F(ReachCalculus, SolutionBitsAndEntries) {
  struct Case {
    Vector start;
    float speed;
    bool onlyclosest;
    std::uint8_t bits;
    const char* what;
  };
  const Case cases[] = {
      {{0.5f, 0.3f}, 2.0f, false, 1, "already within reach: closest only, whatever else holds"},
      {{0.5f, 0.3f}, 2.0f, true, 1, "already within reach, closest asked"},
      {{20, 3}, 1.5f, true, 1, "ahead of the ball: stops after the closest"},
      {{-5, 0}, 2.0f, false, 4, "behind the ball: only the last solution"},
      {{-5, 0}, 2.0f, true, 4, "behind the ball, closest asked: the last one stands in"},
  };
  for (const Case& c : cases) {
    Vector infs[3] = {Vector(-7, -7), Vector(-7, -7), Vector(-7, -7)};
    const std::uint8_t bits = GT_speed_utils::calc_interception_solution(c.start, c.speed, infs, c.onlyclosest);
    EXPECT_EQ(bits, c.bits) << c.what;
    if (c.bits == 1 && c.start.mod() < GT_speed_utils::kick_area) {
      EXPECT_EQ(infs[0], Vector(0, 0)) << c.what;
    }
    if (!(bits & GT_speed_utils::kMiddleBit)) {
      EXPECT_EQ(infs[1], Vector(-7, -7)) << c.what << ": untouched";
    }
    if (c.onlyclosest && !(bits & GT_speed_utils::kClosestBit)) {
      EXPECT_EQ(infs[0], infs[2]) << c.what;
    }
  }

  struct Index {
    std::uint8_t state;
    int idx;
  };
  for (const Index& i : {Index{6, 1}, Index{4, 2}, Index{0, 0}, Index{7, 0}, Index{5, 0}})
    EXPECT_EQ(GT_speed_utils::get_closest_it_index(i.state), i.idx) << int(i.state);
}

TEST_F(ReachCalculus, AMeetingNearThePeakIsTriedForAPlayerThatCannotGetAhead) {
  // The player beside the course a little ahead cannot get in front of a
  // fast ball, but can touch it on its way past.
  Vector infs[3];
  const Vector start(2, 2);
  const std::uint8_t bits = GT_speed_utils::calc_interception_solution(start, 2.0f, infs, false);
  ASSERT_FALSE(bits & GT_speed_utils::kClosestBit);
  ASSERT_TRUE(bits & GT_speed_utils::kMiddleBit);
  const float n = infs[1].y;
  EXPECT_EQ(n, std::trunc(n)) << "tried at whole cycles";
  EXPECT_LE(Vector(infs[1].x, 0).dist(start), n * GT_speed_utils::max_speed + GT_speed_utils::kick_area);
  EXPECT_NEAR(infs[1].x, kickedBall(2.0f, static_cast<int>(n)).pos.x, 1e-3f);
  EXPECT_GE(GT_speed_utils::calc_peakpoint(start), start.x);
  EXPECT_LT(GT_speed_utils::calc_peakpoint(start), infs[2].x);
}

TEST_F(ReachCalculus, AFastPlayerThatGetsAheadButNeverLetsTheBallEscapeHasOnlyTheClosest) {
  GT_speed_utils::set_intercept_param(1.0f, 1.0f);
  Vector infs[3];
  const std::uint8_t bits = GT_speed_utils::calc_interception_solution(Vector(10, 1), 0.4f, infs, false);
  EXPECT_EQ(bits, GT_speed_utils::kClosestBit);
}

TEST_F(ReachCalculus, SlowRunnersWithLargeOffsetsStayNumbers) {
  // Running slower than one metre per cycle, the lower bound of the cycles
  // can leave the reach short of the course; the search must stop, not
  // produce a not-a-number.
  for (float v : {0.6f, 0.3f, 0.0f}) {
    GT_speed_utils::set_intercept_param(1.0f, v);
    for (const Vector& start : {Vector(5, 30), Vector(-3, 25), Vector(40, 18), Vector(2, 0)}) {
      Vector infs[3];
      const std::uint8_t bits = GT_speed_utils::calc_interception_solution(start, 2.0f, infs, false);
      for (int e = 0; e < 3; ++e) {
        if (bits & (1 << e)) {
          EXPECT_TRUE(std::isfinite(infs[e].x) && std::isfinite(infs[e].y)) << v << " " << start.x << "," << start.y;
        }
      }
      EXPECT_TRUE(std::isfinite(GT_speed_utils::calc_peakpoint(start)));
      EXPECT_TRUE(std::isfinite(GT_speed_utils::calc_goingthroughspeed(start, 30)));
      EXPECT_TRUE(std::isfinite(GT_speed_utils::calc_goalie_goingthroughspeed(start, 30)));
    }
  }
}

TEST_F(ReachCalculus, FormsNothingCallsGiveBoundedAnswers) {
  // The course-and-line form: a line across the course at x = 20.
  Ray course(Vector(0, 0), 0.0f);
  const Line across(1, 0, -20);
  const float through = GT_speed_utils::calc_goingthroughspeed(course, Vector(10, 3), across);
  EXPECT_NEAR(through, GT_speed_utils::calc_goingthroughspeed(Vector(10, 3), 20), 1e-4f);
  Ray back(Vector(0, 0), 180.0f);
  EXPECT_EQ(GT_speed_utils::calc_goingthroughspeed(back, Vector(10, 3), across), ClientParam::infinite_speed)
      << "the line lies behind the course";
  const Line parallel(0, 1, -5);  // y = 5
  EXPECT_EQ(GT_speed_utils::calc_goingthroughspeed(course, Vector(10, 1), parallel), ClientParam::infinite_speed)
      << "nearer to the course than to the line";
  EXPECT_EQ(GT_speed_utils::calc_goingthroughspeed(course, Vector(10, 3), parallel), 0.0f)
      << "nearer to the line: any ball gets there";

  EXPECT_EQ(GT_speed_utils::calc_peakpoint_criver(Vector(-1, 3)), 100.0f);
  for (const Vector& p : {Vector(10, 0), Vector(10, 3), Vector(30, 0.5f)}) {
    const float x = GT_speed_utils::calc_peakpoint_criver(p);
    EXPECT_TRUE(std::isfinite(x));
  }

  // The bisection: a ball past the player's reach is bracketed; one that
  // never arrives leaves the upper end open.
  Vector bounds;
  EXPECT_TRUE(GT_speed_utils::calc_interception_solution(Vector(15, 3), 2.0f, bounds));
  EXPECT_LT(bounds.x, bounds.y);
  EXPECT_LE(bounds.y - bounds.x, 2.0f + 1e-3f);
  GT_speed_utils::set_intercept_param(1.0f, 0.0f);
  EXPECT_FALSE(GT_speed_utils::calc_interception_solution(Vector(15, 3), 2.0f, bounds)) << "a player who cannot run";
}

}  // namespace
