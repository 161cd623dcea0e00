#pragma once

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

// A channelled text log for debugging: 64 channels switched on one by one,
// each with a short label; lines carry a header with the player number and
// the cycle and are buffered in memory. Nothing is written unless a file is
// associated and a channel is switched on.
class LogInfo {
 public:
  static constexpr int kChannels = 64;
  static constexpr int kLabelSize = 16;
  static constexpr int kLogStringSize = 16392;
  static constexpr int kHeaderSize = 100;
  static constexpr int kBufferSize = 40980;
  // The buffer is written out before it would hold more than this.
  static constexpr int kBufferFill = 40879;
  static constexpr int kFileNameSize = 100;

  bool LogOn[kChannels] = {};
  char logstring[kLogStringSize] = {};
  char header[kHeaderSize] = {};
  char logbuffer[kBufferSize] = {};
  int logbuffer_len = 0;
  char label[kChannels][kLabelSize] = {};
  char logfilename[kFileNameSize] = {};
  std::FILE* fp = nullptr;
  int logcount = 0;
  int maxlogcount;
  int validtime_s = 0;
  int validtime_e = 15000;
  // Kept current by the parser's thread and the control thread.
  std::atomic<int> LogID{-1};
  std::atomic<int> time{0};
  std::atomic<bool> logpause{false};
  bool b_mutex_guard = false;
  std::mutex mutex_guard;

  explicit LogInfo(int max_log_count);
  LogInfo(const LogInfo&) = delete;
  LogInfo& operator=(const LogInfo&) = delete;
  // Writes what is buffered and closes the file.
  virtual ~LogInfo();

  // Appends one line for channel n.
  virtual void LogCore(int n, const char* text);
  // A file is open, n is a valid channel that is on, the log is not paused
  // and the cycle lies in [validtime_s, validtime_e).
  virtual bool CanLog(int n);

  // Opens filename for writing when no file is open; false when it cannot.
  bool AssociateFile(const char* filename);
  void Init_Mutex_Guard();
  void SetLogOn(int n);
  void SetLogOff(int n);
  // Keeps up to 15 characters.
  void SetLabel(int n, const char* text);
  static bool IsValidChannel(int n);
  bool IsChannelOn(int n) const;
  void SetID(int id);
  void SetTime(int t);
  void PauseLog(bool pause);

  // Formats the text (cut to the line buffer) and logs it on channel 0, or
  // on channel n.
  void LogAction(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void LogAction(int n, const char* format, ...) __attribute__((format(printf, 3, 4)));

 protected:
  // Appends bytes to the buffer; the caller has made room.
  void append(const char* text, int len);
  // Writes the buffer to the file and empties it.
  void writeBuffer();

 private:
  void logFormatted(int n, const char* format, va_list args);
};
