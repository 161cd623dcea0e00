// The defence planner: one planning run (the rules, the exchange sort, the
// exclusion table and the branch-and-bound search) over a full list of 100
// jobs, and a whole MakeDefenseDecision in a scene with every player seen,
// the jobs built with the shipped weight files. "allocations" counts what
// the timed runs allocated, which must be 0.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/field_param.h"
#include "runtime/server_param.h"
#include "runtime/weight_file.h"
#include "tactics/df_positioning.h"
#include "tests/support/allocation_count.h"
#include "worldmodel/wm.h"

namespace {

// The model for the left side with the shipped weight files, the agent as
// number `number` at `me`, play on at cycle 100.
void startModel(int number, const Vector& me) {
  ServerParam::RestoreDefaults();
  ClientParam::RestoreDefaults();
  FieldParam::RestoreDefaults();
  PrefixWeightFiles(PLAYER_SOURCE_DIR "/data");
  Agent::MyNumber = number;
  wm::situation.MySide = 'l';
  wm::situation.TheirSide = 'r';
  wm::InitializeObjs();
  DF_positioning& nets = Agent::positioning;
  RestoreWeightFile(nets.Mark_Net, ClientParam::Mark_priority_weightfile);
  RestoreWeightFile(nets.Block_Net, ClientParam::Block_priority_weightfile);
  RestoreWeightFile(nets.FM_Priority_Net, ClientParam::DF_formation_priority_file);
  RestoreWeightFile(nets.Press_Net, ClientParam::DF_press_priority_file);
  wm::situation.CurrentTime = 100;
  wm::situation.playmode = PM_Play_On;
  wm::Self.pos = me;
  wm::Self.pos_conf = 1;
}

void place(Player& p, const Vector& pos) {
  p.pos = pos;
  p.pos_conf = 1;
  const Vector rel = pos - wm::Self.pos;
  p.rel_pos = rel;
  p.distance = rel.mod();
  p.global_angle = rel.Angle();
  p.balldist = pos.dist(wm::ball.pos);
}

// Ten defenders, each with a job on each of nine opponents and its
// formation job: 100 jobs with priorities drawn once, on defenders out on
// the wing so that the rules keep every job.
void BM_PlanningRun100Jobs(benchmark::State& state) {
  startModel(11, Vector(0, 0));
  for (int n = 1; n <= 10; ++n) place(wm::MyTeam[n - 1], Vector(-40.0f + 2 * n, 25));

  std::mt19937 rng(1u);
  std::uniform_real_distribution<float> priority(0.4f, 1.6f);
  std::vector<DF_Arrangement> jobs;
  for (int d = 1; d <= 10; ++d) {
    for (int o = 12; o <= 20; ++o) {
      DF_Arrangement job;
      job.defender = d;
      job.defendee = o;
      job.df_type = rng() % 4 == 0 ? DF_Block : DF_Mark;
      job.priority = priority(rng);
      job.valid = true;
      jobs.push_back(job);
    }
    DF_Arrangement hold;
    hold.defender = d;
    hold.defendee = -11;
    hold.df_type = DF_Formation;
    hold.priority = 0.6f;
    hold.valid = true;
    jobs.push_back(hold);
  }

  static DF_positioning planner;
  const long before = AllocationCount();
  for (auto _ : state) {
    planner.ResetBuffer();
    for (const DF_Arrangement& job : jobs) planner.AddDF_Arrangement(job);
    benchmark::DoNotOptimize(planner.Do_arranging());
  }
  state.counters["allocations"] = static_cast<double>(AllocationCount() - before);
  state.counters["jobs"] = planner.num_arrangements;
  state.counters["defenders"] = planner.max_nonmutexs;
}
BENCHMARK(BM_PlanningRun100Jobs)->Unit(benchmark::kMicrosecond);

// Number 5 among ten team-mates and eleven opponents in and around the own
// half, the ball with an opponent: every candidate built from the world
// model, then planned.
void BM_MakeDefenseDecision(benchmark::State& state) {
  startModel(5, Vector(-35, 5));
  const Vector mates[11] = {{-50, 0},  {-35, 15}, {-35, -5}, {-35, -15}, {-35, 5},  {-20, 0},
                            {-20, 12}, {-20, -12}, {-5, 12}, {-5, 0},    {-5, -12}};
  const Vector opponents[11] = {{50, 0},   {-10, 20}, {-12, -20}, {-20, 6},   {-22, -6},  {-15, 0},
                                {-31, -15}, {-15, 16}, {-31, 15},  {-31, 5}, {-31, -5}};
  wm::ball.pos = Vector(-14, 0);
  wm::ball.pos_conf = 1;
  for (int i = 0; i < 11; ++i) {
    if (i + 1 != Agent::MyNumber) place(wm::MyTeam[i], mates[i]);
    place(wm::TheirTeam[i], opponents[i]);
  }
  wm::MyTeam[0].Is_goalie = true;
  wm::situation.ballcontroller = 17;
  wm::situation.most_promising_controller = 17;
  wm::FieldInfo.SetArounds();

  DF_positioning& planner = Agent::positioning;
  const long before = AllocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(planner.MakeDefenseDecision());
  state.counters["allocations"] = static_cast<double>(AllocationCount() - before);
  state.counters["candidates"] = planner.num_arrangements3;
  state.counters["jobs"] = planner.num_arrangements;
}
BENCHMARK(BM_MakeDefenseDecision)->Unit(benchmark::kMicrosecond);

}  // namespace
