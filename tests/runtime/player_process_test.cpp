// The player program end to end against the scripted peer: registration,
// the start-up messages, one model update and decision per body sense, and
// the end of the process.
#include "runtime/player_process.h"

#include "tests/support/child_process.h"
#include "tests/support/recording_lines.h"
#include "tests/support/scripted_peer.h"
#include "tests/support/test_paths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::ChildProcess;
using testsupport::ScriptedPeer;
using namespace std::chrono_literals;

constexpr auto kGenerous = 10s;  // bounds every wait; never a measured duration

constexpr const char* kRecording = "v9.45-player-startup.txt";

const std::vector<testsupport::RecordingLine>& startupRecording() {
  static const std::vector<testsupport::RecordingLine> lines = testsupport::RecordingLines(kRecording);
  return lines;
}

// The recorded sight or body sense of a cycle ("see" or "sense_body").
std::string recorded(const std::string& kind, int cycle) {
  return testsupport::FirstRecordingText(kRecording, "(" + kind + " " + std::to_string(cycle) + " ");
}

// The nine messages that follow the init reply in the recording.
std::vector<ScriptedPeer::Step> startupSteps(int count) {
  std::vector<ScriptedPeer::Step> steps;
  for (int i = 1; i <= count; ++i) {
    ScriptedPeer::Step s;
    s.message = startupRecording().at(static_cast<std::size_t>(i)).text;
    s.delay_ms = 1;
    steps.push_back(s);
  }
  return steps;
}

bool sentClang(const std::vector<ScriptedPeer::Datagram>& got) {
  for (const auto& d : got) {
    if (ScriptedPeer::Text(d) == "(clang (ver 7 8))") return true;
  }
  return false;
}

// The cycle trace and the missed-cycle reports, in the order written.
std::vector<std::string> cycleLines(const std::string& output) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  std::string line;
  while (std::getline(in, line)) {
    // Missed cycles, not the commands the recorded body senses never
    // acknowledge ("Miss 1 turn_necks").
    const bool missed_cycle = line.rfind("Miss ", 0) == 0 && line.find(" cycles?") != std::string::npos;
    if (line.rfind("cycle ", 0) == 0 || missed_cycle) lines.push_back(line);
  }
  return lines;
}

std::size_t cycleCount(const std::string& output) {
  std::size_t n = 0;
  for (const std::string& line : cycleLines(output)) n += line.rfind("cycle ", 0) == 0;
  return n;
}

class PlayerProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(startupRecording().at(0).text, "(init l 5 before_kick_off)");
    ASSERT_TRUE(peer.ok());
  }

  void StartPlayer(const std::string& program = "player", bool deny_realtime = false) {
    peer.Start();
    // In data/ with the team's option file, as the start script runs it.
    const std::vector<std::string> args = {
        kTraceCyclesFlag, "-file", "player.conf", "-show_errors", "-host", "127.0.0.1",
        "-port", std::to_string(peer.port()), "-team_name", "Alpha", "-UNum", "5"};
    ASSERT_TRUE(player.Start(testsupport::BinaryPath(program), args, testsupport::SourcePath("data"), {},
                             deny_realtime));
  }

  // Sends the messages of one cycle and waits until its decision ran.
  void PlayCycle(const std::vector<std::string>& messages) {
    const std::size_t before = cycleCount(player.Output());
    for (const std::string& m : messages) ASSERT_TRUE(peer.Send(m)) << m;
    ASSERT_TRUE(player.WaitForOutput([&](const std::string& out) { return cycleCount(out) > before; },
                                     kGenerous))
        << player.Output();
  }

  ScriptedPeer peer;
  ChildProcess player;
};

TEST_F(PlayerProcess, OneUpdateAndDecisionPerBodySense) {
  peer.SetScript(startupSteps(9));
  // As in a container: the threads run without real-time priority.
  StartPlayer("player", true);
  ASSERT_TRUE(peer.WaitFor(sentClang, kGenerous)) << player.Output();
  const auto got = peer.Received();
  ASSERT_GE(got.size(), 2u);
  EXPECT_EQ(ScriptedPeer::Text(got[0]), "(init Alpha (version 9.45))");
  EXPECT_EQ(got[0].to, ScriptedPeer::Port::kWellKnown);
  EXPECT_EQ(ScriptedPeer::Text(got[1]), "(clang (ver 7 8))") << "nothing between the init and the clang";
  EXPECT_EQ(got[1].to, ScriptedPeer::Port::kServer);

  // Before the kick-off the server repeats the body sense of cycle 0: the
  // clock stands still, and each repeat is a cycle of its own.
  for (int i = 0; i < 3; ++i) PlayCycle({recorded("see", 0), recorded("sense_body", 0)});
  // Play on, each sight ahead of its body sense; cycles 1 and 5 are missed.
  for (int cycle : {2, 3, 4, 6}) PlayCycle({recorded("see", cycle), recorded("sense_body", cycle)});
  // The clock stops at cycle 6, then runs again.
  PlayCycle({recorded("sense_body", 6)});
  PlayCycle({recorded("sense_body", 6)});
  PlayCycle({recorded("see", 7), recorded("sense_body", 7)});

  // Silence: the watchdog ends the process.
  EXPECT_EQ(player.WaitExit(kGenerous), 0) << player.Output();
  const std::vector<std::string> expected = {
      "cycle 0 wait none", "cycle 0 wait none", "cycle 0 wait none",
      "Miss 1 cycles?",    "cycle 2 wait team", "cycle 3 wait team", "cycle 4 wait team",
      "Miss 1 cycles?",    "cycle 6 wait team",
      "cycle 6 wait none", "cycle 6 wait none",
      "cycle 7 wait team",
  };
  EXPECT_EQ(cycleLines(player.Output()), expected) << player.Output();
  EXPECT_NE(player.Output().find("Real-time scheduling refused"), std::string::npos);
}

TEST_F(PlayerProcess, AnEmptyDatagramEndsTheReceiverAndThenTheProcess) {
  peer.SetScript(startupSteps(9));
  StartPlayer();
  ASSERT_TRUE(peer.WaitFor(sentClang, kGenerous)) << player.Output();
  PlayCycle({recorded("see", 0), recorded("sense_body", 0)});
  ASSERT_TRUE(peer.SendRaw(""));
  // Nobody parses this one any more.
  ASSERT_TRUE(peer.Send(recorded("sense_body", 0)));
  EXPECT_EQ(player.WaitExit(kGenerous), 0) << player.Output();
  EXPECT_EQ(cycleCount(player.Output()), 1u) << player.Output();
}

TEST_F(PlayerProcess, TheAlternateProgramRegistersAlike) {
  peer.SetScript(startupSteps(9));
  StartPlayer("player_alt");
  ASSERT_TRUE(peer.WaitFor(sentClang, kGenerous)) << player.Output();
  PlayCycle({recorded("see", 0), recorded("sense_body", 0)});
  EXPECT_EQ(player.WaitExit(kGenerous), 0) << player.Output();
  EXPECT_EQ(ScriptedPeer::Text(peer.Received().at(0)), "(init Alpha (version 9.45))");
}

struct FailedStart {
  const char* name;
  bool answer;
  const char* reply;
  int messages;
  const char* error;  // the error text shown, empty: none of the three
};

void PrintTo(const FailedStart& c, std::ostream* os) { *os << c.name; }

class PlayerStartFails : public PlayerProcess, public ::testing::WithParamInterface<FailedStart> {};

TEST_P(PlayerStartFails, WithStatusOneAndNoClang) {
  const FailedStart& c = GetParam();
  peer.SetAnswerInit(c.answer);
  peer.SetInitReply(c.reply);
  peer.SetScript(startupSteps(c.messages));
  StartPlayer();
  EXPECT_EQ(player.WaitExit(kGenerous), 1) << player.Output();
  EXPECT_FALSE(sentClang(peer.Received()));
  const std::string out = player.Output();
  for (const char* text : {"No response form server!", "Didn't get an init message"}) {
    EXPECT_EQ(out.find(text) != std::string::npos, std::string(c.error) == text) << text << "\n" << out;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerStartFails,
    ::testing::Values(
        FailedStart{"InitUnanswered", false, "(init l 5 before_kick_off)", 0, "No response form server!"},
        FailedStart{"InitRefused", true, "(error no_more_team)", 0, "Didn't get an init message"},
        FailedStart{"EightOfNineMessages", true, "(init l 5 before_kick_off)", 8, ""}),
    [](const ::testing::TestParamInfo<FailedStart>& info) { return std::string(info.param.name); });

}  // namespace
