/*
 * Tests the positioning step and its restart helpers. Each case builds a world through the
 * test-support helpers: the agent's number and play mode, role, self, ball and players. It stores
 * a request with SetPositioningInfo and then runs one decision. The checks read the queued
 * commands, the look requests, and the request as getpoint or getspeed returns it afterwards. Two
 * tests play many cycles through a StandOff loop, which feeds each cycle's first command back into
 * simulated motion. The corner, goalkeeper-restart and forbidden-zone tests call SetCornerball,
 * Setgoalpoint and InvalidZoneAdjust directly.
 */
#include "tactics/position_action.h"

#include <gtest/gtest.h>

#include "runtime/agent.h"
#include "runtime/server_param.h"
#include "tests/support/decision_scene.h"
#include "tests/support/stand_off.h"
#include "tests/tactics/positioning_scene.h"
#include "worldmodel/wm.h"

namespace {

using namespace postest;
using testsupport::Decision;
using testsupport::RunDecider;

// The request executed; the look range of the cycle is set first, so that
// look requests count.
Decision runPosition() {
  return RunDecider(
      [] {
        Agent::mediator.SetViewRange();
        Agent::positioning.position();
      },
      false);
}

// Adds nothing of its own; every scene is built through PositioningFrame's StartPositioning and
// SetRole.
class PositionActionTest : public PositioningFrame {};

// One world and one stored request; what position() enrols first.
struct PositionCase {
  // Printed with every failed expectation, so a failure names its case.
  const char* what = "";
  // The agent number given to StartPositioning; profile-dependent rules below are keyed on it, as
  // numbers 9 and 10 show.
  int number = 7;
  RoleValues role = kMid;
  Vector me{};
  AngleDeg facing = 0;
  float stamina = 4000;
  Vector ball{10, 10};
  float ballConf = 1;
  bool ballFree = true;
  PlayMode mode = PM_Play_On;
  // -1 leaves the ball without a controller; the side-line case sets 8, the team-mate placed at
  // mate8.
  UNum controller = -1;
  Vector mate8{0, 20};  // team-mate 8, the controller in one case
  // P, v, T and p are the request's point, speed, action type and priority as SetPositioningInfo
  // takes them; its third argument is fixed at 2.0 in the loop.
  Vector P{10, 0};
  float v = 0.5f;
  ActionType T = Action_positioning_defense;
  float p = 0.8f;
  // Expected: nothing enrolled, or the head of the queue.
  bool none = false;
  // The action type and enrolled priority that the head of the queue must carry.
  ActionType action = Action_positioning_defense;
  float raw = 0.8f;
  CMDType cmd = CMD_dash;
  float value = 0;  // the dash power or the turn angle
  // The request point read back after the run; it defaults to P's default, so a case that leaves
  // the request alone passes without naming it.
  Vector stored{10, 0};
  bool looks = false;  // a look around is raised
};

TEST_F(PositionActionTest, RulesInOrder) {
  // Expected dash powers are speed times this factor, e.g. the plain move at speed 0.5 dashes at
  // 0.5 / dash_power_rate.
  const float dash = 1 / ServerParam::dash_power_rate;  // power per unit of speed
  // Designated initializers must follow PositionCase's field order, and every field left out keeps
  // its default. Each case therefore lists only what differs from the plain move. Cases 5 to 7
  // place a forward at x 30, 40 and exactly 36 with the ball 10 to his left. They read as a
  // boundary at x 36: steps below it and at 40, a turn of 90 degrees to the ball at 36 itself.
  const PositionCase cases[] = {
      {.what = "plain move at the asked speed", .value = 0.5f * dash},
      {.what = "back reached, ball ahead, tired: turns to the ball",
       .role = kBack, .stamina = 2900, .ball = {10, 0}, .P = {0.5f, 0},
       .raw = 1.0f, .cmd = CMD_turn, .value = 0, .stored = {0.5f, 0}},
      {.what = "reached, facing the held ball along the side line: a half turn",
       .facing = 80, .ball = {1, 10}, .ballConf = 0.96f, .ballFree = false, .P = {0.5f, 0},
       .action = Action_CheckPosition, .raw = 2.0f, .cmd = CMD_turn, .value = -45, .stored = {0.5f, 0}},
      {.what = "the same with a free ball: turns to the ball",
       .facing = 80, .ball = {1, 10}, .ballConf = 0.96f, .P = {0.5f, 0},
       .action = Action_CheckPosition, .raw = 2.0f, .cmd = CMD_turn, .value = Vector(1, 10).Angle() - 80,
       .stored = {0.5f, 0}},
      {.what = "forward reached before x 36: steps on at 0.4",
       .role = kForward, .me = {30, 0}, .ball = {30, 10}, .P = {30.8f, 0}, .value = 0.4f * dash, .stored = {30.8f, 0}},
      {.what = "forward reached at x 40: steps on at 0.2",
       .role = kForward, .me = {40, 0}, .ball = {40, 10}, .P = {40.8f, 0}, .value = 0.2f * dash, .stored = {40.8f, 0},
       .looks = true},
      {.what = "forward reached at x 36 exactly: turns to the ball",
       .role = kForward, .me = {36, 0}, .ball = {36, 10}, .P = {36.8f, 0},
       .action = Action_CheckPosition, .raw = 2.0f, .cmd = CMD_turn, .value = 90, .stored = {36.8f, 0}},
      {.what = "own corner kick: a back away from his point gets nothing",
       .role = kBack, .mode = PM_My_Corner_Kick, .none = true},
      {.what = "a team-mate holds the ball at the side line: backs off",
       .controller = 8, .mate8 = {0, 33}, .action = Action_goto, .raw = 3.0f, .value = 0.6f * dash},
      {.what = "attacking in the shoot field between ball and point: backs off",
       .me = {40, 5}, .ball = {45, 8}, .P = {38, 2}, .T = Action_positioning_offense,
       .action = Action_goto, .raw = 3.0f, .cmd = CMD_turn, .value = Vector(2, 3).Angle(), .stored = {38, 2}},
      {.what = "just ahead of an offside point: backs off",
       .me = {20, 0}, .P = {19, 3}, .T = Action_positioning_offside, .action = Action_goto, .raw = 3.0f,
       .cmd = CMD_turn, .value = Vector(-1, 3).Angle(), .stored = {19, 3}},
      {.what = "number 9 deep with the ball on the far wing: keeps inside y 7",
       .number = 9, .role = kForward, .me = {40, 0}, .ball = {35, -10}, .P = {40, 12},
       .cmd = CMD_turn, .value = 90, .stored = {40, 7}},
      {.what = "number 10 in the same place: backs off",
       .number = 10, .role = kForward, .me = {40, 0}, .ball = {35, -10}, .P = {40, 12},
       .action = Action_goto, .raw = 3.0f, .cmd = CMD_turn, .value = -90, .stored = {40, 12}},
  };
  // Every field of the world is set again for each case, so no case depends on the one before it.
  for (const PositionCase& c : cases) {
    StartPositioning(c.number, c.mode);
    SetRole(c.role);
    testsupport::PlaceSelf(c.me);
    testsupport::SetBody(c.facing);
    wm::Self.stamina = c.stamina;
    // Team-mate 8 is placed in every case; only the side-line case makes him the controller, at y
    // 33.
    testsupport::PlaceMate(8, testsupport::Someone(c.mate8));
    testsupport::PlaceBall(c.ball, c.ballConf);
    wm::situation.BallFree = c.ballFree;
    wm::situation.ballcontroller = c.controller;
    // The request is stored after the world is built, with the fixed 2.0 as the third argument.
    Agent::positioning.SetPositioningInfo(c.P, c.v, 2.0f, c.p, c.T);
    const Decision d = runPosition();
    Vector stored;
    // The stored point is checked before the queue, so a rewritten request is caught even in the
    // case that enrols nothing.
    Agent::positioning.getpoint(stored);
    EXPECT_EQ(stored, c.stored) << c.what;
    // Only the forward at x 40 is expected to raise a look around.
    EXPECT_EQ(!d.looks.empty(), c.looks) << c.what;
    if (c.none) {
      EXPECT_TRUE(d.queue.empty()) << c.what;
      continue;
    }
    // ASSERT returns from the whole test body, so a missing command also skips the cases after it.
    ASSERT_FALSE(d.queue.empty()) << c.what;
    const testsupport::QueuedCommand& best = d.queue.front();
    EXPECT_EQ(best.action, c.action) << c.what;
    EXPECT_FLOAT_EQ(best.raw, c.raw) << c.what;
    EXPECT_EQ(best.type, c.cmd) << c.what;
    // A dash is judged by its power and a turn by its angle, both within 0.01.
    EXPECT_NEAR(c.cmd == CMD_dash ? best.power : best.angle, c.value, 0.01f) << c.what;
  }
}

// Number 2 stands on his point at the touch line, 2.5 m from an opponent who
// shields the ball there. Turned square to the ball his body faces along the
// line, so the check-around half turn takes it 45 degrees off, and the turn
// to the ball brought it back the next cycle: a loop of turns for as long as
// the opponent kept the ball, never a dash. The body settles where the half
// turn would leave it.
TEST_F(PositionActionTest, StandingBesideABallAtTheSideLineTheBodySettles) {
  StartPositioning(2, PM_Play_On);
  SetRole(kBack);
  testsupport::PlaceSelf({-20, 31});
  testsupport::PlaceBall({-19.5f, 33.5f}, 1);
  wm::situation.BallFree = false;
  // The bearing from self at (-20, 31) to the ball at (-19.5, 33.5), the difference (0.5, 2.5).
  const AngleDeg toBall = Vector(0.5f, 2.5f).Angle();
  // The body starts at 120 degrees and is carried from cycle to cycle by the turns the decider
  // asks for.
  AngleDeg body = 120;
  for (int cycle = 0; cycle < 6; ++cycle) {
    testsupport::SetBody(body);
    // The same block request is stored again each cycle, so every cycle decides from identical
    // input apart from the body angle.
    Agent::positioning.SetPositioningInfo({-20.3f, 31}, 0.5f, 2.0f, 0.8f, Action_positioning_block);
    const Decision d = runPosition();
    ASSERT_FALSE(d.queue.empty()) << cycle;
    const testsupport::QueuedCommand& best = d.queue.front();
    ASSERT_EQ(best.type, CMD_turn) << cycle;
    EXPECT_EQ(best.action, Action_CheckPosition) << cycle;
    // Cycle 0 may turn; from cycle 1 on any turn larger than half a degree counts as the swing the
    // test guards against.
    if (cycle > 0) {
      EXPECT_NEAR(best.angle, 0, 0.5f) << "cycle " << cycle << ": the body swings again";
    }
    body = NormalizeAngle(body + best.angle);  // standing: the turn takes full effect
  }
  // After six cycles the body must rest within half a degree of toBall - 45.
  EXPECT_NEAR(body, toBall - 45, 0.5f) << "45 degrees off the ball, on the pitch side";
}

TEST_F(PositionActionTest, ABlockJobGoesStraightToItsPoint) {
  // On the point a back would turn to the ball; with a block job he keeps
  // closing in.
  StartPositioning(4);
  SetRole(kBack);
  testsupport::PlaceBall({10, 0});
  wm::Self.stamina = 2900;
  // nowdefendee is indexed by agent number minus 2, so agent 4's job sits at index 2.
  DF_Arrangement& job = Agent::positioning.nowdefendee[4 - 2];
  job.valid = true;
  job.df_type = DF_Block;
  Agent::positioning.SetPositioningInfo(Vector(0.5f, 0), 0.3f, 2.0f, 1.0f, Action_positioning_block);
  Decision d = runPosition();
  // Exactly one command: the block move must not be joined by the back's own turn.
  ASSERT_EQ(d.queue.size(), 1u);
  EXPECT_EQ(d.queue[0].action, Action_positioning_block);
  EXPECT_EQ(d.queue[0].type, CMD_dash);
  // Only the job type changes, and the request is not stored again before the second run.
  job.df_type = DF_Mark;
  d = runPosition();
  ASSERT_EQ(d.queue.size(), 1u);
  EXPECT_EQ(d.queue[0].action, Action_positioning_defense) << "a mark job: the back's turn";
}

// A block point at an opponent who holds the ball, cycle after cycle, the
// commands played through the server's motion and collisions: the blocker
// stops beside the holder where a tackle would take the ball and is no
// charge, facing the ball. Running into him, being thrown back and turning
// round for as long as he keeps the ball is what he must not do.
TEST_F(PositionActionTest, ABlockAtABallHolderStopsWhereATackleIsNoCharge) {
  // holder and ball are where the opponent and the ball start, and point is the block point given
  // in the request.
  struct Case {
    int number;
    RoleValues role;
    Vector me;
    AngleDeg facing;
    Vector holder, ball, point;
    const char* what;
  };
  const Case cases[] = {
      {3, kBack, {-43.7f, -10.9f}, -15, {-41.1f, -12.5f}, {-40.4f, -13.0f}, {-41.1f, -12.5f},
       "a back, the point on the holder in front of the goal"},
      {8, kMid, {-26.0f, -31.8f}, 180, {-25.5f, -32.65f}, {-25.3f, -33.4f}, {-26.0f, -32.7f},
       "a midfielder, the point goal-side of the holder at the side line"},
      {4, kBack, {-30.0f, 5.0f}, 90, {-29.0f, 7.0f}, {-28.6f, 7.6f}, {-29.6f, 7.2f},
       "a back a couple of metres off, facing past him"},
  };
  for (const Case& c : cases) {
    StartPositioning(c.number);
    SetRole(c.role);
    testsupport::SimPlayer me(c.me, {}, c.facing);
    // The holder starts facing -140 and is simulated together with the blocker.
    testsupport::SimPlayer him(c.holder, {}, -140);
    testsupport::StandOff loop;
    // 30 cycles are enough for a repeated run-in, bounce and turn-round to show in the counters
    // below.
    for (int cycle = 0; cycle < 30; ++cycle) {
      // Place puts the simulated blocker and the ball into the world model before each decision.
      loop.Place(me, c.ball);
      testsupport::PlaceOpponent(9, testsupport::Someone(him.pos).Facing(him.body));
      wm::situation.BallFree = false;
      // 20 names opponent 9, the holder placed just above (opponent k carries the number 11 + k,
      // as the defence tests spell out).
      wm::situation.ballcontroller = 20;
      // The block job is set again each cycle, as the defence step would leave it.
      DF_Arrangement& job = Agent::positioning.nowdefendee[c.number - 2];
      job.valid = true;
      job.df_type = DF_Block;
      Agent::positioning.SetPositioningInfo(c.point, 1.2f, 0.5f, 1.0f, Action_positioning_block);
      const Decision d = runPosition();
      // Play moves both players by the first queued command, or by none when the queue is empty.
      // It keeps the turnRounds and collisions counts that the checks read.
      loop.Play(me, him, c.holder, d.queue.empty() ? nullptr : &d.queue[0]);
    }
    // At most one turn-round and no collision in 30 cycles, and the blocker ends where a tackle is
    // allowed, facing the ball within 15 degrees.
    EXPECT_LE(loop.turnRounds, 1) << c.what;
    EXPECT_EQ(loop.collisions, 0) << c.what;
    EXPECT_TRUE(testsupport::TackleAllowed(me, c.holder, c.ball)) << c.what;
    EXPECT_LT(AngleDif(me.body, (c.ball - me.pos).Angle()), 15) << c.what << ": facing the ball";
  }
}

TEST_F(PositionActionTest, AfterAPassRequestTheAgentStepsOffTheBallsLine) {
  struct Case {
    Time said;
    float speed;
    UNum controller;
    Vector stored;
    const char* what;
  };
  // Reading 98 as two cycles after and 97 as three, the cases place the current cycle at 100. From
  // self at (10, 5), a step moves one metre ahead and one toward the ball's y, to (11, 4). Moving
  // at 0.5, it goes 2.5 ahead, to (12.5, 4).
  const Case cases[] = {
      {98, 0.2f, -1, {11, 4}, "two cycles after: one step ahead and toward the ball's y"},
      {99, 0.5f, -1, {12.5f, 4}, "one cycle after and moving: a long step"},
      {97, 0.2f, -1, {30, 0}, "three cycles after: the request stands"},
      {99, 0.2f, 9, {30, 0}, "somebody controls the ball: the request stands"},
  };
  for (const Case& c : cases) {
    StartPositioning(7);
    SetRole(kMid);
    testsupport::PlaceSelf({10, 5});
    // Body 0 with a velocity along x; only the second case moves at 0.5.
    testsupport::SetBody(0, 0, Vector(c.speed, 0));
    testsupport::PlaceBall({0, 0});
    wm::situation.ballcontroller = c.controller;
    // Index 0 holds the cycle of the pass request the agent said.
    Perceptron::auditorysystem.SayPassRequestTime[0] = c.said;
    Agent::positioning.SetPositioningInfo(Vector(30, 0), 0.5f, 2.0f, 0.8f, Action_positioning_defense);
    const Decision d = runPosition();
    Vector stored;
    Agent::positioning.getpoint(stored);
    EXPECT_EQ(stored, c.stored) << c.what;
    ASSERT_FALSE(d.queue.empty()) << c.what;
    // A stored point other than the request's (30, 0) means the request was replaced by the step.
    const bool stepped = c.stored != Vector(30, 0);
    // A step is enrolled as an offence move at priority 1.0; an untouched request keeps its
    // defence type and 0.8.
    EXPECT_EQ(d.queue[0].action, stepped ? Action_positioning_offense : Action_positioning_defense) << c.what;
    EXPECT_FLOAT_EQ(d.queue[0].raw, stepped ? 1.0f : 0.8f) << c.what;
  }
}

TEST_F(PositionActionTest, ABackSlowsDownForLaterReadersOnly) {
  StartPositioning(3);
  SetRole(kBack);
  testsupport::PlaceBall({20, 10});
  Agent::positioning.SetPositioningInfo(Vector(10, 0), 0.2f, 2.0f, 1.0f, Action_positioning_defense);
  const Decision d = runPosition();
  ASSERT_FALSE(d.queue.empty());
  // This cycle's dash follows the asked speed 0.2.
  EXPECT_NEAR(d.queue[0].power, 0.2f / ServerParam::dash_power_rate, 0.01f) << "this move: the asked speed";
  float speed = 0;
  Agent::positioning.getspeed(speed);
  // With the ball at x 20, the stored speed reads 0.4 after the run, twice the asked 0.2.
  EXPECT_FLOAT_EQ(speed, 0.4f);
  testsupport::PlaceBall({15, 10});
  // The request is stored again, so the 0.4 left by the first run does not carry into the second.
  Agent::positioning.SetPositioningInfo(Vector(10, 0), 0.2f, 2.0f, 1.0f, Action_positioning_defense);
  runPosition();
  Agent::positioning.getspeed(speed);
  EXPECT_FLOAT_EQ(speed, 0.2f) << "ball at x 15: not yet in their half";
}

TEST_F(PositionActionTest, CornerPlacesByRoleSideAndPhase) {
  struct Case {
    RoleValues role;
    float ball_y;
    Time elapsed;
    Vector place;
    const char* what;
  };
  const Case cases[] = {
      {{0.9f, 0.3f}, 30, 10, {45, 25}, "right forward, right corner, early"},
      {{0.9f, 0.3f}, 30, 60, {42, 27}, "right forward, right corner, later"},
      {{0.9f, 0.7f}, -30, 10, {45, -25}, "left forward, left corner, early"},
      {{0.9f, 0.7f}, -30, 60, {42, -27}, "left forward, left corner, later"},
      {{0.9f, 0.5f}, 0, 10, {43, -13}, "centre forward, ball at y 0 counts as the left corner"},
      {{0.6f, 0.3f}, 30, 10, {45, 25}, "right midfielder"},
      {{0.6f, 0.5f}, -30, 60, {36, -20}, "centre midfielder"},
      {{0.6f, 0.7f}, 30, 60, {29, 6}, "left midfielder"},
  };
  for (const Case& c : cases) {
    StartPositioning(9, PM_My_Corner_Kick);
    SetRole(c.role);
    // ModeChangedTime is moved back by the case's cycles; the cases read 10 as early and 60 as
    // later, with different places.
    wm::situation.ModeChangedTime = wm::situation.CurrentTime - c.elapsed;
    testsupport::PlaceBall({52, c.ball_y});
    // The request's point is ignored by the corner places; its type and priority 0.7 show up only
    // in the move.
    Agent::positioning.SetPositioningInfo(Vector(0, 0), 0.5f, 2.0f, 0.7f, Action_positioning_offense);
    // On the spot: only the turn (the go-to there comes out empty).
    testsupport::PlaceSelf(c.place + Vector(0.1f, 0));
    Decision d = RunDecider([] { Agent::positioning.SetCornerball(); }, false);
    // ASSERT inside the loop ends the remaining cases as well.
    ASSERT_EQ(d.queue.size(), 1u) << c.what;
    EXPECT_EQ(d.queue[0].action, Action_CheckPosition) << c.what;
    EXPECT_FLOAT_EQ(d.queue[0].raw, 1.0f) << c.what;
    // Three metres away: the move there under the request's type.
    testsupport::PlaceSelf(c.place + Vector(3, 0));
    // The body is set to 90 before the move.
    testsupport::SetBody(90);
    d = RunDecider([] { Agent::positioning.SetCornerball(); }, false);
    ASSERT_EQ(d.queue.size(), 1u) << c.what;
    EXPECT_EQ(d.queue[0].action, Action_positioning_offense) << c.what;
    EXPECT_FLOAT_EQ(d.queue[0].raw, 0.7f) << c.what;
    // ExpectHeadsFor checks that the queued command leads toward the expected place.
    ExpectHeadsFor(d.queue[0], c.place, c.what);
  }
  // The back is checked in the last case's world: ball at (52, 30), 60 cycles into the mode, three
  // metres from the left midfielder's place.
  SetRole(kBack);
  const Decision d = RunDecider([] { Agent::positioning.SetCornerball(); }, false);
  EXPECT_TRUE(d.queue.empty()) << "backs have no corner place";
}

TEST_F(PositionActionTest, GoalkeeperRestartPlaces) {
  struct Case {
    PlayMode mode;
    float ball_y;
    int number;
    RoleValues role;
    int profile;
    Vector me;
    Vector place;  // (0, 0): nothing enrolled
    float priority;
    const char* what;
  };
  // The second value is the leftness; the goal-kick cases show 0.3 and 0.5 giving different rows.
  constexpr RoleValues kBackLeft{0.3f, 0.2f};
  constexpr RoleValues kBackMidLeft{0.3f, 0.4f};
  const Case cases[] = {
      {PM_My_Goal_Kick, -5, 2, kBackLeft, 0, {-20, 0}, {-33, 5}, 0.8f, "left back, ball on the left"},
      {PM_My_Goal_Kick, 0, 2, kBackLeft, 0, {-20, 0}, {-42, 24}, 0.8f, "ball at y 0: the right-side table"},
      {PM_My_Goal_Kick, 0, 3, kBackMidLeft, 0, {-20, 0}, {-35, 16}, 0.8f, "left centre back"},
      {PM_My_Goal_Kick, -5, 6, {0.3f, 0.3f}, 0, {-40, 5}, {-32, 5}, 0.8f,
       "leftness 0.3 is no back row: number 6 in the area keeps his y"},
      {PM_My_Goal_Kick, -5, 6, {0.3f, 0.5f}, 0, {-20, 5}, {0, 0}, 0, "leftness 0.5, outside the area: nothing"},
      {PM_My_Goal_Kick, -5, 7, kMid, 0, {-40, 5}, {-40, 24}, 0.8f, "number 7 in the area keeps his x"},
      {PM_My_Goal_Kick, -5, 8, kMid, 1, {-10, 0}, {-29, -28}, 10.0f, "profile 1: raised priority"},
      {PM_My_Goal_Kick, -5, 8, kMid, 0, {-10, 0}, {-29, -24}, 0.8f, "number 8"},
      {PM_My_Goal_Kick, 5, 7, kMid, 1, {-10, 0}, {-29, 29}, 10.0f, "number 7, profile 1"},
      {PM_My_Goal_Kick, 5, 8, kMid, 0, {-40, 5}, {-40, -24}, 0.8f, "number 8 in the area keeps his x"},
      {PM_My_Goalie_Free_Kick, 5, 6, kMid, 0, {-40, 5}, {-32, 0}, 0.8f, "number 6 in the area"},
      {PM_My_Goalie_Free_Kick, 5, 8, kMid, 0, {-10, 0}, {-21, -24}, 0.8f, "number 8"},
  };
  for (const Case& c : cases) {
    StartPositioning(c.number, c.mode);
    SetRole(c.role);
    // The opponent profile; profile 1 raises the enrolled priority from the request's 0.8 to 10.
    Perceptron::TheirTeamid = c.profile;
    testsupport::PlaceSelf(c.me);
    testsupport::SetBody(180);
    // The ball at x -47, in front of our own goal, where goal kicks and goalie free kicks are
    // taken.
    testsupport::PlaceBall({-47, c.ball_y});
    // The request point is not used by these places; its 0.8 priority is what the enrolled move
    // carries outside profile 1.
    Agent::positioning.SetPositioningInfo(Vector(0, 0), 0.5f, 2.0f, 0.8f, Action_positioning_defense);
    const Decision d = RunDecider([] { Agent::positioning.Setgoalpoint(); }, false);
    // A place of (0, 0) stands for a case that must enrol nothing.
    if (c.place == Vector(0, 0)) {
      EXPECT_TRUE(d.queue.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(d.queue.size(), 1u) << c.what;
    EXPECT_EQ(d.queue[0].action, Action_positioning_defense) << c.what;
    EXPECT_FLOAT_EQ(d.queue[0].raw, c.priority) << c.what;
    ExpectHeadsFor(d.queue[0], c.place, c.what);
  }
}

TEST_F(PositionActionTest, GoalkeeperRestartNearThePlaceOrTired) {
  // The configured number decides one row; the radius is 2 there.
  StartPositioning(7, PM_My_Goalie_Free_Kick);
  SetRole(kMid);
  testsupport::PlaceBall({-47, 5});
  // 7's place for a goalie free kick with the ball at y 5 is (-21, 24), per the table above;
  // standing 1.5 from it, inside the radius 2, gives the check-position turn.
  testsupport::PlaceSelf({-21, 22.5f});
  Decision d = RunDecider([] { Agent::positioning.Setgoalpoint(); }, false);
  ASSERT_EQ(d.queue.size(), 1u);
  EXPECT_EQ(d.queue[0].action, Action_CheckPosition);
  EXPECT_FLOAT_EQ(d.queue[0].raw, 1.0f);
  // The agent is still number 7, but the row is looked up under the configured 9, which has none
  // here.
  ClientParam::Number = 9;
  d = RunDecider([] { Agent::positioning.Setgoalpoint(); }, false);
  EXPECT_TRUE(d.queue.empty()) << "the row is keyed on the configured number";

  // Stamina 3400 with the configured number still 9: the stay appears even where the row gave
  // nothing.
  wm::Self.stamina = 3400;
  d = RunDecider([] { Agent::positioning.Setgoalpoint(); }, false);
  ASSERT_EQ(d.queue.size(), 1u);
  EXPECT_EQ(d.queue[0].action, Action_stay) << "tired: only the stay, whatever the role";
}

TEST_F(PositionActionTest, InvalidZoneAdjust) {
  struct Case {
    PlayMode mode;
    Vector me, point;
    bool result;
    Vector adjusted;
    const char* what;
  };
  // The distance a point is pushed to from the ball, half a metre beyond the free-kick buffer.
  const float d = ServerParam::free_kick_buffer + 0.5f;
  const Vector ball(0, 0);
  // The kick-in point (3, 4) lies 5 from the ball, so along its bearing (0.6, 0.8) it is pushed
  // out to (0.6 d, 0.8 d). A point at (12, 0) is already outside the buffer and is kept.
  const Case cases[] = {
      {PM_Their_Kick_In, {-20, 0}, {3, 4}, true, {0.6f * d, 0.8f * d}, "kick-in: out along the ball's bearing"},
      {PM_Their_Kick_In, {-20, 0}, {12, 0}, true, {12, 0}, "outside the buffer: kept"},
      {PM_Their_Free_Kick, {-20, 0}, {-5, 0}, true, {-d, 0}, "the ball not on the way: along the bearing"},
      {PM_Their_Free_Kick, {-20, 3}, {5, 3}, true, {0, d}, "the ball beside the way: out toward it"},
      {PM_Their_Corner_Kick, {-20, 0}, {5, 0}, true, {0, d}, "the way runs through the ball: square to it"},
      {PM_Their_Goal_Kick, {30, 0}, {45, 5}, true, {35, 5}, "goal kick: in front of their area"},
      {PM_Play_On, {-20, 0}, {1, 1}, true, {1, 1}, "nothing forbidden: kept"},
      {PM_My_Kick_Off, {-20, 0}, {1, 1}, false, {1, 1}, "a forbidden zone without a way out"},
  };
  for (const Case& c : cases) {
    StartPositioning(7, c.mode);
    testsupport::PlaceBall(ball);
    testsupport::PlaceSelf(c.me);
    Vector point = c.point;
    // InvalidZoneAdjust reports whether a usable point exists and moves the point in place; on
    // false the point is left as given.
    EXPECT_EQ(Agent::positioning.InvalidZoneAdjust(point), c.result) << c.what;
    EXPECT_NEAR(point.x, c.adjusted.x, 1e-3f) << c.what;
    EXPECT_NEAR(point.y, c.adjusted.y, 1e-3f) << c.what;
  }
}

}  // namespace
