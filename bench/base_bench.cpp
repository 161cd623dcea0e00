/*
 * Google Benchmark timings of NormalizeAngle on typical and very large angles, and of RingSector
 * subtraction, intersection, diffusion and point queries. Each RingSector benchmark that calls an
 * operation copies a prepared sector inside the timed loop, so every iteration starts from the
 * same input. DoNotOptimize keeps every result alive so that the calls are not removed.
 */
#include <benchmark/benchmark.h>

#include <array>

#include "base/ring_sector.h"
#include "base/utils.h"

namespace {

// Angles as the model produces them: within a turn or two of the range.
std::array<float, 64> TypicalAngles() {
  std::array<float, 64> a{};
  // The angles run from -540 to about 549.9, about three turns, all within the stepping span of
  // NormalizeAngle.
  for (size_t i = 0; i < a.size(); ++i) a[i] = -540.f + 17.3f * static_cast<float>(i);
  return a;
}

void BM_NormalizeAngle(benchmark::State& state) {
  const auto angles = TypicalAngles();
  for (auto _ : state) {
    for (float a : angles) benchmark::DoNotOptimize(NormalizeAngle(a, -180.f));
  }
  // Reports a rate per normalized angle rather than per pass over the array.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(angles.size()));
}
BENCHMARK(BM_NormalizeAngle);

void BM_NormalizeAngleHuge(benchmark::State& state) {
  // Each value lies far beyond 3600 from min 0, so the remainder path is timed.
  const float angles[] = {1e6f, -3.7e9f, 2.5e20f, 7.7e4f};
  for (auto _ : state) {
    for (float a : angles) benchmark::DoNotOptimize(NormalizeAngle(a, 0.f));
  }
  state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_NormalizeAngleHuge);

RingSector TwoBands() {
  RingSector s;
  s.Set(12.f, 1.5f, 20.f, 25.f);
  s.angles.Add(NoiseData(-160.f, 10.f));
  return s;
}

void BM_RingSectorMinusAngleSplit(benchmark::State& state) {
  const RingSector base = TwoBands();
  for (auto _ : state) {
    // The copy is inside the timed region, so its cost is part of every measurement.
    RingSector s = base;
    s.MinusAngle(NoiseData(20.f, 5.f));
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_RingSectorMinusAngleSplit);

void BM_RingSectorIntersect(benchmark::State& state) {
  const RingSector base = TwoBands();
  for (auto _ : state) {
    RingSector s = base;
    s.Intersect(NoiseData(12.5f, 1.f), NoiseData(175.f, 30.f));
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_RingSectorIntersect);

void BM_RingSectorDiffuseMerge(benchmark::State& state) {
  RingSector base;
  base.Set(10.f, 1.f, 0.f, 20.f);
  base.angles.Add(NoiseData(35.f, 10.f));
  base.angles.Add(NoiseData(-40.f, 15.f));
  for (auto _ : state) {
    RingSector s = base;
    s.Diffuse(2.f, 1.f);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_RingSectorDiffuseMerge);

void BM_RingSectorIsWithinAndDist(benchmark::State& state) {
  const RingSector s = TwoBands();
  const auto bearings = TypicalAngles();
  for (auto _ : state) {
    for (float b : bearings) {
      benchmark::DoNotOptimize(s.IsWithin(b, 12.f));
      benchmark::DoNotOptimize(s.Dist(b, 8.f));
    }
  }
  // One item is one bearing, which covers both the IsWithin and the Dist call.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(bearings.size()));
}
BENCHMARK(BM_RingSectorIsWithinAndDist);

}  // namespace
