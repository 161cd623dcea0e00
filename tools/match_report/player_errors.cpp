#include "tools/match_report/player_errors.h"

#include <fstream>

namespace match_report {

int CountMissLines(std::istream& in) {
  int n = 0;
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("Miss ", 0) == 0) ++n;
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
