#pragma once

// Whether a thread of this process is blocked, as the kernel sees it: a test
// sets a flag just before the blocking call and then waits here until the
// thread sleeps, rather than guess a time after which it probably does.

#include <sys/types.h>

#include <chrono>

namespace testsupport {

// The kernel's id of the calling thread.
pid_t ThreadId();

// The state letter of thread tid of this process ('R' running, 'S'
// sleeping, ...); '?' when it cannot be read.
char ThreadState(pid_t tid);

// Polls until thread tid sleeps in the kernel or `timeout` passes; whether
// it was seen sleeping.
bool WaitUntilSleeping(pid_t tid, std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Polls until every thread of process pid is stopped by a signal (SIGSTOP)
// or `timeout` passes; whether all were seen stopped.
bool WaitUntilStopped(pid_t pid, std::chrono::milliseconds timeout = std::chrono::seconds(10));

}  // namespace testsupport
