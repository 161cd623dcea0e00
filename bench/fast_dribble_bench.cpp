// Fast dribble planning in a scene where every direction is raced: number
// 9, a fast forward, at (10, 0) with the ball at his feet, five opponents
// within reach of the courses ahead of him and their goalkeeper in sight.
// Three runs: the whole planning of a cycle (Dribble::SmartFastDribble:
// gates, corridor directions, one evaluation each); the evaluation of 60
// directions (-30 to 29 degrees), the most the planning keeps; and the
// planning beside the pass search of the same cycle (Pass::SmartPass),
// which together must stay well under 1 ms. "directions" and "plans"
// describe the last run, "raced" counts the plans an opponent limits;
// "allocations" must be 0.
#include <benchmark/benchmark.h>

#include "bench/full_scene.h"
#include "decision/dribble.h"
#include "tests/support/allocation_count.h"

namespace {

constexpr Time kCycle = benchscene::kCycle;

double raced(const Dribble& dribble) {
  int n = 0;
  for (int i = 0; i < dribble.num_fddrinfo; ++i) n += dribble.fastdribbleInfo[i].most_danger_opp != -1 ? 1 : 0;
  return n;
}
constexpr int kMe = 9;

void scene() {
  benchscene::Start();
  ClientParam::turnball_radius_threshold =
      ServerParam::ball_size + ServerParam::player_size + ClientParam::collision_buffer;
  wm::situation.CurrentTime = kCycle;
  wm::situation.playmode = PM_Play_On;
  Agent::MyNumber = kMe;

  MySelf& self = wm::Self;
  self.pos = Vector(10, 0);
  self.pos_conf = 1;
  self.global_vel = Vector();
  self.bodyfacing = 0;
  self.attackness = 0.9f;
  self.leftness = 0.5f;
  self.player_speed_max = 1.2f;
  self.max_speed = 1.2f;
  self.effort = 1;
  self.stamina = ServerParam::stamina_max;
  self.rel_pos_2_ball = Vector(-0.5f, 0);
  Ball& ball = wm::ball;
  ball.pos = Vector(10.5f, 0);
  ball.pos_conf = 1;
  ball.global_vel = Vector();
  ball.speed_conf = 1;
  ball.kick_able = true;

  const Vector mates[11] = {{-45, 0}, {-25, -18}, {-27, -5}, {-27, 6}, {-25, 18}, {-10, -12},
                            {0, 0},   {-8, 14},   {0, 0},    {22, 2},  {21, 22}};
  const Vector theirs[11] = {{50, 0},  {18, 4},  {20, -5}, {15, 8},  {22, 0},  {14, -7},
                             {30, 15}, {32, -15}, {5, -20}, {3, 12}, {-5, 18}};
  for (int i = 0; i < 11; ++i) {
    if (i + 1 != kMe) benchscene::Place(wm::MyTeam[i], Side_My, i + 1, mates[i], benchscene::AttacknessOf(i));
    benchscene::Place(wm::TheirTeam[i], Side_Opp, i + 12, theirs[i], 0.5f);
  }
  wm::TheirTeam[0].Is_goalie = true;
  wm::FieldInfo.theirgoalie = 1;
  wm::FieldInfo.SetArounds();
}

void BM_SmartFastDribble(benchmark::State& state) {
  scene();
  Dribble& dribble = Agent::handleball.dribble;
  long allocations = 0;
  for (auto _ : state) {
    const long before = AllocationCount();
    benchmark::DoNotOptimize(dribble.SmartFastDribble());
    allocations += AllocationCount() - before;
  }
  state.counters["directions"] = dribble.num_fastdribble;
  state.counters["plans"] = dribble.num_fddrinfo;
  state.counters["raced"] = raced(dribble);
  state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_SmartFastDribble)->Unit(benchmark::kMicrosecond);

void BM_FastDribbleSixtyDirections(benchmark::State& state) {
  scene();
  Dribble& dribble = Agent::handleball.dribble;
  long allocations = 0;
  for (auto _ : state) {
    dribble.num_fastdribble = Dribble::kFastDribbles;
    for (int i = 0; i < Dribble::kFastDribbles; ++i) dribble.fastdribbleangle[i] = static_cast<float>(i - 30);
    dribble.num_fddrinfo = 0;
    const long before = AllocationCount();
    benchmark::DoNotOptimize(dribble.FastDribble());
    allocations += AllocationCount() - before;
  }
  state.counters["directions"] = dribble.num_fastdribble;
  state.counters["plans"] = dribble.num_fddrinfo;
  state.counters["raced"] = raced(dribble);
  state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_FastDribbleSixtyDirections)->Unit(benchmark::kMicrosecond);

void BM_FastDribbleBesidePassSearch(benchmark::State& state) {
  scene();
  Handleball& hb = Agent::handleball;
  long allocations = 0;
  Time cycle = kCycle;
  for (auto _ : state) {
    // A new cycle each time, so the per-cycle caches are rebuilt as in play.
    wm::situation.CurrentTime = ++cycle;
    const long before = AllocationCount();
    benchmark::DoNotOptimize(hb.pass.SmartPass(0));
    benchmark::DoNotOptimize(hb.dribble.SmartFastDribble());
    allocations += AllocationCount() - before;
  }
  state.counters["pass_options"] = hb.pass.num_passinfo;
  state.counters["plans"] = hb.dribble.num_fddrinfo;
  state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_FastDribbleBesidePassSearch)->Unit(benchmark::kMicrosecond);

}  // namespace
