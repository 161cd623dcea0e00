// The heaviest steps of the own restarts on a full scene (all ten team-mates
// and eleven opponents in sight, the shipped ball-control network): the
// taker's cycle at the ball, whose pass search and pass scoring decide the
// kick, and the goalkeeper's own scoring of the pass candidates after a
// catch. "options" is the number of candidates scored; "allocations" must
// be 0.
#include <benchmark/benchmark.h>

#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/weight_file.h"
#include "skills/skill.h"
#include "tests/support/allocation_count.h"
#include "tests/support/decision_scene.h"
#include "worldmodel/wm.h"

namespace {

constexpr Time kModeChange = 500;

// Positions of numbers 1 to 11 of each side, the agent's own included.
struct Spot {
  float x, y, attackness;
};
constexpr Spot kOurs[11] = {{-46, 8, 0.1f},  {-30, 15, 0.3f}, {-32, 4, 0.3f}, {-32, -6, 0.3f},
                            {-30, -16, 0.3f}, {-12, 10, 0.6f}, {10, -5, 0.6f}, {-10, -14, 0.6f},
                            {22, 18, 0.9f},  {26, 0, 0.9f},   {22, -20, 0.9f}};
constexpr Spot kTheirs[11] = {{50, 0, 0.1f},  {30, -12, 0.3f}, {31, 2, 0.3f}, {30, 12, 0.3f},
                              {18, -22, 0.5f}, {14, 6, 0.5f},   {5, 12, 0.5f}, {2, -12, 0.5f},
                              {-18, 6, 0.9f},  {-20, -8, 0.9f}, {-25, 20, 0.9f}};

// The agent `me` holding the ball at its spot at an own restart, every
// other player seen at its spot.
void restartScene(int me, PlayMode mode) {
  testsupport::StartDecision(me, kModeChange + 40, mode);
  PrefixWeightFiles(PLAYER_SOURCE_DIR "/data");
  RestoreWeightFile(Skill::interception.ControlBallNet, ClientParam::CB_weightfile);
  GT_speed_utils::Initialize();
  Situation& s = wm::situation;
  s.ModeChangedTime = kModeChange;
  s.SightTime = s.CurrentTime;
  s.SetPlayState = SPST_ExecWait;
  s.IsGoalieKick = me == 1;
  ClientParam::Number = me;
  const Spot& mine = kOurs[me - 1];
  wm::Self.SetRole(mine.attackness, 0.5f, 0.5f, 0.5f);
  wm::Self.Is_goalie = me == 1;
  testsupport::PlaceSelf(Vector(mine.x, mine.y));
  testsupport::PlaceBall(wm::Self.pos + Vector(0.5f, 0));
  wm::ball.kick_able = true;
  for (int n = 1; n <= wm::kTeamSize; ++n) {
    wm::MyTeam[n - 1].set_side(Side_My);
    wm::MyTeam[n - 1].set_inside_no(n);
    wm::TheirTeam[n - 1].set_side(Side_Opp);
    wm::TheirTeam[n - 1].set_inside_no(n + 11);
    const Spot& ours = kOurs[n - 1];
    const Spot& theirs = kTheirs[n - 1];
    if (n != me) testsupport::PlaceMate(n, testsupport::Someone({ours.x, ours.y}).Role(ours.attackness, 0.5f));
    testsupport::PlaceOpponent(n, testsupport::Someone({theirs.x, theirs.y}).Role(theirs.attackness, 0.5f));
  }
  wm::MyTeam[0].Is_goalie = wm::TheirTeam[0].Is_goalie = true;
  wm::FieldInfo.theirgoalie = 1;
  testsupport::SetAllDirConf(1);
  wm::FieldInfo.SetArounds();
}

void BM_TakerAtTheBall(benchmark::State& state) {
  restartScene(7, PM_My_Free_Kick);
  Newsetplay& setplay = Agent::setplay.newsetplay;
  long allocations = 0;
  for (auto _ : state) {
    ++wm::situation.CurrentTime;
    wm::situation.SightTime = wm::situation.CurrentTime;
    wm::situation.SetPlayState = SPST_ExecWait;
    setplay.WaitTime = 1;
    Agent::mediator.ResetBuffer();
    const long before = AllocationCount();
    setplay.Execute();
    allocations += AllocationCount() - before;
  }
  state.counters["options"] = Agent::handleball.pass.num_passinfo;
  state.counters["passes"] = setplay.canpass ? 1 : 0;
  state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_TakerAtTheBall)->Unit(benchmark::kMicrosecond);

void BM_GoalieScoresItsPasses(benchmark::State& state) {
  restartScene(1, PM_My_Free_Kick);
  Agent::handleball.pass.SmartPass(0);
  GoalieSetPlay& setplay = Agent::setplay.goaliesetplay;
  long allocations = 0;
  for (auto _ : state) {
    const long before = AllocationCount();
    benchmark::DoNotOptimize(setplay.CalcPass(wm::Self.pos));
    allocations += AllocationCount() - before;
  }
  state.counters["options"] = Agent::handleball.pass.num_passinfo;
  state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_GoalieScoresItsPasses)->Unit(benchmark::kMicrosecond);

}  // namespace
