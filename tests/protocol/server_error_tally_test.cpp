/*
 * Tests ServerErrorTally. Count takes one server reply and returns whether it was tallied as an
 * error; Summary writes a one-line report into a caller's buffer; Total gives the count, and Clear
 * empties the tally. The expectations fix the rules: an error's kind is the first word after
 * "error"; a bare error shows as "(none)"; control bytes show as '?'; kinds beyond kMaxKinds are
 * pooled under "other"; kinds are compared only by their first kMaxKindLength characters.
 */
#include "protocol/server_error_tally.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The buffer is one byte longer than the size passed and is filled with 'x'. That extra byte is a
// guard: if it changes, Summary wrote past the size it was given.
std::string summary(const ServerErrorTally& tally, std::size_t size = ServerErrorTally::kSummarySize) {
  std::vector<char> out(size + 1, 'x');
  tally.Summary(out.data(), size);
  EXPECT_EQ(out[size], 'x') << "wrote past the buffer";
  return std::string(out.data());
}

TEST(ServerErrorTally, CountsErrorRepliesByKindInTheOrderTheyCame) {
  struct Case { const char* message; bool counted; const char* what; };
  const Case cases[] = {
      {"(error unknown_command)", true, "a kind"},
      {"(error illegal_command_form)", true, "another kind"},
      {"(error unknown_command)", true, "the first kind again"},
      {"(warning message_not_null_terminated)", false, "a warning"},
      {"(errors 3)", false, "another word"},
      {"(ok say)", false, "an acknowledgement"},
      {"(error)", true, "no kind"},
      {"(error  bad\x01kind trailing words)", true, "the kind's first word, shown on one line"},
      {"(error no_more_player_or_goalie_or_illegal_client_version)", true,
       "the server's longest refusal"},
      {nullptr, false, "nothing"},
  };
  ServerErrorTally tally;
  EXPECT_EQ(summary(tally), "") << "nothing when no error came";
  for (const Case& c : cases) EXPECT_EQ(tally.Count(c.message), c.counted) << c.what;
  // Kinds are listed in the order they first came, each with its count. Total 6 is their sum: 2 +
  // 1 + 1 + 1 + 1. The warning, "errors", "ok", and null replies add nothing.
  EXPECT_EQ(summary(tally),
            "server errors: unknown_command x2, illegal_command_form x1, (none) x1, bad?kind x1, "
            "no_more_player_or_goalie_or_illegal_client_version x1");
  EXPECT_EQ(tally.Total(), 6);
  tally.Clear();
  EXPECT_EQ(summary(tally), "");
}

// Both 200-character kinds share their first kMaxKindLength characters, so they fill one slot with
// x2. kind1 to kind(kMaxKinds-1) take the remaining slots. The last three go to "other", so Total
// is 2 + (kMaxKinds + 2).
TEST(ServerErrorTally, TheTableNeverGrows) {
  ServerErrorTally tally;
  const std::string long_kind(200, 'k');
  ASSERT_TRUE(tally.Count(("(error " + long_kind + ")").c_str()));
  ASSERT_TRUE(tally.Count(("(error " + long_kind + "different tail)").c_str()));
  for (int i = 1; i < ServerErrorTally::kMaxKinds + 3; ++i) {
    tally.Count(("(error kind" + std::to_string(i) + ")").c_str());
  }
  std::string expected = "server errors: " + long_kind.substr(0, ServerErrorTally::kMaxKindLength) + " x2";
  for (int i = 1; i < ServerErrorTally::kMaxKinds; ++i) expected += ", kind" + std::to_string(i) + " x1";
  expected += ", other x3";
  EXPECT_EQ(summary(tally), expected) << "a kind is known by its first characters";
  EXPECT_EQ(tally.Total(), ServerErrorTally::kMaxKinds + 4);
  // A buffer too small is filled and terminated, never overrun.
  EXPECT_EQ(summary(tally, 20), expected.substr(0, 19));
}

}  // namespace
