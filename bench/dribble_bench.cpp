// The dribble in a crowded scene: the options the ball-handling decision
// builds in a cycle with the ball (the plain-dribble direction, the three
// kick-dribble candidates each raced against every opponent's
// interception, the choices among them), and one step dribble with its
// spot search, covering test and enrolment. "allocations" counts what the
// timed runs allocated, which must be 0.
#include <benchmark/benchmark.h>

#include "decision/dribble.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/field_param.h"
#include "runtime/server_param.h"
#include "runtime/weight_file.h"
#include "tests/support/allocation_count.h"
#include "worldmodel/wm.h"

namespace {

constexpr Time kNow = 100;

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

// Number 9, a fast forward, at (0, 5) running at 0.9 with the ball at his
// feet; eleven opponents around him, the nearest 4.5 m away, none within
// the 8 m lanes of the kick-dribble, most of them within reach of its ball;
// ten team-mates.
void crowdedScene() {
  ServerParam::RestoreDefaults();
  ClientParam::RestoreDefaults();
  FieldParam::RestoreDefaults();
  PrefixWeightFiles(PLAYER_SOURCE_DIR "/data");
  ClientParam::turnball_radius_threshold =
      ServerParam::ball_size + ServerParam::player_size + ClientParam::collision_buffer;
  Agent::MyNumber = 9;
  wm::situation.MySide = 'l';
  wm::situation.TheirSide = 'r';
  wm::InitializeObjs();
  wm::situation.CurrentTime = kNow;
  wm::situation.playmode = PM_Play_On;

  MySelf& self = wm::Self;
  self.pos = Vector(0, 5);
  self.pos_conf = 1;
  self.global_vel = Vector(0.9f, -0.08f);
  self.bodyfacing = -5;
  self.attackness = 0.9f;
  self.leftness = 0.5f;
  self.player_speed_max = 1.2f;
  self.max_speed = 1.2f;
  self.effort = 1;
  self.stamina = ServerParam::stamina_max;
  self.defsensitivity.Setdata(0, kNow);

  Ball& ball = wm::ball;
  ball.pos = self.pos + Polar2Vector(0.5f, -5);
  ball.pos_conf = 1;
  ball.rel_pos = ball.pos - self.pos;
  ball.distance = 0.5f;
  ball.global_angle = -5;
  ball.global_vel = Vector(0.6f, -0.05f);
  ball.speed = ball.global_vel.mod();
  ball.speed_conf = 1;
  ball.kick_able = true;

  const Vector opponents[11] = {{51, 0},  {2, 9},   {1, -2},  {-5, 8},  {12, 17}, {16, -9},
                                {22, 5}, {20, -10}, {25, 12}, {18, 18}, {30, 0}};
  const Vector mates[11] = {{-50, 0}, {-30, 10}, {-30, -10}, {-25, 0}, {-10, 15}, {-10, -15},
                            {-5, 0},  {5, 20},   {0, 5},     {10, -20}, {15, 25}};
  for (int i = 0; i < 11; ++i) {
    if (i + 1 != Agent::MyNumber) place(wm::MyTeam[i], mates[i]);
    place(wm::TheirTeam[i], opponents[i]);
  }
  wm::TheirTeam[0].Is_goalie = true;
  wm::FieldInfo.theirgoalie = 1;
  wm::FieldInfo.SetArounds();
  for (float& c : wm::FieldInfo.dir_conf) c = 1;
}

void BM_SmartDribbleChoice(benchmark::State& state) {
  crowdedScene();
  static Dribble dribble;
  float chosen = 0;
  const long before = AllocationCount();
  for (auto _ : state) {
    benchmark::DoNotOptimize(dribble.SmartDribble());
    benchmark::DoNotOptimize(dribble.SmartDribble2());
    benchmark::DoNotOptimize(dribble.GetBestDribbleAngle2(chosen));
    benchmark::DoNotOptimize(dribble.GetBestDribbleAngle(chosen));
  }
  state.counters["allocations"] = static_cast<double>(AllocationCount() - before);
  state.counters["visible_opponents"] = wm::FieldInfo.Num_TheirVisiblePlayers();
  state.counters["kick_candidates_tried"] = dribble.num_dribble2;
  state.counters["kick_candidates_passed"] = dribble.num_kDribbleInfo;
}
BENCHMARK(BM_SmartDribbleChoice)->Unit(benchmark::kMicrosecond);

void BM_DoDribble(benchmark::State& state) {
  crowdedScene();
  static Dribble dribble;
  float direction = 0;
  dribble.GetBestDribbleAngle(direction);
  const long before = AllocationCount();
  for (auto _ : state) {
    Agent::mediator.ResetAcBuffer();
    dribble.DoDribble(direction, 2.0f);
    benchmark::DoNotOptimize(Agent::mediator.ac_queue.NumDatas());
  }
  state.counters["allocations"] = static_cast<double>(AllocationCount() - before);
  state.counters["enrolled"] = Agent::mediator.ac_queue.NumDatas();
}
BENCHMARK(BM_DoDribble)->Unit(benchmark::kMicrosecond);

}  // namespace
