#include "protocol/message_text.h"

#include "base/utils.h"

namespace message_text {

int ReadNumbers(const char** cursor, float* v, int cap) {
  const char* p = *cursor;
  int n = 0;
  for (;;) {
    while (IsBlank(*p)) ++p;
    if (!StartsNumber(*p)) break;
    // The token starts with a number character, so the scanner reads it and
    // stops at the blank, ')' or end after it.
    const float value = get_float(&p);
    if (n < cap) v[n] = value;
    if (n < cap + 1) ++n;
  }
  *cursor = p;
  return n;
}

}  // namespace message_text
