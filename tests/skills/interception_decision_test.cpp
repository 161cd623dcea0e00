#include <gtest/gtest.h>

#include <cmath>
#include <new>
#include <vector>

#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/server_param.h"
#include "skills/interception.h"
#include "skills/skill.h"
#include "tests/support/allocation_count.h"
#include "tests/support/decision_scene.h"
#include "tests/support/motion_sim.h"
#include "tests/support/test_paths.h"
#include "worldmodel/wm.h"

namespace {

using testsupport::Someone;

constexpr int kMe = 7;
constexpr Time kNow = 100;

// The agent, number 7, at rest at the origin facing +x, a free ball 5 m
// ahead that it knows well. The interception records are set by hand (the
// decision reads them; the per-cycle estimate has its own tests), and the
// control network is a hand-written one: 0.5 + |mine - theirs| / 10 for
// the faster side, so a lead of one cycle is a control of 0.6.
class InterceptionDecision : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartDecision(kMe, kNow);
    GT_speed_utils::Initialize();
    for (Player& p : wm::MyTeam) p.set_side(Side_My);
    for (Player& p : wm::TheirTeam) p.set_side(Side_Opp);
    wm::Self.set_side(Side_My);
    wm::Self.SetRole(0.6f, 0.5f, 0.3f, 0.5f);  // a midfielder
    testsupport::PlaceBall({5, 0});
    Ball& ball = wm::ball;
    ball.speed_conf = 1.0f;
    ball.global_vel = Vector(0, 0);
    wm::situation.BallFree = true;
    wm::situation.ballcontroller = -1;
    ASSERT_TRUE(it.ControlBallNet.RestoreNetFromString("2\n2 1\n0.5\n1\n0\npurelin\n"));
    plan(wm::Self, 5, {5, 0});
    it.self_cycles = 5;
    it.their_min_cycles = 1000;
    it.my_min_cycles = 5;
  }
  void TearDown() override {
    it.~Interception();
    new (&it) Interception();
    testsupport::EndDecision();
  }

  // A far plan of cycles to point, valid, at top speed.
  static void plan(Player& p, float cycles, const Vector& point) {
    InterceptionInfo& inf = p.IT_inf;
    inf.IT_cycles = cycles;
    inf.IT_point = point;
    inf.IT_angle = (point - p.pos).Angle();
    inf.IT_rapidness = 1.0f;
    inf.IT_is_closeball = false;
    inf.IT_valid = true;
  }

  // The team-mates and opponents as listed by the field analysis, then in
  // the given order of their cycles.
  void lists(const std::vector<UNum>& mates, const std::vector<UNum>& opponents) {
    wm::FieldInfo.SetArounds();
    ASSERT_EQ(wm::FieldInfo.num_my_visible_players, static_cast<int>(mates.size()));
    ASSERT_EQ(wm::FieldInfo.num_their_visible_players, static_cast<int>(opponents.size()));
    for (size_t i = 0; i < mates.size(); ++i) it.MyPlayers_Interception[i] = mates[i];
    for (size_t i = 0; i < opponents.size(); ++i) it.TheirPlayers_Interception[i] = opponents[i];
    if (!opponents.empty()) it.their_min_cycles = wm::GetPlayer(opponents[0]).IT_inf.IT_cycles;
  }

  // SmartInterception alone, not mediated: whether it went, and the queue.
  testsupport::Decision decide(bool* went = nullptr) {
    bool result = false;
    testsupport::Decision d = testsupport::RunDecider([&] { result = it.SmartInterception(); }, false);
    if (went != nullptr) *went = result;
    EXPECT_EQ(result, !d.queue.empty()) << "true exactly when a command was enrolled";
    return d;
  }

  Interception& it = Skill::interception;
};

// ---------------------------------------------------------------------------
// The decision.

TEST_F(InterceptionDecision, ANearFreeBallIsChasedAtTheInterceptionPriority) {
  lists({}, {});
  const testsupport::Decision d = decide();
  ASSERT_EQ(d.queue.size(), 1u);
  EXPECT_EQ(d.queue[0].action, Action_interception);
  EXPECT_FLOAT_EQ(d.queue[0].raw, 2.0f);
  EXPECT_EQ(d.queue[0].type, CMD_dash) << "the point is ahead in the corridor: run";
}

TEST_F(InterceptionDecision, FarNonForwardsStayOut) {
  struct Case {
    float attackness;
    Vector ball;
    bool goes;
    const char* what;
  };
  const Case cases[] = {
      {0.6f, {5, 25}, false, "a midfielder 25 m from the ball and 5 m from it in x"},
      {0.6f, {15, 20}, true, "25 m away but 15 m in x"},
      {0.9f, {5, 25}, true, "a forward goes anyway"},
  };
  for (const Case& c : cases) {
    wm::Self.attackness = c.attackness;
    testsupport::PlaceBall(c.ball);
    plan(wm::Self, 20, c.ball);
    lists({}, {});
    bool went = false;
    decide(&went);
    EXPECT_EQ(went, c.goes) << c.what;
  }
}

TEST_F(InterceptionDecision, WhatTheBallKnowledgeAllows) {
  struct Case {
    float pos_conf, speed_conf;
    bool forgot, free;
    float own_cycles;
    bool goes;
    const char* what;
  };
  const Case cases[] = {
      {1.0f, 1.0f, false, true, 5, true, "known and free"},
      {0.74f, 1.0f, false, true, 5, false, "position confidence below 0.75"},
      {1.0f, 0.69f, false, true, 5, false, "speed confidence 0.69"},
      {1.0f, 1.0f, true, true, 5, false, "forgotten"},
      {1.0f, 1.0f, false, false, 5, false, "not free"},
      {1.0f, 1.0f, false, true, 1000, false, "the own plan unreachable"},
      {1.0f, 1.0f, false, true, 1001, true, "only exactly 1000 is unreachable"},
  };
  for (const Case& c : cases) {
    Ball& ball = wm::ball;
    ball.pos_conf = c.pos_conf;
    ball.speed_conf = c.speed_conf;
    ball.forgot = c.forgot;
    wm::situation.BallFree = c.free;
    wm::Self.IT_inf.IT_cycles = c.own_cycles;
    lists({}, {});
    bool went = false;
    decide(&went);
    EXPECT_EQ(went, c.goes) << c.what;
  }
}

TEST_F(InterceptionDecision, TheTeammateScan) {
  struct Case {
    float attackness;       // the agent's role
    float mate_cycles;      // the agent needs 5
    float their_min;        // the fastest opponent
    float mate_balldist;    // the agent is 5 m from the ball
    bool agent_priored;     // the agent's formation point is the nearer
    bool goes;
    const char* what;
  };
  const Case cases[] = {
      {0.6f, 6, 1000, 6, false, true, "control 0.6: the scan ends, the agent goes"},
      {0.6f, 5, 1000, 5, true, true, "control 0.5, the agent has priority"},
      {0.6f, 5, 1000, 5, false, false, "control 0.5, the team-mate has priority"},
      {0.3f, 5, 1000, 5, false, true, "control 0.5, a back keeps going"},
      {0.6f, 3, 1000, 8, false, false, "control 0.3: the team-mate goes"},
      {0.6f, 7, 6, 8, false, true, "the team-mate slower than the opponents and the agent: the scan ends"},
      {0.6f, 4, 4, 8, false, false, "the agent slower than both: no"},
  };
  for (const Case& c : cases) {
    wm::Self.attackness = c.attackness;
    Player& mate = testsupport::PlaceMate(8, Someone({5, c.mate_balldist}));
    mate.set_side(Side_My);
    // Priority: a team-mate of unknown role never has it; with both roles
    // known and the formation networks not loaded, both formation points
    // coincide and the agent does not have it.
    if (c.agent_priored)
      mate.SetRole(-1, -1, -1, -1);
    else
      mate.SetRole(0.6f, 0.5f, 0.5f, 0.5f);
    mate.balldist = c.mate_balldist;
    plan(mate, c.mate_cycles, {5, 0});
    Player& opp = testsupport::PlaceOpponent(4, Someone({30, 30}));
    opp.set_side(Side_Opp);
    plan(opp, c.their_min, {5, 0});
    lists({8}, {15});
    bool went = false;
    decide(&went);
    EXPECT_EQ(went, c.goes) << c.what;
  }
}

TEST_F(InterceptionDecision, TheOpponentScanForBacks) {
  struct Case {
    float attackness, aggressiveness;
    float opp_cycles;  // the agent needs 5
    Vector ball;       // the agent stands at the origin
    bool goes;
    const char* what;
  };
  const Case cases[] = {
      {0.6f, 0.3f, 2, {5, 0}, true, "a midfielder does not scan"},
      {0.3f, 0.3f, 5, {5, 0}, true, "a back at control 0.5 stops the scan"},
      {0.3f, 0.3f, 3, {5, 0}, false, "a back at control 0.3 gives way"},
      {0.3f, 0.6f, 3, {5, 0}, true, "an aggressive back stops at 0.3 already"},
      {0.3f, 0.6f, 2, {5, 0}, false, "an aggressive back gives way at 0.2"},
      {0.3f, 0.3f, 3, {-3, 0}, true, "the ball 3 m behind it, up the pitch: still contested"},
  };
  for (const Case& c : cases) {
    wm::Self.attackness = c.attackness;
    wm::Self.aggressiveness = c.aggressiveness;
    testsupport::PlaceBall(c.ball);
    plan(wm::Self, 5, c.ball);
    Player& opp = testsupport::PlaceOpponent(4, Someone(c.ball + Vector(0, 3)));
    opp.set_side(Side_Opp);
    plan(opp, c.opp_cycles, c.ball);
    lists({}, {15});
    bool went = false;
    decide(&went);
    EXPECT_EQ(went, c.goes) << c.what;
  }
}

TEST_F(InterceptionDecision, AnOpponentScanThatRanThroughNamesNoOpponent) {
  // A back 3 m in front of the ball beats its only listed opponent's
  // challenge; past the list's end lies a stale entry of a fast opponent
  // (not visible now), which must not be compared with.
  wm::Self.attackness = 0.3f;
  testsupport::PlaceBall({-3, 0});
  plan(wm::Self, 5, {-3, 0});
  Player& opp = testsupport::PlaceOpponent(4, Someone({-3, 3}));
  opp.set_side(Side_Opp);
  plan(opp, 3, {-3, 0});
  Player& stale = testsupport::PlaceOpponent(9, Someone({-2, 1}, 0.0f));
  plan(stale, 1, {-3, 0});
  lists({}, {15});
  it.TheirPlayers_Interception[1] = 20;
  bool went = false;
  decide(&went);
  EXPECT_TRUE(went);
}

TEST_F(InterceptionDecision, ABackSlowerThanTheOpponentWhereTheScanStopped) {
  // Opponent 4 is where the scan stops (control 0.5 would be 5 cycles; at
  // 4.5 the network gives 0.45); the back needs 5.
  wm::Self.attackness = 0.3f;
  struct Case {
    Vector near_opp;  // opponent 4, listed first; opponent 9 stands at (3, 8)
    AngleDeg plan_angle;
    bool goes;
    const char* what;
  };
  const Case cases[] = {
      {{2, 2}, 0, true, "the fastest opponent is the nearest: running is fine"},
      {{20, 10}, 0, false, "the fastest opponent is not the nearest"},
      {{2, 2}, 120, false, "the nearest, but the plan needs a turn"},
  };
  for (const Case& c : cases) {
    Player& fast = testsupport::PlaceOpponent(4, Someone(c.near_opp));
    fast.set_side(Side_Opp);
    plan(fast, 4.5f, {5, 0});
    Player& other = testsupport::PlaceOpponent(9, Someone({3, 8}));
    other.set_side(Side_Opp);
    plan(other, 8, {5, 0});
    plan(wm::Self, 5, Polar2Vector(5, c.plan_angle));
    wm::Self.IT_inf.IT_angle = c.plan_angle;
    lists({}, {15, 20});
    bool went = false;
    decide(&went);
    EXPECT_EQ(went, c.goes) << c.what;
  }
}

TEST_F(InterceptionDecision, APointOutsideTheFieldIsNotChasedAfterABallThatLeavesFirst) {
  struct Case {
    float attackness;
    Vector self, ball, ballvel, point;
    bool goes;
    const char* what;
  };
  const Case cases[] = {
      {0.6f, {40, 30}, {45, 32}, {0, 2}, {45, 40}, false, "the ball crosses the line long before"},
      {0.6f, {40, 30}, {45, 32}, {0, 0.2f}, {45, 40}, true, "a slow ball: the agent is there first"},
      {0.9f, {40, 30}, {45, 32}, {0, 2}, {45, 40}, true, "a forward with the ball beyond x 30"},
      {0.6f, {40, 30}, {45, 30}, {2, 0}, {49, 30}, true, "the point inside the expanded field"},
  };
  for (const Case& c : cases) {
    wm::Self.attackness = c.attackness;
    testsupport::PlaceSelf(c.self);
    testsupport::PlaceBall(c.ball);
    wm::ball.global_vel = c.ballvel;
    plan(wm::Self, 5, c.point);
    wm::Self.bodyfacing = wm::Self.IT_inf.IT_angle;
    lists({}, {});
    bool went = false;
    decide(&went);
    EXPECT_EQ(went, c.goes) << c.what;
  }
}

TEST_F(InterceptionDecision, AForwardPressesAnOpponentWithTheBall) {
  wm::Self.SetRole(0.9f, 0.5f, 0.5f, 0.5f);
  testsupport::PlaceSelf({15, 0});
  // Running at 0.9 toward where the holder will be: the run asks for a
  // third of a dash, the press for all of it.
  testsupport::SetBody(45, 0, Polar2Vector(0.9f, 45));
  testsupport::PlaceBall({18, 2.6f});  // about 4 m away
  Player& holder = testsupport::PlaceOpponent(6, Someone({18.5f, 3}).Vel(Vector(-0.5f, 0)));
  holder.set_side(Side_Opp);
  Situation& s = wm::situation;
  s.ballcontroller = 17;
  s.BallFree = false;
  wm::ball.speed_conf = 0.5f;  // the press does not need to know the ball well
  lists({}, {17});
  const testsupport::Decision d = decide();
  ASSERT_EQ(d.queue.size(), 1u);
  EXPECT_EQ(d.queue[0].action, Action_interception_robball);
  EXPECT_FLOAT_EQ(d.queue[0].raw, 2.0f);
  // Toward the holder's position next cycle: facing it already, a dash of
  // full power.
  Command expected;
  Agent::motion.go_to(holder.PredictPos(1), 1.2f, expected);
  ASSERT_EQ(expected.type, CMD_dash);
  EXPECT_LT(expected.power, 100.0f);
  EXPECT_EQ(d.queue[0].type, CMD_dash);
  EXPECT_EQ(d.queue[0].power, 100.0f);
}

TEST_F(InterceptionDecision, TheFastDribbleChaseLasts33Cycles) {
  Mediator& m = Agent::mediator;
  lists({}, {});
  wm::ball.speed_conf = 0.69f;  // the chase does not ask for a well-known ball
  for (int cycle = 1; cycle <= 33; ++cycle) {
    m.lastkickaction = Action_fastdribble;
    const testsupport::Decision d = decide();
    ASSERT_EQ(d.queue.size(), 1u) << cycle;
    EXPECT_EQ(d.queue[0].action, Action_interception) << cycle;
    EXPECT_FLOAT_EQ(d.queue[0].raw, 5.0f) << cycle;
    EXPECT_EQ(it.usedcycles, cycle);
  }
  // The 34th: no chase, the count starts again and the decision goes on
  // with its later steps (here: an unknown ball, so nothing).
  m.lastkickaction = Action_fastdribble;
  EXPECT_TRUE(decide().queue.empty());
  EXPECT_EQ(it.usedcycles, 0);
  // With the ball well known the normal interception follows.
  m.lastkickaction = Action_fastdribble;
  it.usedcycles = 33;
  wm::ball.speed_conf = 1.0f;
  const testsupport::Decision d = decide();
  ASSERT_EQ(d.queue.size(), 1u);
  EXPECT_FLOAT_EQ(d.queue[0].raw, 2.0f);
}

TEST_F(InterceptionDecision, TheFastDribbleChaseTurnsOrRunsFlatOut) {
  Mediator& m = Agent::mediator;
  struct Case {
    Vector ball, ballvel, point;
    CMDType type;
    const char* what;
  };
  const Case cases[] = {
      {{5, 0}, {0, 0}, {5, 0}, CMD_dash, "the point ahead in the corridor: full power"},
      {{0, 5}, {0, 0.5f}, {0, 5}, CMD_turn, "neither the ball nor the point ahead: turn"},
      {{4, 3}, {0, -3}, {0, 5}, CMD_dash, "the ball comes into the corridor next cycle"},
  };
  for (const Case& c : cases) {
    testsupport::PlaceBall(c.ball);
    wm::ball.global_vel = c.ballvel;
    plan(wm::Self, 5, c.point);
    lists({}, {});
    m.lastkickaction = Action_fastdribble;
    it.usedcycles = 0;
    const testsupport::Decision d = decide();
    ASSERT_EQ(d.queue.size(), 1u) << c.what;
    EXPECT_EQ(d.queue[0].type, c.type) << c.what;
    if (c.type == CMD_dash) {
      EXPECT_EQ(d.queue[0].power, 100.0f) << c.what;
    }
  }
}

TEST_F(InterceptionDecision, AfterTheAgentsOwnDribbleItFollowsTheBall) {
  Agent::mediator.lastkickaction = Action_dribble;
  wm::ball.speed_conf = 0.5f;
  lists({}, {});
  const testsupport::Decision d = decide();
  ASSERT_EQ(d.queue.size(), 1u);
  EXPECT_EQ(d.queue[0].action, Action_dribble_interception);
  EXPECT_FLOAT_EQ(d.queue[0].raw, 1.0f);
  wm::situation.BallFree = false;
  EXPECT_TRUE(decide().queue.empty()) << "only a free ball is followed";
}

TEST_F(InterceptionDecision, TheDispatchRunsTheDecisionInPlayOn) {
  // The whole cycle: the estimate from the world, then the decision, then
  // the mediation sends the chase.
  ASSERT_TRUE(it.ControlBallNet.RestoreNet(testsupport::SourcePath("data/CBweight").c_str()));
  ClientParam::Number = kMe;
  testsupport::PlaceBall({6, 1});
  wm::ball.global_vel = Vector(-0.5f, 0);
  Player& far = testsupport::PlaceOpponent(5, Someone({30, 20}));
  far.set_side(Side_Opp);
  const testsupport::Decision d = testsupport::RunDecision();
  ASSERT_FALSE(d.sent.empty());
  bool chased = false;
  for (const testsupport::QueuedCommand& q : d.queue) chased = chased || q.action == Action_interception;
  EXPECT_TRUE(chased);
  EXPECT_EQ(wm::situation.most_promising_controller, kMe);
}

TEST_F(InterceptionDecision, TheEstimateAndTheDecisionAllocateNothing) {
  ASSERT_TRUE(it.ControlBallNet.RestoreNet(testsupport::SourcePath("data/CBweight").c_str()));
  testsupport::PlaceBall({6, 1});
  wm::ball.global_vel = Vector(-0.5f, 0.2f);
  for (int n = 1; n <= 5; ++n) {
    testsupport::PlaceOpponent(n, Someone({10.0f * n, 5})).set_side(Side_Opp);
    testsupport::PlaceMate(n, Someone({-8.0f * n, -5})).set_side(Side_My);
  }
  wm::FieldInfo.SetArounds();
  for (int cycle = 0; cycle < 3; ++cycle) {
    Agent::mediator.ResetBuffer();
    const long before = AllocationCount();
    it.SetInterceptionInfo(cycle == 0);
    it.SmartInterception();
    EXPECT_EQ(AllocationCount(), before) << cycle;
  }
}

// ---------------------------------------------------------------------------
// The command of a plan.

TEST_F(InterceptionDecision, TheCommandOfAPlan) {
  struct Case {
    bool closeball;
    AngleDeg angle;
    Vector point;
    float power_or_speed;
    float speed;  // the agent's current speed along its body
    IT_mode mode;
    CMDType type;
    const char* what;
  };
  const Case cases[] = {
      {true, 360, {2, 0}, 55, 0, IT_closeball, CMD_dash, "close ball: dash at the plan's power"},
      {true, -360, {1, 0}, 0, 0, IT_closeball, CMD_stay, "close ball: stay"},
      {true, 60, {1, 2}, 1, 0, IT_closeball, CMD_turn, "close ball: turn first"},
      {true, 170, {-1, 0.2f}, 1, 0.9f, IT_closeball, CMD_dash, "a long turn at speed: slow down first"},
      {false, 0, {10, 0}, 0.8f, 0, IT_dash, CMD_dash, "far plan ahead: run"},
      {false, 95, {-1, 10}, 1, 0, IT_turn, CMD_turn, "far plan behind: turn"},
      {false, 20, {10, 3.6f}, 1, 0, IT_turn, CMD_turn, "ahead but off the corridor: turn"},
  };
  for (const Case& c : cases) {
    testsupport::SetBody(0, 0, Vector(c.speed, 0));
    InterceptionInfo inf;
    inf.IT_is_closeball = c.closeball;
    inf.IT_valid = true;
    inf.IT_angle = c.angle;
    inf.IT_point = c.point;
    inf.IT_rapidness = c.power_or_speed;
    Command command;
    command.turn(33);
    EXPECT_EQ(it.intercept(inf, command), c.mode) << c.what;
    EXPECT_EQ(command.type, c.type) << c.what;
    if (c.type == CMD_dash && c.closeball && c.angle == 360) {
      EXPECT_EQ(command.power, c.power_or_speed) << c.what;
    }
  }
}

TEST_F(InterceptionDecision, ControlOfAPairOfPlans) {
  InterceptionInfo mine;
  InterceptionInfo theirs;
  mine.IT_cycles = 2;
  theirs.IT_cycles = 3.7f;
  EXPECT_NEAR(it.calculatecontrol(mine, theirs, false), 0.5f + 1.7f / 10, 1e-5f) << "a far plan: as they are";
  mine.IT_is_closeball = true;
  EXPECT_NEAR(it.calculatecontrol(mine, theirs, false), 0.5f + 3.0f / 10, 1e-5f) << "close ball: 5 cycles";
  EXPECT_NEAR(it.calculatecontrol(mine, theirs, true), 0.5f + 1.7f / 10, 1e-5f) << "a team-mate: as it is";
}

TEST_F(InterceptionDecision, OnlyAGoalkeeperInTheirPenaltyAreaWouldIntercept) {
  Player& keeper = wm::TheirPlayer(1);
  keeper.Is_goalie = true;
  keeper.IT_inf.IT_point = Vector(48, 0);
  EXPECT_TRUE(it.WouldIntercept('r', 1));
  keeper.IT_inf.IT_point = Vector(30, 0);
  EXPECT_FALSE(it.WouldIntercept('r', 1));
  wm::TheirPlayer(4).IT_inf.IT_point = Vector(-40, 0);
  EXPECT_TRUE(it.WouldIntercept('r', 4)) << "any field player";
}

TEST_F(InterceptionDecision, PriorityBetweenTeammates) {
  testsupport::PlaceMate(9, Someone({30, 0})).SetRole(0.9f, 0.5f, 0.5f, 0.5f);
  testsupport::PlaceMate(2, Someone({-30, 0})).SetRole(0.2f, 0.5f, 0.5f, 0.5f);
  testsupport::PlaceMate(5, Someone({0, 0}));
  EXPECT_FALSE(it.Is_IT_Priored(5, 9)) << "own role unknown";
  EXPECT_TRUE(it.Is_IT_Priored(9, 5)) << "only the other's unknown";
  EXPECT_FALSE(it.Is_IT_Priored(5, 5));
  // With the shipped formation: the ball deep in the opponents' half is
  // the forward's.
  ASSERT_TRUE(wm::formation.FMOffenseNet.RestoreNet(testsupport::SourcePath("data/FMOffenseweight").c_str()));
  ASSERT_TRUE(wm::formation.FMDefenseNet.RestoreNet(testsupport::SourcePath("data/FMDefenseweight").c_str()));
  testsupport::PlaceBall({45, 0});
  wm::situation.IsAttack = true;
  EXPECT_TRUE(it.Is_IT_Priored(9, 2));
  EXPECT_FALSE(it.Is_IT_Priored(2, 9));
}

// ---------------------------------------------------------------------------
// Estimates the deciders share.

TEST_F(InterceptionDecision, TurnCycles) {
  struct Case {
    PlayerSide side;
    AngleDeg body;
    float speed;
    Vector target;  // the player stands at the origin
    bool guessed, csdoppbdfc;
    float at_least, at_most;
    const char* what;
  };
  const Case cases[] = {
      {Side_My, 0, 0, Polar2Vector(0.5f, 5), false, false, 0, 0, "5 degrees at 0.5 m: within the tolerance"},
      {Side_My, 0, 0, Polar2Vector(5, 1), false, false, 1, 1, "1 degree at 5 m: one turn"},
      {Side_My, 0, 0, Polar2Vector(10, 180), false, false, 1, 1, "about-turn at rest: one turn of 180"},
      {Side_My, 0, 0.8f, Polar2Vector(10, 180), false, false, 2, 3, "about-turn at speed: more turns"},
      {Side_Opp, 0, 0, Vector(0.5f, 0.5f), false, true, 0, 0, "opponent with the point in its reach"},
      {Side_Opp, 0, 0, Polar2Vector(10, 90), false, false, 1, 1, "opponent, body not considered"},
      {Side_Opp, 0, 0, Polar2Vector(10, 90), true, true, 0, 0, "opponent whose body is guessed"},
  };
  for (const Case& c : cases) {
    Player& p = testsupport::PlaceMate(3, Someone({0, 0}));
    p.set_side(c.side);
    p.bodyfacing = c.body;
    p.speed = c.speed;
    p.bodyfc_guessed = c.guessed;
    const float turns = it.calc_turncycles(&p, c.target, c.csdoppbdfc);
    EXPECT_GE(turns, c.at_least) << c.what;
    EXPECT_LE(turns, c.at_most) << c.what;
  }
  // A body that cannot turn still gets an answer.
  ServerParam::max_moment = 0;
  Player& p = testsupport::PlaceMate(3, Someone({0, 0}));
  EXPECT_GT(it.calc_turncycles(&p, Vector(-5, 0), false), 0);
  EXPECT_GT(it.calc_turncycles(&p, 90.0f), 0);
  ServerParam::max_moment = 180;
  p.set_side(Side_My);
  EXPECT_EQ(it.calc_turncycles(&p, 0.0f), 0) << "already facing it";
  p.set_side(Side_Opp);
  EXPECT_EQ(it.calc_turncycles(&p, 0.0f), 1) << "an opponent: always 1";
}

TEST_F(InterceptionDecision, TheCorridorAhead) {
  // w = 0.96 x 1.085 = 1.0416.
  struct Case {
    AngleDeg body;
    Vector point;
    bool in;
  };
  const Case cases[] = {
      {0, {5, 0}, true},     {0, {5, 1.0f}, true}, {0, {5, 1.1f}, false}, {0, {-5, 0}, false},
      {90, {0.5f, 5}, true}, {90, {0, -3}, false}, {0, {0.3f, -1.0f}, true},
  };
  for (const Case& c : cases) {
    wm::Self.bodyfacing = c.body;
    EXPECT_EQ(it.IsInTrace(c.point), c.in) << c.body << " " << c.point.x << "," << c.point.y;
  }
}

TEST_F(InterceptionDecision, PositionsAlongACourse) {
  testsupport::PlaceBall({10, 0});
  Player& mate = testsupport::PlaceMate(3, Someone({15, 4}));
  mate.set_side(Side_My);
  mate.rel_pos_2_ball = mate.pos - wm::ball.pos;
  const Vector m = it.EstimatePos(&mate, 90);
  EXPECT_NEAR(m.x, 4, 1e-4f);
  EXPECT_NEAR(m.y, -5, 1e-4f);

  // An opponent last seen two cycles ago at (15, 4): toward the course by
  // its speed times two, and a little further along.
  Player& opp = testsupport::PlaceOpponent(3, Someone({15, 4}));
  opp.set_side(Side_Opp);
  opp.original_postime = kNow - 2;
  opp.gpos.Setdata(Vector(15, 4), kNow - 2);
  it.it_max_speed = 0.9f;
  const Vector o = it.EstimatePos(&opp, 0);
  EXPECT_NEAR(o.x, 5.05f, 1e-4f);
  EXPECT_NEAR(o.y, 4 - 1.8f, 1e-4f);
  it.it_max_speed = 3.0f;
  EXPECT_EQ(it.EstimatePos(&opp, 0).y, 0.0f) << "never past the course";
  opp.original_postime = kNow;
  EXPECT_NEAR(it.EstimatePos(&opp, 0).x, 5, 1e-4f) << "seen now: no allowance";
}

TEST_F(InterceptionDecision, DashReachAndCyclesMatchTheServersMotion) {
  // The agent at rest facing +x: one cycle of drift, then full dashes.
  testsupport::SetBody(0, 0, Vector(0.3f, 0));
  testsupport::SimPlayer sim({0, 0}, {0.3f, 0}, 0);
  for (int n = 1; n <= 8; ++n) {
    if (n == 1)
      testsupport::DriftPlayer(sim);
    else
      testsupport::DashPlayer(sim, 100);
    EXPECT_NEAR(it.ReliableDashDist(&wm::Self, n), sim.pos.mod(), 1e-4f) << n;
    // The cycles to cover what the simulated player covered in n; the
    // first cycle's drift comes free.
    EXPECT_EQ(it.GetITCycles(sim.pos.mod() - 1e-3f, 0, &wm::Self, 8), n == 1 ? 0 : n) << n;
  }
  // A body that cannot gain speed stops counting.
  wm::Self.effort = 0;
  testsupport::SetBody(0, 0, Vector(0, 0));
  EXPECT_EQ(it.GetITCycles(10, 0, &wm::Self, 8), Interception::kMaxDashCycles);

  // The loaded player's run to a point.
  it.kickarea = 1.0f;
  it.it_max_speed = 0.5f;
  Player& mate = testsupport::PlaceMate(3, Someone({0, 0}));
  EXPECT_NEAR(it.calc_itycles(&mate, Vector(6, 0)), 10, 1e-5f);
  EXPECT_EQ(it.calc_itycles(&mate, Vector(0.5f, 0)), 0);
  it.it_max_speed = 0;
  EXPECT_EQ(it.calc_itycles(&mate, Vector(6, 0)), 1000) << "a player that cannot run";
}

TEST_F(InterceptionDecision, MidUprightPoint) {
  EXPECT_NEAR(it.calc_miduprightpoint(Vector(4, 0)), 2, 1e-5f);
  EXPECT_NEAR(it.calc_miduprightpoint(Vector(2, 2)), 2, 1e-5f);
  EXPECT_EQ(it.calc_miduprightpoint(Vector(0, 3)), 0) << "the bisector parallel to the axis";
}

// ---------------------------------------------------------------------------
// Forms nothing in the player calls.

TEST_F(InterceptionDecision, SecondFormsOfTheDecision) {
  lists({}, {});
  bool went = false;
  testsupport::Decision d = testsupport::RunDecider([&] { went = it.SmartInterception2(); }, false);
  EXPECT_TRUE(went);
  ASSERT_EQ(d.queue.size(), 1u);
  EXPECT_EQ(d.queue[0].action, Action_interception);

  // Any non-goalkeeper opponent means no for a midfielder.
  Player& opp = testsupport::PlaceOpponent(4, Someone({30, 30}));
  opp.set_side(Side_Opp);
  plan(opp, 20, {5, 0});
  lists({}, {15});
  d = testsupport::RunDecider([&] { went = it.SmartInterception2(); }, false);
  EXPECT_FALSE(went);

  // The extra press: number 2 or 4 only, against its own defendee.
  d = testsupport::RunDecider([&] { went = it.SmartInterceptionextra(); }, false);
  EXPECT_FALSE(went) << "number 7";
}

TEST_F(InterceptionDecision, TheExtraPressOfTheSideBacks) {
  testsupport::StartDecision(2, kNow);
  wm::Self.set_side(Side_My);
  testsupport::PlaceSelf({-30, 10});
  testsupport::PlaceBall({-25, 15});
  Player& opp = testsupport::PlaceOpponent(8, Someone({-22, 14}));
  opp.set_side(Side_Opp);
  plan(opp, 3, {-25, 15});
  lists({}, {19});
  it.self_cycles = 6;
  Agent::positioning.arrangement.defendee = 19;
  bool went = false;
  testsupport::Decision d = testsupport::RunDecider([&] { went = it.SmartInterceptionextra(); }, false);
  ASSERT_TRUE(went);
  EXPECT_EQ(d.queue[0].action, Action_interception_robball);
  EXPECT_FLOAT_EQ(d.queue[0].raw, 3.0f);
  Agent::positioning.arrangement.defendee = 16;
  d = testsupport::RunDecider([&] { went = it.SmartInterceptionextra(); }, false);
  EXPECT_FALSE(went) << "another opponent is first at the ball";
  Agent::positioning.arrangement.defendee = -11;
}

}  // namespace
