#include "skills/intercept_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "runtime/client_param.h"
#include "runtime/server_param.h"
#include "tests/support/motion_sim.h"

namespace {

// A calculator loaded with the default type as a team-mate's loader would:
// dash rate 0.006, one dash adds at most 0.6, top speed 1, reach 1.085
// (reliable 1.0).
class InterceptEstimates : public ::testing::Test {
 protected:
  void SetUp() override {
    ServerParam::RestoreDefaults();
    ClientParam::RestoreDefaults();
    // The real server's backward dashes reach -100, as the plans assume.
    ServerParam::min_power = -100;
    GT_speed_utils::Initialize();
    load();
  }
  void TearDown() override {
    ServerParam::RestoreDefaults();
    ClientParam::RestoreDefaults();
    GT_speed_utils::Initialize();
  }

  void load() {
    calc.dash_rate = 0.006f;
    calc.maxdash_effect = 0.6f;
    calc.it_max_speed = 1.0f;
    calc.kickarea = 1.085f;
    calc.reliable_kickarea = 1.0f;
    calc.player_decay = 0.4f;
    calc.rundash_power = 100;
    calc.safecloseit = false;
    calc.adversary_cycles = 100;
  }

  Intercept_util calc;
};

// ---------------------------------------------------------------------------
// Far-ball estimates.

TEST_F(InterceptEstimates, APlayerRunningToTheFarPointMeetsTheBallInTheEstimatedCycles) {
  struct Case {
    Vector ball, ballvel, player;
    const char* what;
  };
  const Case cases[] = {
      {{0, 0}, {2.0f, 0}, {20, 6}, "ball passing ahead"},
      {{0, 0}, {1.5f, 0.5f}, {15, -4}, "ball crossing toward the player"},
      {{0, 0}, {-1.8f, 0}, {-12, 3}, "ball running at the player"},
      {{10, 10}, {0.8f, -0.8f}, {12, 2}, "slow ball, player close"},
      {{0, 0}, {2.4f, 0}, {-3, 1}, "player behind the ball catches up"},
  };
  for (const Case& c : cases) {
    load();
    InterceptionInfo inf;
    calc.getinterceptioninfo(c.ball, c.ballvel, c.player, Vector(0, 0), inf);
    ASSERT_TRUE(inf.IT_valid) << c.what;
    ASSERT_LT(inf.IT_cycles, 1000) << c.what;
    EXPECT_FALSE(inf.IT_is_closeball) << c.what;
    EXPECT_EQ(inf.IT_rapidness, 1.0f) << c.what;
    EXPECT_NEAR(inf.IT_angle, (inf.IT_point - c.player).Angle(), 1e-3f) << c.what;

    // The ball of the server is at the point when the estimate says.
    testsupport::SimBall ball{c.ball, c.ballvel};
    const int n = static_cast<int>(inf.IT_cycles);
    for (int i = 0; i < n; ++i) testsupport::MoveBall(ball);
    EXPECT_LT(ball.pos.dist(inf.IT_point), 0.01f) << c.what;

    // A player at rest facing the point, dashing at full power, has the
    // ball in its kickable area by then.
    testsupport::SimPlayer p{c.player, {0, 0}, (inf.IT_point - c.player).Angle()};
    testsupport::SimBall b{c.ball, c.ballvel};
    bool got = false;
    for (int i = 0; i < n && !got; ++i) {
      testsupport::RunToward(p, inf.IT_point);
      testsupport::MoveBall(b);
      got = testsupport::Kickable(p, b);
    }
    EXPECT_TRUE(got) << c.what;
  }
}

TEST_F(InterceptEstimates, FarEstimateLimitCases) {
  struct Case {
    Vector ball, ballvel, player;
    float speed;  // the loaded top speed
    float cycles;
    float kickarea_after;
    const char* what;
  };
  const float miss = (1 - 0.6f) / 0.6f;
  const Case cases[] = {
      {{0, 0}, {0.5f, 0}, {1.2f, 0.3f}, 1.0f, 1, 1.085f, "within reach of the look-ahead ball: full reach kept"},
      {{0, 0}, {2.0f, 0}, {30, 0}, 1.0f, -1, 1.085f - miss, "out of reach: reduced by the dash miss, kept"},
      {{0, 0}, {2.5f, 0}, {-30, 10}, 0.001f, 1001, 1.085f - miss, "a crawling player: unreachable reads 1001"},
  };
  for (const Case& c : cases) {
    load();
    calc.it_max_speed = c.speed;
    InterceptionInfo inf;
    calc.getinterceptioninfo(c.ball, c.ballvel, c.player, Vector(0, 0), inf);
    EXPECT_NEAR(calc.kickarea, c.kickarea_after, 1e-5f) << c.what;
    EXPECT_EQ(GT_speed_utils::kick_area, calc.kickarea) << c.what << ": the calculus selected it";
    if (c.cycles >= 0) {
      EXPECT_EQ(inf.IT_cycles, c.cycles) << c.what;
    }
  }
  // The unreachable point is where the ball comes to rest.
  load();
  calc.it_max_speed = 0.001f;
  InterceptionInfo inf;
  calc.getinterceptioninfo(Vector(0, 0), Vector(2.5f, 0), Vector(-30, 10), Vector(0, 0), inf);
  EXPECT_NEAR(inf.IT_point.x, 2.5f / (1 - ServerParam::ball_decay), 0.01f);
  EXPECT_NEAR(inf.IT_point.y, 0, 1e-4f);
}

TEST_F(InterceptEstimates, TheBodyDirectionFormFallsBackToTurningAndReducesTheReachTwice) {
  // A still player, or one whose velocity is off its body direction, takes
  // the turning estimate.
  struct Case {
    Vector vel;
    float facing;
    const char* what;
  };
  const Case cases[] = {
      {{0.05f, 0.05f}, 45, "still (speed below 0.1)"},
      {{0.5f, 0}, 30, "moving 30 degrees off its body"},
  };
  for (const Case& c : cases) {
    InterceptionInfo turning;
    InterceptionInfo with_body;
    load();
    calc.getinterceptioninfo(Vector(0, 0), Vector(2, 0), Vector(20, 5), c.vel, turning);
    load();
    calc.getinterceptioninfo(Vector(0, 0), Vector(2, 0), Vector(20, 5), c.vel, c.facing, with_body);
    EXPECT_EQ(with_body.IT_cycles, turning.IT_cycles) << c.what;
    EXPECT_EQ(with_body.IT_point, turning.IT_point) << c.what;
  }

  // Running along the body at the ball coming the other way: met without
  // turning and without the look-ahead cycle.
  load();
  InterceptionInfo straight;
  calc.getinterceptioninfo(Vector(0, 0), Vector(2, 0), Vector(15, 0.5f), Vector(-0.9f, 0), 180, straight);
  EXPECT_TRUE(straight.IT_valid);
  EXPECT_LT(AngleDif(straight.IT_angle, 180), 10.0f);
  EXPECT_NEAR(calc.kickarea, 1.085f, 1e-5f) << "a player at full speed misses no dash";
  // Running on to the point, the player has the ball by then.
  testsupport::SimPlayer runner({15, 0.5f}, {-0.9f, 0}, 180);
  testsupport::SimBall ball{{0, 0}, {2, 0}};
  bool got = false;
  for (int i = 0; i < static_cast<int>(straight.IT_cycles) && !got; ++i) {
    testsupport::RunToward(runner, straight.IT_point);
    testsupport::MoveBall(ball);
    got = testsupport::Kickable(runner, ball);
  }
  EXPECT_TRUE(got);
  InterceptionInfo turning;

  // Running, but away from where the ball goes: the turning estimate runs
  // on from the already reduced reach, so it is reduced twice.
  load();
  InterceptionInfo away;
  calc.getinterceptioninfo(Vector(0, 0), Vector(2, 0), Vector(20, 5), Vector(0, 0.5f), 90, away);
  const float miss6 = (1.0f - 0.5f - 0.6f) / 0.6f < 0 ? 0.0f : (1.0f - 0.5f - 0.6f) / 0.6f;
  const float miss5 = (1 - 0.6f) / 0.6f;
  EXPECT_NEAR(calc.kickarea, 1.085f - miss6 - miss5, 1e-5f);
  // The same as the turning form started from the once-reduced reach.
  load();
  calc.kickarea = 1.085f - miss6;
  calc.getinterceptioninfo(Vector(0, 0), Vector(2, 0), Vector(20, 5), Vector(0, 0.5f), turning);
  EXPECT_EQ(away.IT_cycles, turning.IT_cycles);
  EXPECT_EQ(away.IT_point, turning.IT_point);

  // A second estimate without a new load starts from what the first left.
  load();
  InterceptionInfo first;
  InterceptionInfo second;
  calc.getinterceptioninfo(Vector(0, 0), Vector(2, 0), Vector(30, 2), Vector(0, 0), first);
  calc.getinterceptioninfo(Vector(0, 0), Vector(2, 0), Vector(30, 2), Vector(0, 0), second);
  EXPECT_EQ(calc.kickarea, 0.0f) << "reduced twice, floored at 0";
  EXPECT_GE(second.IT_cycles, first.IT_cycles);
}

TEST_F(InterceptEstimates, InfCycleProcessMapsUnreachableCountsTo1000) {
  struct Case {
    float in, out;
  };
  const Case cases[] = {{-3, 1000}, {1200, 1000}, {999, 999}, {1000, 1000}, {0, 0}, {-1200, 1000}, {NAN, 1000},
                        {INFINITY, 1000}};
  for (const Case& c : cases) {
    float v = c.in;
    calc.InfCycleProcess(v);
    EXPECT_EQ(v, c.out) << c.in;
  }
}

// ---------------------------------------------------------------------------
// The one-cycle check and the close-ball search.

TEST_F(InterceptEstimates, OneDashLeavesTheBallAtTheDesiredDistance) {
  struct Case {
    Vector ball;  // next cycle, in body coordinates, the player at rest at 0
    bool got;
    float power;
    float ends;  // the ball's distance after the dash; < 0: not checked
    const char* what;
  };
  const Case cases[] = {
      {{0.5f, 0.2f}, true, -0.1708204f / 0.006f, 0.7f,
       "forward candidate 0.22 m off is below the collision threshold: backward"},
      {{0.5f, 0.8f}, true, 0.5f / 0.006f, 0.8f, "ball wide of the line: level with it"},
      {{-0.5f, 0.8f}, true, -0.5f / 0.006f, 0.8f, "ball behind: the dash goes backwards"},
      // Of the two end points (-0.19, 0) and (0.6, 0) in the frame turned
      // toward the ball, the first is nearer the ball itself at (-0.3, 0.5);
      // the dash away from it leaves it at 0.7 where the full backward dash
      // would leave it at 0.58.
      {{-0.3f, 0.5f}, true, (0.3f - std::sqrt(0.24f)) / -0.006f, 0.7f, "ball just behind: a short forward dash"},
      {{1.5f, 0.3f}, true, 100, -1, "ball a dash and more ahead: full power"},
      {{1.2f, 0.3f}, true, (1.2f - 0.6324555f) / 0.006f, 0.7f, "a dash and a little: stops at the desired distance"},
      {{0.3f, 1.2f}, false, 200, -1, "wider than the reach"},
      {{2.0f, 0.2f}, false, 200, -1, "farther than a dash plus the reach"},
  };
  for (const Case& c : cases) {
    float power = 0;
    const bool got = calc.OneCycleIntercept(Vector(0, 0), c.ball, Vector(0, 0), Vector(0, 0), 0, power, false);
    EXPECT_EQ(got, c.got) << c.what;
    EXPECT_NEAR(power, c.power, 0.05f) << c.what;
    if (c.ends >= 0) {
      testsupport::SimPlayer p;
      testsupport::DashPlayer(p, power);
      EXPECT_NEAR(p.pos.dist(c.ball), c.ends, 1e-3f) << c.what;
    }
  }
  // In test mode only the reliable reach counts, and no power is worked out.
  float power = 0;
  EXPECT_FALSE(calc.OneCycleIntercept(Vector(0, 0), Vector(0.3f, 1.05f), Vector(0, 0), Vector(0, 0), 0, power, true));
  EXPECT_TRUE(calc.OneCycleIntercept(Vector(0, 0), Vector(0.3f, 0.95f), Vector(0, 0), Vector(0, 0), 0, power, true));
  EXPECT_NEAR(calc.getball_dist, 0.95f, 1e-5f);
}

// Runs the close-ball plan the way the agent does: every cycle a new plan,
// its first command executed. Returns the cycle at which the ball became
// kickable, or -1.
int executeCloseBallPlan(Intercept_util& calc, testsupport::SimPlayer& p, testsupport::SimBall& b, int cycles) {
  for (int i = 1; i <= cycles; ++i) {
    InterceptionInfo inf;
    if (!calc.getcloseballinterceptioninfo(p.pos, b.pos, p.vel, b.vel, p.body, inf, false)) return -1;
    if (inf.IT_angle == 360)
      testsupport::DashPlayer(p, inf.IT_dashpow);
    else if (inf.IT_angle == -360)
      testsupport::DriftPlayer(p);
    else
      testsupport::TurnPlayer(p, testsupport::MomentFor(p, inf.IT_angle - p.body));
    testsupport::MoveBall(b);
    if (testsupport::Kickable(p, b)) return i;
  }
  return -1;
}

TEST_F(InterceptEstimates, ACloseBallPlanExecutedForItsCyclesBringsTheBallKickable) {
  struct Case {
    Vector player, vel;
    float body;
    Vector ball, ballvel;
    bool safe;
    const char* what;
  };
  const Case cases[] = {
      {{0, 0}, {0, 0}, 0, {2.5f, 0.4f}, {0, 0}, false, "ball at rest ahead"},
      {{0, 0}, {0.3f, 0}, 0, {4.0f, 0.5f}, {-0.6f, 0}, false, "ball coming at the player"},
      {{0, 0}, {0, 0}, 0, {-1.8f, 0.3f}, {0, 0}, false, "ball at rest behind: backward dashes"},
      {{0, 0}, {0, 0}, 90, {2.5f, 0.3f}, {0.2f, 0}, false, "ball to the side: turn, then dash"},
      {{0, 0}, {0, 0}, 0, {1.5f, 2.0f}, {0.3f, -0.6f}, false, "ball crossing the body line"},
      {{0, 0}, {0, 0}, 0, {1.5f, 2.0f}, {0.3f, -0.6f}, true, "the same, taken safely"},
      {{5, 5}, {0.2f, 0.2f}, 45, {8, 7}, {-0.5f, -0.3f}, true, "diagonal approach"},
  };
  for (const Case& c : cases) {
    load();
    calc.safecloseit = c.safe;
    InterceptionInfo inf;
    ASSERT_TRUE(calc.getcloseballinterceptioninfo(c.player, c.ball, c.vel, c.ballvel, c.body, inf, false)) << c.what;
    EXPECT_TRUE(inf.IT_is_closeball && inf.IT_valid) << c.what;
    EXPECT_LE(inf.IT_cycles, 6) << c.what;
    testsupport::SimPlayer p{c.player, c.vel, c.body};
    testsupport::SimBall b{c.ball, c.ballvel};
    const int got = executeCloseBallPlan(calc, p, b, static_cast<int>(inf.IT_cycles));
    EXPECT_GE(got, 1) << c.what << ": planned " << inf.IT_cycles << " cycles";
  }
}

TEST_F(InterceptEstimates, NoCloseBallPlanForABallOutOfReachInFiveCycles) {
  InterceptionInfo inf;
  inf.IT_cycles = 42;
  EXPECT_FALSE(calc.getcloseballinterceptioninfo(Vector(0, 0), Vector(15, 8), Vector(0, 0), Vector(1, 0), 0, inf,
                                                 false));
  EXPECT_EQ(inf.IT_cycles, 42) << "the record is left alone";
  // A dash-only plan with no cycles allowed finds nothing.
  float power = 0;
  EXPECT_EQ(calc.OnlyDashIntercept(0, Vector(0, 0), Vector(0.5f, 0), Vector(0, 0), Vector(0, 0), 0, power, false), -1);
}

TEST_F(InterceptEstimates, AForwardPlanThatJustMissesTheHorizonMarksTheBodyLineCycle) {
  // A ball crossing the body line far ahead: five cycles are not enough,
  // six or seven would be; the search notes it for the agent's own plan.
  calc.safecloseit = true;
  InterceptionInfo inf;
  float power = 0;
  const Vector ball(3, 8);
  const Vector ballvel(0, -1.4f);
  const int code = calc.OnlyDashIntercept(5, Vector(0, 0), ball, Vector(0, 0), ballvel, 0, power, false);
  EXPECT_EQ(code, -2);
  calc.getcloseballinterceptioninfo(Vector(0, 0), ball, Vector(0, 0), ballvel, 0, inf, false);
  EXPECT_EQ(calc.noturn_cycles, 6);
  // The ball does arrive on the body line by then.
  testsupport::SimBall b{ball, ballvel};
  for (int i = 0; i < 6; ++i) testsupport::MoveBall(b);
  EXPECT_LT(std::fabs(b.pos.y), calc.kickarea);
  // In test mode the search neither marks it nor takes the safe way.
  calc.noturn_cycles = -1;
  calc.getcloseballinterceptioninfo(Vector(0, 0), ball, Vector(0, 0), ballvel, 0, inf, true);
  EXPECT_FALSE(calc.safecloseit);
  EXPECT_EQ(calc.noturn_cycles, -1);
}

// ---------------------------------------------------------------------------
// The no-turn crossing test.

TEST_F(InterceptEstimates, CrossingTestCases) {
  struct Case {
    Vector ball;
    float ballangle, ballspeed;
    Vector player;
    float facing;
    IT_test_res res;
    const char* what;
  };
  const Case cases[] = {
      {{0, 10}, -90, 1.2f, {-8, 0}, 0, IT_test_ok, "ball and player arrive at the crossing together"},
      {{0, 10}, -90, 1.2f, {8, 0}, 0, IT_test_beyond, "the ball crosses the line behind the player's back"},
      {{0, 40}, -90, 2.5f, {-2, 0}, 0, IT_test_not_desired, "the ball is still far: better to wait"},
      {{0, 10}, -90, 2.5f, {-20, 0}, 0, IT_test_beyond, "the ball has long passed when the player gets there"},
      {{0, 10}, 90, 1.2f, {-8, 0}, 0, IT_test_beyond, "the ball runs away from the crossing"},
  };
  for (const Case& c : cases) {
    Ray ballcourse(c.ball, c.ballangle);
    Ray playercourse(c.player, c.facing);
    InterceptionInfo inf;
    float distball = -1;
    const IT_test_res res = calc.interception_test(ballcourse, playercourse, c.ballspeed, c.facing, distball, inf);
    EXPECT_EQ(res, c.res) << c.what;
    if (res == IT_test_ok) {
      EXPECT_EQ(inf.IT_angle, c.facing) << c.what;
      EXPECT_LT(inf.IT_point.mod(), 1e-3f) << c.what << ": the crossing";
      EXPECT_TRUE(inf.IT_valid && !inf.IT_is_closeball) << c.what;
      // Running on at top speed the player is at the crossing in those
      // cycles, and the ball is within reach of it.
      testsupport::SimBall b{c.ball, Polar2Vector(c.ballspeed, c.ballangle)};
      for (int i = 0; i < static_cast<int>(inf.IT_cycles); ++i) testsupport::MoveBall(b);
      EXPECT_LE(b.pos.mod(), calc.kickarea + calc.it_max_speed) << c.what;
      EXPECT_LE(c.player.mod() - calc.it_max_speed * inf.IT_cycles, calc.kickarea) << c.what;
    }
  }
}

// ---------------------------------------------------------------------------
// Random states over the real server's player types.

TEST(InterceptRandomStates, NoNotANumberCrashOrHangOverTheRealServersTypes) {
  ServerParam::RestoreDefaults();
  ClientParam::RestoreDefaults();
  const std::vector<PlayerType> types = testsupport::RecordedPlayerTypes();
  ASSERT_EQ(types.size(), 18u);
  GT_speed_utils::Initialize();

  std::mt19937 rng(20240611u);
  std::uniform_real_distribution<float> x(-55, 55);
  std::uniform_real_distribution<float> y(-36, 36);
  std::uniform_real_distribution<float> unit(0, 1);
  std::uniform_real_distribution<float> angle(-180, 180);
  const auto finite = [](const Vector& v) { return std::isfinite(v.x) && std::isfinite(v.y); };
  const auto finiteRecord = [&](const InterceptionInfo& inf) {
    return std::isfinite(inf.IT_cycles) && std::isfinite(inf.IT_angle) && std::isfinite(inf.IT_rapidness) &&
           finite(inf.IT_point);
  };

  Intercept_util calc;
  int failures = 0;
  for (int n = 0; n < 100000 && failures < 10; ++n) {
    // Loaded as a team-mate (its own reach and dash) or as an opponent seen
    // by the others (a dash that may add anything), every third a
    // goalkeeper's catch area.
    const PlayerType& type = types[rng() % types.size()];
    const bool mate = n % 3 != 0;
    calc.dash_rate = type.dash_power_rate * type.effort_max;
    calc.maxdash_effect = mate ? calc.dash_rate * ServerParam::max_power * type.effort_max : 1.0f;
    calc.it_max_speed = n % 2 == 0 ? type.player_speed_max : (mate ? 0.6f : 0.9f);
    calc.kickarea = n % 11 == 0 ? ServerParam::catch_area_l : type.kickable_area;
    calc.reliable_kickarea = std::trunc(10 * calc.kickarea) / 10;
    calc.safecloseit = n % 4 == 0;
    calc.adversary_cycles = static_cast<int>(unit(rng) * 10);

    // Ball speeds from at rest through the floors to the server's top.
    const float speed = n % 10 == 0 ? 0.0f : (n % 10 == 1 ? 0.01f : unit(rng) * 3.0f);
    const Vector ballpos(x(rng), y(rng));
    const Vector ballvel = Polar2Vector(speed, angle(rng));
    // Players near the ball half the time, so the close-ball search works.
    const Vector pos = n % 2 == 0 ? ballpos + Polar2Vector(unit(rng) * 4, angle(rng)) : Vector(x(rng), y(rng));
    const Vector vel = Polar2Vector(unit(rng) * type.player_speed_max, angle(rng));
    const float facing = angle(rng);

    InterceptionInfo far5;
    InterceptionInfo far6;
    InterceptionInfo close;
    InterceptionInfo crossing;
    const float loaded_area = calc.kickarea;
    calc.getinterceptioninfo(ballpos, ballvel, pos, vel, far5);
    calc.kickarea = loaded_area;
    calc.getinterceptioninfo(ballpos, ballvel, pos, vel, facing, far6);
    calc.kickarea = loaded_area;
    const bool got = calc.getcloseballinterceptioninfo(pos, ballpos, vel, ballvel, facing, close, n % 5 == 0);
    Ray ballcourse(ballpos, ballvel.Angle());
    Ray playercourse(pos, facing);
    float distball = 0;
    const bool crossed = calc.interception_test(ballcourse, playercourse, speed, facing, distball, crossing) ==
                         IT_test_ok;

    const Vector rel = (pos - ballpos).Rotate(-ballvel.Angle());
    Vector infs[3];
    const std::uint8_t bits = GT_speed_utils::calc_interception_solution(rel, speed, infs, n % 7 == 0);
    bool ok = finiteRecord(far5) && finiteRecord(far6) && (!got || finiteRecord(close)) &&
              (!crossed || finiteRecord(crossing)) && std::isfinite(calc.getball_dist);
    for (int e = 0; e < 3; ++e) {
      if (bits & (1 << e)) ok = ok && finite(infs[e]);
    }
    const float t = unit(rng) * 40;
    float cycles = 0;
    ok = ok && std::isfinite(GT_speed_utils::calc_peakpoint(rel)) &&
         std::isfinite(GT_speed_utils::calc_spottingspeed(rel, t, cycles, n % 2)) && std::isfinite(cycles) &&
         std::isfinite(GT_speed_utils::calc_goingthroughspeed(rel, t)) &&
         std::isfinite(GT_speed_utils::calc_goalie_goingthroughspeed(rel, t));
    if (!ok) {
      ++failures;
      ADD_FAILURE() << "state " << n << ": ball (" << ballpos.x << "," << ballpos.y << ") v (" << ballvel.x << ","
                    << ballvel.y << "), player (" << pos.x << "," << pos.y << ") type " << type.id;
    }
  }
  ServerParam::RestoreDefaults();
  GT_speed_utils::Initialize();
}

}  // namespace
