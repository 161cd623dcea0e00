/*
 * Copies outside text into a bounded, zero-terminated buffer, putting '?' for each non-printable
 * byte.
 */
#include "runtime/printable_text.h"

void CopyPrintable(char* out, std::size_t capacity, const char* text, std::size_t max_len) {
  if (out == nullptr || capacity == 0) return;
  std::size_t n = 0;
  if (text != nullptr) {
    // n + 1 < capacity keeps a byte for the terminator: capacity 4 copies at most 3 characters.
    for (; n + 1 < capacity && n < max_len && text[n] != '\0'; ++n) {
      const unsigned char c = static_cast<unsigned char>(text[n]);
      out[n] = (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    }
  }
  out[n] = '\0';
}
