// The comparison of a replay's decisions with what the player sent
// (player_replay -compare), and of a whole match (compare_match.sh).
#include "tools/replay/decision_compare.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/test_paths.h"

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
  EXPECT_EQ(c.compared, 5);
  EXPECT_EQ(c.body_equal, 3);
  EXPECT_EQ(c.body_sent, 4);
  EXPECT_EQ(c.body_sent_equal, 2);
  EXPECT_EQ(c.all_equal, 2);
  ASSERT_EQ(c.differences.size(), 2u);
  EXPECT_EQ(c.differences[0].first, "4 (kick 50.00 0.00)");
  EXPECT_EQ(c.differences[1].first, "5 (dash 10.00)");
  EXPECT_NE(c.Report().find("body command as sent: 3 of 5 (60.00 %)"), std::string::npos) << c.Report();
}

// A decision on one side only is a difference: a replay that stopped early
// or decided once too often never looks better than one that decided
// everything as sent.
TEST(ReplayCompare, ADecisionOnOneSideOnlyCountsAsDifferent) {
  const std::vector<std::string> two = {"1 (dash 100.00)", "2 (turn 30.00)"};
  const std::vector<std::string> three = {"1 (dash 100.00)", "2 (turn 30.00)", "3 (kick 50.00 0.00)"};
  struct Case {
    const std::vector<std::string>& sent;
    const std::vector<std::string>& replayed;
    int body_sent;
    const char* difference_sent;
    const char* difference_replayed;
    const char* what;
  };
  const Case cases[] = {
      {three, two, 3, "3 (kick 50.00 0.00)", DecisionComparison::kMissing, "recorded, not replayed"},
      {two, three, 2, DecisionComparison::kMissing, "3 (kick 50.00 0.00)", "replayed, not recorded"},
  };
  for (const Case& c : cases) {
    const DecisionComparison got = CompareDecisions(c.sent, c.replayed);
    EXPECT_EQ(got.compared, 3) << c.what;
    EXPECT_EQ(got.body_equal, 2) << c.what;
    EXPECT_EQ(got.all_equal, 2) << c.what;
    EXPECT_EQ(got.body_sent, c.body_sent) << c.what;
    EXPECT_EQ(got.body_sent_equal, 2) << c.what;
    ASSERT_EQ(got.differences.size(), 1u) << c.what;
    EXPECT_EQ(got.differences[0].first, c.difference_sent) << c.what;
    EXPECT_EQ(got.differences[0].second, c.difference_replayed) << c.what;
    const std::string report = got.Report();
    EXPECT_NE(report.find("body command as sent: 2 of 3 (66.67 %)"), std::string::npos) << c.what << "\n" << report;
    EXPECT_NE(report.find("all commands as sent: 2 of 3"), std::string::npos) << c.what << "\n" << report;
  }
}

// The lines of `text` that begin with `prefix`.
std::vector<std::string> linesWith(const std::string& text, const std::string& prefix) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(prefix, 0) == 0) lines.push_back(line);
  }
  return lines;
}

// compare_match.sh over a folder of tools/run_match.sh --record with two
// recordings of the goalkeeper (a recorded keeper case): one holds three
// decisions more than the replay makes, the other two fewer. Every decision
// counts, per player and in all, as player_replay -compare counts it; and
// the replay program may be named by a path relative to where the script
// was started.
TEST(ReplayCompareScript, CountsEveryDecisionOfARunMatchFolder) {
  const std::string dir = testsupport::UniqueTempPath("compare_match");
  const std::string match = dir + "/match";
  ASSERT_EQ(std::system(("mkdir -p '" + match + "'").c_str()), 0);
  const std::string whole = testsupport::DataPath("keeper-cases/keeper-own-kick-beside-mate.cut.rec.gz");
  const std::string recording = dir + "/whole.rec";
  ASSERT_EQ(std::system(("gzip -dc '" + whole + "' > '" + recording + "'").c_str()), 0);
  const std::string text = testsupport::ReadFile(recording);
  const int recorded = static_cast<int>(linesWith(text, "sent ").size());
  const int replayed = static_cast<int>(linesWith(text, "[Exec]").size());
  ASSERT_GT(recorded, 100);
  ASSERT_EQ(replayed, recorded);

  // r-1: three decisions recorded that the replay never makes; l-1: its
  // last two decisions' lines gone, so the replay decides two unrecorded.
  std::ofstream(match + "/r-1.rec") << text << "sent 9000 (dash 1.00)\nsent 9001\nsent 9002 (turn 5.00)\n";
  std::string shorter;
  int kept = 0;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("sent ", 0) == 0 && ++kept > recorded - 2) continue;
    shorter += line + "\n";
  }
  std::ofstream(match + "/l-1.rec") << shorter;

  testsupport::ChildProcess script;
  ASSERT_TRUE(script.Start(testsupport::SourcePath("tools/replay/compare_match.sh"),
                           {match, "tools/replay/player_replay"}, testsupport::BinaryPath("")));
  ASSERT_EQ(script.WaitExit(std::chrono::seconds(280)), 0) << script.Output();
  const std::string out = script.Output();
  const std::vector<std::string> r1 = linesWith(out, "r-1 "), l1 = linesWith(out, "l-1 ");
  ASSERT_EQ(r1.size(), 1u) << out;
  ASSERT_EQ(l1.size(), 1u) << out;
  EXPECT_NE(r1[0].find(" of " + std::to_string(recorded + 3) + " ("), std::string::npos) << out;
  EXPECT_NE(l1[0].find(" of " + std::to_string(replayed) + " ("), std::string::npos) << out;
  const std::vector<std::string> total = linesWith(out, "all 2 players: ");
  ASSERT_EQ(total.size(), 1u) << out;
  EXPECT_NE(total[0].find(" of " + std::to_string(recorded + 3 + replayed) + " decisions"), std::string::npos)
      << out;
  std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
