#include "runtime/replay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "protocol/message_text.h"
#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/field_param.h"
#include "runtime/network.h"
#include "runtime/replay_writer.h"
#include "runtime/server_param.h"
#include "runtime/weight_file.h"
#include "runtime/world.h"
#include "skills/skill.h"
#include "tests/support/allocation_count.h"
#include "tests/support/test_paths.h"
#include "tests/support/sight_synth.h"
#include "worldmodel/wm.h"

namespace {

// Decisions are counted by the first call each makes.
int g_decisions = 0;
Agent::EntryCall g_counting[Agent::kEntryCount];

int countDecision() {
  ++g_decisions;
  return 0;
}
int nothing() { return 0; }

class Replay : public ::testing::Test {
 protected:
  void SetUp() override {
    ServerParam::RestoreDefaults();
    ClientParam::RestoreDefaults();
    FieldParam::RestoreDefaults();
    RebuildPlayerState();
    // The trained networks when they are there; a missing one only costs a
    // line on the standard error stream.
    PrefixWeightFiles(testsupport::SourcePath("data").c_str());
    path_ = testsupport::UniqueTempPath("replay") + ".mat";
    g_decisions = 0;
  }

  void TearDown() override {
    std::remove(path_.c_str());
    Agent::decision_entries = Agent::kDecisionEntries;
    ClientParam::RestoreDefaults();
  }

  // Replays `text` as the recording; InitInstance_E's result.
  int replay(const std::string& text) {
    std::ofstream(path_, std::ios::binary) << text;
    std::snprintf(ClientParam::matfile, sizeof ClientParam::matfile, "%s", path_.c_str());
    return InitInstance_E();
  }

  // Every decision only counted.
  static void countDecisions() {
    for (auto& call : g_counting) call = nothing;
    g_counting[Agent::kResetBuffer] = countDecision;
    Agent::decision_entries = g_counting;
  }

  std::string path_;
};

int countPrefix(const std::string& path, const std::string& prefix) {
  std::ifstream in(path);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) n += line.find(prefix) != std::string::npos;
  return n;
}

TEST_F(Replay, RecordedGamesRunThroughParserModelAndDecision) {
  struct Case {
    const char* file;
    const char* team;
    char side;
    int number;
    Time last_cycle;     // the last body sense
    PlayMode mode;       // after the last model update
    int my_score, their_score;
  };
  const Case cases[] = {
      {"sight-truth/v9.45-game1-left-1-goalie.txt", "TeamA", 'l', 1, 240, PM_Time_Up, 0, 2},
      {"sight-truth/v9.45-game1-left-2.txt", "TeamA", 'l', 2, 240, PM_Time_Up, 0, 2},
      {"sight-truth/v9.45-game1-right-3.txt", "TeamB", 'r', 3, 240, PM_Time_Up, 2, 0},
      {"sight-truth/v9.45-game1-right-5.txt", "TeamB", 'r', 5, 240, PM_Time_Up, 2, 0},
      {"server-messages/v9.45-player-startup.txt", "TeamA", 'l', 5, 30, PM_Play_On, 0, 0},
      {"server-messages/v9.45-goalie-startup.txt", "TeamB", 'r', 1, 10, PM_Play_On, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    SetUp();
    ClientParam::Number = c.number;
    ClientParam::goalie = c.number == 1;
    std::string recording, error;
    ASSERT_TRUE(ConvertRecording(testsupport::DataPath(c.file), c.team, recording, &error))
        << error;

    ASSERT_EQ(replay(recording), 1)
        << replay_status.failure << " at line " << replay_status.failed_line;
    EXPECT_EQ(replay_status.failed_line, 0);
    const int senses = countPrefix(testsupport::DataPath(c.file), "(sense_body ");
    EXPECT_EQ(replay_status.channel_lines[kReplayUpdate], senses);
    EXPECT_EQ(replay_status.channel_lines[kReplayExec], senses);
    EXPECT_EQ(Network::sock, nullptr);
    EXPECT_STREQ(Perceptron::MyTeamName, c.team);
    EXPECT_EQ(wm::situation.MySide, c.side);
    EXPECT_EQ(Agent::MyNumber, c.number);
    EXPECT_EQ(Perceptron::sensory.LatestTime, c.last_cycle);
    EXPECT_EQ(wm::situation.CurrentTime, c.last_cycle);
    EXPECT_EQ(wm::situation.playmode, c.mode);
    EXPECT_EQ(wm::situation.MyScore, c.my_score);
    EXPECT_EQ(wm::situation.TheirScore, c.their_score);
    // The start-up messages were parsed before the agent's initialisation:
    // the ball took the server's speed limit (3), not the default (2.7).
    EXPECT_FLOAT_EQ(wm::ball.max_speed, 3.0f);
  }
}

// After start-up a cycle's work (parse, update, decision) allocates nothing:
// whole recorded games, field player and goalkeeper, replay without a single
// allocation once the agent is initialised.
TEST_F(Replay, CyclesAllocateNothingAfterStartUp) {
  struct Case {
    const char* file;
    const char* team;
    int number;
  };
  const Case cases[] = {
      {"sight-truth/v9.45-game1-left-1-goalie.txt", "TeamA", 1},
      {"sight-truth/v9.45-game1-right-5.txt", "TeamB", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    SetUp();
    ClientParam::Number = c.number;
    ClientParam::goalie = c.number == 1;
    std::string recording, error;
    ASSERT_TRUE(ConvertRecording(testsupport::DataPath(c.file), c.team, recording, &error))
        << error;
    std::ofstream(path_, std::ios::binary) << recording;
    std::snprintf(ClientParam::matfile, sizeof ClientParam::matfile, "%s", path_.c_str());
    ASSERT_EQ(StartReplay(), 1);
    const long before = AllocationCount();
    OffProc(nullptr);
    const long allocations = AllocationCount() - before;
    EndReplay();
    ASSERT_EQ(replay_status.failed_line, 0) << replay_status.failure;
    EXPECT_GT(replay_status.channel_lines[kReplayExec], 200);
    EXPECT_EQ(allocations, 0);
  }
}

TEST_F(Replay, RecordingsWithoutCyclesOrWithoutInitReply) {
  struct Case {
    const char* file;
    int result;
    int decisions;
  };
  const Case cases[] = {
      {"server-messages/v9.45-game1-player-other-messages.txt", 1, 0},
      {"server-messages/v9.45-game2-goalie-other-messages.txt", 1, 0},
      {"server-messages/v8-player-startup-parameters.txt", 1, 0},
      {"server-messages/v9.45-refused-init-replies.txt", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    SetUp();
    countDecisions();
    std::string recording;
    ASSERT_TRUE(ConvertRecording(testsupport::DataPath(c.file), "TeamA", recording));
    EXPECT_EQ(replay(recording), c.result) << replay_status.failure;
    EXPECT_EQ(g_decisions, c.decisions);
  }
}

// A body sense of cycle t as the server sends it.
std::string senseBody(int t) {
  testsupport::GroundTruth truth;
  truth.cycle = t;
  return testsupport::SenseBody(truth);
}

// A small recording around the lines under test (from line 5 on): the team,
// the init reply, one body sense with its update.
std::string around(const std::string& lines) {
  return "[Init]TeamA\n[Init](init l 2 before_kick_off)\n[Info]" + senseBody(0) + "\n[Upda]\n" +
         lines;
}

TEST_F(Replay, LinesAndTheirChannels) {
  struct Case {
    std::string recording;
    int result;
    int decisions;
    int failed_line;
    const char* what;
  };
  // A datagram as long as the receiver reads (8191 characters); a line as
  // long as the buffer holds, and one character longer.
  const auto hearing = [](std::size_t length) {
    return "(hear 0 referee " + std::string(length - 17, 'x') + ")";
  };
  const std::string full_line = "[Info]" + hearing(StringBuffer::kLineSize - 1 - 6);
  const Case cases[] = {
      {around("[Exec]\n"), 1, 1, 0, "one decision"},
      {around("(p2,t0)[Exec]\n[Exec]\r\n"), 1, 2, 0, "text before [ ignored, CRLF"},
      {around("no channel here\n\n[Exec]\n"), 1, 1, 0, "lines without [ skipped"},
      {around("[Exec]"), 1, 1, 0, "last line without line end"},
      {around("[Exec]\n[Exit]\n[Exec]\n"), 0, 1, 6, "unknown channel stops the replay"},
      {around("[Exe]\n"), 0, 0, 5, "a cut channel name"},
      {around("[Info]" + hearing(8191) + "\n[Exec]\n"), 1, 1, 0, "the longest datagram"},
      {around(full_line + "\n[Exec]\n"), 1, 1, 0, "a line as long as the buffer holds"},
      {around(full_line + "x\n[Exec]\n"), 0, 0, 5, "a line one character longer"},
      {"", 0, 0, 0, "empty recording"},
      {"[Init]TeamA\n[Info](init l 2 before_kick_off)\n[Exec]\n", 0, 0, 2,
       "init reply on another channel"},
      {"[Init]TeamA\n[Init](error no_more_team)\n[Exec]\n", 0, 0, 2, "no init reply"},
      {"[Init]TeamA\n", 0, 0, 1, "no second line"},
      {"[Init]\n[Init](init l 2 before_kick_off)\n", 0, 0, 1, "empty team name"},
      {"[Init]Team A\n[Init](init l 2 before_kick_off)\n", 0, 0, 1, "team name with a blank"},
      {"[Init]Team)(\n[Init](init l 2 before_kick_off)\n", 0, 0, 1,
       "team name that closes a command"},
      {"[Init]" + std::string(30, 'T') + "\n[Init](init l 2 before_kick_off)\n", 0, 0, 1,
       "team name of 30 characters"},
      {"[Init]" + std::string(29, 'T') + "\n[Init](init l 2 before_kick_off)\n[Exec]\n", 1, 1, 0,
       "team name of 29 characters"},
  };
  for (const Case& c : cases) {
    SetUp();
    countDecisions();
    EXPECT_EQ(replay(c.recording), c.result) << c.what;
    EXPECT_EQ(g_decisions, c.decisions) << c.what;
    EXPECT_EQ(replay_status.failed_line, c.failed_line) << c.what;
  }
  SetUp();
  std::snprintf(ClientParam::matfile, sizeof ClientParam::matfile, "%s", "no/such/recording");
  EXPECT_EQ(InitInstance_E(), 0) << "missing recording";
}

TEST_F(Replay, RecordedEffectsAndStamps) {
  struct Case {
    const char* line;
    bool accepted;
    const char* what;
  };
  const Case cases[] = {
      {"[Assi]1 1 7 0.3 -0.1 80", true, "dash effect"},
      {"[Assi]1 2 7 35.5", true, "turn effect"},
      {"[Assi]1 3 7 1.5 0.5 100", true, "kick effect"},
      {"[Assi]1 5 7 -20", true, "neck effect"},
      {"[Assi]1 9 7 12 0", true, "next view: cycle 12, narrow"},
      {"[Assi]0 1 30 60", true, "visual information coming"},
      {"[Assi]0 0", true, "no visual information"},
      {"[Assi]2 0 4294967296000 2 1", true, "view change, event 0"},
      {"[Watch]4294967296001", true, "stamp: 1 s and 1000 us"},
      {"[Assi]3 7", true, "the control thread woke for cycle 7"},
      {"[Assi]4 4294967296001", true, "the clock's reading"},
      {"[Assi]5 1", true, "a burst begins"},
      {"[Assi]5 0", true, "a burst ends"},
      {"[Assi]1 4 7 1", false, "effect kind 4"},
      {"[Assi]1 10 7 1 1", false, "effect kind 10"},
      {"[Assi]1 1 -1 0.3 -0.1 80", false, "negative cycle"},
      {"[Assi]1 1 7 0.3 -0.1", false, "dash without power"},
      {"[Assi]1 1 7 0.3 -0.1 80 5", false, "a number too many"},
      {"[Assi]1 2 7 nan", false, "angle not a number"},
      {"[Assi]1 9 7 12 3", false, "view width 3"},
      {"[Assi]1 9 7 12 -1", false, "view width -1"},
      {"[Assi]2 1 0 1 0", false, "event 1"},
      {"[Assi]2 -1 0 1 0", false, "event -1"},
      {"[Assi]2 0 0 1 2", false, "view quality 2"},
      {"[Assi]2 0 0 3 0", false, "view change to width 3"},
      {"[Assi]2 0 4294967296000000000 1 0", false, "stamp with 10^9 microseconds"},
      {"[Assi]6", false, "unknown kind of entry"},
      {"[Assi]3", false, "wake without a cycle"},
      {"[Assi]3 -1", false, "wake for a negative cycle"},
      {"[Assi]4 -1", false, "negative clock reading"},
      {"[Assi]4 1 2", false, "a number too many"},
      {"[Assi]5 2", false, "neither begin nor end of a burst"},
      {"[Assi]", false, "empty"},
      {"[Assi]0 1 30", false, "visual information without width"},
      {"[Watch]", false, "empty stamp"},
      {"[Watch]12abc", false, "stamp with letters"},
      {"[Watch]-1", false, "negative stamp"},
      {"[Watch]99999999999999999999", false, "stamp past 64 bits"},
  };
  for (const Case& c : cases) {
    SetUp();
    const int result = replay(around(std::string(c.line) + "\n[Exec]\n"));
    EXPECT_EQ(result, c.accepted ? 1 : 0) << c.what;
    EXPECT_EQ(replay_status.failed_line, c.accepted ? 0 : 5) << c.what;
  }

  // What the accepted entries set.
  SetUp();
  ASSERT_EQ(replay(around("[Assi]1 1 7 0.3 -0.1 80\n[Assi]1 2 7 35.5\n"
                          "[Assi]1 3 7 1.5 0.5 100\n[Assi]1 5 7 -20\n[Assi]1 9 7 12 0\n"
                          "[Assi]0 1 30 60\n[Watch]4294967296001\n")),
            1);
  EXPECT_FLOAT_EQ(Skill::action.DashEffect(7).x, 0.3f);
  EXPECT_FLOAT_EQ(Skill::action.DashEffect(7).y, -0.1f);
  EXPECT_FLOAT_EQ(Skill::action.TurnEffect(7), 35.5f);
  EXPECT_FLOAT_EQ(Skill::action.KickEffect(7).x, 1.5f);
  EXPECT_FLOAT_EQ(Skill::action.TurnNeckEffect(7), -20);
  EXPECT_EQ(wm::Self.NextViewCycle.load(), 12);
  EXPECT_EQ(Perceptron::sensory.NextViewWidth.load(), VW_Narrow);
  EXPECT_TRUE(Perceptron::visualsystem.Vinfo_coming);
  EXPECT_FLOAT_EQ(Perceptron::visualsystem.Vcominginfo_angle, 30);
  EXPECT_FLOAT_EQ(Perceptron::visualsystem.Vcominginfo_width, 60);
  EXPECT_EQ(World::stopwatch.cachetime.tv_sec, 1);
  EXPECT_EQ(World::stopwatch.cachetime.tv_usec, 1000);
}

// The replay reads no real clock, and the receiver's bursts are replayed as
// bursts: the view chosen at a sight, and the next view cycle it gives, are
// what the player chose and computed. The body sense of cycle 1 arrives at
// 1.000 s with a wide view; the view wanted is normal (a sight every 150 ms),
// so the sight of cycle 1 (at 1.010 s) changes it, and the next sight comes
// in cycle 1 + (150 + ms from the body sense to the change) / 100.
TEST_F(Replay, ViewChoiceTakesTheRecordedClockAndWaitsForTheBurst) {
  const std::string sense =
      "[Watch]" + std::to_string(ReplayWriter::Stamp(1000)) + "\n[Info]" +
      "(sense_body 1 (view_mode high wide) (stamina 8000 1) (speed 0 0) (head_angle 0) (kick 0) "
      "(dash 0) (turn 0) (say 0) (turn_neck 0) (catch 0) (move 0) (change_view 0) (arm (movable 0) "
      "(expires 0) (target 0 0) (count 0)) (focus (target none) (count 0)) (tackle (expires 0) "
      "(count 0)))\n";
  const std::string sight =
      "[Watch]" + std::to_string(ReplayWriter::Stamp(1010)) + "\n[Info](see 1 ((f c) 10 0))\n";
  const std::string clock = "[Assi]4 " + std::to_string(ReplayWriter::Stamp(1060)) + "\n";
  struct Case {
    std::string lines;
    Time next_view_cycle;
    const char* what;
  };
  const Case cases[] = {
      {sense + sight, 1 + 1, "chosen at the sight, the clock at its arrival: 160 ms"},
      {"[Assi]5 1\n" + sense + sight + clock + "[Assi]5 0\n", 1 + 2,
       "chosen at the burst's end, the clock as recorded: 210 ms"},
      {"[Assi]5 1\n" + sense + sight + "[Watch]" + std::to_string(ReplayWriter::Stamp(1100)) +
           "\n[Info]" + senseBody(2) + "\n[Assi]5 0\n",
       0, "no choice: a later body sense came in the same burst"},
  };
  for (const Case& c : cases) {
    SetUp();
    ASSERT_EQ(replay("[Init]TeamA\n[Init](init l 2 before_kick_off)\n" + c.lines), 1)
        << c.what << ": " << replay_status.failure;
    EXPECT_EQ(wm::Self.NextViewCycle.load(), c.next_view_cycle) << c.what;
  }
}

// The control thread's time keeping learns the server's pace from the body
// senses' arrivals where the player woke for them: body senses 105 ms apart
// make a server step of 100 ms read as 105.
TEST_F(Replay, TheControlThreadsTimeKeepingIsReplayed) {
  for (bool woke : {false, true}) {
    SetUp();
    std::string lines;
    for (int cycle = 1; cycle <= 30; ++cycle) {
      lines += "[Watch]" + std::to_string(ReplayWriter::Stamp(1000 + 105 * cycle)) + "\n[Info]" +
               senseBody(cycle) + "\n";
      if (woke) lines += "[Assi]3 " + std::to_string(cycle) + "\n";
    }
    ASSERT_EQ(replay("[Init]TeamA\n[Init](init l 2 before_kick_off)\n" + lines), 1);
    if (woke) {
      EXPECT_NEAR(World::stopwatch.correction_factor, 1.05f, 0.005f);
    } else {
      EXPECT_EQ(World::stopwatch.correction_factor, 1.0f);
    }
  }
}

TEST_F(Replay, ViewChangeSetsTheNextViewCycle) {
  // The body sense of cycle 1 arrives at 1.000 s; a view change to wide,
  // high quality (a sight every 300 ms) is made 20 ms later: the next sight
  // comes in cycle 1 + (300 + 20) / 100 = 4.
  const long long sense = ReplayWriter::Stamp(1000);
  const long long change = ReplayWriter::Stamp(1020);
  std::ostringstream text;
  text << "[Init]TeamA\n[Init](init l 2 before_kick_off)\n"
       << "[Watch]" << sense << "\n[Info]" << senseBody(1) << "\n"
       << "[Assi]2 0 " << change << " " << VW_Wide << " " << VQ_High << "\n";
  ASSERT_EQ(replay(text.str()), 1) << replay_status.failure;
  EXPECT_EQ(wm::Self.NextViewCycle.load(), 1 + 3);

  // A change stamped about 63 years after the body sense: the cycle count
  // stays within the cycles a message may name.
  SetUp();
  std::ostringstream far;
  far << "[Init]TeamA\n[Init](init l 2 before_kick_off)\n"
      << "[Watch]" << sense << "\n[Info]" << senseBody(1) << "\n"
      << "[Assi]2 0 " << ReplayWriter::Stamp(2000000000000LL) << " " << VW_Wide << " " << VQ_High
      << "\n";
  ASSERT_EQ(replay(far.str()), 1) << replay_status.failure;
  EXPECT_GE(wm::Self.NextViewCycle.load(), 1);
  EXPECT_LE(wm::Self.NextViewCycle.load(), 1 + message_text::kMaxCycle);
}

}  // namespace
