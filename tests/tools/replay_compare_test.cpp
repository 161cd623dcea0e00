// The comparison of a replay's decisions with what the player sent
// (player_replay -compare).
#include "tools/replay/decision_compare.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ReplayCompare, TheBodyCommandOfADecision) {
  struct Case {
    const char* line;
    const char* body;
  };
  const Case cases[] = {
      {"5851 (change_view narrow high)(catch 47.00)(turn_neck 26.00)", "(catch 47.00)"},
      {"12 (turn_neck 5.00)(turn 30.00)", "(turn 30.00)"},
      {"12 (dash 57.88 180)(say ab)", "(dash 57.88 180)"},
      {"3 (kick 100.00 -20.00)", "(kick 100.00 -20.00)"},
      {"0 (move -47.00 0.00)", "(move -47.00 0.00)"},
      {"7 (tackle 100.00)", "(tackle 100.00)"},
      {"7 (turn_neck 5.00)(attentionto Beta 2)", ""},
      {"7", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(BodyCommand(c.line), c.body) << c.line;
}

TEST(ReplayCompare, CountsDecisionBesideDecision) {
  const std::vector<std::string> sent = {
      "1 (dash 100.00)(turn_neck 5.00)",
      "2 (turn 30.00)",
      "3 (turn_neck 5.00)",
      "4 (kick 50.00 0.00)",
      "5 (dash 10.00)",
  };
  const std::vector<std::string> replayed = {
      "1 (dash 100.00)(turn_neck 9.00)",  // the body command as sent, the neck not
      "2 (turn 30.00)",
      "3 (turn_neck 5.00)",
      "5 (kick 50.00 0.00)",  // the same kick, in another cycle
  };
  const DecisionComparison c = CompareDecisions(sent, replayed);
  EXPECT_EQ(c.recorded, 5);
  EXPECT_EQ(c.replayed, 4);
  EXPECT_EQ(c.compared, 4);
  EXPECT_EQ(c.body_equal, 3);
  EXPECT_EQ(c.body_sent, 3);
  EXPECT_EQ(c.body_sent_equal, 2);
  EXPECT_EQ(c.all_equal, 2);
  ASSERT_EQ(c.differences.size(), 1u);
  EXPECT_EQ(c.differences[0].first, "4 (kick 50.00 0.00)");
  EXPECT_NE(c.Report().find("body command as sent: 3 of 4 (75.00 %)"), std::string::npos) << c.Report();
}

}  // namespace
