// Positioning of one field player without the ball: the whole entry of an
// attacking forward (the attacking place with its corrections near their
// goal) and of a defending back (attack or defence, the defence planner over
// every player seen, the point corrections, the request and its execution,
// the extra layers) with the shipped weight files, the back under each
// opponent profile 0 to 3, and the execution of a stored request alone. The
// mediator's queue is emptied before each run, as at the start of a cycle.
// "allocations" counts what the timed runs allocated, which must be 0.
#include <benchmark/benchmark.h>

#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/field_param.h"
#include "runtime/network.h"
#include "runtime/server_param.h"
#include "runtime/weight_file.h"
#include "tests/support/allocation_count.h"
#include "tests/support/field_scene.h"
#include "worldmodel/wm.h"

namespace {

// Every team-mate but the agent and every opponent at the given places,
// the roles of the team-mates from the role table, team-mate 1 in goal.
void placeTeams(const Vector (&mates)[11], const Vector (&opponents)[11]) {
  for (int i = 0; i < 11; ++i) {
    if (i + 1 != Agent::MyNumber) {
      testsupport::PlacePlayer(wm::MyTeam[i], mates[i]);
      wm::MyTeam[i].SetRole(FieldParam::FP_attackness[i], FieldParam::FP_leftness[i], 0.6f, 0.5f);
    }
    testsupport::PlacePlayer(wm::TheirTeam[i], opponents[i]);
  }
  wm::MyTeam[0].Is_goalie = true;
}

// Number 5, a central back, among ten team-mates and eleven opponents in and
// around the own half; an opponent holds the ball at (-14, 0). Play on at
// cycle 100, the shipped weight files loaded.
void startScene() {
  ServerParam::RestoreDefaults();
  ClientParam::RestoreDefaults();
  FieldParam::RestoreDefaults();
  Network::sock = nullptr;
  PrefixWeightFiles(PLAYER_SOURCE_DIR "/data");
  wm::situation.MySide = 'l';
  wm::situation.TheirSide = 'r';
  // The agent's own start-up: the model for the left side and every
  // network from its weight file.
  Agent::Initialize();
  testsupport::ResetScene(5, 100);
  ClientParam::Number = 5;
  wm::situation.playmode = PM_Play_On;
  MySelf& me = wm::Self;
  me.SetRole(0.1f, 0.4f, 0.6f, 0.5f);
  me.effort = 1;
  me.stamina = ServerParam::stamina_max;
  testsupport::PlaceBall(Vector(-14, 0));
  testsupport::PlaceSelf(Vector(-35, 5));
  const Vector mates[11] = {{-50, 0},  {-35, 15}, {-35, -5}, {-35, -15}, {-35, 5},  {-20, 0},
                            {-20, 12}, {-20, -12}, {-5, 12}, {-5, 0},    {-5, -12}};
  const Vector opponents[11] = {{50, 0},    {-10, 20}, {-12, -20}, {-20, 6},  {-22, -6}, {-15, 0},
                                {-31, -15}, {-15, 16}, {-31, 15},  {-31, 5}, {-31, -5}};
  placeTeams(mates, opponents);
  wm::situation.ballcontroller = 17;
  wm::situation.most_promising_controller = 17;
  wm::FieldInfo.SetArounds();
}

void BM_PositionDefendingBack(benchmark::State& state) {
  startScene();
  Perceptron::TheirTeamid = static_cast<int>(state.range(0));
  Positioning& p = Agent::positioning;
  const long before = AllocationCount();
  for (auto _ : state) {
    Agent::mediator.ResetBuffer();
    p.Position();
    benchmark::DoNotOptimize(p.arrangement);
  }
  state.counters["allocations"] = static_cast<double>(AllocationCount() - before);
  state.counters["candidates"] = p.num_arrangements3;
  state.counters["enrolled"] = Agent::mediator.ac_queue.NumDatas();
}
BENCHMARK(BM_PositionDefendingBack)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_ExecuteRequest(benchmark::State& state) {
  startScene();
  Positioning& p = Agent::positioning;
  const long before = AllocationCount();
  for (auto _ : state) {
    Agent::mediator.ResetBuffer();
    p.SetPositioningInfo(Vector(-30, 0), 1.0f, 0.5f, 1.0f, Action_positioning_defense);
    p.position();
    benchmark::DoNotOptimize(Agent::mediator.ac_queue);
  }
  state.counters["allocations"] = static_cast<double>(AllocationCount() - before);
}
BENCHMARK(BM_ExecuteRequest);

// The same start, then the attack: number 10, the central forward, marked at
// (38, 3) in front of their goal while team-mate 9 holds the ball at
// (36, -8); their back line stands at x 40.
void attackScene() {
  startScene();
  testsupport::ResetScene(10, 100);
  ClientParam::Number = 10;
  wm::situation.playmode = PM_Play_On;
  MySelf& me = wm::Self;
  me.SetRole(FieldParam::FP_attackness[9], FieldParam::FP_leftness[9], 0.6f, 0.5f);
  me.effort = 1;
  me.stamina = ServerParam::stamina_max;
  testsupport::PlaceBall(Vector(36, -8));
  testsupport::PlaceSelf(Vector(38, 3));
  const Vector mates[11] = {{-40, 0}, {5, 15}, {5, -5}, {5, -15}, {5, 5},   {22, 0},
                            {25, 15}, {25, -15}, {36, -8}, {38, 3}, {37, 16}};
  const Vector opponents[11] = {{50, 0},  {40, 12}, {40, -12}, {40, 4},  {40, -4}, {30, 0},
                                {32, -10}, {32, 10}, {39, 2.5f}, {20, 5}, {20, -5}};
  placeTeams(mates, opponents);
  wm::situation.ballcontroller = 9;
  wm::situation.most_promising_controller = 9;
  wm::situation.IsAttack = true;
  wm::situation.myside_c = true;
  wm::FieldInfo.SetArounds();
}

void BM_PositionAttackingForward(benchmark::State& state) {
  attackScene();
  Positioning& p = Agent::positioning;
  const long before = AllocationCount();
  for (auto _ : state) {
    Agent::mediator.ResetBuffer();
    p.Position();
    benchmark::DoNotOptimize(p.oripos);
  }
  state.counters["allocations"] = static_cast<double>(AllocationCount() - before);
  state.counters["enrolled"] = Agent::mediator.ac_queue.NumDatas();
}
BENCHMARK(BM_PositionAttackingForward)->Unit(benchmark::kMicrosecond);

}  // namespace
