/*
 * Starts a test's child program with fork and execve, its standard output and error both sent into
 * one pipe, and gathers what it writes on a reader thread into a string that a mutex guards. Start
 * comes first: it sets the process id, the pipe's read end and the reader thread that the other
 * methods use. WaitExit and Running reap the child by polling waitpid and record its status once,
 * and Signal and the destructor act only on a child not yet reaped. The destructor kills a child
 * still running, stops and joins the reader, then closes the pipe. ProcessRuns reads any process's
 * state from /proc, apart from a ChildProcess.
 */
#include "tests/support/child_process.h"

#include "tests/support/wait_until.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

extern char** environ;

namespace testsupport {

namespace {

// In the child, before it runs the program: no real-time priority by the
// resource limit, and no capability that would override the limit, neither
// now nor after the program starts (a privileged program regains its
// capabilities from the bounding and inheritable sets).
void denyRealtime() {
  // A soft and hard limit of 0 leaves the process no real-time priority; the capability steps
  // below keep a privileged program from lifting the limit.
  const rlimit none{0, 0};
  setrlimit(RLIMIT_RTPRIO, &none);
  // Removing CAP_SYS_NICE from the bounding set keeps execve from granting it again to the new
  // program.
  prctl(PR_CAPBSET_DROP, CAP_SYS_NICE, 0, 0, 0);
  prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_CLEAR_ALL, 0, 0, 0);
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
  if (syscall(SYS_capget, &header, data) == 0) {
    // CAP_SYS_NICE is below 32, so its bit lies in the first 32-bit word of the capability sets.
    const unsigned bit = 1u << CAP_SYS_NICE;
    data[0].effective &= ~bit;
    data[0].permitted &= ~bit;
    data[0].inheritable &= ~bit;
    syscall(SYS_capset, &header, data);
  }
}

}  // namespace

ChildProcess::~ChildProcess() {
  // A status_ below 0 means the child has not been reaped yet, so it is killed and reaped before
  // the reader stops.
  if (pid_ > 0 && status_ < 0) {
    kill(pid_, SIGKILL);
    WaitExit(std::chrono::seconds(5));
  }
  // The reader checks stop_ after each poll of at most 50 ms, so the join also ends when a
  // grandchild still holds the pipe open.
  stop_ = true;
  if (reader_.joinable()) reader_.join();
  // The read end is closed only after the join, so the reader never polls a closed descriptor.
  if (out_ >= 0) close(out_);
}

bool ChildProcess::Start(const std::string& path, const std::vector<std::string>& args,
                         const std::string& workdir, const std::vector<std::string>& env,
                         bool deny_realtime) {
  // A second Start on the same object is refused.
  if (pid_ > 0) return false;
  int pipefd[2];
  // O_CLOEXEC keeps both pipe ends out of the new program; the copies that dup2 makes at
  // descriptors 1 and 2 lose the flag, so they survive execve.
  if (pipe2(pipefd, O_CLOEXEC) != 0) return false;

  // Everything the child needs is built before the fork: after it, only
  // async-signal-safe calls.
  std::vector<std::string> argv_text;
  argv_text.push_back(path);
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env_text(env);
  std::vector<char*> envp;
  for (char** e = environ; *e != nullptr; ++e) envp.push_back(*e);
  for (std::string& e : env_text) envp.push_back(e.data());
  envp.push_back(nullptr);
  // When /dev/null cannot be opened, the child keeps the test's standard input.
  const int devnull = open("/dev/null", O_RDONLY | O_CLOEXEC);

  const pid_t pid = fork();
  if (pid < 0) {
    close(pipefd[0]);
    close(pipefd[1]);
    if (devnull >= 0) close(devnull);
    return false;
  }
  if (pid == 0) {
    if (devnull >= 0) dup2(devnull, 0);
    dup2(pipefd[1], 1);
    dup2(pipefd[1], 2);
    // Exit status 127 marks a failed chdir or execve, and WaitExit then returns 127.
    if (!workdir.empty() && chdir(workdir.c_str()) != 0) _exit(127);
    if (deny_realtime) denyRealtime();
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  // Once the parent closes its write end, read returns 0 as soon as the child and everything it
  // started have closed theirs, which is how the reader sets eof_.
  close(pipefd[1]);
  if (devnull >= 0) close(devnull);
  pid_ = pid;
  out_ = pipefd[0];
  reader_ = std::thread([this] { readOutput(); });
  return true;
}

void ChildProcess::readOutput() {
  char buf[4096];
  while (!stop_) {
    pollfd p{out_, POLLIN, 0};
    // The 50 ms timeout is there so the loop sees stop_ even when no output comes.
    const int r = poll(&p, 1, 50);
    if (r < 0 && errno != EINTR) {
      eof_ = true;
      return;
    }
    // A timeout or an interrupted poll simply polls again.
    if (r <= 0) continue;
    const ssize_t n = read(out_, buf, sizeof buf);
    if (n <= 0) {  // every writer closed the pipe
      eof_ = true;
      return;
    }
    std::lock_guard<std::mutex> lock(mu_);
    output_.append(buf, static_cast<std::size_t>(n));
  }
}

std::string ChildProcess::Output() const {
  std::lock_guard<std::mutex> lock(mu_);
  return output_;
}

bool ChildProcess::WaitForOutput(const std::function<bool(const std::string&)>& condition,
                                 std::chrono::milliseconds timeout) {
  // Each check copies the whole output under the mutex and passes it to the condition.
  return WaitUntil([&] { return condition(Output()); }, timeout);
}

int ChildProcess::WaitExit(std::chrono::milliseconds timeout) {
  if (pid_ <= 0) return -1;
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (status_ < 0) {
    int status = 0;
    const pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
      // A child ended by SIGTERM (15) gives 128 + 15 = 143.
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      break;
    }
    if (r < 0 && errno != EINTR) break;
    if (std::chrono::steady_clock::now() >= end) {
      kill(pid_, SIGKILL);
      // A blocking wait after SIGKILL reaps the child, so it never stays a zombie.
      waitpid(pid_, &status, 0);
      status_ = 128 + SIGKILL;
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // The output written before the end is read whole before it is checked
  // (unless a process the child started still holds the pipe open).
  WaitUntil([this] { return eof_.load(); }, std::chrono::seconds(2));
  return status_;
}

bool ChildProcess::Running() {
  if (pid_ <= 0 || status_ >= 0) return false;
  int status = 0;
  const pid_t r = waitpid(pid_, &status, WNOHANG);
  if (r == pid_) {
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return false;
  }
  // When waitpid fails, the child counts as not running.
  return r == 0;
}

void ChildProcess::Signal(int sig) {
  // Nothing is sent once this object has reaped the child, because its id may then belong to
  // another process.
  if (pid_ > 0 && status_ < 0) kill(pid_, sig);
}

bool ProcessRuns(pid_t pid) {
  if (pid <= 0) return false;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  if (!stat) return false;
  std::string line;
  std::getline(stat, line);
  // The state follows the parenthesised command name.
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos || close + 2 >= line.size()) return false;
  const char state = line[close + 2];
  // 'Z' is a zombie and 'X' a process already dead; every other state counts as running.
  return state != 'Z' && state != 'X';
}

}  // namespace testsupport
