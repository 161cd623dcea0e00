/*
 * Tests the world model's player lookups by number: GetPlayer, MyPlayer and TheirPlayer, GetPlayer
 * with a side letter, the IsMyPlayer and IsTheirPlayer tests, and the null player they fall back
 * on. Each lookup test starts from a fresh model with own number 7 on the left side. Some tests
 * then fill entry 0 of the three unidentified lists with players owned by the fixture. The case
 * tables compare returned addresses with the object that expected() names, so a lookup must give
 * that very object.
 */
#include "worldmodel/wm.h"

#include <gtest/gtest.h>

#include "runtime/agent.h"
#include "tests/support/fresh_model.h"

namespace {

// Which object a lookup is expected to give.
enum class Target { Self, Teammate, Opponent, UnknownMine, UnknownTheirs, Teamless, Null };

// Maps a target and an entry to the address a lookup should give. List targets read the list's
// pointer at that entry, so they only mean something once listOnePlayerEach has filled entry 0.
// Null gives wm::NULLPLAYER.
const Player* expected(Target target, int entry) {
  switch (target) {
    case Target::Self:
      return &wm::Self;
    case Target::Teammate:
      return &wm::MyTeam[entry];
    case Target::Opponent:
      return &wm::TheirTeam[entry];
    case Target::UnknownMine:
      return wm::UnknownMyPlayerList.List[entry];
    case Target::UnknownTheirs:
      return wm::UnknownTheirPlayerList.List[entry];
    case Target::Teamless:
      return wm::TeamlessPlayerList.List[entry];
    case Target::Null:
      break;
  }
  return &wm::NULLPLAYER;
}

// Lookups from a fresh model: every unidentified list empty, whatever an
// earlier test listed.
class PlayerLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    // Own number and side are set after the fresh model is built, and every case depends on them:
    // 7 is the agent and 'l' is our side.
    testsupport::FreshModel();
    Agent::MyNumber = 7;
    wm::situation.MySide = 'l';
  }

  // Lists one player in entry 0 of each of the three lists.
  void listOnePlayerEach() {
    // The lists point at the fixture's own listed_ players, which live only as long as this test.
    wm::UnknownMyPlayerList.List[0] = &listed_[0];
    wm::UnknownMyPlayerList.numplayers = 1;
    wm::UnknownTheirPlayerList.List[0] = &listed_[1];
    wm::UnknownTheirPlayerList.numplayers = 1;
    wm::TeamlessPlayerList.List[0] = &listed_[2];
    wm::TeamlessPlayerList.numplayers = 1;
  }

  Player listed_[3];
};

struct Case {
  int number;
  Target get, mine, theirs;
  int entry;
  const char* what;
};

// Each case checks all three lookups for one number. The entry is the index into the team array or
// list for the targets that need one.
void checkCases(const Case* cases, int count) {
  for (int i = 0; i < count; ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(&wm::GetPlayer(c.number), expected(c.get, c.entry)) << "GetPlayer: " << c.what;
    EXPECT_EQ(&wm::MyPlayer(c.number), expected(c.mine, c.entry)) << "MyPlayer: " << c.what;
    EXPECT_EQ(&wm::TheirPlayer(c.number), expected(c.theirs, c.entry)) << "TheirPlayer: " << c.what;
  }
}

TEST_F(PlayerLookup, NumbersWithEmptyLists) {
  using T = Target;
  // The cases map the numbers as follows. 1 to 11 are team-mates, with 7 the agent itself for
  // GetPlayer and MyPlayer. 12 to 22 are opponents 1 to 11, and TheirPlayer also reads 1 to 11 as
  // opponents. 23 to 44, 45 to 66 and 67 to 77 belong to the three unidentified lists. 0,
  // negatives and numbers past 77 give the null player.
  const Case cases[] = {
      {7, T::Self, T::Self, T::Opponent, 6, "own number: the agent, or opponent 7"},
      {1, T::Teammate, T::Teammate, T::Opponent, 0, "first uniform number"},
      {11, T::Teammate, T::Teammate, T::Opponent, 10, "last uniform number"},
      {12, T::Opponent, T::Null, T::Opponent, 0, "opponent 1 as 12"},
      {22, T::Opponent, T::Null, T::Opponent, 10, "opponent 11 as 22"},
      {23, T::Null, T::Null, T::Null, 0, "unidentified team-mate, empty list"},
      {44, T::Null, T::Null, T::Null, 0, "unidentified team-mate 44, empty list"},
      {45, T::Null, T::Null, T::Null, 0, "unidentified opponent, empty list"},
      {66, T::Null, T::Null, T::Null, 0, "unidentified opponent 66, empty list"},
      {67, T::Null, T::Null, T::Null, 0, "teamless, empty list"},
      {77, T::Null, T::Null, T::Null, 0, "teamless 77, empty list"},
      {0, T::Null, T::Null, T::Null, 0, "zero"},
      {-1, T::Null, T::Null, T::Null, 0, "none"},
      {78, T::Null, T::Null, T::Null, 0, "past every range"},
      {1000, T::Null, T::Null, T::Null, 0, "far past every range"},
  };
  checkCases(cases, sizeof cases / sizeof cases[0]);
}

TEST_F(PlayerLookup, NumbersWithListedPlayers) {
  listOnePlayerEach();
  using T = Target;
  // Both 23 and 34 name entry 0 of the team-mates' list, as do 45 and 56 for the opponents'. A
  // teamless player is returned by MyPlayer and TheirPlayer alike.
  const Case cases[] = {
      {23, T::UnknownMine, T::UnknownMine, T::Null, 0, "entry 0 of the team-mates' list"},
      {34, T::UnknownMine, T::UnknownMine, T::Null, 0, "34 names entry 0 again"},
      {24, T::Null, T::Null, T::Null, 0, "entry 1 is not listed"},
      {45, T::UnknownTheirs, T::Null, T::UnknownTheirs, 0, "entry 0 of the opponents' list"},
      {56, T::UnknownTheirs, T::Null, T::UnknownTheirs, 0, "56 names entry 0 again"},
      {67, T::Teamless, T::Teamless, T::Teamless, 0, "entry 0 of the teamless list"},
      {68, T::Null, T::Null, T::Null, 0, "teamless entry 1 is not listed"},
  };
  checkCases(cases, sizeof cases / sizeof cases[0]);
}

TEST_F(PlayerLookup, OwnNumberBeforeTheServerGaveOne) {
  // Without an own number, 7 is an ordinary team-mate and -1 matches nothing.
  Agent::MyNumber = -1;
  EXPECT_EQ(&wm::GetPlayer(-1), &wm::NULLPLAYER);
  EXPECT_EQ(&wm::MyPlayer(-1), &wm::NULLPLAYER);
  EXPECT_EQ(&wm::GetPlayer(7), &wm::MyTeam[6]);
}

TEST_F(PlayerLookup, SideLetterSelectsTheTeam) {
  EXPECT_EQ(&wm::GetPlayer('l', 5), &wm::MyTeam[4]);
  EXPECT_EQ(&wm::GetPlayer('r', 5), &wm::TheirTeam[4]);
  EXPECT_EQ(&wm::GetPlayer('l', 7), &wm::Self);
  // The letter is compared with MySide, so switching sides swaps which team each letter gives.
  wm::situation.MySide = 'r';
  EXPECT_EQ(&wm::GetPlayer('l', 5), &wm::TheirTeam[4]);
  EXPECT_EQ(&wm::GetPlayer('r', 5), &wm::MyTeam[4]);
}

TEST_F(PlayerLookup, NumberTestsFollowTheLists) {
  EXPECT_TRUE(Player::IsMyPlayer(11));
  EXPECT_FALSE(Player::IsMyPlayer(23));
  EXPECT_FALSE(Player::IsTheirPlayer(45));
  EXPECT_FALSE(Player::IsTheirPlayer(67));
  listOnePlayerEach();
  EXPECT_TRUE(Player::IsMyPlayer(23));
  // IsMyPlayer leaves out teamless numbers even though MyPlayer returns the teamless player, while
  // IsTheirPlayer counts them.
  EXPECT_FALSE(Player::IsMyPlayer(67));
  EXPECT_TRUE(Player::IsTheirPlayer(45));
  EXPECT_TRUE(Player::IsTheirPlayer(67));
  EXPECT_FALSE(Player::IsTheirPlayer(11));
}

TEST(NullPlayer, ReportsNoPositionAndNoNumber) {
  EXPECT_EQ(wm::NULLPLAYER.pos, Vector(0, 0));
  EXPECT_EQ(wm::NULLPLAYER.global_vel, Vector(0, 0));
  EXPECT_EQ(wm::NULLPLAYER.pos_conf, 0);
  EXPECT_EQ(wm::NULLPLAYER.InsideNO, -1);
  EXPECT_EQ(wm::NULLPLAYER.IT_inf.IT_cycles, 1000);
}

}  // namespace
