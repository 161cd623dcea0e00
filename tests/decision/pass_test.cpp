/*
 * Tests the pass search held in Agent::handleball.pass: the pass directions it considers around
 * team-mates, the players it weighs, how the players along a ball course split it into stretches
 * by bisectors, the speed ranges and options that follow, and its capacity limits. Each test opens
 * a decision scene at kNow for player kMe with the agent half a metre behind the ball, places
 * players through the test support and calls the pass methods directly, mostly in the order
 * SetArounds, SetConsideredPlayers, then a route search or Explore. Within one test, fresh() moves
 * to a later cycle so results cached for a cycle do not leak between cases.
 */
#include <gtest/gtest.h>

#include <vector>

#include "decision/handleball.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "tests/support/decision_scene.h"
#include "tests/support/pass_scene.h"
#include "worldmodel/wm.h"

namespace {

using testsupport::PlaceMate;
using testsupport::PlaceOpponent;
using testsupport::Someone;

// The agent's own number; it heads every considered-player and controller list below as kMe.
constexpr int kMe = 7;
constexpr Time kNow = 100;

using testsupport::RoleValues;
constexpr RoleValues kBack = testsupport::kBackRole;
constexpr RoleValues kMid = testsupport::kMidRole;
constexpr RoleValues kForward = testsupport::kForwardRole;

// Team-mates default to the back role, which the route cases show gets one route of its own rather
// than a fan of nine.
Someone mate(const Vector& at, RoleValues role = kBack) { return testsupport::Playing(at, role); }

// The agent half a metre behind the ball at `ball`, so a course along 0
// starts at the ball with the agent standing in for it.
class PassSearch : public ::testing::Test {
 protected:
  // The decision scene must exist before the pass scene is started on it; TearDown closes them in
  // the reverse order.
  void SetUp() override {
    testsupport::StartDecision(kMe, kNow);
    testsupport::StartPassScene();
    at({0, 0});
  }
  void TearDown() override {
    testsupport::EndPassScene();
    testsupport::EndDecision();
  }

  // A scene of its own for each case: the bisector cache holds per cycle.
  void fresh() {
    // Each call moves the cycle one step on, so anything the search cached for the previous cycle,
    // such as bisectors, is stale.
    testsupport::ResetScene(kMe, ++cycle);
    testsupport::StartPassScene();
    // Set back to play-on because exploreOne switches the mode to a free kick.
    wm::situation.playmode = PM_Play_On;
  }

  // The agent stands 0.5 behind the ball on x: at({20.5, 0}) puts the ball at (20.5, 0) and the
  // agent at (20, 0).
  static void at(const Vector& ball) {
    testsupport::PlaceSelf(ball - Vector(0.5f, 0));
    testsupport::PlaceBall(ball);
  }

  // Copies only the first num_routes_considered entries of the fixed route array.
  std::vector<float> routes() const {
    return std::vector<float>(ps.Routes_considered, ps.Routes_considered + ps.num_routes_considered);
  }

  std::vector<int> considered() const {
    return std::vector<int>(ps.Players_considered, ps.Players_considered + ps.num_players_considered);
  }

  // The controllers of route r as (player number, end of his stretch).
  std::vector<std::pair<int, float>> controllers(int r) const {
    // controllers_of_line holds indices into Players_considered, so each is mapped back to a
    // player number; opponents appear as their number plus 11.
    std::vector<std::pair<int, float>> out;
    for (int k = 0; k < ps.num_controllers[r].data; ++k) {
      out.emplace_back(ps.Players_considered[ps.controllers_of_line[r][k]], ps.deliminator[r][k]);
    }
    return out;
  }

  // One route along `angle` from the considered players of the scene,
  // explored; outside play-on, so that nobody is offside.
  void exploreOne(AngleDeg angle) {
    // The arounds must be set before SetConsideredPlayers builds its list from them, and
    // ResetPassInfo clears options left by an earlier case; Explore(0) then works on route index 0
    // only.
    wm::situation.playmode = PM_My_Free_Kick;
    wm::FieldInfo.SetArounds();
    ps.ResetPassInfo();
    ps.SetConsideredPlayers();
    ps.Routes_considered[0] = angle;
    ps.num_routes_considered = 1;
    ASSERT_TRUE(ps.Explore(0));
  }

  // The farthest controller's stretch ends at the right edge of the shrunk field, which the
  // controller cases expect.
  static float courseEnd() { return wm::PitchInfo.shrinked_field.RightX(); }

  // A reference to the agent's single pass search, so its state is only as fresh as the scene
  // reset makes it.
  Pass& ps = Agent::handleball.pass;
  Time cycle = kNow;
};

// The sizes are asserted first so the loop never reads past the shorter vector.
void expectNear(const std::vector<float>& got, const std::vector<float>& want, const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-3f) << what << " at " << i;
}

TEST_F(PassSearch, RoutesAroundAndBetweenTheTeamMates) {
  struct Placed {
    int no;
    Vector at;
    RoleValues role;
  };
  struct Case {
    Vector me;
    std::vector<Placed> mates;
    std::vector<float> routes;
    const char* what;
  };
  // Two directions 10 m away and 3 degrees apart, for the case where close directions merge.
  const Vector dir27 = Polar2Vector(10, 27);
  const Vector dir30 = Polar2Vector(10, 30);
  const std::vector<Case> cases = {
      {{0, 0},
       {{9, {10, 0}, kBack}},
       {40, 30, 20, 10, 0, 0, 0, -10, -20, -30, -40},
       "one team-mate: his route, then the gap of 0 as nine around him"},
      {{0, 0},
       {{9, Polar2Vector(10, 175), kBack}},
       {175, 175, 175, 165, 155, 145, 135, -145, -155, -165, -175},
       "routes past 180 come back from -180"},
      {{0, 0},
       {{9, {10, 0}, kForward}},
       {40, 40, 30, 30, 20, 20, 10, 10, 0, 0, 0, -10, -10, -20, -20, -30, -30, -40, -40},
       "a forward has a fan of nine of his own"},
      {{0, 0},
       {{9, {35, 0}, kMid}},
       {40, 40, 30, 30, 20, 20, 10, 10, 0, 0, 0, -10, -10, -20, -20, -30, -30, -40, -40},
       "so has a midfielder beyond x 34"},
      {{0, 0}, {{9, {30, 0}, kMid}}, {40, 30, 20, 10, 0, 0, 0, -10, -20, -30, -40}, "not one at x 30"},
      {{0, 0},
       {{9, {10, 0}, kBack}, {10, {0, 10}, kBack}},
       {150, 120, 105, 90, 90, 75, 60, 45, 30, 15, 0, 0, -15, -30, -60},
       "the wide gap round the back by fixed steps, the gap of 90 by shares"},
      {{0, 0},
       {{9, dir30, kBack}, {10, dir27, kBack}},
       {90, 60, 45, 30, 30, 27, 12, -3, -33},
       "3 degrees apart the second direction adds no routes"},
      {{20, 0},
       {{9, {30, 0}, kBack}, {10, {20, 10}, kBack}},
       {150, 120, 105, 100, 95, 90, 90, 82.5f, 75, 60, 45, 30, 15, 7.5f, 0, 0, -5, -10, -15, -30, -60},
       "in the shootable area the gaps are combed finer"},
      {{20, 0}, {{9, {-5, 0}, kBack}}, {}, "in the shootable area a team-mate behind the half-way line counts not"},
  };
  // Every case runs in a new cycle with the agent placed at c.me and the ball 0.5 ahead of it.
  for (const Case& c : cases) {
    fresh();
    at(c.me + Vector(0.5f, 0));
    for (const Placed& m : c.mates) PlaceMate(m.no, mate(m.at, m.role));
    // Neither an invalid team-mate nor the agent's own entry adds a route.
    PlaceMate(4, Someone({-20, -20}, 0.0f));
    // The agent's own entry is moved away from the agent, so a route toward it would show as an
    // extra angle.
    testsupport::PlacePlayer(wm::MyTeam[kMe - 1], {-20, 20});
    ps.SetConsideredRoutes();
    expectNear(routes(), c.routes, c.what);
  }
}

// One back at (10, 0) gives the 11 routes of the first route case, with 0 three times in a row;
// the check requires the first of each equal run to be explored and the repeats not.
TEST_F(PassSearch, EqualRoutesAreExploredOnce) {
  PlaceMate(9, mate({10, 0}));
  wm::FieldInfo.SetArounds();
  ps.SmartPass(0);
  ASSERT_EQ(ps.num_routes_considered, 11);
  for (int r = 0; r < ps.num_routes_considered; ++r) {
    // Only neighbouring entries are compared, which relies on equal routes coming out adjacent as
    // in the lists above.
    const bool repeat = r > 0 && ps.Routes_considered[r] == ps.Routes_considered[r - 1];
    EXPECT_NE(ps.IsExplored(r), repeat) << "route " << r << " at " << ps.Routes_considered[r];
  }
}

// With an opponent but no team-mate there is nothing to route to, so the search reports false and
// leaves every count at zero.
TEST_F(PassSearch, NoTeamMateNoRoutesNoOptions) {
  PlaceOpponent(4, Someone({10, 0}));
  wm::FieldInfo.SetArounds();
  EXPECT_FALSE(ps.SmartPass(0));
  EXPECT_EQ(ps.num_routes_considered, 0);
  EXPECT_EQ(ps.num_passinfo, 0);
  EXPECT_EQ(ps.num_passableplayer, 0);
}

TEST_F(PassSearch, ConsideredPlayersInPlayOnLeaveOutTheOffsideAndTheBacksOfAForward) {
  // Offside line at opponent 4's x, 20.
  PlaceMate(2, mate({5, 5}, kBack));
  PlaceMate(8, mate({10, -5}, kMid));
  PlaceMate(9, mate({25, 0}, kForward));
  PlaceOpponent(4, Someone({20, 3}));
  struct Case {
    PlayMode mode;
    RoleValues my_role;
    std::vector<int> considered;
    const char* what;
  };
  const Case cases[] = {
      {PM_Play_On, kForward, {kMe, 8, 15}, "a forward in play-on: no back, nobody beyond the offside line"},
      {PM_Play_On, kMid, {kMe, 2, 8, 15}, "a midfielder in play-on keeps the back"},
      {PM_My_Kick_In, kForward, {kMe, 2, 8, 15, 9}, "outside play-on everyone, nearest the ball first"},
  };
  for (const Case& c : cases) {
    wm::situation.playmode = c.mode;
    wm::Self.attackness = c.my_role.attack;
    wm::Self.leftness = c.my_role.left;
    // Cleared so an offside line from the previous case cannot carry into this mode.
    wm::FieldInfo.offsideline = {};
    wm::FieldInfo.SetArounds();
    // In the kick-in case the order is by distance from the ball at the origin: 2 at about 7.1, 8
    // at about 11.2, opponent 15 at about 20.2, 9 at 25.
    ps.SetConsideredPlayers();
    EXPECT_EQ(considered(), c.considered) << c.what;
  }
}

TEST_F(PassSearch, ControllersCutTheCourseByTheBisectors) {
  const float end = courseEnd();
  struct Case {
    Vector opponent;  // (0, 0): none
    Vector mate1, mate2;
    std::vector<std::pair<int, float>> controllers;
    const char* what;
  };
  // Worked case two: the bisector of the ball at (0, 0) and the opponent at (15, 10) meets the x
  // axis where x² = (x-15)² + 100, so x = 10.8333; that of (15, 10) and (25, 0) meets it at x =
  // 15.
  const Case cases[] = {
      {{}, {20, 0}, {}, {{kMe, 10}, {9, end}}, "one team-mate: the bisector with the ball"},
      {{15, 10}, {25, 0}, {}, {{kMe, 10.8333f}, {15, 15}, {9, end}}, "an opponent between"},
      {{0.3f, 0.2f}, {20, 0}, {}, {{kMe, 10}, {9, end}}, "an opponent whose stretch starts within 0.5: none"},
      {{}, {0.3f, 0.2f}, {}, {{kMe, 0.216667f}, {9, end}}, "a team-mate there takes it"},
      {{10, 6}, {12, 0.5f}, {}, {{kMe, 6.010417f}, {9, end}}, "a nearer team-mate takes the opponent's whole"},
      {{}, {10, 0.5f}, {10, 3}, {{kMe, 5.0125f}, {9, end}}, "level along the course, the one nearer the ball"},
  };
  for (const Case& c : cases) {
    fresh();
    at({0, 0});
    // An opponent of (0, 0) stands for none in the table.
    if (c.opponent != Vector(0, 0)) PlaceOpponent(4, Someone(c.opponent));
    // Facing 180 turns the team-mates toward the ball.
    PlaceMate(9, mate(c.mate1).Facing(180));
    if (c.mate2 != Vector(0, 0)) PlaceMate(10, mate(c.mate2).Facing(180));
    exploreOne(0);
    const auto got = controllers(0);
    ASSERT_EQ(got.size(), c.controllers.size()) << c.what;
    for (size_t k = 0; k < got.size(); ++k) {
      EXPECT_EQ(got[k].first, c.controllers[k].first) << c.what << " #" << k;
      EXPECT_NEAR(got[k].second, c.controllers[k].second, 1e-3f) << c.what << " #" << k;
    }
  }
}

TEST_F(PassSearch, APlayerInsertedBeforeListedOnesCutsOrTakesTheirStretches) {
  struct Case {
    Vector opponent, teammate;
    std::vector<std::pair<int, float>> controllers;
    const char* what;
  };
  const Case cases[] = {
      {{10, 3}, {20, 1}, {{kMe, 5.45f}, {15, 14.6f}, {9, 50}}, "the team-mate's stretch now starts at their bisector"},
      {{19, 0}, {20, 10}, {{kMe, 9.5f}, {15, 50}}, "the opponent takes it all"},
  };
  for (const Case& c : cases) {
    fresh();
    at({0, 0});
    PlaceOpponent(4, Someone(c.opponent));
    PlaceMate(9, mate(c.teammate));
    wm::situation.playmode = PM_My_Free_Kick;
    wm::FieldInfo.SetArounds();
    ps.SetConsideredPlayers();
    // Three entries: kMe, the opponent and team-mate 9, with the opponent second since he is
    // nearer the ball in both cases.
    ASSERT_EQ(ps.num_players_considered, 3);
    ASSERT_EQ(ps.Players_considered[1], 15) << "the opponent is nearer the ball";
    // The list is emptied and its head given the course end 50, and the course set along 0 from
    // the origin, before any insertion measures bisectors.
    ps.ctrl_list.cleanup();
    ps.ctrl_list.GetData(ps.ctrl_list.Head()) = 50;
    ps.ballcourse = Ray(Vector(0, 0), 0.0f);
    int begin = ps.ctrl_list.Head();
    // Indices here are positions in Players_considered: 0 is the agent, 2 the team-mate and 1 the
    // opponent, inserted last.
    EXPECT_TRUE(ps.AddtoCtrlList(0, begin));
    EXPECT_TRUE(ps.AddtoCtrlList(2, begin));
    // The search is restarted from the head before each insertion.
    begin = ps.ctrl_list.Head();
    EXPECT_TRUE(ps.AddtoCtrlList(1, begin)) << c.what;
    begin = ps.ctrl_list.Head();
    EXPECT_FALSE(ps.AddtoCtrlList(1, begin)) << "listed already";
    std::vector<std::pair<int, float>> got;
    // ActualHead is the first real node and -1 ends the list.
    for (int n = ps.ctrl_list.ActualHead(); n != -1; n = ps.ctrl_list.Next(n)) {
      got.emplace_back(ps.Players_considered[n], ps.ctrl_list.GetData(n));
    }
    // First case: agent-opponent bisector at x² = (x-10)² + 9, so 5.45; opponent-team-mate at
    // (x-10)² + 9 = (x-20)² + 1, so 14.6.
    ASSERT_EQ(got.size(), c.controllers.size()) << c.what;
    for (size_t k = 0; k < got.size(); ++k) {
      EXPECT_EQ(got[k].first, c.controllers[k].first) << c.what << " #" << k;
      EXPECT_NEAR(got[k].second, c.controllers[k].second, 1e-3f) << c.what << " #" << k;
    }
    // Indices that name no considered player: the count itself included.
    EXPECT_EQ(ps.getdeliminator(ps.ballcourse, 0, 3), ServerParam::pitch_diameter);
    EXPECT_EQ(ps.getdeliminator(ps.ballcourse, -1, 1), ServerParam::pitch_diameter);
    begin = ps.ctrl_list.Head();
    // Index 3 equals the count of considered players and -1 is no starting node, so neither
    // inserts.
    EXPECT_FALSE(ps.AddtoCtrlList(3, begin));
    begin = -1;
    EXPECT_FALSE(ps.AddtoCtrlList(1, begin));
  }
}

TEST_F(PassSearch, NearestExploredRouteGoesRoundTheCircle) {
  const float angles[] = {170, 90, 0, -90, -170};
  struct Case {
    int idx;
    std::vector<int> explored;
    int nearest;
    const char* what;
  };
  const Case cases[] = {
      {2, {}, -1, "nothing explored"},
      {5, {0, 1}, -1, "no such route"},
      {2, {1, 3}, 1, "equally near: the one below"},
      {0, {2, 4}, 4, "past the last index to the route across the seam"},
      {4, {0, 2}, 0, "past the first index likewise"},
      {4, {2}, 2, "the only one"},
  };
  for (const Case& c : cases) {
    ps.ResetRoutesBuffer();
    for (int r = 0; r < 5; ++r) {
      ps.Routes_considered[r] = angles[r];
      // A controller count timed at the previous cycle marks a route unexplored; one timed at kNow
      // marks it explored.
      ps.num_controllers[r] = TimedData<int>(kNow - 1);
    }
    ps.num_routes_considered = 5;
    for (const int r : c.explored) ps.num_controllers[r] = TimedData<int>(kNow);
    // With routes at 170 and -170 only 20 degrees apart across the seam, route 0 finds route 4
    // nearer than route 2 at 0.
    EXPECT_EQ(ps.GetNearestExploredRoute(c.idx), c.nearest) << c.what;
  }
}

TEST_F(PassSearch, SpeedRangeBeatsTheInterceptorBeforeTheReceiver) {
  // Team-mate 9 on the course at 30, facing the ball; opponent 4 close to
  // the course near the ball controls the stretch before him.
  const Vector opp(6, 3);
  const Vector him(30, 0);
  PlaceOpponent(4, Someone(opp));
  PlaceMate(9, mate(him).Facing(180));
  exploreOne(0);
  const auto got = controllers(0);
  ASSERT_EQ(got.size(), 3u);
  ASSERT_EQ(got[1].first, 15);
  // The end of the opponent's stretch, which is where the receiver's stretch starts.
  const float start = got[1].second;

  // The opponent, loaded as a guess: reach of his type, 0.9 per cycle, one
  // turn; the receiver with his own reach and speed and no turn.
  GT_speed_utils::set_intercept_param(1.085f, 0.9f);
  const float peak = GT_speed_utils::calc_peakpoint(opp);
  ASSERT_LT(peak, start);
  const float past_him = GT_speed_utils::calc_spottingspeed(opp, peak, 1);
  GT_speed_utils::set_intercept_param(1.085f, 1.0f);
  const float to_start = GT_speed_utils::calc_spottingspeed(him, start, 0);
  // The lower bound of the receiver's range, at route 0 and controller index 2, is the larger of
  // the two speeds.
  ASSERT_GT(past_him, to_start) << "the opponent decides the slowest pass";
  EXPECT_NEAR(ps.speed_inf[0][2], past_him, 1e-4f);
  EXPECT_NEAR(ps.speed_sup[0][2], ServerParam::ball_speed_max, 1e-4f);

  // The options of the range: the weighted speed (at 30 m the weight is 1),
  // then the range cut in even steps.
  const float lo = ps.speed_inf[0][2];
  const float hi = ps.speed_sup[0][2];
  // The range is cut in steps of at least 0.4: a width of 1.3 gives 3 inner speeds at lo +
  // 1.3·k/4, k = 1..3, after the first option at hi.
  const int steps = static_cast<int>((hi - lo) / 0.4f);
  ASSERT_EQ(ps.num_passinfo, 1 + steps);
  EXPECT_NEAR(ps.passinfo[0].PS_rapidness, hi, 1e-4f);
  for (int j = 0; j < steps; ++j) {
    EXPECT_NEAR(ps.passinfo[j + 1].PS_rapidness, lo + (hi - lo) * (j + 1) / (steps + 1), 1e-4f) << j;
    EXPECT_EQ(ps.passinfo[j + 1].receiver, 9);
  }
}

TEST_F(PassSearch, OptionsOfOneReceiverFromHisSpeedRange) {
  // Free team-mates 15 m away facing the ball, nobody of theirs in sight.
  PlaceMate(9, mate({15, 0}).Facing(180));
  PlaceMate(1, mate({15, 0}).Facing(180));
  // The unknown team-mate in slot 0 stands at the same spot and is asked for below as number 23.
  testsupport::PlaceUnknownMate(0, {15, 0}).bodyfacing = 180;
  wm::FieldInfo.SetArounds();
  const float w = Pass::PASSWeightByDistance(15);  // 0.9331
  struct Case {
    float lo, hi;
    UNum no;
    std::vector<float> speeds;
    const char* what;
  };
  // For 1 to 2 the width 1 gives two steps of 0.4, so the cut speeds are the thirds, after the
  // weighted one 1 + 0.9331.
  const Case cases[] = {
      {1.0f, 2.0f, 9, {1.0f + w, 1.0f + 1.0f / 3, 1.0f + 2.0f / 3}, "a range of 1: weighted, a third, two thirds"},
      {1.0f, 1.19f, 9, {}, "narrower than 0.2: nothing"},
      {1.0f, 2.0f, 1, {}, "never to number 1"},
      {3.0f, 3.5f, 9, {}, "from the impossible speed on: nothing"},
      {1.0f, 2.0f, 15, {}, "not a team-mate's number"},
      {1.0f, 2.0f, 23, {1.0f + w, 1.0f + 1.0f / 3, 1.0f + 2.0f / 3}, "an unidentified team-mate"},
  };
  for (const Case& c : cases) {
    ps.ResetPassInfo();
    // The call reports true exactly when it adds options; the angle 370 is stored as 10.
    EXPECT_EQ(ps.CalcPassinfos(c.lo, c.hi, 370, c.no), !c.speeds.empty()) << c.what;
    ASSERT_EQ(ps.num_passinfo, static_cast<int>(c.speeds.size())) << c.what;
    for (size_t i = 0; i < c.speeds.size(); ++i) {
      const PassInfo& p = ps.passinfo[i];
      EXPECT_NEAR(p.PS_rapidness, c.speeds[i], 1e-4f) << c.what;
      EXPECT_FLOAT_EQ(p.PS_angle, 10) << c.what;
      EXPECT_EQ(p.receiver, c.no) << c.what;
      EXPECT_EQ(p.min_opponent_cycles, 1000) << c.what;
      EXPECT_EQ(p.most_danger_opponent, -1) << c.what;
      EXPECT_TRUE(wm::PitchInfo.WithInField(p.receive_ball_point)) << c.what;
      EXPECT_EQ(p.mostdangeropponentpos, Vector(0, 0)) << c.what;
    }
  }
  // A range without bound, asked for from outside the search, ends at the
  // options kept.
  ps.ResetPassInfo();
  EXPECT_TRUE(ps.CalcPassinfos(1.0f, 1e30f, 0, 9));
  // Whatever the range yields, the option count stays within kMaxPassInfo.
  EXPECT_LE(ps.num_passinfo, Pass::kMaxPassInfo);
}

TEST_F(PassSearch, OpponentCyclesToTheReceivePoint) {
  struct Case {
    Vector me;
    float speed;
    const char* what;
  };
  const Case cases[] = {
      {{0, 0}, 1.0f, "at their top speed"},
      {{37, 0}, 0.9f, "beyond x 36 at 0.9"},
  };
  const Vector four(14, 6);
  const Vector five(8, -5);
  for (const Case& c : cases) {
    fresh();
    at(c.me + Vector(0.5f, 0));
    PlaceMate(9, mate(c.me + Vector(10, 0)).Facing(180));
    PlaceOpponent(4, Someone(c.me + four));
    PlaceOpponent(5, Someone(c.me + five));
    wm::FieldInfo.SetArounds();
    PassInfo p;
    ASSERT_TRUE(ps.getpassinfo(9, 0, 1.5f, p)) << c.what;
    const Vector r = p.receive_ball_point;
    // Opponent cycles from the receive point: distance less a reach of 1.085, divided by speed,
    // plus one, so 5.085 m at speed 1 is 5 cycles.
    const float by_four = Max(r.dist(c.me + four) - 1.085f, 0.0f) / c.speed + 1;
    const float by_five = Max(r.dist(c.me + five) - 1.085f, 0.0f) / c.speed + 1;
    EXPECT_NEAR(p.min_opponent_cycles, Min(by_four, by_five), 1e-4f) << c.what;
    // Opponents 4 and 5 are considered as 15 and 16.
    EXPECT_EQ(p.most_danger_opponent, by_four < by_five ? 15 : 16) << c.what;
  }
}

TEST_F(PassSearch, CapacitiesDropTheFiveHundredAndFirstOptionAndListElevenReceivers) {
  for (int i = 0; i < 501; ++i) {
    // The first twelve options go to numbers 2 through 13, one receiver more than the receiver
    // list holds; the rest go to 2.
    const UNum receiver = i < 12 ? 2 + i : 2;
    EXPECT_EQ(ps.AddPassInfo(PassInfo(receiver, 1.0f + static_cast<float>(i) / 1000, 0), true), i < 500) << i;
  }
  EXPECT_EQ(ps.num_passinfo, Pass::kMaxPassInfo);
  // Option i has speed 1 + i/1000, so the last kept, i = 499, is 1.499.
  EXPECT_FLOAT_EQ(ps.passinfo[499].PS_rapidness, 1.499f);
  EXPECT_EQ(ps.num_passableplayer, Pass::kMaxReceivers);
  EXPECT_EQ(ps.passinfo[11].receiver, 13) << "the twelfth receiver's option is kept, unlisted";
  ps.ResetPassInfo();
  EXPECT_EQ(ps.num_passinfo, 0);
  EXPECT_EQ(ps.num_passableplayer, 0);
}

// A whole team in sight on both sides: whatever the search finds must be a
// pass our side wins to a team-mate that may receive.
TEST_F(PassSearch, AFullSceneGivesOnlyPassesOurSideWins) {
  at({-5, 3});
  wm::Self.attackness = kMid.attack;
  wm::Self.leftness = kMid.left;
  // The empty entry at index 6 is the agent's own, which the loop skips; indices 0–4 get the back
  // role, 5–7 midfield, 8–10 forward.
  const Vector mates[] = {{-48, 0}, {-30, -15}, {-32, 2}, {-29, 14}, {-10, -20}, {-15, 5}, {}, {10, -25}, {18, 3}, {14, 22}, {25, 10}};
  const Vector theirs[] = {{50, 0}, {30, -12}, {28, 0}, {31, 12}, {15, -20}, {12, 4}, {-2, 8}, {5, -10}, {-3, -3}, {0, 18}, {8, 12}};
  for (int i = 0; i < 11; ++i) {
    if (i + 1 != kMe) PlaceMate(i + 1, mate(mates[i], i < 5 ? kBack : i < 8 ? kMid : kForward).Facing(180));
    PlaceOpponent(i + 1, Someone(theirs[i]));
  }
  testsupport::PlaceUnknownMate(0, {5, 25});
  wm::FieldInfo.theirgoalie = 1;
  wm::FieldInfo.SetArounds();
  // Read after SetArounds, which the offside line follows from.
  const float offside = wm::FieldInfo.GetOffsideLine();

  ASSERT_TRUE(ps.SmartPass(0));
  std::vector<int> receivers;
  for (int i = 0; i < ps.num_passinfo; ++i) {
    const PassInfo& p = ps.passinfo[i];
    EXPECT_TRUE(Player::IsMyPlayer(p.receiver)) << i;
    EXPECT_NE(p.receiver, 1);
    EXPECT_NE(p.receiver, kMe);
    EXPECT_LE(wm::MyPlayer(p.receiver).pos.x, offside) << "nobody beyond the offside line in play-on";
    EXPECT_GE(p.PS_angle, -180);
    EXPECT_LT(p.PS_angle, 180);
    EXPECT_GT(p.PS_rapidness, 0);
    EXPECT_LE(p.PS_rapidness, ServerParam::ball_speed_max);
    EXPECT_TRUE(wm::PitchInfo.WithInField(p.receive_ball_point));
    PassInfo copy = p;
    // The confidence is taken on a copy so the stored option stays as found.
    EXPECT_GT(ps.get_pass_confidence(copy), 0.5f);
    bool listed = false;
    for (int k = 0; k < ps.num_passableplayer; ++k) listed = listed || ps.passableplayer[k] == p.receiver;
    EXPECT_TRUE(listed) << p.receiver;
  }

  // A second search of the cycle finds the same.
  std::vector<float> first;
  // Speed plus angle serves as a fingerprint per option, compared exactly, so the second run must
  // repeat every value.
  for (int i = 0; i < ps.num_passinfo; ++i) first.push_back(ps.passinfo[i].PS_rapidness + ps.passinfo[i].PS_angle);
  ps.SmartPass(0);
  std::vector<float> second;
  for (int i = 0; i < ps.num_passinfo; ++i) second.push_back(ps.passinfo[i].PS_rapidness + ps.passinfo[i].PS_angle);
  EXPECT_EQ(first, second);
}

TEST_F(PassSearch, PassKicksTheOptionAndEnrolsItOnlyInTheEnrollingForm) {
  testsupport::SetBallKickable(true);
  PassInfo option(9, 1.5f, 20);
  Command command;
  // The form with a command only fills it with the kick; the one-argument form is run inside the
  // decider so that its enrolment can be read from the queue.
  ps.pass(option, command);
  EXPECT_EQ(command.GetCMDType(), CMD_kick);
  const testsupport::Decision d = testsupport::RunDecider([&] { ps.pass(option); }, false);
  ASSERT_EQ(d.queue.size(), 1u);
  EXPECT_EQ(d.queue[0].action, Action_pass);
  EXPECT_FLOAT_EQ(d.queue[0].raw, 1.0f);
  // The fast form also yields a kick command and reports success for this option.
  EXPECT_EQ(ps.fastpass(option, command, KK_fast), KT_success);
  EXPECT_EQ(command.GetCMDType(), CMD_kick);
}

}  // namespace
