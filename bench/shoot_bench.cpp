// The open width of the goal from a point (Shoot::GuessShoot), which
// positioning and view control ask every cycle: a scan of the goal mouth
// against the goalkeeper, identified in the middle of his goal, with six
// more opponents in sight, from 30 m ("from_30m": he closes every
// direction) and from 15 m ("from_15m": open directions near the posts are
// followed degree by degree), and once more with nobody in sight
// ("no_goalie"). "allocations" must be 0.
#include <benchmark/benchmark.h>

#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/field_param.h"
#include "runtime/server_param.h"
#include "tests/support/allocation_count.h"
#include "worldmodel/wm.h"

namespace {

constexpr Time kCycle = 100;

void place(Player& p, const Vector& pos, bool goalie = false) {
  p.pos = pos;
  p.pos_conf = 1.0f;
  p.pos_delta_valid = true;
  p.original_postime = kCycle;
  p.Is_goalie = goalie;
  p.rel_pos_2_ball = pos - wm::ball.pos;
  p.distance = pos.dist(wm::Self.pos);
}

void startScene(bool goalie) {
  ServerParam::RestoreDefaults();
  ClientParam::RestoreDefaults();
  FieldParam::RestoreDefaults();
  wm::PitchInfo.Initialize(false);
  wm::FieldInfo.Initialize();
  wm::situation.CurrentTime = kCycle;
  wm::situation.playmode = PM_Play_On;
  Agent::MyNumber = 9;
  wm::Self.pos = Vector(22, 7);
  wm::ball.pos = Vector(22.5f, 7);
  wm::ball.pos_conf = 1.0f;
  for (Player& p : wm::TheirTeam) p = Player();
  if (goalie) {
    place(wm::TheirTeam[0], {50, 1}, true);
    const Vector others[] = {{40, -8}, {38, 6}, {44, 12}, {35, -2}, {42, 0}, {25, 10}};
    for (int i = 0; i < 6; ++i) place(wm::TheirTeam[i + 1], others[i]);
  }
  wm::FieldInfo.SetArounds();
  wm::FieldInfo.theirgoalie = goalie ? 1 : -1;
}

void BM_GuessShoot(benchmark::State& state) {
  startScene(state.range(1) != 0);
  const Vector from = state.range(0) != 0 ? Vector(37.5f, -4) : Vector(22.5f, 8);
  Shoot& shoot = Agent::handleball.shoot;
  long allocations = 0;
  float width = 0;
  for (auto _ : state) {
    const long before = AllocationCount();
    width = shoot.GuessShoot(from, 2);
    allocations += AllocationCount() - before;
    benchmark::DoNotOptimize(width);
  }
  state.counters["allocations"] = benchmark::Counter(static_cast<double>(allocations));
  state.counters["width_deg"] = benchmark::Counter(width);
  state.counters["directions"] = benchmark::Counter(shoot.num_shootinfo);
}

BENCHMARK(BM_GuessShoot)->Name("GuessShoot/from_30m")->Args({0, 1});
BENCHMARK(BM_GuessShoot)->Name("GuessShoot/from_15m")->Args({1, 1});
BENCHMARK(BM_GuessShoot)->Name("GuessShoot/no_goalie")->Args({0, 0});

}  // namespace
