/*
 * Implements Event. init sets up the mutex and a condition variable on the monotonic clock,
 * SetEvent and ResetEvent change the flag under the mutex, and WaitEvent blocks until it is set;
 * init must come before any other call.
 */
#include "runtime/event.h"

void Event::init() {
  if (ready) return;
  pthread_mutex_init(&m, nullptr);
  pthread_condattr_t attr;
  pthread_condattr_init(&attr);
  pthread_condattr_setclock(&attr, CLOCK_MONOTONIC);
  pthread_cond_init(&c, &attr);
  pthread_condattr_destroy(&attr);
  cond = false;
  ready = true;
}

void Event::destroy() {
  if (!ready) return;
  pthread_cond_destroy(&c);
  pthread_mutex_destroy(&m);
  ready = false;
}

void Event::SetEvent() {
  pthread_mutex_lock(&m);
  cond = true;
  pthread_mutex_unlock(&m);
  pthread_cond_signal(&c);
}

void Event::ResetEvent() {
  pthread_mutex_lock(&m);
  cond = false;
  pthread_mutex_unlock(&m);
}

int Event::WaitEvent(const timespec* abstime) {
  pthread_mutex_lock(&m);
  int status = 0;
  while (!cond) {
    status = abstime == nullptr ? pthread_cond_wait(&c, &m) : pthread_cond_timedwait(&c, &m, abstime);
    // ETIMEDOUT, or a deadline the system refuses: the wait is over.
    if (status != 0) break;
  }
  // The flag decides the result: a deadline that passes just as the event is set still returns 0.
  const int result = cond ? 0 : status;
  pthread_mutex_unlock(&m);
  return result;
}

void SetEvent(Event& event) { event.SetEvent(); }

void ResetEvent(Event& event) { event.ResetEvent(); }
