// Players seen without a uniform number: identified with tracked players or
// kept in the three lists, through the real parser and the model update.

#include "worldmodel/unknown_player_list.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/sight_scene.h"
#include "worldmodel/wm.h"

namespace {

using testsupport::PlayerState;
using testsupport::SeenObject;
using testsupport::SightParams;
using testsupport::SightScene;

// Numbers are shown up to 20 m, teams up to team_far.
SightParams detailUpTo(double team_far = 40, double unum_far = 20) {
  SightParams p;
  p.far_detail = testsupport::FarDetail::kLeast;
  p.team_far_length = team_far;
  p.unum_far_length = unum_far;
  return p;
}

SightScene sceneWith(std::vector<PlayerState> players, SightParams params = detailUpTo()) {
  SightScene s('l', 7, params);
  s.truth.self = {.side = 'l', .unum = 7, .x = 0, .y = 0, .body = 0, .neck = 0};
  s.truth.ball = {.x = 0, .y = -30};
  s.truth.players = std::move(players);
  return s;
}

PlayerState opponent(int unum, double x, double y) { return {.ours = false, .unum = unum, .x = x, .y = y}; }
PlayerState mate(int unum, double x, double y) { return {.ours = true, .unum = unum, .x = x, .y = y}; }

// A sight that shows players[i] without its number.
auto numberHidden(int unum) {
  return [unum](std::vector<SeenObject>& seen) {
    for (SeenObject& o : seen) {
      if (o.kind != testsupport::SeenKind::kPlayer || o.unum != unum) continue;
      o.unum = 0;
      o.goalie = false;
      o.has_change = o.has_facing = false;
      o.name = "p \"" + o.team + "\"";
    }
  };
}

TEST(UnknownPlayers, AFarPlayerWithoutNumberIsListedAndNumbered) {
  SightScene s = sceneWith({opponent(4, 25, 10), mate(9, 28, -8)});
  s.Step();
  ASSERT_EQ(wm::UnknownTheirPlayerList.numplayers, 1);
  ASSERT_EQ(wm::UnknownMyPlayerList.numplayers, 1);
  EXPECT_EQ(wm::TeamlessPlayerList.numplayers, 0);
  const Player& them = wm::GetPlayer(45);
  EXPECT_EQ(&them, wm::UnknownTheirPlayerList.List[0]);
  EXPECT_EQ(&wm::GetPlayer(56), &them);
  EXPECT_TRUE(Player::IsTheirPlayer(45));
  EXPECT_FALSE(Player::IsTheirPlayer(46));
  EXPECT_EQ(&wm::GetPlayer(46), &wm::NULLPLAYER);
  EXPECT_TRUE(them.IsOppside());
  EXPECT_EQ(them.InsideNO, -1);
  EXPECT_NEAR(them.pos.x, 25, 1.5);
  EXPECT_NEAR(them.pos.y, 10, 1.5);
  EXPECT_TRUE(Player::IsMyPlayer(23));
  EXPECT_TRUE(wm::GetPlayer(23).IsMyside());
  // Neither numbered player was touched.
  EXPECT_EQ(wm::TheirTeam[3].pos_conf, 0);
  EXPECT_EQ(wm::MyTeam[8].pos_conf, 0);
}

TEST(UnknownPlayers, IdentifiedWithATrackedPlayerTheSightDidNotShow) {
  struct Case {
    double later_x;
    bool identified;
    const char* what;
  };
  const Case cases[] = {
      {22, true, "4 m from opponent 7's estimate (confidence near 0.5): assigned"},
      {30, false, "12 m from every candidate: a new unidentified opponent"},
  };
  for (const auto& c : cases) {
    SightScene s = sceneWith({opponent(7, 18, 5)});
    s.Step();
    ASSERT_TRUE(wm::TheirTeam[6].pos_valid()) << c.what;
    for (int k = 0; k < 13; ++k) s.Step(false);
    EXPECT_NEAR(wm::TheirTeam[6].pos_conf, 0.513f, 0.01f) << c.what;
    s.truth.players[0].x = c.later_x;
    s.Step();
    EXPECT_EQ(wm::TheirTeam[6].Last_seen_time() == wm::situation.CurrentTime, c.identified) << c.what;
    EXPECT_EQ(wm::UnknownTheirPlayerList.numplayers, c.identified ? 0 : 1) << c.what;
    if (c.identified) {
      EXPECT_NEAR(wm::TheirTeam[6].pos.x, c.later_x, 1.5) << c.what;
    }
  }
}

TEST(UnknownPlayers, APlayerSeenByNumberInTheSameSightIsNoCandidate) {
  SightScene s = sceneWith({opponent(7, 18, 0), opponent(8, 21, 1)});
  s.Step();
  s.Step();
  EXPECT_EQ(wm::UnknownTheirPlayerList.numplayers, 1);
  EXPECT_NEAR(wm::TheirTeam[6].pos.x, 18, 1.0);
  EXPECT_NEAR(wm::GetPlayer(45).pos.x, 21, 1.5);
}

TEST(UnknownPlayers, PlayersWithoutTeamCountOnlyWhenFelt) {
  // One felt 2 m behind the agent, one seen 45 m ahead without team.
  SightScene s = sceneWith({opponent(3, -2, 0), opponent(4, 45, 0)});
  s.Step();
  ASSERT_EQ(wm::TeamlessPlayerList.numplayers, 1);
  EXPECT_EQ(wm::UnknownTheirPlayerList.numplayers, 0);
  const Player& felt = wm::GetPlayer(67);
  EXPECT_NEAR(felt.pos.x, -2, 0.3);
  EXPECT_FALSE(felt.IsMyside() || felt.IsOppside());
  EXPECT_TRUE(Player::IsTheirPlayer(67));
  EXPECT_FALSE(Player::IsMyPlayer(67));
  // Gone the next cycle although it would be felt: dropped.
  s.truth.players.erase(s.truth.players.begin());
  s.Step();
  EXPECT_EQ(wm::TeamlessPlayerList.numplayers, 0);
}

TEST(UnknownPlayers, TheOpponentsGoalieFarInItsAreaIsTakenForTheUnteamedPlayerThere) {
  SightScene s = sceneWith({{.ours = false, .unum = 1, .x = 50, .y = 2, .goalie = true}});
  s.truth.self.x = 35;
  s.Step();
  ASSERT_TRUE(wm::FieldInfo.IsValidtheirgoalie());
  ASSERT_EQ(wm::TheirTeam[0].Last_seen_time(), 1);
  // Moved back by the referee: the goalie is now 45 m away, seen without team.
  s.truth.self.x = 5;
  s.Step();
  EXPECT_EQ(wm::TheirTeam[0].Last_seen_time(), 2);
  EXPECT_EQ(wm::TeamlessPlayerList.numplayers, 0);
  EXPECT_NEAR(wm::TheirTeam[0].pos.y, 2, 1.0);
}

TEST(UnknownPlayers, NeverMoreThanElevenAndTheNodesAreTheListsOwn) {
  std::vector<PlayerState> crowd;
  for (int i = 0; i < 14; ++i) crowd.push_back(opponent(1 + i % 11, 30, -26 + 4 * i));
  SightScene s = sceneWith(crowd);
  for (int k = 0; k < 3; ++k) {
    s.Step();
    const UnknownPlayerList& list = wm::UnknownTheirPlayerList;
    EXPECT_EQ(list.numplayers, 11) << k;
    const char* begin = reinterpret_cast<const char*>(&list);
    const char* end = begin + sizeof(list);
    for (int i = 0; i < list.numplayers; ++i) {
      const char* entry = reinterpret_cast<const char*>(list.List[i]);
      EXPECT_TRUE(entry >= begin && entry < end) << i;
    }
    EXPECT_EQ(&wm::GetPlayer(55), list.List[10]);
  }
}

TEST(UnknownPlayers, DroppedWhenTheyShouldHaveBeenSeenNear) {
  // Team names shown up to 50 m here, so players 45 m away are listed. The
  // identification takes a sight's players from the last to the first, so
  // the near one (the highest number) becomes entry 0.
  SightScene s = sceneWith({opponent(2, 45, 3), opponent(3, 45, -3), opponent(4, 30, 0)}, detailUpTo(50));
  s.Step();
  ASSERT_EQ(wm::UnknownTheirPlayerList.numplayers, 3);
  ASSERT_NEAR(wm::GetPlayer(45).pos.x, 30, 1.5);
  const Player* second = wm::UnknownTheirPlayerList.List[1];
  const Player* third = wm::UnknownTheirPlayerList.List[2];
  // All gone from the next sight: the near one was surely missed, the far
  // ones may have been seen without team.
  s.truth.players.clear();
  s.Step();
  ASSERT_EQ(wm::UnknownTheirPlayerList.numplayers, 2);
  EXPECT_EQ(&wm::GetPlayer(45), second);
  EXPECT_EQ(&wm::GetPlayer(46), third);
  EXPECT_EQ(&wm::GetPlayer(47), &wm::NULLPLAYER);
  // Once their confidence falls below 0.8 they go too.
  for (int k = 0; k < 4; ++k) s.Step(false);
  EXPECT_EQ(wm::UnknownTheirPlayerList.numplayers, 2);
  s.Step(false);
  EXPECT_EQ(wm::UnknownTheirPlayerList.numplayers, 0);
}

TEST(UnknownPlayers, DroppedNearATeammateSeenThisCycle) {
  struct Case {
    double offset;
    bool dropped;
  };
  for (const Case c : {Case{3, true}, Case{4.5, false}}) {
    // Numbers shown up to 50 m, teams up to 60 m.
    SightScene s = sceneWith({mate(9, 43, 0)}, detailUpTo(60, 50));
    s.StepEdited(numberHidden(9));
    ASSERT_EQ(wm::UnknownMyPlayerList.numplayers, 1) << c.offset;
    s.truth.players = {mate(4, 43, c.offset)};
    s.Step();
    ASSERT_EQ(wm::MyTeam[3].Last_seen_time(), 2) << c.offset;
    EXPECT_EQ(wm::UnknownMyPlayerList.numplayers, c.dropped ? 0 : 1) << c.offset;
  }
}

TEST(UnknownPlayers, AllListsEmptyWhileTheClockStandsStill) {
  SightScene s = sceneWith({opponent(4, 25, 10), mate(9, 28, -8), opponent(5, -2, 0)});
  s.Step();
  ASSERT_EQ(wm::UnknownTheirPlayerList.numplayers + wm::UnknownMyPlayerList.numplayers +
                wm::TeamlessPlayerList.numplayers,
            3);
  for (int k = 0; k < 2; ++k) {
    s.StepStopped();
    EXPECT_EQ(wm::UnknownTheirPlayerList.numplayers, 0);
    EXPECT_EQ(wm::UnknownMyPlayerList.numplayers, 0);
    EXPECT_EQ(wm::TeamlessPlayerList.numplayers, 0);
  }
}

}  // namespace
