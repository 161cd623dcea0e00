#include "learning/weight_text.h"

#include "learning/decimal_number.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
// Characters at which the cursor stops after a weight (and, in one rule,
// after an integer); it does not pass them.
bool isStop(char c) { return c == ' ' || c == '\n' || c == ',' || c == ')'; }

// A cursor over text[0..len): it never moves past the end.
struct Cursor {
  const char* p;
  const char* end;

  bool atEnd() const { return p >= end; }
  void skipSpace() {
    while (p < end && isSpace(*p)) ++p;
  }
  void skipToStop() {
    while (p < end && !isStop(*p)) ++p;
  }
};

// An integer after optional white space. The cursor then stops behind the
// digits, or runs on to the next separator.
bool readInt(Cursor& c, WeightText::IntCursor rule, int& out) {
  c.skipSpace();
  if (!ReadDecimalInteger(c.p, c.end, out)) return false;
  if (rule == WeightText::kToSeparator) c.skipToStop();
  return true;
}

// A weight after optional white space, rounded to single precision; one
// that does not fit is refused. The cursor then runs on to the next ' ',
// '\n', ',' or ')', so weights must be separated by blanks or line breaks: a
// tab is passed over together with the number behind it.
bool readWeight(Cursor& c, REAL& out) {
  c.skipSpace();
  double value = 0.0;
  if (!ReadDecimalNumber(c.p, c.end, value)) return false;
  const float rounded = static_cast<float>(value);
  if (!std::isfinite(rounded)) return false;
  out = rounded;
  c.skipToStop();
  return true;
}

// The next activation word: every character that is not a letter is
// skipped, then the run of non-blank characters is the word. False when the
// text ends first; an unknown word is read as purelin.
bool readWord(Cursor& c, FuncType& out) {
  while (c.p < c.end && !isLetter(*c.p)) ++c.p;
  if (c.atEnd()) return false;
  const char* start = c.p;
  while (c.p < c.end && !isSpace(*c.p)) ++c.p;
  const std::size_t len = static_cast<std::size_t>(c.p - start);
  auto is = [&](const char* word) { return len == std::strlen(word) && std::memcmp(start, word, len) == 0; };
  if (is("logsig")) {
    out = logsig;
  } else if (is("tansig")) {
    out = tansig;
  } else {
    out = purelin;
  }
  return true;
}

const char* wordOf(FuncType type) {
  switch (type) {
    case tansig:
      return "tansig";
    case purelin:
      return "purelin";
    default:
      return "logsig";
  }
}

}  // namespace

long long WeightText::ValueCount(const std::vector<int>& units) {
  if (units.size() < 2) return 0;
  long long total = 0;
  for (std::size_t l = 1; l < units.size(); ++l) {
    total += (static_cast<long long>(units[l - 1]) + 1) * units[l];
  }
  return total;
}

bool WeightText::Parse(const char* text, std::size_t len, IntCursor rule) {
  units.clear();
  values.clear();
  functypes.clear();
  if (text == nullptr || len > kMaxTextBytes) return false;
  Cursor c{text, text + len};
  int n = 0;
  if (!readInt(c, rule, n) || n < 2) return false;
  // Every count takes a digit and a separator, so the rest of the text bounds
  // how many there can be before any list is made.
  const long long left = c.end - c.p;
  if (n > (left + 1) / 2) return false;
  std::vector<int> counts(static_cast<std::size_t>(n));
  for (int& u : counts) {
    if (!readInt(c, rule, u) || u < 1 || u > kMaxUnits) return false;
  }
  const long long needed = ValueCount(counts);
  if (2 * needed - 1 > c.end - c.p) return false;
  std::vector<REAL> numbers;
  numbers.reserve(static_cast<std::size_t>(needed));
  for (long long i = 0; i < needed; ++i) {
    REAL w = 0.0;
    if (!readWeight(c, w)) return false;
    numbers.push_back(w);
  }
  std::vector<FuncType> types(static_cast<std::size_t>(n - 1), purelin);
  for (FuncType& t : types) {
    if (!readWord(c, t)) break;
  }
  units = std::move(counts);
  values = std::move(numbers);
  functypes = std::move(types);
  return true;
}

std::string WeightText::Format() const {
  std::string out;
  char buf[512];
  std::snprintf(buf, sizeof buf, "%d\n", static_cast<int>(units.size()));
  out += buf;
  for (int u : units) {
    std::snprintf(buf, sizeof buf, "%d ", u);
    out += buf;
  }
  out += "\n";
  std::size_t next = 0;
  for (std::size_t l = 1; l < units.size(); ++l) {
    for (int row = 0; row <= units[l - 1]; ++row) {
      for (int k = 0; k < units[l]; ++k) {
        const REAL v = next < values.size() ? values[next] : 0.0;
        ++next;
        // A double printed with "%f" takes at most 317 characters.
        std::snprintf(buf, sizeof buf, "%f ", v);
        out += buf;
      }
      out += "\n";
    }
  }
  for (FuncType t : functypes) {
    out += wordOf(t);
    out += "\n";
  }
  return out;
}

bool WeightText::FormatReadable(IntCursor rule, std::string& text) const {
  std::string formatted = Format();
  WeightText check;
  if (!check.Parse(formatted.data(), formatted.size(), rule)) return false;
  text = std::move(formatted);
  return true;
}

bool WeightText::ReadFile(const char* filename, std::string& text) {
  if (filename == nullptr) return false;
  std::FILE* f = std::fopen(filename, "rb");
  if (f == nullptr) return false;
  // One byte more than a weight text may hold shows a file that is too long.
  char buf[kMaxTextBytes + 1];
  const std::size_t got = std::fread(buf, 1, sizeof buf, f);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed || got > kMaxTextBytes) return false;
  text.assign(buf, got);
  return true;
}

bool WeightText::WriteFile(const char* filename, const std::string& text) {
  if (filename == nullptr) return false;
  std::FILE* f = std::fopen(filename, "w");
  if (f == nullptr) return false;
  const bool wrote = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  const bool closed = std::fclose(f) == 0;
  return wrote && closed;
}
