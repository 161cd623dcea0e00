#include "runtime/event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

#include "tests/support/thread_state.h"
#include "tests/support/wait_until.h"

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
// event, as a spurious wake-up would, counting the wake-ups, until `done` is
// set.
void wakeWithoutSetting(Event& e, const std::atomic<bool>& done, std::atomic<int>& wakeups) {
  while (!done) {
    pthread_mutex_lock(&e.m);
    pthread_cond_broadcast(&e.c);
    pthread_mutex_unlock(&e.m);
    ++wakeups;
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
  std::atomic<int> wakeups{0};
  std::thread waker([&] { wakeWithoutSetting(e, done, wakeups); });
  const timespec deadline = monotonicIn(std::chrono::milliseconds(100));
  EXPECT_EQ(e.WaitEvent(&deadline), ETIMEDOUT);

  // An unlimited wait ends only when the event is set: once the waiter is
  // seen asleep inside the wait, twenty wake-ups later it is still there.
  std::atomic<pid_t> tid{0};
  std::atomic<bool> returned{false};
  std::atomic<int> result{-1};
  std::thread waiter([&] {
    tid = testsupport::ThreadId();
    result = e.WaitEvent(nullptr);
    returned = true;
  });
  const bool blocked = testsupport::WaitUntil([&] { return tid.load() != 0; }, std::chrono::seconds(10)) &&
                       testsupport::WaitUntilSleeping(tid.load());
  EXPECT_TRUE(blocked) << "the waiter never blocked";
  const int before = wakeups.load();
  EXPECT_TRUE(testsupport::WaitUntil([&] { return wakeups.load() >= before + 20; }, std::chrono::seconds(10)));
  EXPECT_FALSE(returned) << "a wake-up without the flag ended the wait";
  e.SetEvent();
  waiter.join();
  done = true;
  waker.join();
  EXPECT_EQ(result, 0);
}

TEST_F(EventTest, DeadlinesAreMonotonicTimes) {
  // Ten seconds ahead on the monotonic clock: a wall-clock wait would take
  // it as long past and return at once, before the event is set. The event
  // is set only once this thread is seen asleep in the wait.
  const pid_t me = testsupport::ThreadId();
  std::atomic<bool> waiting{false};
  const timespec deadline = monotonicIn(std::chrono::seconds(10));
  std::thread setter([&] {
    testsupport::WaitUntil([&] { return waiting.load(); }, std::chrono::seconds(10));
    testsupport::WaitUntilSleeping(me);
    e.SetEvent();
  });
  waiting = true;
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
