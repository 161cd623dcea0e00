#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// A program started by a test, with its standard output and error stream
// gathered into one text. The destructor kills and reaps it if it still runs.
class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts `path` with the arguments `args` (after the program name) in the
  // directory `workdir` (empty: the test's own), with `env` entries
  // ("NAME=value") added to the test's environment. False when it could not
  // be started. With `deny_realtime` the program may not switch to a
  // real-time scheduling policy, as in most containers (no real-time
  // priority allowed, no capability to raise it).
  bool Start(const std::string& path, const std::vector<std::string>& args,
             const std::string& workdir = "", const std::vector<std::string>& env = {},
             bool deny_realtime = false);

  pid_t pid() const { return pid_; }

  // Everything written to the standard output and error so far.
  std::string Output() const;
  // Waits until the output satisfies `condition`; whether it did in time.
  bool WaitForOutput(const std::function<bool(const std::string&)>& condition,
                     std::chrono::milliseconds timeout);

  // Waits for the program to end: its exit status (128 + the signal when a
  // signal ended it), or -1 when it still ran after `timeout` (it is then
  // killed).
  int WaitExit(std::chrono::milliseconds timeout);
  bool Running();
  void Signal(int sig);

 private:
  void readOutput();

  pid_t pid_ = -1;
  int status_ = -1;
  int out_ = -1;
  std::atomic<bool> stop_{false};
  std::atomic<bool> eof_{false};
  std::thread reader_;
  mutable std::mutex mu_;
  std::string output_;
};

// Whether a process with this id still runs (a zombie does not).
bool ProcessRuns(pid_t pid);

}  // namespace testsupport
