/*
 * Checks each message for the "(error" head, takes the word after it as the error kind, and counts
 * that kind in a fixed table of up to kMaxKinds names, pooling any further kinds into other_.
 * Summary and Total read the table without changing it, and Clear empties it.
 */
#include "protocol/server_error_tally.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "runtime/printable_text.h"

namespace {

constexpr char kHead[] = "(error";

void addOne(int& count) {
  // Counts stop at INT_MAX rather than wrapping.
  if (count < INT_MAX) ++count;
}

}  // namespace

bool ServerErrorTally::Count(const char* message) {
  if (message == nullptr || std::strncmp(message, kHead, sizeof kHead - 1) != 0) return false;
  const char* p = message + sizeof kHead - 1;
  // The head must end at a blank, a parenthesis or the end of the text; only then is the message
  // counted.
  if (*p != ' ' && *p != ')' && *p != '\0') return false;  // another word, such as "(errors"
  while (*p == ' ') ++p;
  // The kind is the word up to the closing parenthesis or a blank.
  std::size_t len = 0;
  while (p[len] != '\0' && p[len] != ')' && p[len] != ' ' && len < kMaxKindLength) ++len;
  char name[kMaxKindLength + 1];
  CopyPrintable(name, sizeof name, p, len);
  // A bare "(error)" has no word and is counted as "(none)".
  if (name[0] == '\0') std::snprintf(name, sizeof name, "%s", "(none)");
  for (int i = 0; i < num_kinds_; ++i) {
    if (std::strcmp(kinds_[i].name, name) == 0) {
      addOne(kinds_[i].count);
      return true;
    }
  }
  if (num_kinds_ < kMaxKinds) {
    Kind& kind = kinds_[num_kinds_++];
    std::memcpy(kind.name, name, sizeof name);
    kind.count = 1;
  } else {
    addOne(other_);
  }
  return true;
}

bool ServerErrorTally::Summary(char* out, std::size_t size) const {
  if (out == nullptr || size == 0) return false;
  out[0] = '\0';
  if (num_kinds_ == 0) return false;
  std::size_t used = 0;
  auto append = [&](const char* separator, const char* name, int count) {
    // When the text is cut, snprintf reports the length it wanted, so used can pass size; this
    // check then stops any further writing.
    if (used >= size) return;
    const int n = std::snprintf(out + used, size - used, "%s%s x%d", separator, name, count);
    if (n > 0) used += static_cast<std::size_t>(n);
  };
  for (int i = 0; i < num_kinds_; ++i) append(i == 0 ? kPrefix : ", ", kinds_[i].name, kinds_[i].count);
  if (other_ > 0) append(", ", "other", other_);
  return true;
}

int ServerErrorTally::Total() const {
  // Summing in long long keeps several large counts from overflowing before the result is clamped
  // to INT_MAX.
  long long total = other_;
  for (int i = 0; i < num_kinds_; ++i) total += kinds_[i].count;
  return total > INT_MAX ? INT_MAX : static_cast<int>(total);
}

void ServerErrorTally::Clear() {
  kinds_ = {};
  num_kinds_ = 0;
  other_ = 0;
}
