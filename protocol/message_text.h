#pragma once

#include <cmath>

// Bounded reads from a server message held as a NUL-terminated text. The
// message comes from outside, so a read at a fixed position first makes sure
// the text reaches that far.
namespace message_text {

// The character at position i, or '\0' when the text ends before it.
inline char CharAt(const char* text, int i) {
  if (text == nullptr || i < 0) return '\0';
  for (int k = 0; k < i; ++k) {
    if (text[k] == '\0') return '\0';
  }
  return text[i];
}

// The text from position i on, or nullptr when the text ends before it.
inline const char* From(const char* text, int i) {
  if (text == nullptr || i < 0) return nullptr;
  for (int k = 0; k < i; ++k) {
    if (text[k] == '\0') return nullptr;
  }
  return text + i;
}

// Copies the text up to and including the first double quote into buf
// (capacity bytes, always NUL-terminated). False, with buf empty, when no
// quote closes the text within the buffer.
inline bool CopyToClosingQuote(const char* text, char* buf, int capacity) {
  if (capacity <= 0) return false;
  buf[0] = '\0';
  if (text == nullptr) return false;
  for (int k = 0; k + 1 < capacity; ++k) {
    const char c = text[k];
    if (c == '\0') break;
    buf[k] = c;
    if (c == '"') {
      buf[k + 1] = '\0';
      return true;
    }
  }
  buf[0] = '\0';
  return false;
}

inline bool IsFinite(float v) { return std::isfinite(v); }

inline bool StartsNumber(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '.'; }
inline bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Reads the blank-separated numbers at the cursor, up to the first token that
// is not a number (the cursor stops on it, or on the end of the text); never
// reads past a ')'. Stores at most cap of them in v and returns how many there
// were, counting at most cap + 1 (so "more than cap" can be told).
int ReadNumbers(const char** cursor, float* v, int cap);

// Cycle numbers the parser accepts. The server counts from 0 and a match
// lasts some thousands of cycles; the bound keeps every cycle sum the model
// forms far from the int range.
constexpr int kMaxCycle = 100000000;
inline bool IsCycle(long long t) { return t >= 0 && t <= kMaxCycle; }

inline bool IsUniformNumber(int n) { return n >= 1 && n <= 11; }

}  // namespace message_text
