/*
 * Tests the sensory parser's message dispatch and its body-sense storage, covering arm, focus and
 * tackle. Further tests cover clock-stop detection, repeated sights, init replies, sight intervals
 * per view mode, and identification of new sights. Most messages are lines fetched by prefix from
 * recorded server logs through the shared parser fixture. Tests reset state between rows with
 * Prepare or RestoreInitialState, so one row's cycle or side cannot leak into the next.
 */
#include "protocol/sensory.h"

#include <string>
#include <vector>

#include "runtime/client_param.h"
#include "runtime/server_param.h"
#include "tests/protocol/parser_fixture.h"
#include "tests/support/recording_lines.h"

namespace {

using parsertest::ParserTest;
using testsupport::FirstRecordingText;
using testsupport::RecordingTexts;

// Recorded server logs; lines are selected from them by message prefix.
const char* const kStartup = "v9.45-player-startup.txt";
const char* const kGame = "v9.45-game1-player-other-messages.txt";
const char* const kViews = "v9.45-view-modes.txt";

using SensoryTest = ParserTest;

// Each row resets the parser and then primes LastSenseType with Hear_Msg. A No_Msg row therefore
// passes only if parsing sets No_Msg itself rather than keeping the old type.
TEST_F(SensoryTest, TellsEveryRecordedMessageKind) {
  struct Case {
    std::string message;
    SenseType kind;
  };
  // ok, warning, error and init replies give No_Msg, as do truncated texts, a negative cycle and
  // an eleven-digit cycle.
  const std::vector<Case> cases = {
      {FirstRecordingText(kStartup, "(see "), See_Msg},
      {FirstRecordingText(kStartup, "(sense_body "), Sense_Msg},
      {FirstRecordingText(kGame, "(hear "), Hear_Msg},
      {FirstRecordingText(kStartup, "(server_param "), SP_Msg},
      {FirstRecordingText(kStartup, "(player_param "), PP_Msg},
      {FirstRecordingText(kStartup, "(player_type "), PT_Msg},
      {FirstRecordingText(kGame, "(change_player_type "), CPT_Msg},
      {FirstRecordingText(kGame, "(score "), SC_Msg},
      {FirstRecordingText(kGame, "(ok "), No_Msg},
      {FirstRecordingText(kGame, "(warning "), No_Msg},
      {FirstRecordingText("v9.45-refused-init-replies.txt", "(error "), No_Msg},
      {FirstRecordingText(kStartup, "(init "), No_Msg},
      {"(fullstate 3 (ball 1 2 0 0))", FI_Msg},
      {"", No_Msg},
      {"(", No_Msg},
      {"(se", No_Msg},
      {"(see", No_Msg},  // no cycle
      {"(see -4 ((b) 3 4))", No_Msg},
      {"(sense_body 99999999999 (view_mode high normal))", No_Msg},
  };
  for (const Case& c : cases) {
    // A recorded row of one character or less means the recording lacked the prefix; that is
    // tolerated only for No_Msg rows.
    ASSERT_TRUE(c.message.size() > 1 || c.kind == No_Msg) << "fixture line missing";
    sensory.RestoreInitialState();
    sensory.LastSenseType = Hear_Msg;
    Parse(c.message);
    EXPECT_EQ(sensory.LastSenseType, c.kind) << c.message.substr(0, 40);
  }
}

TEST_F(SensoryTest, StoresTheRecordedBodySenses) {
  struct Case {
    VIEWQUALITY quality;
    VIEWWIDTH width;
    float stamina, effort, speed, speed_dir, head;
    int kicks, dashes, turns, says, necks;
  };
  // The body senses of the view-mode recording, in order.
  const Case cases[] = {
      {VQ_Low, VW_Normal, 8000, 0.804816f, 0, 41, 0, 0, 0, 2, 0, 2},
      {VQ_High, VW_Narrow, 7308.55f, 0.804816f, 0.12f, -3, 0, 0, 20, 5, 5, 11},
      {VQ_Low, VW_Wide, 6042.12f, 0.804816f, 0.29f, -6, 6, 0, 45, 6, 10, 16},
      {VQ_High, VW_Normal, 5292.34f, 0.804816f, 0.08f, -61, 59, 0, 65, 10, 15, 24},
  };
  // Only the first four body senses are compared, and ASSERT_GE stops the test if the recording
  // has fewer.
  const std::vector<std::string> senses = RecordingTexts(kViews, "(sense_body ");
  ASSERT_GE(senses.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    Parse(senses[i]);
    ASSERT_TRUE(sensory.LastMsgIsSense());
    // Body senses are stored per cycle and read back by the cycle just parsed.
    const SenseBodyInfo& sb = sensory.GetSenseBodyInfo(sensory.LastSenseTime);
    SCOPED_TRACE(senses[i].substr(0, 60));
    EXPECT_EQ(sensory.ViewQuality, c.quality);
    EXPECT_EQ(sensory.ViewWidth, c.width);
    EXPECT_EQ(sb.view_qual, c.quality);
    EXPECT_EQ(sb.view_width, c.width);
    EXPECT_FLOAT_EQ(sb.stamina, c.stamina);
    EXPECT_FLOAT_EQ(sb.effort, c.effort);
    EXPECT_FLOAT_EQ(sb.speed, c.speed);
    EXPECT_FLOAT_EQ(sb.rel_spd_angle, c.speed_dir);
    EXPECT_FLOAT_EQ(sb.head_angle, c.head);
    EXPECT_EQ(sb.kicks, c.kicks);
    EXPECT_EQ(sb.dashes, c.dashes);
    EXPECT_EQ(sb.turns, c.turns);
    EXPECT_EQ(sb.says, c.says);
    EXPECT_EQ(sb.turn_necks, c.necks);
    // The stored record is stamped with the cycle it was filed under.
    EXPECT_EQ(sb.time, sensory.LastSenseTime);
    // Left player 4 attends to team-mate 3 from the second body sense on.
    EXPECT_EQ(sb.Focus, i == 0 ? -1 : 3);
    EXPECT_TRUE(sensory.NewSenseInfo);
  }
  // The view before the latest one is kept.
  EXPECT_EQ(sensory.LastViewWidth, VW_Wide);
}

// The focus target maps to a player slot: team-mates are 1..11 and opponents 11 plus their number.
// A left agent focusing on r 5 gets 16, a right agent gets 5, and none, 12 or side x give -1.
TEST_F(SensoryTest, ReadsArmFocusAndTackleEntries) {
  struct Case {
    char my_side;
    const char* tail;
    int moveable, expires;
    float tx, ty;
    int arms, focus, focuses, tackle_expires, tackles;
  };
  const Case cases[] = {
      {'l', "(arm (movable 2) (expires 17) (target 12.5 -30) (count 3)) (focus (target none) (count 0)) (tackle (expires 4) (count 6))",
       2, 17, 12.5f, -30, 3, -1, 0, 4, 6},
      {'l', "(arm (movable 0) (expires 0) (target 0 0) (count 0)) (focus (target r 5) (count 2)) (tackle (expires 0) (count 1))",
       0, 0, 0, 0, 0, 16, 2, 0, 1},
      {'r', "(arm (movable 0) (expires 0) (target 0 0) (count 0)) (focus (target r 5) (count 2)) (tackle (expires 0) (count 1))",
       0, 0, 0, 0, 0, 5, 2, 0, 1},
      // A uniform number outside 1..11 is no focus.
      {'l', "(arm (movable 0) (expires 0) (target 0 0) (count 0)) (focus (target r 12) (count 2)) (tackle (expires 0) (count 1))",
       0, 0, 0, 0, 0, -1, 2, 0, 1},
      {'l', "(arm (movable 0) (expires 0) (target 0 0) (count 0)) (focus (target x 3) (count 2)) (tackle (expires 0) (count 1))",
       0, 0, 0, 0, 0, -1, 2, 0, 1},
  };
  // The pre-increment gives each row its own cycle, 11 to 15.
  int cycle = 10;
  for (const Case& c : cases) {
    // Prepare rebuilds the model for the row's side, which the focus mapping depends on.
    Prepare(c.my_side, 4);
    const std::string text = "(sense_body " + std::to_string(++cycle) +
                             " (view_mode high normal) (stamina 7000 0.9) (speed 0.5 10) (head_angle -20) "
                             "(kick 1) (dash 2) (turn 3) (say 4) (turn_neck 5) (catch 6) (move 7) (change_view 8) " +
                             c.tail + ")";
    Parse(text);
    const SenseBodyInfo& sb = sensory.GetSenseBodyInfo(cycle);
    SCOPED_TRACE(c.tail);
    EXPECT_EQ(sb.ArmMoveable, c.moveable);
    EXPECT_EQ(sb.ArmExpires, c.expires);
    EXPECT_FLOAT_EQ(sb.ArmTarget.x, c.tx);
    EXPECT_FLOAT_EQ(sb.ArmTarget.y, c.ty);
    EXPECT_EQ(sb.Arms, c.arms);
    EXPECT_EQ(sb.Focus, c.focus);
    EXPECT_EQ(sb.Focuses, c.focuses);
    EXPECT_EQ(sb.TackleExpire, c.tackle_expires);
    EXPECT_EQ(sb.Tackles, c.tackles);
    // turn_neck comes from the part every row shares; this check shows it still reads 5 once the
    // row's tail follows.
    EXPECT_EQ(sb.turn_necks, 5);
  }
}

// Unreadable view words leave the earlier view in place, yet the sense is still stored at cycle 4.
TEST_F(SensoryTest, UnknownViewWordsKeepTheView) {
  Parse("(sense_body 3 (view_mode low wide) (stamina 8000 1) (speed 0 0) (head_angle 0))");
  Parse("(sense_body 4 (view_mode xxxx yyyyyy) (stamina 8000 1) (speed 0 0) (head_angle 0))");
  EXPECT_EQ(sensory.ViewQuality, VQ_Low);
  EXPECT_EQ(sensory.ViewWidth, VW_Wide);
  EXPECT_EQ(sensory.LastSenseTime, 4);
}

TEST_F(SensoryTest, ClockStopsWhileTheCycleRepeats) {
  // The recorded start-up: body senses of cycle 0 before kick-off, then of
  // cycles 1, 2, ...
  const std::vector<std::string> senses = RecordingTexts(kStartup, "(sense_body ");
  ASSERT_GT(senses.size(), 20u);
  // previous starts at the LatestTime left by SetUp.
  Time previous = sensory.LatestTime;
  bool restarted = false;
  bool first = true;
  for (const std::string& text : senses) {
    const Time t = get_int(text.c_str());
    // The clock state is captured before parsing so that a restart can be told apart.
    const bool was_stopped = wm::situation.ClockStopped;
    Parse(text);
    SCOPED_TRACE(text.substr(0, 20));
    // The clock counts as stopped exactly when this sense repeats the previous cycle.
    EXPECT_EQ(wm::situation.ClockStopped, t == previous);
    EXPECT_EQ(sensory.LatestTime, t);
    // The first sense is excluded because previous then holds the initial LatestTime, not a parsed
    // cycle.
    if (t == previous && !first) {
      // The repeat is stored too: both slots hold the cycle.
      EXPECT_EQ(sensory.PrevSenseTime, t);
      EXPECT_EQ(sensory.LastSenseTime, t);
    } else if (was_stopped) {
      // A new cycle right after a stopped clock is a restart, and the recording must contain at
      // least one.
      restarted = true;
    }
    previous = t;
    first = false;
  }
  EXPECT_TRUE(restarted);
}

// While the clock runs, a second sight of cycle 7 is ignored, so the angle stays 20. A repeated
// body sense stops the clock, after which the repeat is parsed and flagged.
TEST_F(SensoryTest, RepeatedSightParsedOnlyWhileTheClockStands) {
  Parse("(sense_body 7 (view_mode high normal) (stamina 8000 1) (speed 0 0) (head_angle 0))");
  ASSERT_FALSE(wm::situation.ClockStopped);
  Parse("(see 7 ((f c) 10 20))");
  EXPECT_TRUE(sensory.NewSight);
  EXPECT_FLOAT_EQ(wm::PitchInfo.Markers[Flag_C].seen_rel_angle(7), 20);
  Parse("(see 7 ((f c) 10 30))");
  EXPECT_FALSE(sensory.TwiceSight);
  EXPECT_FLOAT_EQ(wm::PitchInfo.Markers[Flag_C].seen_rel_angle(7), 20);
  EXPECT_EQ(sensory.PrevSightTime, 7);

  Parse("(sense_body 7 (view_mode high normal) (stamina 8000 1) (speed 0 0) (head_angle 0))");
  ASSERT_TRUE(wm::situation.ClockStopped);
  Parse("(see 7 ((f c) 10 40))");
  EXPECT_TRUE(sensory.TwiceSight);
  EXPECT_TRUE(sensory.Clock_stop_NewSight);
  EXPECT_FLOAT_EQ(wm::PitchInfo.Markers[Flag_C].seen_rel_angle(7), 40);
  // A third sight before the model update starts the flags afresh.
  Parse("(see 7 ((f c) 10 50))");
  EXPECT_TRUE(sensory.NewSight);
  EXPECT_FALSE(sensory.TwiceSight);
  // The third sight also clears NewSenseInfo.
  EXPECT_FALSE(sensory.NewSenseInfo);
}

TEST_F(SensoryTest, InitReplies) {
  struct Case {
    const char* reply;
    bool goalie_option;
    int result;
    char side;
    int number;
    PlayMode mode;
    KickOff_Mode kickoff;
    MarkerType my_goal;
  };
  const std::string goalie_reply = FirstRecordingText("v9.45-goalie-startup.txt", "(init ");
  const std::string player_reply = FirstRecordingText(kStartup, "(init ");
  ASSERT_EQ(goalie_reply, "(init r 1 before_kick_off)");
  ASSERT_EQ(player_reply, "(init l 5 before_kick_off)");
  // A left side before kick-off gives KickOff_Mine and a right side KickOff_Theirs. The reconnect
  // reply takes its number from ServerParam::IP_reconnect, set to 9 below.
  const Case cases[] = {
      {player_reply.c_str(), false, 1, 'l', 5, PM_Before_Kick_Off, KickOff_Mine, Goal_L},
      {goalie_reply.c_str(), true, 1, 'r', 1, PM_Before_Kick_Off, KickOff_Theirs, Goal_R},
      {"(init r 7 before_kick_off)", false, 1, 'r', 7, PM_Before_Kick_Off, KickOff_Theirs, Goal_R},
      {"(init l 3 play_on)", false, 1, 'l', 3, PM_Play_On, KickOff_Mine, Goal_L},
      {"(reconnect r play_on)", false, 1, 'r', 9, PM_Play_On, KickOff_Mine, Goal_R},
      // Refused: no side and number, a number outside 1..11, an unknown side.
      {"(init l 0 play_on)", false, 0, 0, -1, PM_No_Mode, KickOff_Mine, Goal_L},
      {"(init l 12 play_on)", false, 0, 0, -1, PM_No_Mode, KickOff_Mine, Goal_L},
      {"(init x 3 play_on)", false, 0, 0, -1, PM_No_Mode, KickOff_Mine, Goal_L},
      {"(init l", false, 0, 0, -1, PM_No_Mode, KickOff_Mine, Goal_L},
      {"(see 3 ((b) 1 2))", false, 0, 0, -1, PM_No_Mode, KickOff_Mine, Goal_L},
  };
  for (const Case& c : cases) {
    // Prepare(0, -1) sets TheirSide to 'l' because 0 is not 'l', so both sides are zeroed again; a
    // refused reply must then leave side 0 and number -1.
    Prepare(0, -1);
    wm::situation.MySide = 0;
    wm::situation.TheirSide = 0;
    ClientParam::goalie = c.goalie_option;
    // The reconnect row expects this value as the agent's number.
    ServerParam::IP_reconnect = 9;
    SCOPED_TRACE(c.reply);
    EXPECT_EQ(sensory.Parse_initialize_message(c.reply), c.result);
    EXPECT_EQ(wm::situation.MySide, c.side);
    EXPECT_EQ(Agent::MyNumber, c.number);
    EXPECT_EQ(LastHeardMode(), c.mode);
    EXPECT_EQ(wm::situation.kickoff_mode, c.kickoff);
    // The opposing side and the goals are checked only for accepted replies.
    if (c.result == 1) {
      EXPECT_EQ(wm::situation.TheirSide, c.side == 'l' ? 'r' : 'l');
      EXPECT_EQ(sensory.MyGoal, c.my_goal);
      EXPECT_EQ(sensory.TheirGoal, c.my_goal == Goal_L ? Goal_R : Goal_L);
    }
  }
  // Every recorded refusal returns 0, sets no number and queues no play mode.
  for (const auto& m : testsupport::RecordingLines("v9.45-refused-init-replies.txt")) {
    Prepare(0, -1);
    wm::situation.MySide = 0;
    EXPECT_EQ(sensory.Parse_initialize_message(m.text.c_str()), 0) << m.text;
    EXPECT_EQ(Agent::MyNumber, -1);
    EXPECT_EQ(wm::situation.num_hearmodes, 0);
  }
}

// The intervals in the table run from 37 to 300 ms: narrow halves the normal width's 150 ms (high
// quality), wide doubles it, and low quality halves again. Narrow at low quality gives 37, with
// the half millisecond dropped.
TEST_F(SensoryTest, SightIntervalByViewMode) {
  struct Case {
    VIEWWIDTH width;
    VIEWQUALITY quality;
    int ms;
  };
  const Case cases[] = {{VW_Narrow, VQ_High, 75}, {VW_Normal, VQ_High, 150}, {VW_Wide, VQ_High, 300},
                        {VW_Narrow, VQ_Low, 37},  {VW_Normal, VQ_Low, 75},   {VW_Wide, VQ_Low, 150}};
  for (const Case& c : cases) {
    EXPECT_EQ(sensory.SightInterval(c.width, c.quality), c.ms) << c.width << " " << c.quality;
  }
  // MySightInterval uses the view from the last body sense: low narrow gives 37.
  Parse("(sense_body 2 (view_mode low narrow) (stamina 8000 1) (speed 0 0) (head_angle 0))");
  EXPECT_EQ(sensory.MySightInterval(), 37);
}

// IdentifyNewSights lists, in cycle order, the sight cycles not identified before. It also sets
// updated_sight_time for both the parser and Self.
TEST_F(SensoryTest, SightsAreIdentifiedInCycleOrderOnce) {
  Parse("(sense_body 20 (view_mode high normal) (stamina 8000 1) (speed 0 0) (head_angle 0))");
  Parse("(see 20 ((p \"TeamB\") 30 5))");
  Parse("(sense_body 21 (view_mode high normal) (stamina 8000 1) (speed 0 0) (head_angle 0))");
  Parse("(see 21 ((p \"TeamB\") 31 5))");
  sensory.IdentifyNewSights();
  ASSERT_EQ(sensory.updated_sight.Num_datas(), 2);
  EXPECT_EQ(sensory.updated_sight.Data(0), 20);
  EXPECT_EQ(sensory.updated_sight.Data(1), 21);
  EXPECT_EQ(sensory.updated_sight_time, 21);
  EXPECT_EQ(wm::Self.updated_sight_time, 21);
  // Nothing new since: nothing is identified again.
  sensory.IdentifyNewSights();
  // A second call with nothing new leaves the list empty.
  EXPECT_EQ(sensory.updated_sight.Num_datas(), 0);
  // A cycle without a sight is skipped.
  Parse("(sense_body 23 (view_mode high normal) (stamina 8000 1) (speed 0 0) (head_angle 0))");
  // Cycle 22 had no sight, so only 23 is listed.
  Parse("(see 23 ((b) 3 4))");
  sensory.IdentifyNewSights();
  ASSERT_EQ(sensory.updated_sight.Num_datas(), 1);
  EXPECT_EQ(sensory.updated_sight.Data(0), 23);
}

}  // namespace
