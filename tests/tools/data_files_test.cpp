// The option file and the opponent list under data/, read by the player's
// own readers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "protocol/perceptron.h"
#include "runtime/client_param.h"
#include "runtime/field_param.h"
#include "runtime/get_options.h"
#include "runtime/server_param.h"
#include "tests/support/test_paths.h"
#include "worldmodel/situation.h"

namespace {

// Resolves a name under the source tree's data/ folder, so the tests read the same files the
// players use.
std::string DataFile(const char* name) { return testsupport::SourcePath(std::string("data/") + name); }

// Both SetUp and TearDown restore the defaults, so values that GetOptions writes into the global
// parameter classes never leak into the next test.
class PlayerConf : public ::testing::Test {
 protected:
  void SetUp() override { restore(); }
  void TearDown() override { restore(); }

  static void restore() {
    ServerParam::RestoreDefaults();
    ClientParam::RestoreDefaults();
    FieldParam::RestoreDefaults();
  }

  // GetOptions reads its arguments like main's argv, so "player" goes in front as the program
  // name; the pointers stay valid because args outlives the call.
  static void run(std::vector<std::string> args) {
    args.insert(args.begin(), "player");
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    GetOptions(static_cast<int>(argv.size()), argv.data());
  }
};

TEST_F(PlayerConf, NamesEveryWeightFileAndTheOpponentList) {
  struct Case {
    // A writable buffer, since the test overwrites it with strcpy before reading the file.
    char* member;
    const char* file;
  };
  const Case cases[] = {
      {ClientParam::FM_defense_weightfile, "FMDefenseweight"},
      {ClientParam::FM_offense_weightfile, "FMOffenseweight"},
      {ClientParam::Off_sen_weightfile, "OffSenweight"},
      {ClientParam::DF_Sensitivity_weightfile, "DF_Senweight"},
      {ClientParam::TK_tackle_succ_rate, "tracklesuccrateweights"},
      {ClientParam::CB_weightfile, "CBweight"},
      {ClientParam::Mark_priority_weightfile, "Mark_weight"},
      {ClientParam::Block_priority_weightfile, "Block_weight"},
      {ClientParam::DF_formation_priority_file, "fmpriority"},
      {ClientParam::DF_press_priority_file, "presspriorityweights"},
      {ClientParam::TheirTeamList_file, "theirteamlist"},
  };
  // The file itself must set them, not the defaults.
  for (const Case& c : cases) std::strcpy(c.member, "unset");
  // Every member was set to "unset" first, so an unchanged default cannot pass the check below.
  run({"-file", DataFile("player.conf")});
  for (const Case& c : cases) {
    EXPECT_STREQ(c.member, c.file);
    // Plain names, found when the players run in data/.
    EXPECT_FALSE(testsupport::ReadFile(DataFile(c.file)).empty()) << c.file;
  }
}

TEST_F(PlayerConf, GivesEveryPlayerItsFourThreeThreeRole) {
  // Number 9 selects zero-based index 8 in the role tables checked below.
  run({"-file", DataFile("player.conf"), "-UNum", "9"});
  // Each of the kPlayers entries must equal its 4-3-3 table; the message reports the one-based
  // number.
  for (int i = 0; i < FieldParam::kPlayers; ++i) {
    EXPECT_EQ(FieldParam::FP_attackness[i], FieldParam::FP_attackness433[i]) << "number " << i + 1;
    EXPECT_EQ(FieldParam::FP_leftness[i], FieldParam::FP_leftness433[i]) << "number " << i + 1;
    EXPECT_EQ(FieldParam::FP_aggressiveness[i], FieldParam::FP_aggressiveness433[i]) << "number " << i + 1;
    EXPECT_EQ(FieldParam::FP_creativeness[i], FieldParam::FP_creativeness433[i]) << "number " << i + 1;
  }
  EXPECT_EQ(FieldParam::FP_goalie_number, 1);
  EXPECT_EQ(ClientParam::attackness, FieldParam::FP_attackness433[8]);
  EXPECT_EQ(ClientParam::leftness, FieldParam::FP_leftness433[8]);
}

TEST(TheirTeamList, ReadsWholeAndAssignsNoRealOpponent) {
  Situation situation;
  // A return of 1 is the success the test requires before checking the rows.
  ASSERT_EQ(situation.InitTheirTeamList(DataFile("theirteamlist").c_str()), 1);
  EXPECT_EQ(situation.max_teams, 4);
  EXPECT_GT(situation.use_bits, 0);
  for (int row = 0; row < situation.max_teams; ++row) {
    // Names are compared after lower-casing the opponent's: an upper-case
    // placeholder can never match.
    EXPECT_TRUE(situation.theirteam[row][0] >= 'A' && situation.theirteam[row][0] <= 'Z') << row;
  }
  // Upper case, lower case and spaced forms of the placeholder, plus an unrelated name and a
  // one-letter one: none may be identified.
  const char* opponents[] = {"NO_OPPONENT_PROFILE_1", "no_opponent_profile_2", "NO OPPONENT PROFILE 3", "Alpha",
                             "n"};
  for (const char* name : opponents) {
    // Reset before each name so the previous name's result cannot carry over.
    Perceptron::Identified = false;
    Perceptron::TheirTeamid = 0;
    std::strcpy(Perceptron::TheirTeamName, name);
    Perceptron::TheirTeamNameLen = static_cast<int>(std::strlen(name));
    situation.Identify();
    EXPECT_FALSE(Perceptron::Identified) << name;
    EXPECT_EQ(Perceptron::TheirTeamid, 0) << name;
  }
  // Clears the shared opponent name so later tests start with none.
  Perceptron::TheirTeamName[0] = '\0';
  Perceptron::TheirTeamNameLen = 0;
}

}  // namespace
