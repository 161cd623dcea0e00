// One planned kick of the kick executor: the obstacle pass over the grid and
// the planner's search, from a state the world model would hold, with the
// cycle advancing so every kick computes its obstacles afresh.
#include <benchmark/benchmark.h>

#include "runtime/client_param.h"
#include "runtime/field_param.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "worldmodel/wm.h"

namespace {

// The agent at (-20, 5) facing 0, the ball resting at `ball_rel` from it and
// one opponent 2.5 m ahead-left, seen this cycle.
void placeScene(Vector ball_rel) {
  ServerParam::RestoreDefaults();
  ClientParam::RestoreDefaults();
  FieldParam::RestoreDefaults();
  wm::situation.CurrentTime = 1000;

  MySelf& self = wm::Self;
  self.pos = Vector(-20, 5);
  self.global_vel = Vector(0.1f, 0);
  self.bodyfacing = 0;
  self.effort = 1;

  Ball& ball = wm::ball;
  ball.set_speed_param(ServerParam::ball_speed_max, ServerParam::ball_decay);
  ball.pos = self.pos + ball_rel;
  ball.rel_pos = ball_rel;
  ball.distance = ball_rel.mod();
  ball.global_angle = ball_rel.Angle();
  ball.global_vel = Vector(0, 0);
  ball.speed = 0;
  ball.speed_conf = 1;
  ball.kick_able = true;

  Player& opp = wm::TheirPlayer(7);
  opp.pos = self.pos + Vector(1.8f, 1.7f);
  opp.pos_conf = 1;
  opp.distance = (opp.pos - self.pos).mod();
  opp.original_postime = wm::situation.CurrentTime;
  wm::FieldInfo.num_their_visible_players = 1;
  wm::FieldInfo.TheirPlayers_Close2Me[0] = 7;

  for (MyOA* planner : {&Skill::kick.KickOAlast, &Skill::kick.KickOA2_5, &Skill::kick.KickOA2_0,
                        &Skill::kick.KickOA1_5}) {
    planner->Initvpos(nullptr);
  }
}

// Times oakick from the scene; refuses to time anything else than what it
// names: a search that found a plan, or one that used all ten selections
// without. The selections of the first search are reported.
void kickLoop(benchmark::State& state, float speed, bool exhausted) {
  Command cmd;
  Skill::kick.oakick(speed, 0, cmd, KK_slow);
  bool planned = false;
  int most = 0;
  for (MyOA* planner : {&Skill::kick.KickOAlast, &Skill::kick.KickOA2_5, &Skill::kick.KickOA2_0,
                        &Skill::kick.KickOA1_5}) {
    if (planner->scounts == 0) continue;
    most = planner->scounts > most ? planner->scounts : most;
    planned = planned || planner->IsTarget();
  }
  if (exhausted ? (planned || most != 10) : !planned) {
    state.SkipWithError("the scene does not give the search it is named for");
    return;
  }
  state.counters["selections"] = most;
  for (auto _ : state) {
    ++wm::situation.CurrentTime;
    benchmark::DoNotOptimize(Skill::kick.oakick(speed, 0, cmd, KK_slow));
    benchmark::DoNotOptimize(cmd);
  }
}

// The ball behind the agent, a strong kick ahead: a plan is found.
void BM_OakickPlanned(benchmark::State& state) {
  placeScene(Vector(-0.6f, -0.2f));
  kickLoop(state, 2.5f, false);
}
BENCHMARK(BM_OakickPlanned);

// A wish no place leads to: all ten selections, then the turning kick.
void BM_OakickSearchExhausted(benchmark::State& state) {
  placeScene(Vector(-0.6f, -0.2f));
  kickLoop(state, 6.0f, true);
}
BENCHMARK(BM_OakickSearchExhausted);

}  // namespace
