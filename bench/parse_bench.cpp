#include <benchmark/benchmark.h>

#include <cstring>

#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "tests/support/allocation_count.h"
#include "worldmodel/wm.h"

namespace {

// Left player 4 of TeamA in a recorded game: a body sense and the sight of
// the same cycle (flags with and without changes, the goalie, team-mates and
// opponents with facing, a player felt behind, a line).
const char kBodySense[] =
    "(sense_body 78 (view_mode high normal) (stamina 5292.34 0.804816) (speed 0.08 -61) "
    "(head_angle 59) (kick 0) (dash 65) (turn 10) (say 15) (turn_neck 24) (catch 0) (move 1) "
    "(change_view 5) (arm (movable 0) (expires 0) (target 0 0) (count 0)) (focus (target l 3) "
    "(count 1)) (tackle (expires 0) (count 0)))";
const char kSight[] =
    "(see 78 ((f r b) 40.4 21) ((f g r b) 21.8 -18 -0 0.2) ((g r) 20.3 -36 -0 0.1) ((f p r b) 21.3 "
    "41 0 0.2) ((f p r c) 3.9 -27 -0.078 0.7) ((f b r 40) 40.4 40) ((f b r 50) 43.4 27) ((f r 0) "
    "25.3 -37) ((f r b 10) 27.7 -16 -0 0.1) ((f r b 20) 32.8 1) ((f r b 30) 40 12) ((p \"TeamA\" 2) "
    "4.1 -15 -0.082 0.9 -163 -103) ((P) 0.8 107) ((p \"TeamB\" 1 goalie) 2.7 18 0.108 -0.8 -32 27) "
    "((p \"TeamB\" 3) 4.5 -9 -0.09 1 -91 -32) ((p \"TeamB\" 4) 3.7 -3 -0.074 1.1 118 177) "
    "((p \"TeamB\" 5) 3.7 -25 0.074 -1.1 -74 -85) ((l r) 26 51))";

void prepare() {
  Perceptron::sensory.RestoreInitialState();
  wm::situation.MySide = 'l';
  wm::situation.TheirSide = 'r';
  Agent::MyNumber = 4;
  std::strcpy(Perceptron::MyTeamName, "TeamA");
  Perceptron::MyTeamNameLen = 5;
  wm::PitchInfo.Initialize(false);
}

void BM_ParseBodySense(benchmark::State& state) {
  prepare();
  for (auto _ : state) {
    Perceptron::sensory.Parse(kBodySense);
    benchmark::DoNotOptimize(Perceptron::sensory.sensebodyinfo);
  }
}
BENCHMARK(BM_ParseBodySense);

void BM_ParseSight(benchmark::State& state) {
  prepare();
  Perceptron::sensory.Parse(kBodySense);
  // With the clock standing every sight of the cycle is parsed again.
  wm::situation.ClockStopped = true;
  for (auto _ : state) {
    Perceptron::sensory.Parse(kSight);
    benchmark::DoNotOptimize(Perceptron::sensory.LastSightTime);
  }
  wm::situation.ClockStopped = false;
}
BENCHMARK(BM_ParseSight);

// An error reply of the server: counted by kind in the fixed table (nine
// kinds in turn, so the table is full and the "other" row counts as well).
void BM_ParseErrorReply(benchmark::State& state) {
  prepare();
  const char* replies[] = {
      "(error unknown_command)", "(error illegal_command_form)", "(error kind_3)",
      "(error kind_4)",          "(error kind_5)",               "(error kind_6)",
      "(error kind_7)",          "(error kind_8)",               "(error kind_9)"};
  std::size_t i = 0;
  const long allocated_before = AllocationCount();
  for (auto _ : state) {
    Perceptron::sensory.Parse(replies[i]);
    i = i + 1 == sizeof replies / sizeof replies[0] ? 0 : i + 1;
  }
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(AllocationCount() - allocated_before));
  benchmark::DoNotOptimize(Perceptron::sensory.server_errors.Total());
  Perceptron::sensory.server_errors.Clear();
}
BENCHMARK(BM_ParseErrorReply);

}  // namespace
