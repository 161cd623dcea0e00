#pragma once

#include <pthread.h>
#include <time.h>

// A manual-reset event over a mutex and a condition variable. The mutex and
// the condition variable are created by init and released by destroy.
// Deadlines are absolute times of the monotonic clock (the stopwatch's
// clock), so setting the wall clock never shortens or stretches a wait.
class Event {
 public:
  pthread_mutex_t m{};
  pthread_cond_t c{};
  bool cond = false;
  // Whether init created the mutex and the condition variable.
  bool ready = false;

  void init();
  void destroy();
  void SetEvent();
  void ResetEvent();
  // Waits until the event is set, or until the absolute monotonic time
  // `abstime` when it is not null. Waking without the flag set (a spurious
  // wake-up, or a signal meant for nobody) does not end the wait. 0 when the
  // event is set, ETIMEDOUT when the deadline passed first. The flag is not
  // cleared by waiting.
  int WaitEvent(const timespec* abstime);
};

void SetEvent(Event& event);
void ResetEvent(Event& event);
