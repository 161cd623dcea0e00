// The whole cost of one cycle of the player: parsing what the server sent
// in the cycle, the model update and the decision, measured by replaying a
// recorded game through the offline replay driver and reported per cycle
// ("per_cycle", the time of one cycle's messages, update and decision;
// "worst_cycle", the longest of them; "ball_cycles" and
// "worst_ball_cycle", the cycles decided with the ball at the player's feet
// and the longest of those; "allocations", what the replayed cycles
// allocated in all, which must be 0). Start-up (the parameter messages, the
// weight files) is not timed. A cycle ends when the decision has said what
// it had to say, its last step: from that end to the next is one cycle.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/field_param.h"
#include "runtime/replay.h"
#include "runtime/replay_writer.h"
#include "runtime/server_param.h"
#include "runtime/weight_file.h"
#include "tests/support/allocation_count.h"

namespace {

struct Game {
  const char* file;
  const char* team;
  int number;
};

// Whole games of 240 cycles: field players of both teams and a goalkeeper.
constexpr Game kGames[] = {
    {"tests/data/sight-truth/v9.45-game1-left-2.txt", "TeamA", 2},
    {"tests/data/sight-truth/v9.45-game1-left-1-goalie.txt", "TeamA", 1},
    {"tests/data/sight-truth/v9.45-game1-right-3.txt", "TeamB", 3},
    {"tests/data/sight-truth/v9.45-game1-right-5.txt", "TeamB", 5},
};

// The cycle clock: the decision table of the replay with two of its calls
// wrapped, one noting that the decision is the one with the ball, the last
// one closing the cycle.
using Clock = std::chrono::steady_clock;
struct CycleClock {
  Clock::time_point last_end;
  bool with_ball = false;
  long long cycles = 0;
  long long ball_cycles = 0;
  double worst = 0;
  double worst_with_ball = 0;
};
CycleClock cycle_clock;
Agent::EntryCall timed_entries[Agent::kEntryCount];

int timedTryhandle() {
  cycle_clock.with_ball = true;
  return Agent::kDecisionEntries[Agent::kTryhandle]();
}

int timedCommunication() {
  const int result = Agent::kDecisionEntries[Agent::kCommunicationV8]();
  const Clock::time_point end = Clock::now();
  const double ms = std::chrono::duration<double, std::milli>(end - cycle_clock.last_end).count();
  cycle_clock.last_end = end;
  cycle_clock.worst = std::max(cycle_clock.worst, ms);
  ++cycle_clock.cycles;
  if (cycle_clock.with_ball) {
    cycle_clock.worst_with_ball = std::max(cycle_clock.worst_with_ball, ms);
    ++cycle_clock.ball_cycles;
  }
  cycle_clock.with_ball = false;
  return result;
}

void BM_Cycle(benchmark::State& state) {
  const Game& game = kGames[state.range(0)];
  std::string recording, error;
  const std::string file = std::string(PLAYER_SOURCE_DIR) + "/" + game.file;
  if (!ConvertRecording(file, game.team, recording, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  char path[] = "/tmp/cycle_bench_XXXXXX";
  const int fd = mkstemp(path);
  const auto size = static_cast<ssize_t>(recording.size());
  if (fd < 0 || write(fd, recording.data(), recording.size()) != size) {
    state.SkipWithError("cannot write the recording");
    return;
  }
  close(fd);

  long long cycles = 0;
  long allocations = 0;
  std::copy(std::begin(Agent::kDecisionEntries), std::end(Agent::kDecisionEntries), timed_entries);
  timed_entries[Agent::kTryhandle] = timedTryhandle;
  timed_entries[Agent::kCommunicationV8] = timedCommunication;
  cycle_clock = CycleClock();
  for (auto _ : state) {
    state.PauseTiming();
    ServerParam::RestoreDefaults();
    ClientParam::RestoreDefaults();
    FieldParam::RestoreDefaults();
    RebuildPlayerState();
    ClientParam::Number = game.number;
    ClientParam::goalie = game.number == 1;
    PrefixWeightFiles(PLAYER_SOURCE_DIR "/data");
    std::snprintf(ClientParam::matfile, sizeof ClientParam::matfile, "%s", path);
    const bool started = StartReplay() == 1;
    Agent::decision_entries = timed_entries;
    state.ResumeTiming();
    const long allocated_before = AllocationCount();
    cycle_clock.last_end = Clock::now();
    cycle_clock.with_ball = false;
    if (started) OffProc(nullptr);
    allocations += AllocationCount() - allocated_before;
    state.PauseTiming();
    Agent::decision_entries = Agent::kDecisionEntries;
    EndReplay();
    if (!started || replay_status.failed_line != 0) {
      state.SkipWithError("the recording did not replay");
      break;
    }
    cycles += replay_status.channel_lines[kReplayExec];
    state.ResumeTiming();
  }
  std::remove(path);
  const auto total = static_cast<double>(cycles);
  state.counters["cycles"] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
  state.counters["allocations"] = benchmark::Counter(static_cast<double>(allocations));
  state.counters["per_cycle"] =
      benchmark::Counter(total, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  // Milliseconds, over every replay of the game.
  state.counters["worst_cycle_ms"] = benchmark::Counter(cycle_clock.worst);
  state.counters["ball_cycles"] = benchmark::Counter(static_cast<double>(cycle_clock.ball_cycles),
                                                     benchmark::Counter::kAvgIterations);
  state.counters["worst_ball_cycle_ms"] = benchmark::Counter(cycle_clock.worst_with_ball);
}

BENCHMARK(BM_Cycle)->Name("Cycle/field_player")->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cycle)->Name("Cycle/goalkeeper")->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cycle)->Name("Cycle/field_player_right_3")->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cycle)->Name("Cycle/field_player_right_5")->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
