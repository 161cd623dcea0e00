// The whole decision with the ball (Handleball::Tryhandle: the option
// searches, their scoring and selection, the execution of one option) on a
// full scene, over a sweep of places: the ball at every 10 m from x -40 to
// 50 on three lines (y -20, 0, 20), kicked by a back (4), a midfielder (7)
// and a forward (10), each with the opponents in their shape around the
// ball. One iteration decides every place once; "per_decision" is the mean
// time of one decision, "worst_decision_ms" the longest single one over the
// run and "allocations" what they allocated in all, which must be 0.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "bench/full_scene.h"
#include "tests/support/allocation_count.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_DecisionWithTheBall(benchmark::State& state) {
  benchscene::Start();
  const int numbers[] = {4, 7, 10};
  const float lines[] = {-20, 0, 20};
  long allocations = 0;
  long decisions = 0;
  double worst = 0;
  Time cycle = benchscene::kCycle;
  for (auto _ : state) {
    for (const int me : numbers) {
      for (const float y : lines) {
        for (float x = -40; x <= 50; x += 10) {
          state.PauseTiming();
          // A new cycle each time, so that no cache of an earlier place
          // serves this one.
          benchscene::Scene(Vector(x, y), me, false, ++cycle);
          wm::ball.kick_able = true;
          Agent::mediator.ResetBuffer();
          state.ResumeTiming();
          const long before = AllocationCount();
          const Clock::time_point start = Clock::now();
          benchmark::DoNotOptimize(Agent::handleball.Tryhandle());
          const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
          allocations += AllocationCount() - before;
          worst = std::max(worst, ms);
          ++decisions;
        }
      }
    }
  }
  state.counters["decisions"] = benchmark::Counter(static_cast<double>(decisions), benchmark::Counter::kAvgIterations);
  state.counters["per_decision"] = benchmark::Counter(static_cast<double>(decisions),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["worst_decision_ms"] = worst;
  state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_DecisionWithTheBall)->Unit(benchmark::kMillisecond);

}  // namespace
