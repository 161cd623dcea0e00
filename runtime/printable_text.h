#pragma once

#include <cstddef>

// Copies at most `max_len` characters of `text` into `out` (of `capacity`
// bytes, always zero-terminated), replacing every byte that is not a
// printable ASCII character by '?'. Texts that come from outside (the
// server's replies, option values) are shown this way: on one line, bounded,
// without control characters. A null text gives an empty one.
void CopyPrintable(char* out, std::size_t capacity, const char* text, std::size_t max_len);
