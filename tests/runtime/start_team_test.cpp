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
  // once.
  const std::string reason = "cannot start: no reply from the server at 127.0.0.1:" +
                             std::to_string(server.port()) + " within 1 s (is it running?)";
  std::vector<std::string> reasons;
  std::istringstream in(script.Output());
  for (std::string line; std::getline(in, line);) {
    if (line.find("cannot start") != std::string::npos) reasons.push_back(line);
  }
  EXPECT_EQ(reasons, std::vector<std::string>{reason + " [11 of 11 players]"}) << script.Output();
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

// A server that goes on running but serves the players no more has most
// likely given their numbers to other clients: the script says so once, for
// all eleven, and ends with a status of its own.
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
  EXPECT_NE(script.Output().find("11 of 11 players ended because their server no longer served "
                                 "them (most likely another client took their number over)"),
            std::string::npos)
      << script.Output();
  EXPECT_NE(script.Output().find("number taken: the server at 127.0.0.1:"), std::string::npos)
      << script.Output();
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
