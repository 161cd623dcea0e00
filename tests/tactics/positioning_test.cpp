/*
 * Tests of the agent's positioning, each driven through the decision scene. A test builds a world
 * with scene() or StartPositioning: the agent's number, role and place, the ball, and the
 * team-mates and opponents it needs. Most then run the field analysis and call one positioning
 * step, either directly or inside RunDecider so that the commands it enrols can be read back. The
 * checks read the cycle's request point and speed, the defence job in arrangement, the play mode
 * after a goal-kick check, or the queued commands. The fixture loads defence networks with a fixed
 * formation point and a constant danger output. Each table row starts the scene again.
 */
#include "tactics/positioning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "runtime/agent.h"
#include "runtime/server_param.h"
#include "tests/support/decision_scene.h"
#include "tests/support/defence_scene.h"
#include "tests/support/model_driver.h"
#include "tests/support/sight_scene.h"
#include "tests/tactics/positioning_scene.h"
#include "worldmodel/wm.h"

namespace {

using namespace postest;
using testsupport::Decision;
using testsupport::RunDecider;
using testsupport::Someone;

// The one global positioning object. RenewPositioning rebuilds it in place with placement new, so
// this reference stays valid across rows and tests.
Positioning& positioning() { return Agent::positioning; }

// A defensive formation network that puts every role at `point` for a ball
// on the side of ball_y (the network's y is turned to the ball's side).
std::string fixedFormation(const Vector& point, float ball_y) {
  // The network's y follows the ball's side, so the wanted y is mirrored for a ball with negative
  // y. For example, point (-20, 5) with ball_y -3 writes y -5, and the network turns it back to 5
  // on that side.
  const float y = ball_y >= 0 ? point.y : -point.y;
  char text[160];
  // Coordinates are written as fractions of the half pitch. %.9g gives enough significant digits
  // for a float to survive the text round trip, so tests can compare request points exactly.
  std::snprintf(text, sizeof(text), "2\n4 2\n%.9g %.9g\n0 0\n0 0\n0 0\n0 0\npurelin\n",
                point.x / ServerParam::semi_pitch_length, y / ServerParam::semi_pitch_width);
  return text;
}

// Adds the defence-network fixture and the scene builders to the positioning frame.
class PositioningTest : public PositioningFrame {
 protected:
  // The networks loaded by scene() are cleared before EndPositioning rebuilds the positioning
  // object and memory, so no test inherits them.
  void TearDown() override {
    testsupport::ClearDefenceNets();
    PositioningFrame::TearDown();
  }

  // The agent `number` with `role` at `me`, the ball seen at `ball`, the
  // plain defence networks with every role's defensive formation point at
  // `formation` and the sensitivity network's output `danger` everywhere. The
  // field analysis is left to the test, once it has placed the others.
  void scene(int number, RoleValues role, Vector me, Vector ball, PlayMode mode = PM_Play_On,
             Vector formation = Vector(-20, 0), double danger = 0.5) {
    // This restarts the positioning object, its memory and the decision scene, so nothing is left
    // over from an earlier row.
    StartPositioning(number, mode);
    testsupport::DefenceNets nets = testsupport::PlainDefenceNets();
    // The danger network is replaced by a constant output, so the sensitivity read anywhere on the
    // pitch is `danger`.
    nets.danger = testsupport::ConstantNet(2, danger);
    // The formation network is built for the ball's y, so the formation point comes out as
    // `formation` on the ball's side.
    nets.positions = fixedFormation(formation, ball.y);
    // An ASSERT in a void helper only returns from scene(). The calling test goes on, so a failed
    // load shows as this failure followed by the test's own.
    ASSERT_TRUE(testsupport::LoadDefenceNets(nets));
    SetRole(role);
    testsupport::PlaceSelf(me);
    testsupport::PlaceBall(ball);
  }

  // This is run after the team-mates and opponents are placed, because it reads their places.
  static void analyse() { wm::FieldInfo.SetArounds(); }

  // Team-mates 2 to 5 other than the agent on the line x, 5 apart.
  static void backLine(float x) {
    // The mates' y is 5k - 17.5, so numbers 2 to 5 stand at -7.5, -2.5, 2.5 and 7.5: a line
    // centred on y 0 and 5 apart. The agent's own number is skipped so its place from scene()
    // stays.
    for (int k = 2; k <= 5; ++k) {
      if (k != Agent::MyNumber) testsupport::PlaceMate(k, Someone({x, 5.0f * k - 17.5f}).Role(0.3f, 0.5f));
    }
  }

};

// The referee keeps the goal kick until the ball has left the penalty area,
// and every kick inside it makes a taker who may not dash and kick again:
// the team plays the ball once it has left the area, or once it lies still
// in it off the goalkeeper's spot.
TEST_F(PositioningTest, OwnGoalKickCountsAsTakenOnceTheBallLeavesTheArea) {
  // One row per check of the own goal kick: time since the mode change, ball place, sight
  // confidence, heard pass, ball speed, and whether play on is expected.
  struct Case {
    Time elapsed;
    Vector ball;
    float conf;
    bool heard;
    float speed;
    bool taken;
    const char* what;
  };
  // The rows step over the thresholds: elapsed 4 against 6, confidence 1 against 0.9, speed 0.5
  // against 1, inside against outside the area, and points inside and outside the spot on each
  // side.
  const Case cases[] = {
      {4, {-30, 0}, 1.0f, false, 1.0f, false, "4 cycles after the change: too early"},
      {6, {-30, 0}, 1.0f, false, 1.0f, true, "6 cycles after, seen moving out of the area"},
      {6, {-30, 0}, 0.9f, false, 1.0f, false, "not seen this cycle, nothing heard"},
      {6, {-30, 0}, 0.9f, true, 1.0f, true, "not seen, but a pass was heard"},
      {6, {-30, 0}, 1.0f, false, 0.5f, false, "not faster than 0.5"},
      {6, {-40, 0}, 1.0f, false, 1.0f, false, "moving inside the area: the goal kick goes on"},
      {6, {-36.5f, 0}, 1.0f, false, 2.0f, false, "about to leave the area: not yet"},
      {6, {-40, 0}, 1.0f, false, 0.1f, true, "lying still in the area: the kick fell short"},
      {6, {-47, 9}, 1.0f, false, 0.1f, false, "ball y >= 0: the spot is y 8 to 11, (-47, 9) inside"},
      {6, {-47, 11.5f}, 1.0f, false, 0.1f, true, "(-47, 11.5) outside"},
      {6, {-47, -9}, 1.0f, false, 0.1f, false, "ball y < 0: the spot is y -11 to -8"},
  };
  for (const Case& c : cases) {
    // Each row starts afresh in the own goal kick with number 4 as a back.
    StartPositioning(4, PM_My_Goal_Kick);
    SetRole(kBack);
    // The mode change is dated `elapsed` cycles before now, which is what the 4 against 6 rows
    // vary.
    wm::situation.ModeChangedTime = wm::situation.CurrentTime - c.elapsed;
    // A confidence below 1 stands for a ball not seen this cycle, as the 0.9 rows describe.
    testsupport::PlaceBall(c.ball, c.conf);
    wm::ball.speed = c.speed;
    // Both hearing flags are set together, so a row either heard a pass with new information or
    // heard nothing.
    Perceptron::auditorysystem.heardpass = Perceptron::auditorysystem.heardnewinfo = c.heard;
    // Position() is where the switch is checked; its result is read from wm::situation.playmode.
    positioning().Position();
    EXPECT_EQ(wm::situation.playmode, c.taken ? PM_Play_On : PM_My_Goal_Kick) << c.what;
  }
}

// A ball at rest off the spot, but within the error of the sight that
// places it there, counts as kicked only on evidence of the kick since the
// goal kick began: the ball seen moving, or a team-mate's pass heard.
TEST_F(PositioningTest, OwnGoalKickBallAtRestWithinTheSightsError) {
  // One row per piece of evidence of a kick since the mode change at elapsed 10: a seen motion
  // with its error, or a pass heard some cycles ago.
  struct Case {
    float movedSpeed;  // seen moving two cycles ago at this speed (0: not seen moving)
    float movedError;  // the error of that seen motion
    Time heard;        // a pass heard this many cycles ago (0: none)
    bool taken;
    const char* what;
  };
  const Case cases[] = {
      {0, 0, 0, false, "nothing but the estimate: no kick"},
      {1.0f, 0.3f, 0, true, "seen moving since the goal kick began"},
      {0.5f, 0.4f, 0, false, "a motion within the error of its sight is none"},
      {0, 0, 3, true, "a pass heard since the goal kick began"},
      {0, 0, 15, false, "a pass heard before it"},
  };
  // The goal kick began 10 cycles ago. A pass heard 3 cycles ago falls after it, and one heard 15
  // cycles ago falls before it.
  const Time elapsed = 10;
  // This is the position error used for the final sight; the resting ball's offset from the spot
  // lies within it.
  const Vector far_error(3.2f, 2.3f);  // a sight from the centre circle
  for (const Case& c : cases) {
    StartPositioning(4, PM_My_Goal_Kick);
    SetRole(kBack);
    Situation& s = wm::situation;
    Ball& ball = wm::ball;
    const Time now = s.CurrentTime;
    s.ModeChangedTime = now - elapsed;
    if (c.movedSpeed > 0) {
      // The clock is set back two cycles to record the ball seen moving then. Position() runs at
      // that time, and the clock is restored afterwards.
      s.CurrentTime = now - 2;
      testsupport::PlaceBall({-47.5f, 9.2f});
      ball.speed = c.movedSpeed;
      // The ball's motion is stored at that earlier time, with the speed negated in x.
      ball.set_chinfo(-c.movedSpeed, 0, s.CurrentTime);
      // The error of that seen motion. In the 0.5 row the error is 0.4, and the test expects that
      // motion to count as none.
      ball.velgap.Setdata(Vector(c.movedError, 0), s.CurrentTime);
      positioning().Position();
      // At (-47.5, 9.2) the ball is still within the spot's room, so this earlier pass must not
      // switch the mode on its own.
      ASSERT_EQ(s.playmode, PM_My_Goal_Kick) << c.what << ": still inside the spot's room";
      s.CurrentTime = now;
    }
    // The heard pass is stamped `heard` cycles before now, either inside or outside the 10 cycles
    // since the mode change.
    if (c.heard > 0) ball.heardpass.Setdata(true, now - c.heard);
    // The final sight puts the ball at rest just off the spot. Whether the kick counts depends
    // only on the evidence set above.
    testsupport::PlaceBall({-48.6f, 9.4f});
    ball.speed = 0.05f;
    // The large position error of this sight is what keeps the offset within error.
    ball.posgap.Setdata(far_error, now);
    positioning().Position();
    EXPECT_EQ(s.playmode, c.taken ? PM_Play_On : PM_My_Goal_Kick) << c.what;
  }
}

// The whole cycle of a team-mate in the centre circle at the own goal kick,
// played through the real parser and decision with the goalkeeper beside the
// ball. The server quantises the seen distance: the ball at rest on the spot
// is estimated about a metre and a half beyond it, outside the spot's room
// but within the error of the sight, and he waits for the kick. A kick that
// fell short leaves the ball off the spot by more than that error.
TEST(GoalKickSwitch, FarSightOfTheBallAtRest) {
  // Two real-server runs: the ball on the spot, and the ball short of the area's edge.
  struct Case {
    Vector ball;
    bool taken;
    const char* what;
  };
  const Case cases[] = {
      {{-47, 9.16f}, false, "on the spot: no kick"},
      {{-40, 5}, true, "short of the area's edge: kicked"},
  };
  for (const Case& c : cases) {
    // Agent 6 on the left side, with the sight scene producing the server's quantised messages.
    testsupport::SightScene scene('l', 6);
    // The agent stands at the centre spot with body facing 180, toward the own goal, so the ball
    // and goalkeeper are in view.
    scene.truth.self = {.side = 'l', .unum = 6, .x = 0, .y = 0, .body = 180, .neck = 0};
    scene.truth.ball = {.x = c.ball.x, .y = c.ball.y, .vx = 0, .vy = 0};
    // The own goalkeeper beside the spot, as at a real goal kick.
    scene.truth.players.push_back({.ours = true, .unum = 1, .x = -48, .y = 9.16, .goalie = true});
    // The first step gives a sight before the referee's call.
    scene.Step();
    // The referee's goal-kick call is heard in the next cycle, and the following step brings it
    // in.
    testsupport::Feed(testsupport::HearReferee(scene.truth.cycle + 1, "goal_kick_l"));
    scene.Step();
    ASSERT_EQ(wm::situation.playmode, PM_My_Goal_Kick) << c.what;
    // Up to 20 cycles of the full decision and a new sight each. The loop ends at the first cycle
    // the mode leaves the goal kick.
    for (int i = 0; i < 20 && wm::situation.playmode == PM_My_Goal_Kick; ++i) {
      testsupport::RunDecision();
      scene.Step();
    }
    EXPECT_EQ(wm::situation.playmode, c.taken ? PM_Play_On : PM_My_Goal_Kick) << c.what;
  }
}

// One row per rule that decides between attacking and defending. It sets the agent, the ball, the
// danger output, the opponent profile, the side in control and the game state.
TEST_F(PositioningTest, AttackOrDefend) {
  struct Case {
    int number;
    RoleValues role;
    Vector me, ball;
    bool isAttack;
    // For example, 0.7 reads as 0.75, and 0.65999999 reads as about 0.69999999, just under 0.7.
    double danger;  // the network's output: (output - 0.1) x 1.25
    int profile;
    bool mysideControls;
    GameState state;
    bool attacks;
    const char* what;
  };
  // A neutral game state for rows that do not test it.
  const GameState none = GS_Before_Kick_Off;
  const Case cases[] = {
      {4, kBack, {-20, 0}, {0, 0}, true, 0.7, 0, false, none, false, "a back stays home before a dangerous point (0.75)"},
      {4, kBack, {-20, 0}, {0, 0}, true, 0.65999999, 0, false, none, true, "danger just below 0.7: he joins the attack"},
      {9, kForward, {11, 0}, {11, 5}, false, 0.5f, 0, false, none, true, "9 beyond x 10 with the ball beyond 10"},
      {9, kForward, {11, 0}, {10, 5}, false, 0.5f, 0, false, none, false, "ball x 10 exactly"},
      {7, kMid, {-20, 0}, {-37, 0}, true, 0.5f, 0, false, none, false, "7 with the ball deep in the own half"},
      {9, kForward, {-20, 0}, {-37, 0}, true, 0.5f, 0, false, none, true, "9 is not held back"},
      {5, kBack, {15, 0}, {20, 0}, true, 0.5f, 3, false, none, false, "profile 3: 5 below x 16 defends"},
      {5, kBack, {16, 0}, {20, 0}, true, 0.5f, 3, false, none, true, "profile 3: at x 16 he may attack"},
      {7, kMid, {0, 0}, {10, 0}, false, 0.5f, 0, true, none, true, "a free ball ahead the own side will get"},
      {7, kMid, {20, 0}, {17, 0}, false, 0.5f, 0, false, GS_Their_PlaceKick, true, "their place kick beyond x 16"},
  };
  for (const Case& c : cases) {
    // Every row uses the formation point (-20, 0); only the danger output varies with the row.
    scene(c.number, c.role, c.me, c.ball, PM_Play_On, Vector(-20, 0), c.danger);
    analyse();
    // These situation flags are set after analyse(), so the row's values are the ones Position()
    // reads.
    wm::situation.IsAttack = c.isAttack;
    wm::situation.myside_c = c.mysideControls;
    wm::situation.gamestate = c.state;
    // The opponent profile that changes the thresholds, as in the profile 3 rows.
    Perceptron::TheirTeamid = c.profile;
    positioning().Position();
    // Defending makes the agent the defender of a job of the cycle.
    EXPECT_EQ(positioning().arrangement.defender != c.number, c.attacks) << c.what;
  }
}

// A back's role (attackness 0.3) in the offensive step.
TEST_F(PositioningTest, AttackingDefensiveRolesHoldTheirFormationInPlayOnOnly) {
  scene(3, {0.3f, 0.5f}, {-20, 0}, {10, 0}, PM_Play_On, Vector(-10, 0));
  // In play on, the offensive step gives this role the defensive formation request: the formation
  // point, with priority 0.8.
  positioning().Offense();
  EXPECT_EQ(positioning().actiontype, Action_positioning_defense);
  EXPECT_FLOAT_EQ(positioning().priority, 0.8f);
  EXPECT_EQ(requestPoint(), Vector(-10, 0));

  // The same agent and point, but at an own kick-in.
  scene(3, {0.3f, 0.5f}, {-20, 0}, {10, 0}, PM_My_Kick_In, Vector(-10, 0));
  positioning().Offense();
  EXPECT_EQ(positioning().actiontype, Action_positioning_offense) << "at an own kick-in: the offensive formation";
}

// One row per rule of the defensive formation request: where the point is pulled, and the speed
// set by role, stamina, the back line and the ball's certainty.
TEST_F(PositioningTest, DefensiveFormationRequest) {
  struct Case {
    int number;
    RoleValues role;
    Vector me;
    float stamina;
    float ballConf;
    Vector formation;
    float line;  // x of team-mates 2 to 5
    Vector point;
    float speed;
    const char* what;
  };
  // The line rows set the back line at x -24 against an agent at -30, which is 6 behind, and at
  // -25, which is 5 behind. The speed is 1.0 only in the first.
  const Case cases[] = {
      {3, kBack, {-20, 0}, 4000, 1, {5, 0}, -20, {0, 0}, 0.8f, "a back's point beyond x 2 comes back to 0"},
      {6, kMid, {-20, 0}, 4000, 1, {5, 0}, -20, {5, 0}, 0.4f, "number 6 keeps it"},
      {6, kMid, {-20, 0}, 1900, 1, {5, 0}, -20, {5, 0}, 0.2f, "tired"},
      {2, kBack, {-30, 0}, 4000, 1, {-30, 0}, -24, {-30, 0}, 1.0f, "left behind by the line: catches up"},
      {2, kBack, {-30, 0}, 4000, 1, {-30, 0}, -25, {-30, 0}, 0.4f, "5 behind is not left behind"},
      {6, kMid, {-20, 0}, 4000, 0.7f, {5, 0}, -20, {0, 0}, 0, "ball too uncertain: no request"},
  };
  for (const Case& c : cases) {
    // The ball is placed at (10, 0) in every row.
    scene(c.number, c.role, c.me, {10, 0}, PM_Play_On, c.formation);
    // The ball is placed again with the row's confidence, overriding the confident placement made
    // by scene().
    testsupport::PlaceBall({10, 0}, c.ballConf);
    // The other backs stand on the row's line, which the left-behind rows compare with the agent's
    // x.
    backLine(c.line);
    // Stamina is set last, so nothing placed after it resets it. 1900 is the tired row, where 0.4
    // drops to 0.2.
    wm::Self.stamina = c.stamina;
    positioning().DefensiveFormation();
    EXPECT_NEAR(requestPoint().x, c.point.x, 1e-4f) << c.what;
    EXPECT_NEAR(requestPoint().y, c.point.y, 1e-4f) << c.what;
    EXPECT_FLOAT_EQ(requestSpeed(), c.speed) << c.what;
  }
}

// Each row sets the backs' y and a hand-set job point, then checks the job point's y after
// spacing.
TEST_F(PositioningTest, BackLineSpacingOnTheJobPoint) {
  // While the own side attacks, the back line keeps its spacing on the
  // defence job's point; the request is not touched by it.
  struct Case {
    int number;
    Vector me;
    float ball_y;
    float mate2_y, mate3_y, mate5_y;
    Vector mate6;
    float job_y;
    float formation_y;
    float result;
    const char* what;
  };
  // In the last two rows, 20 against the formation's 10 is pulled to 15, half-way. 16 against 10,
  // 6 apart, is kept.
  const Case cases[] = {
      {2, {-20, -10}, 1, 30, 30, 4, {-20, 30}, 0, 10, 14, "2 far across from 5: 10 beside him"},
      {5, {-20, -15}, 5, 0, -30, 30, {-20, 30}, 0, 0, -10, "5 far across from 2: 10 beside him"},
      {4, {-40, 0}, 0, 30, 5, 5, {-30, 3}, 0, 0, -2, "4 deep, close to 6: 5 beside him"},
      {6, {-20, 0}, 0, 30, 30, 30, {-20, 30}, 20, 10, 15, "20 against the formation's 10: half-way"},
      {6, {-20, 0}, 0, 30, 30, 30, {-20, 30}, 16, 10, 16, "6 apart exactly: kept"},
  };
  for (const Case& c : cases) {
    // The ball is at x 10, ahead, and the formation point is at the row's y.
    scene(c.number, kBack, c.me, {10, c.ball_y}, PM_Play_On, Vector(-20, c.formation_y));
    testsupport::PlaceMate(2, Someone({-20, c.mate2_y}));
    testsupport::PlaceMate(3, Someone({-20, c.mate3_y}));
    testsupport::PlaceMate(5, Someone({-20, c.mate5_y}));
    testsupport::PlaceMate(6, Someone(c.mate6));
    // The job point is set by hand before the step, so spacing is seen to act on it and not on the
    // request.
    positioning().arrangement.df_point = Vector(-20, c.job_y);
    positioning().DefensiveFormation();
    EXPECT_FLOAT_EQ(positioning().arrangement.df_point.y, c.result) << c.what;
    // The request keeps the formation's y, whatever happens to the job point.
    EXPECT_FLOAT_EQ(requestPoint().y, c.formation_y) << c.what;
  }
}

// A back at x -5 with the ball at x 20 and stamina 2900.
TEST_F(PositioningTest, RestingWhenTheBallIsFarAhead) {
  scene(4, kBack, {-5, 0}, {20, 0});
  wm::Self.stamina = 2900;
  // The step enrols two commands. The first is a turn, with raw 10, to check position. The second
  // is a stay, with raw 3.2.
  Decision d = RunDecider([] { positioning().DoOffenseTavoro(); }, false);
  ASSERT_EQ(d.queue.size(), 2u);
  EXPECT_EQ(d.queue[0].action, Action_CheckPosition);
  EXPECT_FLOAT_EQ(d.queue[0].raw, 10.0f);
  EXPECT_EQ(d.queue[0].type, CMD_turn);
  EXPECT_EQ(d.queue[1].action, Action_stay);
  EXPECT_FLOAT_EQ(d.queue[1].raw, 3.2f);

  // Only the number changes, with the same scene, and the test expects no command for number 9.
  Agent::MyNumber = 9;
  d = RunDecider([] { positioning().DoOffenseTavoro(); }, false);
  EXPECT_TRUE(d.queue.empty()) << "numbers 2 to 8 only";
}

// One row per restart correction of the point's x. The request speed is expected to be 0.4 in
// every row.
TEST_F(PositioningTest, RestartCorrectionsOfTheJobPoint) {
  struct Case {
    int number;
    RoleValues role;
    PlayMode mode;
    Vector me, ball;
    Vector formation;
    float x;
    const char* what;
  };
  // At their goal kick a forward's point goes to x 35 or -35, whichever side it was on, and a
  // point beyond 35 is kept. At their corner a back's point goes to x -50.
  const Case cases[] = {
      // Number 6 in a forward's role: numbers above 6 wait at the goal
      // kick's waiting points instead.
      {6, kForward, PM_Their_Goal_Kick, {-30, 0}, {47, 0}, {20, 0}, 35, "forward at their goal kick: out to x 35"},
      {6, kForward, PM_Their_Goal_Kick, {-30, 0}, {47, 0}, {-20, 0}, -35, "or back to x -35"},
      {6, kForward, PM_Their_Goal_Kick, {-30, 0}, {47, 0}, {37, 0}, 37, "beyond 35 already"},
      {4, kBack, PM_Their_Corner_Kick, {-40, 0}, {-52.5f, 34}, {-52, 10}, -50, "a back at their corner: x -50"},
      {4, kBack, PM_Their_Corner_Kick, {-40, 0}, {-52.5f, 34}, {-50, 10}, -50, "at -50 already"},
  };
  for (const Case& c : cases) {
    scene(c.number, c.role, c.me, c.ball, c.mode, c.formation);
    analyse();
    positioning().Defense();
    EXPECT_FLOAT_EQ(requestPoint().x, c.x) << c.what;
    EXPECT_FLOAT_EQ(requestSpeed(), 0.4f) << c.what;
  }
}

// One row per role and x at their kick-off: the limit a role may stand at, and 0.1 behind it.
TEST_F(PositioningTest, TheirKickOff) {
  struct Case {
    RoleValues role;
    float x;
    bool settled;
    const char* what;
  };
  const Case cases[] = {
      {kBack, -14, true, "back at -14"},
      {kBack, -14.1f, false, "back behind -14"},
      {kMid, -10, true, "central midfielder at -10"},
      {kMid, -10.1f, false, "central midfielder behind -10"},
      {{0.9f, 0.5f}, -10, true, "central forward at -10"},
      {{0.6f, 0.2f}, -1, true, "side midfielder at -1"},
      {{0.6f, 0.2f}, -1.1f, false, "side midfielder behind -1"},
  };
  for (const Case& c : cases) {
    // Agent 7 at (x, 5), with the ball just off the centre spot.
    scene(7, c.role, {c.x, 5}, {0.3f, 0}, PM_Their_Kick_Off);
    bool settled = false;
    // The step reports whether the agent is settled, and it enrols exactly one command only when
    // it is.
    const Decision d = RunDecider([&] { settled = positioning().Their_kick_offadjust(); }, false);
    EXPECT_EQ(settled, c.settled) << c.what;
    EXPECT_EQ(d.queue.size(), c.settled ? 1u : 0u) << c.what;
  }

  // In the defence step: a settled back only turns to the ball.
  for (float x : {-10.0f, -20.0f}) {
    // The formation point (-30, 5) lies away from both places, so the unsettled back has somewhere
    // to go.
    scene(4, kBack, {x, 5}, {0.3f, 0}, PM_Their_Kick_Off, Vector(-30, 5));
    analyse();
    const Decision d = RunDecider([] { positioning().Defense(); }, false);
    ASSERT_FALSE(d.queue.empty()) << x;
    // A settled back only checks position and clears actiontype. An unsettled one moves by the
    // defence request.
    const bool settled = x > -14;
    EXPECT_EQ(d.queue[0].action, settled ? Action_CheckPosition : Action_positioning_defense) << x;
    EXPECT_EQ(positioning().actiontype, settled ? Action_none : Action_positioning_defense) << x;
  }
}

// One row per spacing rule of the back line in the defence step.
TEST_F(PositioningTest, BackLineSpacingInDefence) {
  struct Case {
    int number;
    Vector me;
    Vector ball;
    float mate2_y, mate3_y, mate4_y, mate5_y;
    Vector formation;
    float y;
    const char* what;
  };
  // The last rows place 3 beyond the touch line, on it, or inside it, to test how far the spacing
  // point is brought back onto the pitch.
  const Case cases[] = {
      {2, {-20, -6}, {-10, -3}, 30, 0, -30, -8, {-30, 0}, -2, "2 close to 5 while the ball is left of 3"},
      {2, {-40, -6}, {-10, -3}, 30, 0, -30, -8, {-30, 0}, -3, "deeper than -36: no spacing"},
      {3, {-20, -5}, {-10, 0}, 30, 30, -3, 10, {-30, 0}, -5, "3 keeps his own y beside 4"},
      {3, {-20, -36.5f}, {-10, 0}, 30, 30, -3, 10, {-30, 0}, -33, "3 off the pitch: his y only a step inside the line"},
      {5, {-20, 5}, {-10, 0}, 3, -10, -30, 30, {-30, 0}, 5, "5 keeps his own y beside 2"},
      {4, {-20, -3}, {-10, 5}, 30, 0, -30, 30, {-30, -16}, -10, "4's point far across from 3"},
      {4, {-20, -20}, {-10, 5}, 30, -30, -30, 30, {-30, -16}, -33, "10 beyond 3 off the pitch: brought a step inside"},
      {4, {-20, -5}, {-10, 5}, 30, -23.5f, -30, 30, {-30, -16}, -33.5f, "10 beyond 3 still on the pitch: kept there"},
      {4, {-20, -5}, {-10, 5}, 30, -24, -30, 30, {-30, -16}, -34, "10 beyond 3 on the touch line: kept there"},
  };
  for (const Case& c : cases) {
    scene(c.number, kBack, c.me, c.ball, PM_Play_On, c.formation);
    // The mates' y values are indexed by number - 2.
    const float ys[] = {c.mate2_y, c.mate3_y, c.mate4_y, c.mate5_y};
    for (int k = 2; k <= 5; ++k) {
      // The other backs stand at x -35, with full back roles.
      if (k != c.number) testsupport::PlaceMate(k, Someone({-35, ys[k - 2]}).Role(0.3f, 0.5f));
    }
    analyse();
    positioning().Defense();
    // Spacing applies only to a formation job, so any other job type stops the row here.
    ASSERT_EQ(positioning().arrangement.df_type, DF_Formation) << c.what;
    EXPECT_FLOAT_EQ(positioning().arrangement.df_point.y, c.y) << c.what;
    // The request is compared only when the step chose an action; a settled agent may enrol none.
    if (positioning().actiontype != Action_none) {
      EXPECT_FLOAT_EQ(requestPoint().y, c.y) << c.what << ": the request";
    }
  }
}

// Their free kick, first with a formation point too near the ball, then from the corner of the own
// area.
TEST_F(PositioningTest, TheirFreeKick) {
  // A point 6 from the ball goes out to 10 on the same bearing.
  scene(6, kMid, {-30, 10}, {0, 0}, PM_Their_Free_Kick, Vector(-6, 0));
  analyse();
  positioning().Defense();
  EXPECT_NEAR(requestPoint().x, -10, 1e-3f);
  EXPECT_NEAR(requestPoint().y, 0, 1e-3f);

  // A free kick from the corner of the own area: 2 guards the near post.
  for (const Vector me : {Vector(-30, -10), Vector(-46.5f, -13.8f)}) {
    scene(2, kBack, me, {-36, -20}, PM_Their_Free_Kick, Vector(-30, -21));
    // Mates 3 and 5 with leftness 0.4 and 0.6 stand on the same spot.
    testsupport::PlaceMate(3, Someone({-35, -25}).Role(0.3f, 0.4f));
    testsupport::PlaceMate(5, Someone({-35, -25}).Role(0.3f, 0.6f));
    analyse();
    const Decision d = RunDecider([] { positioning().Defense(); }, false);
    EXPECT_EQ(requestPoint(), Vector(-46.5f, -13.8f));
    ASSERT_FALSE(d.queue.empty());
    // Within 1 of the point, the first command is the position check and not the defence move.
    // Either way it is a turn with raw 10.
    const bool there = me.dist(Vector(-46.5f, -13.8f)) < 1;
    EXPECT_EQ(d.queue[0].action, there ? Action_CheckPosition : Action_positioning_defense);
    EXPECT_FLOAT_EQ(d.queue[0].raw, 10.0f);
    EXPECT_EQ(d.queue[0].type, CMD_turn);
  }
}

// One row per opponent profile and restart: the point that profile moves the agent to, and the
// first command's action and raw value.
TEST_F(PositioningTest, ProfileCorrections) {
  struct Case {
    int profile;
    PlayMode mode;
    int number;
    RoleValues role;
    Vector me, ball;
    Vector formation;
    Vector point;
    ActionType first;  // the best command enrolled
    float raw;
    const char* what;
  };
  const Case cases[] = {
      {1, PM_Their_Corner_Kick, 6, kMid, {-30, 0}, {-52.5f, 34}, {-20, 0}, {-42.5f, 20}, Action_positioning_defense, 1.0f,
       "profile 1, their corner on the right: 6 to the near post's side"},
      {1, PM_Their_Corner_Kick, 7, kMid, {-30, 0}, {-52.5f, -34}, {-20, 0}, {-36, -10}, Action_positioning_defense, 1.0f,
       "on the left: 7 to the edge of the area"},
      {2, PM_Their_Corner_Kick, 7, kMid, {-30, 0}, {-52.5f, -34}, {-20, 0}, {-47.5f, 0}, Action_positioning_defense, 1.0f,
       "profile 2: 7 into the goal mouth"},
      {2, PM_Their_Corner_Kick, 6, kMid, {-30, 0}, {-52.5f, -34}, {-20, 0}, {-36, 0}, Action_positioning_defense, 1.0f,
       "profile 2: 6 no higher than x -36"},
      {2, PM_Their_Corner_Kick, 9, kForward, {-10, 10}, {-52.5f, 34}, {-20, 0}, {-20, 20}, Action_positioning_defense, 10.0f,
       "profile 2: 9 waits for the clearance, guarding his point"},
      {2, PM_Their_Kick_In, 7, kMid, {-10, 10}, {10, 34}, {5, 0}, {0, 0}, Action_positioning_defense, 10.0f,
       "profile 2, kick-in in their half: a midfielder holds x 0"},
  };
  for (const Case& c : cases) {
    scene(c.number, c.role, c.me, c.ball, c.mode, c.formation);
    // The profile is set before the analysis and the defence step read it.
    Perceptron::TheirTeamid = c.profile;
    analyse();
    const Decision d = RunDecider([] { positioning().Defense(); }, false);
    EXPECT_EQ(requestPoint(), c.point) << c.what;
    ASSERT_FALSE(d.queue.empty()) << c.what;
    EXPECT_EQ(d.queue[0].action, c.first) << c.what;
    EXPECT_FLOAT_EQ(d.queue[0].raw, c.raw) << c.what;
  }
}

// One row per rest rule. The handled result, the first command, and whether the agent looks around
// are each checked.
TEST_F(PositioningTest, AdjustStamina) {
  struct Case {
    int number;
    RoleValues role;
    PlayMode mode;
    Vector me, ball;
    float stamina;
    float line;  // x of team-mates 2 to 5
    bool handled;
    ActionType first;  // Action_none: nothing enrolled
    const char* what;
  };
  const Case cases[] = {
      {2, kBack, PM_Play_On, {-30, 0}, {30, 0}, 2000, -25, false, Action_none,
       "a back left behind by the line gets no rest"},
      {2, kBack, PM_Play_On, {-30, 0}, {20, 0}, 3000, -40, true, Action_positioning_defense,
       "a deep back walks up with the line"},
      {2, kBack, PM_Play_On, {-30, 0}, {30, 0}, 3000, -40, true, Action_CheckPosition,
       "the ball beyond x 28: he only watches"},
      {2, kBack, PM_Play_On, {12, 0}, {11, 0}, 3000, -40, false, Action_none,
       "2 ahead of the ball: no rest"},
      {3, kBack, PM_Play_On, {-20, 0}, {20, 0}, 2000, -40, true, Action_CheckPosition,
       "worn out, the ball 40 away"},
      {7, kMid, PM_Their_Kick_In, {0, 0}, {10, 0}, 2900, -40, true, Action_none,
       "a tired midfielder keeps still at their restart"},
      {9, kForward, PM_Their_Kick_In, {0, 0}, {10, 0}, 3200, -40, true, Action_CheckPosition,
       "a tired forward at their kick-in"},
      {9, kForward, PM_Their_Kick_In, {0, 0}, {10, 0}, 3300, -40, false, Action_none, "not tired enough"},
      {9, kForward, PM_Play_On, {30, 0}, {-10, 0}, 3500, -40, true, Action_CheckPosition,
       "a forward 40 from the ball"},
      {7, kMid, PM_Play_On, {-10, 0}, {30, 0}, 3500, -40, true, Action_CheckPosition,
       "a midfielder 40 behind the ball"},
      {7, kMid, PM_Play_On, {-10, 0}, {30, 0}, 4000, -40, false, Action_none, "fresh"},
  };
  for (const Case& c : cases) {
    scene(c.number, c.role, c.me, c.ball, c.mode);
    // The back line is placed at the row's x: -25 for the left-behind row, -40 elsewhere.
    backLine(c.line);
    wm::Self.stamina = c.stamina;
    bool handled = false;
    const Decision d = RunDecider(
        [&] {
          // The view range is set inside the decider, so a look that AdjustStamina enrols is
          // recorded in d.looks.
          Agent::mediator.SetViewRange();
          handled = positioning().AdjustStamina();
        },
        false);
    EXPECT_EQ(handled, c.handled) << c.what;
    // Only midfielder 7 outside play on is expected to look around.
    EXPECT_EQ(!d.looks.empty(), c.number == 7 && c.mode != PM_Play_On) << c.what << ": the still midfielder looks around";
    if (c.first == Action_none) {
      EXPECT_TRUE(d.queue.empty()) << c.what;
    } else {
      ASSERT_FALSE(d.queue.empty()) << c.what;
      EXPECT_EQ(d.queue[0].action, c.first) << c.what;
    }
  }
}

// One row per condition for agent 3 to step up and block the opponent in front of him.
TEST_F(PositioningTest, CloseBlock) {
  struct Case {
    Vector opponent;
    Vector ball;
    float radius;
    bool steps;
    const char* what;
  };
  const Case cases[] = {
      {{-28, 0}, {-20, 0.3f}, 0, true, "on the ball's line to the goal, 2 away"},
      {{-26.4f, 0}, {-20, 0.3f}, 0, false, "3.6 away"},
      {{-29.95f, 0}, {-20, 0.3f}, 0, false, "level with him in x"},
      {{-28, 0}, {-20, 1}, 0, false, "the ball 1 off the line"},
      {{-28, 1}, {-20, 5}, 0, false, "the line meets the goal line outside the posts"},
      {{-28, 0}, {-20, 0.3f}, 0.7f, false, "his position too uncertain"},
  };
  // Agent 3 stands at (-30, 0). A row changes only the opponent's place, the ball's place and the
  // uncertainty of the opponent's position.
  for (const Case& c : cases) {
    scene(3, kBack, {-30, 0}, c.ball);
    testsupport::PlaceOpponent(2, Someone(c.opponent));
    // The uncertainty of opponent 2's position. In the 0.7 row it is too large for a block step.
    wm::TheirPlayer(2).pos_deltas.Setdata(c.radius, wm::situation.CurrentTime);
    // The job starts at (-40, 5), a point no step produces, so an unchanged point shows the step
    // was refused.
    DF_Arrangement job = testsupport::HandMadeJob(3, 13, DF_Block);
    job.df_point = Vector(-40, 5);
    positioning().CloseBlock(job);
    // A step is 0.7 from the agent toward the opponent. For an opponent at (-28, 0) the step is
    // (-29.3, 0).
    const Vector step = Vector(-30, 0) + Polar2Vector(0.7f, (c.opponent - Vector(-30, 0)).Angle());
    EXPECT_EQ(job.df_point, c.steps ? step : Vector(-40, 5)) << c.what;
  }
}

// One row per rule of the defence speed, by play mode, job type, role and offside.
TEST_F(PositioningTest, DefenceSpeed) {
  struct Case {
    PlayMode mode;
    DF_Type type;
    int number;
    RoleValues role;
    Vector me, ball, point;
    bool offside;
    float speed;
    const char* what;
  };
  const Case cases[] = {
      {PM_Their_Free_Kick, DF_Mark, 3, kBack, {-30, 0}, {0, 0}, {-30.5f, 0}, false, 0.1f, "restart, on the point"},
      {PM_Their_Free_Kick, DF_Mark, 3, kBack, {-30, 0}, {0, 0}, {-20, 0}, false, 0.4f, "restart, away from it"},
      {PM_Play_On, DF_Block, 2, kBack, {-30, 5}, {-20, 6}, {-25, 5}, false, 0.8f, "2 level with a ball wider out"},
      {PM_Play_On, DF_Block, 3, kBack, {-30, 5}, {-20, 6}, {-25, 5}, false, 1.2f, "any other block"},
      {PM_Play_On, DF_Formation, 3, kBack, {-30, 0}, {-40, 0}, {-20, 0}, false, 1.2f, "a back behind the ball"},
      {PM_Play_On, DF_Formation, 3, kBack, {-30, 0}, {0, 0}, {-20, 0}, false, 0.72f, "stepping up"},
      {PM_Play_On, DF_Formation, 3, kBack, {-30, 0}, {0, 0}, {-40, 0}, false, 1.02f, "dropping"},
      {PM_Play_On, DF_Formation, 3, kBack, {-30, 0}, {0, 0}, {-30, 0}, false, 0, "on the point: no way, no speed"},
      {PM_Play_On, DF_Formation, 7, kMid, {-30, 0}, {0, 0}, {-20, 0}, false, 0.8f, "a midfielder"},
      {PM_Play_On, DF_Formation, 9, kForward, {-30, 0}, {0, 0}, {-20, 0}, false, 0.4f, "a forward"},
      {PM_Play_On, DF_Formation, 9, kForward, {10, 0}, {0, 0}, {5, 0}, true, 1.2f, "a forward offside"},
      {PM_Play_On, DF_Mark, 3, kBack, {-30, 0}, {0, 0}, {-20, 0}, false, 1.2f, "marking"},
  };
  for (const Case& c : cases) {
    scene(c.number, c.role, c.me, c.ball, c.mode);
    // The offside state comes from the scene, so each row's expectation is checked before the
    // speed is computed.
    ASSERT_EQ(wm::FieldInfo.IsOffside(), c.offside) << c.what;
    // A job for the agent's own number and the row's type, with its point set by hand.
    DF_Arrangement job = testsupport::HandMadeJob(c.number, 15, c.type);
    job.df_point = c.point;
    float speed = 0;
    const Decision d = RunDecider(
        [&] {
          // The view range is set inside the decider, so a look enrolled with the speed is
          // recorded.
          Agent::mediator.SetViewRange();
          speed = positioning().GetDefenseSpeed(job);
        },
        false);
    EXPECT_NEAR(speed, c.speed, 1e-5f) << c.what;
    // Only the restart row on the point (speed 0.1) is expected to look around.
    EXPECT_EQ(!d.looks.empty(), c.speed == 0.1f) << c.what << ": on the point at a restart it looks around";
  }
}

// Number 2 blocks opponent 9, who holds the ball.
TEST_F(PositioningTest, ProfileOneBlockLineHoldsTheBallsWayToGoal) {
  // 2 blocks opponent 9, who holds the ball; under profile 1 he stands on
  // the line from the ball to the goal, level with himself.
  scene(2, kBack, {-20, 20}, {-30, 23});
  // The body faces toward (-10, 3).
  testsupport::SetBody(Vector(-10, 3).Angle());
  testsupport::PlaceOpponent(9, Someone({-29.5f, 23.4f}));
  // Controller 20 is opponent 9, by the same numbering as opponent 4 being player 15 below.
  wm::situation.ballcontroller = wm::situation.most_promising_controller = 20;
  wm::situation.BallFree = false;
  // Profile 1 selects the placement on the ball's line to the goal.
  Perceptron::TheirTeamid = 1;
  analyse();
  positioning().Defense();
  ASSERT_EQ(positioning().arrangement.df_type, DF_Block);
  // The line from the ball (-30, 23) to (-52, 0) moves 22 in x over 23 in y. Three below the ball,
  // at y 20, x is -30 - 66/23, about -32.87.
  const float x = -30 - 3 * 22.0f / 23;  // the line through the ball and (-52, 0) at y 20
  EXPECT_NEAR(requestPoint().x, x, 1e-3f);
  EXPECT_NEAR(requestPoint().y, 20, 1e-3f);
}

TEST_F(PositioningTest, EveryOffBallPlayerEnrolsHisPlaceInPlayOn) {
  // The whole decision of a cycle for each field player of the 4-3-3 while
  // an opponent holds the ball in the own half: everyone without the ball
  // leaves it with a positioning command at the head of the queue.
  struct Place {
    // One field player of the formation: where he stands and his role values.
    Vector at;
    RoleValues role;
  };
  // The table is indexed by number - 1; the first entry is the goalkeeper, who is placed but never
  // tested.
  const Place team[11] = {
      {{-50, 0}, {0.05f, 0.5f}}, {{-30, 15}, {0.3f, 0.1f}},  {{-32, 5}, {0.1f, 0.6f}},   {{-30, -15}, {0.3f, 0.9f}},
      {{-32, -5}, {0.1f, 0.4f}}, {{-15, 0}, {0.55f, 0.5f}},  {{-15, 12}, {0.55f, 0.3f}}, {{-15, -12}, {0.55f, 0.7f}},
      {{0, 15}, {0.9f, 0.2f}},   {{0, 0}, {0.8f, 0.5f}},     {{0, -15}, {0.9f, 0.8f}},
  };
  // Opponent 4 (player number 15) has the ball at his feet.
  const Vector opponents[11] = {{50, 0},    {-10, 20}, {-12, -20}, {-19.6f, 0.2f}, {-22, -6}, {-12, 3},
                                {-25, -15}, {-15, 16}, {-27, 12},  {-28, 2},       {-26, -5}};
  // The actions accepted at the head of the queue for a player without the ball.
  const ActionType placing[] = {Action_positioning_defense, Action_positioning_block, Action_positioning_mark,
                                Action_positioning_offense, Action_CheckPosition, Action_goto};
  // Each field player 2 to 11 in turn takes the agent's place.
  for (int number = 2; number <= 11; ++number) {
    scene(number, team[number - 1].role, team[number - 1].at, {-20, 0}, PM_Play_On, Vector(-20, 0));
    // The plain networks replace the fixed formation and constant danger loaded by scene().
    ASSERT_TRUE(testsupport::LoadDefenceNets(testsupport::PlainDefenceNets()));
    testsupport::SetBody(0);
    for (int k = 1; k <= 11; ++k) {
      const RoleValues& role = team[k - 1].role;
      // The team-mates get their full roles and every opponent is placed, so the full decision
      // sees the whole formation.
      if (k != number) testsupport::PlaceMate(k, Someone(team[k - 1].at)).SetRole(role.attackness, role.leftness, 0.6f, 0.5f);
      testsupport::PlaceOpponent(k, Someone(opponents[k - 1]));
    }
    wm::MyTeam[0].Is_goalie = true;
    // Opponent 4, at (-19.6, 0.2) beside the ball at (-20, 0), holds it.
    wm::TheirPlayer(4).Iscontrolball = true;
    // The full decision of the cycle runs, not a single positioning step.
    const Decision d = testsupport::RunDecision();
    ASSERT_FALSE(d.queue.empty()) << number;
    const ActionType best = d.queue[0].action;
    EXPECT_NE(std::find(std::begin(placing), std::end(placing), best), std::end(placing))
        << number << " leaves the cycle with action " << best;
  }
}

}  // namespace
