// View changes leave from two threads: the receiver thread's view-mode
// choice at each sight and view control in the control thread, which at
// the same time sends its body and neck commands through the effector.
// Run under the sanitizer build as well: the two threads share the socket,
// the effector and the record of the view asked for.
#include "protocol/actions.h"

#include "protocol/perceptron.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "tests/support/peer_link.h"
#include "worldmodel/wm.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>

namespace {

class ViewChangeSend : public ::testing::Test {
 protected:
  void SetUp() override {
    ServerParam::RestoreDefaults();
    Skill::action = Actions();
    Perceptron::sensory.RestoreInitialState();
    wm::situation.CurrentTime = 10;
    wm::situation.ClockStopped = false;
    wm::Self.NextViewCycle = 0;
    ASSERT_TRUE(link.Open());
  }
  void TearDown() override {
    link.Close();
    Perceptron::sensory.RestoreInitialState();
    Skill::action = Actions();
    ServerParam::RestoreDefaults();
  }

  // Keeps the datagrams on their way to the peer few enough for its
  // receive buffer, whichever thread sent them.
  void Sent() {
    const std::size_t sent = ++sent_;
    while (sent > link.peer.ReceivedCount() - 1 + 32) std::this_thread::yield();
  }

  testsupport::PeerLink link;
  std::atomic<std::size_t> sent_{0};
};

TEST_F(ViewChangeSend, TwoThreadsSendWholeTextsAndRecordTheLastViewSent) {
  constexpr int kEach = 300;
  // The receiver thread: the parser's view change and the effector's, in
  // turn.
  std::thread receiver([this] {
    for (int i = 0; i < kEach; ++i) {
      if (i % 2 == 0) {
        Perceptron::sensory.change_view(VW_Narrow, VQ_High);
      } else {
        Skill::action.change_view(VW_Normal, VQ_Low);
      }
      Sent();
    }
  });
  // The control thread: view control's view change between neck turns.
  for (int i = 0; i < kEach; ++i) {
    Perceptron::sensory.change_view(VW_Wide, VQ_High);
    Sent();
    Skill::action.turn_neck(15);
    Sent();
  }
  receiver.join();

  const auto texts = link.SentSinceLast();
  std::map<std::string, int> counts;
  for (const auto& t : texts) ++counts[t];
  const std::map<std::string, int> expected = {
      {"(change_view narrow high)", kEach / 2},
      {"(change_view normal low)", kEach / 2},
      {"(change_view wide high)", kEach},
      {"(turn_neck 15.00)", kEach},
  };
  EXPECT_EQ(counts, expected);

  // The parser's record names the width of the last view change it sent.
  std::string last;
  for (const auto& t : texts) {
    if (t == "(change_view narrow high)" || t == "(change_view wide high)") last = t;
  }
  const VIEWWIDTH recorded = Perceptron::sensory.NextViewWidth.load();
  EXPECT_EQ(last, recorded == VW_Narrow ? "(change_view narrow high)" : "(change_view wide high)");
}

TEST_F(ViewChangeSend, EffectorViewChangeLeavesTheCommandRingAlone) {
  // Body commands are booked in the control thread's ring; a view change
  // from the receiver thread must not take a slot of it.
  Skill::action.turn_neck(15);
  const int latest = Skill::action.latest;
  EXPECT_TRUE(Skill::action.change_view(VW_Wide, VQ_High));
  EXPECT_FALSE(Skill::action.change_view(static_cast<VIEWWIDTH>(3), VQ_High));
  EXPECT_EQ(Skill::action.latest, latest);
  EXPECT_TRUE(Skill::action.Commanded(CMD_turn_neck, 10));
  EXPECT_EQ(link.SentSinceLast(), (std::vector<std::string>{"(turn_neck 15.00)", "(change_view wide high)"}));
}

}  // namespace
