/*
 * Drives CycleWait::Plan through a stopwatch that reads a hand-set fake clock, and checks which
 * wait it picks after a body sense and for how long. plan() records the view change, the optional
 * sight and the body sense in that order, each at the time then held by g_now. It then moves the
 * clock on by the elapsed time and passes the stopwatch and a CycleClock to Plan. The first test
 * checks the kind and length of each wait; the second checks that the deadline is the body sense's
 * time plus the wait, carried into the next second.
 */
#include "runtime/cycle_wait.h"

#include <gtest/gtest.h>

#include "runtime/process_state.h"

namespace {

// The stopwatch reads this clock; each case sets it by hand.
timeval g_now{};
timeval fakeNow() { return g_now; }
int fakeStep() { return 100; }

// Milliseconds on the fake clock, counted from 1000 s.
timeval atMs(double ms) {
  // The carry stays in integers by counting in microseconds: atMs(950) is 1000950000 us, which
  // gives tv_sec 1000 and tv_usec 950000.
  const long long us = 1000000000LL + static_cast<long long>(ms * 1000.0);
  timeval t{};
  t.tv_sec = static_cast<time_t>(us / 1000000);
  t.tv_usec = static_cast<suseconds_t>(us % 1000000);
  return t;
}

// With the defaults, the cycle-10 body sense arrives at 500 ms, planning happens 10 ms later, no
// sight is recorded yet and the sight interval is 150 ms.
struct Scene {
  double view_change_ms = 0;   // stopwatch event 0
  double sight_ms = -1;        // arrival of the last sight (cycle 9), -1: none yet
  double sense_ms = 500;       // arrival of the body sense of cycle 10
  double elapsed_ms = 10;      // since that body sense, when the wait is planned
  Time last_sight = 9;
  bool clock_stopped = false;
  int sight_interval = 150;
  int slow_down = 1;
  float version = 9.45f;
};

CycleWait plan(const Scene& s) {
  Stopwatch::Environment env;
  env.now = fakeNow;
  env.simulator_step = fakeStep;
  Stopwatch watch(env);
  // The clock is set before each record because the stopwatch stamps each event with whatever
  // g_now holds at that moment.
  g_now = atMs(s.view_change_ms);
  watch.TimeEvent(0);
  if (s.sight_ms >= 0) {
    g_now = atMs(s.sight_ms);
    watch.TimeNow(4, s.last_sight);
  }
  g_now = atMs(s.sense_ms);
  watch.TimeNow(0, 10);
  // The clock is left at the planning instant, which Plan reads as now.
  g_now = atMs(s.sense_ms + s.elapsed_ms);

  CycleClock clock;
  clock.latest = 10;
  clock.last_sight = s.last_sight;
  clock.clock_stopped = s.clock_stopped;
  clock.sight_interval_ms = s.sight_interval;
  clock.simulator_step = 100;
  // The control thread scales the estimated decision cost by the server's
  // slow-down factor once.
  clock.decision_cost_ms = CP_est_max_AIcost * static_cast<float>(s.slow_down);
  clock.version = s.version;
  return CycleWait::Plan(watch, clock);
}

TEST(CycleWait, WaitsForTheSightOnlyWhenItIsDueBeforeTheDecision) {
  using K = CycleWait;
  struct Case { Scene scene; CycleWait::Kind kind; int ms; const char* what; };
  // With a 100 ms step these cases put the decision 77 ms after the body sense, or 54 ms at
  // slow-down 2. For example, a sight at 380 ms is next due at 530 ms, which is 30 ms after the
  // sense at 500, so the wait runs to 77 minus the 10 ms elapsed, giving 67.
  const Case cases[] = {
      {{.sight_ms = 380}, K::kSight, 67, "sight due 30 ms after the body sense: wait to 77 - 10"},
      {{.sight_ms = 380, .elapsed_ms = 40}, K::kSight, 37, "the time already elapsed shortens the wait"},
      {{.sight_ms = 380, .elapsed_ms = 72}, K::kTeamMessage, 50, "a wait of 5 ms or less is not taken"},
      {{.sight_ms = 460}, K::kTeamMessage, 50, "sight due 110 ms after: team message instead"},
      {{.sight_ms = 420}, K::kSight, 67, "sight due 70 ms after: just before the decision"},
      {{.sight_ms = 410, .slow_down = 2}, K::kTeamMessage, 50, "slowed server: 46 ms of cost, due 60 ms after is too late"},
      {{.sight_ms = 380, .slow_down = 2}, K::kSight, 44, "slowed server: wait to 54 - 10"},
      {{.view_change_ms = 470, .sight_ms = 400}, K::kTeamMessage, 50, "a view change after the sight restarts the interval"},
      {{.view_change_ms = 300, .sight_ms = -1, .last_sight = -1}, K::kSight, 67, "no sight yet: counted from the start"},
      {{.sight_ms = 460, .sight_interval = 75}, K::kSight, 67, "narrow view: the next sight comes sooner"},
      {{.sight_ms = 490, .last_sight = 10}, K::kTeamMessage, 50, "the sight of this cycle is in: team message"},
      {{.sight_ms = 490, .last_sight = 10, .clock_stopped = true}, K::kNone, 0, "stopped clock: no team-message wait"},
      {{.sight_ms = 490, .last_sight = 10, .version = 7.0f}, K::kNone, 0, "protocol 7 has no team messages to wait for"},
      {{.sight_ms = 380, .clock_stopped = true}, K::kSight, 67, "the sight wait does not depend on the clock"},
  };
  for (const Case& c : cases) {
    const CycleWait w = plan(c.scene);
    EXPECT_EQ(w.kind, c.kind) << c.what;
    EXPECT_EQ(w.ms, c.ms) << c.what;
  }
}

TEST(CycleWait, DeadlinesCountFromTheBodySenseAndCarryIntoTheNextSecond) {
  struct Case { double sense_ms; double sight_ms; Time last_sight; long sec, nsec; const char* what; };
  // The deadline is the body sense time plus the wait. In the first case 950 ms plus 67 ms is 1017
  // ms past 1000 s, so the deadline is 1001 s and 17000000 ns.
  const Case cases[] = {
      {950.0, 830.0, 9, 1001, 17000000, "sight wait of 67 ms from 1000.950 s"},
      {999.5, 999.0, 10, 1001, 49500000, "team-message wait of 50 ms from 1000.9995 s"},
      {100.0, 90.0, 10, 1000, 150000000, "within the second"},
  };
  for (const Case& c : cases) {
    Scene s;
    s.view_change_ms = 0;
    s.sense_ms = c.sense_ms;
    s.sight_ms = c.sight_ms;
    s.last_sight = c.last_sight;
    const CycleWait w = plan(s);
    // The case stops here when no wait is planned, because only a planned wait's deadline is
    // checked.
    ASSERT_NE(w.kind, CycleWait::kNone) << c.what;
    EXPECT_EQ(w.deadline.tv_sec, c.sec) << c.what;
    EXPECT_NEAR(static_cast<double>(w.deadline.tv_nsec), static_cast<double>(c.nsec), 1000.0) << c.what;
    // After the carry, tv_nsec must lie within one second.
    EXPECT_GE(w.deadline.tv_nsec, 0);
    EXPECT_LT(w.deadline.tv_nsec, 1000000000L);
  }
}

}  // namespace
