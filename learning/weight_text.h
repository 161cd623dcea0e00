#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "learning/bpn.h"

// The text form of a network's weights, shared by both network classes: the
// layer count, the unit counts (input layer first), then for every layer
// above the input units[l-1] + 1 rows of units[l] numbers, then one
// activation word per layer above the input. The two classes differ only in
// which row holds the bias (or threshold) and in how far the cursor moves
// after an integer.
//
// This reader has its own number rules and does not share the message
// scanners: a weight is a decimal number whose exponent counts.
class WeightText {
 public:
  // A weight text is read whole into a buffer of 2000 bytes, so it holds at
  // most 1999 bytes; a longer text is refused rather than cut short, since a
  // cut-off text can still parse into a different net.
  static constexpr std::size_t kMaxTextBytes = 1999;
  // No layer of a text of kMaxTextBytes can hold more units than this.
  static constexpr int kMaxUnits = 1000;

  // Where the cursor stops after an integer: behind its digits, or at the
  // next ' ', '\n', ',' or ')'.
  enum IntCursor { kOverDigits, kToSeparator };

  std::vector<int> units;
  std::vector<REAL> values;  // in text order, each rounded to single precision
  std::vector<FuncType> functypes;

  // Reads text[0..len); false when refused: too long, a layer count below 2,
  // a unit count outside 1..kMaxUnits, a count or weight that is not a
  // number, too few numbers for the counts. A missing or unknown activation
  // word does not refuse the text; that layer is purelin. Reads nothing
  // outside the given bytes.
  bool Parse(const char* text, std::size_t len, IntCursor rule);

  // The text of these members in the writer's layout ("%f " per number).
  std::string Format() const;
  // The same, but false (text untouched) when the loader, reading by rule,
  // would refuse it: a writer never hands out a text that cannot be read
  // back.
  bool FormatReadable(IntCursor rule, std::string& text) const;

  // How many numbers unit counts call for; 0 when fewer than two layers.
  static long long ValueCount(const std::vector<int>& units);

  // Reads a whole file into text; false when it cannot be read or holds
  // more than kMaxTextBytes bytes.
  static bool ReadFile(const char* filename, std::string& text);

  // Writes text to a file; false when it cannot be written whole.
  static bool WriteFile(const char* filename, const std::string& text);
};
