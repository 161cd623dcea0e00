/*
 * Exercises the interception estimate that Interception builds for a free ball. Each test follows
 * the same order: it places the ball and players, builds the field lists with lists(), then calls
 * SetInterceptionInfo. With true, that call estimates every visible player afresh; with false,
 * players not seen anew only age their plans. The checks cover the per-player records, the sorted
 * team lists, the minimum cycles and the controller, point and Team_Control published in
 * wm::situation. Other tests drive calculatecontrol, the player loaders, the smart plan for
 * forwards and the controller history directly, and a randomised run checks that all outputs stay
 * finite.
 */
#include "skills/interception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <new>
#include <random>
#include <vector>

#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "tests/support/field_scene.h"
#include "tests/support/motion_sim.h"
#include "tests/support/test_paths.h"
#include "worldmodel/wm.h"

namespace {

// The agent, number 7, at the origin facing +x, at rest, in a scene with a
// free ball; the sight of this cycle has been taken in. Players are placed
// with place(), which marks them seen this cycle, and the field lists are
// built by lists().
class FreeBallEstimate : public ::testing::Test {
 protected:
  // Every placement and sight is stamped with this cycle; the aging tests move stamps back to kNow
  // - 2 or kNow - 3 to make a record look older.
  static constexpr Time kNow = 100;

  // Also called by tests that rebuild the scene for each case after ResetScene, so it must fully
  // restore the agent: at rest, full effort, facing 0, with its sight current and the ball free.
  void SetUp() override {
    testsupport::StartScene(7, kNow);
    GT_speed_utils::Initialize();
    for (Player& p : wm::MyTeam) p.set_side(Side_My);
    for (Player& p : wm::TheirTeam) p.set_side(Side_Opp);
    MySelf& self = wm::Self;
    self.set_side(Side_My);
    self.effort = 1.0f;
    self.bodyfacing = 0;
    self.global_vel = Vector(0, 0);
    // The sight time is compared with the other players' position times; the test that ages from
    // the last sight moves it back.
    self.updated_sight_time = kNow;
    wm::situation.BallFree = true;
  }
  // The loaders write GT_speed_utils::kick_area and max_speed, so these are reset here as well as
  // in SetUp, keeping one test's values out of the next.
  void TearDown() override {
    testsupport::EndScene();
    GT_speed_utils::Initialize();
    // The global module as the start-up constructs it, networks empty.
    Skill::interception.~Interception();
    // The global is destroyed and then rebuilt in the same storage, in that order. This keeps the
    // network loaded by the situation test out of later tests without skipping the old object's
    // destructor.
    new (&Skill::interception) Interception();
  }

  // The goal angle is derived from the new position. A test that needs a fixed angle overwrites it
  // after this call.
  static void ball(const Vector& pos, const Vector& vel) {
    testsupport::PlaceBall(pos);
    wm::ball.global_vel = vel;
    wm::ball.speed_conf = 1.0f;
    wm::ball.theirgoalangle = (wm::PitchInfo.theirgoal - pos).Angle();
  }

  // newpos true and a position time of kNow make SetInterceptionInfo treat the player as seen this
  // cycle. Tests that want the aging path clear newpos on the returned reference.
  static Player& place(Player& p, const Vector& pos, const Vector& vel = Vector(0, 0), float body = 0) {
    testsupport::PlacePlayer(p, pos);
    p.global_vel = vel;
    p.bodyfacing = body;
    p.bodyfc_guessed = false;
    p.newpos = true;
    p.original_postime = kNow;
    return p;
  }

  // Must run after the last placement and before SetInterceptionInfo, because the visible counts
  // and the player lists the estimate walks come from here.
  static void lists() { wm::FieldInfo.SetArounds(); }

  // A local module separate from Skill::interception. Its network starts empty, so
  // calculatecontrol gives 0.5 until a test loads weights.
  Interception it;
};

// The count of 3 for our side shows that the agent is not in the team-mates' list. This is why
// my_min_cycles is compared with the agent's cycles separately. The opponent with a guessed body
// still gets a valid record.
TEST_F(FreeBallEstimate, EveryVisiblePlayerGetsARecordAndTheListsAreSorted) {
  ball({0, 0}, {1.8f, 0.4f});
  place(wm::MyPlayer(2), {15, 8}, {0, -0.3f}, -90);
  place(wm::MyPlayer(9), {-6, 3});
  place(wm::MyPlayer(4), {30, 0}, {-0.5f, 0}, 180);
  place(wm::TheirPlayer(3), {12, -2}, {0.2f, 0.2f}, 45);
  place(wm::TheirPlayer(8), {25, 10});
  Player& guessed = place(wm::TheirPlayer(5), {40, -15});
  guessed.bodyfc_guessed = true;
  lists();
  it.SetInterceptionInfo(true);

  const Field& f = wm::FieldInfo;
  ASSERT_EQ(f.num_my_visible_players, 3);
  ASSERT_EQ(f.num_their_visible_players, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(wm::GetPlayer(it.MyPlayers_Interception[i]).IT_inf.IT_valid);
    EXPECT_TRUE(wm::GetPlayer(it.TheirPlayers_Interception[i]).IT_inf.IT_valid);
  }
  // Comparing neighbours 0–1 and 1–2 covers all three entries of each list.
  for (int i = 0; i < 2; ++i) {
    EXPECT_LE(it.MyPlayer_CtrlOfBall(i)->IT_inf.IT_cycles, it.MyPlayer_CtrlOfBall(i + 1)->IT_inf.IT_cycles);
    EXPECT_LE(it.TheirPlayer_CtrlOfBall(i)->IT_inf.IT_cycles, it.TheirPlayer_CtrlOfBall(i + 1)->IT_inf.IT_cycles);
  }
  EXPECT_EQ(it.my_min_cycles, Min(it.MyPlayer_CtrlOfBall(0)->IT_inf.IT_cycles, wm::Self.IT_inf.IT_cycles));
  EXPECT_EQ(it.their_min_cycles, it.TheirPlayer_CtrlOfBall(0)->IT_inf.IT_cycles);
  EXPECT_EQ(it.self_cycles, wm::Self.IT_inf.IT_cycles);

  // The controller is the fastest of all, and the point is its own.
  const Situation& s = wm::situation;
  const Player& controller = wm::GetPlayer(s.most_promising_controller);
  EXPECT_EQ(s.min_IT_cycles, Min(it.my_min_cycles, it.their_min_cycles));
  EXPECT_EQ(s.min_IT_cycles, controller.IT_inf.IT_cycles);
  EXPECT_EQ(s.next_interception_point, controller.IT_inf.IT_point);
  EXPECT_GE(s.Team_Control, 0.0f);
  EXPECT_LE(s.Team_Control, 1.0f);

  // Outside the lists the placeholder player answers.
  EXPECT_EQ(it.MyPlayer_CtrlOfBall(-1), &wm::NULLPLAYER);
  EXPECT_EQ(it.TheirPlayer_CtrlOfBall(Interception::kListSize), &wm::NULLPLAYER);
  EXPECT_EQ(wm::NULLPLAYER.IT_inf.IT_cycles, 1000) << "the placeholder is never estimated";
}

// The simulated player starts already facing its point, so the turn itself is not simulated. The
// loop runs static_cast<int>(IT_cycles) steps, so a record of 3.7 cycles is given only 3 steps.
TEST_F(FreeBallEstimate, TheRecordsAreWhatTheServerWouldLetThePlayersDo) {
  // Each player, turned to its point and dashing, has the ball in its
  // kickable area within its cycles (the far plans count one cycle for the
  // turn).
  ball({-10, 5}, {2.0f, -0.5f});
  place(wm::MyPlayer(2), {10, -5});
  place(wm::TheirPlayer(6), {5, 8}, {0, 0}, 180);
  place(wm::TheirPlayer(10), {-20, 0});
  lists();
  it.SetInterceptionInfo(true);
  for (Player* p : {&wm::MyPlayer(2), &wm::TheirPlayer(6), &wm::TheirPlayer(10)}) {
    const InterceptionInfo& inf = p->IT_inf;
    ASSERT_LT(inf.IT_cycles, 1000);
    testsupport::SimPlayer sim(p->pos, p->global_vel, (inf.IT_point - p->pos).Angle());
    testsupport::SimBall b{wm::ball.pos, wm::ball.global_vel};
    bool got = false;
    for (int i = 0; i < static_cast<int>(inf.IT_cycles) && !got; ++i) {
      testsupport::RunToward(sim, inf.IT_point);
      testsupport::MoveBall(b);
      got = testsupport::Kickable(sim, b);
    }
    EXPECT_TRUE(got) << "player " << p->pos.x << "," << p->pos.y << " in " << inf.IT_cycles;
  }
}

// With newpos false, SetInterceptionInfo(false) only ages each stored record. For example, 3
// cycles becomes 2. A player that reaches 0 while 15 away from the ball is marked 1000, and 1000
// itself drops to 999.
TEST_F(FreeBallEstimate, UnseenPlayersAgeTheirPlans) {
  struct Case {
    float cycles;
    Vector pos;  // the ball lies at the origin
    float aged;
    const char* what;
  };
  const Case cases[] = {
      {3, {5, 0}, 2, "one cycle less"},
      {1, {5, 0}, 0, "arrived, near the ball"},
      {1, {15, 0}, 1000, "arrived but far from the ball: missed it"},
      {0.5f, {15, 0}, 1000, "never below 0"},
      {1000, {30, 0}, 999, "unreachable ages too"},
  };
  for (const Case& c : cases) {
    // A fresh scene for each case, so the records and lists of the previous case do not carry
    // over.
    testsupport::ResetScene(7, kNow);
    SetUp();
    ball({0, 0}, {0.5f, 0});
    Player& p = place(wm::TheirPlayer(4), c.pos);
    lists();
    p.newpos = false;
    p.IT_inf.IT_cycles = c.cycles;
    // A marker point, to show that aging touches only the cycle count.
    p.IT_inf.IT_point = Vector(-1, -1);
    it.SetInterceptionInfo(false);
    EXPECT_EQ(p.IT_inf.IT_cycles, c.aged) << c.what;
    EXPECT_EQ(p.IT_inf.IT_point, Vector(-1, -1)) << c.what << ": nothing else changes";
  }
}

// Order matters here. The fresh estimate must be taken while the stamps are still current; only
// then are the sight and position times moved back for the second call.
TEST_F(FreeBallEstimate, APlayerSeenBeforeTheAgentsLastSightIsEstimatedFromThen) {
  ball({0, 0}, {1.0f, 0});
  Player& p = place(wm::TheirPlayer(4), {12, 4});
  lists();
  // Reset: the current state.
  it.SetInterceptionInfo(true);
  const float fresh = p.IT_inf.IT_cycles;
  // The agent's last sight was two cycles ago, the player's position is
  // older than this cycle: the same estimate, less the two cycles.
  wm::Self.updated_sight_time = kNow - 2;
  p.original_postime = kNow - 3;
  it.SetInterceptionInfo(false);
  // For example, a fresh 5.0 becomes 3.0, and a fresh 1.0 becomes 0.
  EXPECT_EQ(p.IT_inf.IT_cycles, Max(fresh - 2, 0.0f));
}

// In the cases, 16 is the opponent placed as TheirPlayer(5), 7 is the agent and 3 is the
// team-mate. The cases show that an equal distance between the opponent and the agent goes to the
// opponent.
TEST_F(FreeBallEstimate, ATieGoesToTheOneNearestToItsOwnPoint) {
  ball({10, 0}, {0, 0});
  Player& mate = place(wm::MyPlayer(3), {0, 20});
  Player& opp = place(wm::TheirPlayer(5), {20, 20});
  lists();
  it.SetInterceptionInfo(true);
  const float s = wm::Self.IT_inf.IT_cycles;
  const float d3 = wm::Self.pos.dist2(wm::Self.IT_inf.IT_point);
  // Keeps d3 - 1 positive, so the square roots taken below stay real.
  ASSERT_GT(d3, 4.0f);

  struct Case {
    float mate_cycles, mate_d2, opp_d2;
    UNum controller;
    const char* what;
  };
  const Case cases[] = {
      {s + 10, 0, d3, 16, "opponent and agent tie, equally far: the opponent"},
      {s + 10, 0, d3 - 1, 16, "the opponent nearer its point"},
      {s + 10, 0, d3 + 1, 7, "the agent nearer its point"},
      {s, d3 - 1, d3 + 1, 3, "all three tie, the team-mate nearest"},
      {s, d3 + 1, d3 + 2, 7, "all three tie, the agent nearest"},
      {s, d3 + 3, d3 + 3, 7, "team-mate and opponent equally far, the agent nearer"},
  };
  for (const Case& c : cases) {
    // Not seen anew: the plans only age by one cycle.
    for (Player* p : {&mate, &opp}) p->newpos = false;
    // The stored cycles are one above the target because the aging call subtracts one. The
    // opponent therefore ends at s, tying with the agent. The team-mate ties too in the last three
    // cases and stays 10 cycles behind in the first three.
    mate.IT_inf.IT_cycles = c.mate_cycles + 1;
    // The point lies sqrt(d2) away from the player, so its squared distance to its point is
    // exactly the case's value.
    mate.IT_inf.IT_point = mate.pos + Vector(std::sqrt(c.mate_d2), 0);
    opp.IT_inf.IT_cycles = s + 1;
    opp.IT_inf.IT_point = opp.pos + Vector(0, -std::sqrt(c.opp_d2));
    it.SetInterceptionInfo(false);
    ASSERT_EQ(it.self_cycles, s) << c.what;
    ASSERT_EQ(it.their_min_cycles, s) << c.what;
    EXPECT_EQ(wm::situation.most_promising_controller, c.controller) << c.what;
  }
}

// No opponent is placed, so the opponents' list count is zero.
TEST_F(FreeBallEstimate, WithoutOpponentsTheTeamControlsTheBall) {
  ball({5, 0}, {0.5f, 0});
  place(wm::MyPlayer(3), {10, 10});
  lists();
  // A stale entry past the count must not be taken for an opponent.
  it.TheirPlayers_Interception[0] = 16;
  wm::TheirPlayer(5).IT_inf.IT_cycles = 0;
  it.SetInterceptionInfo(true);
  EXPECT_EQ(it.their_min_cycles, 1000);
  EXPECT_EQ(wm::situation.Team_Control, 1.0f);
  EXPECT_TRUE(Player::IsMyPlayer(wm::situation.most_promising_controller));
}

// 1000 cycles means unreachable. If neither side reaches the ball, control is even; if one side
// alone reaches it, control is 0 or 1. This check runs before any network is loaded.
TEST_F(FreeBallEstimate, ControlChance) {
  struct Case {
    float mine, theirs, control;
    const char* what;
  };
  const Case fixed[] = {
      {1000, 1000, 0.5f, "nobody gets it"},
      {1000, 3, 0.0f, "only they get it"},
      {3, 1000, 1.0f, "only we get it"},
      {999.5f, 1000, 1.0f, "only exactly 1000 is unreachable"},
  };
  for (const Case& c : fixed) EXPECT_EQ(it.calculatecontrol(c.mine, c.theirs), c.control) << c.what;
  EXPECT_EQ(it.calculatecontrol(4, 7), 0.5f) << "an empty network comes out even";

  // A hand-written network: 0.5 + |mine - theirs| / 10.
  ASSERT_TRUE(it.ControlBallNet.RestoreNetFromString("2\n2 1\n0.5\n1\n0\npurelin\n"));
  // Traced through the cases: mine 3 and theirs 5 give 0.7, the reverse gives 0.3, and a lead of
  // 10 cycles gives 1.5.
  const Case tiny[] = {
      {3, 5, 0.7f, "two cycles ahead"},
      {5, 3, 0.3f, "two cycles behind"},
      {4, 4, 0.5f, "level"},
      {2, 12, 1.5f, "the network's output is not capped above"},
  };
  for (const Case& c : tiny) EXPECT_NEAR(it.calculatecontrol(c.mine, c.theirs), c.control, 1e-6f) << c.what;

  // The shipped weights: the faster side is favoured, both views agree.
  ASSERT_TRUE(it.ControlBallNet.RestoreNet(testsupport::SourcePath("data/CBweight").c_str()));
  // The grid never pairs equal values, so the symmetry check runs for every pair. The outputs for
  // (mine, theirs) and (theirs, mine) must add up to 1.
  for (float mine : {1.0f, 3.0f, 8.0f, 20.0f}) {
    for (float theirs : {2.0f, 5.0f, 12.0f}) {
      const float c = it.calculatecontrol(mine, theirs);
      if (mine <= theirs) {
        EXPECT_GE(c, 0.5f) << mine << " " << theirs;
      } else {
        EXPECT_LE(c, 0.5f) << mine << " " << theirs;
      }
      if (mine != theirs) {
        EXPECT_NEAR(c + it.calculatecontrol(theirs, mine), 1.0f, 1e-6f);
      }
    }
  }
}

// Each case puts the ball 10 behind the agent, moving toward it. The smart point is expected only
// at x 30 with attackness 0.9; x 20 and x 41 are both outside the range, and attackness 0.5 is too
// low.
TEST_F(FreeBallEstimate, ForwardsSeekTheSmartPointOnlyBetween20And41) {
  struct Case {
    float x, attackness;
    bool smart;
  };
  const Case cases[] = {{20, 0.9f, false}, {30, 0.9f, true}, {41, 0.9f, false}, {30, 0.5f, false}};
  for (const Case& c : cases) {
    wm::Self.attackness = c.attackness;
    testsupport::PlaceSelf({c.x, 0});
    ball({c.x - 10, 0}, {1.5f, 0});
    lists();
    it.SetInterceptionInfo(true);
    EXPECT_EQ(it.Is_smartit_needed, c.smart) << c.x << " " << c.attackness;
  }
}

TEST_F(FreeBallEstimate, AForwardMeetsAPassFurtherUpfield) {
  // A central forward at x 30 with a pass coming along its body line from
  // behind: the meeting point goes further toward the goal than the
  // closest, within the ball's course, as a close-ball plan.
  wm::Self.attackness = 0.9f;
  wm::Self.leftness = 0.5f;
  testsupport::PlaceSelf({30, 0.5f});
  ball({18, 0}, {2.4f, 0});
  lists();
  it.SetInterceptionInfo(true);
  const InterceptionInfo& inf = wm::Self.IT_inf;
  ASSERT_TRUE(it.Is_smartit_needed);
  ASSERT_TRUE(inf.IT_is_closeball);
  // A best cycle above 1 and a point past x 30 show that the agent waits for the ball beyond its
  // own position instead of taking the earliest meeting.
  EXPECT_GT(it.best_IT_cycle, 1);
  EXPECT_EQ(inf.IT_cycles, it.best_IT_cycle);
  EXPECT_EQ(inf.IT_point, it.ball_pos[it.best_IT_cycle]);
  EXPECT_GT(inf.IT_point.x, 30);
}

TEST_F(FreeBallEstimate, AnAgentAboutToGetTheBallFacesTheGoalMeanwhile) {
  struct Case {
    float body;
    Vector ball;
    bool turns;
    const char* what;
  };
  const Case cases[] = {
      {90, {0.7f, 0}, true, "body 90 degrees off the goal, ball in the band"},
      {60, {0.7f, 0}, true, "60 degrees off"},
      {30, {0.7f, 0}, false, "only 30 degrees off"},
      {90, {0.45f, 0}, false, "the ball too close to the body"},
      {90, {0.95f, 0}, false, "the ball beyond the reliable reach less 0.1"},
  };
  for (const Case& c : cases) {
    wm::Self.bodyfacing = c.body;
    ball(c.ball, {0, 0});
    // Set after ball(), which would otherwise derive the angle from the ball's position.
    wm::ball.theirgoalangle = 0;
    lists();
    it.SetInterceptionInfo(true);
    const InterceptionInfo& inf = wm::Self.IT_inf;
    ASSERT_TRUE(inf.IT_is_closeball) << c.what;
    ASSERT_LT(inf.IT_cycles, 2) << c.what;
    EXPECT_EQ(inf.IT_angle == 0, c.turns) << c.what << ": angle " << inf.IT_angle;
  }
}

TEST_F(FreeBallEstimate, AStillOrSlowBallNeverTurnsAnInfinityIntoACount) {
  for (float speed : {0.0f, 0.05f, 0.0999f}) {
    // Speeds below 0.1 all leave max_ballmove at its 0.1 floor. The distance to the border must
    // stay finite even when the ball barely moves.
    it.prepare_intercept_info(Vector(10, 5), Vector(speed, 0), Vector(0, 0), Vector(0, 0), 0);
    EXPECT_NEAR(it.max_ballmove, 0.1f, 1e-6f) << speed << ": no cycles left above the floor";
    EXPECT_TRUE(std::isfinite(it.dist_2_bounder));
  }
  it.prepare_intercept_info(Vector(0, 0), Vector(2, 0), Vector(0, 0), Vector(0, 0), 0);
  EXPECT_NEAR(it.dist_2_bounder, ServerParam::semi_pitch_length - (wm::PitchInfo.field.right_x -
                                                                   wm::PitchInfo.shrinked_field.right_x),
              1e-3f)
      << "to the shrunk field's border";
  // ball_pos[k] holds the ball's position after k decaying steps from its start; cycle 20 is
  // checked against a closed-form sum.
  EXPECT_NEAR(it.ball_pos[20].x, 2 * (1 - std::pow(ServerParam::ball_decay, 20.0f)) / 0.06f, 1e-3f);

  // The agent's own plan for a ball at rest.
  ball({6, 2}, {0, 0});
  lists();
  it.SetInterceptionInfo(true);
  EXPECT_TRUE(std::isfinite(wm::Self.IT_inf.IT_cycles));
  // A ball at rest 6.3 away must give a finite estimate under 20 cycles.
  EXPECT_LT(wm::Self.IT_inf.IT_cycles, 20);
}

TEST_F(FreeBallEstimate, SmartPlanIndicesStayInsideTheTables) {
  it.prepare_intercept_info(Vector(0, 0), Vector(2, 0), Vector(5, 3), Vector(0, 0), 0);
  // Set by hand because no loader has run on this module.
  it.kickarea = 1.085f;
  for (int cycle : {-3, 0, 20, 21, 1000}) {
    InterceptionInfo inf;
    it.smart_intercept(cycle, inf);
    // The cycle is clamped into [0, kBallCycles] before indexing: -3 reads ball_pos[0], and 1000
    // reads ball_pos[kBallCycles].
    const int at = cycle < 0 ? 0 : (cycle > Interception::kBallCycles ? Interception::kBallCycles : cycle);
    EXPECT_EQ(inf.IT_point, it.ball_pos[at]) << cycle;
    EXPECT_TRUE(std::isfinite(inf.IT_dashpow)) << cycle;
  }
}

TEST_F(FreeBallEstimate, LoadersTakeTheReachOfEachKindOfPlayer) {
  Player& mate = wm::MyPlayer(3);
  Player& opp = wm::TheirPlayer(3);
  Player& keeper = wm::TheirPlayer(1);
  keeper.Is_goalie = true;
  mate.kickable_area = 1.2f;
  mate.player_speed_max = 1.1f;
  opp.player_speed_max = 1.2f;
  struct Case {
    Player* p;
    bool guess;
    float kickarea, reliable, speed, dash_effect;
    const char* what;
  };
  // The guessing loader uses the team-mate's own reach and speed, 0.9 for an opponent and 0.6 for
  // their goalkeeper. The keeper's reach is 2.0. SetITPlayer uses the opponent's own speed of 1.2.
  // The dash rate is 0.006 in every case.
  const Case cases[] = {
      {&mate, true, 1.2f, 1.2f, 1.1f, 0.6f, "team-mate: its own reach and speed"},
      {&opp, true, 1.085f, 1.0f, 0.9f, 1.0f, "opponent guessed at 0.9"},
      {&opp, false, 1.085f, 1.0f, 1.2f, 1.0f, "opponent at its own speed"},
      {&keeper, true, 2.0f, 2.0f, 0.6f, 1.0f, "their goalkeeper: catch area, 0.6"},
  };
  for (const Case& c : cases) {
    if (c.guess)
      it.SetGTPlayerInfo(c.p);
    else
      it.SetITPlayer(c.p);
    EXPECT_NEAR(it.kickarea, c.kickarea, 1e-5f) << c.what;
    EXPECT_NEAR(it.reliable_kickarea, c.reliable, 1e-5f) << c.what;
    EXPECT_NEAR(it.it_max_speed, c.speed, 1e-5f) << c.what;
    EXPECT_NEAR(it.maxdash_effect, c.dash_effect, 1e-5f) << c.what;
    EXPECT_NEAR(it.dash_rate, 0.006f, 1e-6f) << c.what;
    if (c.guess) {
      // Only the guessing loader copies its reach and speed into GT_speed_utils.
      EXPECT_EQ(GT_speed_utils::kick_area, it.kickarea) << c.what;
      EXPECT_EQ(GT_speed_utils::max_speed, it.it_max_speed) << c.what;
    }
  }
}

TEST_F(FreeBallEstimate, TheAgentLoadsItsOwnDashAndRun) {
  struct Case {
    float speed, effort, run_power, dash_effect;
    const char* what;
  };
  // The run power covers what is missing up to full speed, capped at 100. From rest a full dash is
  // needed. At speed 0.6 the power is 0.4 / 0.006, about 66.7. The dash effect scales with effort:
  // 0.6 at full effort, 0.3 at half, and 0 with no effort, which leaves no run at all.
  const Case cases[] = {
      {0, 1, 100, 0.6f, "at rest: a full dash"},
      {0.6f, 1, 0.4f / 0.006f, 0.6f, "already running: what is missing"},
      {0, 0.5f, 100, 0.3f, "tired: half the dash"},
      {0, 0, 0, 0, "no effort left: no run at all"},
  };
  for (const Case& c : cases) {
    wm::Self.speed = c.speed;
    wm::Self.vel_angle = 0;
    wm::Self.effort = c.effort;
    it.SetSelfIT();
    EXPECT_NEAR(it.rundash_power, c.run_power, 1e-3f) << c.what;
    EXPECT_NEAR(it.maxdash_effect, c.dash_effect, 1e-5f) << c.what;
    EXPECT_NEAR(it.kickarea, 1.085f, 1e-5f) << c.what;
    EXPECT_NEAR(it.reliable_kickarea, 1.0f, 1e-5f) << c.what;
  }
}

TEST_F(FreeBallEstimate, BallControllerHistoryShiftsOnAChange) {
  Situation& s = wm::situation;
  s.BallFree = false;
  s.ballcontroller = 4;
  // Seeds controller 4 with start 90 and end 99, so the first SetLast can be checked to keep the
  // start and move only the end.
  s.SetLastInfo(4, 90, 99);
  it.SetLast();
  EXPECT_EQ(s.lastballctrlinfo.lastballcontroller, 4);
  EXPECT_EQ(s.lastballctrlinfo.starttime, 90) << "the same controller keeps its start";
  EXPECT_EQ(s.lastballctrlinfo.endtime, kNow);

  // When the controller changes, the old record moves into lastballinfo[0] ending at kNow, and the
  // new controller starts at kNow.
  s.ballcontroller = 15;
  it.SetLast();
  EXPECT_EQ(s.lastballinfo[0].lastballcontroller, 4);
  EXPECT_EQ(s.lastballinfo[0].endtime, kNow);
  EXPECT_EQ(s.lastballctrlinfo.lastballcontroller, 15);
  EXPECT_EQ(s.lastballctrlinfo.starttime, kNow);

  s.BallFree = true;
  s.ballcontroller = -1;
  it.SetLast();
  EXPECT_EQ(s.lastballctrlinfo.lastballcontroller, 15) << "nothing while the ball is free";
}

TEST_F(FreeBallEstimate, TheGameSituationPublishesTheEstimate) {
  // JudgeSituation works through the global module, not the fixture's own, so the weights are
  // loaded there. TearDown rebuilds the global afterwards.
  ASSERT_TRUE(Skill::interception.ControlBallNet.RestoreNet(testsupport::SourcePath("data/CBweight").c_str()));
  ball({0, 0}, {1.5f, 0});
  place(wm::MyPlayer(9), {20, 2});
  place(wm::TheirPlayer(4), {8, 10});
  lists();
  wm::situation.JudgeSituation();
  const Situation& s = wm::situation;
  EXPECT_TRUE(s.BallFree);
  EXPECT_NE(s.most_promising_controller, -1);
  EXPECT_EQ(s.next_interception_point, wm::GetPlayer(s.most_promising_controller).IT_inf.IT_point);
  EXPECT_EQ(s.Team_Control, Skill::interception.calculatecontrol(Skill::interception.my_min_cycles,
                                                                   Skill::interception.their_min_cycles));
}

// A fixed seed makes every scene reproducible. Every ninth ball is still, odd scenes put the agent
// within 3 of the ball, and one scene in three takes the aging path.
TEST_F(FreeBallEstimate, RandomScenesOverTheRealServersTypesStayNumbers) {
  const std::vector<PlayerType> types = testsupport::RecordedPlayerTypes();
  ASSERT_EQ(types.size(), 18u);
  GT_speed_utils::Initialize();
  std::mt19937 rng(7u);
  std::uniform_real_distribution<float> x(-52, 52);
  std::uniform_real_distribution<float> y(-34, 34);
  std::uniform_real_distribution<float> unit(0, 1);
  std::uniform_real_distribution<float> angle(-180, 180);
  for (int scene = 0; scene < 500; ++scene) {
    testsupport::ResetScene(7, kNow);
    SetUp();
    const Vector b(x(rng), y(rng));
    ball(b, Polar2Vector(scene % 9 == 0 ? 0.0f : unit(rng) * 3, angle(rng)));
    wm::Self.attackness = unit(rng);
    wm::Self.leftness = unit(rng);
    testsupport::PlaceSelf(scene % 2 ? b + Polar2Vector(unit(rng) * 3, angle(rng)) : Vector(x(rng), y(rng)));
    wm::Self.bodyfacing = angle(rng);
    for (int i = 0; i < 11; ++i) {
      for (Player* p : {&wm::MyTeam[i], &wm::TheirTeam[i]}) {
        // Number 7 is the agent itself; SetUp has already set it up.
        if (p == &wm::MyPlayer(7)) continue;
        // Copies only the PlayerType part of the recorded type into the player; its position and
        // velocity are set by place().
        static_cast<PlayerType&>(*p) = types[rng() % types.size()];
        p->Is_goalie = i == 0;
        place(*p, Vector(x(rng), y(rng)), Polar2Vector(unit(rng) * p->player_speed_max, angle(rng)), angle(rng));
        p->bodyfc_guessed = rng() % 4 == 0;
      }
    }
    lists();
    it.SetInterceptionInfo(scene % 3 != 0);
    // Only the players in the visible list are checked, since only they are estimated.
    for (int i = 0; i < wm::FieldInfo.num_visible_players; ++i) {
      const InterceptionInfo& inf = wm::GetPlayer(wm::FieldInfo.Players_Close2Ball[i]).IT_inf;
      ASSERT_TRUE(std::isfinite(inf.IT_cycles) && std::isfinite(inf.IT_point.x) && std::isfinite(inf.IT_point.y))
          << scene;
    }
    const InterceptionInfo& self = wm::Self.IT_inf;
    ASSERT_TRUE(std::isfinite(self.IT_cycles) && std::isfinite(self.IT_point.x) && std::isfinite(self.IT_angle) &&
                std::isfinite(self.IT_dashpow))
        << scene;
    ASSERT_TRUE(std::isfinite(wm::situation.Team_Control)) << scene;
  }
}

}  // namespace
