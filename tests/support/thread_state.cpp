#include "tests/support/thread_state.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/wait_until.h"

namespace testsupport {

pid_t ThreadId() { return static_cast<pid_t>(syscall(SYS_gettid)); }

char ThreadState(pid_t tid) {
  std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/stat");
  std::stringstream text;
  text << in.rdbuf();
  const std::string stat = text.str();
  // "tid (name) S ...": the name may hold blanks and brackets, the state
  // follows the last closing one.
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos || close + 2 >= stat.size()) return '?';
  return stat[close + 2];
}

bool WaitUntilSleeping(pid_t tid, std::chrono::milliseconds timeout) {
  return WaitUntil([tid] { return ThreadState(tid) == 'S'; }, timeout, std::chrono::milliseconds(1));
}

}  // namespace testsupport
