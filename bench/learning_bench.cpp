// One forward pass of networks of the sizes the player evaluates every cycle.
#include <benchmark/benchmark.h>

#include "learning/bpn.h"

namespace {

template <int In, int Hidden, int Out>
void BM_BpnEvaluate(benchmark::State& state) {
  const int units[] = {In, Hidden, Out};
  const FuncType types[] = {logsig, logsig};
  BPN net(3, units, types, true);
  net.RandomWeights(-1.0, 1.0);
  REAL in[In];
  for (int i = 0; i < In; ++i) in[i] = 0.1 * (i + 1);
  REAL out[Out];
  for (auto _ : state) {
    benchmark::DoNotOptimize(in);
    benchmark::DoNotOptimize(net.SimulateNet(in, out));
    benchmark::DoNotOptimize(out);
  }
}

BENCHMARK(BM_BpnEvaluate<4, 20, 2>)->Name("BpnEvaluate/4-20-2");
BENCHMARK(BM_BpnEvaluate<3, 30, 1>)->Name("BpnEvaluate/3-30-1");

}  // namespace
