#include "runtime/event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

namespace {

timespec monotonicIn(std::chrono::milliseconds ms) {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  long long ns = t.tv_nsec + static_cast<long long>(ms.count()) * 1000000LL;
  t.tv_sec += static_cast<time_t>(ns / 1000000000LL);
  ns %= 1000000000LL;
  // A time in the past may borrow a second: the nanoseconds stay in range,
  // else the wait would refuse the deadline rather than time out.
  if (ns < 0) {
    ns += 1000000000LL;
    t.tv_sec -= 1;
  }
  t.tv_nsec = static_cast<long>(ns);
  return t;
}

// Wakes every waiter of the event's condition variable without setting the
// event, as a spurious wake-up would, until `done` is set.
void wakeWithoutSetting(Event& e, const std::atomic<bool>& done) {
  while (!done) {
    pthread_mutex_lock(&e.m);
    pthread_cond_broadcast(&e.c);
    pthread_mutex_unlock(&e.m);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

class EventTest : public ::testing::Test {
 protected:
  void SetUp() override { e.init(); }
  void TearDown() override { e.destroy(); }
  Event e;
};

TEST_F(EventTest, ManualResetTheFlagOutlivesTheWait) {
  e.SetEvent();
  EXPECT_EQ(e.WaitEvent(nullptr), 0);
  EXPECT_EQ(e.WaitEvent(nullptr), 0) << "waiting does not clear the flag";
  ResetEvent(e);
  const timespec past = monotonicIn(std::chrono::milliseconds(-10));
  EXPECT_EQ(e.WaitEvent(&past), ETIMEDOUT);
  SetEvent(e);
  EXPECT_EQ(e.WaitEvent(&past), 0) << "a set event wins over a passed deadline";
}

TEST_F(EventTest, WakeUpsWithoutTheFlagNeverEndAWait) {
  // A timed wait ends by its deadline, not at one of the wake-ups.
  std::atomic<bool> done{false};
  std::thread waker([&] { wakeWithoutSetting(e, done); });
  const timespec deadline = monotonicIn(std::chrono::milliseconds(100));
  EXPECT_EQ(e.WaitEvent(&deadline), ETIMEDOUT);

  // An unlimited wait ends only when the event is set.
  std::atomic<bool> returned{false};
  std::atomic<int> result{-1};
  std::thread waiter([&] {
    result = e.WaitEvent(nullptr);
    returned = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(returned);
  e.SetEvent();
  waiter.join();
  done = true;
  waker.join();
  EXPECT_EQ(result, 0);
}

TEST_F(EventTest, DeadlinesAreMonotonicTimes) {
  // Ten seconds ahead on the monotonic clock: a wall-clock wait would take
  // it as long past and return at once, before the event is set.
  const timespec deadline = monotonicIn(std::chrono::seconds(10));
  std::thread setter([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    e.SetEvent();
  });
  EXPECT_EQ(e.WaitEvent(&deadline), 0);
  setter.join();
}

TEST(EventLifetime, InitAndDestroyArePaired) {
  Event e;
  e.destroy();  // never initialised: nothing to release
  e.init();
  e.init();  // a second init keeps the one mutex and condition variable
  e.SetEvent();
  EXPECT_EQ(e.WaitEvent(nullptr), 0);
  e.destroy();
  EXPECT_FALSE(e.ready);
}

}  // namespace
