/*
 * Builds the text of small network definitions, loads such texts into six defence networks (four
 * of the positioning planner, the field's danger network and the formation network), and lays out
 * a whole-team scene as one team-mate sees it. Each load first empties all six by rebuilding them,
 * so a network given no text stays empty. DefenceTest joins these: SetUp starts a scene at cycle
 * 100 and loads the plain networks, TearDown empties them and ends the scene.
 */
#include "tests/support/defence_scene.h"

#include <cstdio>
#include <new>

#include "learning/bpn.h"
#include "runtime/agent.h"
#include "tests/support/field_scene.h"
#include "tests/support/test_paths.h"
#include "worldmodel/wm.h"

namespace testsupport {

namespace {

void clear(BPN& net) {
  net.~BPN();
  new (&net) BPN();
}

// An empty text counts as success and leaves the network empty.
bool load(BPN& net, const std::string& text) { return text.empty() || net.RestoreNetFromString(text.c_str()); }

std::string number(double v) {
  char buf[40];
  // Nine significant digits are enough to write any float exactly.
  std::snprintf(buf, sizeof(buf), "%.9g", v);
  return buf;
}

}  // namespace

std::string LinearNet(double bias, std::initializer_list<double> weights) {
  // LinearNet(0.5, {1, 2}) gives "2", "2 1", "0.5", "1", "2" and "purelin", one to a line.
  std::string text = "2\n" + std::to_string(weights.size()) + " 1\n" + number(bias) + "\n";
  for (double w : weights) text += number(w) + "\n";
  return text + "purelin\n";
}

std::string ConstantNet(int inputs, double value) {
  std::string text = "2\n" + std::to_string(inputs) + " 1\n" + number(value) + "\n";
  for (int i = 0; i < inputs; ++i) text += "0\n";
  return text + "purelin\n";
}

// The metre values are divided by 52.5 and 34, so that, as the header states, the outputs mean
// metres at the default pitch size; FormationNet(-40, 20, 40) gives biases of about -0.762 and
// -0.588.
std::string FormationNet(float x0, float x_per_attackness, float y_spread) {
  const double L = 52.5;
  const double W = 34.0;
  const double wy = y_spread / W;
  // Rows: the two biases, then the weights of each input for both units.
  return "2\n4 2\n" + number(x0 / L) + " " + number(-0.5 * wy) + "\n0 0\n0 0\n" + number(x_per_attackness / L) +
         " 0\n0 " + number(wy) + "\npurelin\n";
}

DefenceNets PlainDefenceNets() {
  return {.mark = ConstantNet(3, 0.9),
          .block = ConstantNet(3, 0.9),
          .formation = ConstantNet(1, 0.6),
          .press = ConstantNet(3, 0.5),
          .danger = ConstantNet(2, 0.5),
          .positions = FormationNet(-40, 20, 40)};
}

bool LoadDefenceNets(const DefenceNets& nets) {
  // All six are emptied first, and && stops at the first refused text, so the networks after it
  // stay empty.
  ClearDefenceNets();
  DF_positioning& planner = Agent::positioning;
  return load(planner.Mark_Net, nets.mark) && load(planner.Block_Net, nets.block) &&
         load(planner.FM_Priority_Net, nets.formation) && load(planner.Press_Net, nets.press) &&
         load(wm::FieldInfo.DF_SensitivityNet, nets.danger) && load(wm::formation.FMDefenseNet, nets.positions);
}

bool LoadShippedDefenceNets() {
  ClearDefenceNets();
  DF_positioning& planner = Agent::positioning;
  // SourcePath turns data/name into the file's path; a file that cannot be restored ends the chain
  // with false.
  const auto file = [](BPN& net, const char* name) { return net.RestoreNet(SourcePath(std::string("data/") + name).c_str()); };
  return file(planner.Mark_Net, "Mark_weight") && file(planner.Block_Net, "Block_weight") &&
         file(planner.FM_Priority_Net, "fmpriority") && file(planner.Press_Net, "presspriorityweights") &&
         file(wm::FieldInfo.DF_SensitivityNet, "DF_Senweight") && file(wm::formation.FMDefenseNet, "FMDefenseweight");
}

void ClearDefenceNets() {
  DF_positioning& planner = Agent::positioning;
  for (BPN* net : {&planner.Mark_Net, &planner.Block_Net, &planner.FM_Priority_Net, &planner.Press_Net,
                   &wm::FieldInfo.DF_SensitivityNet, &wm::formation.FMDefenseNet})
    clear(*net);
  // The cached outputs of the danger and formation networks are zeroed with them.
  wm::FieldInfo.sensitivity_output = 0;
  wm::formation.output[0] = wm::formation.output[1] = 0;
}

void TeamScene::Mate(int n, const Vector& pos, RoleValues role) {
  // n is a uniform number from 1 to 11, stored at index n - 1.
  mate_present[n - 1] = true;
  mates[n - 1] = pos;
  roles[n - 1] = role;
}

void TeamScene::Opponent(int n, const Vector& pos) {
  opp_present[n - 1] = true;
  opponents[n - 1] = pos;
}

void ViewScene(const TeamScene& scene, int number, int cycle) {
  ResetScene(number, cycle);
  Situation& situation = wm::situation;
  situation.playmode = scene.mode;
  situation.ballcontroller = scene.controller;
  situation.most_promising_controller = scene.controller;
  // A controller below 0 means no one controls the ball.
  situation.BallFree = scene.controller < 0;

  const auto setRole = [](Player& p, const RoleValues& r) {
    // The last argument is 0.5 for a player with a role and -1 when the attackness is unknown.
    p.SetRole(r.attackness, r.leftness, r.aggressiveness, r.attackness < 0 ? -1.0f : 0.5f);
  };
  PlaceBall(scene.ball);
  // The agent takes its own entry of the scene, whether or not it is marked present.
  PlaceSelf(scene.mates[number - 1]);
  setRole(wm::Self, scene.roles[number - 1]);
  wm::Self.bodyfacing = 0;
  wm::Self.global_vel = Vector(0, 0);
  wm::Self.IT_inf = InterceptionInfo();
  wm::Self.Is_goalie = number == 1;
  for (int i = 0; i < 11; ++i) {
    // The agent's own number is skipped, since it was placed as the agent above.
    if (scene.mate_present[i] && i + 1 != number) {
      Player& mate = wm::MyTeam[i];
      PlacePlayer(mate, scene.mates[i]);
      setRole(mate, scene.roles[i]);
      mate.Is_goalie = i == 0;
    }
    if (scene.opp_present[i]) PlacePlayer(wm::TheirTeam[i], scene.opponents[i]);
  }
  // The field analysis runs only after every player and the ball are placed.
  wm::FieldInfo.SetArounds();
}

DF_Arrangement HandMadeJob(UNum defender, UNum defendee, DF_Type type, float priority, float pos_dist) {
  DF_Arrangement job;
  job.defender = defender;
  job.defendee = defendee;
  job.df_type = type;
  job.priority = priority;
  job.pos_dist = pos_dist;
  // The threat is fixed at 0.5, so it never decides between hand-made jobs.
  job.threat = 0.5f;
  job.valid = true;
  return job;
}

void DefenceTest::SetUp() {
  StartScene(3, 100);
  // ASSERT_TRUE ends the test at once when a plain network text is refused.
  ASSERT_TRUE(LoadDefenceNets(PlainDefenceNets()));
}

void DefenceTest::TearDown() {
  ClearDefenceNets();
  EndScene();
}

}  // namespace testsupport
