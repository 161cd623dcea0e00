#include "learning/weight_text.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kMaxExponentDigitsValue = 100000;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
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

// An integer after optional white space: a sign and at least one digit.
// The value saturates, so a long run of digits cannot overflow.
bool readInt(Cursor& c, WeightText::IntCursor rule, int& out) {
  c.skipSpace();
  const char* q = c.p;
  bool negative = false;
  if (q < c.end && (*q == '-' || *q == '+')) {
    negative = *q == '-';
    ++q;
  }
  if (q >= c.end || !isDigit(*q)) return false;
  long long value = 0;
  while (q < c.end && isDigit(*q)) {
    if (value < INT_MAX) value = value * 10 + (*q - '0');
    ++q;
  }
  if (value > INT_MAX) value = INT_MAX;
  out = static_cast<int>(negative ? -value : value);
  if (rule == WeightText::kOverDigits) {
    c.p = q;
  } else {
    c.p = q;
    c.skipToStop();
  }
  return true;
}

// A decimal number after optional white space: sign, digits with an optional
// point, an optional exponent. No "inf", "nan" or hexadecimal forms. The
// value is rounded to single precision; one that does not fit is refused,
// one too small for it reads as zero. The cursor then runs on to the next
// ' ', '\n', ',' or ')', so numbers must be separated by blanks or line
// breaks.
bool readWeight(Cursor& c, REAL& out) {
  c.skipSpace();
  const char* q = c.p;
  const char* start = q;
  if (q < c.end && (*q == '-' || *q == '+')) ++q;
  const char* mantissa = q;
  int intDigits = 0;      // integer digits after leading zeros
  int leadingZeros = 0;   // zeros after the point before the first other digit
  bool seenNonZero = false;
  int digits = 0;
  while (q < c.end && isDigit(*q)) {
    if (*q != '0' || seenNonZero) {
      seenNonZero = true;
      ++intDigits;
    }
    ++digits;
    ++q;
  }
  if (q < c.end && *q == '.') {
    ++q;
    while (q < c.end && isDigit(*q)) {
      if (!seenNonZero) {
        if (*q == '0') {
          ++leadingZeros;
        } else {
          seenNonZero = true;
        }
      }
      ++digits;
      ++q;
    }
  }
  if (digits == 0) return false;
  long long exponent = 0;
  if (q < c.end && (*q == 'e' || *q == 'E')) {
    const char* e = q + 1;
    bool negativeExp = false;
    if (e < c.end && (*e == '-' || *e == '+')) {
      negativeExp = *e == '-';
      ++e;
    }
    if (e < c.end && isDigit(*e)) {
      while (e < c.end && isDigit(*e)) {
        if (exponent < kMaxExponentDigitsValue) exponent = exponent * 10 + (*e - '0');
        ++e;
      }
      if (negativeExp) exponent = -exponent;
      q = e;
    }
  }
  double value = 0.0;
  const auto result = std::from_chars(mantissa, q, value);
  if (result.ec == std::errc::result_out_of_range) {
    // Decide by the decimal magnitude whether it overflowed or underflowed.
    const long long magnitude = seenNonZero ? (intDigits > 0 ? intDigits : -leadingZeros) + exponent : -1;
    if (magnitude > 0) return false;
    value = 0.0;
  } else if (result.ec != std::errc() || result.ptr != q) {
    return false;
  }
  if (*start == '-') value = -value;
  const float rounded = static_cast<float>(value);
  if (!std::isfinite(rounded)) return false;
  out = rounded;
  c.p = q;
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
