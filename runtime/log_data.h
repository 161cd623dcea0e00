#pragma once

#include "runtime/log_info.h"

// A log whose lines carry no header.
class LogData : public LogInfo {
 public:
  using LogInfo::LogInfo;

  void LogCore(int n, const char* text) override;
};
