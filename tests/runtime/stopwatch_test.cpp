/*
 * Tests Stopwatch with a fake clock and simulator step wired in through its Environment, so every
 * stamp reads whatever time the test last put in g_now. senseBody repeats the order the parser and
 * control thread use: cache a stamp, file it on channel 0 for the cycle, report the cycle, then
 * re-estimate the correction factor. The tests cover how that factor is learnt from the server's
 * cycle length, and how intervals are read back in server milliseconds. They also cover the
 * four-slot ring each channel keeps, event stamps, recorded raw stamps and deadlines. The last
 * test uses a watch with no environment, which reads the monotonic clock.
 */
#include "runtime/stopwatch.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The injected clock and step: tests drive time by hand.
timeval g_now{};
// The nominal step in milliseconds; SetUp puts both globals back before each test, because they
// outlive the fixture.
int g_step = 100;

timeval fakeNow() { return g_now; }
int fakeStep() { return g_step; }

timeval at(long sec, long usec) {
  timeval t{};
  t.tv_sec = sec;
  t.tv_usec = usec;
  return t;
}

// Splits milliseconds into whole seconds and microseconds, e.g. 1000105 ms gives 1000 s and 105000
// us.
timeval atMs(long long ms) { return at(static_cast<long>(ms / 1000), static_cast<long>(ms % 1000) * 1000); }

class StopwatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_now = at(1000, 0);
    g_step = 100;
  }
  // Each watch gets its own state but shares the fake time source, so g_now must be set before any
  // call that stamps.
  Stopwatch MakeWatch() {
    Stopwatch::Environment env;
    env.now = fakeNow;
    env.simulator_step = fakeStep;
    return Stopwatch(env);
  }
  // Files the body sense of `cycle` arriving at `ms` as the parser and the
  // control thread do, and lets the factor learn.
  static void senseBody(Stopwatch& w, int cycle, long long ms) {
    g_now = atMs(ms);
    w.Setcachetime();
    w.IdentifyCachetime(0, cycle);
    w.UpdateCycle(cycle);
    w.Estimate_correction_factor();
  }
};

TEST_F(StopwatchTest, CorrectionFactorFollowsTheServerCycle) {
  struct Case { int cycle_ms; float factor; const char* what; };
  const Case cases[] = {
      {105, 1.05f, "slow server: factor approaches 1.05"},
      {100, 1.0f, "nominal server"},
      {95, 0.95f, "fast server"},
      {200, 1.0f, "twice the step: taken as a missed cycle, not learnt"},
      {40, 1.0f, "under half the step: not learnt"},
  };
  for (const auto& c : cases) {
    Stopwatch w = MakeWatch();
    // Cycle n arrives at 1000000 + n * cycle_ms ms, so each span is cycle_ms. The factor tends to
    // cycle_ms / step, e.g. 105 / 100 = 1.05. Spans of 200 (twice the step) and 40 (under half of
    // 100) are left out, so the factor stays 1. The 150 cycles give the estimate time to settle.
    for (int cycle = 1; cycle <= 150; ++cycle) senseBody(w, cycle, 1000000LL + cycle * c.cycle_ms);
    EXPECT_NEAR(w.correction_factor, c.factor, 1e-3) << c.what;
  }
}

TEST_F(StopwatchTest, CorrectedIntervalReadsInServerMilliseconds) {
  Stopwatch w = MakeWatch();
  for (int cycle = 1; cycle <= 150; ++cycle) senseBody(w, cycle, 1000000LL + cycle * 105);
  // With the factor near 1.05, the last 105 ms gap reads as 105 / 1.05 = 100 server milliseconds,
  // whether taken from the channel or from two raw stamps.
  EXPECT_NEAR(w.MsSpanCycle(0, 150), 100.0f, 0.01f);
  EXPECT_NEAR(w.MsBetween(atMs(0), atMs(105)), 100.0f, 0.01f);
}

TEST_F(StopwatchTest, StoppedClockKeepsTheFactor) {
  Stopwatch w = MakeWatch();
  long long ms = 1000000;
  for (int cycle = 1; cycle <= 150; ++cycle) senseBody(w, cycle, ms += 105);
  const float learnt = w.correction_factor;
  // The server keeps sending body senses of cycle 150: the span reaches back
  // to cycle 149 and keeps growing.
  for (int i = 0; i < 30; ++i) senseBody(w, 150, ms += 105);
  // The first repeat already spans 105 + 105 = 210 ms, over twice the 100 ms step, so no repeat is
  // learnt and the factor stays where it was.
  EXPECT_FLOAT_EQ(w.correction_factor, learnt);
}

TEST_F(StopwatchTest, ZeroOrNegativeStepNeverDivides) {
  for (int step : {0, -100}) {
    g_step = step;
    Stopwatch w = MakeWatch();
    for (int cycle = 1; cycle <= 5; ++cycle) senseBody(w, cycle, 1000000LL + cycle * 100);
    // With a step of 0 or below nothing is learnt, and the factor stays at its starting 1.
    EXPECT_FLOAT_EQ(w.correction_factor, 1.0f) << step;
  }
}

TEST_F(StopwatchTest, MsBetweenAcrossSecondBoundaries) {
  struct Case { timeval from, to; float factor, ms; const char* what; };
  const Case cases[] = {
      {at(10, 999900), at(11, 100), 1.0f, 0.2f, "across a second boundary"},
      {at(11, 100), at(10, 999900), 1.0f, -0.2f, "backwards"},
      {at(10, 0), at(10, 500000), 1.0f, 500.0f, "within one second"},
      {at(10, 500000), at(12, 0), 1.0f, 1500.0f, "several seconds"},
      {at(10, 0), at(11, 50000), 1.05f, 1000.0f, "corrected by the factor"},
  };
  for (const auto& c : cases) {
    Stopwatch w = MakeWatch();
    w.correction_factor = c.factor;
    EXPECT_NEAR(w.MsBetween(c.from, c.to), c.ms, 1e-3) << c.what;
  }
}

TEST_F(StopwatchTest, ChannelsKeepFourCyclesAndCheckTheirStamps) {
  Stopwatch w = MakeWatch();
  g_now = atMs(1000000);
  // Channel 0 is stamped for cycle 10 at 1000000 ms and channel 4 for the same cycle 30 ms later;
  // the checked read returns its last argument, -1, when a slot does not hold the asked cycle.
  w.TimeNow(0, 10);
  g_now = atMs(1000030);
  w.TimeNow(4, 10);
  EXPECT_NEAR(w.MsCheckBetween(0, 4, 10, -1.0f), 30.0f, 1e-3);
  // Cycle 14 shares the slot of cycle 10: plain reads take the slot whatever
  // its stamp, the checked read refuses it.
  EXPECT_NEAR(w.MsBetween(0, 14, 4, 14), 30.0f, 1e-3);
  // Cycles 10 and 14 leave the same remainder modulo 4, so they share one slot.
  EXPECT_FLOAT_EQ(w.MsCheckBetween(0, 4, 14, -1.0f), -1.0f);
  // Channel 5 was never stamped, so its slot cannot hold cycle 10.
  EXPECT_FLOAT_EQ(w.MsCheckBetween(0, 5, 10, -1.0f), -1.0f);
  // Channels and events outside the ten and the one are ignored, not written.
  w.TimeNow(10, 10);
  w.TimeNow(-1, 10);
  w.TimeEvent(1);
  EXPECT_FALSE(w.IsStampKnown(10, 10));
}

TEST_F(StopwatchTest, EventOrderAndElapsedTime) {
  Stopwatch w = MakeWatch();
  g_now = atMs(2000000);
  // The event is stamped at 2000000 ms, before channel 4's stamp at 2000040; restamping it at
  // 2000100 puts it after, and the elapsed time from 2000040 to 2000100 is 60.
  w.TimeEvent(0);
  g_now = atMs(2000040);
  w.TimeNow(4, 7);
  EXPECT_TRUE(w.IsPrior_E(0, 4, 7));
  g_now = atMs(2000100);
  w.TimeEvent(0);
  EXPECT_FALSE(w.IsPrior_E(0, 4, 7));
  EXPECT_NEAR(w.TimeElapsed(4, 7), 60.0f, 1e-3);
  EXPECT_NEAR(w.TimeElapsed_E(0), 0.0f, 1e-3);
}

TEST_F(StopwatchTest, RecordedStampsGoInUnchanged) {
  Stopwatch w = MakeWatch();
  // A recorded stamp filed through the cache must come back from the channel field by field, with
  // no rounding.
  const UniformTime recorded{1234, 999900};
  w.SetRawData_Cache(recorded);
  w.IdentifyCachetime(0, 5);
  const UniformTime back = w.GetRawData_Channel(0, 5);
  EXPECT_EQ(back.sec, recorded.sec);
  EXPECT_EQ(back.usec, recorded.usec);

  w.SetRawData_Event(UniformTime{1235, 100}, 0);
  // The channel stamp 1234.999900 s lies 0.2 ms before the event at 1235.000100 s, hence -0.2.
  EXPECT_NEAR(w.MsFromEvent(0, 0, 5), -0.2f, 1e-3);
  EXPECT_EQ(w.GetRawData_Event(0).usec, 100);

  // The recording packs seconds in the low and microseconds in the high half.
  const long long packed = (999900LL << 32) | 1234LL;
  const UniformTime u = UniformTime::FromPacked(packed);
  EXPECT_EQ(u.sec, 1234);
  EXPECT_EQ(u.usec, 999900);
  EXPECT_EQ(u.Packed(), packed);
}

TEST_F(StopwatchTest, DeadlineAfterAStampCarriesIntoSeconds) {
  struct Case { timeval stamp; float ms; long sec, nsec; };
  const Case cases[] = {
      {at(10, 999900), 0.2f, 11, 100000},
      {at(10, 0), 50.0f, 10, 50000000},
      {at(10, 500000), 1700.0f, 12, 200000000},
  };
  for (const auto& c : cases) {
    Stopwatch w = MakeWatch();
    g_now = c.stamp;
    w.TimeNow(0, 3);
    const timespec d = w.DeadlineAfter(0, 3, c.ms);
    EXPECT_EQ(d.tv_sec, c.sec);
    EXPECT_NEAR(static_cast<double>(d.tv_nsec), static_cast<double>(c.nsec), 1000.0);
  }
}

TEST(StopwatchClock, StampsComeFromTheMonotonicClock) {
  timespec before{}, after{};
  clock_gettime(CLOCK_MONOTONIC, &before);
  // Constructed without an environment, the watch stamps from CLOCK_MONOTONIC. Its microsecond
  // stamp must fall between the two readings taken around it, give or take 1 us.
  Stopwatch w;
  w.TimeNow(1, 1);
  clock_gettime(CLOCK_MONOTONIC, &after);
  const UniformTime t = w.GetRawData_Channel(1, 1);
  const double stamp = t.sec + t.usec * 1e-6;
  EXPECT_GE(stamp, before.tv_sec + before.tv_nsec * 1e-9 - 1e-6);
  EXPECT_LE(stamp, after.tv_sec + after.tv_nsec * 1e-9 + 1e-6);
}

}  // namespace
