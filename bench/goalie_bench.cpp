// The goalkeeper in play: one Smartgoalie against a shot (the candidate
// list, the one-cycle dash, the choice) and one against a held ball in front
// of the goal with dangerous opponents around (the shot defence search or
// the pass defence), with the shipped weight files. "allocations" counts
// what the timed runs allocated, which must be 0.
#include <benchmark/benchmark.h>

#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/field_param.h"
#include "runtime/server_param.h"
#include "runtime/weight_file.h"
#include "skills/skill.h"
#include "tactics/goalie.h"
#include "tests/support/allocation_count.h"
#include "worldmodel/wm.h"

namespace {

void measure(Object& o) {
  const Vector rel = o.pos - wm::Self.pos;
  o.rel_pos = rel;
  o.distance = rel.mod();
  o.global_angle = rel.Angle();
}

// The goalkeeper (number 1) at `me` facing `facing`, the ball at `ball`
// with velocity `vel`, play on at cycle 100, with the shipped weight files.
void startKeeper(const Vector& me, AngleDeg facing, const Vector& ball, const Vector& vel, bool free) {
  ServerParam::RestoreDefaults();
  ClientParam::RestoreDefaults();
  FieldParam::RestoreDefaults();
  PrefixWeightFiles(PLAYER_SOURCE_DIR "/data");
  Agent::MyNumber = 1;
  wm::situation.MySide = 'l';
  wm::situation.TheirSide = 'r';
  wm::InitializeObjs();
  wm::situation.CurrentTime = 100;
  wm::situation.playmode = PM_Play_On;
  wm::situation.BallFree = free;
  wm::situation.ballcontroller = free ? -1 : 20;
  MySelf& self = wm::Self;
  self.Is_goalie = true;
  self.pos = me;
  self.pos_conf = 1;
  self.bodyfacing = facing;
  self.effort = 1;
  Ball& b = wm::ball;
  b.pos = ball;
  b.pos_conf = 1;
  b.global_vel = vel;
  b.speed = vel.mod();
  b.vel_angle = vel.Angle();
  b.speed_conf = 1;
  measure(b);
  self.balldist = b.distance;
}

void placeOpponent(int number, const Vector& pos) {
  Player& p = wm::TheirPlayer(number);
  p.pos = pos;
  p.pos_conf = 1;
  p.pos_delta_valid = true;
  measure(p);
  p.balldist = pos.dist(wm::ball.pos);
}

template <class Scene>
void runKeeper(benchmark::State& state, Scene scene) {
  scene();
  Goalie& goalie = Agent::goalie;
  goalie = Goalie();
  const long before = AllocationCount();
  for (auto _ : state) {
    Agent::mediator.ResetBuffer();
    benchmark::DoNotOptimize(goalie.Smartgoalie());
  }
  state.counters["allocations"] = static_cast<double>(AllocationCount() - before);
  state.counters["candidates"] = goalie.num_PIT_infos;
  state.counters["threats"] = goalie.num_opp_considered;
}

// A shot from 18 m across the keeper.
void BM_SmartgoalieShot(benchmark::State& state) {
  runKeeper(state, [] {
    startKeeper(Vector(-48, 0), 90, Vector(-30, 5), Vector(-2.0f, -0.3f), true);
    placeOpponent(9, Vector(-28, 8));
    wm::FieldInfo.SetArounds();
  });
}
BENCHMARK(BM_SmartgoalieShot)->Unit(benchmark::kMicrosecond);

// An opponent holds the ball 15 m out, five more in front of the goal; the
// keeper stands where it stops both post shots (the pass defence) or off
// the bisector at the far post (the shot defence's search).
void opponentsAround(const Vector& keeper) {
  startKeeper(keeper, 0, Vector(-32, 6), Vector(), false);
  placeOpponent(9, Vector(-31.5f, 6));
  placeOpponent(10, Vector(-40, -8));
  placeOpponent(11, Vector(-42, 4));
  placeOpponent(7, Vector(-38, 12));
  placeOpponent(8, Vector(-44, -3));
  placeOpponent(6, Vector(-36, -14));
  wm::FieldInfo.SetArounds();
}

void BM_SmartgoaliePassDefence(benchmark::State& state) {
  runKeeper(state, [] { opponentsAround(Vector(-46, 1.8f)); });
}
BENCHMARK(BM_SmartgoaliePassDefence)->Unit(benchmark::kMicrosecond);

void BM_SmartgoalieShotDefence(benchmark::State& state) {
  runKeeper(state, [] { opponentsAround(Vector(-51, -6)); });
}
BENCHMARK(BM_SmartgoalieShotDefence)->Unit(benchmark::kMicrosecond);

}  // namespace
