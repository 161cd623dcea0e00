/*
 * Implements the buffered channel log. LogAction formats into logstring, CanLog checks the file,
 * channel, pause and cycle window, and LogCore puts the player and cycle header in front and
 * appends the line to logbuffer. The buffer goes to the file when a line would push it past
 * kBufferFill, and when the log is destroyed. The file is also flushed every maxlogcount lines.
 * Nothing reaches the file until AssociateFile succeeds and a channel is switched on.
 */
#include "runtime/log_info.h"

#include <cstdarg>
#include <cstring>

LogInfo::LogInfo(int max_log_count) : maxlogcount(max_log_count) {}

LogInfo::~LogInfo() {
  if (fp == nullptr) return;
  writeBuffer();
  std::fclose(fp);
  fp = nullptr;
}

bool LogInfo::AssociateFile(const char* filename) {
  // An open file is kept, the new name is ignored, and the call still reports success.
  if (fp != nullptr) return true;
  if (filename == nullptr) return false;
  fp = std::fopen(filename, "w");
  if (fp == nullptr) return false;
  std::snprintf(logfilename, sizeof logfilename, "%s", filename);
  return true;
}

void LogInfo::Init_Mutex_Guard() { b_mutex_guard = true; }

void LogInfo::SetLogOn(int n) {
  if (IsValidChannel(n)) LogOn[n] = true;
}

void LogInfo::SetLogOff(int n) {
  if (IsValidChannel(n)) LogOn[n] = false;
}

void LogInfo::SetLabel(int n, const char* text) {
  if (!IsValidChannel(n) || text == nullptr) return;
  std::snprintf(label[n], kLabelSize, "%s", text);
}

bool LogInfo::IsValidChannel(int n) { return n >= 0 && n < kChannels; }

bool LogInfo::IsChannelOn(int n) const { return IsValidChannel(n) && LogOn[n]; }

void LogInfo::SetID(int id) { LogID = id; }

void LogInfo::SetTime(int t) { time = t; }

void LogInfo::PauseLog(bool pause) { logpause = pause; }

bool LogInfo::CanLog(int n) {
  // time is read once, so both bounds are compared with the same value while another thread may
  // update it.
  const int now = time;
  return fp != nullptr && IsChannelOn(n) && !logpause && validtime_s <= now && now < validtime_e;
}

void LogInfo::LogAction(const char* format, ...) {
  va_list args;
  va_start(args, format);
  logFormatted(0, format, args);
  va_end(args);
}

void LogInfo::LogAction(int n, const char* format, ...) {
  va_list args;
  va_start(args, format);
  logFormatted(n, format, args);
  va_end(args);
}

void LogInfo::logFormatted(int n, const char* format, va_list args) {
  if (format == nullptr || !CanLog(n)) return;
  // The lock is taken only after Init_Mutex_Guard has been called.
  std::unique_lock<std::mutex> lock(mutex_guard, std::defer_lock);
  if (b_mutex_guard) lock.lock();
  std::vsnprintf(logstring, sizeof logstring, format, args);
  LogCore(n, logstring);
}

void LogInfo::LogCore(int n, const char* text) {
  if (fp == nullptr || !IsValidChannel(n) || text == nullptr) return;
  int header_len;
  if (label[n][0] != '\0') {
    header_len = std::snprintf(header, sizeof header, "(p%d,t%d)[%s]", LogID.load(), time.load(),
                               label[n]);
  } else {
    header_len = std::snprintf(header, sizeof header, "(p%d,t%d)", LogID.load(), time.load());
  }
  if (header_len < 0) return;
  // snprintf returns the length it would have written; capping it keeps append within the bytes
  // header holds.
  if (header_len >= kHeaderSize) header_len = kHeaderSize - 1;
  // A text handed in directly may be longer than the line buffer; it is cut
  // so that header, text and line end always fit an empty buffer.
  int text_len = static_cast<int>(std::strlen(text));
  // One byte is kept for the newline and one for the terminator. A 12-byte header leaves 40980 - 1
  // - 12 - 1 = 40966 bytes of text.
  const int room = kBufferSize - 1 - header_len - 1;
  if (text_len > room) text_len = room;

  // With 40800 bytes buffered, a 12-byte header and 100 bytes of text, the total is 40912, above
  // 40879, so the buffer is written and flushed first. An empty buffer takes the line whatever its
  // size.
  if (header_len + logbuffer_len + text_len > kBufferFill && logbuffer_len > 0) {
    writeBuffer();
    std::fflush(fp);
  }
  append(header, header_len);
  append(text, text_len);
  append("\n", 1);
  if (++logcount >= maxlogcount) {
    std::fflush(fp);
    logcount = 0;
  }
}

void LogInfo::append(const char* text, int len) {
  if (len <= 0) return;
  // The cut keeps the terminating zero inside logbuffer.
  if (logbuffer_len + len > kBufferSize - 1) len = kBufferSize - 1 - logbuffer_len;
  if (len <= 0) return;
  std::memcpy(logbuffer + logbuffer_len, text, static_cast<std::size_t>(len));
  logbuffer_len += len;
  logbuffer[logbuffer_len] = '\0';
}

void LogInfo::writeBuffer() {
  if (fp != nullptr && logbuffer_len > 0) {
    std::fwrite(logbuffer, 1, static_cast<std::size_t>(logbuffer_len), fp);
  }
  logbuffer_len = 0;
  logbuffer[0] = '\0';
}
