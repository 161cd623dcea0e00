// The whole view decision of a cycle for the situations that raise the most
// looks: a pass with every player of both teams observed (a look fan per
// player), an interception near the opponents' goal (the interception fan
// and the goal mouth), an idle back watching the back line and the
// opponents around (nothing enrolled), and a field
// player at the opponents' free kick (the four standard looks one after the
// other). The mediator's buffers are cleared every iteration and the look
// windows built as the mediation builds them; "allocations" must be 0.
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

enum Scene { kPass = 0, kInterception = 1, kDefence = 2, kFreeKick = 3 };

void placePlayer(Player& p, const Vector& pos, float conf) {
  p.pos = pos;
  p.pos_conf = conf;
  p.pos_delta_valid = true;
  p.original_postime = kCycle - 3;
  p.update_seen_time = kCycle - 3;
  const Vector rel = pos - wm::Self.pos;
  p.rel_pos = rel;
  p.distance = rel.mod();
  p.global_angle = rel.Angle();
  p.balldist = pos.dist(wm::ball.pos);
}

// A field player, number 7, the last sight two cycles old and half the
// directions seen poorly, every team-mate and opponent observed a few
// cycles ago, and the ball where the situation puts it.
void startScene(Scene which) {
  ServerParam::RestoreDefaults();
  ClientParam::RestoreDefaults();
  FieldParam::RestoreDefaults();
  Network::sock = nullptr;
  wm::PitchInfo.Initialize(false);
  Situation& s = wm::situation;
  s = Situation();
  s.CurrentTime = kCycle;
  s.playmode = which == kFreeKick ? PM_Their_Free_Kick : PM_Play_On;
  s.SightTime = kCycle - 2;
  s.waitTime = 100;
  Agent::MyNumber = 7;
  ClientParam::Number = 7;
  MySelf& self = wm::Self;
  self.effort = 1.0f;
  self.attackness = which == kDefence ? 0.3f : 0.75f;
  self.pos = which == kInterception ? Vector(32, 5) : which == kDefence ? Vector(-25, 5) : Vector(10, 5);
  self.bodyfacing = 20.0f;
  self.headfacing = 20.0f;
  self.NextViewCycle = kCycle + 1;
  for (int i = 0; i < DirectionDanger::kSectors; ++i) wm::FieldInfo.dir_conf[i] = i % 2 == 0 ? 0.95f : 0.4f;
  Ball& ball = wm::ball;
  ball.set_speed_param(ServerParam::ball_speed_max, ServerParam::ball_decay);
  ball.set_conf_param(ClientParam::conf_max, ClientParam::conf_decay, ClientParam::min_ball_valid_conf);
  ball.pos = which == kInterception ? Vector(38, 12) : which == kDefence ? Vector(-15, -5) : Vector(20, -8);
  ball.global_vel = Vector(-0.8f, -0.4f);
  ball.pos_conf = 1.0f;
  ball.pos_delta_valid = true;
  ball.original_postime = kCycle;
  const Vector rel = ball.pos - self.pos;
  ball.distance = rel.mod();
  ball.global_angle = rel.Angle();
  for (int i = 1; i <= wm::kTeamSize; ++i) {
    const float k = static_cast<float>(i);
    if (i != Agent::MyNumber) placePlayer(wm::MyPlayer(i), self.pos + Vector(3 * k - 18, 2 * k - 12), 0.5f + 0.03f * k);
    placePlayer(wm::TheirPlayer(i), self.pos + Vector(20 - 3 * k, 10 - 2 * k), 0.5f + 0.04f * k);
    wm::MyPlayer(i).attackness = 0.3f;
  }
  wm::FieldInfo.SetArounds();
}

ActionType bestOf(Scene which) {
  switch (which) {
    case kPass: return Action_pass;
    case kInterception: return Action_interception;
    case kDefence: return Action_none;
    case kFreeKick: return Action_positioning_setplay;
  }
  return Action_none;
}

void BM_ViewDecisionBySituation(benchmark::State& state) {
  const auto which = static_cast<Scene>(state.range(0));
  startScene(which);
  VisualSystem& vs = Perceptron::visualsystem;
  Mediator& mediator = Agent::mediator;
  Command dash;
  dash.dash(60);
  long allocations = 0;
  int looks = 0;
  for (auto _ : state) {
    const long before = AllocationCount();
    mediator.ResetBuffer();
    if (bestOf(which) != Action_none) mediator.enroll(dash, bestOf(which), 1.0f);
    vs.DoVisualDecision();
    looks = mediator.vr_queue.NumDatas();
    benchmark::DoNotOptimize(mediator.SetVisualRequests());
    allocations += AllocationCount() - before;
  }
  state.counters["allocations"] = benchmark::Counter(static_cast<double>(allocations));
  state.counters["looks"] = benchmark::Counter(looks);
}

BENCHMARK(BM_ViewDecisionBySituation)->Name("ViewDecision/pass_all_players")->Arg(kPass);
BENCHMARK(BM_ViewDecisionBySituation)->Name("ViewDecision/interception_near_goal")->Arg(kInterception);
BENCHMARK(BM_ViewDecisionBySituation)->Name("ViewDecision/idle_back")->Arg(kDefence);
BENCHMARK(BM_ViewDecisionBySituation)->Name("ViewDecision/their_free_kick")->Arg(kFreeKick);

}  // namespace
