// The decisions of a field player without the ball after positioning has
// enrolled its move: whether to tackle (the shipped tackle network) and
// whether to tackle toward goal, then the position and stamina checks and
// pressing, as play-on runs them, in a scene with all 22 players seen.
// "OffBall/tackle": the ball at an opponent's feet just ahead of a back in
// front of our box, who tackles. "OffBall/checks_and_press": the ball free
// on the wing ahead of him, so no tackle and every check and the press run.
// "allocations" counts what the timed runs allocated, which must be 0.
#include <benchmark/benchmark.h>

#include <new>

#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/weight_file.h"
#include "skills/skill.h"
#include "tests/support/allocation_count.h"
#include "tests/support/decision_scene.h"
#include "worldmodel/wm.h"

namespace {

constexpr Time kCycle = 100;

// Number 2, a back, at me with the shipped tackle network; the ball at
// ball, held by opponent 9 when held; every other player spread over both
// halves; positioning asked for a defensive move.
void startScene(const Vector& me, const Vector& ball, bool held) {
  testsupport::StartDecision(2, kCycle);
  PrefixWeightFiles(PLAYER_SOURCE_DIR "/data");
  RestoreWeightFile(Skill::interception.TackleNet, ClientParam::TK_tackle_succ_rate);
  for (int n = 1; n <= wm::kTeamSize; ++n) {
    wm::MyTeam[n - 1].set_side(Side_My);
    wm::TheirTeam[n - 1].set_side(Side_Opp);
  }
  wm::Self.SetRole(0.3f, 0.2f, 0.5f, 0.5f);
  testsupport::SetBody(20);
  testsupport::SetStamina(2500, kCycle);
  testsupport::PlaceSelf(me);
  testsupport::PlaceBall(ball);
  for (int n = 1; n <= wm::kTeamSize; ++n) {
    if (n != 2) testsupport::PlaceMate(n, testsupport::Someone(Vector(-45.0f + 7 * n, -25.0f + 5 * n)));
    testsupport::PlaceOpponent(n, testsupport::Someone(Vector(-35.0f + 6 * n, 22.0f - 4.5f * n)));
  }
  testsupport::PlaceOpponent(9, testsupport::Someone(ball + Vector(0.6f, 0.2f)));
  wm::situation.BallFree = !held;
  wm::situation.ballcontroller = held ? 20 : -1;
  wm::situation.most_promising_controller = 20;
  wm::situation.lastballctrlinfo = {20, kCycle - 3, kCycle};
  wm::FieldInfo.SetArounds();
  Agent::positioning.SetPositioningInfo(me + Vector(-2, 1), 0.8f, 2.0f, 1.0f, Action_positioning_defense);
}

void BM_OffBall(benchmark::State& state) {
  const bool held = state.range(0) != 0;
  if (held) {
    startScene(Vector(-30, 18), Vector(-29, 18.5f), true);
  } else {
    startScene(Vector(-10, 20), Vector(-6, 24), false);
  }
  Handleball& hb = Agent::handleball;
  long allocations = 0;
  int tackles = 0;
  for (auto _ : state) {
    const long before = AllocationCount();
    Agent::mediator.ResetBuffer();
    Command positioning;
    positioning.dash(60);
    Agent::mediator.enroll(positioning, Action_positioning_defense, 1.0f);
    if (hb.Trytackle() || hb.CanShootTackle()) {
      hb.Tackle();
      ++tackles;
    } else {
      hb.CheckPosition();
      hb.CheckDefPosition();
      hb.CheckDefPosition2();
      hb.CheckStamina();
      hb.Robball();
    }
    allocations += AllocationCount() - before;
    benchmark::DoNotOptimize(Agent::mediator.ac_queue);
  }
  state.counters["allocations"] = benchmark::Counter(static_cast<double>(allocations));
  state.counters["tackled"] = benchmark::Counter(tackles > 0 ? 1 : 0);
  Skill::interception.TackleNet.~BPN();
  new (&Skill::interception.TackleNet) BPN();
  Agent::positioning.SetPositioningInfo(Vector(), 0, 0, 0, Action_none);
  testsupport::EndDecision();
}

BENCHMARK(BM_OffBall)->Name("OffBall/tackle")->Arg(1);
BENCHMARK(BM_OffBall)->Name("OffBall/checks_and_press")->Arg(0);

}  // namespace
