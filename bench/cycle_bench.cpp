// The whole cost of one cycle of the player: parsing what the server sent
// in the cycle, the model update and the decision, measured by replaying a
// recorded game through the offline replay driver and reported per cycle
// ("per_cycle", the time of one cycle's messages, update and decision;
// "allocations", what the replayed cycles allocated in all, which must be 0).
// Start-up (the parameter messages, the weight files) is not timed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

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

// Two whole games of 240 cycles: a field player and a goalkeeper.
constexpr Game kGames[] = {
    {"tests/data/sight-truth/v9.45-game1-left-2.txt", "TeamA", 2},
    {"tests/data/sight-truth/v9.45-game1-left-1-goalie.txt", "TeamA", 1},
};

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
    state.ResumeTiming();
    const long allocated_before = AllocationCount();
    if (started) OffProc(nullptr);
    allocations += AllocationCount() - allocated_before;
    state.PauseTiming();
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
}

BENCHMARK(BM_Cycle)->Name("Cycle/field_player")->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cycle)->Name("Cycle/goalkeeper")->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
