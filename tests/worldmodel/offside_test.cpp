/*
 * Tests the offside line of Field and the checks built on it: whether the agent is offside or will
 * be, guessed offside, the last-defender lines, and the play-mode zones the agent may not enter.
 * It also tests the per-sector danger of unseen opponents. Each test builds global state through
 * the support helpers: StartScene in SetUp, EndScene in TearDown, and ResetScene with a placed
 * ball and players for each table case. Field caches its results per cycle, so every case first
 * advances wm::situation.CurrentTime; otherwise a case would read the previous case's answer.
 * DirectionDangerTest adds tracked but unseen opponents, each with a region of possible bearings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "runtime/client_param.h"
#include "tests/support/field_scene.h"
#include "worldmodel/direction_danger.h"
#include "worldmodel/field.h"
#include "worldmodel/wm.h"

namespace {

// Shared scene setup for the offside checks and, through DirectionDangerTest, the direction danger
// checks.
class OffsideTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartScene(7, 100);
    // The ball sits at (-20, 0) with confidence 0.5, which the tests below treat as not valid.
    testsupport::PlaceBall({-20, 0}, 0.5f);
  }
  void TearDown() override { testsupport::EndScene(); }

  // Moves on to the next cycle: the per-cycle caches start afresh.
  void nextCycle() { ++wm::situation.CurrentTime; }

  // A reference to the global field whose caches the tests read.
  Field& f = wm::FieldInfo;
};

TEST_F(OffsideTest, OffsideLine) {
  struct Opp {
    int no;
    float x;
    float conf;
    bool heard;
  };
  struct Case {
    std::vector<Opp> opponents;
    UNum theirgoalie;
    Vector ball;
    float line;
    int deepest;  // Behindestopp of the cycle, 0 when none
    const char* what;
  };
  // With the goalkeeper unknown, opponent 1 is left out, so opponent 2 gives 30. Naming 5 as
  // goalkeeper lets opponent 1 count, giving 40. A position at confidence 0.5 that was not heard
  // is dropped, while a heard one at confidence 0 counts, giving 12. A ball at 30 ahead of an
  // opponent at 25 sets the line while Behindestopp stays 3.
  const Case cases[] = {
      {{}, -1, {-20, 0}, 0, 0, "nobody known, ball behind: 0"},
      {{}, -1, {10, 0}, 10, 0, "nobody known: the ball's x"},
      {{{1, 40, 1, false}, {2, 30, 1, false}}, -1, {-20, 0}, 30, 2, "goalkeeper unknown: opponent 1 never counts"},
      {{{1, 40, 1, false}, {5, 45, 1, false}}, 5, {-20, 0}, 40, 1, "the known goalkeeper is left out instead"},
      {{{3, 20, 0.5f, false}, {4, 12, 0, true}}, -1, {-20, 0}, 12, 4, "heard this cycle counts, stale does not"},
      {{{3, -5, 1, false}}, -1, {-20, 0}, 0, 0, "all in their own half: 0"},
      {{{3, 25, 1, false}}, -1, {30, 0}, 30, 3, "not behind the ball"},
  };
  for (const Case& c : cases) {
    nextCycle();
    // ResetScene, stamped with the new time, clears the previous case's placements.
    testsupport::ResetScene(7, wm::situation.CurrentTime);
    testsupport::PlaceBall(c.ball, 0.5f);
    for (const Opp& o : c.opponents) {
      Player& p = wm::TheirPlayer(o.no);
      testsupport::PlacePlayer(p, {o.x, 0}, o.conf);
      // heard_pos decides whether a position that is not current still counts.
      p.heard_pos = o.heard;
    }
    // -1 is the value the cases use for an unknown goalkeeper.
    f.theirgoalie = c.theirgoalie;
    EXPECT_FLOAT_EQ(f.GetOffsideLine(), c.line) << c.what;
    const Time now = wm::situation.CurrentTime;
    // Behindestopp is read only when it is known for this cycle, and 0 is used otherwise.
    EXPECT_EQ(f.Behindestopp.IsDataKnown(now) ? f.Behindestopp.Data(now) : 0, c.deepest) << c.what;
  }
}

TEST_F(OffsideTest, AFreeBallRaisesTheLineToWhereItWillBeControlled) {
  // The ball is at x 10, but a free ball expected to be intercepted at x 35 puts the line at 35.
  testsupport::PlaceBall({10, 0}, 1.0f);
  wm::ball.speed_conf = 1.0f;
  wm::situation.BallFree = true;
  wm::situation.most_promising_controller = 15;
  wm::situation.next_interception_point = Vector(35, 3);
  EXPECT_FLOAT_EQ(f.GetOffsideLine(), 35);

  nextCycle();
  testsupport::PlaceBall({10, 0}, 0.5f);  // no longer valid
  // With the ball invalid and no opponents, the line falls back to the ball's x of 10.
  EXPECT_FLOAT_EQ(f.GetOffsideLine(), 10);
}

TEST_F(OffsideTest, TheLineIsComputedOncePerCycle) {
  testsupport::PlacePlayer(wm::TheirPlayer(3), {20, 0});
  // The 20 is stored for the cycle, so moving opponent 3 to 30 shows up only after nextCycle.
  EXPECT_FLOAT_EQ(f.GetOffsideLine(), 20);
  testsupport::PlacePlayer(wm::TheirPlayer(3), {30, 0});
  EXPECT_FLOAT_EQ(f.GetOffsideLine(), 20) << "same cycle: cached";
  nextCycle();
  EXPECT_FLOAT_EQ(f.GetOffsideLine(), 30);
}

TEST_F(OffsideTest, IsOffsideAndWillOffside) {
  testsupport::PlacePlayer(wm::TheirPlayer(3), {21, 0});
  struct Case {
    float now_x, before_x;
    bool offside, will;
    const char* what;
  };
  // Opponent 3 puts the line at 21. At 20.5 the agent counts as offside and at 19.9 it does not.
  // Willoffside needs the agent within 2 of the line both now and in the previous cycle, so 18.9,
  // which is 2.1 behind, in either cycle rules it out.
  const Case cases[] = {
      {20.5f, 20.5f, true, true, "0.5 behind a line at 21"},
      {19.9f, 19.9f, false, true, "within 2 of the line, now and before"},
      {20.5f, 18.9f, true, false, "was more than 2 behind last cycle"},
      {18.9f, 20.5f, false, false, "is more than 2 behind now"},
  };
  for (const Case& c : cases) {
    testsupport::PlaceSelf({c.now_x, 0});
    // The previous cycle's place comes from the gpos history, which Willoffside reads.
    wm::Self.gpos.Setdata(Vector(c.before_x, 0), wm::situation.CurrentTime - 1);
    EXPECT_EQ(f.IsOffside(), c.offside) << c.what;
    EXPECT_EQ(f.Willoffside(), c.will) << c.what;
  }
  testsupport::PlaceSelf({20.5f, 0});
  wm::Self.gpos.Setdata(Vector(20.5f, 0), wm::situation.CurrentTime - 1);
  // A ball seen at 25, ahead of the agent, with full confidence clears Willoffside, while the same
  // ball at confidence 0.9 does not.
  testsupport::PlaceBall({25, 0}, 1.0f);
  EXPECT_FALSE(f.Willoffside()) << "the ball seen ahead of the agent";
  testsupport::PlaceBall({25, 0}, 0.9f);
  EXPECT_TRUE(f.Willoffside()) << "ahead but not seen this cycle";
  // Before cycle 5, Willoffside is false whatever the places.
  wm::situation.CurrentTime = 4;
  EXPECT_FALSE(f.Willoffside()) << "never before cycle 5";
}

TEST_F(OffsideTest, GuessOffside) {
  struct Opp {
    int no;
    float x, delta;
  };
  struct Case {
    Vector me, ball;
    std::vector<Opp> opponents;
    bool suspected;
    const char* what;
  };
  // pos_delta acts as each defender's uncertainty. At 22 with delta 1 the defender is at least at
  // 21, beyond the agent at 20. At 19.5 with delta 1 it lies between 18.5 and 20.5, so either
  // could hold. A second defender at 25 with delta 2 is at least at 23 and clears the suspicion.
  const Case cases[] = {
      {{-1, 0}, {-20, 0}, {{3, -2, 0}}, false, "in the own half"},
      {{20, 0}, {25, 0}, {{3, 22, 0}}, false, "the ball ahead of the agent"},
      {{20, 0}, {0, 0}, {{3, 22, 1}}, false, "the last defender surely beyond the agent"},
      {{20, 0}, {0, 0}, {{3, 19, 0}}, true, "the agent beyond the last defender"},
      {{20, 0}, {0, 0}, {{3, 19.5f, 1}}, true, "the defender may stand beyond, or not"},
      {{20, 0}, {0, 0}, {{3, 19, 0}, {4, 25, 2}}, false, "another defender surely beyond"},
      {{20, 0}, {0, 0}, {{2, 5, 0}}, true, "a defender far behind: the line's deepest opponent"},
  };
  for (const Case& c : cases) {
    nextCycle();
    testsupport::ResetScene(7, wm::situation.CurrentTime);
    testsupport::PlaceSelf(c.me);
    testsupport::PlaceBall(c.ball, 0.5f);
    for (const Opp& o : c.opponents) {
      Player& p = wm::TheirPlayer(o.no);
      testsupport::PlacePlayer(p, {o.x, 0});
      p.pos_delta = o.delta;
    }
    // SetArounds has to run before GuessOffside in each case.
    f.SetArounds();
    EXPECT_EQ(f.GuessOffside() > 0, c.suspected) << c.what;
    // Maybeoffside is expected to be true exactly when IsOffside holds or the guess is positive.
    EXPECT_EQ(f.Maybeoffside(), f.IsOffside() || c.suspected) << c.what;
  }
}

TEST_F(OffsideTest, LastDefenderAndAlternativeLines) {
  struct Opp {
    int no;
    float x;
    bool goalie;
  };
  struct Case {
    std::vector<Opp> opponents;
    Vector ball;
    float ball_conf;
    PlayMode mode;
    float opp_line, line1;
    const char* what;
  };
  const Case cases[] = {
      {{{2, 30, false}, {3, 40, false}, {4, 10, false}}, {0, 0}, 1, PM_Play_On, 30, 30, "second-largest x"},
      {{{2, 30, false}, {3, 48, true}, {4, 35, false}}, {0, 0}, 1, PM_Play_On, 35, 35,
       "a flagged goalkeeper: the largest of the others"},
      {{{2, -30, false}, {3, -10, false}}, {-40, 0}, 1, PM_Play_On, 0, 0, "never below 0"},
      {{{2, 30, false}}, {0, 0}, 1, PM_Play_On, 0, 0, "one opponent: no second"},
      {{{2, 30, false}, {3, 40, false}}, {33, 0}, 1, PM_Play_On, 30, 33, "the ball beyond the line"},
      {{{2, 30, false}, {3, 40, false}}, {33, 0}, 0.5f, PM_Play_On, 30, 30, "unless the ball is not valid"},
      {{{2, 30, false}, {3, 40, false}}, {-5, 0}, 1, PM_My_Kick_In, 30, 45, "own kick-in: at least 45"},
      {{{2, 30, false}, {3, 40, false}}, {-11, 0}, 1, PM_My_Kick_In, 30, 30, "kick-in from deep: not"},
      {{{2, 46, false}, {3, 50, false}}, {0, 0}, 1, PM_My_Kick_In, 46, 46, "a line beyond 45 stays"},
  };
  for (const Case& c : cases) {
    nextCycle();
    testsupport::ResetScene(7, wm::situation.CurrentTime);
    testsupport::PlaceBall(c.ball, c.ball_conf);
    for (const Opp& o : c.opponents) {
      testsupport::PlacePlayer(wm::TheirPlayer(o.no), {o.x, 0});
      wm::TheirPlayer(o.no).Is_goalie = o.goalie;
    }
    testsupport::PlacePlayer(wm::TheirPlayer(9), {51, 0}, 0.5f);  // stale: never counts
    wm::situation.playmode = c.mode;
    EXPECT_FLOAT_EQ(f.getOppOffsideLine(), c.opp_line) << c.what;
    EXPECT_FLOAT_EQ(f.Getoffsideline1(), c.line1) << c.what;
    const Time now = wm::situation.CurrentTime;
    // Getoffsideline1 also stores its value in offsideline1 for the current cycle.
    ASSERT_TRUE(f.offsideline1.IsDataKnown(now)) << c.what;
    EXPECT_FLOAT_EQ(f.offsideline1.Data(now), c.line1) << c.what;
  }
}

TEST_F(OffsideTest, RestrictedZones) {
  struct Case {
    PlayMode mode;
    Vector ball;
    float ball_conf;
    Vector pos;
    bool invalid;
    const char* what;
  };
  // An own kick-off forbids even x 0.1. Their kick-off forbids the area within 9.15 of a valid
  // ball (9.1 is invalid, 9.15 allowed), and without a valid ball only their half. Kick-in and
  // corner use the stored ball whatever its confidence. A free kick leaves 9.2 free, an offside
  // kick forbids 9.0, and a goal kick forbids their penalty area.
  const Case cases[] = {
      {PM_My_Kick_Off, {0, 0}, 1, {0.1f, 0}, true, "own kick-off: their half"},
      {PM_My_Kick_Off, {0, 0}, 1, {-0.1f, 0}, false, "own half"},
      {PM_Their_Kick_Off, {0, 0}, 1, {-9.15f, 0}, false, "9.15 from a valid ball is allowed"},
      {PM_Their_Kick_Off, {0, 0}, 1, {-9.1f, 0}, true, "9.1 is not"},
      {PM_Their_Kick_Off, {0, 0}, 0.5f, {-9.1f, 0}, false, "without a valid ball only the half counts"},
      {PM_Their_Kick_Off, {0, 0}, 0.5f, {1, 20}, true, "their half"},
      {PM_Their_Kick_In, {10, 34}, 0.5f, {10, 25}, true, "their kick-in: stored ball, valid or not"},
      {PM_Their_Corner_Kick, {52.5f, 34}, 1, {45, 30}, true, "corner"},
      {PM_Their_Free_Kick, {0, 0}, 1, {0, 9.2f}, false, "free kick: outside the buffer"},
      {PM_Their_Offside_Kick, {0, 0}, 1, {0, 9.0f}, true, "offside kick"},
      {PM_Their_Goal_Kick, {47, 0}, 1, {40, 10}, true, "their goal kick: their penalty area"},
      {PM_Their_Goal_Kick, {47, 0}, 1, {34, 10}, false, "outside it"},
      {PM_Play_On, {0, 0}, 1, {0, 1}, false, "play on: anywhere"},
      {PM_My_Free_Kick, {0, 0}, 1, {0, 1}, false, "own free kick: anywhere"},
  };
  for (const Case& c : cases) {
    wm::situation.playmode = c.mode;
    testsupport::PlaceBall(c.ball, c.ball_conf);
    EXPECT_EQ(f.IsInvalidZone(c.pos), c.invalid) << c.what;
  }
}

// ---------------------------------------------------------------------------
// Direction danger.

class DirectionDangerTest : public OffsideTest {
 protected:
  // Opponent no, not seen for a while but tracked, possibly within the
  // bearings mean +- half at distance radius around the agent.
  void ghost(int no, float radius, float mean, float half) {
    // Confidence 0.5 keeps the player unseen this cycle. The ring sector is stamped with the
    // current cycle, and regions from any other cycle are ignored, as the next test shows.
    Player& p = wm::TheirPlayer(no);
    testsupport::PlacePlayer(p, {radius, 0}, 0.5f);
    RingSector region;
    region.Set(radius, 2.0f, mean, half);
    p.domain.Setdata(region, wm::situation.CurrentTime);
    p.domain_time = wm::situation.CurrentTime;
  }

  std::vector<int> dangerousSectors() const {
    std::vector<int> sectors;
    // Lists the sector indices whose danger is above zero.
    for (int s = 0; s < DirectionDanger::kSectors; ++s) {
      if (f.dir_danger[s] > 0) sectors.push_back(s);
    }
    return sectors;
  }
};

TEST_F(DirectionDangerTest, CountsUnseenOpponentsPerSector) {
  ghost(2, 20, 0, 10);    // 350 .. 10: across the seam
  ghost(3, 20, 90, 10);   // 80 .. 100
  ghost(4, 40.5f, 180, 5);  // too far to matter
  ghost(5, 20, 5, 1);     // 4 .. 6, inside sector 0
  testsupport::PlacePlayer(wm::TheirPlayer(6), {10, 10});  // seen: not a ghost
  ghost(8, 20, -90, 5);
  wm::TheirPlayer(8).pos_delta_valid = false;  // no longer tracked
  ghost(9, 20, -90, 5);
  wm::TheirPlayer(9).domain.Data(wm::situation.CurrentTime).ForceInValid();

  f.Update_dirdanger(0);
  // With 48 sectors of 7.5 degrees, ghost 2 covers 350..10, which gives sectors 46, 47, 0 and 1.
  // Ghost 3 covers 80..100, giving 10..13, and ghost 5 adds a second count to sector 0. Players 2,
  // 3 and 5 make the three ghosts.
  EXPECT_EQ(dangerousSectors(), (std::vector<int>{0, 1, 10, 11, 12, 13, 46, 47}));
  EXPECT_FLOAT_EQ(f.dir_danger[0], 2);
  EXPECT_FLOAT_EQ(f.dir_danger[47], 1);
  EXPECT_EQ(f.Ghosts.Num_datas(), 3);
  EXPECT_FLOAT_EQ(f.DirDanger(-5), 1) << "-5 lies in sector 47";
  EXPECT_FLOAT_EQ(f.DirDanger(3), 2);
  EXPECT_FLOAT_EQ(f.DirDanger(-20, 15), 1) << "sectors 43 .. 47: the largest";
  EXPECT_FLOAT_EQ(f.DirDanger(355, 10), 2) << "across the seam";
  EXPECT_FLOAT_EQ(f.DirDanger(200, 10), 0);

  nextCycle();
  f.Update_dirdanger(0);
  EXPECT_TRUE(dangerousSectors().empty()) << "regions of another cycle do not count";
  EXPECT_EQ(f.Ghosts.Num_datas(), 0);
}

TEST_F(DirectionDangerTest, SectorsStayInsideTheArrays) {
  struct Case {
    int divisions;
    float division;
    float dir;
    int sector;
    const char* what;
  };
  const Case cases[] = {
      {48, 7.5f, 359.9f, 47, "last sector"},
      {48, 7.5f, -0.1f, 47, "negative directions wrap"},
      {48, 7.5f, 360.0f, 0, "a full turn is sector 0"},
      {100, 3.6f, 359.0f, 47, "more divisions than the arrays hold: clamped to 48"},
      {48, 1.0f, 200.0f, 47, "a width that disagrees with the count"},
      {24, 15.0f, 359.0f, 23, "24 sectors of 15 degrees"},
      {0, 0.0f, 90.0f, 0, "no divisions: one sector"},
      {48, 0.0f, 90.0f, 12, "no width: 360 over the count"},
      {48, 7.5f, NAN, 0, "not a number"},
  };
  for (const Case& c : cases) {
    ClientParam::num_divisions = c.divisions;
    ClientParam::division = c.division;
    // 359.9 / 7.5 lands in 47, -0.1 wraps to 359.9, and 360 wraps to 0. A count of 100 is held to
    // 48, and a width of 1 puts 200 past the end, so it is held to 47. No width gives 360 / 48 =
    // 7.5, so 90 lands in 12. NaN gives 0.
    EXPECT_EQ(DirectionDanger::SectorOf(c.dir), c.sector) << c.what;
    EXPECT_LE(DirectionDanger::NumSectors(), DirectionDanger::kSectors) << c.what;
  }
  // 24 sectors: a region across the seam marks the last and the first.
  ClientParam::num_divisions = 24;
  ClientParam::division = 15.0f;
  // With 15-degree sectors, the region 350..10 touches only sectors 23 and 0.
  ghost(2, 20, 0, 10);
  f.Update_dirdanger(0);
  EXPECT_EQ(dangerousSectors(), (std::vector<int>{0, 23}));
  // Many divisions: every loop stops at the arrays' end.
  ClientParam::num_divisions = 1000;
  ClientParam::division = 0.36f;
  // The region spans 1..359, almost a full turn, with 1000 divisions asked for.
  ghost(3, 20, 180, 179);
  f.Update_dirdanger(0);
  // Initialize clears dir_danger, so nothing is left above zero.
  f.Initialize();
  EXPECT_TRUE(dangerousSectors().empty());
}

}  // namespace
