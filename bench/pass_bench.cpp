// The pass search (Pass::SmartPass) on a full scene: all ten team-mates and
// the eleven opponents in sight, with the shipped ball-control network. The
// agent has the ball in its own half (0), at the centre (1) and in the
// shootable area, where the route fan is combed finer (2); in the last scene
// (3) the opponents stand far back, so that almost every route gives
// options. "routes", "options" and "receivers" describe the search;
// "allocations" must be 0.
#include <benchmark/benchmark.h>

#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/field_param.h"
#include "runtime/server_param.h"
#include "runtime/weight_file.h"
#include "skills/skill.h"
#include "tests/support/allocation_count.h"
#include "worldmodel/wm.h"

namespace {

constexpr Time kCycle = 100;
constexpr int kMe = 7;

// Formation spots relative to the ball, numbers 1 to 11, and the roles.
constexpr float kMates[11][2] = {{-45, 0},  {-25, -18}, {-27, -5}, {-27, 6}, {-25, 18}, {-10, -12},
                                 {0, 0},    {-8, 14},   {12, -20}, {15, 2},  {11, 22}};
constexpr float kTheirs[11][2] = {{48, 0}, {25, -15}, {23, -4}, {24, 6}, {26, 16}, {10, -8},
                                  {6, 4},  {12, 14},  {-5, -20}, {-3, 1}, {-6, 18}};

float attacknessOf(int i) { return i < 5 ? 0.3f : i < 8 ? 0.6f : 0.9f; }

void place(Player& p, PlayerSide side, int number, const Vector& pos, float attackness) {
  p = Player();
  p.set_side(side);
  p.set_inside_no(number);
  p.pos = pos;
  p.pos_conf = 1.0f;
  p.pos_delta_valid = true;
  p.original_postime = kCycle;
  p.attackness = attackness;
  p.leftness = 0.5f;
  p.bodyfacing = 180;
  const Vector rel = pos - wm::Self.pos;
  p.distance = rel.mod();
  p.global_angle = rel.Angle();
  p.rel_pos_2_ball = pos - wm::ball.pos;
  p.balldist = p.pos.dist(wm::ball.pos);
}

void scene(const Vector& ball, bool open) {
  ServerParam::RestoreDefaults();
  ClientParam::RestoreDefaults();
  FieldParam::RestoreDefaults();
  GT_speed_utils::Initialize();
  wm::PitchInfo.Initialize(false);
  wm::FieldInfo.Initialize();
  wm::situation.CurrentTime = kCycle;
  wm::situation.playmode = PM_Play_On;
  Agent::MyNumber = kMe;
  wm::Self.pos = ball - Vector(0.5f, 0);
  wm::Self.pos_conf = 1.0f;
  wm::Self.attackness = 0.6f;
  wm::Self.leftness = 0.5f;
  wm::ball.pos = ball;
  wm::ball.pos_conf = 1.0f;
  // The shape shifts with the ball but stays on the pitch.
  const auto on_pitch = [](const Vector& p) {
    return Vector(Max(Min(p.x, 51.0f), -51.0f), Max(Min(p.y, 33.0f), -33.0f));
  };
  for (int i = 0; i < 11; ++i) {
    if (i + 1 != kMe) {
      place(wm::MyTeam[i], Side_My, i + 1, on_pitch(ball + Vector(kMates[i][0], kMates[i][1])), attacknessOf(i));
    }
    const Vector theirs = open ? Vector(-50.0f + 0.5f * kTheirs[i][0], kTheirs[i][1])
                               : ball + Vector(kTheirs[i][0], kTheirs[i][1]);
    place(wm::TheirTeam[i], Side_Opp, i + 12, on_pitch(theirs), 0.5f);
  }
  wm::TheirTeam[0].Is_goalie = true;
  wm::FieldInfo.theirgoalie = 1;
  wm::FieldInfo.SetArounds();
  PrefixWeightFiles(PLAYER_SOURCE_DIR "/data");
  Skill::interception.ControlBallNet.RestoreNet(ClientParam::CB_weightfile);
}

void BM_SmartPass(benchmark::State& state) {
  const Vector balls[] = {{-30, 5}, {0, 3}, {25, -4}, {0, 3}};
  scene(balls[state.range(0)], state.range(0) == 3);
  Pass& pass = Agent::handleball.pass;
  long allocations = 0;
  Time cycle = kCycle;
  for (auto _ : state) {
    // A new cycle each time, so the bisector cache is rebuilt as in play.
    wm::situation.CurrentTime = ++cycle;
    const long before = AllocationCount();
    benchmark::DoNotOptimize(pass.SmartPass(0));
    allocations += AllocationCount() - before;
  }
  state.counters["routes"] = pass.num_routes_considered;
  state.counters["options"] = pass.num_passinfo;
  state.counters["receivers"] = pass.num_passableplayer;
  state.counters["considered"] = pass.num_players_considered;
  state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_SmartPass)->ArgName("scene")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
