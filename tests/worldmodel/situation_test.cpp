#include "worldmodel/situation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "tests/support/decision_scene.h"
#include "tests/support/field_scene.h"
#include "tests/support/kick_sim.h"
#include "tests/support/model_driver.h"
#include "tests/support/sight_scene.h"
#include "tests/support/test_paths.h"
#include "worldmodel/wm.h"

namespace {

class SituationTest : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::StartScene(7, 100); }
  void TearDown() override { testsupport::EndScene(); }

  Situation& s = wm::situation;
};

// ---------------------------------------------------------------------------
// The play-mode queue.

TEST_F(SituationTest, QueuedModesApplyInOrderAtTheUpdate) {
  struct Case {
    std::vector<PlayMode> heard;
    PlayMode playmode, last;
    const char* what;
  };
  const Case cases[] = {
      {{PM_Play_On, PM_Play_On}, PM_Play_On, PM_Before_Kick_Off, "play_on twice keeps the mode before the first"},
      {{PM_My_Kick_In, PM_Play_On, PM_Their_Kick_In, PM_Play_On, PM_My_Free_Kick},
       PM_My_Free_Kick,
       PM_Play_On,
       "five fit: all applied in arrival order"},
      {{PM_My_Kick_In, PM_Play_On, PM_Their_Kick_In, PM_Play_On, PM_My_Free_Kick, PM_Their_Goal_Kick},
       PM_Their_Goal_Kick,
       PM_Before_Kick_Off,
       "a sixth restarts the queue: only it survives"},
      {{}, PM_Before_Kick_Off, PM_No_Mode, "nothing heard changes nothing"},
  };
  for (const Case& c : cases) {
    s = Situation();
    s.CurrentTime = 42;
    s.playmode = PM_Before_Kick_Off;
    for (PlayMode m : c.heard) s.HearMode(m);
    EXPECT_EQ(s.playmode, PM_Before_Kick_Off) << c.what << ": nothing applies before the update";
    s.UpdateMode();
    EXPECT_EQ(s.playmode, c.playmode) << c.what;
    EXPECT_EQ(s.Lastplaymode, c.last) << c.what;
    EXPECT_EQ(s.num_hearmodes, 0) << c.what;
    EXPECT_EQ(s.ModeChangedTime, c.heard.empty() ? -1 : 42) << c.what;
  }
}

TEST_F(SituationTest, ACorruptQueueCountIsNeverUsedAsAnIndex) {
  for (int bad : {-3, 5, 1000}) {
    s.num_hearmodes = bad;
    s.HearMode(PM_Play_On);
    EXPECT_EQ(s.num_hearmodes, 1) << bad;
    s.num_hearmodes = bad;
    s.UpdateMode();  // applies at most the five slots, never past them
    EXPECT_EQ(s.num_hearmodes, 0) << bad;
  }
}

TEST_F(SituationTest, AModeOtherThanPlayOnForgetsEveryIdentifiedPlayer) {
  testsupport::PlacePlayer(wm::MyPlayer(3), {5, 5});
  testsupport::PlacePlayer(wm::TheirPlayer(5), {10, -5});
  testsupport::PlaceSelf({-12, 4});

  s.SetPlayMode(PM_Play_On);
  EXPECT_TRUE(wm::MyPlayer(3).pos_valid()) << "play on forgets nobody";

  s.SetPlayMode(PM_Their_Kick_In);
  for (Player* p : {&wm::MyPlayer(3), &wm::TheirPlayer(5)}) {
    EXPECT_EQ(p->pos_conf, 0.0f);
    EXPECT_FALSE(p->pos_valid());
    EXPECT_FALSE(p->IsValidObject());
  }
  EXPECT_TRUE(wm::Self.pos_valid()) << "the agent keeps its own data";
  EXPECT_EQ(wm::Self.pos, Vector(-12, 4));
  EXPECT_TRUE(wm::Self.IsValidObject());
}

TEST_F(SituationTest, OnChangeModeSetsTheSetPlayState) {
  struct Case {
    PlayMode mode;
    Vector ball;
    UNum controller;
    bool goaliekick_before;
    bool goaliekick;
    SP_State state;
    int movecount;
    const char* what;
  };
  constexpr SP_State kRunning = SPST_Executing;  // the state before the change
  const Case cases[] = {
      {PM_My_Free_Kick, {-45, 10}, -1, false, true, SPST_Initialize, 2, "free kick in the goal area: goalie's"},
      {PM_My_Free_Kick, {-30, 10}, -1, true, false, SPST_Initialize, 0, "free kick outside: not the goalie's"},
      {PM_My_Free_Kick, {-30, 10}, 1, true, true, SPST_Initialize, 0, "outside, but player 1 holds the ball"},
      {PM_My_Goal_Kick, {-30, 10}, -1, false, true, SPST_Initialize, 0, "goal kick is always the goalie's"},
      {PM_My_Kick_In, {-40, -19.9f}, -1, false, true, SPST_Initialize, 2, "kick-in inside |y| < 20"},
      {PM_My_Corner_Kick, {52, 33}, -1, true, false, SPST_Initialize, 0, "corner"},
      {PM_My_Kick_Off, {0, 0}, -1, true, false, SPST_Initialize, 0, "kick-off"},
      {PM_My_Goalie_Free_Kick, {-45, 0}, -1, false, true, kRunning, 2, "goalie free kick keeps the state"},
      {PM_Before_Kick_Off, {-45, 0}, 1, true, false, SPST_Initialize, 0, "before kick-off"},
      {PM_My_Offside_Kick, {-45, 0}, 1, true, false, SPST_Initialize, 0, "offside kick"},
      {PM_My_Free_Kick_Fault, {0, 0}, 1, true, false, SPST_Initialize, 0, "free-kick fault"},
      {PM_My_BackPass, {0, 0}, 1, true, false, SPST_Initialize, 0, "back pass"},
      {PM_My_indirect_free_kick, {40, 5}, 1, true, false, SPST_Initialize, 0, "indirect free kick"},
      {PM_My_catchfault_kick, {20, 0}, 1, true, false, SPST_Initialize, 0, "catch-fault kick"},
      {PM_Drop_Ball, {0, 0}, 1, true, false, SPST_AfterExec, 0, "drop ball ends the set play"},
      {PM_Their_Free_Kick, {-45, 0}, -1, true, true, kRunning, 0, "their restarts: nothing here"},
      {PM_Play_On, {-45, 0}, -1, true, true, kRunning, 0, "play on: nothing"},
  };
  for (const Case& c : cases) {
    testsupport::PlaceBall(c.ball, 0.5f);
    s.ballcontroller = c.controller;
    s.IsGoalieKick = c.goaliekick_before;
    s.SetPlayState = kRunning;
    Agent::setplay.goaliesetplay.movecount = 0;
    s.SetPlayMode(c.mode);
    EXPECT_EQ(s.IsGoalieKick, c.goaliekick) << c.what;
    EXPECT_EQ(s.SetPlayState, c.state) << c.what;
    EXPECT_EQ(Agent::setplay.goaliesetplay.movecount, c.movecount) << c.what;
  }
}

TEST_F(SituationTest, DropBallForgetsTheBall) {
  testsupport::PlaceBall({3, 3});
  s.SetPlayMode(PM_Drop_Ball);
  EXPECT_TRUE(wm::ball.Isforgot());
}

// ---------------------------------------------------------------------------
// Game state.

struct GameStateRow {
  PlayMode mode;
  GameState running;  // while an own set play runs (and a goalie kick is on)
  GameState idle;     // with no set play running and no goalie kick
  bool ends;          // the judgement ends a running set play
};

// Every play mode, with the ball at (10, 5): outside both penalty areas, not
// seen this cycle, nobody controlling it.
const GameStateRow kAllModes[] = {
    {PM_No_Mode, GS_Other, GS_Other, false},
    {PM_Before_Kick_Off, GS_Before_Kick_Off, GS_Before_Kick_Off, false},
    {PM_My_Kick_Off, GS_My_PlaceKick, GS_Playing, false},
    {PM_Their_Kick_Off, GS_Their_PlaceKick, GS_Their_PlaceKick, true},
    {PM_My_Kick_In, GS_My_PlaceKick, GS_Playing, false},
    {PM_Their_Kick_In, GS_Their_PlaceKick, GS_Their_PlaceKick, true},
    {PM_My_Corner_Kick, GS_My_PlaceKick, GS_Playing, false},
    {PM_Their_Corner_Kick, GS_Their_PlaceKick, GS_Their_PlaceKick, true},
    {PM_My_Goal_Kick, GS_My_PlaceKick, GS_Playing, false},
    {PM_Their_Goal_Kick, GS_Their_PlaceKick, GS_Their_PlaceKick, true},
    {PM_My_Free_Kick, GS_My_PlaceKick, GS_Playing, false},
    {PM_Their_Free_Kick, GS_Their_PlaceKick, GS_Their_PlaceKick, true},
    {PM_My_Goalie_Free_Kick, GS_Other, GS_Other, false},
    {PM_Their_Goalie_Free_Kick, GS_Other, GS_Other, false},
    {PM_Drop_Ball, GS_Other, GS_Other, false},
    {PM_My_Offside_Kick, GS_Other, GS_Other, false},
    {PM_Their_Offside_Kick, GS_Other, GS_Other, false},
    {PM_Play_On, GS_Playing, GS_Playing, false},
    {PM_Half_Time, GS_Before_Kick_Off, GS_Before_Kick_Off, false},
    {PM_Time_Up, GS_Other, GS_Other, false},
    {PM_Extended_Time, GS_Other, GS_Other, false},
    {PM_My_catchfault_kick, GS_My_PlaceKick, GS_Playing, false},
    {PM_Their_catchfault_kick, GS_Their_PlaceKick, GS_Their_PlaceKick, true},
    {PM_My_indirect_free_kick, GS_My_PlaceKick, GS_Playing, false},
    {PM_Their_indirect_free_kick, GS_Their_PlaceKick, GS_Their_PlaceKick, true},
    {PM_My_Free_Kick_Fault, GS_Other, GS_Other, false},
    {PM_Their_Free_Kick_Fault, GS_Other, GS_Other, false},
    {PM_My_BackPass, GS_Other, GS_Other, false},
    {PM_Their_BackPass, GS_Other, GS_Other, false},
    {PM_PenaltySetup_My, GS_PenaltySetup_My, GS_PenaltySetup_My, false},
    {PM_PenaltyReady_My, GS_PenaltyReady_My, GS_PenaltyReady_My, false},
    {PM_PenaltyTaken_My, GS_Playing, GS_Playing, true},
    {PM_PenaltyMiss_My, GS_Other, GS_Other, false},
    {PM_PenaltyScore_My, GS_Other, GS_Other, false},
    {PM_PenaltyFoul_My, GS_Other, GS_Other, false},
    {PM_PenaltySetup_Their, GS_PenaltySetup_Their, GS_PenaltySetup_Their, false},
    {PM_PenaltyReady_Their, GS_PenaltyReady_Their, GS_PenaltyReady_Their, false},
    {PM_PenaltyTaken_Their, GS_Playing, GS_Playing, true},
    {PM_PenaltyMiss_Their, GS_Other, GS_Other, false},
    {PM_PenaltyScore_Their, GS_Other, GS_Other, false},
    {PM_PenaltyFoul_Their, GS_Other, GS_Other, false},
    {PM_Penalty_Onfield_My, GS_Other, GS_Other, false},
    {PM_Penalty_Onfield_Their, GS_Other, GS_Other, false},
    {PM_My_Indirect_free_kick_Off, GS_My_PlaceKick, GS_Playing, false},
    {PM_Their_Indirect_free_kick_Off, GS_Their_PlaceKick, GS_Their_PlaceKick, true},
};

TEST_F(SituationTest, JudgeGameStateMapsEveryPlayMode) {
  static_assert(sizeof kAllModes / sizeof kAllModes[0] == PM_Their_Indirect_free_kick_Off + 1);
  const GameState produced[] = {GS_Before_Kick_Off, GS_Playing,          GS_Other,
                                GS_Their_PlaceKick, GS_My_PlaceKick,     GS_PenaltySetup_My,
                                GS_PenaltyReady_My, GS_PenaltySetup_Their, GS_PenaltyReady_Their};
  for (int i = 0; i <= PM_Their_Indirect_free_kick_Off; ++i) {
    const GameStateRow& row = kAllModes[i];
    ASSERT_EQ(row.mode, i) << "table order";
    for (bool running : {true, false}) {
      testsupport::PlaceBall({10, 5}, 0.5f);
      s.playmode = row.mode;
      s.ballcontroller = -1;
      s.SetPlayState = running ? SPST_Prego : SPST_AfterExec;
      s.IsGoalieKick = running;
      const GameState g = s.JudgeGameState();
      const std::string what = "mode " + std::to_string(i) + (running ? " (set play running)" : " (idle)");
      EXPECT_EQ(g, running ? row.running : row.idle) << what;
      EXPECT_EQ(s.gamestate, g) << what;
      EXPECT_EQ(s.JudgeGameState(), g) << what << ": judged again, the same";
      EXPECT_NE(std::find(std::begin(produced), std::end(produced), g), std::end(produced)) << what;
      if (running) {
        EXPECT_EQ(s.SetPlayState, row.ends ? SPST_AfterExec : SPST_Prego) << what;
        EXPECT_EQ(s.IsGoalieKick, !row.ends) << what;
      }
    }
  }
}

TEST_F(SituationTest, PlayOnEndsTheSetPlayUnlessTheGoalieKicks) {
  s.playmode = PM_Play_On;
  s.SetPlayState = SPST_Prego;
  s.IsGoalieKick = false;
  EXPECT_EQ(s.JudgeGameState(), GS_Playing);
  EXPECT_EQ(s.SetPlayState, SPST_AfterExec);
}

TEST_F(SituationTest, PenaltyOnFieldPlacesSpotAndGoalie) {
  s.playmode = PM_Penalty_Onfield_My;
  EXPECT_EQ(s.JudgeGameState(), GS_Other);
  EXPECT_EQ(s.PenaltySide, 'l');
  EXPECT_EQ(s.PenaltyPos, Vector(-41.5f, 0));
  EXPECT_EQ(s.PenaltygoaliePos, Vector(-48, 0));
  s.playmode = PM_Penalty_Onfield_Their;
  EXPECT_EQ(s.JudgeGameState(), GS_Other);
  EXPECT_EQ(s.PenaltySide, 'r');
  EXPECT_EQ(s.PenaltyPos, Vector(41.5f, 0));
  EXPECT_EQ(s.PenaltygoaliePos, Vector(48, 0));
}

TEST_F(SituationTest, OwnRestartsInTheOwnAreaAreTheGoaliesPlaceKick) {
  struct Case {
    PlayMode mode;
    Vector ball;
    UNum controller;
    float ball_distance;
    GameState state;
    bool goaliekick;
    const char* what;
  };
  const Case cases[] = {
      {PM_My_Goal_Kick, {-45, 5}, 1, 1.5f, GS_My_PlaceKick, true, "goalie at the ball in its area"},
      {PM_My_Goal_Kick, {-45, 5}, 1, 2.5f, GS_Playing, false, "the agent too far from the ball"},
      {PM_My_Free_Kick, {-45, 5}, 4, 1.5f, GS_Playing, false, "someone else controls it"},
      {PM_My_Offside_Kick, {-45, 5}, -1, 30, GS_My_PlaceKick, true, "offside kick in the own penalty area"},
      {PM_My_Free_Kick_Fault, {-30, 5}, -1, 30, GS_Other, false, "free-kick fault outside it"},
  };
  for (const Case& c : cases) {
    testsupport::PlaceSelf(c.ball + Vector(c.ball_distance, 0));
    testsupport::PlaceBall(c.ball, 0.5f);
    s.playmode = c.mode;
    s.ballcontroller = c.controller;
    s.SetPlayState = SPST_AfterExec;
    s.IsGoalieKick = false;
    EXPECT_EQ(s.JudgeGameState(), c.state) << c.what;
    EXPECT_EQ(s.IsGoalieKick, c.goaliekick) << c.what;
  }
}

TEST_F(SituationTest, JudgeGameStateEndsTheOwnSetPlay) {
  struct Case {
    PlayMode mode;
    SP_State state;
    bool ballfree;
    float opponent_balldist;  // 0: no opponent visible
    Vector ball;
    float ball_conf;
    UNum controller;
    bool ends;
    const char* what;
  };
  const Case cases[] = {
      {PM_Play_On, SPST_ExecWait, true, 0, {0, 0}, 0.9f, -1, true, "play resumed, ball loose"},
      {PM_Play_On, SPST_Executing, false, 6.9f, {0, 0}, 0.9f, -1, true, "play resumed, opponent on the ball"},
      {PM_Play_On, SPST_Executing, false, 7.0f, {0, 0}, 0.9f, -1, false, "opponent not closer than 7 m"},
      {PM_Play_On, SPST_Executing, false, 6.9f, {0, 0}, 0.5f, -1, false, "ball not valid"},
      {PM_Play_On, SPST_Prego, true, 0, {0, 0}, 0.9f, -1, false, "still preparing"},
      // The goalkeeper takes the restart (executor 1, the team-mate on the
      // ball); once play resumed, his ball seen out of his area ends it.
      {PM_Play_On, SPST_Prego, false, 0, {-30, 0}, 1.0f, 1, true, "play resumed, seen beyond x -36"},
      {PM_Play_On, SPST_Prego, false, 0, {-30, 0}, 0.95f, 1, false, "not seen this cycle"},
      // While the referee holds the restart nobody has kicked it yet.
      {PM_My_Goal_Kick, SPST_Prego, false, 0, {-30, 0}, 1.0f, -1, false, "the goal kick still held"},
      {PM_My_Goal_Kick, SPST_Prego, false, 0, {-40, 25}, 1.0f, -1, false, "the goal kick still held, beyond |y| 20"},
      {PM_My_Free_Kick, SPST_Prego, false, 0, {-36, -20.16f}, 1.0f, 1, false,
       "a free kick placed at the penalty area's corner"},
  };
  for (const Case& c : cases) {
    testsupport::ResetScene(7, 100);
    testsupport::PlaceBall(c.ball, c.ball_conf);
    if (c.opponent_balldist > 0) {
      testsupport::PlacePlayer(wm::TheirPlayer(4), c.ball + Vector(c.opponent_balldist, 0));
      wm::FieldInfo.num_their_visible_players = 1;
      wm::FieldInfo.TheirPlayers_Close2Ball[0] = 15;
    }
    s.playmode = c.mode;
    s.ModeChangedTime = s.CurrentTime;  // the goalkeeper's restart has just begun
    s.SetPlayState = c.state;
    s.IsGoalieKick = true;
    s.BallFree = c.ballfree;
    s.ballcontroller = c.controller;
    if (c.controller == 1 || c.mode == PM_My_Goal_Kick) {
      ASSERT_EQ(Agent::setplay.newsetplay.JudgeExecutor(), 1) << c.what << ": the goalkeeper's restart";
    }
    s.JudgeGameState();
    EXPECT_EQ(s.SetPlayState, c.ends ? SPST_AfterExec : c.state) << c.what;
    EXPECT_EQ(s.IsGoalieKick, !c.ends) << c.what;
  }
}

// The positioning of a field player reads back as one of the positioning
// kinds, or as his look at the ball once he stands on his point.
bool positions(ActionType action) {
  return (action >= Action_positioning_offense && action <= Action_positioning_setplay) ||
         action == Action_CheckPosition;
}

// A foul on the goalkeeper in the own area: the referee's free kick puts the
// ball at the penalty area's corner, out of the goalkeeper's area before
// anybody kicked it, while the model takes the restart for the goalkeeper's
// (the ball lay in the goal area at the call). Played through the real
// parser and the whole decision of a back nearby, who is not the taker: he
// takes his place in every cycle of the restart, and the set play goes on.
TEST(OwnSetPlayScene, FreeKickPlacedOutOfTheGoalkeepersArea) {
  testsupport::SightScene scene('l', 5);
  scene.truth.self = {.side = 'l', .unum = 5, .x = -39, .y = -12, .body = -110, .neck = 0,
                      .view_width = testsupport::ViewWidth::kWide};
  scene.truth.ball = {.x = -50, .y = -19.2, .vx = 0, .vy = 0};
  scene.truth.players.push_back({.ours = true, .unum = 1, .x = -50.1, .y = -18, .goalie = true});
  scene.truth.players.push_back({.ours = false, .unum = 9, .x = -49, .y = -19.5});
  scene.Step();
  ClientParam::show_errors = true;
  testsupport::Feed(testsupport::HearReferee(scene.truth.cycle + 1, "foul_charge_r"));
  for (int i = 0; i < 20; ++i) {
    if (i == 1) {
      scene.truth.ball = {.x = -36, .y = -20.16, .vx = 0, .vy = 0};
      scene.truth.players[0].x = -35.3;
      scene.truth.players[0].y = -20.5;
      scene.truth.players[1].x = -30;
    }
    if (i == 5) testsupport::Feed(testsupport::HearReferee(scene.truth.cycle + 1, "free_kick_l"));
    scene.Step();
    ::testing::internal::CaptureStderr();
    const testsupport::Decision d = testsupport::RunDecision();
    const std::string errors = ::testing::internal::GetCapturedStderr();
    const Time cycle = wm::situation.CurrentTime;
    ASSERT_EQ(wm::situation.playmode, PM_My_Free_Kick) << cycle;
    ASSERT_NE(Agent::setplay.newsetplay.Executor, 5) << cycle;
    EXPECT_EQ(errors.find("Should not get here"), std::string::npos) << cycle;
    EXPECT_TRUE(wm::situation.IsSetPlay()) << cycle;
    ASSERT_FALSE(d.queue.empty()) << cycle;
    EXPECT_TRUE(positions(d.queue[0].action)) << cycle << ": action " << d.queue[0].action;
  }
  ClientParam::show_errors = false;
}

// ---------------------------------------------------------------------------
// Ball control.

class BallControlTest : public SituationTest {
 protected:
  // A visible player at ball distance d, listed by the field analysis.
  void listPlayer(UNum no, float balldist, bool controls) {
    Player& p = wm::GetPlayer(no);
    testsupport::PlacePlayer(p, wm::ball.pos + Vector(0, balldist));
    p.Iscontrolball = controls;
    Field& f = wm::FieldInfo;
    if (no <= 11)
      f.MyPlayers_Close2Ball[f.num_my_visible_players++] = no;
    else
      f.TheirPlayers_Close2Ball[f.num_their_visible_players++] = no;
  }
};

TEST_F(BallControlTest, ControllersAndTeamControl) {
  struct Listed {
    UNum no;
    float balldist;
    bool controls;
  };
  struct Case {
    std::vector<Listed> players;
    UNum controller;
    float team_control;
    int mine, theirs;
    bool myside;
    const char* what;
  };
  const Case cases[] = {
      {{{5, 0.5f, true}, {14, 0.6f, true}}, 14, 0.5f, 1, 1, false, "opponent 3 and a team-mate: contested"},
      {{{5, 0.5f, true}}, 5, 1.0f, 1, 0, true, "a team-mate alone"},
      {{{15, 0.5f, true}}, 15, 0.0f, 0, 1, false, "an opponent alone"},
      {{{5, 3.0f, false}, {6, 4.5f, true}}, -1, 0.0f, 0, 0, false, "the walk stops beyond 4 m"},
      {{{2, 0.1f, true}, {3, 0.2f, true}, {4, 0.3f, true}, {5, 0.4f, true}, {6, 0.5f, true}, {8, 0.6f, true}},
       2,
       1.0f,
       5,
       0,
       true,
       "six controllers: the nearest five kept"},
  };
  for (const Case& c : cases) {
    testsupport::ResetScene(7, 100);
    testsupport::PlaceBall({10, 0});
    for (const Listed& l : c.players) listPlayer(l.no, l.balldist, l.controls);
    s.JudgeSituation();
    EXPECT_EQ(s.ballcontroller, c.controller) << c.what;
    EXPECT_EQ(s.BallFree, c.controller == -1) << c.what;
    EXPECT_EQ(s.num_my_ballcontrollers, c.mine) << c.what;
    EXPECT_EQ(s.num_their_ballcontrollers, c.theirs) << c.what;
    EXPECT_EQ(s.num_ballcontrollers, c.mine + c.theirs) << c.what;
    EXPECT_EQ(s.conf_of_control, 1.0f) << c.what;
    if (c.controller != -1) {
      EXPECT_FLOAT_EQ(s.Team_Control, c.team_control) << c.what;
      EXPECT_EQ(s.most_promising_controller, c.controller) << c.what;
      EXPECT_EQ(s.min_IT_cycles, 0.0f) << c.what;
      EXPECT_FALSE(s.IT_continue) << c.what;
      EXPECT_EQ(s.myside_c, c.myside) << c.what;
    } else {
      EXPECT_TRUE(s.IT_continue) << c.what << ": the free ball's estimate goes on";
    }
  }
}

TEST_F(BallControlTest, AFarUncertainBallHasNoController) {
  testsupport::PlaceBall({40, 0}, 0.85f);
  listPlayer(16, 0.3f, true);
  s.JudgeSituation();
  EXPECT_TRUE(s.BallFree);
  EXPECT_EQ(s.num_ballcontrollers, 0);
}

// The goalkeeper takes the catch only where the last kick since the stop is
// known to be an opponent's, or his own right after an opponent's, or the
// ball came from where no team-mate could have touched it; a team-mate's
// kick, his own after anything else, a touch not known, both sides at the
// ball or a ball out of sight bar it. A ball that runs through a
// team-mate's reach with no change in its motion was not kicked by him.
TEST_F(BallControlTest, TheCatchOnlyAfterAnOpponentsKnownTouch) {
  // kMateHolds: a team-mate with the ball in reach in two looks running;
  // kMateKicks: one look with the ball's motion changed; kMatePassedBy: one
  // look, no change seen; the same for an opponent. kOpponentNear: an
  // opponent within a tackle's reach, no kick seen. kTeamless...: a player
  // of unknown side kicks or holds it. kBoth: both at the ball
  // and a kick seen. kFromAfar: a kick seen with no team-mate near the
  // ball's way; kNearMate: the same with a team-mate 1 m off its way 4 m
  // back; kKickByMate: the same with a team-mate 1.5 m from the ball, not
  // at it. kOwnKick: the body sense counts a kick of the agent's own.
  // kToGoal, kAway: the ball seen running at 1.5 for the own goal's mouth
  // or away from it, no kick seen, a team-mate 1.5 m off it.
  // kGoalieFreeKick: the referee gives the keeper his free kick (the ball
  // in his hands). kBothShot: both at the ball, a kick seen, and the ball
  // seen leaving it at 1.5 for the own goal's mouth in the same look.
  // kLeftForGoal: a kick seen with nobody at the ball, which runs at 1.5
  // for the own goal's mouth, a team-mate 1.5 m off it. kOpponentAlone: the
  // ball seen with an opponent 1.5 m from it and nobody else within 2 m
  // (kBothNear: a team-mate 1.5 m from it too); kSeenAtMate: in the next
  // look the ball seen at a team-mate's feet with its motion changed
  // (kAtMateUnseen: the same with the ball not seen in the look before).
  // kBesideOpponent: the ball seen at a team-mate's feet, an opponent 1.4 m
  // from it, no change; kMateKicksBeside: the same with its motion changed.
  // In kLeftForGoal the ball is seen and so is an opponent 2.8 m from it,
  // without a tackle's mark (kLeftForGoalTackled: with one;
  // kLeftNoOpponentSeen: no opponent in the look). kMateTackles: a
  // team-mate 1.2 m from the ball shows a tackle's mark, its way unchanged;
  // kMateStillMarked: the same in the next look. kOpponentTackles: a
  // team-mate at the ball, an opponent 1.5 m from it with a new tackle
  // mark, its motion changed. kTackledAsItLeaves: opponent 9 1.5 m from
  // the ball with a new tackle mark, a team-mate 1.5 m from it, its motion
  // changed and seen running at 1.5 for the own goal's mouth (as
  // kLeftForGoalTackled with the opponent nearer); before it,
  // kBesideKicker: the ball seen at a team-mate's feet with opponent 9 at
  // 0.6 m, no change (kBesideOtherKicker: opponent 10 at 0.6 m in his
  // place). kOffThePost: a change seen with nobody at the ball as it leaves
  // the own goal's post, a team-mate 1.5 m off. kNoLook: a cycle without a
  // look at the ball.
  enum Step {
    kMateHolds,
    kMateKicks,
    kMatePassedBy,
    kOpponentHolds,
    kOpponentKicks,
    kOpponentNear,
    kTeamlessKicks,
    kTeamlessHolds,
    kBoth,
    kFromAfar,
    kNearMate,
    kKickByMate,
    kOwnKick,
    kHeardPass,
    kUnwatched,
    kPlayOn,
    kStop,
    kToGoal,
    kAway,
    kGoalieFreeKick,
    kBothShot,
    kLeftForGoal,
    kOpponentAlone,
    kBothNear,
    kSeenAtMate,
    kAtMateUnseen,
    kBesideOpponent,
    kMateKicksBeside,
    kLeftForGoalTackled,
    kLeftNoOpponentSeen,
    kMateTackles,
    kMateStillMarked,
    kOpponentTackles,
    kTackledAsItLeaves,
    kBesideKicker,
    kBesideOtherKicker,
    kOffThePost,
    kNoLook
  };
  struct Case {
    std::vector<Step> steps;
    bool barred;
    const char* what;
  };
  const Case cases[] = {
      {{}, true, "nothing known since the stop"},
      {{kMateHolds, kPlayOn}, true, "the own restart played back"},
      {{kMateHolds, kOpponentHolds}, false, "an opponent had it after the team-mate"},
      {{kMateHolds, kOpponentKicks}, false, "an opponent kicked it after the team-mate"},
      {{kOpponentHolds, kMateHolds}, true, "a team-mate had it after the opponent"},
      {{kOpponentHolds, kBoth}, true, "both sides at it: not known"},
      {{kMateHolds, kOpponentNear}, true, "an opponent within 2 m, no touch seen"},
      {{kOwnKick}, true, "the keeper's own kick at his free kick"},
      {{kOpponentHolds, kOwnKick}, false, "the keeper's own kick after an opponent's"},
      {{kOpponentHolds, kOwnKick, kOwnKick}, false, "and his own kick again"},
      {{kOpponentHolds, kMatePassedBy, kOwnKick}, true,
       "his own kick after an opponent's with a team-mate at the ball: the team-mate may have kicked too"},
      {{kOpponentHolds, kMateKicks, kOwnKick}, true, "his own kick after a team-mate's"},
      {{kOpponentHolds, kOwnKick, kMateKicks}, true, "a team-mate's kick after his own"},
      {{kOpponentHolds, kUnwatched, kOwnKick}, true, "his own kick after a touch not known"},
      {{kHeardPass}, true, "a team-mate's pass heard"},
      {{kOpponentHolds, kStop}, true, "a stop of play: nothing known since"},
      {{kMateKicks}, true, "a team-mate's kick seen at his feet"},
      {{kOpponentHolds, kMatePassedBy}, false, "a shot through a team-mate's reach, no change seen"},
      {{kOpponentHolds, kMatePassedBy, kMateKicks}, true, "and then kicked by him"},
      {{kOpponentHolds, kTeamlessKicks}, true, "a kick by a player seen without his team"},
      {{kOpponentHolds, kTeamlessHolds}, true, "a player seen without his team holds it"},
      {{kOpponentHolds, kUnwatched}, true, "out of sight: anybody may have touched it"},
      {{kFromAfar}, false, "from beyond the team-mates' reach"},
      {{kMateHolds, kFromAfar}, false, "kicked again far from every team-mate"},
      {{kNearMate}, true, "a team-mate within reach of its way"},
      {{kOpponentHolds, kKickByMate}, true, "a kick seen away from all, a team-mate 1.5 m from the ball"},
      {{kMateHolds, kUnwatched, kFromAfar}, false, "seen again coming from afar"},
      {{kOpponentHolds, kBoth, kToGoal}, false, "both at it, then the ball fast for the goal: the opponent's kick"},
      {{kOpponentHolds, kBoth, kAway}, true, "both at it, then the ball away from the goal"},
      {{kOpponentHolds, kMateKicks, kToGoal}, true, "a team-mate's kick, whichever way it goes"},
      {{kOpponentHolds, kTeamlessKicks, kToGoal}, false, "a kick of unknown side, then fast for the goal"},
      {{kGoalieFreeKick, kFromAfar, kOwnKick}, true, "carried in his hands, then his own free kick"},
      {{kMateHolds, kBothShot}, false, "both at it, the ball seen leaving for the goal in the same look"},
      {{kOpponentHolds, kLeftForGoal}, false, "an opponent at it, then seen leaving fast for the goal"},
      {{kOpponentHolds, kMateHolds, kLeftForGoal}, true, "a team-mate alone at it, then seen leaving fast for the goal"},
      {{kMateHolds, kOpponentAlone, kSeenAtMate}, false, "kicked from where an opponent alone could reach it"},
      {{kMateHolds, kBothNear, kSeenAtMate}, true, "kicked from where both sides could reach it"},
      {{kMateHolds, kOpponentAlone, kAtMateUnseen}, true, "the ball not seen where it was kicked from"},
      {{kOpponentHolds, kBesideOpponent, kMateKicksBeside, kLeftNoOpponentSeen}, true,
       "a team-mate's kick beside an opponent, then its motion settling with nobody at the ball"},
      {{kOpponentHolds, kBesideOpponent, kMateKicksBeside, kBothNear, kBothNear, kBothNear, kLeftNoOpponentSeen},
       false, "a change with nobody at the ball once the team-mate's kick has shown: a new touch, the opponent's"},
      {{kOpponentHolds, kBesideOpponent, kLeftForGoal}, true,
       "kicked from a team-mate's feet, the opponent beside him showing no tackle: no opponent's shot"},
      {{kOpponentHolds, kBesideOpponent, kLeftForGoalTackled}, false,
       "the same with the opponent beside him showing a tackle: his"},
      {{kFromAfar, kOwnKick}, true, "his own kick after an opponent's touch inferred, not seen"},
      {{kOpponentHolds, kMateTackles}, false, "a team-mate's tackle mark at the ball, its way unchanged: missed"},
      {{kMateTackles, kOpponentKicks, kMateStillMarked}, false, "the mark of the same tackle is no new touch"},
      {{kOwnKick, kBothNear, kLeftForGoalTackled}, false,
       "his own kick, then a change with nobody at the ball that an opponent could have made"},
      {{kMateHolds, kOpponentTackles}, true,
       "an opponent's new tackle beside a team-mate at the ball: a missed one shows the same"},
      {{kOpponentHolds, kBesideOpponent, kTackledAsItLeaves}, true,
       "an opponent's new tackle as the ball leaves a team-mate's feet for the goal"},
      {{kOpponentHolds, kBesideKicker, kTackledAsItLeaves}, true,
       "the same with the tackler at the ball before: his mark shows he tackled, not kicked"},
      {{kOpponentHolds, kBesideOtherKicker, kTackledAsItLeaves}, false,
       "the same with another opponent at the ball: both sides may have kicked, and it runs for the goal"},
      {{kOpponentHolds, kBothNear, kOffThePost}, false, "the ball off the post is no touch"},
      {{kOpponentHolds, kMatePassedBy, kOffThePost}, true,
       "a change at the post with a team-mate at the ball the cycle before: his kick"},
      {{kOpponentHolds, kNoLook, kOffThePost}, true,
       "a change at the post with the ball last seen two cycles before: a team-mate near may have kicked it"},
  };
  for (const Case& c : cases) {
    testsupport::ResetScene(1, 100);
    Perceptron::sensory.RestoreInitialState();
    int kicks = 0;
    s.SetPlayMode(PM_My_Free_Kick);
    s.SetPlayMode(PM_Play_On);
    testsupport::PlaceBall({-40, 0});
    const auto judge = [this, &kicks] {
      ++s.CurrentTime;
      Perceptron::sensory.SetMySensedInfo(VW_Normal, VQ_High, 8000, 1, 0, 0, 0, kicks, 0, 0, 0, 0, s.CurrentTime);
      s.JudgeSituation();
      wm::FieldInfo.num_my_visible_players = 0;
      wm::FieldInfo.num_their_visible_players = 0;
      wm::ball.find_kick = false;
    };
    const auto rolling = [] {
      testsupport::PlaceBall({-40, 0});
      wm::ball.global_vel = Vector(-1.5f, 0);
      wm::ball.speed = 1.5f;
      wm::ball.speed_conf = 1.0f;
      wm::ball.find_kick = true;
    };
    judge();
    for (const Step step : c.steps) {
      switch (step) {
        case kMateHolds:
          listPlayer(4, 0.5f, true);
          judge();
          listPlayer(4, 0.5f, true);
          break;
        case kMateKicks:
          listPlayer(4, 0.5f, true);
          wm::ball.find_kick = true;
          break;
        case kMatePassedBy: listPlayer(4, 0.5f, true); break;
        case kOpponentHolds:
          listPlayer(20, 0.5f, true);
          wm::ball.update_seen_time = s.CurrentTime + 1;
          judge();
          listPlayer(20, 0.5f, true);
          wm::ball.update_seen_time = s.CurrentTime + 1;
          break;
        case kOpponentKicks:
          listPlayer(20, 0.5f, true);
          wm::ball.find_kick = true;
          break;
        case kOpponentNear: listPlayer(20, 1.9f, false); break;
        case kTeamlessKicks:
          listPlayer(70, 0.5f, true);
          wm::ball.find_kick = true;
          break;
        case kTeamlessHolds:
          listPlayer(70, 0.5f, true);
          judge();
          listPlayer(70, 0.5f, true);
          break;
        case kBoth:
          listPlayer(4, 0.5f, true);
          listPlayer(20, 0.6f, true);
          wm::ball.find_kick = true;
          break;
        case kFromAfar:
          rolling();
          listPlayer(20, 9.0f, false);
          break;
        case kNearMate: {
          rolling();
          Player& mate = wm::MyPlayer(4);
          testsupport::PlacePlayer(mate, Vector(-36, 1));
          Field& f = wm::FieldInfo;
          f.MyPlayers_Close2Ball[f.num_my_visible_players++] = 4;
          break;
        }
        case kKickByMate:
          rolling();
          listPlayer(4, 1.5f, false);
          break;
        case kOwnKick: ++kicks; break;
        case kHeardPass: wm::ball.heardpass.Setdata(true, s.CurrentTime + 1); break;
        case kUnwatched: testsupport::PlaceBall({40, 0}, 0.5f); break;
        case kPlayOn: s.SetPlayMode(PM_Play_On); break;
        case kStop: s.SetPlayMode(PM_Their_Kick_In); break;
        case kToGoal:
        case kAway: {
          const Vector v(step == kToGoal ? -1.5f : 1.5f, 0);
          testsupport::PlaceBall({-40, 0});
          wm::ball.global_vel = v;
          wm::ball.speed = v.mod();
          wm::ball.speed_conf = 1.0f;
          wm::ball.seenchinfo.Setdata(Vector(-1.5f, 0), s.CurrentTime + 1);
          listPlayer(4, 1.5f, false);
          break;
        }
        case kGoalieFreeKick: s.SetPlayMode(PM_My_Goalie_Free_Kick); break;
        case kBothShot:
        case kLeftForGoal:
        case kLeftForGoalTackled:
        case kLeftNoOpponentSeen:
        case kTackledAsItLeaves:
          if (step == kBothShot) {
            listPlayer(4, 0.5f, true);
            listPlayer(20, 0.6f, true);
          } else {
            listPlayer(4, 1.5f, false);
            if (step != kLeftNoOpponentSeen) {
              const bool tackled = step == kLeftForGoalTackled || step == kTackledAsItLeaves;
              listPlayer(20, step == kTackledAsItLeaves ? 1.5f : 2.8f, false);
              wm::TheirPlayer(9).seentackle.Setdata(tackled, s.CurrentTime + 1);
            }
            wm::ball.update_seen_time = s.CurrentTime + 1;
          }
          wm::ball.find_kick = true;
          wm::ball.global_vel = Vector(-1.5f, 0);
          wm::ball.speed = 1.5f;
          wm::ball.speed_conf = 1.0f;
          wm::ball.seenchinfo.Setdata(Vector(-1.5f, 0), s.CurrentTime + 1);
          break;
        case kOpponentAlone:
        case kBothNear:
          listPlayer(20, 1.5f, false);
          if (step == kBothNear) listPlayer(4, 1.5f, false);
          wm::ball.update_seen_time = s.CurrentTime + 1;
          break;
        case kSeenAtMate:
        case kAtMateUnseen:
          listPlayer(4, 0.5f, true);
          wm::ball.find_kick = true;
          if (step == kSeenAtMate) wm::ball.update_seen_time = s.CurrentTime + 1;
          break;
        case kBesideOpponent:
        case kMateKicksBeside:
          listPlayer(4, 0.5f, true);
          listPlayer(20, 1.4f, false);
          wm::ball.find_kick = step == kMateKicksBeside;
          wm::ball.update_seen_time = s.CurrentTime + 1;
          break;
        case kMateTackles:
        case kMateStillMarked:
          listPlayer(4, 1.2f, false);
          wm::MyPlayer(4).seentackle.Setdata(true, s.CurrentTime + 1);
          break;
        case kOpponentTackles:
          listPlayer(4, 0.5f, true);
          listPlayer(20, 1.5f, false);
          wm::TheirPlayer(9).seentackle.Setdata(true, s.CurrentTime + 1);
          wm::ball.find_kick = true;
          break;
        case kBesideKicker:
        case kBesideOtherKicker:
          listPlayer(4, 0.5f, true);
          listPlayer(step == kBesideKicker ? 20 : 21, 0.6f, true);
          wm::ball.update_seen_time = s.CurrentTime + 1;
          break;
        case kNoLook: break;
        case kOffThePost:
          testsupport::PlaceBall({-52.2f, 7.4f});
          wm::ball.global_vel = Vector(1.5f, 0);
          wm::ball.speed = 1.5f;
          wm::ball.speed_conf = 1.0f;
          wm::ball.find_kick = true;
          wm::ball.update_seen_time = s.CurrentTime + 1;
          listPlayer(4, 1.5f, false);
          break;
      }
      judge();
    }
    EXPECT_EQ(s.CatchIsBackPass(), c.barred) << c.what;
  }
}

// The referee's rule for the taker of an own restart: the player whose kick
// the restart was may kick again at once (a compound kick) but not after a
// dash, until another player has touched the ball. The mediator takes no
// kick or tackle that would break it.
TEST_F(BallControlTest, TheRestartsTakerKicksAgainOnlyWithoutADash) {
  // kKick, kDash: the body sense counts one more kick or dash of the
  // agent's own (taking effect in the cycle before); kRestartKick: a kick
  // and the referee's play on that it brings, heard in the same cycle;
  // kPlayOn, kStop: the referee's word; kOwnGoalKickTaken: the model's own
  // switch to play on at a goal kick; kMateTouches: a team-mate held the
  // ball, no change in its motion seen; kMateKicks: a change seen at a
  // team-mate's feet (kMateKickHeard: found from what team-mates said, the
  // ball not seen in this cycle). kKickAway: the restart's kick sends the
  // ball off at 2.5 along x, seen (kKickAwayUnseen: not seen); kChangeSeen:
  // a change in its motion seen away from all, where his kick carried it;
  // kKickNearMate, kKickNearOpponent: the same with a team-mate or an
  // opponent 1.5 m from the ball (kKickNearMateHeard: the change not seen,
  // as kMateKickHeard); kUnwatched: ten cycles with the ball out of watch;
  // kSeenOnCourse, kSeenOffCourse: the ball seen again beyond 30 m, 0.5 m
  // and 20 m aside from where the kick carried it.
  enum Step {
    kKick,
    kRestartKick,
    kDash,
    kTurn,
    kPlayOn,
    kStop,
    kOwnGoalKickTaken,
    kMateTouches,
    kMateKicks,
    kMateKickHeard,
    kKickAway,
    kKickAwayUnseen,
    kChangeSeen,
    kKickNearMate,
    kKickNearMateHeard,
    kKickNearOpponent,
    kUnwatched,
    kSeenOnCourse,
    kSeenOffCourse
  };
  struct Case {
    PlayMode restart;
    std::vector<Step> steps;
    bool holds;
    bool may_kick;
    const char* what;
  };
  const Case cases[] = {
      {PM_My_Free_Kick, {kRestartKick}, true, true, "the restart's kick: the taker"},
      {PM_My_Free_Kick, {kRestartKick, kDash}, true, false, "kick, dash: no kick"},
      {PM_My_Free_Kick, {kRestartKick, kKick}, true, true, "kick, kick: one compound kick"},
      {PM_My_Free_Kick, {kRestartKick, kTurn, kKick}, true, true, "kick, turn, kick: no dash between"},
      {PM_My_Free_Kick, {kRestartKick, kKick, kDash}, true, false, "kick, kick, dash: no kick"},
      {PM_My_Free_Kick, {kRestartKick, kDash, kMateTouches}, true, false,
       "a team-mate with the ball in reach who does not touch it frees nobody"},
      {PM_My_Free_Kick, {kRestartKick, kDash, kMateKicks}, true, false,
       "a change at a team-mate's feet while his own kick's motion settles: still bound"},
      {PM_My_Free_Kick, {kRestartKick, kDash, kTurn, kTurn, kMateKicks}, false, true,
       "a team-mate's kick seen once his own kick's motion has shown frees him"},
      {PM_My_Free_Kick, {kRestartKick, kDash, kTurn, kTurn, kMateKickHeard}, true, false,
       "a change only heard, the ball out of his sight, frees nobody"},
      {PM_My_Goal_Kick, {kOwnGoalKickTaken, kDash, kKick, kMateTouches, kDash}, true, false,
       "at a goal kick, a team-mate standing at the ball inside the area frees nobody"},
      {PM_My_Free_Kick, {kRestartKick, kDash, kStop}, false, true, "a stop of play frees him"},
      {PM_My_Kick_In, {kDash, kDash, kRestartKick}, true, true, "dashes before the kick do not count"},
      {PM_My_Goalie_Free_Kick, {kRestartKick, kDash}, true, false, "the goalkeeper's free kick after a catch"},
      {PM_My_Kick_In, {kPlayOn, kKick, kDash}, false, true, "a kick in play on makes no taker"},
      {PM_My_Goal_Kick, {kOwnGoalKickTaken, kDash, kKick, kDash}, true, false,
       "received inside the area while the goal kick goes on: the taker"},
      {PM_My_Goal_Kick, {kOwnGoalKickTaken, kDash, kKick, kPlayOn, kDash}, true, false,
       "and still once the ball has left the area"},
      {PM_My_Goal_Kick, {kOwnGoalKickTaken, kPlayOn, kDash, kKick, kDash}, false, true,
       "received after the ball has left the area: play on"},
      {PM_My_Free_Kick, {kKickAway, kDash, kChangeSeen}, true, false,
       "a change seen away from all, on his kick's course: his kick's noise, still bound"},
      {PM_My_Free_Kick, {kKickAwayUnseen, kDash, kChangeSeen}, true, false,
       "the first sight since his kick: the change may be his kick's"},
      {PM_My_Free_Kick, {kKickAway, kDash, kKickNearMate}, false, true,
       "a kick seen away from him, a team-mate near but not at the ball, frees him"},
      {PM_My_Free_Kick, {kKickAway, kDash, kKickNearMateHeard}, true, false,
       "the same change only heard: still bound"},
      {PM_My_Free_Kick, {kKickAway, kDash, kKickNearOpponent}, false, true,
       "and an opponent near but not at the ball"},
      {PM_My_Free_Kick, {kKickAway, kDash, kUnwatched, kSeenOffCourse}, false, true,
       "back in sight where his kick could not have carried it: freed"},
      {PM_My_Free_Kick, {kKickAway, kDash, kUnwatched, kSeenOnCourse}, true, false,
       "back in sight on his kick's course: still bound"},
      {PM_My_Free_Kick, {kKickAway, kDash, kUnwatched}, true, false, "out of watch: still bound"},
  };
  for (const Case& c : cases) {
    testsupport::ResetScene(4, 100);
    Perceptron::sensory.RestoreInitialState();
    Agent::mediator.ResetBuffer();
    int kicks = 0;
    int dashes = 0;
    Time kicked_at = 0;
    const Vector kick_spot(-40, 0);
    const Vector kick_vel(2.5f, 0);
    const auto seen_at = [this, &kicked_at, &kick_spot, &kick_vel](float aside) {
      const int n = s.CurrentTime + 1 - kicked_at;
      const float decay = ServerParam::ball_decay;
      testsupport::PlaceBall(kick_spot + kick_vel * ((1 - std::pow(decay, n)) / (1 - decay)) + Vector(0, aside));
      wm::ball.update_seen_time = s.CurrentTime + 1;
    };
    const auto judge = [this, &kicks, &dashes] {
      ++s.CurrentTime;
      Perceptron::sensory.SetMySensedInfo(VW_Normal, VQ_High, 8000, 1, 0, 0, 0, kicks, dashes, 0, 0, 0,
                                          s.CurrentTime);
      s.UpdateMode();
      s.JudgeSituation();
      wm::FieldInfo.num_my_visible_players = 0;
      wm::FieldInfo.num_their_visible_players = 0;
      wm::ball.find_kick = false;
    };
    s.HearMode(c.restart);
    testsupport::PlaceSelf(kick_spot - Vector(0.6f, 0));
    testsupport::PlaceBall(kick_spot);
    judge();
    for (const Step step : c.steps) {
      switch (step) {
        case kKick: ++kicks; break;
        case kRestartKick:
          ++kicks;
          s.HearMode(PM_Play_On);
          break;
        case kDash: ++dashes; break;
        case kTurn: break;
        case kPlayOn: s.HearMode(PM_Play_On); break;
        case kStop: s.HearMode(PM_Their_Kick_In); break;
        case kOwnGoalKickTaken: s.SetPlayMode(PM_Play_On); break;
        case kMateTouches:
          listPlayer(7, 0.5f, true);
          judge();
          listPlayer(7, 0.5f, true);
          break;
        case kMateKicks:
        case kMateKickHeard:
          listPlayer(7, 0.5f, true);
          wm::ball.find_kick = true;
          if (step == kMateKicks) wm::ball.update_seen_time = s.CurrentTime + 1;
          break;
        case kKickAway:
        case kKickAwayUnseen:
          ++kicks;
          s.HearMode(PM_Play_On);
          testsupport::PlaceBall(kick_spot);
          wm::ball.global_vel = kick_vel;
          wm::ball.speed = kick_vel.mod();
          wm::ball.speed_conf = 1.0f;
          kicked_at = s.CurrentTime + 1;
          if (step == kKickAway) wm::ball.update_seen_time = kicked_at;
          break;
        case kChangeSeen:
        case kKickNearMate:
        case kKickNearMateHeard:
        case kKickNearOpponent:
          testsupport::PlaceBall(kick_spot + Vector(4, 0));
          if (step != kKickNearMateHeard) wm::ball.update_seen_time = s.CurrentTime + 1;
          wm::ball.find_kick = true;
          if (step == kKickNearMate || step == kKickNearMateHeard) listPlayer(7, 1.5f, false);
          if (step == kKickNearOpponent) listPlayer(18, 1.5f, false);
          break;
        case kUnwatched:
          s.CurrentTime += 10;
          testsupport::PlaceBall({10, 0}, 0.5f);
          break;
        case kSeenOnCourse: seen_at(0.5f); break;
        case kSeenOffCourse: seen_at(20.0f); break;
      }
      judge();
    }
    EXPECT_EQ(s.TakerRuleHolds(), c.holds) << c.what;
    EXPECT_EQ(s.TakerMayKick(), c.may_kick) << c.what;
    Command kick;
    kick.kick(50, 0);
    Command tackle;
    tackle.Tackle(100);
    EXPECT_EQ(Agent::mediator.enroll(kick, Action_pass, 1.0f), c.may_kick) << c.what;
    EXPECT_EQ(Agent::mediator.enroll(tackle, Action_tackle, 1.0f), c.may_kick) << c.what;
    Command dash;
    dash.dash(100);
    EXPECT_TRUE(Agent::mediator.enroll(dash, Action_interception, 1.0f)) << c.what;
    Agent::mediator.ResetBuffer();
  }
}

// A kick that took effect before a stop heard in the same cycle belongs to
// the play before the stop: it bars no catch and makes no taker after it.
TEST_F(BallControlTest, AKickBeforeTheStopCountsForNothingAfterIt) {
  testsupport::ResetScene(1, 100);
  Perceptron::sensory.RestoreInitialState();
  s.HearMode(PM_My_Free_Kick);
  s.UpdateMode();
  testsupport::PlaceBall({-40, 0});
  Perceptron::sensory.SetMySensedInfo(VW_Normal, VQ_High, 8000, 1, 0, 0, 0, 0, 0, 0, 0, 0, 101);
  s.CurrentTime = 101;
  s.JudgeSituation();
  s.CurrentTime = 102;
  s.HearMode(PM_My_Kick_In);
  s.UpdateMode();
  Perceptron::sensory.SetMySensedInfo(VW_Normal, VQ_High, 8000, 1, 0, 0, 0, 1, 0, 0, 0, 0, 102);
  s.JudgeSituation();
  EXPECT_FALSE(s.TakerRuleHolds());
  EXPECT_EQ(s.lastkicker, Situation::LastKicker::kNone);
}

// The server's noise for scenes played through the real parser: uniform
// draws in [0, 1), the same on every platform for a seed, and the ball's
// step with its noise.
class ServerNoise {
 public:
  explicit ServerNoise(std::uint64_t seed) : state_(seed) {}
  double Next() {
    state_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
  }
  // One server step of the ball: the acceleration of a kick, then the
  // noise on its motion (up to ball_rand of its speed, in any direction),
  // the move and the decay.
  void Step(testsupport::BallState& b, const Vector& accel = Vector()) {
    b.vx += accel.x;
    b.vy += accel.y;
    const double r = Next() * ServerParam::ball_rand * std::hypot(b.vx, b.vy);
    const double a = (Next() * 2 - 1) * M_PI;
    b.vx += r * std::cos(a);
    b.vy += r * std::sin(a);
    b.x += b.vx;
    b.y += b.vy;
    b.vx *= ServerParam::ball_decay;
    b.vy *= ServerParam::ball_decay;
  }

 private:
  std::uint64_t state_;
};

// A free kick in midfield, nobody within several metres of the taker or
// of the ball's way. The server's noise on his kick and on the ball's
// motion, and the sights' quantisation, leave the model's estimate of the
// ball settling in the cycles after the kick; in a whole match the taker,
// freed by that, dashed after his own slow kick and kicked it again: the
// free-kick fault. He stays bound while he stands or turns to follow the
// ball, whatever the draws, with a sight in every cycle or in two cycles of
// three (the normal view's interval); another player's touch frees him: one
// at the ball, one near its way, or one that sends it back with nobody
// near.
TEST(RestartTakerScene, OnlyAnotherPlayersTouchFreesHim) {
  enum Touch { kNoTouch, kOpponentAtBall, kOpponentNearItsWay, kSentBack };
  struct Case {
    float power, dir;              // the kick; direction relative to the body
    float noise_share, noise_dir;  // its noise: share of the server's largest, direction
    std::uint64_t seed;            // the ball's noise in the cycles after
    bool follows;                  // turns to the ball at once and keeps it in view
    bool every_cycle;              // a sight in every cycle, else in two of three
    Touch touch;                   // kTouchCycle cycles after the sense counting the kick
    const char* what;
  };
  const Case cases[] = {
      {30, -70, 0.5f, 180, 1, true, true, kNoTouch, "slow kick aside, turning after it"},
      {30, -70, 0.5f, -90, 2, true, true, kNoTouch, "the same, other draws"},
      {30, -70, 0, 0, 5, true, true, kNoTouch, "the same, no noise on the kick"},
      {30, -70, 1, 0, 3, true, true, kNoTouch, "the same, the largest noise on the kick"},
      {100, 0, 1, 0, 1, false, true, kNoTouch, "hard kick ahead, standing: seen ever farther"},
      {100, 0, 0, 0, 3, false, true, kNoTouch, "the same, other draws"},
      {100, 0, 0.5f, 180, 2, false, false, kNoTouch, "the same, seen in two cycles of three"},
      {100, 40, 0.5f, 0, 1, false, false, kNoTouch, "hard kick aside, seen in two cycles of three"},
      {100, 40, 1, 180, 3, false, false, kNoTouch, "the same, other draws: it leaves the view"},
      {100, 40, 0.5f, 90, 2, true, true, kNoTouch, "hard kick aside, following it"},
      {30, -70, 0.5f, 180, 1, true, true, kOpponentAtBall, "an opponent at the ball turns it"},
      {30, -70, 0.5f, 180, 1, true, true, kOpponentNearItsWay, "a change with an opponent near its way"},
      {30, -70, 0.5f, 180, 1, true, true, kSentBack, "sent back with nobody near"},
      {100, 40, 0.5f, 90, 2, true, true, kOpponentNearItsWay, "a hard kick's ball, an opponent near its way"},
      {100, 40, 0.5f, 90, 2, true, true, kSentBack, "a hard kick's ball sent back"},
  };
  // The server's kick noise of the default player type.
  constexpr double kKickRand = 0.1;
  constexpr int kTouchCycle = 6;
  for (const Case& c : cases) {
    testsupport::SightScene scene('l', 9);
    testsupport::GroundTruth& truth = scene.truth;
    truth.self = {.side = 'l', .unum = 9, .x = -5.6, .y = 10, .body = 0, .neck = 0};
    truth.ball = {.x = -5, .y = 10};
    truth.players.push_back({.ours = true, .unum = 6, .x = -18, .y = 2});
    truth.players.push_back({.ours = false, .unum = 10, .x = 10, .y = 2});
    const auto step = [&scene](bool with_sight = true) {
      scene.Step(with_sight);
      wm::FieldInfo.SetArounds();
      wm::situation.JudgeSituation();
    };
    testsupport::Feed(testsupport::HearReferee(1, "free_kick_l"));
    for (int i = 0; i < 3; ++i) step();

    // The kick, as the player sends it and as the server applies it: the
    // noise grows with the power and with the ball's distance from the
    // body (the ball at rest, straight ahead).
    Skill::action.kick(c.power, c.dir);
    testsupport::KickSim kick;
    kick.body.pos = Vector(truth.self.x, truth.self.y);
    kick.ball.pos = Vector(truth.ball.x, truth.ball.y);
    const double dist_ball = kick.ball.pos.dist(kick.body.pos) - kick.body.player_size - ServerParam::ball_size;
    const double pos_rate = 0.5 + 0.25 * dist_ball / kick.body.kickable_margin;
    const double largest = kKickRand * c.power / ServerParam::max_power * (pos_rate + 0.5);
    ServerNoise noise(c.seed);
    noise.Step(truth.ball, kick.Accel(c.power, c.dir) + Polar2Vector(c.noise_share * largest, c.noise_dir));
    ++truth.self.counters.kick;
    testsupport::Feed(testsupport::HearReferee(truth.cycle + 1, "play_on"));

    int freed_at = -1;
    for (int cycle = 0; cycle < 30 && freed_at < 0; ++cycle) {
      testsupport::BallState& b = truth.ball;
      if (cycle == kTouchCycle && c.touch != kNoTouch) {
        // The opponent stands to the left of the ball's way, 0.6 m (at the
        // ball) or 1.8 m (out of his reach now) off it.
        const double speed = std::hypot(b.vx, b.vy);
        const double ux = b.vx / speed, uy = b.vy / speed;
        switch (c.touch) {
          case kOpponentAtBall:
            truth.players.push_back({.ours = false, .unum = 7, .x = b.x - 0.6 * uy, .y = b.y + 0.6 * ux});
            b.vx = 1.2 * uy;
            b.vy = -1.2 * ux;
            break;
          case kOpponentNearItsWay:
            truth.players.push_back({.ours = false, .unum = 7, .x = b.x - 1.8 * uy, .y = b.y + 1.8 * ux});
            b.vx = speed * (0.5 * ux + 0.87 * uy);
            b.vy = speed * (0.5 * uy - 0.87 * ux);
            break;
          case kSentBack:
            b.vx = -b.vx;
            b.vy = -b.vy;
            break;
          case kNoTouch: break;
        }
      }
      step(c.every_cycle || cycle % 3 != 2);
      if (!wm::situation.TakerRuleHolds()) freed_at = cycle;
      const double to_ball = std::atan2(b.y - truth.self.y, b.x - truth.self.x) * 180 / M_PI;
      const double turn = std::remainder(to_ball - truth.self.body, 360.0);
      if (c.follows && (cycle == 0 || std::fabs(turn) > 20)) {
        Skill::action.turn(static_cast<float>(turn));
        truth.self.body += turn;
        ++truth.self.counters.turn;
      }
      noise.Step(b);
    }
    if (c.touch == kNoTouch) {
      EXPECT_EQ(freed_at, -1) << c.what;
    } else {
      EXPECT_GE(freed_at, kTouchCycle) << c.what;
      EXPECT_LE(freed_at, kTouchCycle + 2) << c.what;
    }
  }
}

// Our goal kick, its ball still in the area after the goalkeeper's short
// kicks: the agent kicks it on and becomes the taker, and the slow ball
// rolls past a team-mate who stands beside its way without touching it. In
// a whole match the taker, freed by the team-mate at the ball, dashed and
// kicked again: the free-kick fault. The team-mate frees him only by a
// touch the model can tell from the taker's own kick.
TEST(GoalKickTakerScene, ATeamMateBesideTheBallFreesNobody) {
  struct Case {
    double aside;        // the team-mate off the ball's way, 1.5 m ahead of it
    std::uint64_t seed;  // the ball's noise
    bool mate_kicks;     // he sends the ball sideways at the 8th cycle
    const char* what;
  };
  const Case cases[] = {
      {0.4, 1, false, "the ball rolls past him 0.4 m off"},
      {0.6, 2, false, "0.6 m off, other draws"},
      {1.0, 3, false, "1.0 m off"},
      {0.4, 1, true, "his kick frees the taker"},
  };
  constexpr int kMateKickCycle = 8;
  for (const Case& c : cases) {
    testsupport::SightScene scene('l', 6);
    testsupport::GroundTruth& truth = scene.truth;
    truth.self = {.side = 'l', .unum = 6, .x = -45.9, .y = 10.2, .body = 0, .neck = 0};
    truth.ball = {.x = -45.4, .y = 10.2};
    truth.players.push_back({.ours = true, .unum = 5, .x = -43.9, .y = 10.2 + c.aside, .body = 180});
    truth.players.push_back({.ours = true, .unum = 1, .x = -47.5, .y = 8, .goalie = true});
    truth.players.push_back({.ours = false, .unum = 9, .x = -30, .y = 0});
    const auto step = [&scene] {
      scene.Step();
      wm::FieldInfo.SetArounds();
      wm::situation.JudgeSituation();
    };
    testsupport::Feed(testsupport::HearReferee(1, "goal_kick_l"));
    for (int i = 0; i < 3; ++i) step();
    // The ball lies still off the goalkeeper's spot: the model takes the
    // goal kick as played, while the referee keeps it until the ball has
    // left the area.
    wm::situation.SetPlayMode(PM_Play_On);

    Skill::action.kick(20, 0);
    testsupport::KickSim kick;
    kick.body.pos = Vector(truth.self.x, truth.self.y);
    kick.ball.pos = Vector(truth.ball.x, truth.ball.y);
    ServerNoise noise(c.seed);
    noise.Step(truth.ball, kick.Accel(20, 0));
    ++truth.self.counters.kick;

    int freed_at = -1;
    for (int cycle = 0; cycle < 20 && freed_at < 0; ++cycle) {
      testsupport::BallState& b = truth.ball;
      if (c.mate_kicks && cycle == kMateKickCycle) {
        b.vx = 0;
        b.vy = -1.0;
      }
      step();
      if (!wm::situation.TakerRuleHolds()) freed_at = cycle;
      // He follows the ball with a dash: another kick now would be the
      // fault.
      if (cycle == 1) {
        Skill::action.dash(40);
        truth.self.x += 0.2;
        ++truth.self.counters.dash;
      }
      noise.Step(b);
    }
    if (c.mate_kicks) {
      EXPECT_GE(freed_at, kMateKickCycle) << c.what;
      EXPECT_LE(freed_at, kMateKickCycle + 2) << c.what;
    } else {
      EXPECT_EQ(freed_at, -1) << c.what;
      EXPECT_FALSE(wm::situation.TakerMayKick()) << c.what;
    }
  }
}

// The goalkeeper of scenes that go through the real parser: number 1 of
// the left side, standing where the scene puts him.
testsupport::SightScene keeperScene(double x, double y, double body) {
  testsupport::SightScene scene('l', 1);
  scene.truth.self = {.side = 'l', .unum = 1, .x = x, .y = y, .body = body, .neck = 0};
  return scene;
}

// One cycle of a keeper scene: the sight through the parser, then the
// field analysis and the judgement as the decision makes them.
void keeperStep(testsupport::SightScene& scene, bool with_sight = true) {
  scene.Step(with_sight);
  wm::FieldInfo.SetArounds();
  wm::situation.JudgeSituation();
}

// Opponent 9 holds the ball 20 m out of the goalkeeper's goal in play, and
// then kicks it for the goal at 1.6; the ball's motion is left to the
// scene.
void opponentShoots(testsupport::SightScene& scene) {
  testsupport::GroundTruth& truth = scene.truth;
  truth.ball = {.x = -30, .y = 2};
  truth.players.push_back({.ours = false, .unum = 9, .x = -29.4, .y = 2, .body = 180});
  testsupport::Feed(testsupport::HearReferee(1, "play_on"));
  for (int i = 0; i < 3; ++i) keeperStep(scene);
  truth.ball.vx = -1.6;
  truth.ball.vy = -0.1;
}

// An opponent's kick runs for the own goal past a team-mate, who tackles
// as it passes him. The server marks him in the sights whether his tackle
// won the ball or missed it, and the referee counts only a won one, which
// turns the ball: the goalkeeper takes no catch after the tackle that
// turned the ball, and does after the one that left its way as it was, as
// after none.
TEST(KeeperTouchScene, ATeamMatesTackleMarkBarsTheCatchOnlyWhereTheBallTurned) {
  enum Tackle { kNoTackle, kMissed, kWon };
  struct Case {
    Tackle tackle;
    bool barred;
    const char* what;
  };
  const Case cases[] = {
      {kNoTackle, false, "no tackle"},
      {kMissed, false, "a missed tackle: the mark, the ball's way unchanged"},
      {kWon, true, "a won tackle: the mark, the ball pushed off its way"},
  };
  for (const Case& c : cases) {
    testsupport::SightScene scene = keeperScene(-50, 0, 0);
    testsupport::GroundTruth& truth = scene.truth;
    opponentShoots(scene);
    truth.players.push_back({.ours = true, .unum = 4, .x = -38.6, .y = 1.0, .body = 90});
    // The ball's way past the team-mate. A tackle acts on the ball before
    // it moves on, and the sight after shows its mark.
    testsupport::BallState& b = truth.ball;
    for (int cycle = 0; cycle < 12; ++cycle) {
      if (c.tackle != kNoTackle && cycle == 5) {
        truth.players[1].tackling = true;
        if (c.tackle == kWon) b.vy += 0.8;
      }
      scene.Roll();
      keeperStep(scene);
    }
    EXPECT_EQ(wm::situation.CatchIsBackPass(), c.barred) << c.what;
  }
}

// An opponent's kick runs for the own goal; where it reaches a team-mate's
// feet he sends it on to his goalkeeper, while an opponent beside him
// tackles and misses. The server marks a missed tackle as a won one, and
// the referee keeps the team-mate's kick as the last: the goalkeeper takes
// no catch. Where no team-mate is at the ball, the same mark and the same
// change in the ball's motion are the opponent's won tackle, and the catch
// stays.
TEST(KeeperTouchScene, AnOpponentsTackleMarkBesideATeamMateAtTheBallBarsTheCatch) {
  struct Case {
    double mate_off;  // the team-mate's distance from the ball's way
    bool barred;
    const char* what;
  };
  const Case cases[] = {
      {0.5, true, "the team-mate at the ball kicks it on beside the opponent's missed tackle"},
      {4.0, false, "no team-mate at the ball: the opponent's won tackle sends it on"},
  };
  constexpr int kTouchCycle = 6;
  for (const Case& c : cases) {
    testsupport::SightScene scene = keeperScene(-50, 0, 0);
    testsupport::GroundTruth& truth = scene.truth;
    opponentShoots(scene);
    testsupport::BallState& b = truth.ball;
    // Where the ball will be in the look before the touch: the team-mate
    // stands off its way there, the tackler 1.4 m from it on the other side.
    const double share = (1 - std::pow(0.94, kTouchCycle)) / 0.06;
    const double at_x = b.x + b.vx * share, at_y = b.y + b.vy * share;
    truth.players.push_back({.ours = true, .unum = 4, .x = at_x - 0.2, .y = at_y + c.mate_off, .body = 180});
    truth.players.push_back({.ours = false, .unum = 10, .x = at_x + 0.3, .y = at_y - 1.4, .body = 90});
    for (int cycle = 0; cycle < 12; ++cycle) {
      if (cycle == kTouchCycle) {
        truth.players[2].tackling = true;
        b.vx = -2.0;
        b.vy = -0.2;
      }
      scene.Roll();
      keeperStep(scene);
    }
    EXPECT_EQ(wm::situation.CatchIsBackPass(), c.barred) << c.what;
  }
}

// An opponent's kick runs along the own goal line for the near post, a
// team-mate near it. The goalkeeper's look at the ball skips a cycle, in
// which the team-mate steps to the ball and kicks it away from the post,
// or the ball meets the post; the next look shows the change with nobody
// at the ball. The post explains the change only with a look at the ball
// in the cycle before it: else the team-mate's kick is kept possible and
// the catch barred.
TEST(KeeperTouchScene, ABallOffThePostAfterALookSkippedMayBeATeamMatesKick) {
  struct Case {
    bool mate_kicks;   // else the ball meets the post
    bool look_before;  // a look at the ball in the cycle of the change
    bool barred;
    const char* what;
  };
  const Case cases[] = {
      {true, false, true, "the team-mate's kick near the post, unseen"},
      {false, false, true, "the post, unseen: the team-mate near may have kicked"},
      {false, true, false, "the post, seen in the cycle before: no touch"},
  };
  constexpr int kChangeCycle = 8;
  for (const Case& c : cases) {
    testsupport::SightScene scene = keeperScene(-49, 2, 90);
    testsupport::GroundTruth& truth = scene.truth;
    truth.ball = {.x = -52.35, .y = 16.4};
    truth.players.push_back({.ours = false, .unum = 9, .x = -51.8, .y = 17.0, .body = -90});
    truth.players.push_back({.ours = true, .unum = 5, .x = -50.9, .y = 9.0, .body = 180});
    testsupport::Feed(testsupport::HearReferee(1, "play_on"));
    for (int i = 0; i < 3; ++i) keeperStep(scene);
    testsupport::BallState& b = truth.ball;
    b.vx = 0;
    b.vy = -1.4;
    for (int cycle = 0; cycle < 12; ++cycle) {
      const bool change = cycle == kChangeCycle;
      if (change && c.mate_kicks) {
        // He stepped to the ball in the cycle unseen, 0.3 m short of the
        // post, and kicks it out in front of the goal.
        truth.players[1].x = b.x + 0.3;
        truth.players[1].y = b.y + 0.6;
        b.vx = 1.0;
        b.vy = -1.0;
      } else if (change) {
        b.vx = 0.6;
        b.vy = 0.1;
      }
      scene.Roll();
      keeperStep(scene, !(cycle == kChangeCycle - 1 && !c.look_before));
    }
    EXPECT_EQ(wm::situation.CatchIsBackPass(), c.barred) << c.what;
  }
}

TEST_F(BallControlTest, AttackDependsOnAttacknessAndTeamControl) {
  struct Case {
    float attackness;
    std::vector<UNum> controllers;
    bool attack;
    const char* what;
  };
  const Case cases[] = {
      {0.4f, {5, 14}, false, "defender at 0.5: not attacking"},
      {0.6f, {5, 14}, true, "attacker at 0.5: attacking"},
      {0.4f, {5}, true, "defender with the ball: attacking"},
      {0.6f, {14}, false, "nobody attacks without the ball"},
  };
  for (const Case& c : cases) {
    testsupport::ResetScene(7, 100);
    testsupport::PlaceBall({10, 0});
    wm::Self.attackness = c.attackness;
    for (UNum no : c.controllers) listPlayer(no, 0.5f, true);
    s.JudgeSituation();
    EXPECT_EQ(s.IsAttack, c.attack) << c.what;
  }
}

TEST_F(SituationTest, SideOfTheBallIsKeptWhileNobodyIsKnown) {
  s.myside_c = true;
  s.ballcontroller = -1;
  s.most_promising_controller = -1;
  testsupport::PlaceBall({40, 0}, 0.5f);
  s.JudgeSituation();
  EXPECT_TRUE(s.myside_c);
}

TEST_F(SituationTest, NextControlBallPos) {
  struct Case {
    bool ballfree;
    float speed_conf;
    UNum promising;
    bool interception_point;
    const char* what;
  };
  const Case cases[] = {
      {true, 0.9f, 5, true, "free ball with a known path"},
      {true, 0.7f, 5, false, "speed not known well enough"},
      {true, 0.9f, -1, false, "nobody will reach it"},
      {false, 0.9f, 5, false, "controlled ball"},
  };
  for (const Case& c : cases) {
    testsupport::PlaceBall({3, 4});
    wm::ball.speed_conf = c.speed_conf;
    s.BallFree = c.ballfree;
    s.most_promising_controller = c.promising;
    s.next_interception_point = Vector(20, -5);
    EXPECT_EQ(s.NextControlBallPos(), c.interception_point ? Vector(20, -5) : Vector(3, 4)) << c.what;
  }
}

TEST_F(SituationTest, ControllerQueries) {
  s.ballcontroller = 14;
  s.most_promising_controller = 6;
  EXPECT_TRUE(s.IsControllerOrFutureController(14));
  EXPECT_TRUE(s.IsControllerOrFutureController(6));
  EXPECT_FALSE(s.IsControllerOrFutureController(3));
  EXPECT_TRUE(s.IsControllerOrFutureController('r', 3)) << "an opponent's uniform number is raised by 11";
  EXPECT_FALSE(s.IsControllerOrFutureController('l', 3));
  s.ballcontroller = -1;
  EXPECT_FALSE(s.IsControllerOrFutureController(-1));

  s.ClearLastInfo();
  EXPECT_EQ(s.lastballctrlinfo.lastballcontroller, -1);
  EXPECT_EQ(s.lastballctrlinfo.starttime, -1);
  EXPECT_EQ(s.lastballctrlinfo.endtime, -1);
}

TEST_F(SituationTest, ClockScoreAndSetPlayHelpers) {
  s.CurrentTime = 50;
  EXPECT_EQ(s.LastCycle(), 49);
  s.ClockStopped = true;
  s.ClockStoppedTime = 3;
  EXPECT_EQ(s.LastCycle(), 50);
  s.ClockStoppedTime = 0;
  EXPECT_EQ(s.LastCycle(), 49);

  s.UpdateScore('l');
  s.UpdateScore('r');
  s.UpdateScore('r');
  EXPECT_EQ(s.MyScore, 1);
  EXPECT_EQ(s.TheirScore, 2);

  s.ChangeSetPlay(SPST_ExecWait);
  EXPECT_TRUE(s.IsSetPlay());
  EXPECT_TRUE(s.IsSetPlayState(SPST_ExecWait));
  s.ChangeSetPlay(SPST_AfterExec);
  EXPECT_FALSE(s.IsSetPlay());
}

// ---------------------------------------------------------------------------
// The opponent team list.

class TeamListTest : public SituationTest {
 protected:
  std::string writeList(const std::string& text) {
    const std::string path = testsupport::UniqueTempPath("theirteamlist");
    std::FILE* f = std::fopen(path.c_str(), "w");
    EXPECT_NE(f, nullptr);
    if (f != nullptr) {
      std::fputs(text.c_str(), f);
      std::fclose(f);
    }
    return path;
  }

  void setTheirName(const char* name) {
    std::snprintf(Perceptron::TheirTeamName, sizeof Perceptron::TheirTeamName, "%s", name);
    Perceptron::TheirTeamNameLen = static_cast<int>(std::strlen(Perceptron::TheirTeamName));
  }
};

TEST_F(TeamListTest, IdentifiesTheOpponentsByTheLeadingCharacters) {
  ASSERT_EQ(s.InitTheirTeamList(writeList("4 3\nalpha\nbeta\ngamma\n").c_str()), 1);
  EXPECT_EQ(s.use_bits, 4);
  EXPECT_EQ(s.max_teams, 3);
  EXPECT_STREQ(s.theirteam[2], "gamma");

  struct Case {
    const char* name;
    int cycle;
    bool identified;
    int id;
    const char* what;
  };
  const Case cases[] = {
      {"BetaTeam", 10, true, 1, "lower case, compared over 4 characters"},
      {"Gam ma", 20, true, 2, "spaces removed; cycle 20 still tries"},
      {"Alpha", 0, true, 0, "row 0 is identified like any other"},
      {"BetaTeam", 25, false, 0, "first seen at cycle 25: never identified"},
      {"delta", 5, false, 0, "no matching row"},
      {"", 5, false, 0, "no name yet"},
      {"bet", 5, false, 0, "a shorter name differs at its end"},
  };
  for (const Case& c : cases) {
    Perceptron::Identified = false;
    Perceptron::TheirTeamid = 0;
    setTheirName(c.name);
    s.CurrentTime = c.cycle;
    testsupport::PlaceBall({40, 0}, 0.5f);
    s.JudgeSituation();
    EXPECT_EQ(Perceptron::Identified, c.identified) << c.what;
    EXPECT_EQ(Perceptron::TheirTeamid, c.id) << c.what;
  }
}

TEST_F(TeamListTest, IdentificationStopsAtTheFirstMatch) {
  ASSERT_EQ(s.InitTheirTeamList(writeList("0 2 zeta eta").c_str()), 1);
  setTheirName("Anyone");
  s.Identify();
  EXPECT_TRUE(Perceptron::Identified) << "a comparison over 0 characters is equal";
  EXPECT_EQ(Perceptron::TheirTeamid, 0);
}

TEST_F(TeamListTest, FileFormsAndTheirResults) {
  std::string many = "3 40";
  for (int i = 0; i < 40; ++i) many += " team" + std::to_string(i);
  const std::string longname = "5 2 " + std::string(40, 'a') + "bc second";
  struct Case {
    std::string text;
    bool missing;
    int result, use_bits, max_teams;
    const char* row0;
    const char* row1;
    const char* what;
  };
  const Case cases[] = {
      {"", false, 1, 0, 0, "", "", "empty file: accepted, nothing to identify"},
      {"", true, 0, 0, 0, "", "", "missing file"},
      {"four 3 a b c", false, 0, 0, 0, "", "", "count that is not a number"},
      {"4 x a b", false, 0, 4, 0, "", "", "second count not a number"},
      {"-1 2 a b", false, 0, 0, 0, "", "", "negative compare length refused"},
      {"4 -2 a b", false, 1, 4, 0, "", "", "negative team count reads no names"},
      {"4 5 a b", false, 1, 4, 5, "a", "b", "fewer names than announced"},
      {"4", false, 1, 4, 0, "", "", "ends after the first count"},
      {many, false, 1, 3, 32, "team0", "team1", "at most 32 names, whatever is announced"},
      {longname, false, 1, 5, 2, "aaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "second", "a long name is cut to 29"},
  };
  for (const Case& c : cases) {
    const std::string path = c.missing ? testsupport::UniqueTempPath("no_such_team_list") : writeList(c.text);
    EXPECT_EQ(s.InitTheirTeamList(path.c_str()), c.result) << c.what;
    if (c.result == 1) {
      EXPECT_EQ(s.use_bits, c.use_bits) << c.what;
      EXPECT_EQ(s.max_teams, c.max_teams) << c.what;
      EXPECT_STREQ(s.theirteam[0], c.row0) << c.what;
      EXPECT_STREQ(s.theirteam[1], c.row1) << c.what;
    }
    // Whatever the file, a name that matches none of it stays unidentified
    // and identification never reads past the rows.
    Perceptron::Identified = false;
    Perceptron::TheirTeamid = 0;
    setTheirName("Opponent");
    s.Identify();
    if (c.use_bits > 0) {
      EXPECT_FALSE(Perceptron::Identified) << c.what;
    }
    EXPECT_GE(Perceptron::TheirTeamid, 0) << c.what;
    EXPECT_LT(Perceptron::TheirTeamid, Situation::kMaxTeams) << c.what;
  }
  EXPECT_STREQ(s.theirteam[31], "") << "a later file clears the rows an earlier one filled";
}

TEST_F(TeamListTest, TheLastOfThirtyTwoRowsCanBeIdentified) {
  std::string list = "6 32";
  for (int i = 0; i < 31; ++i) list += " other" + std::to_string(i);
  list += " target";
  ASSERT_EQ(s.InitTheirTeamList(writeList(list).c_str()), 1);
  setTheirName("TARGET team");
  s.Identify();
  EXPECT_TRUE(Perceptron::Identified);
  EXPECT_EQ(Perceptron::TheirTeamid, 31);
}

TEST_F(TeamListTest, AStoredNameLengthBeyondTheBufferIsCut) {
  ASSERT_EQ(s.InitTheirTeamList(writeList("4 1 zzzz").c_str()), 1);
  std::memset(Perceptron::TheirTeamName, 'z', sizeof Perceptron::TheirTeamName);
  for (int len : {1000, -5}) {
    Perceptron::TheirTeamNameLen = len;
    Perceptron::Identified = false;
    s.Identify();
    EXPECT_EQ(Perceptron::Identified, len > 0) << len;
  }
  Perceptron::TheirTeamName[0] = '\0';
}

}  // namespace
