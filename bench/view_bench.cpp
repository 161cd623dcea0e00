// View control's part of a cycle: the view decision's preparation (sight
// prediction, the ball path validated over ten cycles, the width), then
// either the search for a lost ball (wide view, twelve-direction scan and
// an about-turn) or the look that assures a known one; and the widest scan,
// the interception fan near the opponents' goal. The mediator's buffers
// are cleared every iteration; "allocations" must be 0.
#include <benchmark/benchmark.h>

#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/field_param.h"
#include "runtime/network.h"
#include "runtime/server_param.h"
#include "tests/support/allocation_count.h"
#include "worldmodel/wm.h"

namespace {

constexpr Time kCycle = 100;

// A field player in play on at (20, 5) facing 30, the last sight two cycles
// old, half the directions seen poorly, and a free ball rolling 15 m away
// at `conf`.
void startScene(float conf) {
  ServerParam::RestoreDefaults();
  ClientParam::RestoreDefaults();
  FieldParam::RestoreDefaults();
  Network::sock = nullptr;
  wm::PitchInfo.Initialize(false);
  Situation& s = wm::situation;
  s = Situation();
  s.CurrentTime = kCycle;
  s.playmode = PM_Play_On;
  s.SightTime = kCycle - 2;
  s.BallFree = true;
  s.min_IT_cycles = 12;
  s.waitTime = 100;
  Agent::MyNumber = 7;
  MySelf& self = wm::Self;
  self.effort = 1.0f;
  self.pos = Vector(20, 5);
  self.bodyfacing = 30.0f;
  self.headfacing = 30.0f;
  self.NextViewCycle = kCycle + 1;
  for (int i = 0; i < DirectionDanger::kSectors; ++i) wm::FieldInfo.dir_conf[i] = i % 2 == 0 ? 0.95f : 0.4f;
  Ball& ball = wm::ball;
  ball.set_speed_param(ServerParam::ball_speed_max, ServerParam::ball_decay);
  ball.pos = Vector(32, -4);
  ball.global_vel = Vector(-1.2f, 0.5f);
  ball.pos_conf = conf;
  ball.pos_delta_valid = true;
  ball.original_postime = kCycle;
  ball.newpos = ball.newvel = true;
  const Vector rel = ball.pos - self.pos;
  ball.distance = rel.mod();
  ball.global_angle = rel.Angle();
}

void BM_ViewDecision(benchmark::State& state) {
  const bool lost = state.range(0) != 0;
  startScene(lost ? 0.3f : 1.0f);
  VisualSystem& vs = Perceptron::visualsystem;
  long allocations = 0;
  for (auto _ : state) {
    vs.b_validt = 5;
    const long before = AllocationCount();
    Agent::mediator.ResetBuffer();
    vs.DoVisualDecision();
    allocations += AllocationCount() - before;
    benchmark::DoNotOptimize(vs.b_validt);
  }
  state.counters["allocations"] = benchmark::Counter(static_cast<double>(allocations));
  state.counters["looks"] = benchmark::Counter(Agent::mediator.vr_queue.NumDatas());
}

BENCHMARK(BM_ViewDecision)->Name("ViewDecision/assure_ball")->Arg(0);
BENCHMARK(BM_ViewDecision)->Name("ViewDecision/search_ball")->Arg(1);

void BM_InterceptionFan(benchmark::State& state) {
  startScene(1.0f);
  wm::Self.pos = Vector(38, 0);
  VisualSystem& vs = Perceptron::visualsystem;
  long allocations = 0;
  for (auto _ : state) {
    const long before = AllocationCount();
    Agent::mediator.ResetBuffer();
    Agent::mediator.SetViewRange();
    vs.DoSeekL_M_R_InIT(1.0f, 0);
    allocations += AllocationCount() - before;
  }
  state.counters["allocations"] = benchmark::Counter(static_cast<double>(allocations));
  state.counters["looks"] = benchmark::Counter(Agent::mediator.vr_queue.NumDatas());
}

BENCHMARK(BM_InterceptionFan)->Name("Scan/interception_fan");

}  // namespace
