// The ball-reach calculus and the interception estimates, on a spread of
// typical states: players around the field, balls of every speed.
#include <benchmark/benchmark.h>

#include <array>

#include "runtime/client_param.h"
#include "runtime/server_param.h"
#include "skills/intercept_util.h"

namespace {

struct State {
  Vector ball, ballvel, player, playervel;
  float facing;
};

// 64 states on a fixed pattern: the ball from rest to full speed in every
// direction, players up to 40 m away, half of them running.
std::array<State, 64> TypicalStates() {
  std::array<State, 64> s{};
  for (size_t i = 0; i < s.size(); ++i) {
    const float f = static_cast<float>(i);
    s[i].ball = Vector(-30 + f, -20 + 0.6f * f);
    s[i].ballvel = Polar2Vector(0.045f * f, 37.0f * f);
    s[i].player = s[i].ball + Polar2Vector(0.6f * f + 1, 71.0f * f);
    s[i].playervel = i % 2 ? Polar2Vector(0.5f, 53.0f * f) : Vector(0, 0);
    s[i].facing = 53.0f * f;
  }
  return s;
}

void loadDefaultType(Intercept_util& calc) {
  calc.dash_rate = 0.006f;
  calc.maxdash_effect = 0.6f;
  calc.it_max_speed = 1.0f;
  calc.kickarea = 1.085f;
  calc.reliable_kickarea = 1.0f;
}

// One reach computation: the interception solutions of one player.
void BM_InterceptionSolution(benchmark::State& state) {
  ServerParam::RestoreDefaults();
  GT_speed_utils::Initialize();
  GT_speed_utils::set_intercept_param(1.0f, 1.0f);
  const auto states = TypicalStates();
  for (auto _ : state) {
    for (const State& s : states) {
      Vector infs[3];
      const Vector rel = (s.player - s.ball).Rotate(-s.ballvel.Angle());
      benchmark::DoNotOptimize(GT_speed_utils::calc_interception_solution(rel, s.ballvel.mod(), infs, false));
      benchmark::DoNotOptimize(infs);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(states.size()));
}
BENCHMARK(BM_InterceptionSolution);

// The going-through speed the pass search asks for each opponent.
void BM_GoingThroughSpeed(benchmark::State& state) {
  ServerParam::RestoreDefaults();
  GT_speed_utils::Initialize();
  GT_speed_utils::set_intercept_param(1.085f, 0.9f);
  const auto states = TypicalStates();
  for (auto _ : state) {
    for (const State& s : states) {
      const Vector rel = (s.player - s.ball).Rotate(-s.ballvel.Angle());
      benchmark::DoNotOptimize(GT_speed_utils::calc_goingthroughspeed(rel, 25.0f));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(states.size()));
}
BENCHMARK(BM_GoingThroughSpeed);

// One full far-ball estimate (with the body direction) of one player.
void BM_FarEstimate(benchmark::State& state) {
  ServerParam::RestoreDefaults();
  GT_speed_utils::Initialize();
  Intercept_util calc;
  const auto states = TypicalStates();
  for (auto _ : state) {
    for (const State& s : states) {
      loadDefaultType(calc);
      InterceptionInfo inf;
      calc.getinterceptioninfo(s.ball, s.ballvel, s.player, s.playervel, s.facing, inf);
      benchmark::DoNotOptimize(inf);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(states.size()));
}
BENCHMARK(BM_FarEstimate);

// One close-ball search, the ball within a few metres.
void BM_CloseBallSearch(benchmark::State& state) {
  ServerParam::RestoreDefaults();
  ClientParam::RestoreDefaults();
  GT_speed_utils::Initialize();
  Intercept_util calc;
  auto states = TypicalStates();
  for (size_t i = 0; i < states.size(); ++i) {
    states[i].player = states[i].ball + Polar2Vector(0.05f * static_cast<float>(i) + 0.5f, 71.0f * i);
    states[i].ballvel = states[i].ballvel * 0.4f;
  }
  for (auto _ : state) {
    for (const State& s : states) {
      loadDefaultType(calc);
      calc.safecloseit = true;
      InterceptionInfo inf;
      benchmark::DoNotOptimize(
          calc.getcloseballinterceptioninfo(s.player, s.ball, s.playervel, s.ballvel, s.facing, inf, false));
      benchmark::DoNotOptimize(inf);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(states.size()));
}
BENCHMARK(BM_CloseBallSearch);

}  // namespace
