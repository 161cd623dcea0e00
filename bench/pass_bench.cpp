// The pass search (Pass::SmartPass) on a full scene: all ten team-mates and
// the eleven opponents in sight, with the shipped ball-control network. The
// agent has the ball in its own half (0), at the centre (1) and in the
// shootable area, where the route fan is combed finer (2); in the last scene
// (3) the opponents stand far back, so that almost every route gives
// options. "routes", "options" and "receivers" describe the search;
// "allocations" must be 0.
#include <benchmark/benchmark.h>

#include "bench/full_scene.h"
#include "tests/support/allocation_count.h"

namespace {

constexpr int kMe = 7;

void BM_SmartPass(benchmark::State& state) {
  const Vector balls[] = {{-30, 5}, {0, 3}, {25, -4}, {0, 3}};
  benchscene::Start();
  benchscene::Scene(balls[state.range(0)], kMe, state.range(0) == 3);
  Pass& pass = Agent::handleball.pass;
  long allocations = 0;
  Time cycle = benchscene::kCycle;
  for (auto _ : state) {
    // A new cycle each time, so the bisector cache is rebuilt as in play.
    wm::situation.CurrentTime = ++cycle;
    const long before = AllocationCount();
    benchmark::DoNotOptimize(pass.SmartPass(0));
    allocations += AllocationCount() - before;
  }
  state.counters["routes"] = pass.num_routes_considered;
  state.counters["options"] = pass.num_passinfo;
  state.counters["receivers"] = pass.num_passableplayer;
  state.counters["considered"] = pass.num_players_considered;
  state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_SmartPass)->ArgName("scene")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
