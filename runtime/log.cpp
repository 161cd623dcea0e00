/*
 * Defines the three logs, each flushed every kMaxLogCount lines, and an empty start-up hook.
 */
#include "runtime/log.h"

LogInfo Log::rec(Log::kMaxLogCount);
LogInfo Log::recmsg(Log::kMaxLogCount);
LogInfo Log::logmat(Log::kMaxLogCount);

void Log::InitLog() {}
