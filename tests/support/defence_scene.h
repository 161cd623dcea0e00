#pragma once

// Scenes for the tests of the defence jobs and the defence planner: the
// networks the jobs read, and a whole-team scene that any team-mate can be
// made to see (on top of the scene builder of field_scene.h).
//
//   testsupport::LoadDefenceNets({.mark = testsupport::ConstantNet(3, 0.9)});
//   TeamScene scene;  // fill in players and ball
//   testsupport::ViewScene(scene, /*number=*/3);
//   DF_Arrangement job(3, 15);
//   ...
//   testsupport::ClearDefenceNets();

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>

#include "base/utils.h"
#include "base/vector.h"
#include "tactics/df_arrangement.h"
#include "worldmodel/play_mode.h"

namespace testsupport {

// The text of a network of one purelin unit: bias + sum of weight x input,
// one input per weight.
std::string LinearNet(double bias, std::initializer_list<double> weights);
// The same unit over `inputs` inputs, all with weight 0.
std::string ConstantNet(int inputs, double value);

// A defensive formation network (4 inputs, 2 outputs) that places a role at
// x = x0 + x_per_attackness * attackness and y = y_spread * (0.5 - leftness)
// (metres, at the default pitch size), whatever the ball.
std::string FormationNet(float x0, float x_per_attackness, float y_spread);

// The networks the defence jobs evaluate; an empty text leaves that network
// empty.
struct DefenceNets {
  std::string mark;        // Agent::positioning.Mark_Net, 3 inputs
  std::string block;       // Block_Net, 3 inputs
  std::string formation;   // FM_Priority_Net, 1 input
  std::string press;       // Press_Net, 3 inputs
  std::string danger;      // wm::FieldInfo.DF_SensitivityNet, 2 inputs
  std::string positions;   // wm::formation.FMDefenseNet, 4 inputs, 2 outputs
};
// Plain networks for rule tests: constant priorities (mark and block 0.9,
// formation 0.6, press 0.5), a danger of 0.5 everywhere, and
// FormationNet(-40, 20, 40).
DefenceNets PlainDefenceNets();

// Empties every network above, then loads the given texts; false when a text
// is refused.
bool LoadDefenceNets(const DefenceNets& nets);
// The shipped weight files of data/ for all six networks.
bool LoadShippedDefenceNets();
// Every network above empty again.
void ClearDefenceNets();

// A player's role values.
struct RoleValues {
  float attackness = -1;
  float leftness = -1;
  float aggressiveness = -1;
};

// The roles the defence tests give players.
inline constexpr RoleValues kBack{0.3f, 0.5f, 0.6f};
inline constexpr RoleValues kMid{0.55f, 0.5f, 0.6f};
inline constexpr RoleValues kForward{0.9f, 0.5f, 0.6f};

// Everyone on the pitch as the truth, index = uniform number - 1; a player
// who is not present is not seen by anyone.
struct TeamScene {
  std::array<bool, 11> mate_present{};
  std::array<Vector, 11> mates{};
  std::array<RoleValues, 11> roles{};
  std::array<bool, 11> opp_present{};
  std::array<Vector, 11> opponents{};
  Vector ball;
  // Situation::ballcontroller and most_promising_controller (12-22 for an
  // opponent, -1 for none).
  UNum controller = -1;
  PlayMode mode = PM_Play_On;

  void Mate(int number, const Vector& pos, RoleValues role);
  void Opponent(int number, const Vector& pos);
};

// The world model as team-mate `number` sees the scene at cycle `cycle`:
// ResetScene, the agent still, facing 0, with its role, every present player seen this cycle
// with its role, team-mate 1 as goalkeeper, the ball still, the play mode,
// the ball controller, and the field analysis done.
void ViewScene(const TeamScene& scene, int number, int cycle = 100);

// A valid job built by hand with the fields the rules, the priorities and
// the search read (its threat 0.5), so that only the rule under test
// decides.
DF_Arrangement HandMadeJob(UNum defender, UNum defendee, DF_Type type, float priority = 0, float pos_dist = 0);

// The frame of every defence test: the scene builder's start at cycle 100
// and the plain networks; at the end the networks empty and the scene gone.
class DefenceTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace testsupport
