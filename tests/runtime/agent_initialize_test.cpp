#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/field_param.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "tests/support/test_paths.h"
#include "worldmodel/wm.h"

namespace {

// One of the ten networks restored at start-up: where it lives, the option
// that names its file, the file's default name and the net's sizes.
struct Net {
  BPN* net;
  char* option;
  const char* file;
  int inputs, outputs;
};

// Every failed file is named in one text, whichever net it was for.
std::string failedLine(const std::string& path) { return "load weight file " + path + " failed\n"; }

std::vector<Net> allNets() {
  return {
      {&wm::formation.FMDefenseNet, ClientParam::FM_defense_weightfile, "FMDefenseweight", 4, 2},
      {&wm::formation.FMOffenseNet, ClientParam::FM_offense_weightfile, "FMOffenseweight", 4, 2},
      {&wm::FieldInfo.OffSensitivityNet, ClientParam::Off_sen_weightfile, "OffSenweight", 2, 1},
      {&wm::FieldInfo.DF_SensitivityNet, ClientParam::DF_Sensitivity_weightfile, "DF_Senweight", 2,
       1},
      {&Skill::interception.TackleNet, ClientParam::TK_tackle_succ_rate, "tracklesuccrateweights",
       2, 1},
      {&Skill::interception.ControlBallNet, ClientParam::CB_weightfile, "CBweight", 2, 1},
      {&Agent::positioning.Mark_Net, ClientParam::Mark_priority_weightfile, "Mark_weight", 3, 1},
      {&Agent::positioning.Block_Net, ClientParam::Block_priority_weightfile, "Block_weight", 3, 1},
      {&Agent::positioning.FM_Priority_Net, ClientParam::DF_formation_priority_file, "fmpriority",
       1, 1},
      {&Agent::positioning.Press_Net, ClientParam::DF_press_priority_file, "presspriorityweights",
       3, 1},
  };
}

// A one-layer purelin net with zero weights whose every output is `bias`:
// what a net puts out tells which file it was restored from.
std::string probeText(int inputs, int outputs, int bias) {
  std::string text = "2\n" + std::to_string(inputs) + " " + std::to_string(outputs) + "\n";
  for (int row = 0; row <= inputs; ++row) {
    for (int o = 0; o < outputs; ++o) text += row == 0 ? std::to_string(bias) + " " : "0 ";
    text += "\n";
  }
  return text + "purelin\n";
}

double firstOutput(BPN& net) {
  const double in[4] = {0.1, 0.2, 0.3, 0.4};
  double out[2] = {-1, -1};
  return net.SimulateNet(in, out) > 0 ? out[0] : -1;
}

class AgentInitialize : public ::testing::Test {
 protected:
  void SetUp() override {
    ServerParam::RestoreDefaults();
    ClientParam::RestoreDefaults();
    FieldParam::RestoreDefaults();
    wm::situation.MySide = 'l';
    Agent::MyNumber = 2;
    ClientParam::Number = 2;
    // Every net empty again, as at static construction.
    for (const Net& n : allNets()) {
      n.net->~BPN();
      new (n.net) BPN();
    }
    dir_ = testsupport::UniqueTempPath("agent_init") + "_";
  }

  void TearDown() override {
    for (const std::string& f : written_) std::remove(f.c_str());
    ClientParam::RestoreDefaults();
    Agent::MyNumber = -1;
  }

  std::string write(const std::string& name, const std::string& text) {
    const std::string path = dir_ + name;
    std::ofstream(path) << text;
    written_.push_back(path);
    return path;
  }

  static void setOption(char* option, const std::string& value) {
    ASSERT_LT(value.size(), 100u) << value;
    std::snprintf(option, 100, "%s", value.c_str());
  }

  // Agent::Initialize, with what it wrote to the standard error stream.
  static std::string initialize() {
    ::testing::internal::CaptureStderr();
    Agent::Initialize();
    return ::testing::internal::GetCapturedStderr();
  }

  std::string dir_;
  std::vector<std::string> written_;
};

TEST_F(AgentInitialize, EveryNetFromTheFileItsOptionNames) {
  const std::vector<Net> nets = allNets();
  for (std::size_t i = 0; i < nets.size(); ++i) {
    const Net& n = nets[i];
    setOption(n.option, write(n.file, probeText(n.inputs, n.outputs, static_cast<int>(i) + 1)));
  }
  setOption(ClientParam::TheirTeamList_file, write("teams", "4\n2\nalpha\nbeta\n"));

  EXPECT_EQ(initialize(), "");
  for (std::size_t i = 0; i < nets.size(); ++i) {
    const Net& n = nets[i];
    EXPECT_EQ(n.net->INPUT_SIZE, n.inputs) << n.file;
    EXPECT_EQ(n.net->OUTPUT_SIZE, n.outputs) << n.file;
    EXPECT_DOUBLE_EQ(firstOutput(*n.net), static_cast<double>(i) + 1)
        << n.file << " came from another file";
  }
  EXPECT_EQ(wm::situation.max_teams, 2);
  EXPECT_STREQ(wm::situation.theirteam[1], "beta");
}

TEST_F(AgentInitialize, FailedFilesAreNamedAndStartUpGoesOn) {
  enum Kind { kGood, kMissing, kRefused };
  struct Case {
    Kind kind;
    const char* text;  // the refused file's text
  };
  // Per net, in the order of allNets().
  const Case cases[] = {
      {kMissing, nullptr},
      {kGood, nullptr},
      {kRefused, "2\n2 1\n0.5\nnot-a-weight\n"},
      {kGood, nullptr},
      {kMissing, nullptr},
      {kRefused, "1\n2\n"},
      {kGood, nullptr},
      {kRefused, "2\n3 1\n0 0 0\n"},
      {kMissing, nullptr},
      {kRefused, ""},
  };
  const std::vector<Net> nets = allNets();
  std::string expect_err;
  for (std::size_t i = 0; i < nets.size(); ++i) {
    const Net& n = nets[i];
    std::string path = dir_ + "missing_" + n.file;
    if (cases[i].kind == kGood) path = write(n.file, probeText(n.inputs, n.outputs, 1));
    if (cases[i].kind == kRefused) path = write(n.file, cases[i].text);
    setOption(n.option, path);
    if (cases[i].kind != kGood) expect_err += failedLine(path);
  }
  // Shown once, also when every error text is shown.
  ClientParam::show_errors = true;
  setOption(ClientParam::TheirTeamList_file, write("teams", "4\n1\nalpha\n"));
  wm::cheer_flag = false;

  EXPECT_EQ(initialize(), expect_err);
  for (std::size_t i = 0; i < nets.size(); ++i) {
    EXPECT_EQ(nets[i].net->Empty(), cases[i].kind != kGood) << nets[i].file;
  }
  EXPECT_TRUE(wm::cheer_flag);
  EXPECT_EQ(wm::situation.max_teams, 1);
}

// The trained files under data/, by their default names, while they are
// there: each fits the net that reads it. A file not (yet) there is named on
// the standard error stream instead.
TEST_F(AgentInitialize, TrainedFilesInData) {
  const std::vector<Net> nets = allNets();
  std::string expect_err;
  std::vector<bool> present;
  for (const Net& n : nets) {
    const std::string path = testsupport::SourcePath(std::string("data/") + n.file);
    setOption(n.option, path);
    present.push_back(std::ifstream(path).good());
    if (!present.back()) expect_err += failedLine(path);
  }
  EXPECT_EQ(initialize(), expect_err);
  for (std::size_t i = 0; i < nets.size(); ++i) {
    if (!present[i]) continue;
    EXPECT_EQ(nets[i].net->INPUT_SIZE, nets[i].inputs) << nets[i].file;
    EXPECT_EQ(nets[i].net->OUTPUT_SIZE, nets[i].outputs) << nets[i].file;
  }
}

}  // namespace
