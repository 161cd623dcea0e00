// The team start script: eleven players against one server, none left
// behind when they end or when the script is stopped.
#include "tests/support/child_process.h"
#include "tests/support/recording_lines.h"
#include "tests/support/team_responder.h"
#include "tests/support/test_paths.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::ChildProcess;
using testsupport::TeamResponder;
using namespace std::chrono_literals;

constexpr auto kGenerous = 20s;  // bounds every wait; never a measured duration

// The process ids the script reports for the players it started.
std::vector<pid_t> startedPlayers(const std::string& output) {
  std::vector<pid_t> pids;
  std::istringstream in(output);
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t at = line.rfind(" pid ");
    if (line.rfind("started ", 0) == 0 && at != std::string::npos) {
      pids.push_back(static_cast<pid_t>(std::stol(line.substr(at + 5))));
    }
  }
  return pids;
}

std::size_t countWithPrefix(const std::vector<std::string>& texts, const std::string& prefix) {
  std::size_t n = 0;
  for (const std::string& t : texts) n += t.rfind(prefix, 0) == 0;
  return n;
}

class StartTeam : public ::testing::Test {
 protected:
  // The script is started from a directory of its own, not the checkout, as
  // a user would start it from anywhere.
  // Every player writes a line per cycle ("cycle N ...") to show it runs.
  void StartScript(int port, const std::string& more_args = "") {
    const std::vector<std::string> args = {"127.0.0.1", std::to_string(port), "Beta"};
    ASSERT_TRUE(script.Start(testsupport::SourcePath("tools/start_team.sh"), args,
                             ::testing::TempDir(),
                             {"PLAYER_BINARY=" + testsupport::BinaryPath("player"),
                              "PLAYER_ARGS=-trace_cycles" + more_args}));
  }

  void ExpectNoPlayerRuns() {
    const std::vector<pid_t> pids = startedPlayers(script.Output());
    EXPECT_EQ(pids.size(), 11u) << script.Output();
    for (pid_t pid : pids) {
      EXPECT_FALSE(testsupport::ProcessRuns(pid)) << "player " << pid << " left behind";
      if (testsupport::ProcessRuns(pid)) kill(pid, SIGKILL);
    }
  }

  ChildProcess script;
};

TEST_F(StartTeam, ElevenPlayersRegisterOneAsGoalkeeper) {
  // Nothing answers: every player gives up after its init, and the script
  // ends with them.
  TeamResponder server(false, {}, "");
  ASSERT_TRUE(server.ok());
  server.Start();
  StartScript(server.port());
  EXPECT_EQ(script.WaitExit(kGenerous), 1) << script.Output();
  const std::vector<std::string> got = server.Received();
  EXPECT_EQ(countWithPrefix(got, "(init Beta (version 9.45))"), 10u);
  EXPECT_EQ(countWithPrefix(got, "(init Beta (version 9.45) (goalie))"), 1u);
  EXPECT_EQ(got.size(), 11u);
  ExpectNoPlayerRuns();
  // Each player says why it could not start; the script names the reason
  // once, with the players that gave it.
  const std::string reason = "cannot start: no reply from the server at 127.0.0.1:" +
                             std::to_string(server.port()) + " within 1 s (is it running?)";
  std::vector<std::string> reasons;
  std::istringstream in(script.Output());
  for (std::string line; std::getline(in, line);) {
    if (line.find("cannot start") != std::string::npos) reasons.push_back(line);
  }
  EXPECT_EQ(reasons, std::vector<std::string>{reason + " [11 of 11 players: 1-11]"}) << script.Output();
}

// The nine start-up messages and the body sense of a server waiting for the
// kick-off, from a recording.
struct Recorded {
  std::vector<std::string> startup;
  std::string body_sense;
};
Recorded recordedServer() {
  const char* recording = "v9.45-player-startup.txt";
  const std::vector<testsupport::RecordingLine> lines = testsupport::RecordingLines(recording);
  Recorded r;
  for (std::size_t i = 1; i < 10 && i < lines.size(); ++i) r.startup.push_back(lines[i].text);
  r.body_sense = testsupport::FirstRecordingText(recording, "(sense_body 0 ");
  return r;
}

bool elevenRegistered(const std::vector<std::string>& got) {
  return countWithPrefix(got, "(clang (ver 7 8))") == 11;
}

// A server that stops before time_over is no end of a match: the script says
// so once, for all eleven, and ends with a status of its own.
TEST_F(StartTeam, ASilentServerIsToldApartFromTheEndOfTheMatch) {
  const Recorded recorded = recordedServer();
  ASSERT_EQ(recorded.startup.size(), 9u);
  TeamResponder server(true, recorded.startup, recorded.body_sense);
  ASSERT_TRUE(server.ok());
  server.Start();
  StartScript(server.port(), " -silence_limit 1");
  ASSERT_TRUE(server.WaitFor(elevenRegistered, kGenerous)) << script.Output();
  server.Stop();
  EXPECT_EQ(script.WaitExit(kGenerous), 3) << script.Output();
  ExpectNoPlayerRuns();
  EXPECT_NE(script.Output().find("11 of 11 players ended because their server fell silent before "
                                 "time_over"),
            std::string::npos)
      << script.Output();
  EXPECT_NE(script.Output().find("server fell silent: the server at 127.0.0.1:"), std::string::npos)
      << script.Output();
}

// A server that goes on running but serves none of the players any more
// (still answering the init port, as a new server on the same port would)
// is told apart from a silent one: the script names the players' number-taken
// line once for all eleven, says the server most likely restarted, and ends
// with a status of its own.
TEST_F(StartTeam, NumbersTakenOverAreToldApartFromASilentServer) {
  const Recorded recorded = recordedServer();
  TeamResponder server(true, recorded.startup, recorded.body_sense);
  ASSERT_TRUE(server.ok());
  server.Start();
  StartScript(server.port(), " -silence_limit 1");
  ASSERT_TRUE(server.WaitFor(elevenRegistered, kGenerous)) << script.Output();
  server.GoSilent();
  EXPECT_EQ(script.WaitExit(kGenerous), 4) << script.Output();
  ExpectNoPlayerRuns();
  const std::string out = script.Output();
  const std::size_t line = out.find("number taken: the server at 127.0.0.1:");
  ASSERT_NE(line, std::string::npos) << out;
  EXPECT_EQ(out.find("number taken: ", line + 1), std::string::npos) << "one line for all:\n" << out;
  EXPECT_NE(out.find("sent this player nothing"), std::string::npos) << "no player's own name:\n" << out;
  EXPECT_NE(out.find("[11 of 11 players: 1-11]"), std::string::npos) << out;
  EXPECT_NE(out.find("most likely the server restarted on the same port"), std::string::npos) << out;
}

std::string times(int n, const std::string& word) {
  std::string words;
  for (int k = 0; k < n; ++k) words += word + " ";
  return words;
}

// The script's summary of how its players ended, with a stand-in player that
// ends at once as each case tells it: the same words from several players
// make one line naming them, every player's number taken after the same
// cycle is a restarted server, and the exit status follows the README.
TEST(StartTeamSummary, GroupsEachReasonAndNamesARestartedServer) {
  const std::string taken =
      "number taken: the server at 127.0.0.1:6000 still answers, but sent this player nothing for 10.0 s "
      "(option -silence_limit) after cycle ";
  const std::string silent =
      "server fell silent: the server at 127.0.0.1:6000 sent nothing for 10.0 s (option -silence_limit) "
      "before time_over; last cycle heard ";
  const std::string restarted = "most likely the server restarted on the same port";
  const std::string another = "(most likely another client took their number over)";
  struct Case {
    const char* what;
    std::string endings;  // a word a player, 1 to 11
    int status;
    std::vector<std::string> once;  // each in the output exactly once
    std::string absent;
  };
  const Case cases[] = {
      {"all after one cycle", times(11, "taken@40"), 4,
       {taken + "40, nor while it was asked [11 of 11 players: 1-11]", restarted}, another},
      {"some", "over taken@40 over over taken@40 taken@40 " + times(5, "over"), 4,
       {taken + "40, nor while it was asked [3 of 11 players: 2, 5-6]", "3 of 11 players ended because their server "
        "no longer served them " + another}, restarted},
      {"all, one after another cycle", times(10, "taken@40") + "taken@41", 4,
       {taken + "40, nor while it was asked [10 of 11 players: 1-10]",
        taken + "41, nor while it was asked [1 of 11 players: 11]", another}, restarted},
      {"silent and taken", times(5, "silent@40") + times(6, "taken@40"), 3,
       {silent + "40 [5 of 11 players: 1-5]", taken + "40, nor while it was asked [6 of 11 players: 6-11]",
        "5 of 11 players ended because their server fell silent before time_over"}, restarted},
  };
  for (const Case& c : cases) {
    ChildProcess script;
    ASSERT_TRUE(script.Start(testsupport::SourcePath("tools/start_team.sh"), {"127.0.0.1", "6000", "Beta"},
                             ::testing::TempDir(),
                             {"PLAYER_BINARY=" + testsupport::SourcePath("tests/tools/fake_peers/fake_team_player.sh"),
                              "FAKE_ENDINGS=" + c.endings}));
    EXPECT_EQ(script.WaitExit(kGenerous), c.status) << c.what << "\n" << script.Output();
    const std::string out = script.Output();
    for (const std::string& text : c.once) {
      const std::size_t at = out.find(text);
      EXPECT_NE(at, std::string::npos) << c.what << ": " << text << "\n" << out;
      if (at != std::string::npos) {
        EXPECT_EQ(out.find(text, at + 1), std::string::npos) << c.what << ": " << text;
      }
    }
    EXPECT_EQ(out.find(c.absent), std::string::npos) << c.what << "\n" << out;
  }
}

TEST_F(StartTeam, StoppingTheScriptStopsEveryPlayer) {
  const Recorded recorded = recordedServer();
  ASSERT_EQ(recorded.startup.size(), 9u);
  TeamResponder server(true, recorded.startup, recorded.body_sense);
  ASSERT_TRUE(server.ok());
  server.Start();
  StartScript(server.port());
  ASSERT_TRUE(server.WaitFor(elevenRegistered, kGenerous)) << script.Output();
  // A player runs cycles only after its agent's initialisation, which reads
  // the weight files.
  ASSERT_TRUE(script.WaitForOutput([](const std::string& out) {
    std::size_t cycles = 0;
    for (std::size_t at = out.find("cycle "); at != std::string::npos; at = out.find("cycle ", at + 1)) ++cycles;
    return cycles >= 11;
  }, kGenerous)) << script.Output();
  ASSERT_TRUE(script.Running());
  script.Signal(SIGTERM);
  EXPECT_EQ(script.WaitExit(kGenerous), 143) << script.Output();
  ExpectNoPlayerRuns();
  // A weight file that does not load is named on the standard error stream;
  // all eleven players found all ten.
  EXPECT_EQ(script.Output().find("failed"), std::string::npos) << script.Output();
}

}  // namespace
