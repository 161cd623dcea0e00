#include "runtime/network.h"

#include "tests/support/scripted_peer.h"
#include "tests/support/test_paths.h"
#include "tests/support/thread_state.h"
#include "tests/support/wait_until.h"

#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using testsupport::ScriptedPeer;
using Port = ScriptedPeer::Port;

// A player socket registered with a started peer: the init went out and the
// reply from the peer's second port came back.
class NetworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(peer.ok());
    peer.SetInitReply("(init l 5 before_kick_off)");
  }
  void TearDown() override {
    peer.Stop();
    if (sock != nullptr) {
      Network::close_connection(sock);
      delete sock;
    }
  }
  void Register() {
    peer.Start();
    sock = Network::init_connection("127.0.0.1", peer.port());
    ASSERT_NE(sock, nullptr);
    ASSERT_EQ(Network::send_message("(init TeamA (version 9.45))", sock), 0);
    ASSERT_EQ(Network::wait_message(buf, sock), 1);
    ASSERT_STREQ(buf, "(init l 5 before_kick_off)");
  }

  ScriptedPeer peer;
  Socket* sock = nullptr;
  char buf[StringBuffer::kSize];
};

TEST_F(NetworkTest, AdoptsTheReplyPortAndSendsWholeTexts) {
  Register();
  ASSERT_EQ(Network::send_message("(turn 1)", sock), 0);
  ASSERT_EQ(Network::send_message("(dash 100.00)", sock), 0);
  ASSERT_TRUE(peer.WaitForCount(3));
  const auto got = peer.Received();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].to, Port::kWellKnown);
  EXPECT_EQ(got[0].bytes, std::string("(init TeamA (version 9.45))", 28));
  // After the reply everything goes to the port that answered, from the same
  // player port, each text with its terminating zero.
  EXPECT_EQ(got[1].to, Port::kServer);
  EXPECT_EQ(got[1].bytes, std::string("(turn 1)\0", 9));
  EXPECT_EQ(got[2].to, Port::kServer);
  EXPECT_EQ(got[2].bytes, std::string("(dash 100.00)\0", 14));
  EXPECT_EQ(got[1].from_port, got[0].from_port);
}

TEST_F(NetworkTest, HostNamesResolveOnceAndBadHostsFail) {
  peer.Start();
  Socket* byname = Network::init_connection("localhost", peer.port());
  ASSERT_NE(byname, nullptr);
  EXPECT_EQ(ntohl(byname->serv_addr.sin_addr.s_addr), 0x7f000001u);
  Network::close_connection(byname);
  delete byname;

  struct Case { const char* host; int port; ConnectError why; const char* what; };
  const Case cases[] = {
      {"", peer.port(), ConnectError::kHost, "empty host"},
      {nullptr, peer.port(), ConnectError::kHost, "no host"},
      {"127.0.0.1", 0, ConnectError::kPort, "port 0"},
      {"127.0.0.1", 70000, ConnectError::kPort, "port past 65535"},
  };
  for (const Case& c : cases) {
    ConnectError why = ConnectError::kNone;
    EXPECT_EQ(Network::init_connection(c.host, c.port, &why), nullptr) << c.what;
    EXPECT_EQ(why, c.why) << c.what;
  }
}

TEST_F(NetworkTest, OnlyTheServerIsHeard) {
  Register();
  // Whatever arrives from anyone else is dropped; the receive goes on and
  // returns the server's next message.
  ASSERT_TRUE(peer.Send("(hear 0 referee goal_r_1)", Port::kForeign));
  ASSERT_TRUE(peer.SendRaw("", Port::kForeign));
  ASSERT_TRUE(peer.Send("(sense_body 0 (view_mode high normal))", Port::kWellKnown));
  ASSERT_TRUE(peer.Send("(sense_body 1 (view_mode high normal))", Port::kServer));
  EXPECT_EQ(Network::receive_message(buf, sock), 1);
  EXPECT_STREQ(buf, "(sense_body 1 (view_mode high normal))");
  // Sends still go to the server's port, not to a foreign sender's.
  ASSERT_EQ(Network::send_message("(turn 0)", sock), 0);
  ASSERT_TRUE(peer.WaitForCount(2));
  EXPECT_EQ(peer.Received().back().to, Port::kServer);
}

TEST_F(NetworkTest, StartUpWaitSkipsForeignTraffic) {
  Register();
  ASSERT_TRUE(peer.Send("(see 0)", Port::kForeign));
  ASSERT_TRUE(peer.Send("(server_param (catch_ban_cycle 5))", Port::kServer));
  EXPECT_EQ(Network::wait_message(buf, sock), 1);
  EXPECT_STREQ(buf, "(server_param (catch_ban_cycle 5))");
}

TEST_F(NetworkTest, EmptyDatagramFromTheServerIsDropped) {
  Register();
  // The server never sends one: a forged empty datagram must not end the
  // receive (and with it the player).
  ASSERT_TRUE(peer.SendRaw("", Port::kServer));
  ASSERT_TRUE(peer.Send("(sense_body 1 (view_mode high normal))", Port::kServer));
  EXPECT_EQ(Network::receive_message(buf, sock), 1);
  EXPECT_STREQ(buf, "(sense_body 1 (view_mode high normal))");
}

// Before the reply to the init, a sender at the server's address becomes the
// server only with a datagram that reads as that reply; whatever else comes
// first, from any port, is dropped and counted.
TEST_F(NetworkTest, OnlyAReplyToTheInitChoosesTheServersPort) {
  peer.SetAnswerInit(false);
  peer.Start();
  sock = Network::init_connection("127.0.0.1", peer.port());
  ASSERT_NE(sock, nullptr);
  ASSERT_EQ(Network::send_message("(init TeamA (version 9.45))", sock), 0);
  ASSERT_TRUE(peer.WaitForCount(1));
  ASSERT_TRUE(peer.Send("(see 0 ((b) 10 0))", Port::kForeign));
  ASSERT_TRUE(peer.SendRaw("", Port::kForeign));
  ASSERT_TRUE(peer.Send("(init l 5 before_kick_off)", Port::kServer));
  ASSERT_TRUE(peer.Send("(server_param (catch_ban_cycle 5))", Port::kForeign));
  ASSERT_TRUE(peer.Send("(server_param (catch_ban_cycle 6))", Port::kServer));
  ASSERT_EQ(Network::wait_message(buf, sock), 1);
  EXPECT_STREQ(buf, "(init l 5 before_kick_off)");
  EXPECT_EQ(sock->ignored_before_reply.load(), 2);
  ASSERT_EQ(Network::wait_message(buf, sock), 1);
  EXPECT_STREQ(buf, "(server_param (catch_ban_cycle 6))");
  ASSERT_EQ(Network::send_message("(turn 1)", sock), 0);
  ASSERT_TRUE(peer.WaitForCount(2));
  EXPECT_EQ(peer.Received().back().to, Port::kServer);
}

// The server refuses from the port the init went to and registers the
// player from a new one. A refusal, or a reply of the kind not asked for,
// from any other port of the server's address is dropped like junk; the
// reply asked for is taken from any port, and only a reply that registers
// moves the port.
TEST_F(NetworkTest, RefusalsCountOnlyFromThePortTheInitWentTo) {
  struct Case {
    const char* what;
    bool reconnecting;
    std::vector<std::pair<std::string, Port>> sent;  // in order, before the wait
    const char* taken;
    int ignored;
    bool adopted;  // the port of the reply taken became the server's
  };
  const Case cases[] = {
      {"forged refusal and reconnect reply, then the init reply", false,
       {{"(error no_more_team_or_player_or_goalie)", Port::kForeign},
        {"(reconnect l play_on)", Port::kForeign},
        {"(reconnect l play_on)", Port::kServer},
        {"(init l 5 before_kick_off)", Port::kServer}},
       "(init l 5 before_kick_off)", 3, true},
      {"the server's refusal", false,
       {{"(error no_more_team_or_player_or_goalie)", Port::kWellKnown}},
       "(error no_more_team_or_player_or_goalie)", 0, false},
      {"a forged init reply to a reconnect, then the reconnect reply", true,
       {{"(init l 5 before_kick_off)", Port::kForeign},
        {"(error cannot_reconnect_while_playon)", Port::kServer},
        {"(reconnect l play_on)", Port::kServer}},
       "(reconnect l play_on)", 2, true},
      {"refused during play on", true,
       {{"(error cannot_reconnect_while_playon)", Port::kWellKnown}},
       "(error cannot_reconnect_while_playon)", 0, false},
  };
  for (const Case& c : cases) {
    ScriptedPeer server;
    ASSERT_TRUE(server.ok());
    server.SetAnswerInit(false);
    server.Start();
    Socket* s = Network::init_connection("127.0.0.1", server.port());
    ASSERT_NE(s, nullptr);
    s->reconnecting = c.reconnecting;
    ASSERT_EQ(Network::send_message(c.reconnecting ? "(reconnect TeamA 5)" : "(init TeamA (version 9.45))", s), 0);
    ASSERT_TRUE(server.WaitForCount(1));
    for (const auto& [text, from] : c.sent) ASSERT_TRUE(server.Send(text, from)) << c.what;
    EXPECT_EQ(Network::wait_message(buf, s), 1) << c.what;
    EXPECT_STREQ(buf, c.taken) << c.what;
    EXPECT_EQ(s->ignored_before_reply.load(), c.ignored) << c.what;
    EXPECT_EQ(s->peer_known.load(), c.adopted) << c.what;
    // The next send goes to the port that registered the player, or again
    // to the init's port after a refusal.
    ASSERT_EQ(Network::send_message("(turn 1)", s), 0);
    ASSERT_TRUE(server.WaitForCount(2));
    EXPECT_EQ(server.Received().back().to, c.adopted ? Port::kServer : Port::kWellKnown) << c.what;
    Network::close_connection(s);
    delete s;
    server.Stop();
  }
}

TEST(NetworkInitReply, ReadsTheShapesOfTheServersReplies) {
  struct Case { const char* text; bool reply; };
  const Case cases[] = {
      {"(init l 5 before_kick_off)", true},
      {"(init r 11 play_on)", true},
      {"(reconnect r before_kick_off)", true},
      {"(error no_more_team_or_player_or_goalie)", true},
      {"(init x 5 before_kick_off)", false},
      {"(init l 0 before_kick_off)", false},
      {"(init l 12 before_kick_off)", false},
      {"(init l 5)", false},
      {"(init l", false},
      {"(initl 5 before_kick_off)", false},
      {"(see 0 ((b) 10 0))", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Network::IsInitReply(c.text), c.reply) << c.text;
  EXPECT_FALSE(Network::IsInitReply(nullptr));
}

TEST_F(NetworkTest, LongDatagramsAreCutAndTerminated) {
  Register();
  struct Case { std::size_t sent, buffer, kept; const char* what; };
  const Case cases[] = {
      {8191, StringBuffer::kSize, 8191, "fills the buffer exactly"},
      {8192, StringBuffer::kSize, 8191, "one byte too long"},
      {20000, StringBuffer::kSize, 8191, "far too long"},
      {100, 16, 15, "small caller buffer"},
  };
  for (const auto& c : cases) {
    std::string big(c.sent, 'a');
    big.back() = 'z';
    ASSERT_TRUE(peer.Send(big, Port::kServer));  // the peer adds the NUL
    std::memset(buf, 'x', sizeof(buf));
    ASSERT_EQ(Network::receive_message(buf, sock, c.buffer), 1) << c.what;
    EXPECT_EQ(std::strlen(buf), c.kept) << c.what;
    EXPECT_EQ(buf[c.kept - 1], c.kept == c.sent ? 'z' : 'a') << c.what;
    if (c.buffer < sizeof(buf)) {
      EXPECT_EQ(buf[c.buffer], 'x') << c.what << ": wrote past the buffer";
    }
  }
}

std::atomic<int> g_signals{0};
void onSignal(int) { g_signals.fetch_add(1); }

TEST_F(NetworkTest, InterruptedReceiveIsRetried) {
  Register();
  g_signals = 0;
  struct sigaction sa{};
  struct sigaction old{};
  sa.sa_handler = onSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no restart: the blocked receive sees EINTR
  ASSERT_EQ(sigaction(SIGUSR1, &sa, &old), 0);

  // Each signal reaches the receiver while it is seen asleep in the
  // receive; after each, it is seen asleep again, not returned.
  std::atomic<int> result{-2};
  std::atomic<pid_t> tid{0};
  std::thread receiver([&] {
    tid = testsupport::ThreadId();
    result = Network::receive_message(buf, sock);
  });
  EXPECT_TRUE(testsupport::WaitUntil([&] { return tid.load() != 0; }, std::chrono::seconds(10)));
  for (int i = 1; i <= 3; ++i) {
    EXPECT_TRUE(testsupport::WaitUntilSleeping(tid.load())) << "signal " << i;
    pthread_kill(receiver.native_handle(), SIGUSR1);
    EXPECT_TRUE(testsupport::WaitUntil([&] { return g_signals.load() >= i; }, std::chrono::seconds(10))) << i;
  }
  EXPECT_TRUE(testsupport::WaitUntilSleeping(tid.load())) << "blocked again after the last signal";
  EXPECT_EQ(result.load(), -2) << "an interruption ended the receive";
  EXPECT_TRUE(peer.Send("(sense_body 3 (view_mode high normal))", Port::kServer));
  receiver.join();
  sigaction(SIGUSR1, &old, nullptr);
  EXPECT_EQ(g_signals.load(), 3);
  EXPECT_EQ(result.load(), 1);
  EXPECT_STREQ(buf, "(sense_body 3 (view_mode high normal))");
}

TEST_F(NetworkTest, ShutdownWakesABlockedReceiver) {
  Register();
  std::atomic<int> result{-2};
  std::atomic<pid_t> tid{0};
  std::thread receiver([&] {
    tid = testsupport::ThreadId();
    result = Network::receive_message(buf, sock);
  });
  // Shut down only once the receiver is seen asleep in the receive.
  EXPECT_TRUE(testsupport::WaitUntil([&] { return tid.load() != 0; }, std::chrono::seconds(10)) &&
              testsupport::WaitUntilSleeping(tid.load()));
  EXPECT_EQ(result.load(), -2);
  Network::shutdown_connection(sock);
  receiver.join();
  EXPECT_EQ(result.load(), 0);
}

TEST_F(NetworkTest, UnansweredInitAndNullArguments) {
  peer.SetAnswerInit(false);
  peer.Start();
  sock = Network::init_connection("127.0.0.1", peer.port());
  ASSERT_NE(sock, nullptr);
  ASSERT_EQ(Network::send_message("(init TeamA (version 9.45))", sock), 0);
  EXPECT_EQ(Network::wait_message(buf, sock), 0);  // about one second
  ASSERT_TRUE(peer.WaitForCount(1));

  EXPECT_EQ(Network::wait_message(buf, nullptr), 0);
  EXPECT_EQ(Network::send_message(nullptr, sock), 0);
  EXPECT_EQ(Network::send_message("(turn 0)", nullptr), 0);
  EXPECT_EQ(Network::receive_message(buf, nullptr), -1);
  EXPECT_EQ(peer.ReceivedCount(), 1u);
}

}  // namespace

namespace {

// Asking the init port of a server that is gone: nothing listens there
// any more, the system refuses the question, and that error ends the wait
// at once, however long the init port would have had to answer.
TEST(NetworkInitPort, AnErrorOnTheProbeEndsTheWait) {
  // A port on the loopback where nothing listens.
  sockaddr_in gone{};
  const int fd = testsupport::OpenLoopbackSocket(&gone);
  ASSERT_GE(fd, 0);
  close(fd);

  // Shared with the asking thread, which outlives a failed test.
  struct Asked {
    Socket* own = nullptr;
    std::atomic<int> answer{-1};
  };
  auto asked = std::make_shared<Asked>();
  asked->own = Network::open_connection(gone);
  ASSERT_NE(asked->own, nullptr);
  constexpr int kTenMinutes = 600000;
  std::thread asking([asked] {
    asked->answer = static_cast<int>(Network::ask_init_port(asked->own, "(are_you_there)", kTenMinutes, 1000));
  });
  const bool ended = testsupport::WaitUntil([&] { return asked->answer.load() >= 0; }, std::chrono::seconds(60));
  if (!ended) {
    asking.detach();
    FAIL() << "the refused question did not end the wait";
  }
  asking.join();
  EXPECT_EQ(asked->answer.load(), static_cast<int>(Network::InitPortAnswer::kNone));
  Network::close_connection(asked->own);
  delete asked->own;
}

TEST_F(NetworkTest, PeerPlaysARecordingInOrder) {
  const std::string path = testsupport::DataPath("server-messages/v9.45-player-startup.txt");
  ASSERT_TRUE(peer.LoadRecording(path, 1));
  Register();  // the recording's first line is the init reply

  // Every later line arrives, in order; the line's message follows the
  // arrival time and the receiver.
  std::istringstream lines(testsupport::ReadFile(path));
  std::string line;
  std::getline(lines, line);
  int received = 0;
  while (std::getline(lines, line)) {
    const std::size_t at = line.find('(');
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(Network::wait_message(buf, sock), 1) << "after " << received << " messages";
    ASSERT_EQ(std::string(buf), line.substr(at).substr(0, StringBuffer::kSize - 1));
    ++received;
  }
  EXPECT_GT(received, 100);
  EXPECT_TRUE(peer.WaitForScript());
}

TEST_F(NetworkTest, PeerWaitsForThePlayerAndCanGoSilent) {
  ScriptedPeer::Step first;
  first.message = "(sense_body 0 (view_mode high normal))";
  ScriptedPeer::Step second;
  second.message = "(see 0 ((b) 10 0))";
  second.after_sent = 2;  // the init and one more datagram
  ScriptedPeer::Step third;
  third.message = "(hear 0 referee kick_off_l)";
  third.after_sent = 3;
  peer.SetScript({first, second, third});
  Register();

  ASSERT_EQ(Network::receive_message(buf, sock), 1);
  EXPECT_STREQ(buf, first.message.c_str());
  ASSERT_EQ(Network::send_message("(clang (ver 7 8))", sock), 0);
  ASSERT_EQ(Network::receive_message(buf, sock), 1);
  EXPECT_STREQ(buf, second.message.c_str());

  peer.GoSilent();
  ASSERT_EQ(Network::send_message("(turn 0)", sock), 0);
  ASSERT_TRUE(peer.WaitForCount(3));
  ASSERT_TRUE(peer.Send("(marker)"));
  ASSERT_EQ(Network::receive_message(buf, sock), 1);
  EXPECT_STREQ(buf, "(marker)");
  EXPECT_FALSE(peer.ScriptDone());
}

}  // namespace
