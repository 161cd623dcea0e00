// The player program end to end against the scripted peer: registration,
// the start-up messages, one model update and decision per body sense, and
// the end of the process.
#include "runtime/player_process.h"

#include "tests/support/child_process.h"
#include "tests/support/recording_lines.h"
#include "tests/support/scripted_peer.h"
#include "tests/support/test_paths.h"
#include "tests/support/thread_state.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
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

// The cycles decided on, "cycle <n>" each, in the order decided.
std::vector<std::string> decidedCycles(const std::string& output) {
  std::vector<std::string> cycles;
  for (const std::string& line : cycleLines(output)) {
    if (line.rfind("cycle ", 0) == 0) cycles.push_back(line.substr(0, line.find(" wait")));
  }
  return cycles;
}

// The lines of the output that begin with `prefix`.
std::vector<std::string> linesWith(const std::string& output, const std::string& prefix) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(prefix, 0) == 0) lines.push_back(line);
  }
  return lines;
}

class PlayerProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(startupRecording().at(0).text, "(init l 5 before_kick_off)");
    ASSERT_TRUE(peer.ok());
  }

  void StartPlayer(const std::string& program = "player", bool deny_realtime = false,
                   const std::vector<std::string>& more = {"-show_errors"}) {
    peer.Start();
    // In data/ with the team's option file, as the start script runs it.
    std::vector<std::string> args = {
        "-trace_cycles", "-file", "player.conf", "-host", "127.0.0.1",
        "-port", std::to_string(peer.port()), "-team_name", "Alpha", "-UNum", "5"};
    args.insert(args.end(), more.begin(), more.end());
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

  // Resumes a stopped player and, once it has ended in the silence that
  // follows, checks that it answered only the cycle `newest`, once: one
  // decision, and no kind of command (body commands together) sent twice.
  void ResumeAndExpectOneAnswer(int newest);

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

  // Silence before time_over: the watchdog ends the process.
  EXPECT_EQ(player.WaitExit(kGenerous), kServerFellSilentStatus) << player.Output();
  const std::vector<std::string> expected = {
      "cycle 0 wait none", "cycle 0 wait none", "cycle 0 wait none",
      "Miss 1 cycles?",    "cycle 2 wait team", "cycle 3 wait team", "cycle 4 wait team",
      "Miss 1 cycles?",    "cycle 6 wait team",
      "cycle 6 wait none", "cycle 6 wait none",
      "cycle 7 wait team",
  };
  EXPECT_EQ(cycleLines(player.Output()), expected) << player.Output();
  EXPECT_NE(player.Output().find("Real-time scheduling refused"), std::string::npos);
  EXPECT_EQ(player.Output().find("server errors:"), std::string::npos) << "none came";
}

TEST_F(PlayerProcess, WithoutRealTimeTheThreadsKeepTheDefaultScheduling) {
  peer.SetScript(startupSteps(9));
  // Refused if asked for: the player does not ask.
  StartPlayer("player", true, {"-show_errors", "-realtime", "off"});
  ASSERT_TRUE(peer.WaitFor(sentClang, kGenerous)) << player.Output();
  PlayCycle({recorded("see", 0), recorded("sense_body", 0)});
  EXPECT_EQ(player.WaitExit(kGenerous), kServerFellSilentStatus) << player.Output();
  EXPECT_EQ(player.Output().find("Real-time scheduling refused"), std::string::npos) << player.Output();
}

// Every error reply is counted by its kind, and the kinds are named once, on
// one line, when the player ends.
TEST_F(PlayerProcess, ServerErrorsAreNamedByKindAtTheEnd) {
  peer.SetScript(startupSteps(9));
  StartPlayer("player", false, {});
  ASSERT_TRUE(peer.WaitFor(sentClang, kGenerous)) << player.Output();
  PlayCycle({"(error unknown_command)", recorded("see", 0), "(error illegal_command_form)",
             "(error unknown_command)", recorded("sense_body", 0)});
  PlayCycle({"(error unknown_command)", recorded("sense_body", 0), "(warning message_not_null_terminated)"});
  EXPECT_EQ(player.WaitExit(kGenerous), kServerFellSilentStatus) << player.Output();
  std::vector<std::string> tallies;
  std::istringstream in(player.Output());
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("server errors:", 0) == 0) tallies.push_back(line);
  }
  const std::vector<std::string> expected = {
      "server errors: unknown_command x3, illegal_command_form x1"};
  EXPECT_EQ(tallies, expected) << player.Output();
}

TEST_F(PlayerProcess, AnEmptyDatagramIsIgnored) {
  peer.SetScript(startupSteps(9));
  StartPlayer();
  ASSERT_TRUE(peer.WaitFor(sentClang, kGenerous)) << player.Output();
  PlayCycle({recorded("see", 0), recorded("sense_body", 0)});
  ASSERT_TRUE(peer.SendRaw(""));
  // The player goes on: the next body sense is a cycle of its own.
  PlayCycle({recorded("sense_body", 0)});
  EXPECT_EQ(player.WaitExit(kGenerous), kServerFellSilentStatus) << player.Output();
  EXPECT_EQ(cycleCount(player.Output()), 2u) << player.Output();
}

// A server that falls silent before the referee's time_over ends the player
// with a status of its own and one line that says so, whether or not the
// player shows its error texts; after time_over the silence is the match's
// end: status 0 and no line. A server that still answers on its init port
// but sends this player nothing more has served its number to another
// client, which took it over with a reconnect: a status and a line of their
// own, unless the player's own red card explains the silence, or the server
// sends the player a datagram again while it is asked (it was only stalled,
// and answers the question as it resumes).
TEST_F(PlayerProcess, SilenceBeforeTimeOverIsToldApartFromTheEndOfTheMatch) {
  const std::string silent = "sent nothing for 2.0 s (option -silence_limit) before time_over; "
                             "last cycle heard 0";
  struct Case {
    const char* what;
    const char* hearing;  // heard before the silence; null: none
    std::vector<std::string> options;
    bool still_answers;  // the server answers on its init port
    int status;
    const char* prefix;  // of the one line said; null: no line
    std::string line;    // what follows "the server at HOST:PORT "
    bool resumes_when_asked = false;  // a body sense follows the answer to the question
  };
  const Case cases[] = {
      {"silent server", nullptr, {}, false, kServerFellSilentStatus, kServerFellSilentPrefix, silent},
      {"silent server, errors shown, longer limit", nullptr, {"-show_errors", "-silence_limit", "3"},
       false, kServerFellSilentStatus, kServerFellSilentPrefix,
       "sent nothing for 3.0 s (option -silence_limit) before time_over; last cycle heard 0"},
      {"end of the match", "(hear 0 referee time_over)", {"-silence_limit", "3"}, true, 0, nullptr, ""},
      // Only the referee ends the match, not its words in a team-mate's say.
      {"a team-mate says the referee's words", "(hear 0 -30 our 7 \"x referee time_over)\")", {},
       false, kServerFellSilentStatus, kServerFellSilentPrefix, silent},
      {"number taken over", nullptr, {}, true, kNumberTakenStatus, kNumberTakenPrefix,
       "still answers, but sent this player (Alpha 5) nothing for 2.0 s (option -silence_limit) "
       "after cycle 0, nor while it was asked: most likely another client took the number over "
       "with a reconnect (a player that a monitor removed without a card ends with this line too)"},
      {"sent off", "(hear 0 referee red_card_l_5)", {}, true, kServerFellSilentStatus,
       kServerFellSilentPrefix, silent},
      {"stalled past the limit, sends again while asked", nullptr, {}, true, kServerFellSilentStatus,
       kServerFellSilentPrefix, silent + "; it sent again as the player ended: a stall", true},
  };
  for (const Case& c : cases) {
    ScriptedPeer server;
    ASSERT_TRUE(server.ok());
    server.SetScript(startupSteps(9));
    if (c.still_answers) server.SetLaterInitPortReply("(error unknown_command)");
    server.Start();
    std::vector<std::string> args = {
        "-trace_cycles", "-file", "player.conf", "-host", "127.0.0.1",
        "-port", std::to_string(server.port()), "-team_name", "Alpha", "-UNum", "5"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    ChildProcess one;
    ASSERT_TRUE(one.Start(testsupport::BinaryPath("player"), args, testsupport::SourcePath("data")));
    ASSERT_TRUE(server.WaitFor(sentClang, kGenerous)) << c.what << "\n" << one.Output();
    ASSERT_TRUE(server.Send(recorded("see", 0)));
    ASSERT_TRUE(server.Send(recorded("sense_body", 0)));
    if (c.hearing != nullptr) {
      ASSERT_TRUE(server.Send(c.hearing));
    }
    if (c.resumes_when_asked) {
      ASSERT_TRUE(server.WaitFor(
          [](const std::vector<ScriptedPeer::Datagram>& got) {
            return std::any_of(got.begin(), got.end(), [](const ScriptedPeer::Datagram& d) {
              return d.to == ScriptedPeer::Port::kWellKnown && ScriptedPeer::Text(d).rfind("(init", 0) != 0;
            });
          },
          kGenerous))
          << c.what << "\n" << one.Output();
      ASSERT_TRUE(server.Send(recorded("sense_body", 1)));
    }
    EXPECT_EQ(one.WaitExit(kGenerous), c.status) << c.what << "\n" << one.Output();
    std::vector<std::string> said;
    for (const char* prefix : {kServerFellSilentPrefix, kNumberTakenPrefix, kMatchOverPrefix}) {
      for (const std::string& line : linesWith(one.Output(), prefix)) said.push_back(line);
    }
    std::vector<std::string> expected;
    if (c.prefix != nullptr) {
      expected.push_back(std::string(c.prefix) + "the server at 127.0.0.1:" +
                         std::to_string(server.port()) + " " + c.line);
    }
    EXPECT_EQ(said, expected) << c.what << "\n" << one.Output();
    server.Stop();
  }
}

// The cycle trace asked for in an option file, as on the command line.
TEST_F(PlayerProcess, TheCycleTraceCanBeAskedForInAnOptionFile) {
  const std::string file = ::testing::TempDir() + "trace_cycles_" + std::to_string(::getpid()) + ".conf";
  {
    std::ofstream out(file);
    out << "trace_cycles on\n";
  }
  peer.SetScript(startupSteps(9));
  peer.Start();
  const std::vector<std::string> args = {"-file", "player.conf", "-file", file, "-host", "127.0.0.1",
                                         "-port", std::to_string(peer.port()), "-team_name", "Alpha",
                                         "-UNum", "5"};
  ASSERT_TRUE(player.Start(testsupport::BinaryPath("player"), args, testsupport::SourcePath("data")));
  ASSERT_TRUE(peer.WaitFor(sentClang, kGenerous)) << player.Output();
  PlayCycle({recorded("see", 0), recorded("sense_body", 0)});
  PlayCycle({recorded("sense_body", 0)});
  EXPECT_EQ(player.WaitExit(kGenerous), kServerFellSilentStatus) << player.Output();
  const std::vector<std::string> expected = {"cycle 0 wait none", "cycle 0 wait none"};
  EXPECT_EQ(cycleLines(player.Output()), expected) << player.Output();
  std::remove(file.c_str());
}

// What the player sends to the server, by the first word of each text, from
// the datagram numbered `first` on.
std::map<std::string, int> commandsFrom(const std::vector<ScriptedPeer::Datagram>& got,
                                        std::size_t first) {
  std::map<std::string, int> counts;
  for (std::size_t i = first; i < got.size(); ++i) {
    const std::string text = ScriptedPeer::Text(got[i]);
    if (got[i].to == ScriptedPeer::Port::kServer && text.size() > 1) {
      ++counts[text.substr(1, text.find_first_of(" )") - 1)];
    }
  }
  return counts;
}

// Whether everything an ended player sent has reached the peer: it is all in
// before a marker sent to the same port after the player's end.
bool receivedEverything(ScriptedPeer& peer) {
  const int marker = socket(AF_INET, SOCK_DGRAM, 0);
  if (marker < 0) return false;
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  to.sin_port = htons(static_cast<std::uint16_t>(peer.server_port()));
  const bool sent = sendto(marker, "(marker)", 9, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 9;
  close(marker);
  return sent && peer.WaitFor(
                     [](const std::vector<ScriptedPeer::Datagram>& got) {
                       return !got.empty() && ScriptedPeer::Text(got.back()) == "(marker)";
                     },
                     kGenerous);
}

void PlayerProcess::ResumeAndExpectOneAnswer(int newest) {
  const std::size_t before = peer.ReceivedCount();
  player.Signal(SIGCONT);
  ASSERT_TRUE(player.WaitForOutput([](const std::string& out) { return cycleCount(out) > 0; }, kGenerous))
      << player.Output();
  // Then silence: the player ends.
  EXPECT_EQ(player.WaitExit(kGenerous), kServerFellSilentStatus) << player.Output();
  ASSERT_TRUE(receivedEverything(peer));
  EXPECT_EQ(decidedCycles(player.Output()), std::vector<std::string>{"cycle " + std::to_string(newest)})
      << player.Output();
  std::map<std::string, int> sent = commandsFrom(peer.Received(), before);
  sent.erase("marker");
  int body = 0;
  for (const char* kind : {"dash", "turn", "kick", "move", "catch", "tackle"}) body += sent[kind];
  EXPECT_LE(body, 1) << ::testing::PrintToString(sent);
  for (const auto& [kind, count] : sent) EXPECT_LE(count, 1) << kind << " " << ::testing::PrintToString(sent);
}

// A stalled player (stopped, swapped out) finds the cycles that came
// meanwhile queued up when it runs again: it reads them all, answers only
// the newest, and nothing queued makes it send more than one cycle's
// commands, view changes included.
TEST_F(PlayerProcess, AfterAStallOnlyTheNewestCycleIsAnswered) {
  peer.SetScript(startupSteps(9));
  StartPlayer();
  ASSERT_TRUE(peer.WaitFor(sentClang, kGenerous)) << player.Output();
  player.Signal(SIGSTOP);
  ASSERT_TRUE(testsupport::WaitUntilStopped(player.pid()));
  constexpr int kNewest = 12;
  for (int cycle = 2; cycle <= kNewest; ++cycle) {
    ASSERT_TRUE(peer.Send(recorded("sense_body", cycle)));
    ASSERT_TRUE(peer.Send(recorded("see", cycle)));
  }
  ResumeAndExpectOneAnswer(kNewest);
}

// A decision due while the player was stalled (its wait for the sight of the
// old cycle ran out meanwhile) waits until the receiver has parsed what
// queued up: it answers the newest cycle, once, not the old one first. The
// strangers' datagrams queued ahead keep the receiver busy while the control
// thread is already free to decide.
TEST_F(PlayerProcess, ADecisionDueDuringAStallWaitsForTheQueuedCycles) {
  // Cycles of one second: the wait for the sight after a body sense that
  // came without one lasts most of it, time enough to stop the player in it.
  std::vector<ScriptedPeer::Step> steps = startupSteps(9);
  bool long_cycles = false;
  for (ScriptedPeer::Step& step : steps) {
    const std::size_t at = step.message.find("(simulator_step 100)");
    if (at == std::string::npos) continue;
    step.message.replace(at, 20, "(simulator_step 1000)");
    long_cycles = true;
  }
  ASSERT_TRUE(long_cycles);
  peer.SetScript(steps);
  StartPlayer();
  ASSERT_TRUE(peer.WaitFor(sentClang, kGenerous)) << player.Output();
  ASSERT_TRUE(peer.Send(recorded("sense_body", 2)));
  std::this_thread::sleep_for(200ms);
  player.Signal(SIGSTOP);
  ASSERT_TRUE(testsupport::WaitUntilStopped(player.pid()));
  ASSERT_EQ(cycleCount(player.Output()), 0u) << "the sight wait was over before the stall\n"
                                              << player.Output();
  for (int i = 0; i < 150; ++i) ASSERT_TRUE(peer.Send("(stranger)", ScriptedPeer::Port::kForeign));
  constexpr int kNewest = 6;
  for (int cycle = 3; cycle <= kNewest; ++cycle) ASSERT_TRUE(peer.Send(recorded("sense_body", cycle)));
  // Past the end of the sight wait of cycle 2.
  std::this_thread::sleep_for(1s);
  ResumeAndExpectOneAnswer(kNewest);
}

// A player that comes back during play on is refused until the next
// stoppage: it says so, asks again once a second, and plays once taken.
TEST_F(PlayerProcess, AReconnectRefusedDuringPlayOnIsAskedAgain) {
  peer.SetRefusals(2, "(error cannot_reconnect_while_playon)");
  peer.SetInitReply("(reconnect l play_on)");
  peer.SetScript(startupSteps(9));
  StartPlayer("player", false, {"-reconnect", "5"});
  ASSERT_TRUE(peer.WaitFor(sentClang, kGenerous)) << player.Output();
  PlayCycle({recorded("see", 2), recorded("sense_body", 2)});
  EXPECT_EQ(player.WaitExit(kGenerous), kServerFellSilentStatus) << player.Output();
  const auto got = peer.Received();
  ASSERT_GE(got.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ScriptedPeer::Text(got[i]), "(reconnect Alpha 5)") << i;
    EXPECT_EQ(got[i].to, ScriptedPeer::Port::kWellKnown) << i;
  }
  EXPECT_EQ(ScriptedPeer::Text(got[3]), "(clang (ver 7 8))");
  const std::vector<std::string> said = linesWith(player.Output(), "reconnect: ");
  const std::vector<std::string> expected = {
      "reconnect: the server takes no player back during play on; asking again once a second for "
      "up to 60 s (option -reconnect_wait)",
      "reconnect: taken at try 3"};
  EXPECT_EQ(said, expected) << player.Output();
  EXPECT_EQ(linesWith(player.Output(), "server errors:"),
            std::vector<std::string>{"server errors: cannot_reconnect_while_playon x2"})
      << "each refusal counts\n" << player.Output();
}

// Refused for longer than the wait allows, or refused for good, the
// reconnect fails as a start-up fails. The wait is the one given, fractions
// included, and said as given; every refusal is counted in the tally of the
// server's error replies.
TEST_F(PlayerProcess, AReconnectRefusedForTooLongFails) {
  struct Case {
    const char* wait;
    const char* refusal;
    std::size_t tries;
    const char* reason;
    const char* asking;  // the line that says the player asks again; empty: none
    const char* tally;
  };
  const Case cases[] = {
      {"1", "(error cannot_reconnect_while_playon)", 2,
       "the server refused the reconnect 2 times in 1 s (option -reconnect_wait): "
       "(error cannot_reconnect_while_playon)",
       "up to 1 s (option -reconnect_wait)", "cannot_reconnect_while_playon x2"},
      {"2.5", "(error cannot_reconnect_while_playon)", 4,
       "the server refused the reconnect 4 times in 2.5 s (option -reconnect_wait): "
       "(error cannot_reconnect_while_playon)",
       "up to 2.5 s (option -reconnect_wait)", "cannot_reconnect_while_playon x4"},
      {"0", "(error cannot_reconnect_while_playon)", 1,
       "the server refused the reconnect: (error cannot_reconnect_while_playon)", "",
       "cannot_reconnect_while_playon x1"},
      {"60", "(error no_such_team_or_player)", 1,
       "the server refused the reconnect: (error no_such_team_or_player)", "",
       "no_such_team_or_player x1"},
  };
  for (const Case& c : cases) {
    ScriptedPeer server;
    ASSERT_TRUE(server.ok());
    server.SetRefusals(100, c.refusal);
    server.Start();
    ChildProcess one;
    const std::vector<std::string> args = {
        "-file", "player.conf", "-host", "127.0.0.1", "-port", std::to_string(server.port()),
        "-team_name", "Alpha", "-reconnect", "5", "-reconnect_wait", c.wait};
    ASSERT_TRUE(one.Start(testsupport::BinaryPath("player"), args, testsupport::SourcePath("data")));
    EXPECT_EQ(one.WaitExit(kGenerous), 1) << c.reason << "\n" << one.Output();
    EXPECT_EQ(server.ReceivedCount(), c.tries) << c.reason << "\n" << one.Output();
    EXPECT_FALSE(sentClang(server.Received()));
    EXPECT_EQ(linesWith(one.Output(), kStartFailurePrefix),
              std::vector<std::string>{std::string(kStartFailurePrefix) + c.reason})
        << one.Output();
    std::vector<std::string> asking;
    if (c.asking[0] != '\0') {
      asking.push_back("reconnect: the server takes no player back during play on; asking again "
                       "once a second for " + std::string(c.asking));
    }
    EXPECT_EQ(linesWith(one.Output(), "reconnect: the server takes"), asking) << one.Output();
    EXPECT_EQ(linesWith(one.Output(), "server errors:"),
              std::vector<std::string>{std::string("server errors: ") + c.tally})
        << one.Output();
    server.Stop();
  }
}

// A reply to the init or the reconnect that names time_over as the play
// mode: the match has ended. The player says so in one line and ends at
// once, as at the end of a match.
TEST_F(PlayerProcess, AReplyThatNamesTimeOverEndsThePlayerAtOnce) {
  struct Case {
    const char* reply;
    std::vector<std::string> options;
  };
  const Case cases[] = {
      {"(reconnect l time_over)", {"-reconnect", "5"}},
      {"(init l 5 time_over)", {}},
  };
  for (const Case& c : cases) {
    ScriptedPeer server;
    ASSERT_TRUE(server.ok());
    server.SetInitReply(c.reply);
    server.SetScript(startupSteps(9));
    server.Start();
    std::vector<std::string> args = {"-file", "player.conf", "-host", "127.0.0.1", "-port",
                                     std::to_string(server.port()), "-team_name", "Alpha"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    ChildProcess one;
    ASSERT_TRUE(one.Start(testsupport::BinaryPath("player"), args, testsupport::SourcePath("data")));
    EXPECT_EQ(one.WaitExit(kGenerous), 0) << c.reply << "\n" << one.Output();
    EXPECT_FALSE(sentClang(server.Received())) << c.reply;
    const std::string expected = std::string(kMatchOverPrefix) + "the server at 127.0.0.1:" +
                                 std::to_string(server.port()) + " answered " + c.reply +
                                 ": the match has ended, nothing is left to play";
    EXPECT_EQ(linesWith(one.Output(), kMatchOverPrefix), std::vector<std::string>{expected})
        << one.Output();
    EXPECT_TRUE(linesWith(one.Output(), kStartFailurePrefix).empty()) << one.Output();
    server.Stop();
  }
}

TEST(Watchdog, SpendsTheSilenceLimitInStepsOfAtMostTwoSeconds) {
  struct Case { float limit; int steps; long long step_ms; };
  const Case cases[] = {
      {2.0f, 1, 2000}, {10.0f, 5, 2000}, {3.0f, 2, 1500}, {0.5f, 1, 500}, {2.5f, 2, 1250},
  };
  for (const Case& c : cases) {
    const WatchdogPlan plan = PlanWatchdog(c.limit);
    EXPECT_EQ(plan.steps, c.steps) << c.limit;
    EXPECT_EQ(plan.step.count(), c.step_ms) << c.limit;
  }
}

TEST_F(PlayerProcess, TheAlternateProgramRegistersAlike) {
  peer.SetScript(startupSteps(9));
  StartPlayer("player_alt");
  ASSERT_TRUE(peer.WaitFor(sentClang, kGenerous)) << player.Output();
  PlayCycle({recorded("see", 0), recorded("sense_body", 0)});
  EXPECT_EQ(player.WaitExit(kGenerous), kServerFellSilentStatus) << player.Output();
  EXPECT_EQ(ScriptedPeer::Text(peer.Received().at(0)), "(init Alpha (version 9.45))");
}

struct FailedStart {
  const char* name;
  bool answer;
  const char* reply;
  int messages;
  const char* error;  // the error text shown, empty: none of the three
  const char* reason;  // what the one "cannot start" line says; @ stands for the server
  std::vector<std::string> options;  // further options
  bool sends_init;
};

void PrintTo(const FailedStart& c, std::ostream* os) { *os << c.name; }

class PlayerStartFails : public PlayerProcess, public ::testing::WithParamInterface<FailedStart> {};


TEST_P(PlayerStartFails, WithStatusOneAndNoClang) {
  const FailedStart& c = GetParam();
  peer.SetAnswerInit(c.answer);
  peer.SetInitReply(c.reply);
  peer.SetScript(startupSteps(c.messages));
  std::vector<std::string> options = {"-show_errors"};
  options.insert(options.end(), c.options.begin(), c.options.end());
  StartPlayer("player", false, options);
  EXPECT_EQ(player.WaitExit(kGenerous), 1) << player.Output();
  EXPECT_FALSE(sentClang(peer.Received()));
  EXPECT_EQ(peer.ReceivedCount(), c.sends_init ? 1u : 0u);
  const std::string out = player.Output();
  for (const char* text : {"No response form server!", "Didn't get an init message"}) {
    EXPECT_EQ(out.find(text) != std::string::npos, std::string(c.error) == text) << text << "\n" << out;
  }
  std::string reason = std::string(kStartFailurePrefix) + c.reason;
  if (const std::size_t at = reason.find('@'); at != std::string::npos) {
    reason.replace(at, 1, "127.0.0.1:" + std::to_string(peer.port()));
  }
  EXPECT_EQ(linesWith(out, kStartFailurePrefix), std::vector<std::string>{reason}) << out;
}

TEST_F(PlayerProcess, TheReasonIsSaidWithoutBeingAskedFor) {
  peer.SetAnswerInit(false);
  StartPlayer("player", false, {});
  EXPECT_EQ(player.WaitExit(kGenerous), 1) << player.Output();
  EXPECT_EQ(player.Output(), "cannot start: no reply from the server at 127.0.0.1:" +
                                 std::to_string(peer.port()) + " within 1 s (is it running?)\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerStartFails,
    ::testing::Values(
        FailedStart{"InitUnanswered", false, "(init l 5 before_kick_off)", 0, "No response form server!",
                    "no reply from the server at @ within 1 s (is it running?)", {}, true},
        FailedStart{"InitRefused", true, "(error no_more_team_or_player_or_goalie)", 0,
                    "Didn't get an init message",
                    "the server refused the init: (error no_more_team_or_player_or_goalie)", {}, true},
        FailedStart{"NoInitReply", true, "(see 0)", 0, "No response form server!",
                    "no reply to the init from the server at @ within 1 s (1 other message ignored)",
                    {}, true},
        FailedStart{"EightOfNineMessages", true, "(init l 5 before_kick_off)", 8, "",
                    "the server at @ went silent after 8 of the 9 start-up messages", {}, true},
        FailedStart{"RefusedOption", true, "(init l 5 before_kick_off)", 9, "",
                    "option -UNum refuses the value '12'", {"-UNum", "12"}, false},
        FailedStart{"BadTeamName", true, "(init l 5 before_kick_off)", 9, "",
                    "bad team name 'Al pha': give -team_name with 1 to 15 letters, digits, '-' or '_'",
                    {"-team_name", "Al pha"}, false},
        FailedStart{"TeamNameLongerThanTheServerTakes", true, "(init l 5 before_kick_off)", 9, "",
                    "bad team name 'Sixteen_letters_': give -team_name with 1 to 15 letters, digits, "
                    "'-' or '_'",
                    {"-team_name", "Sixteen_letters_"}, false},
        FailedStart{"PortNotANumber", true, "(init l 5 before_kick_off)", 9, "",
                    "option -port refuses the value '1e10'", {"-port", "1e10"}, false}),
    [](const ::testing::TestParamInfo<FailedStart>& info) { return std::string(info.param.name); });

}  // namespace
