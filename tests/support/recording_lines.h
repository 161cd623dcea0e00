#pragma once

#include <string>
#include <vector>

namespace testsupport {

// One line of a recording in tests/data/server-messages: "<ms> <receiver>
// <message>".
struct RecordingLine {
  int ms = 0;
  std::string receiver;
  std::string text;
};

// Every line of a recording, by file name under tests/data/server-messages;
// empty when the file cannot be read.
std::vector<RecordingLine> RecordingLines(const std::string& file);

// The texts of a recording that start with `prefix`, in order.
std::vector<std::string> RecordingTexts(const std::string& file, const std::string& prefix);

// The first text of a recording that starts with `prefix`; empty when none.
std::string FirstRecordingText(const std::string& file, const std::string& prefix);

}  // namespace testsupport
