/*
 * Reads a recording of server messages and splits each line into an arrival time, a receiver and a
 * text. RecordingTexts and FirstRecordingText filter those texts by a prefix, and each of them
 * reads the file again through RecordingLines.
 */
#include "tests/support/recording_lines.h"

#include <cstdlib>
#include <sstream>

#include "tests/support/test_paths.h"

namespace testsupport {

std::vector<RecordingLine> RecordingLines(const std::string& file) {
  std::vector<RecordingLine> out;
  std::istringstream in(ReadFile(DataPath("server-messages/" + file)));
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t a = line.find(' ');
    // Lines with fewer than two spaces are skipped, not reported.
    if (a == std::string::npos) continue;
    const std::size_t b = line.find(' ', a + 1);
    if (b == std::string::npos) continue;
    RecordingLine m;
    // A time that is not a number reads as 0.
    m.ms = std::atoi(line.substr(0, a).c_str());
    m.receiver = line.substr(a + 1, b - a - 1);
    // The text is everything after the second space, inner spaces kept: "120 p1 (see 3 ((b) 1 2))"
    // gives ms 120, receiver "p1", text "(see 3 ((b) 1 2))".
    m.text = line.substr(b + 1);
    out.push_back(m);
  }
  return out;
}

std::vector<std::string> RecordingTexts(const std::string& file, const std::string& prefix) {
  std::vector<std::string> out;
  for (const RecordingLine& m : RecordingLines(file)) {
    // An empty prefix matches every text.
    if (m.text.compare(0, prefix.size(), prefix) == 0) out.push_back(m.text);
  }
  return out;
}

std::string FirstRecordingText(const std::string& file, const std::string& prefix) {
  const std::vector<std::string> all = RecordingTexts(file, prefix);
  return all.empty() ? std::string() : all.front();
}

}  // namespace testsupport
