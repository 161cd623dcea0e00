/*
 * Puts lines straight into the inherited buffer, with no header, using the write-out and periodic
 * flush of LogInfo.
 */
#include "runtime/log_data.h"

#include <cstring>

void LogData::LogCore(int n, const char* text) {
  if (fp == nullptr || !IsValidChannel(n) || text == nullptr) return;
  int text_len = static_cast<int>(std::strlen(text));
  // Two bytes stay free for the newline and the terminating zero.
  if (text_len > kBufferSize - 2) text_len = kBufferSize - 2;
  if (logbuffer_len + text_len > kBufferFill && logbuffer_len > 0) writeBuffer();
  append(text, text_len);
  append("\n", 1);
  if (++logcount >= maxlogcount) {
    std::fflush(fp);
    logcount = 0;
  }
}
