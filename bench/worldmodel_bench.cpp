// The per-cycle model update of the agent and every object, for a typical
// cycle: a body sense and a sight that shows flags, a line, the ball and
// players with and without numbers, fed through the real parser.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "protocol/perceptron.h"
#include "runtime/client_param.h"
#include "runtime/field_param.h"
#include "runtime/server_param.h"
#include "runtime/weight_file.h"
#include "worldmodel/wm.h"

namespace {

// Left player 4 of TeamA in a recorded game, with the cycle left open.
const char kBodySense[] =
    "(sense_body %d (view_mode high normal) (stamina 5292.34 0.804816) (speed 0.08 -61) "
    "(head_angle 59) (kick 0) (dash 65) (turn 10) (say 15) (turn_neck 24) (catch 0) (move 1) "
    "(change_view 5) (arm (movable 0) (expires 0) (target 0 0) (count 0)) (focus (target l 3) "
    "(count 1)) (tackle (expires 0) (count 0)))";
const char kSight[] =
    "(see %d ((f r b) 40.4 21) ((f g r b) 21.8 -18 -0 0.2) ((g r) 20.3 -36 -0 0.1) ((f p r b) 21.3 "
    "41 0 0.2) ((f p r c) 3.9 -27 -0.078 0.7) ((f b r 40) 40.4 40) ((f b r 50) 43.4 27) ((f r 0) "
    "25.3 -37) ((f r b 10) 27.7 -16 -0 0.1) ((f r b 20) 32.8 1) ((f r b 30) 40 12) ((b) 4.5 -20 "
    "0.1 0.5) ((p \"TeamA\" 2) 4.1 -15 -0.082 0.9 -163 -103) ((p \"TeamA\") 18.2 30) ((P) 0.8 107) "
    "((p \"TeamB\" 1 goalie) 2.7 18 0.108 -0.8 -32 27) ((p \"TeamB\" 3) 4.5 -9 -0.09 1 -91 -32) "
    "((p \"TeamB\" 4) 3.7 -3 -0.074 1.1 118 177) ((p \"TeamB\" 5) 3.7 -25 0.074 -1.1 -74 -85) "
    "((p \"TeamB\") 25.8 -40) ((p) 44.7 10) ((l r) 26 51))";

// The model set up for the left side, number 4, as the player's start-up
// leaves it.
void startModel() {
  ServerParam::RestoreDefaults();
  ClientParam::RestoreDefaults();
  FieldParam::RestoreDefaults();
  PrefixWeightFiles(PLAYER_SOURCE_DIR "/data");
  std::strcpy(Perceptron::MyTeamName, "TeamA");
  Perceptron::MyTeamNameLen = 5;
  Perceptron::sensory.Parse_initialize_message("(init l 4 before_kick_off)");
  wm::InitializeObjs();
  Perceptron::sensory.Initialize();
}

struct CycleTexts {
  char sense[512];
  char sight[1536];
  void fill(int cycle) {
    std::snprintf(sense, sizeof sense, kBodySense, cycle);
    std::snprintf(sight, sizeof sight, kSight, cycle);
  }
};

// One cycle after another: the body sense and the sight, then the model
// update. With `time_parse` false the parsing runs outside the timing (whose
// pause costs a little itself).
void runCycles(benchmark::State& state, bool time_parse) {
  startModel();
  CycleTexts texts;
  int cycle = 1;
  for (auto _ : state) {
    if (!time_parse) state.PauseTiming();
    texts.fill(cycle++);
    Perceptron::sensory.Parse(texts.sense);
    Perceptron::sensory.Parse(texts.sight);
    if (!time_parse) state.ResumeTiming();
    Perceptron::sensory.Update();
    benchmark::DoNotOptimize(wm::Self.pos);
  }
}

void BM_WorldModelCycle(benchmark::State& state) { runCycles(state, true); }
BENCHMARK(BM_WorldModelCycle);

void BM_WorldModelUpdate(benchmark::State& state) { runCycles(state, false); }
BENCHMARK(BM_WorldModelUpdate);

// The agent's own update: body sense, facing, velocity and placement.
void BM_SelfUpdate(benchmark::State& state) {
  startModel();
  CycleTexts texts;
  int cycle = 1;
  for (auto _ : state) {
    state.PauseTiming();
    texts.fill(cycle);
    Perceptron::sensory.Parse(texts.sense);
    Perceptron::sensory.Parse(texts.sight);
    wm::situation.UpdateTime(cycle++);
    state.ResumeTiming();
    wm::Self.update(wm::situation.CurrentTime);
    benchmark::DoNotOptimize(wm::Self.pos);
  }
}
BENCHMARK(BM_SelfUpdate);

}  // namespace
