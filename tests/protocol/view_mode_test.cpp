// The view-mode choice made at each sight, against the scripted peer: which
// view change goes out, at the thresholds of the sight's delay after the
// body sense.
#include <string>
#include <vector>

#include "runtime/network.h"
#include "runtime/world.h"
#include "tests/protocol/parser_fixture.h"
#include "tests/support/scripted_peer.h"

namespace {

using testsupport::ScriptedPeer;

class ViewModeTest : public parsertest::ParserTest {
 protected:
  void SetUp() override {
    ParserTest::SetUp();
    ASSERT_TRUE(peer.ok());
    peer.Start();
    Network::sock = Network::init_connection("127.0.0.1", peer.port());
    ASSERT_NE(Network::sock, nullptr);
    ASSERT_EQ(Network::send_message("(init TeamA (version 8))", Network::sock), 0);
    ASSERT_EQ(Network::wait_message(StringBuffer::recvbuf, Network::sock), 1);
  }
  void TearDown() override {
    peer.Stop();
    Network::close_connection(Network::sock);
    delete Network::sock;
    Network::sock = nullptr;
    ParserTest::TearDown();
  }

  // What the parser sent since the last call: a marker datagram closes the
  // output, so nothing sent before it can be missed.
  std::vector<std::string> SentSinceLast() {
    Network::send_message("(marker)", Network::sock);
    ++markers_;
    EXPECT_TRUE(peer.WaitFor([this](const std::vector<ScriptedPeer::Datagram>& d) {
      int n = 0;
      for (const auto& g : d) n += ScriptedPeer::Text(g) == "(marker)";
      return n == markers_;
    }));
    std::vector<std::string> texts;
    const auto got = peer.Received();
    for (std::size_t i = seen_; i < got.size(); ++i) {
      const std::string text = ScriptedPeer::Text(got[i]);
      if (i > 0 && text != "(marker)") texts.push_back(text);
    }
    seen_ = got.size();
    return texts;
  }

  // A body sense of cycle t with the view in force, then a sight of t that
  // arrives `delay_ms` after it.
  void SenseThenSight(Time t, const char* view, int delay_ms) {
    const int base_sec = 100 + t;
    World::stopwatch.SetRawData_Cache(UniformTime{base_sec, 500000});
    Parse("(sense_body " + std::to_string(t) + " (view_mode " + view +
          ") (stamina 8000 1) (speed 0 0) (head_angle 0))");
    World::stopwatch.SetRawData_Cache(UniformTime{base_sec, 500000 + delay_ms * 1000});
    Parse("(see " + std::to_string(t) + " ((b) 10 0))");
  }

  ScriptedPeer peer;
  int markers_ = 0;
  std::size_t seen_ = 0;
};

TEST_F(ViewModeTest, SendsTheViewChangeAtTheThresholds) {
  struct Case {
    VIEWWIDTH desired;
    VIEWQUALITY quality;
    const char* in_force;
    int delay_ms;
    const char* sent;  // nullptr: nothing
    const char* what;
  };
  const Case cases[] = {
      {VW_Narrow, VQ_High, "high normal", 20, nullptr, "narrow too early, normal in force"},
      {VW_Narrow, VQ_High, "high narrow", 20, "(change_view normal high)", "narrow too early, back to normal"},
      {VW_Narrow, VQ_Low, "high wide", 20, "(change_view normal low)", "wide falls back to normal"},
      {VW_Narrow, VQ_High, "high normal", 26, nullptr, "one millisecond short of the threshold"},
      {VW_Narrow, VQ_High, "high normal", 27, "(change_view narrow high)", "exactly at the threshold"},
      {VW_Narrow, VQ_High, "high normal", 30, "(change_view narrow high)", "late enough for narrow"},
      {VW_Narrow, VQ_High, "high narrow", 30, nullptr, "narrow already in force"},
      {VW_Wide, VQ_Low, "high normal", 5, "(change_view wide low)", "wide whatever the delay"},
      {VW_Normal, VQ_High, "low wide", 5, "(change_view normal high)", "normal asked, wide in force"},
      {VW_Normal, VQ_Low, "high normal", 5, nullptr, "width in force as asked"},
  };
  Time t = 1000;
  for (const Case& c : cases) {
    t += 2;
    sensory.SetDesireView(c.desired, c.quality);
    SenseThenSight(t, c.in_force, c.delay_ms);
    const std::vector<std::string> sent = SentSinceLast();
    SCOPED_TRACE(c.what);
    if (c.sent == nullptr) {
      EXPECT_TRUE(sent.empty()) << sent.front();
    } else {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0], c.sent);
      const VIEWWIDTH width = sent[0].find("narrow") != std::string::npos ? VW_Narrow
                              : sent[0].find("wide") != std::string::npos ? VW_Wide
                                                                            : VW_Normal;
      EXPECT_EQ(sensory.NextViewWidth.load(), width);
    }
  }
}

TEST_F(ViewModeTest, PredictsTheNextSightWhenNothingIsSent) {
  struct Case {
    VIEWWIDTH next;
    int delay_ms;
    Time cycles_ahead;
  };
  // The next sight comes the sight interval of the requested width after
  // this one: 20 + 150 ms is one cycle on, 60 + 150 two, 20 + 75 none.
  const Case cases[] = {{VW_Normal, 20, 1}, {VW_Normal, 60, 2}, {VW_Narrow, 20, 0}, {VW_Wide, 20, 3}};
  Time t = 2000;
  for (const Case& c : cases) {
    t += 2;
    sensory.SetDesireView(VW_Normal, VQ_High);
    sensory.NextViewWidth = c.next;
    SenseThenSight(t, "high normal", c.delay_ms);
    EXPECT_TRUE(SentSinceLast().empty());
    EXPECT_EQ(wm::Self.NextViewCycle.load(), t + c.cycles_ahead) << c.next << " " << c.delay_ms;
  }
}

}  // namespace
