// The player's own recording (option -record), end to end: the real player
// plays a recorded game against the scripted peer and records it; the
// replay program then decides, decision by decision, what the player sent.
// And the recordings the player refuses or gives up.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/player_process.h"
#include "tests/support/child_process.h"
#include "tests/support/scripted_peer.h"
#include "tests/support/test_paths.h"

namespace {

using testsupport::ChildProcess;
using testsupport::ScriptedPeer;
using namespace std::chrono_literals;

constexpr auto kGenerous = 120s;  // bounds every wait; never a measured duration

// The messages of a recorded game ("msg <ms> <message>" lines) as the peer's
// script, the first one as the init reply; each waits for the gap before it,
// at most `max_gap_ms`, so the player meets bursts and late sights.
void loadGame(ScriptedPeer& peer, const std::string& file, int max_gap_ms) {
  std::ifstream in(testsupport::DataPath(file));
  std::vector<ScriptedPeer::Step> steps;
  long last = -1;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string tag;
    long ms = 0;
    if (!(fields >> tag >> ms) || tag != "msg") continue;
    std::string message;
    std::getline(fields, message);
    message.erase(0, message.find_first_not_of(' '));
    const long gap = last < 0 ? 0 : std::min<long>(std::max<long>(ms - last, 0), max_gap_ms);
    last = ms;
    if (steps.empty() && message.rfind("(init ", 0) == 0) {
      peer.SetInitReply(message);
      last = ms;
      continue;
    }
    ScriptedPeer::Step step;
    step.message = message;
    step.delay_ms = static_cast<int>(gap);
    steps.push_back(step);
  }
  peer.SetScript(steps);
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The decisions' lines of a recording, without "sent ".
std::vector<std::string> recordedDecisions(const std::string& path) {
  std::vector<std::string> sent;
  for (const std::string& line : linesOf(testsupport::ReadFile(path))) {
    if (line.rfind("sent ", 0) == 0) sent.push_back(line.substr(5));
  }
  return sent;
}

// The commands of decision lines, one after another.
std::string commandsOf(const std::vector<std::string>& decisions) {
  std::string all;
  for (const std::string& d : decisions) {
    const std::size_t blank = d.find(' ');
    if (blank != std::string::npos) all += d.substr(blank + 1);
  }
  return all;
}

// The goalkeeper's options, as the start script gives them.
const std::vector<std::string> kOptions = {"-file", "player.conf", "-team_name", "TeamA",
                                           "-UNum", "1", "-goalie", "on"};

// Starts `program` in data/ against the peer, with `more` options.
bool startPlayer(ChildProcess& player, ScriptedPeer& peer, const std::string& program,
                 const std::vector<std::string>& more) {
  peer.Start();
  std::vector<std::string> args = kOptions;
  const std::vector<std::string> net = {"-host", "127.0.0.1", "-port", std::to_string(peer.port()),
                                        "-realtime", "off", "-trace_cycles"};
  args.insert(args.end(), net.begin(), net.end());
  args.insert(args.end(), more.begin(), more.end());
  return player.Start(testsupport::BinaryPath(program), args, testsupport::SourcePath("data"));
}

std::size_t decisionsTraced(const std::string& output) {
  std::size_t n = 0;
  for (const std::string& line : linesOf(output)) n += line.rfind("cycle ", 0) == 0;
  return n;
}

class PlayerRecording : public ::testing::Test {
 protected:
  void SetUp() override { path_ = testsupport::UniqueTempPath("player_record") + ".rec"; }
  void TearDown() override { std::remove(path_.c_str()); }
  std::string path_;
};

// Whatever order the player's two threads took the messages and decisions
// in, the replay of its recording sends, decision by decision, what the
// player sent; and the recording's "sent" lines are what the peer got, in
// order. Both programs, each with its own decisions: one at nearly the
// server's pace (the player learns it from the body senses), one faster
// (datagrams queue up in bursts, sights come late).
TEST_F(PlayerRecording, TheReplayDecidesWhatThePlayerSent) {
  struct Case {
    const char* program;
    int max_gap_ms;
  };
  for (const Case& c : {Case{"player", 60}, Case{"player_alt", 15}}) {
    const char* program = c.program;
    SCOPED_TRACE(program);
    ScriptedPeer peer;
    ASSERT_TRUE(peer.ok());
    loadGame(peer, "sight-truth/v9.45-game1-left-1-goalie.txt", c.max_gap_ms);
    ChildProcess player;
    ASSERT_TRUE(startPlayer(player, peer, program, {"-record", path_}));
    ASSERT_TRUE(peer.WaitForScript(kGenerous));
    // The silence after time_over ends the player, which closes its recording.
    ASSERT_EQ(player.WaitExit(kGenerous), 0) << player.Output();
    const std::vector<std::string> recorded = recordedDecisions(path_);
    EXPECT_GT(recorded.size(), 100u);

    std::string got;
    bool after_clang = false;
    for (const ScriptedPeer::Datagram& d : peer.Received()) {
      const std::string text = ScriptedPeer::Text(d);
      if (after_clang) got += text;
      after_clang = after_clang || text.rfind("(clang ", 0) == 0;
    }
    const std::string sent = commandsOf(recorded);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(got.substr(0, sent.size()), sent) << "the recording says what was sent, in order";

    // The replay program, as a person runs it: from data/, with the
    // player's options; it prints the decisions' lines and nothing else on
    // its standard output.
    ChildProcess replay;
    std::vector<std::string> args = {"-commands", path_};
    args.insert(args.end(), kOptions.begin(), kOptions.end());
    ASSERT_TRUE(replay.Start(testsupport::BinaryPath("tools/replay/player_replay"), args,
                             testsupport::SourcePath("data")));
    ASSERT_EQ(replay.WaitExit(kGenerous), 0) << replay.Output();
    std::vector<std::string> replayed;
    const std::regex decision("[0-9]+( \\(.*\\))?");
    for (const std::string& line : linesOf(replay.Output())) {
      if (std::regex_match(line, decision)) replayed.push_back(line);
    }
    ASSERT_EQ(replayed.size(), recorded.size());
    for (std::size_t i = 0; i < recorded.size(); ++i) {
      ASSERT_EQ(replayed[i], recorded[i]) << "decision " << i;
    }
  }
}

// A recording that cannot be made, or whose name the option cannot hold, is
// refused before the player registers; one whose writes fail (a full disk)
// is said once, and the player plays on.
TEST_F(PlayerRecording, RefusedAndFailingRecordings) {
  // A name longer than the option holds (255 characters), in a folder that
  // is there: cut, it would name another file that could be written.
  const std::string long_name = ::testing::TempDir() + "record_" + std::string(300, 'x') + ".rec";
  struct Case {
    std::vector<std::string> more;
    int status;
    std::string said;
    const char* what;
  };
  const Case cases[] = {
      {{"-record", "/no/such/folder/l-1.rec"}, 1,
       "cannot start: cannot write the recording '/no/such/folder/l-1.rec' (option -record): No "
       "such file or directory",
       "a folder that is not there"},
      {{"-record"}, 1, "cannot start: option -record needs a value", "no file named"},
      {{"-record", long_name}, 1,
       "cannot start: option -record refuses a file name longer than 255 characters ('" +
           long_name.substr(0, 60) + "...')",
       "a name too long for the option"},
      {{"-record", "/dev/full"}, 0,
       "record: cannot write /dev/full (No space left on device); the recording stops here",
       "a full disk"},
  };
  for (const Case& c : cases) {
    ScriptedPeer peer;
    ASSERT_TRUE(peer.ok());
    loadGame(peer, "sight-truth/v9.45-game1-left-1-goalie.txt", 15);
    ChildProcess player;
    ASSERT_TRUE(startPlayer(player, peer, "player", c.more));
    EXPECT_EQ(player.WaitExit(kGenerous), c.status) << c.what << "\n" << player.Output();
    const std::string out = player.Output();
    const std::size_t first = out.find(c.said);
    EXPECT_NE(first, std::string::npos) << c.what << "\n" << out;
    EXPECT_EQ(out.find(c.said, first + 1), std::string::npos) << c.what << ": said once";
    std::remove(long_name.substr(0, 255).c_str());
    if (c.status == 1) {
      EXPECT_EQ(peer.ReceivedCount(), 0u) << c.what << ": nothing sent to the server";
    } else if (first != std::string::npos) {
      EXPECT_GT(decisionsTraced(out.substr(first)), 100u) << c.what << ": the player played on";
    }
  }
}

// A recording into a pipe whose reader ended (a fifo here, as with
// "-record /dev/stdout | head") fails its next write: that is said once,
// the recording stops, and the player plays on to the end of the match.
TEST_F(PlayerRecording, APipeWhoseReaderEndedStopsTheRecordingNotThePlayer) {
  ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);
  // The reader is there before the player opens the fifo, so that its
  // open does not wait; it leaves once the player decides.
  const int reader = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  ScriptedPeer peer;
  ASSERT_TRUE(peer.ok());
  loadGame(peer, "sight-truth/v9.45-game1-left-1-goalie.txt", 15);
  ChildProcess player;
  ASSERT_TRUE(startPlayer(player, peer, "player", {"-record", path_}));
  const bool decided = player.WaitForOutput(
      [](const std::string& out) { return decisionsTraced(out) > 0; }, kGenerous);
  close(reader);
  ASSERT_TRUE(decided) << player.Output();
  ASSERT_EQ(player.WaitExit(kGenerous), 0) << player.Output();
  const std::string out = player.Output();
  const std::string said = "record: cannot write " + path_ + " (Broken pipe); the recording stops here";
  const std::size_t first = out.find(said);
  ASSERT_NE(first, std::string::npos) << out;
  EXPECT_EQ(out.find(said, first + 1), std::string::npos) << "said once";
  EXPECT_GT(decisionsTraced(out.substr(first)), 100u) << "the player played on";
}

}  // namespace
