/*
 * Compares the commands a program sent in a recorded run with those of a replay. RecordedDecisions
 * collects the lines starting with "sent ", without that prefix, and RecordedProgram reads the
 * variant and options lines of a file's header. CompareDecisions pairs the i-th recorded line with
 * the i-th replayed one, counts pairs with equal body commands and equal whole lines, and keeps
 * the first pairs that differ; Report turns those counts into text.
 */
#include "tools/replay/decision_compare.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

bool RecordedDecisions(const std::string& path, std::vector<std::string>& lines) {
  std::ifstream in(path);
  if (!in) return false;
  static const std::string kSent = "sent ";
  for (std::string line; std::getline(in, line);) {
    // A trailing carriage return is dropped, so a file with CRLF line ends gives the same lines as
    // one with LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.compare(0, kSent.size(), kSent) == 0) lines.push_back(line.substr(kSent.size()));
  }
  return true;
}

bool RecordedProgram(const std::string& path, std::string& variant, std::string& options) {
  std::ifstream in(path);
  if (!in) return false;
  variant.clear();
  options.clear();
  // The header ends at the first line containing '['; variant or options lines after it are not
  // read, and a missing one leaves its string empty.
  for (std::string line; std::getline(in, line) && line.find('[') == std::string::npos;) {
    if (line.compare(0, 8, "variant ") == 0) variant = line.substr(8);
    if (line.compare(0, 8, "options ") == 0) options = line.substr(8);
  }
  return true;
}

// Takes the earliest of the six body command openings, up to the first ')' after it: "12 (turn
// 30)(dash 100)" gives "(turn 30)". A line with none gives "".
std::string BodyCommand(const std::string& line) {
  static const char* const kBody[] = {"(dash ", "(turn ", "(kick ", "(tackle ", "(catch ", "(move "};
  std::size_t first = std::string::npos;
  for (const char* name : kBody) first = std::min(first, line.find(name));
  if (first == std::string::npos) return "";
  const std::size_t end = line.find(')', first);
  return line.substr(first, end == std::string::npos ? std::string::npos : end - first + 1);
}

DecisionComparison CompareDecisions(const std::vector<std::string>& sent,
                                    const std::vector<std::string>& replayed,
                                    std::size_t differences_kept) {
  DecisionComparison c;
  c.recorded = static_cast<int>(sent.size());
  c.replayed = static_cast<int>(replayed.size());
  // Extra lines on the longer side are paired with kMissing, so they count as different and can be
  // kept among the differences.
  c.compared = std::max(c.recorded, c.replayed);
  for (int i = 0; i < c.compared; ++i) {
    const bool both = i < c.recorded && i < c.replayed;
    const std::size_t k = static_cast<std::size_t>(i);
    const std::string a = i < c.recorded ? sent[k] : DecisionComparison::kMissing;
    const std::string b = i < c.replayed ? replayed[k] : DecisionComparison::kMissing;
    const std::string body = BodyCommand(a);
    // The cycle belongs to the body command: the same command a cycle
    // later is another decision.
    const bool same_cycle = a.substr(0, a.find(' ')) == b.substr(0, b.find(' '));
    const bool body_equal = both && same_cycle && body == BodyCommand(b);
    c.body_equal += body_equal;
    c.all_equal += both && a == b;
    // body_sent counts only recorded lines holding a body command; the others count only toward
    // compared.
    if (!body.empty()) {
      ++c.body_sent;
      c.body_sent_equal += body_equal;
    }
    // Differences are kept in order up to differences_kept, so 0 keeps none.
    if (!body_equal && c.differences.size() < differences_kept) c.differences.emplace_back(a, b);
  }
  return c;
}

namespace {

// share(3, 4) gives "3 of 4 (75.00 %)"; a whole of 0 prints 0.00 % instead of dividing by zero.
std::string share(int part, int whole) {
  char text[96];
  std::snprintf(text, sizeof text, "%d of %d (%.2f %%)", part, whole,
                whole > 0 ? 100.0 * part / whole : 0.0);
  return text;
}

}  // namespace

std::string DecisionComparison::Report() const {
  std::string out;
  out += "decisions: " + std::to_string(recorded) + " recorded, " + std::to_string(replayed) +
         " replayed";
  if (recorded != replayed) {
    out += " (the " + std::to_string(std::abs(recorded - replayed)) +
           " without a partner count as different)";
  }
  out += "\n";
  out += "body command as sent: " + share(body_equal, compared) + "\n";
  out += "body command as sent where one was sent: " + share(body_sent_equal, body_sent) + "\n";
  out += "all commands as sent: " + share(all_equal, compared) + "\n";
  if (!differences.empty()) {
    out += "first body commands that differ:\n";
    for (const auto& [a, b] : differences) out += "  sent     " + a + "\n  replayed " + b + "\n";
  }
  return out;
}
