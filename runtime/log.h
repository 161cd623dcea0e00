#pragma once

#include "runtime/log_info.h"

// The three logs of the program. None is associated with a file and no
// channel is on, so a run writes no log file.
class Log {
 public:
  static constexpr int kMaxLogCount = 10000000;

  static LogInfo rec;
  static LogInfo recmsg;
  static LogInfo logmat;

  virtual ~Log() = default;

  // The start-up hook; it has nothing to do.
  static void InitLog();
};
