// The decisions of a field player without the ball after positioning has
// enrolled its move: whether to tackle (the shipped tackle network) and
// whether to tackle toward goal, then the position and stamina checks and
// pressing, as play-on runs them, in a scene with all 22 players seen.
// "OffBall/tackle": the ball at an opponent's feet just ahead of a back in
// front of our box, who tackles. "OffBall/checks_and_press": the ball free
// on the wing ahead of him, so no tackle and every check and the press run.
// "allocations" counts what the timed runs allocated, which must be 0.
#include <benchmark/benchmark.h>

#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/field_param.h"
#include "runtime/network.h"
#include "runtime/server_param.h"
#include "runtime/weight_file.h"
#include "skills/skill.h"
#include "tests/support/allocation_count.h"
#include "worldmodel/wm.h"

namespace {

constexpr Time kCycle = 100;

void place(Player& p, const Vector& pos) {
  p.pos = pos;
  p.pos_conf = 1;
  const Vector rel = pos - wm::Self.pos;
  p.rel_pos = rel;
  p.distance = rel.mod();
  p.global_angle = rel.Angle();
  p.balldist = pos.dist(wm::ball.pos);
  p.rel_pos_2_ball = pos - wm::ball.pos;
}

// Number 2, a back, at me; the ball at ball, held by opponent 9 when held;
// every other player spread over both halves.
void startScene(const Vector& me, const Vector& ball, bool held) {
  ServerParam::RestoreDefaults();
  ClientParam::RestoreDefaults();
  FieldParam::RestoreDefaults();
  PrefixWeightFiles(PLAYER_SOURCE_DIR "/data");
  Network::sock = nullptr;
  Agent::MyNumber = 2;
  ClientParam::Number = 2;
  wm::situation.MySide = 'l';
  wm::situation.TheirSide = 'r';
  wm::InitializeObjs();
  RestoreWeightFile(Skill::interception.TackleNet, ClientParam::TK_tackle_succ_rate, "load weight file");
  wm::situation.CurrentTime = kCycle;
  wm::situation.playmode = PM_Play_On;

  MySelf& self = wm::Self;
  self.SetRole(0.3f, 0.2f, 0.5f, 0.5f);
  self.pos = me;
  self.pos_conf = 1;
  self.bodyfacing = 20;
  self.effort = 1;
  self.stamina = 2500;
  self.stmn.Setdata(2500, kCycle);
  wm::ball.pos = ball;
  wm::ball.pos_conf = 1;
  self.balldist = me.dist(ball);
  wm::ball.distance = self.balldist;
  for (int n = 1; n <= wm::kTeamSize; ++n) {
    if (n != 2) place(wm::MyPlayer(n), Vector(-45.0f + 7 * n, -25.0f + 5 * n));
    place(wm::TheirPlayer(n), Vector(-35.0f + 6 * n, 22.0f - 4.5f * n));
  }
  place(wm::TheirPlayer(9), ball + Vector(0.6f, 0.2f));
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
  hb.wiatflag = false;
  Skill::interception.TackleNet.~BPN();
  new (&Skill::interception.TackleNet) BPN();
}

BENCHMARK(BM_OffBall)->Name("OffBall/tackle")->Arg(1);
BENCHMARK(BM_OffBall)->Name("OffBall/checks_and_press")->Arg(0);

}  // namespace
