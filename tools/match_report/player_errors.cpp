#include "tools/match_report/player_errors.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string_view>

namespace match_report {

namespace {

// "Miss N KIND" with N a whole number and KIND a command the server counts
// in its body sense; "Miss N cycles?" (cycles the player itself skipped)
// and anything else is no such line.
bool isDroppedCommandLine(std::string_view line) {
  static constexpr std::string_view kKinds[] = {"turns", "dashes", "kicks", "turn_necks", "says"};
  constexpr std::string_view kMiss = "Miss ";
  if (line.substr(0, kMiss.size()) != kMiss) return false;
  line.remove_prefix(kMiss.size());
  std::size_t digits = 0;
  while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
  if (digits == 0 || digits >= line.size() || line[digits] != ' ') return false;
  line.remove_prefix(digits + 1);
  return std::find(std::begin(kKinds), std::end(kKinds), line) != std::end(kKinds);
}

}  // namespace

int CountMissLines(std::istream& in) {
  int n = 0;
  std::string line;
  while (std::getline(in, line)) n += isDroppedCommandLine(line);
  return n;
}

void ReadPlayerErrorDir(const std::string& dir, Match& match) {
  const std::string folder = dir.empty() || dir.back() == '/' ? dir : dir + "/";
  for (Side s : kSides) {
    for (int unum = 1; unum <= kTeamSize; ++unum) {
      std::ifstream in(folder + SideLetter(s) + "-" + std::to_string(unum) + ".err");
      if (!in) continue;
      match.playerErrors.present[s] = true;
      match.playerErrors.missLines[s][unum - 1] = CountMissLines(in);
    }
  }
}

}  // namespace match_report
