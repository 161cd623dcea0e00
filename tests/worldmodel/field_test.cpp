/*
 * Tests for the field analysis held in wm::FieldInfo, which turns the tracked team-mates,
 * opponents and unidentified players into sorted number lists, counts within distances, cones and
 * rectangles, blocking and sensitivity figures. Each test places players and the ball through the
 * scene helpers, calls SetArounds once for the cycle, and only then reads the lists and the
 * accessors, since every result here comes from that call. Numbers follow the model's scheme as
 * the expectations show it: team-mates 1 to 11, opponent k as 11 + k, unidentified team-mates from
 * 23, unidentified opponents from 45 and teamless players from 67.
 */
#include "worldmodel/field.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "runtime/agent.h"
#include "runtime/field_param.h"
#include "skills/skill.h"
#include "tests/support/field_scene.h"
#include "worldmodel/wm.h"

namespace {

// Each test starts with the agent numbered 7 at cycle 100 and the ball at (20, 0), and ends the
// scene again, because the field, the ball and the player tables are globals shared by every test.
class FieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartScene(7, 100);
    testsupport::PlaceBall({20, 0});
  }
  void TearDown() override { testsupport::EndScene(); }

  // Copies the first n numbers of a stored list so that whole lists compare in one expectation;
  // entries past n are left out.
  static std::vector<UNum> list(const UNum* l, int n) { return std::vector<UNum>(l, l + n); }

  // Entry k of an unidentified list, placed at pos.
  void listUnknown(UnknownPlayerList& l, Player& p, const Vector& pos) {
    // Appends to the list's pointer array and raises its count. Nothing resets the count here, so
    // tests that reuse a list within one test set numplayers to 0 first.
    testsupport::PlacePlayer(p, pos);
    l.List[l.numplayers++] = &p;
  }

  // An alias of the global field, not a fresh copy, so SetArounds and every setting made through f
  // act on the state the model itself reads.
  Field& f = wm::FieldInfo;
  // Backing players for the unidentified lists; 33 is enough for the three lists of eleven filled
  // by the capacity test.
  Player unknown_[33];
};

using Numbers = std::vector<UNum>;

TEST_F(FieldTest, WhoIsVisible) {
  testsupport::PlacePlayer(wm::MyPlayer(2), {10, 0});
  // Confidence 0.5 is too low for a team-mate to be listed, whereas team-mate 4 with confidence 0
  // still appears because it was heard this cycle.
  testsupport::PlacePlayer(wm::MyPlayer(3), {11, 0}, 0.5f);  // too old
  testsupport::PlacePlayer(wm::MyPlayer(4), {12, 0}, 0.0f);
  wm::MyPlayer(4).heard_pos = true;                   // heard this cycle
  testsupport::PlacePlayer(wm::MyTeam[6], {13, 0});  // the entry at the own number
  // Opponent 1 at confidence 0.3 is listed as a goalkeeper, while opponent 5 at the same
  // confidence is left out of the expected list.
  testsupport::PlacePlayer(wm::TheirPlayer(1), {45, 0}, 0.3f);
  wm::TheirPlayer(1).Is_goalie = true;  // a goalkeeper still tracked
  testsupport::PlacePlayer(wm::TheirPlayer(5), {20, 5}, 0.3f);
  testsupport::PlacePlayer(wm::TheirPlayer(9), {25, 5});
  listUnknown(wm::UnknownMyPlayerList, unknown_[0], {1, 1});
  listUnknown(wm::UnknownMyPlayerList, unknown_[1], {2, 2});
  listUnknown(wm::UnknownTheirPlayerList, unknown_[2], {3, 3});
  listUnknown(wm::TeamlessPlayerList, unknown_[3], {4, 4});

  f.SetArounds();
  EXPECT_EQ(list(f.MyVisiblePlayers, f.num_my_visible_players), (Numbers{2, 4, 23, 24}));
  EXPECT_EQ(list(f.TheirVisiblePlayers, f.num_their_visible_players), (Numbers{12, 20, 45, 67}));
  // Eight is the sum of the two visible lists, four each.
  EXPECT_EQ(f.Num_VisiblePlayers(), 8);
}

TEST_F(FieldTest, ListsHoldSixteenAndTheMergedListsTwentySeven) {
  // Ten numbered team-mates and eleven unidentified ones exceed the 16 slots, as do the 33
  // opponents and teamless players, so both lists are cut to 16 and the merged list to 27.
  for (int no = 1; no <= 11; ++no) {
    // The entry at the agent's own number is never listed.
    testsupport::PlacePlayer(wm::MyTeam[no - 1], {static_cast<float>(no), 1});
    testsupport::PlacePlayer(wm::TheirPlayer(no), {static_cast<float>(no), -1});
  }
  for (int k = 0; k < 11; ++k) {
    listUnknown(wm::UnknownMyPlayerList, unknown_[k], {30.0f + k, 1});
    listUnknown(wm::UnknownTheirPlayerList, unknown_[11 + k], {30.0f + k, -1});
    listUnknown(wm::TeamlessPlayerList, unknown_[22 + k], {30.0f + k, 0});
  }
  f.SetArounds();
  EXPECT_EQ(f.num_my_visible_players, 16);
  EXPECT_EQ(f.num_their_visible_players, 16);
  EXPECT_EQ(f.Num_VisiblePlayers(), 27);
  // The merged lists are full and hold the nearest players.
  EXPECT_EQ(f.Players_Close2Me[26], 25) << "the 27th nearest: the third unidentified team-mate";
  // An index of 27 is one past the merged storage and -1 lies before it; both give the shared
  // placeholder player instead of reading out of range.
  EXPECT_EQ(&f.GetPlayer_Close2Ball(27), &wm::NULLPLAYER) << "past the storage";
  EXPECT_EQ(&f.GetPlayer_Close2Me(-1), &wm::NULLPLAYER);
  // The number form gives 0 where the pointer form gives the placeholder.
  EXPECT_EQ(f.MyPlayer_Close2Me2(16), 0);
  EXPECT_EQ(&f.MyPlayer_Close2Player(0, 0), &wm::NULLPLAYER) << "rows exist for 1..11 only";
  EXPECT_EQ(&f.TheirPlayer_Close2Player(12, 0), &wm::NULLPLAYER);
}

// Worked distances for the merged list: 14, 17 and 9 are all 5 m from the agent, then 2 at 10.4, 5
// at 15.3 and 21 at 26.2 m. From the ball at (20, 0): 5 at 5.83, 21 at 9.43, 17 at 15, 9 at 17.5,
// 14 at 20.6 and 2 at 30.1 m.
TEST_F(FieldTest, SortedListsAndTheirTieOrders) {
  // Agent at the origin, ball at (20, 0).
  testsupport::PlacePlayer(wm::MyPlayer(2), {-10, 3});
  testsupport::PlacePlayer(wm::MyPlayer(5), {15, 3});  // same y as 2
  testsupport::PlacePlayer(wm::MyPlayer(9), {3, -4});  // 5 m from the agent
  testsupport::PlacePlayer(wm::TheirPlayer(3), {0, 5});  // 14, 5 m from the agent
  testsupport::PlacePlayer(wm::TheirPlayer(6), {5, 0});  // 17, 5 m from the agent
  testsupport::PlacePlayer(wm::TheirPlayer(10), {25, -8});  // 21
  // Defensive sensitivities as the model caches them for the cycle.
  wm::TheirPlayer(3).defsensitivity.Setdata(0.2f, 100);
  wm::TheirPlayer(6).defsensitivity.Setdata(0.9f, 100);
  wm::TheirPlayer(10).defsensitivity.Setdata(0.2f, 100);
  f.SetArounds();

  struct Case {
    const UNum* list;
    int n;
    Numbers want;
    const char* what;
  };
  // Every row of sorted lists is as long as its visible count.
  const int nm = f.num_my_visible_players;
  const int nt = f.num_their_visible_players;
  const Case cases[] = {
      {f.MyVisiblePlayers, nm, {2, 5, 9}, "team-mates by number"},
      {f.MyPlayers_Close2Me, nm, {9, 2, 5}, "team-mates by distance"},
      {f.MyPlayers_Close2Ball, nm, {5, 9, 2}, "team-mates by ball distance"},
      {f.MyPlayers_InFront, nm, {5, 9, 2}, "team-mates by x, largest first"},
      {f.MyPlayers_InBehind, nm, {2, 9, 5}, "reversed"},
      {f.MyPlayers_InLeft, nm, {9, 5, 2}, "by y: equal y are exchanged"},
      {f.MyPlayers_InRight, nm, {2, 5, 9}, "reversed"},
      {f.TheirPlayers_Close2Me, nt, {14, 17, 21}, "equal distances keep the visible order"},
      {f.TheirPlayers_Close2Ball, nt, {21, 17, 14}, "opponents by ball distance"},
      {f.TheirPlayers_InFront, nt, {21, 17, 14}, "opponents by x"},
      {f.TheirPlayers_InBehind, nt, {14, 17, 21}, "reversed"},
      {f.TheirPlayers_InLeft, nt, {21, 17, 14}, "opponents by y"},
      {f.TheirPlayers_Danger, nt, {17, 14, 21}, "by sensitivity; equal keep their order"},
      {f.Players_Close2Me, 6, {14, 17, 9, 2, 5, 21}, "merged: at equal distance the opponent first"},
      {f.Players_Close2Ball, 6, {5, 21, 17, 9, 14, 2}, "merged by ball distance"},
  };
  for (const Case& c : cases) EXPECT_EQ(list(c.list, c.n), c.want) << c.what;
  // Team-mate 2's rows, by distance to it; team-mate 3 is not valid, so its
  // rows keep the visible order.
  EXPECT_EQ(list(f.MyPlayers_Close2Player[1], nm), (Numbers{2, 9, 5}));
  EXPECT_EQ(list(f.TheirPlayers_Close2Player[1], nt), (Numbers{14, 17, 21}));
  EXPECT_EQ(list(f.TheirPlayers_Close2Player[2], nt), (Numbers{14, 17, 21}));
  EXPECT_EQ(list(f.MyPlayers_Close2Player[4], nm), (Numbers{5, 9, 2}));
  // From team-mate 5 at (15, 3): 17 at 10.4 m, 21 at 14.9 m and 14 at 15.1 m, so opponent 6 (17)
  // comes first.
  EXPECT_EQ(&f.TheirPlayer_Close2Player(5, 0), &wm::TheirPlayer(6)) << "nearest opponent to team-mate 5";

  // The ball's nearest player: team-mate 5 (5.83 m), no opponent nearer.
  EXPECT_TRUE(wm::ball.IscplayerKnown(100));
  EXPECT_EQ(wm::ball.ClosestPlayer.Data(100), 5);
}

TEST_F(FieldTest, AnOpponentNearerTheBallIsItsNearestPlayer) {
  testsupport::PlacePlayer(wm::MyPlayer(5), {15, 3});
  // Opponent 10 (21) is 1.4 m from the ball against team-mate 5's 5.83 m, so the opponent's number
  // is stored.
  testsupport::PlacePlayer(wm::TheirPlayer(10), {21, 1});
  f.SetArounds();
  EXPECT_EQ(wm::ball.ClosestPlayer.Data(100), 21);
}

// The lists in front of the agent are ordered by distance, not by x: 13 at 5.4, 15 at 6.7, 16 at
// 9.1 and 14 at 10 m. Opponent 1 at x = 0 is in neither the front nor the behind list.
TEST_F(FieldTest, OpponentsAheadAndBehind) {
  testsupport::PlaceBall({30, 10});
  testsupport::PlacePlayer(wm::TheirPlayer(2), {5, 2});   // 13
  testsupport::PlacePlayer(wm::TheirPlayer(3), {8, 6});   // 14
  testsupport::PlacePlayer(wm::TheirPlayer(4), {6, -3});  // 15
  testsupport::PlacePlayer(wm::TheirPlayer(5), {9, -1});  // 16
  testsupport::PlacePlayer(wm::TheirPlayer(6), {-5, 0});  // 17
  testsupport::PlacePlayer(wm::TheirPlayer(1), {0, 30});  // 12, level with the agent
  struct Case {
    UNum theirgoalie;
    Numbers ahead, behind, left, right;
    int ballleft;
    const char* what;
  };
  const Case cases[] = {
      {-1, {13, 15, 16, 14}, {17}, {16, 15}, {13, 14}, 2, "goalkeeper unknown"},
      {3, {13, 15, 16}, {17}, {16, 15}, {13}, 1, "their goalkeeper (14) left out"},
  };
  for (const Case& c : cases) {
    // theirgoalie holds the opponent's own shirt number, so 3 takes out opponent 3, whose field
    // number is 14, and num_frontballinleft drops from 2 to 1.
    f.theirgoalie = c.theirgoalie;
    f.SetArounds();
    EXPECT_EQ(list(f.TheirPlayers_InFrontofme, f.num_frontofme), c.ahead) << c.what;
    EXPECT_EQ(list(f.TheirPlayers_Behindofme, f.num_behindofme), c.behind) << c.what;
    EXPECT_EQ(list(f.TheirPlayers_InFrontOfmeInLeft, f.num_frontomeinleft), c.left) << c.what;
    EXPECT_EQ(list(f.TheirPlayers_InFrontOfmeInRight, f.num_fronttomeinright), c.right) << c.what;
    EXPECT_EQ(f.num_frontballinleft, c.ballleft) << c.what;
    EXPECT_EQ(f.num_frontballinright, 0) << c.what;
    EXPECT_EQ(f.TheirPlayer_FrontOfMe, 13) << c.what;
    EXPECT_EQ(f.TheirPlayer_BehindOfMe, 17) << c.what;
  }
  // Worked angles from the agent: atan2(2, 5) = 21.8 degrees lies inside the cone about 20;
  // atan2(-1, 9) = -6.3 lies inside the cone about -10 while 15 at -26.6 does not; nothing lies
  // near 90, which gives -1.
  EXPECT_EQ(f.OppInMyCone(20, 10), 13) << "13 lies at 21.8 degrees";
  EXPECT_EQ(f.OppInMyCone(-10, 10), 16) << "16 at -6.3, 15 at -26.6";
  EXPECT_EQ(f.OppInMyCone(90, 10), -1);
}

TEST_F(FieldTest, OppInMyConeSkipsUnidentifiedOpponents) {
  // The unidentified opponent at (5, 0), numbered 45, is the nearest in front, yet the cone search
  // returns the numbered opponent 8 (19) behind it.
  listUnknown(wm::UnknownTheirPlayerList, unknown_[0], {5, 0});
  testsupport::PlacePlayer(wm::TheirPlayer(8), {12, 1});
  f.SetArounds();
  ASSERT_EQ(f.TheirPlayers_InFrontofme[0], 45);
  EXPECT_EQ(f.OppInMyCone(0, 20), 19);
}

TEST_F(FieldTest, AnUnseenGoalkeeperIsPutInItsGoal) {
  struct Case {
    UNum theirgoalie;
    float conf;
    Vector want;
    const char* what;
  };
  // Opponent 1 is moved to (40, 0) only when the goalkeeper's number is unknown and its confidence
  // is as low as 0.05; at 0.2, or with theirgoalie set, the placed position stays.
  const Case cases[] = {
      {-1, 0.05f, {40, 0}, "goalkeeper unknown and opponent 1 long unseen"},
      {-1, 0.2f, {10, 10}, "opponent 1 seen not so long ago"},
      {4, 0.05f, {10, 10}, "goalkeeper known"},
  };
  for (const Case& c : cases) {
    testsupport::PlacePlayer(wm::TheirPlayer(1), {10, 10}, c.conf);
    f.theirgoalie = c.theirgoalie;
    f.SetArounds();
    EXPECT_EQ(wm::TheirPlayer(1).pos, c.want) << c.what;
  }
}

TEST_F(FieldTest, Counts) {
  // Opponents by distance from the agent: 16 (3 m), 13 (6 m), 20 (9 m).
  testsupport::PlacePlayer(wm::TheirPlayer(5), {3, 0});
  testsupport::PlacePlayer(wm::TheirPlayer(2), {0, 6});
  testsupport::PlacePlayer(wm::TheirPlayer(9), {-9, 0});
  testsupport::PlacePlayer(wm::MyPlayer(4), {3, -2});   // 2 m from opponent 5
  testsupport::PlacePlayer(wm::MyPlayer(1), {20, 5});  // the own goalkeeper's number
  f.SetArounds();

  struct Case {
    int got, want;
    const char* what;
  };
  const Case cases[] = {
      {f.NumOpponentsWithin(6.0f), 2, "leading part within 6, inclusive"},
      {f.NumOpponentsWithin(2.9f), 0, "none that near"},
      {f.NumTeammatesWithin(4.0f), 1, "team-mates within 4"},
      {f.NumOpponentsWithin(3.0f, Vector(3, 3)), 0, "strictly within: 16, exactly 3 away, is not"},
      {f.NumOpponentsWithin(3.01f, Vector(3, 3)), 1, "16 just inside"},
      {f.NumOpponentsWithin(4.25f, Vector(3, 3)), 2, "and 13"},
      {f.NumOpponentsWithin(2.0f, 45.0f, 10.0f, 135.0f), 1, "beyond 2, counter-clockwise from 45 to 135: 13"},
      {f.NumOpponentsWithin(2.0f, 135.0f, 10.0f, 45.0f), 2, "the other arc: 16 and 20"},
      {f.NumOpponentsWithin(4.0f, -60.0f, 8.0f, 120.0f), 1, "between 4 and 8 only: 13"},
      {f.NumOpponentsInCone(0.0f, 10.0f, 10.0f), 1, "own cone along +x"},
      {f.NumOpponentsInCone(90.0f, 10.0f, 180.0f), 1, "16 and 20, 90 degrees off, are outside"},
      {f.NumOpponentsInCone(90.0f, 5.0f, 200.0f), 1, "only the leading part within 5"},
      {f.NumTeammatesInCone(-34.0f, 5.0f, 10.0f), 1, "team-mate 4"},
      {f.NumOpponentsInCone(Vector(0, 0), 0.0f, 3.0f, 10.0f), 0, "distance is strict"},
      {f.NumOpponentsInCone(Vector(0, 0), 0.0f, 3.01f, 0.0f), 1, "width 0 keeps the exact direction"},
      {f.NumOpponentsInCone(Vector(-2, 0), 180.0f, 8.0f, 10.0f), 1, "cone across 180 from (-2, 0)"},
      {f.NumOpponentsInCone(Vector(0, 0), 0.0f, 100.0f, 361.0f), 3, "width 361 takes every direction"},
      {f.NumNoneGoalieTeammatesInCone(Vector(0, 0), Vector(40, 10), 10.0f), 0, "the goalkeeper's number skipped"},
      {f.NumTeammatesInCone(Vector(0, 0), 14.0f, 40.0f, 10.0f), 1, "not skipped here"},
      {f.NumOppWithin(Rect(-1, 10, -1, 10)), 2, "leading part inside the rectangle"},
      {f.NumOppWithin(Rect(-10, -5, -1, 1)), 0, "stops at the first outside"},
      {f.opplayerfree(16) ? 1 : 0, 0, "team-mate 4 is 2 m from opponent 5"},
      {f.opplayerfree(13) ? 1 : 0, 1, "nobody within 3 of opponent 2"},
      {f.BallInCone(Vector(0, 0), 0.0f, 21.0f, 2.0f) ? 1 : 0, 1, "ball straight ahead"},
      {f.BallInCone(Vector(0, 0), 0.0f, 20.0f, 2.0f) ? 1 : 0, 0, "ball exactly at the distance"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST_F(FieldTest, ConesWrapAcrossTheSeam) {
  // Directions -175 and 175 from (10, 0), placed with exact trigonometry.
  const Vector from(10, 0);
  const float c = static_cast<float>(10 * std::cos(175 * M_PI / 180));
  const float s = static_cast<float>(10 * std::sin(175 * M_PI / 180));
  testsupport::PlacePlayer(wm::TheirPlayer(4), from + Vector(c, -s));
  testsupport::PlacePlayer(wm::MyPlayer(4), from + Vector(c, s));
  f.SetArounds();
  struct Case {
    int got, want;
    const char* what;
  };
  const Case cases[] = {
      {f.NumOpponentsInCone(from, 170, 20, 30.1f), 1, "-175 is 15 degrees from 170"},
      {f.NumOpponentsInCone(from, 170, 20, 29.9f), 0, "but not within 14.95"},
      {f.NumNoneGoalieOpponentsInCone(from, -170, 20, 30), 1, "5 degrees from -170"},
      {f.NumTeammatesInCone(from, -170, 20, 30.1f), 1, "team-mate at 175 from -170"},
      {f.NumOpponentsInCone(Vector(0, 0), 0, 30, 10), 0, "seen from the agent it lies elsewhere"},
      // The plain forms never count across the seam.
      {f.NumOpponentsInConePlain(from, 170, 20, 30.1f), 0, "-175 is 345 from 170 without wrapping"},
      {f.NumOpponentsInConePlain(from, -170, 20, 10.1f), 1, "but 5 from -170 on the same side"},
      {f.NumNoneGoalieOpponentsInConePlain(from, 179, 20, 360), 0, "half of 360 is still short of 354"},
      {f.NumTeammatesInConePlain(from, -170, 20, 30.1f), 0, "team-mate at 175 is 345 from -170"},
      {f.NumNoneGoalieTeammatesInConePlain(from, 170, 20, 10.1f), 1, "but 5 from 170"},
      {f.NumOpponentsInConePlain(from, 0, 20, 361), 1, "361 about 0 takes every direction"},
      {f.NumOpponentsInConePlain(from, 90, 20, 361), 0, "about 90 it misses -175, 265 away"},
      {f.NumOpponentsInConePlain(from, -175, 10, 0.1f), 0, "the distance stays strict"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST_F(FieldTest, PlainConeFromTheAgentKeepsTheSeam) {
  // An opponent at 175 from the agent: a cone along -179 of width 120 does
  // not hold it without wrapping, and does with wrapping.
  testsupport::PlacePlayer(wm::TheirPlayer(6), Polar2Vector(5, 175));
  f.SetArounds();
  EXPECT_EQ(f.NumOpponentsInConePlain(Vector(0, 0), -179, 8, 120), 0);
  EXPECT_EQ(f.NumOpponentsInCone(Vector(0, 0), -179, 8, 120), 1);
}

TEST_F(FieldTest, ReadsPastTheVisibleCountGiveThePlaceholder) {
  // A cycle with two opponents and a team-mate, then one with one opponent
  // and none: the storage still holds the earlier numbers.
  testsupport::PlacePlayer(wm::TheirPlayer(2), {3, 0});
  testsupport::PlacePlayer(wm::TheirPlayer(3), {6, 0});
  testsupport::PlacePlayer(wm::MyPlayer(4), {2, 2});
  f.SetArounds();
  ASSERT_EQ(&f.TheirPlayer_Close2Me(1), &wm::TheirPlayer(3));
  // Confidence 0 drops both players from the second cycle's lists while their numbers stay in the
  // arrays, so every accessor must check the index against the visible count.
  testsupport::PlacePlayer(wm::TheirPlayer(3), {6, 0}, 0.0f);
  testsupport::PlacePlayer(wm::MyPlayer(4), {2, 2}, 0.0f);
  f.SetArounds();
  ASSERT_EQ(f.Num_TheirVisiblePlayers(), 1);
  ASSERT_EQ(f.TheirPlayers_Close2Me[1], 14) << "the stale entry is still stored";
  Player* const null = &wm::NULLPLAYER;
  EXPECT_EQ(&f.TheirPlayer_Close2Me(0), &wm::TheirPlayer(2));
  EXPECT_EQ(&f.TheirPlayer_Close2Me(1), null);
  // The number form of a read past the count gives 0 rather than the stale 14.
  EXPECT_EQ(f.NOoftheirplayercloseme(1), 0);
  EXPECT_EQ(&f.TheirPlayer_Close2Ball(1), null);
  EXPECT_EQ(&f.TheirPlayer_InFront(1), null);
  EXPECT_EQ(&f.TheirPlayer_InBehind(1), null);
  EXPECT_EQ(&f.MyPlayer_Close2Me(0), null);
  EXPECT_EQ(f.MyPlayer_Close2Me2(0), 0);
  EXPECT_EQ(&f.GetPlayer_Close2Me(1), null);
  EXPECT_EQ(&f.TheirPlayer_Close2Player(4, 1), null);
  // The interception ranking belongs to the skill layer and is global; the test writes 13 and 14
  // into it, and 14 sits past the visible count.
  UNum* const byCycles = Skill::interception.TheirPlayers_Interception;
  byCycles[0] = 13;
  byCycles[1] = 14;
  EXPECT_EQ(&f.TheirPlayer_CtrlOfBall(0), &wm::TheirPlayer(2));
  EXPECT_EQ(&f.TheirPlayer_CtrlOfBall(1), null);
  // The ranking is cleared so the written numbers do not reach later tests.
  byCycles[0] = byCycles[1] = 0;
}

TEST_F(FieldTest, IsBlocked) {
  struct Case {
    UNum opponent;  // the number asked about
    Vector mate;    // where team-mate 3 stands
    bool agent_there;
    bool blocked;
    const char* what;
  };
  const Case cases[] = {
      {20, {-42, 0}, false, true, "team-mate between opponent 9 and the own goal"},
      {20, {-38, 0}, false, false, "team-mate behind him"},
      {20, {-42, 5}, false, false, "team-mate off the cone"},
      {20, {-44, 0}, false, false, "team-mate beyond block_dist"},
      {20, {10, 10}, true, false, "the agent itself does not count"},
      {45, {-42, 0}, false, true, "an unidentified opponent keeps its number"},
      {0, {-42, 0}, false, false, "no player"},
      {100, {-42, 0}, false, false, "no player"},
  };
  for (const Case& c : cases) {
    // Each case restarts the scene and empties the unidentified list, because the list only grows
    // and positions from the previous case would otherwise remain.
    testsupport::ResetScene(7, 100);
    wm::UnknownTheirPlayerList.numplayers = 0;
    testsupport::PlacePlayer(wm::TheirPlayer(9), {-40, 0});
    // An unidentified opponent at the same spot as opponent 9 checks that number 45 is judged like
    // a numbered one.
    listUnknown(wm::UnknownTheirPlayerList, unknown_[0], {-40, 0});
    testsupport::PlacePlayer(wm::MyPlayer(3), c.mate);
    if (c.agent_there) testsupport::PlaceSelf({-42, 0});
    f.SetArounds();
    EXPECT_EQ(f.IsBlocked(c.opponent), c.blocked) << c.what;
  }
}

TEST_F(FieldTest, IsBlockedForATeammate) {
  testsupport::PlacePlayer(wm::MyPlayer(3), {30, 0});
  testsupport::PlacePlayer(wm::MyPlayer(5), {32, 1});
  testsupport::PlacePlayer(wm::MyPlayer(6), {-30, 0});
  // Confidence 0.5 leaves team-mate 8 without a valid position.
  testsupport::PlacePlayer(wm::MyPlayer(8), {-30, 20}, 0.5f);
  f.SetArounds();
  EXPECT_TRUE(f.IsBlocked(3)) << "team-mate 5 stands toward their goal";
  EXPECT_FALSE(f.IsBlocked(6)) << "a team-mate never blocks itself";
  EXPECT_FALSE(f.IsBlocked(8)) << "without a valid position";
}

TEST_F(FieldTest, FitPosDegree) {
  struct Case {
    Vector target;
    float radius, want;
    const char* what;
  };
  const Case cases[] = {
      {{3, 0}, 0.5f, 1.0f / 17.0f, "radius below 1 counts as 1"},
      {{0.9f, 0}, 0.5f, 1.0f, "inside the radius"},
      {{4, 0}, 2.0f, 1.0f / 5.0f, "twice the radius"},
      {{2, 0}, 2.0f, 1.0f, "exactly the radius"},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(f.FitPosDegree(Vector(0, 0), c.target, c.radius), c.want) << c.what;
  testsupport::PlacePlayer(wm::MyPlayer(4), {10, 0});
  // Team-mate 4 at (10, 0) is 3 m from (13, 0), the same case as the first row, so the number form
  // measures from that player's position.
  EXPECT_FLOAT_EQ(f.FitPosDegree(4, Vector(13, 0), 0.5f), 1.0f / 17.0f);
}

TEST(FieldSensitivity, ProbeNetworksSeeTheScaledPosition) {
  // One purelin unit echoing input 0 or input 1.
  constexpr const char* kEchoX = "2\n2 1\n0\n1\n0\npurelin\n";
  constexpr const char* kEchoY = "2\n2 1\n0\n0\n1\npurelin\n";
  struct Case {
    bool defensive;
    const char* net;
    Vector pos;
    float want;
    const char* what;
  };
  // Defensive inputs are x / 52.5 and |y| / 34, with the output mapped as (out - 0.1) * 1.25;
  // offensive inputs are x / 52.5 and |y| / 35, mapped as out * 0.5 * 1.111 + 0.5. For example x =
  // -26.25 gives -0.5, which maps to about 0.222.
  const Case cases[] = {
      {true, kEchoX, {26.25f, -10}, (0.5f - 0.1f) * 1.25f, "x over 52.5"},
      {true, kEchoY, {0, -17}, (0.5f - 0.1f) * 1.25f, "|y| over 34"},
      {false, kEchoX, {-26.25f, 3}, -0.5f * 0.5f * 1.111f + 0.5f, "x over 52.5"},
      {false, kEchoY, {0, 17.5f}, 0.5f * 0.5f * 1.111f + 0.5f, "|y| over 35"},
  };
  for (const Case& c : cases) {
    Field field;
    BPN& net = c.defensive ? field.DF_SensitivityNet : field.OffSensitivityNet;
    ASSERT_TRUE(net.RestoreNetFromString(c.net)) << c.what;
    const float got = c.defensive ? field.GetDefensiveSensitivity(c.pos) : field.GetOffensiveSensitivity(c.pos);
    EXPECT_NEAR(got, c.want, 1e-6) << c.what;
  }
  // Without a net the last output stands.
  Field field;
  // With no net restored the stored output 0.5 is mapped the same way: the defensive form returns
  // 0.5 and the offensive form about 0.778.
  field.sensitivity_output = 0.5;
  EXPECT_NEAR(field.GetDefensiveSensitivity(Vector(10, 10)), 0.5f, 1e-6);
  EXPECT_NEAR(field.GetOffensiveSensitivity(Vector(10, 10)), 0.5 * 0.5 * 1.111 + 0.5, 1e-6);
}

TEST_F(FieldTest, ThreatIsAnOpponentsDefensiveSensitivity) {
  // Both players carry 0.7, yet only opponent 4 (15) returns it; a team-mate's number and 0 give
  // 0.
  wm::TheirPlayer(4).defsensitivity.Setdata(0.7f, 100);
  wm::MyPlayer(4).defsensitivity.Setdata(0.7f, 100);
  EXPECT_FLOAT_EQ(f.CalcThreat(15), 0.7f);
  EXPECT_FLOAT_EQ(f.CalcThreat(4), 0.0f);
  EXPECT_FLOAT_EQ(f.CalcThreat(0), 0.0f);
}

TEST_F(FieldTest, InitializeSetsGoalkeepersAndTheShootableArea) {
  struct Case {
    bool goalie;
    int my_number, goalie_number;
    UNum mygoalie;
    const char* what;
  };
  const Case cases[] = {
      {true, 5, 1, 5, "the agent keeps goal"},
      {false, 5, 1, 1, "the configured goalkeeper"},
      {false, 1, 1, -1, "the agent has the goalkeeper's number but is not one"},
  };
  for (const Case& c : cases) {
    // Initialize reads the agent's number, its goalkeeper flag and the configured goalkeeper
    // number, so all three are set before each call; theirgoalie is set to 3 beforehand to show it
    // is reset to -1.
    Agent::MyNumber = c.my_number;
    wm::Self.Is_goalie = c.goalie;
    FieldParam::FP_goalie_number = c.goalie_number;
    f.theirgoalie = 3;
    f.Initialize();
    EXPECT_EQ(f.mygoalie, c.mygoalie) << c.what;
    EXPECT_EQ(f.theirgoalie, -1) << c.what;
  }
  // The shootable area reaches from x = 17.5 to the goal line at 52.5, with y = -34 and 34 inside.
  EXPECT_TRUE(f.WithInShootableArea(Vector(17.5f, -34)));
  EXPECT_TRUE(f.WithInShootableArea(Vector(52.5f, 34)));
  EXPECT_FALSE(f.WithInShootableArea(Vector(17.4f, 0)));
  // The last case left mygoalie at -1, which is not valid; 11 is.
  EXPECT_FALSE(f.IsValidmygoalie());
  f.mygoalie = 11;
  EXPECT_TRUE(f.IsValidmygoalie());
}

}  // namespace
