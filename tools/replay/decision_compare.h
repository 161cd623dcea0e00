#pragma once

#include <string>
#include <vector>

// Compares what a replay's decisions sent with what the player sent, from
// the player's own recording (option -record): each decision's line there is
// "sent <cycle> <commands>", and the replay's lines are the same without
// "sent " (FormatDecision in runtime/replay_recorder.h).

// The decision lines of a recording (without "sent "), in order; false when
// the file cannot be read.
bool RecordedDecisions(const std::string& path, std::vector<std::string>& lines);

// The program that wrote a recording: the lines "variant <name>" and
// "options <arguments>" before its first channel line ("variant" empty when
// there is none, as in recordings made otherwise); false when the file
// cannot be read.
bool RecordedProgram(const std::string& path, std::string& variant, std::string& options);

// The body command of a decision line (dash, turn, kick, tackle, catch or
// move, the first one), as its text; empty when there is none.
std::string BodyCommand(const std::string& line);

// Decisions are paired in their order. A decision without a partner on the
// other side (the replay stopped early, or decided more or less often than
// the player) is a difference like any other: it counts in every figure, so
// that a replay that falls short never looks better than one that decides
// everything.
struct DecisionComparison {
  int recorded = 0;
  int replayed = 0;
  int compared = 0;       // every decision of either side: the more of the two
  int body_equal = 0;     // the same body command, or none in both
  int body_sent = 0;      // the player sent a body command
  int body_sent_equal = 0;
  int all_equal = 0;      // the whole line the same
  // The first few decisions whose body command differs: sent, then replayed
  // (kMissing for a decision the other side lacks).
  std::vector<std::pair<std::string, std::string>> differences;
  static constexpr const char* kMissing = "(none)";

  // A few lines for people; "body command as sent: N of M" is the figure.
  std::string Report() const;
};

DecisionComparison CompareDecisions(const std::vector<std::string>& sent,
                                    const std::vector<std::string>& replayed,
                                    std::size_t differences_kept = 10);
