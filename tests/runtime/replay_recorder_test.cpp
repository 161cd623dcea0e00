// The player's own recording: the lines it writes, that the replay driver
// takes them, and what a failed write does.
#include "runtime/replay_recorder.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/client_param.h"
#include "runtime/field_param.h"
#include "runtime/network.h"
#include "runtime/replay.h"
#include "runtime/replay_writer.h"
#include "runtime/server_param.h"
#include "runtime/weight_file.h"
#include "skills/skill.h"
#include "tests/support/allocation_count.h"
#include "tests/support/scripted_peer.h"
#include "tests/support/test_paths.h"
#include "tests/support/sight_synth.h"

namespace {

std::string senseBody(int t) {
  testsupport::GroundTruth truth;
  truth.cycle = t;
  return testsupport::SenseBody(truth);
}

class Recorder : public ::testing::Test {
 protected:
  void SetUp() override { path_ = testsupport::UniqueTempPath("recorder") + ".rec"; }
  void TearDown() override { std::remove(path_.c_str()); }
  std::string path_;
};

int g_decisions = 0;
void count(int, const char*) { ++g_decisions; }

TEST_F(Recorder, WritesWhatTheReplayTakesInTheModelsOrder) {
  ReplayRecorder recorder;
  ASSERT_TRUE(recorder.Open(path_.c_str()));
  const char* argv[] = {"player", "-team_name", "Alpha", "-x", "a[b"};
  recorder.Program("main", 5, argv);
  recorder.Start("Alpha", "(init l 2 before_kick_off)");
  recorder.Startup(ReplayWriter::Stamp(5), "(server_param (ball_speed_max 3))");
  recorder.KnowViewStamp(ReplayWriter::Stamp(7));

  const std::string sense1 = senseBody(1), sense2 = senseBody(2);
  const long before = AllocationCount();
  // A burst of two datagrams, one with a line end inside; the view change
  // it chose came at 1.020 s.
  recorder.Received(ReplayWriter::Stamp(1000), sense1.c_str());
  recorder.Received(ReplayWriter::Stamp(1010), "(hear 1 referee\nplay_on)");
  recorder.Sent("(change_view normal high)");
  recorder.EndBurst(ReplayWriter::Stamp(1020));
  recorder.EndBurst(ReplayWriter::Stamp(1030));  // no burst: nothing
  recorder.Woke(1);
  recorder.Sent("(dash 100.00)");
  recorder.Sent("(turn_neck 5.00)");
  recorder.Decided(1, ReplayWriter::Stamp(1020));  // no new view change
  recorder.Received(ReplayWriter::Stamp(1100), sense2.c_str());
  recorder.EndBurst(ReplayWriter::Stamp(1020));
  recorder.Woke(2);
  recorder.Decided(2, ReplayWriter::Stamp(1150));
  EXPECT_EQ(AllocationCount() - before, 0);
  EXPECT_TRUE(recorder.Recording());
  recorder.Close();

  const std::string expected =
      "variant main\n"
      "options -team_name Alpha -x a?b\n"
      "[Init]Alpha\n"
      "[Init](init l 2 before_kick_off)\n"
      "[Watch]" + std::to_string(ReplayWriter::Stamp(5)) + "\n"
      "[Init](server_param (ball_speed_max 3))\n"
      "[Assi]5 1\n"
      "[Watch]" + std::to_string(ReplayWriter::Stamp(1000)) + "\n"
      "[Info]" + senseBody(1) + "\n"
      "[Watch]" + std::to_string(ReplayWriter::Stamp(1010)) + "\n"
      "[Info](hear 1 referee play_on)\n"
      "[Assi]4 " + std::to_string(ReplayWriter::Stamp(1020)) + "\n"
      "[Assi]5 0\n"
      "[Assi]3 1\n"
      "[Upda]\n"
      "[Exec]\n"
      "sent 1 (change_view normal high)(dash 100.00)(turn_neck 5.00)\n"
      "[Assi]5 1\n"
      "[Watch]" + std::to_string(ReplayWriter::Stamp(1100)) + "\n"
      "[Info]" + senseBody(2) + "\n"
      "[Assi]5 0\n"
      "[Assi]3 2\n"
      "[Assi]4 " + std::to_string(ReplayWriter::Stamp(1150)) + "\n"
      "[Upda]\n"
      "[Exec]\n"
      "sent 2\n";
  EXPECT_EQ(testsupport::ReadFile(path_), expected);

  // The replay driver takes every line: two decisions, nothing refused.
  ServerParam::RestoreDefaults();
  ClientParam::RestoreDefaults();
  FieldParam::RestoreDefaults();
  RebuildPlayerState();
  PrefixWeightFiles(testsupport::SourcePath("data").c_str());
  std::snprintf(ClientParam::matfile, sizeof ClientParam::matfile, "%s", path_.c_str());
  g_decisions = 0;
  SetReplayDecisionListener(count);
  EXPECT_EQ(InitInstance_E(), 1) << replay_status.failure << " at line " << replay_status.failed_line;
  SetReplayDecisionListener(nullptr);
  EXPECT_EQ(g_decisions, 2);
  EXPECT_EQ(replay_status.channel_lines[kReplayAssist], 8);
  ClientParam::RestoreDefaults();
}

// A datagram as long as the receiver reads one is recorded whole, and the
// replay driver reads its line back whole; a longer text (which no datagram
// gives) is cut to that length, so the recording stays readable to its end.
TEST_F(Recorder, ADatagramAsLongAsThePlayerReadsIsKeptWhole) {
  struct Case {
    std::size_t length;
    const char* what;
  };
  const Case cases[] = {
      {StringBuffer::kSize - 1, "the longest datagram the receiver reads"},
      {StringBuffer::kSize + 100, "a longer text"},
  };
  for (const Case& c : cases) {
    const std::string message = "(hear 1 referee " + std::string(c.length - 17, 'x') + ")";
    ASSERT_EQ(message.size(), c.length);
    ReplayRecorder recorder;
    ASSERT_TRUE(recorder.Open(path_.c_str()));
    recorder.Received(ReplayWriter::Stamp(1), message.c_str());
    recorder.Received(ReplayWriter::Stamp(2), "(hear 2 referee play_on)");
    recorder.Close();

    fp_mat = std::fopen(path_.c_str(), "r");
    ASSERT_NE(fp_mat, nullptr);
    replay_status = ReplayStatus();
    std::vector<std::string> infos;
    char* payload = nullptr;
    for (int channel; (channel = Readline(payload)) != kReplayEnd;) {
      ASSERT_NE(channel, kReplayBadLine) << c.what << ": " << replay_status.failure;
      if (channel == kReplayInfo) infos.emplace_back(payload);
    }
    std::fclose(fp_mat);
    fp_mat = nullptr;
    ASSERT_EQ(infos.size(), 2u) << c.what;
    EXPECT_EQ(infos[0], message.substr(0, StringBuffer::kSize - 1)) << c.what;
    EXPECT_EQ(infos[1], "(hear 2 referee play_on)") << c.what;
  }
}

ReplayRecorder* g_recorder = nullptr;
void recordSent(const char* text) { g_recorder->Sent(text); }

// Only what went out on the player's socket is recorded, as the player
// records it (through the send listener): not a command the effector
// refused, nor one the system refused to send, nor the question the init
// port's probe asks from a socket of its own.
TEST_F(Recorder, OnlyWhatWentOutOnThePlayersSocketIsRecorded) {
  sockaddr_in to{};
  const int server = testsupport::OpenLoopbackSocket(&to);
  ASSERT_GE(server, 0);
  Socket* player = Network::open_connection(to);
  sockaddr_in nowhere = to;
  nowhere.sin_port = 0;  // every send there fails
  Socket* failing = Network::open_connection(nowhere);
  ASSERT_NE(player, nullptr);
  ASSERT_NE(failing, nullptr);

  ReplayRecorder recorder;
  ASSERT_TRUE(recorder.Open(path_.c_str()));
  g_recorder = &recorder;
  Network::SetSendListener(recordSent);
  Network::sock = player;
  Skill::action.turn(30);
  Skill::action.turn(NAN);  // refused by the effector: no number
  EXPECT_EQ(Network::ask_init_port(player, "(are_you_there)", 0, 0), Network::InitPortAnswer::kNone);
  Network::sock = failing;
  Skill::action.dash(50);  // the system refuses the send
  Network::sock = player;
  Skill::action.turn_neck(10);
  recorder.Decided(1, 0);
  Network::SetSendListener(nullptr);
  Network::sock = nullptr;
  recorder.Close();
  for (Socket* s : {player, failing}) {
    Network::close_connection(s);
    delete s;
  }
  close(server);

  std::vector<std::string> sent;
  std::istringstream in(testsupport::ReadFile(path_));
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("sent ", 0) == 0) sent.push_back(line);
  }
  EXPECT_EQ(sent, std::vector<std::string>{"sent 1 (turn 30.00)(turn_neck 10.00)"});
}

// The texts of one decision fill a fixed buffer; what no longer fits is left
// out and marked, and a '[' (which would start a channel) never gets in.
TEST(SentCommandsText, KeepsWhatFitsAndNoChannel) {
  SentCommands sent;
  sent.Add("(say a[b)");
  EXPECT_STREQ(sent.Text(), "(say a?b)");
  const std::string dash = "(dash 100.00)";
  for (std::size_t i = 0; i < SentCommands::kSize; ++i) sent.Add(dash.c_str());
  const std::string text = sent.Text();
  EXPECT_LT(text.size(), SentCommands::kSize);
  EXPECT_EQ(text.substr(text.size() - 5), "(...)");
  sent.Clear();
  sent.Add(dash.c_str());
  EXPECT_EQ(std::string(sent.Text()), dash);
}

// A recording that cannot be written any more (a full disk) is said once on
// the error stream and stops; the calls that follow do nothing.
TEST(RecorderWrites, AFailedWriteIsSaidOnceAndStopsTheRecording) {
  ReplayRecorder recorder;
  ASSERT_TRUE(recorder.Open("/dev/full"));
  const std::string sight = "(see 1 " + std::string(4000, 'x') + ")";
  ::testing::internal::CaptureStderr();
  for (int i = 0; i < 100; ++i) {
    recorder.Received(ReplayWriter::Stamp(i), sight.c_str());
    recorder.EndBurst(0);
    recorder.Woke(i);
    recorder.Decided(i, 0);
  }
  EXPECT_FALSE(recorder.Recording());
  recorder.Close();
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "record: cannot write /dev/full (No space left on device); the recording stops here\n");
}

}  // namespace
