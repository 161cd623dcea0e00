#include "tests/support/thread_state.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/wait_until.h"

namespace testsupport {

pid_t ThreadId() { return static_cast<pid_t>(syscall(SYS_gettid)); }

namespace {

// The state letter in a stat file of /proc: "tid (name) S ...". The name may
// hold blanks and brackets; the state follows the last closing one.
char stateIn(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  const std::string stat = text.str();
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos || close + 2 >= stat.size()) return '?';
  return stat[close + 2];
}

// Whether every thread of process pid is stopped ('T'); false when none
// can be read.
bool allStopped(pid_t pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code error;
  int seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(tasks, error)) {
    if (stateIn(entry.path().string() + "/stat") != 'T') return false;
    ++seen;
  }
  return !error && seen > 0;
}

}  // namespace

char ThreadState(pid_t tid) { return stateIn("/proc/self/task/" + std::to_string(tid) + "/stat"); }

bool WaitUntilSleeping(pid_t tid, std::chrono::milliseconds timeout) {
  return WaitUntil([tid] { return ThreadState(tid) == 'S'; }, timeout, std::chrono::milliseconds(1));
}

bool WaitUntilStopped(pid_t pid, std::chrono::milliseconds timeout) {
  return WaitUntil([pid] { return allStopped(pid); }, timeout, std::chrono::milliseconds(1));
}

}  // namespace testsupport
