// The ball-reach calculus and the interception estimates, on a spread of
// typical states: players around the field, balls of every speed.
#include <benchmark/benchmark.h>

#include <array>

#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/field_param.h"
#include "runtime/server_param.h"
#include "runtime/weight_file.h"
#include "skills/intercept_util.h"
#include "skills/skill.h"
#include "worldmodel/wm.h"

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

// A free-ball cycle with all 22 players on the pitch: the agent (number 7)
// and the other 21 visible, the ball rolling among them.
void placeEveryone() {
  ServerParam::RestoreDefaults();
  ClientParam::RestoreDefaults();
  FieldParam::RestoreDefaults();
  wm::PitchInfo.Initialize(false);
  GT_speed_utils::Initialize();
  Agent::MyNumber = 7;
  wm::situation.CurrentTime = 100;
  wm::ball.pos = Vector(-5, 3);
  wm::ball.global_vel = Vector(1.6f, -0.7f);
  wm::ball.pos_conf = 1;
  wm::Self.pos = Vector(-2, -4);
  wm::Self.effort = 1;
  wm::Self.updated_sight_time = 100;
  const auto place = [](Player& p, PlayerSide side, int i) {
    const float f = static_cast<float>(i);
    p.set_side(side);
    p.pos = Vector(side == Side_My ? -40 + 8 * f : 40 - 8 * f, -30 + 6 * f);
    p.global_vel = Polar2Vector(0.3f, 30 * f);
    p.bodyfacing = 30 * f;
    p.pos_conf = 1;
    p.pos_delta_valid = true;
    p.newpos = true;
    p.original_postime = 100;
    p.distance = p.pos.dist(wm::Self.pos);
    p.balldist = p.pos.dist(wm::ball.pos);
  };
  for (int i = 0; i < wm::kTeamSize; ++i) {
    if (i + 1 != Agent::MyNumber) place(wm::MyTeam[i], Side_My, i);
    place(wm::TheirTeam[i], Side_Opp, i);
  }
  wm::FieldInfo.SetArounds();
}

// The per-cycle estimate of every visible player and the agent's own plan,
// with the shipped ball-control network.
void BM_PerCycleEstimate(benchmark::State& state) {
  placeEveryone();
  PrefixWeightFiles(PLAYER_SOURCE_DIR "/data");
  Skill::interception.ControlBallNet.RestoreNet(ClientParam::CB_weightfile);
  bool reset = true;
  for (auto _ : state) {
    Skill::interception.SetInterceptionInfo(reset);
    reset = !reset;
    benchmark::DoNotOptimize(wm::situation.Team_Control);
  }
  state.counters["visible"] = wm::FieldInfo.num_visible_players;
}
BENCHMARK(BM_PerCycleEstimate);

}  // namespace
