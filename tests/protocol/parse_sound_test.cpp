/*
 * Drives the sound parser through the parser fixture: Prepare sets the side and uniform number,
 * Parse reads one hear message, and the tests inspect the sensory state, the queued play modes and
 * the world-model situation. Referee words are mapped relative to the player's side into queued
 * modes, scores, kick-off mode, cheer, the end of the match and a red card for this player.
 * Unknown or incomplete referee words change nothing and name themselves once on stderr. Team-mate
 * messages reach the auditory system only when whole, and the own online coach's freeform text
 * sets the opponents' player types.
 */
#include "protocol/parse_sound_v8.h"

#include <regex>
#include <string>
#include <vector>

#include "runtime/client_param.h"
#include "runtime/server_param.h"
#include "tests/protocol/parser_fixture.h"
#include "tests/support/recording_lines.h"

namespace {

using parsertest::ParserTest;

using ParseSoundTest = ParserTest;

TEST_F(ParseSoundTest, RefereeWordsForBothSides) {
  struct Case {
    char side;
    const char* word;
    PlayMode mode;  // PM_No_Mode: nothing queued
    int my_score, their_score;
    int kickoff;  // -1: not set
    bool cheer;
  };
  // Plain int copies so the kickoff field can hold -1 for "not set" beside the two modes.
  constexpr int kMine = KickOff_Mine;
  constexpr int kTheirs = KickOff_Theirs;
  // For fault words (back_pass, catch_fault, free_kick_fault, offside and the fouls) the suffix
  // names the offender, so the mode goes to the other side; for kick words such as corner_kick,
  // kick_in and goal_kick the suffix names the side that takes it.
  const Case cases[] = {
      {'l', "before_kick_off", PM_Before_Kick_Off, 0, 0, -1, false},
      {'l', "back_pass_l", PM_Their_BackPass, 0, 0, -1, false},
      {'l', "back_pass_r", PM_My_BackPass, 0, 0, -1, false},
      {'r', "back_pass_l", PM_My_BackPass, 0, 0, -1, false},
      {'l', "catch_fault_l", PM_Their_catchfault_kick, 0, 0, -1, false},
      {'l', "catch_fault_r", PM_My_catchfault_kick, 0, 0, -1, false},
      {'l', "catch_fault_x", PM_No_Mode, 0, 0, -1, false},
      {'l', "corner_kick_l", PM_My_Corner_Kick, 0, 0, -1, false},
      {'r', "corner_kick_l", PM_Their_Corner_Kick, 0, 0, -1, false},
      {'l', "drop_ball", PM_Drop_Ball, 0, 0, -1, false},
      {'l', "free_kick_l", PM_My_Free_Kick, 0, 0, -1, false},
      {'l', "free_kick_r", PM_Their_Free_Kick, 0, 0, -1, false},
      {'l', "free_kick_fault_l", PM_Their_Free_Kick_Fault, 0, 0, -1, false},
      {'r', "free_kick_fault_l", PM_My_Free_Kick_Fault, 0, 0, -1, false},
      {'l', "foul_l", PM_No_Mode, 0, 0, -1, false},
      // Fouls and illegal defence name the offender: the other side's free
      // kick follows, after a pause the free kick's mode already covers.
      {'l', "foul_charge_l", PM_Their_Free_Kick, 0, 0, -1, false},
      {'l', "foul_charge_r", PM_My_Free_Kick, 0, 0, -1, false},
      {'r', "foul_charge_l", PM_My_Free_Kick, 0, 0, -1, false},
      {'r', "foul_push_r", PM_Their_Free_Kick, 0, 0, -1, false},
      {'l', "foul_multiple_attack_r", PM_My_Free_Kick, 0, 0, -1, false},
      {'l', "foul_ballout_l", PM_Their_Free_Kick, 0, 0, -1, false},
      {'l', "illegal_defense_l", PM_Their_Free_Kick, 0, 0, -1, false},
      {'r', "illegal_defense_l", PM_My_Free_Kick, 0, 0, -1, false},
      {'l', "foul_charge_x", PM_No_Mode, 0, 0, -1, false},
      {'l', "first_half_over", PM_Half_Time, 0, 0, -1, false},
      {'l', "human_judge", PM_No_Mode, 0, 0, -1, false},
      {'l', "pause", PM_No_Mode, 0, 0, -1, false},
      {'l', "yellow_card_l_9", PM_No_Mode, 0, 0, -1, false},
      {'r', "red_card_l_2", PM_No_Mode, 0, 0, -1, false},
      {'l', "goal_kick_l", PM_My_Goal_Kick, 0, 0, -1, false},
      {'r', "goal_kick_l", PM_Their_Goal_Kick, 0, 0, -1, false},
      {'l', "goalie_catch_ball_l", PM_My_Goalie_Free_Kick, 0, 0, -1, false},
      {'l', "goalie_catch_ball_r", PM_Their_Goalie_Free_Kick, 0, 0, -1, false},
      {'r', "goal_r_2", PM_Before_Kick_Off, 1, 0, kTheirs, true},
      {'r', "goal_l_1", PM_Before_Kick_Off, 0, 1, kMine, false},
      {'l', "goal_l_1", PM_Before_Kick_Off, 1, 0, kTheirs, true},
      {'l', "goal_x_1", PM_No_Mode, 0, 0, -1, false},
      {'l', "half_time", PM_Half_Time, 0, 0, kTheirs, false},
      {'r', "half_time", PM_Half_Time, 0, 0, kMine, false},
      {'l', "indirect_free_kick_l", PM_My_indirect_free_kick, 0, 0, -1, false},
      {'l', "indirect_free_kick_r", PM_Their_indirect_free_kick, 0, 0, -1, false},
      {'l', "kick_in_l", PM_My_Kick_In, 0, 0, -1, false},
      {'r', "kick_in_l", PM_Their_Kick_In, 0, 0, -1, false},
      {'l', "kick_off_l", PM_My_Kick_Off, 0, 0, -1, false},
      {'l', "kick_off_r", PM_Their_Kick_Off, 0, 0, -1, false},
      {'l', "kick_xyz", PM_No_Mode, 0, 0, -1, false},
      {'l', "offside_l", PM_Their_Offside_Kick, 0, 0, -1, false},
      {'l', "offside_r", PM_My_Offside_Kick, 0, 0, -1, false},
      {'l', "play_on", PM_Play_On, 0, 0, -1, false},
      {'l', "penalty_ready_l", PM_PenaltyReady_My, 0, 0, -1, false},
      {'l', "penalty_ready_r", PM_PenaltyReady_Their, 0, 0, -1, false},
      {'r', "penalty_taken_r", PM_PenaltyTaken_My, 0, 0, -1, false},
      {'l', "penalty_taken_r", PM_PenaltyTaken_Their, 0, 0, -1, false},
      {'l', "penalty_score_l", PM_PenaltyScore_My, 1, 0, -1, false},
      {'l', "penalty_score_r", PM_PenaltyScore_Their, 0, 1, -1, false},
      {'l', "penalty_miss_l", PM_PenaltyMiss_My, 0, 1, -1, false},
      {'l', "penalty_miss_r", PM_PenaltyMiss_Their, 1, 0, -1, false},
      {'l', "penalty_foul_l", PM_PenaltyFoul_My, 0, 0, -1, false},
      {'r', "penalty_foul_l", PM_PenaltyFoul_Their, 0, 0, -1, false},
      {'l', "penalty_winner_l", PM_No_Mode, 0, 0, -1, false},
      {'l', "time_up", PM_Time_Up, 0, 0, -1, false},
      {'l', "time_up_without_a_team", PM_Time_Up, 0, 0, -1, false},
      {'l', "time_over", PM_No_Mode, 0, 0, -1, false},
      {'l', "time_extended", PM_Extended_Time, 0, 0, kMine, false},
      {'r', "time_extended", PM_Extended_Time, 0, 0, kTheirs, false},
      {'l', "training", PM_No_Mode, 0, 0, -1, false},
      {'l', "Play_on", PM_No_Mode, 0, 0, -1, false},
      {'l', "zzz", PM_No_Mode, 0, 0, -1, false},
      {'l', "", PM_No_Mode, 0, 0, -1, false},
      {'l', "p", PM_No_Mode, 0, 0, -1, false},
  };
  // Each word from either kick-off mode, so a mode the word sets shows.
  for (const Case& c : cases) {
    for (const KickOff_Mode before : {KickOff_Mine, KickOff_Theirs}) {
      // Prepare runs inside the loop so scores, queued modes and flags start fresh for every word
      // and every kick-off mode.
      Prepare(c.side, 3);
      wm::situation.kickoff_mode = before;
      // The 42 of the hearing must come back as LastSoundTime.
      Parse(std::string("(hear 42 referee ") + c.word + ")");
      SCOPED_TRACE(std::string(1, c.side) + " " + c.word);
      EXPECT_EQ(sensory.LastSenseType, Hear_Msg);
      EXPECT_EQ(sensory.LastSoundTime, 42);
      EXPECT_TRUE(sensory.NewSound);
      // A referee word is not a team message, so no non-empty sound is reported.
      EXPECT_FALSE(sensory.LastMsgIsNonemptySound());
      EXPECT_EQ(LastHeardMode(), c.mode);
      // A known mode word queues exactly one mode; any other word queues none.
      EXPECT_EQ(wm::situation.num_hearmodes, c.mode == PM_No_Mode ? 0 : 1);
      // Modes are queued, never applied here.
      EXPECT_EQ(wm::situation.playmode, PM_No_Mode);
      EXPECT_EQ(wm::situation.MyScore, c.my_score);
      EXPECT_EQ(wm::situation.TheirScore, c.their_score);
      // A kickoff of -1 means the mode must stay the one set before the parse.
      EXPECT_EQ(static_cast<int>(wm::situation.kickoff_mode), c.kickoff == -1 ? before : c.kickoff);
      EXPECT_EQ(wm::cheer, c.cheer);
    }
  }
}

// Whatever the referee of today's server says to a player is taken without
// an error text; only words it never says are named unknown.
TEST_F(ParseSoundTest, EveryWordOfTodaysRefereeIsKnown) {
  // Play modes announced as they change, then the referee's other calls.
  const char* const known[] = {
      "before_kick_off", "time_over", "play_on", "kick_off_l", "kick_in_r", "free_kick_l",
      "corner_kick_r", "goal_kick_l", "drop_ball", "offside_r", "penalty_kick_l", "first_half_over",
      "pause", "human_judge", "foul_charge_l", "foul_charge_r", "foul_push_l", "foul_push_r",
      "foul_multiple_attack_l", "foul_ballout_r", "back_pass_l", "free_kick_fault_r", "catch_fault_l",
      "indirect_free_kick_r", "penalty_setup_l", "penalty_ready_r", "penalty_taken_l", "penalty_miss_r",
      "penalty_score_l", "illegal_defense_l", "illegal_defense_r", "time_up", "time_up_without_a_team",
      "time_extended", "half_time", "goal_l_1", "goal_r_12", "goalie_catch_ball_r", "yellow_card_l_9",
      "red_card_r_11", "foul_l", "penalty_onfield_l", "penalty_foul_r", "penalty_winner_l", "penalty_draw",
      "training", "training Keepaway 1"};
  for (const char side : {'l', 'r'}) {
    for (const char* word : known) {
      Prepare(side, 9);
      // Errors are shown so any unknown-word line would appear in the capture and fail the
      // empty-string check.
      ClientParam::show_errors = true;
      ::testing::internal::CaptureStderr();
      Parse(std::string("(hear 2515 referee ") + word + ")");
      EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << side << " " << word;
    }
  }
  // Restored here because the loop leaves it on for later tests.
  ClientParam::show_errors = false;
}

// The end of the match is the referee's own word, not the same characters
// in anyone else's hearing.
TEST_F(ParseSoundTest, OnlyTheRefereeSaysTimeOver) {
  struct Case {
    const char* hearing;
    bool over;
  };
  // Only the first hearing comes from the referee; the others carry the same characters inside a
  // team-mate's, an opponent's or a coach's quoted text, and time_up is a different word.
  const Case cases[] = {
      {"(hear 6000 referee time_over)", true},
      {"(hear 6000 -30 our 7 \" referee time_over)\")", false},
      {"(hear 6000 30 opp \" referee time_over)\")", false},
      {"(hear 6000 online_coach_left (freeform \" referee time_over)\"))", false},
      {"(hear 6000 referee time_up)", false},
  };
  for (const Case& c : cases) {
    Prepare('l', 3);
    Parse(c.hearing);
    EXPECT_EQ(sensory.time_over, c.over) << c.hearing;
  }
}

// Only a whole hearing is the referee's: one cut short after its word, or
// with more after it, changes nothing (the end of the match included) and
// is named once on the error sink; blanks after the closing parenthesis are
// no more text.
TEST_F(ParseSoundTest, ARefereeHearingThatDoesNotEndAfterItsWordIsNotTaken) {
  struct Case {
    const char* hearing;
    const char* said;  // the error line; empty: none, the word is taken
  };
  // A blank before the end, a second word, text or a second parenthesis after the closing one all
  // count as not ending; only blanks, a newline included, may follow the closing parenthesis.
  const Case cases[] = {
      {"(hear 6000 referee time_over", "referee hearing does not end after 'time_over'\n"},
      {"(hear 6000 referee time_over ", "referee hearing does not end after 'time_over'\n"},
      {"(hear 6000 referee time_over time_over)", "referee hearing does not end after 'time_over'\n"},
      {"(hear 6000 referee time_over)x", "referee hearing does not end after 'time_over'\n"},
      {"(hear 6000 referee time_over))", "referee hearing does not end after 'time_over'\n"},
      {"(hear 6000 referee play_o", "referee hearing does not end after 'play_o'\n"},
      {"(hear 6000 referee goal_r_2", "referee hearing does not end after 'goal_r_2'\n"},
      {"(hear 6000 referee time_over)", ""},
      {"(hear 6000 referee time_over )\n", ""},
  };
  for (const Case& c : cases) {
    Prepare('l', 3);
    ClientParam::show_errors = true;
    ::testing::internal::CaptureStderr();
    Parse(c.hearing);
    const std::string said = ::testing::internal::GetCapturedStderr();
    SCOPED_TRACE(c.hearing);
    EXPECT_EQ(said, c.said);
    // The word is taken exactly when no error line was printed.
    const bool taken = c.said[0] == '\0';
    EXPECT_EQ(sensory.time_over, taken);
    // Even the truncated known words play_o and goal_r_2 queue no mode and add no goal.
    EXPECT_EQ(wm::situation.num_hearmodes, 0);
    EXPECT_EQ(wm::situation.TheirScore, 0);
  }
  ClientParam::show_errors = false;
}

// The referee's red card for this player (its side and its number) is
// noted: the server sends a player sent off nothing more.
TEST_F(ParseSoundTest, ARedCardForThisPlayerIsNoted) {
  struct Case {
    const char* hearing;
    bool sent_off;
  };
  // Only side l with number 3 matches the prepared player; 13 is not read as 3, an overlong number
  // matches nothing, and the same text inside a team message does not count.
  const Case cases[] = {
      {"(hear 100 referee red_card_l_3)", true},
      {"(hear 100 referee red_card_r_3)", false},
      {"(hear 100 referee red_card_l_4)", false},
      {"(hear 100 referee red_card_l_13)", false},
      {"(hear 100 referee red_card_l_99999999999999999999)", false},
      {"(hear 100 referee yellow_card_l_3)", false},
      {"(hear 100 -30 our 7 \"x referee red_card_l_3)\")", false},
  };
  for (const Case& c : cases) {
    Prepare('l', 3);
    Parse(c.hearing);
    EXPECT_EQ(sensory.sent_off, c.sent_off) << c.hearing;
  }
}

// A word is the referee's only as a whole: a word it never says, however
// close to one of its words, leaves play mode, score and kick-off as they
// were and is named once on the error sink.
TEST_F(ParseSoundTest, UnknownRefereeWordsChangeNothingAndAreNamed) {
  struct Case {
    std::string hearing;
    const char* shown;  // the word as the error line names it
  };
  // A word of 40 characters, which the error line shows cut short and ending in three dots.
  const std::string long_word(40, 'g');
  const Case cases[] = {
      {"(hear 7 referee goal_l_x)", "goal_l_x"},
      {"(hear 7 referee goal_l)", "goal_l"},
      {"(hear 7 referee goal_l_)", "goal_l_"},
      {"(hear 7 referee hxyz)", "hxyz"},
      {"(hear 7 referee ixyz)", "ixyz"},
      {"(hear 7 referee dxyz)", "dxyz"},
      {"(hear 7 referee bxyz)", "bxyz"},
      {"(hear 7 referee time_overtime)", "time_overtime"},
      {"(hear 7 referee kick_off_)", "kick_off_"},
      {"(hear 7 referee kick_off_lr)", "kick_off_lr"},
      {"(hear 7 referee yellow_card_l)", "yellow_card_l"},
      {"(hear 7 referee foul_charge_x)", "foul_charge_x"},
      {"(hear 7 referee Play_on)", "Play_on"},
      {"(hear 7 referee zebra)", "zebra"},
      {"(hear 7 referee trainingday)", "trainingday"},
      {"(hear 7 referee )", ""},
      {"(hear 7 referee)", ""},
      {"(hear 7 referee " + long_word + ")", "ggggggggggggggggggggggggggggggg..."},
  };
  for (const Case& c : cases) {
    for (const char side : {'l', 'r'}) {
      Prepare(side, 9);
      wm::situation.kickoff_mode = KickOff_Mine;
      ClientParam::show_errors = true;
      ::testing::internal::CaptureStderr();
      Parse(c.hearing);
      const std::string said = ::testing::internal::GetCapturedStderr();
      SCOPED_TRACE(std::string(1, side) + " " + c.hearing);
      // The error line quotes the word as read, empty for a referee hearing without a word.
      EXPECT_EQ(said, "unknown referee word '" + std::string(c.shown) + "'\n");
      EXPECT_EQ(sensory.LastSenseType, Hear_Msg);
      EXPECT_EQ(wm::situation.num_hearmodes, 0);
      EXPECT_EQ(wm::situation.MyScore, 0);
      EXPECT_EQ(wm::situation.TheirScore, 0);
      // The kick-off mode set before the parse must survive the unknown word.
      EXPECT_EQ(wm::situation.kickoff_mode, KickOff_Mine);
      EXPECT_FALSE(wm::cheer);
      EXPECT_FALSE(sensory.time_over);
    }
  }
  ClientParam::show_errors = false;
}

TEST_F(ParseSoundTest, PenaltyShootOutData) {
  // Set to 5 so each penalty_setup can be seen to reset the counter to 0.
  Agent::fm.penaltykick.counter = 5;
  Parse("(hear 300 referee penalty_onfield_l)");
  EXPECT_EQ(LastHeardMode(), PM_Penalty_Onfield_My);
  EXPECT_EQ(wm::situation.PenaltySide, 'l');
  EXPECT_EQ(wm::situation.PenaltyPos, Vector(-41.5f, 0));
  EXPECT_EQ(wm::situation.PenaltygoaliePos, Vector(-48, 0));
  // penalty_onfield starts the counter at 12, so the first own setup yields 11.
  EXPECT_EQ(wm::situation.PenaltyCounter, 12);
  // The own takers count down from 11 and start again after 1.
  const int expected[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 11};
  for (int e : expected) {
    // The queue is emptied before each setup, so every iteration checks only that setup's mode.
    wm::situation.num_hearmodes = 0;
    Parse("(hear 301 referee penalty_setup_l)");
    EXPECT_EQ(LastHeardMode(), PM_PenaltySetup_My);
    EXPECT_EQ(wm::situation.PenaltyCounter, e);
    EXPECT_EQ(Agent::fm.penaltykick.counter, 0);
  }
  Agent::fm.penaltykick.counter = 5;
  Parse("(hear 302 referee penalty_setup_r)");
  EXPECT_EQ(LastHeardMode(), PM_PenaltySetup_Their);
  EXPECT_EQ(wm::situation.PenaltyCounter, 11);
  EXPECT_EQ(Agent::fm.penaltykick.counter, 0);

  // A fresh player for the right side's shoot-out, whose positions mirror the left's: 41.5 and 48
  // change sign.
  Prepare('l', 3);
  Parse("(hear 300 referee penalty_onfield_r)");
  EXPECT_EQ(LastHeardMode(), PM_Penalty_Onfield_Their);
  EXPECT_EQ(wm::situation.PenaltySide, 'r');
  EXPECT_EQ(wm::situation.PenaltyPos, Vector(41.5f, 0));
  EXPECT_EQ(wm::situation.PenaltygoaliePos, Vector(48, 0));
}

TEST_F(ParseSoundTest, RecordedGameHearings) {
  // Left player 3 of a whole game: referee, own voice, team-mates with and
  // without a message, opponents, the coaches.
  const std::regex teammate_message(R"(^\(hear \d+ -?\d+ our \d+ ".*)");
  int team_messages = 0;
  int referee = 0;
  for (const auto& line : testsupport::RecordingLines("v9.45-game1-player-other-messages.txt")) {
    if (line.text.rfind("(hear ", 0) != 0) continue;
    Prepare('l', 3);
    // -100 marks that the auditory system was not called; a handed-on message overwrites it.
    Perceptron::auditorysystem.parse_time = -100;
    Parse(line.text);
    const bool expect_message = std::regex_match(line.text, teammate_message);
    SCOPED_TRACE(line.text);
    EXPECT_EQ(sensory.LastMsgIsNonemptySound(), expect_message);
    if (expect_message) {
      ++team_messages;
      // The reader took the message for the cycle before the hearing.
      EXPECT_EQ(Perceptron::auditorysystem.parse_time, sensory.LastSoundTime - 1);
      // Five skips " our ", so get_int reads the team-mate's uniform number.
      EXPECT_EQ(sensory.num, get_int(line.text.c_str() + line.text.find(" our ") + 5));
    } else {
      EXPECT_EQ(Perceptron::auditorysystem.parse_time, -100);
    }
    if (line.text.find(" referee ") != std::string::npos) {
      ++referee;
      // A referee line queues a mode unless it is time_over, which queues none.
      EXPECT_TRUE(wm::situation.num_hearmodes > 0 || line.text.find("time_over") != std::string::npos);
    } else {
      EXPECT_EQ(wm::situation.num_hearmodes, 0);
    }
  }
  // Lower bounds keep the test from passing on a recording that holds few or none of the checked
  // hearings.
  EXPECT_GT(team_messages, 10);
  EXPECT_GT(referee, 5);
}

TEST_F(ParseSoundTest, TeamMessagesAreHandedOnOnlyWhenWhole) {
  struct Case {
    const char* hearing;
    bool handed;
  };
  // The parentheses inside the quotes do not end the message; every other case lacks a number, a
  // quote or the "our" side.
  const Case cases[] = {
      {"(hear 15 -30 our 7 \"a(b)c\")", true},
      {"(hear 15 -30 our 7)", false},           // a team-mate heard without a message
      {"(hear 15 -30 our 7 \"abc", false},       // no closing quote
      {"(hear 15 -30 our 12 \"abc\")", false},   // not a uniform number
      {"(hear 15 -30 our \"abc\")", false},      // no number at all
      {"(hear 15 -30 opp \"abc\")", false},
      {"(hear 15 self \"abc\")", false},
      {"(hear 15 -30 our 7 abc)", false},
      {"(hear 15 -30 ou", false},
  };
  for (const Case& c : cases) {
    Prepare('l', 3);
    Perceptron::auditorysystem.parse_time = -100;
    Parse(c.hearing);
    SCOPED_TRACE(c.hearing);
    EXPECT_EQ(sensory.LastMsgIsNonemptySound(), c.handed);
    // A handed-on message is dated one cycle before the hearing: 15 - 1 = 14.
    EXPECT_EQ(Perceptron::auditorysystem.parse_time, c.handed ? 14 : -100);
  }
  // The last case is cut short after its angle, yet -30 was already read from it.
  EXPECT_FLOAT_EQ(sensory.angle, -30);
}

TEST_F(ParseSoundTest, OwnCoachAnnouncesOpponentTypes) {
  struct Case {
    char side;
    const char* hearing;
    bool applied;
  };
  const std::string left = testsupport::FirstRecordingText("v9.45-game1-player-other-messages.txt",
                                                           "(hear 0 online_coach_left");
  const std::string right =
      testsupport::FirstRecordingText("v9.45-goalie-startup.txt", "(hear 0 online_coach_right");
  // The recordings are pinned here because the cases below index into their quoted digits.
  ASSERT_EQ(left, "(hear 0 online_coach_left (freeform \"01234567890\"))");
  ASSERT_EQ(right, "(hear 0 online_coach_right (freeform \"98765432100\"))");
  // A coach's freeform applies only to the side that coach belongs to; an info message, too few
  // digits or a truncated hearing changes no type.
  const Case cases[] = {
      {'l', left.c_str(), true},
      {'r', left.c_str(), false},
      {'r', right.c_str(), true},
      {'l', "(hear 0 online_coach_left (info \"01234567890\"))", false},
      {'l', "(hear 0 online_coach_left (freeform \"0123\"))", false},
      {'l', "(hear 0 online_coach_left (freeform", false},
      {'l', "(hear 0 online_coach_x", false},
  };
  for (const Case& c : cases) {
    Prepare(c.side, 3);
    // Eighteen types told apart by their stamina increase, 40 + type id.
    ServerParam::player_types = 18;
    // Each type gets a distinct stamina increase, 40 plus its id, so an opponent's type can be
    // read back from that field.
    for (int k = 0; k < 18; ++k) wm::playertypes[k].stamina_inc_max = 40.0f + k;
    SCOPED_TRACE(std::string(1, c.side) + c.hearing);
    float before[11];
    for (int i = 0; i < 11; ++i) before[i] = wm::TheirTeam[i].stamina_inc_max;
    Parse(c.hearing);
    // The coach's text sets types but is not reported as a team message.
    EXPECT_FALSE(sensory.LastMsgIsNonemptySound());
    const std::string text = c.hearing;
    const std::size_t q = text.find('"');
    for (int i = 0; i < 11; ++i) {
      // Opponent i takes the type named by the i-th digit after the quote: with "98765432100"
      // opponent 0 gets type 9 and so 49, and opponent 10 gets type 0 and so 40.
      const float expected =
          c.applied ? 40.0f + (text[q + 1 + i] - '0') : before[i];
      EXPECT_FLOAT_EQ(wm::TheirTeam[i].stamina_inc_max, expected) << i;
    }
  }
}

}  // namespace
