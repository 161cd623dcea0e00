/*
 * Tests which decision entries Agent::behave runs in one cycle. Agent::decision_entries is swapped
 * for a table of recorders, one per Entry. Each recorder appends its entry to the global trace and
 * returns the answer the case scripted for it, and 0 otherwise. The fixture's behave() checks that
 * the cycle opens with the four preparation entries and closes with the three closing ones, then
 * returns what ran between them. Cases set play mode, role, player number, ball and formation in
 * the world-model globals, then compare that middle with the expected order. Other cases check
 * side effects on formation, attackness and the dash limit. TearDown puts the real table back,
 * because the table is process-wide.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/field_param.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "tests/support/decision_scene.h"
#include "worldmodel/wm.h"

namespace {

using Agent::Entry;
using E = Agent::Entry;

// The decision's calls are replaced by recorders: each notes its entry and
// returns the answer the case scripted for it.
struct Trace {
  // Calls beyond 64 are dropped, not written, so a runaway cycle shows up as a short trace rather
  // than an overrun.
  static constexpr int kMax = 64;
  Entry calls[kMax] = {};
  int count = 0;
  // Indexed by Entry. Zero means declined, so every entry declines unless a case sets it to 1. For
  // JudgeGameState the value is the game state itself.
  int answer[Agent::kEntryCount] = {};
};
// Global, because the recorders are plain function pointers and have no other place to reach the
// trace. Cases reset it before scripting answers.
Trace g_trace;

// The entry is a template argument, so each entry gets its own function, and a plain pointer table
// can still tell them apart.
template <int I>
int record() {
  if (g_trace.count < Trace::kMax) g_trace.calls[g_trace.count++] = static_cast<Entry>(I);
  return g_trace.answer[I];
}

// Expands 0 to kEntryCount-1 into record<0>, record<1> and so on, in Entry order. Being constexpr,
// kRecorders lives for the whole run, so the pointer from data() stays valid.
template <std::size_t... I>
constexpr std::array<Agent::EntryCall, Agent::kEntryCount> recorders(std::index_sequence<I...>) {
  return {&record<static_cast<int>(I)>...};
}
constexpr auto kRecorders = recorders(std::make_index_sequence<Agent::kEntryCount>());

// Must follow the Entry order. The static_assert checks only the count, so a reordering would
// mislabel traces without failing to compile.
constexpr const char* kNames[] = {
      "ResetBuffer",       "SetArounds",         "JudgeSituation",       "ResetHearing",
      "JudgeGameState",    "BeforeKickOffGoing", "Cheer",                "NewsetplayGoing",
      "GoalieSetPlayGoing", "Defense",           "Position",             "Trytackle",
      "Tackle",            "Tryhandle",          "CanShootTackle",       "SmartInterception",
      "CheckPosition",     "CheckDefPosition",   "CheckDefPosition2",    "CheckDefPositionNum3",
      "CheckStamina",      "Robball",            "PenaltySetupMy",       "PenaltyTakerReadyMy",
      "PenaltyGoalieSetup", "PenaltySetupTheir", "Smartgoalie",          "GoalieDefense",
      "DoVisualDecision",  "Mediation",          "CommunicationV8",      "KickOn"};
static_assert(std::size(kNames) == Agent::kEntryCount);

// No range check: e must be below kEntryCount.
const char* name(Entry e) { return kNames[e]; }

// Space-separated names, each followed by a space. Comparing these strings makes a failure print
// both sequences readably.
std::string show(const std::vector<Entry>& entries) {
  std::string text;
  for (Entry e : entries) text += std::string(name(e)) + " ";
  return text;
}

// Role values: attackness, leftness.
constexpr float kBack[] = {0.3f, 0.5f};
constexpr float kForward[] = {0.9f, 0.5f};
// Differs from kMidCentre only in leftness. TheirSetPlays expects the side midfielder to check
// stamina and the central one not to.
constexpr float kMidLeft[] = {0.55f, 0.9f};
constexpr float kMidCentre[] = {0.55f, 0.5f};

class AgentDispatch : public ::testing::Test {
 protected:
  // theirgoalie -1 is the "unknown" case that FormationFollowsTheBall relies on. Every cycle runs
  // through the recorders once decision_entries points at kRecorders.
  void SetUp() override {
    ServerParam::RestoreDefaults();
    ClientParam::RestoreDefaults();
    FieldParam::RestoreDefaults();
    wm::situation = Situation();
    wm::PitchInfo.Initialize(false);
    wm::FieldInfo.theirgoalie = -1;
    wm::change_attackness = false;
    wm::Self_attackness = 0;
    wm::cheer = false;
    wm::cheer_move_time = 0;
    g_trace = Trace();
    Agent::decision_entries = kRecorders.data();
    // A field player, number 5, a back, with the ball far away in the own
    // half where every formation rule keeps 5-2-3.
    player(5, kBack, false);
    wm::Self.formationtype = FM523;
    wm::situation.CurrentTime = 100;
    wm::situation.ballcontroller = -1;
    ball(-40, 0, false, 30);
    self_x(-35);
  }

  // Without restoring kDecisionEntries, later tests in the same binary would call the recorders
  // instead of the real decision.
  void TearDown() override {
    Agent::decision_entries = Agent::kDecisionEntries;
    Agent::MyNumber = -1;
    wm::Self.Is_goalie = false;
    ClientParam::RestoreDefaults();
    FieldParam::RestoreDefaults();
  }

  // Sets both Agent::MyNumber and ClientParam::Number. Cases that need the two to differ override
  // ClientParam::Number afterwards.
  static void player(int number, const float* role, bool goalie) {
    Agent::MyNumber = number;
    ClientParam::Number = number;
    wm::Self.Is_goalie = goalie;
    wm::Self.attackness = role[0];
    wm::Self.leftness = role[1];
  }

  // Position, reach and distance are set independently and are not derived from Self, so a case
  // can pick any distance.
  static void ball(float x, float y, bool kickable, float distance) {
    wm::ball.pos = Vector(x, y);
    wm::ball.kick_able = kickable;
    wm::ball.distance = distance;
  }

  static void self_x(float x) { wm::Self.pos = Vector(x, 0); }

  // The entries that ran between the cycle's preparation and its end, after
  // checking both.
  static std::vector<Entry> behave() {
    // Only the count is reset. The scripted answers stay, so a case sets them before calling.
    g_trace.count = 0;
    EXPECT_EQ(Agent::behave(), 1);
    const std::vector<Entry> all(g_trace.calls, g_trace.calls + g_trace.count);
    const std::vector<Entry> head = {E::kResetBuffer, E::kSetArounds, E::kJudgeSituation,
                                     E::kResetHearing};
    const std::vector<Entry> tail = {E::kDoVisualDecision, E::kMediation, E::kCommunicationV8};
    // The trace is too short, or its head or tail is wrong. The whole trace is returned so the
    // comparison that follows prints it.
    if (all.size() < head.size() + tail.size() ||
        !std::equal(head.begin(), head.end(), all.begin()) ||
        !std::equal(tail.begin(), tail.end(), all.end() - static_cast<long>(tail.size()))) {
      ADD_FAILURE() << "cycle frame wrong: " << show(all);
      return all;
    }
    // For example, play on with every entry declined records 4 + 8 + 3 = 15 calls, and the middle
    // 8 are returned.
    return std::vector<Entry>(all.begin() + static_cast<long>(head.size()),
                              all.end() - static_cast<long>(tail.size()));
  }
};

// Each play mode from 0 to PM_Their_Indirect_free_kick_Off must appear in exactly one row. Adding
// a mode inside that range fails here until it is listed.
TEST_F(AgentDispatch, FieldPlayerByPlayMode) {
  struct Row {
    std::vector<PlayMode> modes;
    std::vector<Entry> expect;
    const char* what;
  };
  // With every answer 0, each step of the chain declines. CheckStamina is missing because a back
  // with the ball at -40 skips it (see PlayOnChain).
  const std::vector<Entry> play_on = {
      E::kTrytackle,     E::kCanShootTackle,   E::kSmartInterception, E::kPosition,
      E::kCheckPosition, E::kCheckDefPosition, E::kCheckDefPosition2, E::kRobball};
  const Row rows[] = {
      {{PM_Before_Kick_Off}, {E::kBeforeKickOffGoing}, "before kick-off"},
      {{PM_My_Kick_Off, PM_My_Kick_In, PM_My_Corner_Kick, PM_My_Goal_Kick, PM_My_Free_Kick,
        PM_My_Offside_Kick, PM_My_catchfault_kick, PM_My_Free_Kick_Fault, PM_My_BackPass,
        PM_My_indirect_free_kick},
       {E::kNewsetplayGoing, E::kCheckStamina},
       "own set play"},
      {{PM_Their_Kick_Off, PM_Their_Kick_In, PM_Their_Corner_Kick, PM_Their_Goal_Kick,
        PM_Their_Free_Kick, PM_Their_Offside_Kick, PM_Their_catchfault_kick,
        PM_Their_Free_Kick_Fault, PM_Their_BackPass, PM_Their_indirect_free_kick},
       {E::kDefense, E::kCheckDefPosition},
       "their set play, a back"},
      {{PM_Play_On}, play_on, "play on, nothing taken"},
      {{PM_PenaltySetup_My}, {E::kPenaltySetupMy}, "own penalty set-up"},
      {{PM_PenaltyReady_My}, {E::kPenaltyTakerReadyMy}, "own penalty ready"},
      {{PM_PenaltySetup_Their, PM_PenaltyReady_Their}, {E::kPenaltySetupTheir}, "their penalty"},
      {{PM_No_Mode, PM_My_Goalie_Free_Kick, PM_Their_Goalie_Free_Kick, PM_Drop_Ball, PM_Half_Time,
        PM_Time_Up, PM_Extended_Time, PM_PenaltyTaken_My, PM_PenaltyMiss_My, PM_PenaltyScore_My, PM_PenaltyFoul_My,
        PM_PenaltyTaken_Their, PM_PenaltyMiss_Their, PM_PenaltyScore_Their, PM_PenaltyFoul_Their,
        PM_Penalty_Onfield_My, PM_Penalty_Onfield_Their, PM_My_Indirect_free_kick_Off,
        PM_Their_Indirect_free_kick_Off},
       {},
       "no behaviour"},
  };
  // Assumes the modes are numbered contiguously from 0.
  bool covered[PM_Their_Indirect_free_kick_Off + 1] = {};
  for (const Row& row : rows) {
    for (PlayMode mode : row.modes) {
      EXPECT_FALSE(covered[mode]) << "mode " << mode << " twice in the table";
      covered[mode] = true;
      wm::situation.playmode = mode;
      player(5, kBack, false);
      // FormationFollowsTheBall has goal kicks move 5-2-3 to 4-3-3. Starting these rows in 4-3-3
      // means the formation the goal-kick rule picks is already in force.
      const bool goal_kick = mode == PM_My_Goal_Kick || mode == PM_Their_Goal_Kick;
      wm::Self.formationtype = goal_kick ? FM433 : FM523;
      EXPECT_EQ(show(behave()), show(row.expect)) << row.what << ", mode " << mode;
    }
  }
  for (int mode = 0; mode <= PM_Their_Indirect_free_kick_Off; ++mode) {
    EXPECT_TRUE(covered[mode]) << "mode " << mode << " missing from the table";
  }
}

// Traces the play-on chain. A true Trytackle leads to Tackle; otherwise a kickable ball goes to
// Tryhandle. Out of reach, a true CanShootTackle leads to Tackle before SmartInterception is
// asked. A true SmartInterception ends the chain. Otherwise positioning runs, then CheckStamina
// where the case calls for it, then Robball. Numbers 0 and 12 get nothing.
TEST_F(AgentDispatch, PlayOnChain) {
  struct Case {
    int number;            // ClientParam::Number
    const float* role;
    float ball_x;
    bool kickable;
    UNum controller;
    std::vector<Entry> accept;  // entries answering true
    std::vector<Entry> expect;
    const char* what;
  };
  const std::vector<Entry> rest = {E::kPosition, E::kCheckPosition, E::kCheckDefPosition,
                                   E::kCheckDefPosition2};
  // The fully declined chain: CheckStamina, when wanted, goes between positioning and Robball.
  auto declined = [&rest](bool stamina) {
    std::vector<Entry> v = {E::kTrytackle, E::kCanShootTackle, E::kSmartInterception};
    v.insert(v.end(), rest.begin(), rest.end());
    if (stamina) v.push_back(E::kCheckStamina);
    v.push_back(E::kRobball);
    return v;
  };
  const Case cases[] = {
      {5, kBack, -40, true, -1, {E::kTrytackle}, {E::kTrytackle, E::kTackle},
       "tackle before handling"},
      {5, kBack, -40, true, -1, {}, {E::kTrytackle, E::kTryhandle}, "kickable ball is handled"},
      {5, kBack, -40, false, -1, {E::kCanShootTackle, E::kSmartInterception},
       {E::kTrytackle, E::kCanShootTackle, E::kTackle}, "shoot-tackle"},
      {5, kBack, -40, false, -1, {E::kSmartInterception},
       {E::kTrytackle, E::kCanShootTackle, E::kSmartInterception}, "interception ends it"},
      {5, kBack, -40, false, -1, {}, declined(false), "back, ball behind -30: no stamina check"},
      {5, kBack, -29, false, -1, {}, declined(true), "back, ball beyond -30"},
      {5, kForward, -40, false, -1, {}, declined(true), "forward"},
      {5, kMidCentre, -40, false, -1, {}, declined(true), "midfielder"},
      {5, kBack, -31, false, 7, {}, declined(true), "team-mate controls beyond -32"},
      {5, kBack, -33, false, 7, {}, declined(false), "team-mate controls behind -32"},
      {5, kBack, -31, false, 14, {}, declined(false), "opponent controls"},
      {0, kBack, -40, true, -1, {E::kTrytackle}, {}, "number 0: nothing in play on"},
      {12, kBack, -40, true, -1, {E::kTrytackle}, {}, "number 12: nothing in play on"},
  };
  wm::situation.playmode = PM_Play_On;
  // These side marks let controller 7 count as a team-mate and 14 as an opponent in the cases
  // below.
  wm::MyTeam[6].side = Side_My;
  wm::TheirTeam[2].side = Side_Opp;
  for (const Case& c : cases) {
    // A fresh trace per case, so one case's true answers do not carry into the next.
    g_trace = Trace();
    for (Entry e : c.accept) g_trace.answer[e] = 1;
    player(5, c.role, false);
    // Set after player() so cases 0 and 12 change only the configured number.
    ClientParam::Number = c.number;
    wm::Self.formationtype = FM523;
    ball(c.ball_x, 0, c.kickable, 30);
    wm::situation.ballcontroller = c.controller;
    EXPECT_EQ(show(behave()), show(c.expect)) << c.what;
  }
}

// The taker of an own restart finishes his kick while the ball is at his
// feet and he has not dashed (the restart's kick goes on, else the ball is
// handled); after that he does not go for the ball (no tackle, handling,
// interception or robbing) until another player has touched it.
TEST_F(AgentDispatch, TheRestartsTakerInPlayOn) {
  struct Case {
    bool dashed;
    bool kickable;
    std::vector<Entry> accept;
    std::vector<Entry> expect;
    const char* what;
  };
  const std::vector<Entry> positioning = {E::kPosition, E::kCheckPosition, E::kCheckDefPosition,
                                          E::kCheckDefPosition2};
  const Case cases[] = {
      {false, true, {E::kKickOn}, {E::kKickOn}, "at his feet: the restart's kick goes on"},
      {false, true, {}, {E::kKickOn, E::kTryhandle}, "no kick of the restart to go on with: handled"},
      {true, true, {E::kKickOn, E::kTrytackle}, positioning, "dashed since: the ball at his feet left alone"},
      {false, false, {E::kTrytackle, E::kSmartInterception}, positioning, "out of reach: not gone for"},
  };
  for (const Case& c : cases) {
    // The situation is rebuilt for every case, because MakeRestartTaker changes it. The ASSERT
    // then checks the taker rule holds before the cycle runs.
    wm::situation = Situation();
    wm::situation.CurrentTime = 100;
    wm::FieldInfo.num_my_visible_players = 0;
    wm::FieldInfo.num_their_visible_players = 0;
    player(5, kBack, false);
    ball(-40, 0, false, 30);
    testsupport::MakeRestartTaker(PM_My_Free_Kick, c.dashed);
    ASSERT_TRUE(wm::situation.TakerRuleHolds()) << c.what;
    g_trace = Trace();
    for (Entry e : c.accept) g_trace.answer[e] = 1;
    wm::Self.formationtype = FM523;
    // Set again after making the taker, so the cycle sees the case's reach: 0.5 when kickable, 30
    // otherwise.
    ball(-40, 0, c.kickable, c.kickable ? 0.5f : 30);
    wm::situation.ballcontroller = -1;
    EXPECT_EQ(show(behave()), show(c.expect)) << c.what;
  }
}

// CheckDefPositionNum3 follows ClientParam::Number 3, not Agent::MyNumber, and only at their
// kick-off. CheckStamina is added for a forward or a side midfielder, but not for a back or a
// central midfielder.
TEST_F(AgentDispatch, TheirSetPlays) {
  struct Case {
    PlayMode mode;
    int number;     // ClientParam::Number
    int my_number;  // Agent::MyNumber
    const float* role;
    std::vector<Entry> expect;
    const char* what;
  };
  const std::vector<Entry> defend = {E::kDefense, E::kCheckDefPosition};
  const std::vector<Entry> num3 = {E::kDefense, E::kCheckDefPosition, E::kCheckDefPositionNum3};
  const std::vector<Entry> stamina = {E::kDefense, E::kCheckDefPosition, E::kCheckStamina};
  const Case cases[] = {
      {PM_Their_Kick_Off, 3, 3, kBack, num3, "number 3 at their kick-off"},
      {PM_Their_Kick_Off, 3, 5, kBack, num3, "the configured number decides"},
      {PM_Their_Kick_Off, 5, 3, kBack, defend, "not by the server's number"},
      {PM_Their_Kick_In, 3, 3, kBack, defend, "only at their kick-off"},
      {PM_Their_Kick_In, 5, 5, kForward, stamina, "forward"},
      {PM_Their_Free_Kick, 5, 5, kMidLeft, stamina, "midfielder on a side"},
      {PM_Their_Free_Kick, 5, 5, kMidCentre, defend, "central midfielder"},
      {PM_Their_Kick_Off, 3, 3, kForward,
       {E::kDefense, E::kCheckDefPosition, E::kCheckDefPositionNum3, E::kCheckStamina}, "both"},
  };
  for (const Case& c : cases) {
    player(c.my_number, c.role, false);
    ClientParam::Number = c.number;
    wm::Self.formationtype = FM523;
    wm::situation.playmode = c.mode;
    EXPECT_EQ(show(behave()), show(c.expect)) << c.what;
  }
}

// Cheer is chosen only with the cheer flag set, a move time below 24, and a cycle that is not a
// multiple of 3000. So cycles 0 and 3000 place the players instead.
TEST_F(AgentDispatch, CelebrationBeforeKickOff) {
  struct Case {
    bool cheer;
    int move_time;
    Time cycle;
    Entry expect;
    const char* what;
  };
  const Case cases[] = {
      {true, 0, 83, E::kCheer, "after an own goal"},
      {true, 23, 83, E::kCheer, "move time 23 still cheers"},
      {true, 24, 83, E::kBeforeKickOffGoing, "move time 24 places"},
      {false, 0, 83, E::kBeforeKickOffGoing, "no goal"},
      {true, 0, 3000, E::kBeforeKickOffGoing, "cycle 3000"},
      {true, 0, 0, E::kBeforeKickOffGoing, "cycle 0 is a multiple of 3000"},
  };
  wm::situation.playmode = PM_Before_Kick_Off;
  for (const Case& c : cases) {
    wm::cheer = c.cheer;
    wm::cheer_move_time = c.move_time;
    wm::situation.CurrentTime = c.cycle;
    EXPECT_EQ(show(behave()), show({c.expect})) << c.what;
  }
}

// JudgeGameState's answer is the state itself, and the trace must be that call followed by one
// entry. Trytackle answers true, yet never appears: the goalkeeper does not enter the play-on
// chain. An offside kick uses GoalieSetPlayGoing near goal but NewsetplayGoing at x -20.
TEST_F(AgentDispatch, GoalkeeperByGameState) {
  struct Case {
    GameState state;
    Vector ball;
    Entry expect;
  };
  const Vector near_goal(-45, 0);
  const Vector midfield(-20, 0);
  const Case cases[] = {
      {GS_Before_Kick_Off, near_goal, E::kBeforeKickOffGoing},
      {GS_Playing, near_goal, E::kSmartgoalie},
      {GS_Their_SetPlay, near_goal, E::kGoalieDefense},
      {GS_My_SetPlay, near_goal, E::kGoalieDefense},
      {GS_Other, near_goal, E::kGoalieDefense},
      {GS_Their_PlaceKick, near_goal, E::kGoalieDefense},
      {GS_My_PlaceKick, near_goal, E::kGoalieSetPlayGoing},
      {GS_PenaltySetup_My, near_goal, E::kPenaltySetupMy},
      {GS_PenaltyReady_My, near_goal, E::kPenaltyTakerReadyMy},
      {GS_PenaltyTaken_My, near_goal, E::kGoalieDefense},
      {GS_PenaltyMiss_My, near_goal, E::kGoalieDefense},
      {GS_PenaltyScore_My, near_goal, E::kGoalieDefense},
      {GS_PenaltyFoul_My, near_goal, E::kGoalieDefense},
      {GS_PenaltySetup_Their, near_goal, E::kPenaltyGoalieSetup},
      {GS_PenaltyReady_Their, near_goal, E::kSmartgoalie},
      {GS_PenaltyTaken_Their, near_goal, E::kGoalieDefense},
      {GS_PenaltyMiss_Their, near_goal, E::kGoalieDefense},
      {GS_PenaltyScore_Their, near_goal, E::kGoalieDefense},
      {GS_PenaltyFoul_Their, near_goal, E::kGoalieDefense},
      {GS_Penalty_Onfield_My, near_goal, E::kGoalieDefense},
      {GS_Penalty_Onfield_Their, near_goal, E::kGoalieDefense},
      {GS_My_Offside_Kick, near_goal, E::kGoalieSetPlayGoing},
      {GS_My_Offside_Kick, midfield, E::kNewsetplayGoing},
      {GS_My_Free_Kick, near_goal, E::kGoalieDefense},
  };
  // In play on with the ball where a field player would switch to 4-2-4: the
  // goalkeeper keeps its formation and never enters the play-on chain.
  player(1, kBack, true);
  wm::Self.formationtype = FM_DEFAULT;
  wm::situation.playmode = PM_Play_On;
  wm::situation.myside_c = true;
  bool covered[GS_My_Free_Kick + 1] = {};
  for (const Case& c : cases) {
    covered[c.state] = true;
    ball(c.ball.x, c.ball.y, true, 30);
    g_trace.answer[E::kJudgeGameState] = c.state;
    g_trace.answer[E::kTrytackle] = 1;
    EXPECT_EQ(show(behave()), show({E::kJudgeGameState, c.expect})) << "state " << c.state;
  }
  // With the ball at 30 and myside_c set, FormationFollowsTheBall moves a field player to 4-2-4.
  // The goalkeeper stays in FM_DEFAULT.
  ball(30, 0, false, 30);
  behave();
  EXPECT_EQ(wm::Self.formationtype, FM_DEFAULT);
  for (int s = 0; s <= GS_My_Free_Kick; ++s) EXPECT_TRUE(covered[s]) << "state " << s;
}

// Player 7, a central midfielder. In play on, x 30 gives 4-2-4 under own control and 4-3-3 without
// it; x -15 gives 4-3-3 and 5-2-3 respectively; x 40 keeps whatever is in force. Controller 12
// with theirgoalie 1 counts as their goalkeeper holding the ball. Controller 10 with the goalie
// unknown does not.
TEST_F(AgentDispatch, FormationFollowsTheBall) {
  struct Case {
    PlayMode mode;
    float ball_x;
    bool myside_c;
    UNum controller;
    UNum their_goalie;
    FormationType before, after;
    const char* what;
  };
  const Case cases[] = {
      {PM_Play_On, 30, true, -1, -1, FM433, FM424, "play on, x 30, own control"},
      {PM_Play_On, 30, false, -1, -1, FM424, FM433, "play on, x 30, no control"},
      {PM_Play_On, 40, false, -1, -1, FM523, FM523, "play on, x 40, no control: stays"},
      {PM_Play_On, 40, false, -1, -1, FM424, FM424, "play on, x 40, no control: stays 4-2-4"},
      {PM_Play_On, -15, false, -1, -1, FM433, FM523, "play on, x -15, no control"},
      {PM_Play_On, -15, true, -1, -1, FM523, FM433, "play on, x -15, own control"},
      {PM_Their_Kick_In, -25, false, -1, -1, FM433, FM523, "their kick-in, x -25"},
      {PM_Their_Goal_Kick, -25, false, -1, -1, FM523, FM433, "their goal kick, x -25"},
      {PM_My_Goal_Kick, -25, false, -1, -1, FM523, FM433, "own goal kick, x -25"},
      {PM_Their_Free_Kick, -25, false, 12, 1, FM523, FM433, "their goalkeeper holds the ball"},
      {PM_Their_Free_Kick, -25, false, 10, -1, FM433, FM523,
       "team-mate 10 is no goalkeeper while theirs is unknown"},
      {PM_Their_Free_Kick, 10, false, -1, -1, FM523, FM433, "outside play on, x 10"},
      {PM_Before_Kick_Off, 0, false, -1, -1, FM_DEFAULT, FM433, "before kick-off"},
  };
  for (const Case& c : cases) {
    player(7, kMidCentre, false);
    wm::situation.playmode = c.mode;
    wm::situation.myside_c = c.myside_c;
    wm::situation.ballcontroller = c.controller;
    wm::FieldInfo.theirgoalie = c.their_goalie;
    wm::Self.formationtype = c.before;
    ball(c.ball_x, 0, false, 30);
    self_x(-20);
    // A value no table holds shows whether the role was reassigned.
    wm::Self.aggressiveness = 0.123f;
    behave();
    EXPECT_EQ(wm::Self.formationtype, c.after) << c.what;
    if (c.before == c.after) {
      EXPECT_FLOAT_EQ(wm::Self.aggressiveness, 0.123f)
          << c.what << ": roles reassigned without a change";
    } else {
      // A changed formation reassigns the role, and this test expects player 7 to take entry 6 of
      // FP_aggressiveness.
      EXPECT_FLOAT_EQ(wm::Self.aggressiveness, FieldParam::FP_aggressiveness[6]) << c.what;
    }
  }
}

// The steps of a case run as consecutive cycles with nothing reset between them, so the raise and
// the flag carry over. Number 7 at x beyond 5, holding the ball or being the most promising
// controller, goes from 0.55 to 0.8 and the flag is set. Both revert once the ball is more than 10
// m away: 11 reverts, 9 keeps. Number 9 keeps the raise. Number 10 beyond -8 gets 0.8 without the
// flag.
TEST_F(AgentDispatch, AttacknessNearTheBall) {
  struct Step {
    float self_x;
    bool kickable;
    UNum promising;
    float ball_distance;
    float attackness;  // after the cycle
    bool changed;      // wm::change_attackness after the cycle
  };
  struct Case {
    int number;
    float attackness;
    std::vector<Step> steps;
    const char* what;
  };
  const Case cases[] = {
      {7, 0.55f, {{10, true, -1, 0.5f, 0.8f, true}, {10, false, -1, 11, 0.55f, false}},
       "number 7 raised at the ball, restored once 10 m away"},
      {7, 0.55f, {{10, true, -1, 0.5f, 0.8f, true}, {10, false, -1, 9, 0.8f, true}},
       "still within 10 m: kept"},
      {7, 0.55f, {{10, false, 7, 3, 0.8f, true}}, "most promising controller"},
      {7, 0.55f, {{10, false, 8, 3, 0.55f, false}}, "another one is the most promising"},
      {7, 0.55f, {{5, true, -1, 0.5f, 0.55f, false}}, "x 5 is not beyond 5"},
      {9, 0.55f, {{10, true, -1, 0.5f, 0.8f, true}, {10, false, -1, 20, 0.8f, true}},
       "number 9 keeps the raise"},
      {10, 0.55f, {{-7, false, -1, 30, 0.8f, false}, {-7, false, -1, 30, 0.8f, false}},
       "number 10 beyond -8: 0.8 every cycle"},
      {10, 0.55f, {{-9, false, -1, 30, 0.55f, false}}, "number 10 behind -8"},
      {7, 0.3f, {{10, true, -1, 0.5f, 0.3f, false}}, "a back is not raised"},
  };
  wm::situation.playmode = PM_Play_On;
  for (const Case& c : cases) {
    player(c.number, kMidCentre, false);
    wm::Self.attackness = c.attackness;
    wm::Self.formationtype = FM433;
    // The flag is cleared per case, so each case's first cycle starts unraised.
    wm::change_attackness = false;
    int n = 0;
    for (const Step& s : c.steps) {
      self_x(s.self_x);
      ball(0, 0, s.kickable, s.ball_distance);
      wm::situation.most_promising_controller = s.promising;
      behave();
      EXPECT_FLOAT_EQ(wm::Self.attackness, s.attackness) << c.what << ", cycle " << n;
      EXPECT_EQ(wm::change_attackness, s.changed) << c.what << ", cycle " << n;
      ++n;
    }
  }
}

// A ball distance below 10 lifts effort_max_power from 40 to 100. Exactly 10 and 25 leave it at
// 40.
TEST_F(AgentDispatch, DashLimitLiftedNearTheBall) {
  struct Case {
    float distance;
    float expect;
  };
  const Case cases[] = {{9.9f, 100}, {10, 40}, {25, 40}};
  for (const Case& c : cases) {
    Skill::action.effort_max_power = 40;
    ball(-40, 0, false, c.distance);
    behave();
    EXPECT_FLOAT_EQ(Skill::action.effort_max_power, c.expect) << "ball at " << c.distance;
  }
  // Skill::action is shared by every test in the binary, so the limit is put back to 100
  // afterwards.
  Skill::action.effort_max_power = 100;
}

}  // namespace
