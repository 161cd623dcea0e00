// One mediation with both queues full: 20 body commands and 50 look
// requests spread around the agent, no width designated, so the narrow and
// the normal windows are both built before the best command and the neck
// turn go to the command effector (no socket: nothing leaves the process).
// "Mediation/enrol_and_mediate" also fills the queues every iteration;
// "allocations" must be 0.
#include <benchmark/benchmark.h>

#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/field_param.h"
#include "runtime/network.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "tests/support/allocation_count.h"
#include "worldmodel/wm.h"

namespace {

constexpr Time kCycle = 100;

// A field player at rest in play on, facing 30 degrees, the next sight due
// now.
void startScene() {
  ServerParam::RestoreDefaults();
  ClientParam::RestoreDefaults();
  FieldParam::RestoreDefaults();
  Network::sock = nullptr;
  wm::PitchInfo.Initialize(false);
  wm::situation.CurrentTime = kCycle;
  wm::situation.playmode = PM_Play_On;
  Agent::MyNumber = 7;
  MySelf& self = wm::Self;
  self.effort = 1.0f;
  self.bodyfacing = 30.0f;
  self.head_angle = 0.0f;
  self.NextViewCycle = kCycle;
  Perceptron::sensory.NextViewWidth = VW_Normal;
}

void fillQueues() {
  Mediator& m = Agent::mediator;
  m.ResetBuffer();
  for (int i = 0; i < Mediator::kMaxCommands; ++i) {
    Command c;
    c.dash(5.0f * i);
    // Types over every band, priorities that tie now and then.
    m.enroll(c, static_cast<ActionType>(1 + (i * 7) % 40), 0.5f + 0.1f * (i % 6));
  }
  m.SetViewRange();
  for (int i = 0; i < Mediator::kMaxLooks; ++i) {
    m.enroll(0.2f + 0.05f * ((i * 13) % 17), -180.0f + 7.3f * ((i * 29) % 50));
  }
}

void BM_Mediation(benchmark::State& state) {
  startScene();
  const bool refill = state.range(0) != 0;
  fillQueues();
  long allocations = 0;
  for (auto _ : state) {
    const long before = AllocationCount();
    if (refill) fillQueues();
    Agent::mediator.mediation();
    allocations += AllocationCount() - before;
    benchmark::DoNotOptimize(Agent::mediator.totalvisualrequests);
  }
  state.counters["allocations"] = benchmark::Counter(static_cast<double>(allocations));
  state.counters["windows"] = benchmark::Counter(Agent::mediator.totalvisualrequests);
}

BENCHMARK(BM_Mediation)->Name("Mediation/full_queues")->Arg(0);
BENCHMARK(BM_Mediation)->Name("Mediation/enrol_and_mediate")->Arg(1);

}  // namespace
