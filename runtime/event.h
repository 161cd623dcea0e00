#pragma once

#include <pthread.h>
#include <time.h>

// A manual-reset event over a mutex and a condition variable. The mutex and
// the condition variable are created by init and released by destroy.
class Event {
 public:
  pthread_mutex_t m{};
  pthread_cond_t c{};
  bool cond = false;

  void init();
  void destroy();
  void SetEvent();
  void ResetEvent();
  // Waits once, without a limit when abstime is null; the wait's status.
  int WaitEvent(const timespec* abstime);
};

void SetEvent(Event& event);
void ResetEvent(Event& event);
