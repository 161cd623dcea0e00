/*
 * Tests wm::InitializeObjs, the start-up of the world model. It checks the numbering, sides and
 * confidence and speed parameters of both teams, the agent's own record and goalie flag, the
 * ball's parameters, and the pitch markers, which turn with the side. It also checks the loading
 * of the four networks whose weight-file paths sit in ClientParam options. The fixture restores
 * every parameter set and rebuilds the player state, then points the four options at files in a
 * fresh directory and sets agent 7 on side 'l'. Tests write files there before they call
 * InitializeObjs. TearDown removes the directory and resets the number, side and parameters, so
 * later tests start clean.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "learning/bpn.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/field_param.h"
#include "runtime/replay.h"
#include "runtime/server_param.h"
#include "worldmodel/wm.h"

namespace {

namespace fs = std::filesystem;

// The model's objects fresh from static construction, the parameters at
// their defaults, and the four weight files named into a directory of the
// test's own.
class InitializeObjsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ServerParam::RestoreDefaults();
    ClientParam::RestoreDefaults();
    FieldParam::RestoreDefaults();
    RebuildPlayerState();
    // The process id keeps separate runs of the test binary from sharing or deleting each other's
    // files.
    dir_ = fs::temp_directory_path() / ("initialize_objs_test_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    name(ClientParam::FM_defense_weightfile, "fm_defense");
    name(ClientParam::FM_offense_weightfile, "fm_offense");
    name(ClientParam::Off_sen_weightfile, "off_sen");
    name(ClientParam::DF_Sensitivity_weightfile, "df_sen");
    Agent::MyNumber = 7;
    wm::situation.MySide = 'l';
  }
  void TearDown() override {
    fs::remove_all(dir_);
    Agent::MyNumber = -1;
    wm::situation.MySide = 0;
    ClientParam::RestoreDefaults();
    FieldParam::RestoreDefaults();
  }

  // Writes the full path of the file inside dir_ into the option string; snprintf cuts it at the
  // buffer size rather than overrunning it.
  void name(char* option, const char* file) {
    std::snprintf(option, sizeof ClientParam::FM_defense_weightfile, "%s", (dir_ / file).string().c_str());
  }
  // A small network of 2 inputs and 1 output.
  static void writeNet(const char* path) {
    // Three layers of 2, 3 and 1 units; the loading test recognises a network read from disk by
    // NUM_LAYERS 3.
    BPN net;
    const int units[3] = {2, 3, 1};
    ASSERT_TRUE(net.Resize(3, units));
    ASSERT_TRUE(net.SaveNet(path));
  }
  static void writeText(const char* path, const char* text) {
    FILE* f = std::fopen(path, "w");
    ASSERT_NE(f, nullptr);
    std::fputs(text, f);
    std::fclose(f);
  }

  fs::path dir_;
};

// With goalie set and MyNumber 7, Self and FieldInfo.mygoalie both name the agent. Mates are
// numbered 1 to 11 and opponents i + 12, that is 12 to 22.
TEST_F(InitializeObjsTest, SetsUpEveryObjectForTheSide) {
  ClientParam::goalie = true;
  wm::InitializeObjs();

  for (int i = 0; i < wm::kTeamSize; ++i) {
    const Player& mate = wm::MyTeam[i];
    EXPECT_EQ(mate.InsideNO, i + 1);
    EXPECT_EQ(mate.side, Side_My);
    EXPECT_EQ(mate.objtype, OBJ_Player);
    EXPECT_FLOAT_EQ(mate.min_valid_conf, 0.7f);
    EXPECT_FLOAT_EQ(mate.conf_decay, 0.95f);
    EXPECT_FLOAT_EQ(mate.attackness, FieldParam::FP_attackness[i]);
    EXPECT_FLOAT_EQ(mate.creativeness, FieldParam::FP_creativeness[i]);
    const Player& opponent = wm::TheirTeam[i];
    EXPECT_EQ(opponent.InsideNO, i + 12);
    EXPECT_EQ(opponent.side, Side_Opp);
    EXPECT_EQ(opponent.objtype, OBJ_Player);
    // Nothing is known of anybody before the first sight.
    EXPECT_FALSE(opponent.IsValidObject());
    EXPECT_FLOAT_EQ(opponent.pos_conf, 0);
    // Time -2 marks a history slot that has never been written.
    for (const auto& slot : opponent.gpos.data) EXPECT_EQ(slot.time, -2);
  }
  EXPECT_EQ(wm::Self.InsideNO, 7);
  EXPECT_TRUE(wm::Self.Is_goalie);
  EXPECT_EQ(wm::UnknownMyPlayerList.side, Side_My);
  EXPECT_EQ(wm::UnknownTheirPlayerList.side, Side_Opp);
  EXPECT_EQ(wm::TeamlessPlayerList.side, Side_Unknown);

  EXPECT_EQ(wm::ball.objtype, OBJ_Ball);
  EXPECT_FLOAT_EQ(wm::ball.max_speed, 2.7f);
  EXPECT_FLOAT_EQ(wm::ball.speed_decay, 0.94f);
  EXPECT_FLOAT_EQ(wm::ball.min_valid_conf, 0.77f);
  EXPECT_EQ(wm::PitchInfo.Markers[Flag_LT].pos, Vector(-52.5f, -34));
  EXPECT_EQ(wm::FieldInfo.mygoalie, 7) << "the agent keeps goal";

  struct Case {
    char side;
    Vector flag_lt;
  };
  // Only 'r' turns the markers; 'x' and 0 leave them at the left-side coordinates, and each
  // InitializeObjs call sets them afresh.
  for (const Case& c : {Case{'r', Vector(52.5f, 34)}, Case{'x', Vector(-52.5f, -34)}, Case{0, Vector(-52.5f, -34)}}) {
    wm::situation.MySide = c.side;
    wm::InitializeObjs();
    EXPECT_EQ(wm::PitchInfo.Markers[Flag_LT].pos, c.flag_lt) << "side " << c.side;
  }
}

TEST_F(InitializeObjsTest, GoalkeepersTheFieldAnalysisKnows) {
  // The field analysis marks MyTeam[0] as goalie; Self is number 7 and goalie is left off, so it
  // stays unmarked.
  FieldParam::FP_goalie_number = 1;
  wm::InitializeObjs();
  EXPECT_TRUE(wm::MyTeam[0].Is_goalie);
  EXPECT_FALSE(wm::MyTeam[1].Is_goalie);
  EXPECT_FALSE(wm::Self.Is_goalie);
}

TEST_F(InitializeObjsTest, WeightFilesPresentLoadTheirNetworks) {
  for (const char* option : {ClientParam::FM_defense_weightfile, ClientParam::FM_offense_weightfile,
                             ClientParam::Off_sen_weightfile, ClientParam::DF_Sensitivity_weightfile}) {
    writeNet(option);
  }
  wm::InitializeObjs();
  EXPECT_EQ(wm::formation.FMDefenseNet.NUM_LAYERS, 3);
  EXPECT_EQ(wm::formation.FMOffenseNet.NUM_LAYERS, 3);
  EXPECT_EQ(wm::FieldInfo.OffSensitivityNet.NUM_LAYERS, 3);
  EXPECT_EQ(wm::FieldInfo.DF_SensitivityNet.NUM_LAYERS, 3);
}

// A missing file, and one the loader refuses, leave their networks empty;
// start-up completes and the sensitivities evaluate to fixed values, never
// to anything left over in memory.
TEST_F(InitializeObjsTest, MissingOrRefusedWeightFilesLeaveTheNetworksEmpty) {
  // Off_sen gets text the loader refuses, FM_offense gets a real net, and the other two files are
  // never written.
  writeText(ClientParam::Off_sen_weightfile, "this is no network\n");
  writeNet(ClientParam::FM_offense_weightfile);
  wm::InitializeObjs();
  EXPECT_TRUE(wm::formation.FMDefenseNet.Empty());
  EXPECT_FALSE(wm::formation.FMOffenseNet.Empty());
  EXPECT_TRUE(wm::FieldInfo.OffSensitivityNet.Empty());
  EXPECT_TRUE(wm::FieldInfo.DF_SensitivityNet.Empty());
  EXPECT_EQ(wm::MyTeam[3].InsideNO, 4) << "the rest of the start-up ran";

  const float off = wm::FieldInfo.GetOffensiveSensitivity(Vector(30, 10));
  const float def = wm::FieldInfo.GetDefensiveSensitivity(Vector(-30, -10));
  EXPECT_TRUE(std::isfinite(off));
  EXPECT_TRUE(std::isfinite(def));
  // Equal values at far-apart positions show that an empty net yields a constant, not something
  // that varies with the input.
  EXPECT_FLOAT_EQ(wm::FieldInfo.GetOffensiveSensitivity(Vector(-50, 30)), off);
  EXPECT_FLOAT_EQ(wm::FieldInfo.GetDefensiveSensitivity(Vector(50, 0)), def);

  // A player's cached sensitivity is computed once per cycle.
  wm::situation.CurrentTime = 5;
  Player& p = wm::TheirTeam[2];
  p.pos = Vector(20, 5);
  // The first call stores the value at CurrentTime 5; GetDefsensitivity is given the cycle
  // explicitly.
  EXPECT_FLOAT_EQ(p.GetOffsensitivity(), off);
  EXPECT_TRUE(p.offsensitivity.IsDataKnown(5));
  EXPECT_FLOAT_EQ(p.GetDefsensitivity(5), def);
}

}  // namespace
