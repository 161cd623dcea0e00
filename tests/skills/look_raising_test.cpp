// Raising looks, the search for a lost ball and the assurance of a known
// one.
#include "skills/visual_system.h"

#include "tests/skills/view_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using viewtest::ExpectLooks;
using viewtest::kNow;
using viewtest::Look;

// Adds nothing of its own; the tests use ViewScene's visual system `vs` and its helpers for
// capturing looks and the designated width.
class LookRaising : public viewtest::ViewScene {};

// Each case raises a ball look at 30 degrees with priority 1. The expected looks show that a
// spread of exactly 2 splits it into a middle look and looks 2 degrees to each side. A spread of
// 1.9, 0 or NaN keeps one look.
TEST_F(LookRaising, SpreadFromTwoDegreesRaisesThreeLooks) {
  struct Case { float distribute; std::vector<Look> looks; const char* what; };
  const Case cases[] = {
      {1.9f, {{30, 1}}, "below two: one look at full priority"},
      {2.0f, {{28, 0.4f}, {30, 0.7f}, {32, 0.4f}}, "two: the middle and both sides"},
      {0, {{30, 1}}, "no spread"},
      {std::nanf(""), {{30, 1}}, "a spread that is not a number"},
  };
  for (const auto& c : cases) {
    // c.what labels the case in any failure message, because all cases share one loop.
    ExpectLooks(LooksOf([&] { vs.Raise(VO_ball, 30, c.distribute, 1.0f); }), c.looks, c.what);
  }
}

// The dash gives the body a command for this cycle, so the body is not free to turn toward the
// looks.
TEST_F(LookRaising, LooksBeyondTheNeckAndABusyBodyAreDropped) {
  // A dash keeps the body facing 0: the neck reaches 90 + 45 degrees each
  // way with a normal view.
  Command dash;
  dash.dash(50);
  Agent::mediator.enroll(dash, Action_run, 1.0f);
  Reach();
  // 180 and -136 lie just beyond the 135-degree reach on either side; 134 lies just inside it.
  vs.Raise(VO_route, 180, 1);
  vs.Raise(VO_route, -136, 1);
  vs.Raise(VO_route, 134, 1);
  ExpectLooks(Looks(), {{134, 1}}, "only the reachable direction");
}

// A concern of 0.09 gives 0 and one of 0.1 keeps its full value, so a concern below 0.1 is
// dropped. For 0.5 at confidence 0.25 the priority is 0.5 x sqrt(0.25) = 0.25, and a negative
// confidence gives 0.
TEST_F(LookRaising, PriorityOfAConcernGrowsWithTheRootOfItsConfidence) {
  struct Case { float concern, conf, priority; };
  const Case cases[] = {{0.09f, 1, 0}, {0.1f, 1, 0.1f}, {0.5f, 0.25f, 0.25f}, {0.5f, -0.5f, 0}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(vs.GetPriority(c.concern, c.conf), c.priority) << c.concern << " " << c.conf;
}

TEST_F(LookRaising, LostObjectIsLookedForInFourPoorlySeenDirections) {
  // About 0 with a spread of 30: -30, -10.02, 9.96 and 29.94.
  testsupport::SetAllDirConf(0.5f);
  ExpectLooks(LooksOf([&] { vs.Findforgetobj(VO_player, 0, 30, 2); }),
              {{-30, 1}, {-10.02f, 1}, {9.96f, 1}, {29.94f, 1}}, "all four, 2 x min(4 x 0.5, 1) x 0.5");

  // With confidence 0.9 in every direction, none of the four directions gets a look.
  testsupport::SetAllDirConf(0.9f);
  EXPECT_TRUE(LooksOf([&] { vs.Findforgetobj(VO_player, 0, 30, 2); }).empty()) << "well seen everywhere";

  // The field's confidence decides, not the coming sight's; a direction
  // in the coming sight is left out all the same.
  testsupport::SetAllDirConf(0.8f);
  // The coming sight at 30 degrees, 45 wide, covers 9.96 and 29.94 but not -10.02 or -30. At
  // confidence 0.8 the kept two get 1 x min(4 x 0.2, 1) x 0.5 = 0.4.
  vs.Vinfo_coming = true;
  vs.Vcominginfo_angle = 30;
  vs.Vcominginfo_width = 45;
  ExpectLooks(LooksOf([&] { vs.Findforgetobj(VO_player, 0, 30, 1); }), {{-30, 0.4f}, {-10.02f, 0.4f}},
              "the two directions outside the coming sight");
}

TEST_F(LookRaising, PlayerLooksFollowItsDomainOrItsErrorRadius) {
  testsupport::SetAllDirConf(0.5f);
  Player& p = wm::TheirPlayer(6);

  // The last argument is 0 here, and the test expects no look for such a player.
  testsupport::PlacePlayer(p, Vector(10, 0), 0);
  EXPECT_TRUE(LooksOf([&] { vs.Raiseplayer(p, 1); }).empty()) << "no estimate";

  // Its domain: a bearing band 20 +- 5 at 10 m; spread atan(1/10) + 5.
  testsupport::PlacePlayer(p, Vector(10, 0), 0.6f);
  RingSector dom;
  dom.Set(10, 1, 20, 5);
  p.domain.Setdata(dom, kNow);
  // 57.2958 converts radians to degrees, so the spread is about 5.71 + 5 = 10.71 and the looks
  // fall near 9.29, 20 and 30.71.
  const float spread = std::atan(0.1f) * 57.2958f + 5;
  ExpectLooks(LooksOf([&] { vs.Raiseplayer(p, 1); }), {{20 - spread, 0.4f}, {20, 0.7f}, {20 + spread, 0.4f}},
              "three looks about the domain's bearing");

  // Without a domain: its error radius of 2 m at 10 m, asin(2 / 10.001).
  p.domain = {};
  p.pos_deltas.Setdata(2, kNow);
  // asin(2 / 10.001) is about 11.54 degrees, so the four looks fall near -11.54, -3.85, 3.83 and
  // 11.51.
  const float seen = std::asin(2 / 10.001f) * 57.2958f;
  struct Case { Time last_seen; float spread; const char* what; };
  const Case cases[] = {
      {kNow - 3, seen, "last placed by sight"},
      {kNow - 5, seen + 10, "last placed by hearing: ten degrees wider"},
  };
  for (const auto& c : cases) {
    // The placement time stays at kNow - 3. Only the sight time moves: equal to the placement time
    // it counts as sight, older than it counts as hearing.
    p.original_postime = kNow - 3;
    p.update_seen_time = c.last_seen;
    ExpectLooks(LooksOf([&] { vs.Raiseplayer(p, 1); }),
                {{-c.spread, 0.5f}, {-0.334f * c.spread, 0.5f}, {0.332f * c.spread, 0.5f}, {0.998f * c.spread, 0.5f}},
                c.what);
  }
  // Player 99 is looked up through GetPlayer and raises nothing.
  EXPECT_TRUE(LooksOf([&] { vs.Raiseplayer(wm::GetPlayer(99), 1); }).empty()) << "the placeholder player";
}

// A ball 10 m ahead of the agent whose position is known only from
// `age` cycles ago.
class BallSearch : public viewtest::ViewScene {
 protected:
  // A validity of 0 means the ball's path is not trusted, the case the search applies to.
  void LoseBall(float conf, Time age) {
    testsupport::PlaceBall(Vector(10, 0), conf);
    wm::ball.original_postime = kNow - age;
    vs.b_validt = 0;
  }
};

// The spread is 2 x max(20, atan(1.5 x age / 10)) in degrees. At age 2, 0.3 is below tan 20 (about
// 0.364), so it stays 40. At age 3, atan(0.45) is about 24.23, which gives about 48.46.
TEST_F(BallSearch, BallLookWidensWithTheTimeSinceTheBallWasPlaced) {
  testsupport::SetAllDirConf(0.5f);
  struct Case { Time age; float spread; const char* what; };
  const Case cases[] = {
      {0, 40, "placed this cycle: the smallest spread"},
      {2, 40, "1.5 x 2 / 10 is still below tan 20"},
      {3, 2 * std::atan(0.45f) * 57.2958f, "1.5 x 3 / 10 is beyond it"},
  };
  for (const auto& c : cases) {
    LoseBall(0.75f, c.age);
    bool took = false;
    const auto looks = LooksOf([&] { took = vs.FindBall(); });
    EXPECT_TRUE(took) << c.what;
    ExpectLooks(looks, {{-c.spread, 4}, {0, 7}, {c.spread, 4}}, c.what);
    // -1 means FindBall designated no view width for this cycle.
    EXPECT_EQ(Designated(), -1) << c.what;
  }
}

TEST_F(BallSearch, SearchAppliesToALostBallOrABackFacingAwayFromIt) {
  struct Case {
    UNum me;
    float conf;
    int validity;
    AngleDeg facing;
    float ball_x;
    bool applies;
    const char* what;
  };
  const Case cases[] = {
      {7, 0.76f, 0, 0, 10, true, "unsure and no trusted path"},
      {7, 0.76f, 1, 0, 10, false, "unsure but its path is trusted"},
      {7, 0.77f, 0, 0, 10, false, "valid"},
      {5, 0.89f, 3, 180, 5.1f, true, "a back facing away with the ball ahead"},
      {5, 0.89f, 3, 180, 5, false, "the ball not more than 5 ahead"},
      {5, 0.9f, 3, 180, 10, false, "the ball sure enough"},
      {5, 0.89f, 3, 90, 10, false, "not facing away"},
      {6, 0.89f, 3, 180, 10, false, "not a back's number"},
  };
  for (const auto& c : cases) {
    Agent::MyNumber = c.me;
    testsupport::SetBody(c.facing);
    testsupport::PlaceBall(Vector(c.ball_x, 0), c.conf);
    // The ball is placed this cycle, so its age plays no part in these cases.
    wm::ball.original_postime = kNow;
    vs.b_validt = c.validity;
    bool took = true;
    const auto looks = LooksOf([&] { took = vs.FindBall(); });
    EXPECT_EQ(took, c.applies) << c.what;
    EXPECT_EQ(looks.empty(), !c.applies) << c.what;
  }
}

// At confidence 0.39 the ball look, whose middle had raw priority 7 in the widening test, is
// absent. Only the twelve scan directions are raised, with a wide view.
TEST_F(BallSearch, AnUnsureBallIsSoughtByTheTwelveDirectionScan) {
  testsupport::SetAllDirConf(0.5f);
  LoseBall(0.39f, 0);
  const auto looks = LooksOf([&] { EXPECT_TRUE(vs.FindBall()); });
  ASSERT_EQ(looks.size(), 12u);
  for (const auto& l : looks) EXPECT_NE(l.raw, 7) << "no ball look";
  EXPECT_EQ(Designated(), VW_Wide);

  // Seen well around or in the coming sight, the look at the ball gives
  // way to the scan as well.
  testsupport::SetAllDirConf(0.85f);
  LoseBall(0.7f, 0);
  // Marking the ball forgotten at confidence 0.7, with every direction at 0.85, still leads to the
  // full scan.
  wm::ball.forgot = true;
  EXPECT_EQ(LooksOf([&] { vs.FindBall(); }).size(), 12u);
}

TEST_F(BallSearch, ScanWeighsTheRecommendedDirectionMost) {
  testsupport::SetAllDirConf(0.5f);
  // The band from 85 to 95 is marked well seen, which drops the 90-degree direction (i == 3) from
  // the scan.
  SetConf(85, 95, 0.91f);
  const auto looks = LooksOf([&] { vs.DoSeek(2, 0); });
  // 0, 30, 60, 120 ... 330: |i - 6| x 0.8 / 12 x 2 + 0.45, doubled; 90 is
  // seen well enough.
  std::vector<Look> expected;
  for (int i = 0; i < 12; ++i) {
    if (i == 3) continue;
    // At 0 degrees (i = 0): 6 x 0.8 / 12 x 2 + 0.45 = 1.25, doubled to 2.5. At 180 (i = 6) only 2
    // x 0.45 = 0.9 remains.
    expected.push_back({NormalizeAngle(30.0f * i), 2 * (std::abs(i - 6) * 0.8f / 12 * 2 + 0.45f)});
  }
  // NormalizeAngle puts 210 to 330 at -150 to -30, so the expected list is sorted by angle before
  // the comparison.
  std::sort(expected.begin(), expected.end(), [](const Look& a, const Look& b) { return a.angle < b.angle; });
  ExpectLooks(looks, expected, "eleven directions");
}

TEST_F(BallSearch, BodyTurnsRoundEveryThirdCycleWithoutASight) {
  struct Case { bool goalie; std::vector<int> turns; const char* what; };
  const Case cases[] = {
      {false, {2, 5, 8}, "counter values 2, 5 and 8"},
      {true, {}, "the goalkeeper keeps facing the field"},
  };
  for (const auto& c : cases) {
    ClientParam::goalie = c.goalie;
    // -1 means no new sight has been counted yet. The turns at cycles 2, 5 and 8 follow from this
    // start.
    wm::situation.lastNewSightCounter = -1;
    testsupport::SetBody(30);
    std::vector<int> turns;
    for (Time t = kNow; t < kNow + 10; ++t) {
      wm::situation.CurrentTime = t;
      // The queue is cleared every cycle, so Commands() shows only what DoSeek enrolled in that
      // cycle.
      ClearMediator();
      Reach();
      vs.DoSeek();
      for (const auto& cmd : Commands()) {
        if (cmd.action == Action_turnto) {
          EXPECT_EQ(cmd.type, CMD_turn) << c.what;
          EXPECT_FLOAT_EQ(cmd.raw, 5) << c.what;
          turns.push_back(static_cast<int>(t - kNow));
        }
      }
      EXPECT_EQ(Designated(), VW_Wide) << c.what;
    }
    EXPECT_EQ(turns, c.turns) << c.what;
  }
  // A sight of the agent's own restarts the count.
  ClientParam::goalie = false;
  // The agent is seen in the current cycle, so the next DoSeek restarts the count at 0.
  wm::Self.update_seen_time = wm::situation.CurrentTime;
  vs.DoSeek();
  EXPECT_EQ(wm::situation.lastNewSightCounter, 0);
}

TEST_F(BallSearch, AssuranceLooksWhereTheBallMayBe) {
  testsupport::SetAllDirConf(0.5f);
  struct Case { bool free_ball; int validity; Time age; AngleDeg angle; float spread; const char* what; };
  // Two cycles at 2.7 give asin(5.4 / 10.001), about 32.68 degrees.
  const float two_cycles = std::asin(2 * 2.7f / 10.001f) * 57.2958f;
  const Case cases[] = {
      {true, 0, 1, 0, two_cycles, "free: where it was placed, two cycles of full speed"},
      {true, 0, 5, 0, 90, "free and long unseen: anywhere round it"},
      {false, 2, 1, 0, 5, "controlled, its path trusted"},
      {false, 0, 1, 0, 15, "controlled, no trusted path"},
  };
  for (const auto& c : cases) {
    testsupport::PlaceBall(Vector(10, 0), 0.9f);
    wm::ball.gpos.Setdata(Vector(10, 0), kNow - c.age);
    wm::ball.original_postime = kNow - c.age;
    wm::situation.BallFree = c.free_ball;
    vs.b_validt = c.validity;
    // GetActionInf runs after the ball, the play state and the validity are set for the case, and
    // before AssureBall reads them.
    vs.GetActionInf();
    ExpectLooks(LooksOf([&] { vs.AssureBall(1); }), {{-c.spread, 0.4f}, {0, 0.7f}, {c.spread, 0.4f}}, c.what);
  }
}

TEST_F(BallSearch, ForgottenBallOutsidePlayIsMadeUnsureBeforeTheSearch) {
  struct Case { PlayMode mode; bool goalie; float conf_after; int validity_after; const char* what; };
  const Case cases[] = {
      {PM_My_Kick_In, false, 0, -1, "a field player outside play"},
      {PM_Play_On, false, 0.8f, 3, "in play it stays"},
      {PM_My_Kick_In, true, 0.8f, 3, "the goalkeeper keeps it"},
  };
  for (const auto& c : cases) {
    wm::situation.playmode = c.mode;
    ClientParam::goalie = c.goalie;
    testsupport::PlaceBall(Vector(10, 0), 0.8f);
    wm::ball.forgot = true;
    vs.b_validt = 3;
    // The returned looks are not used here; only the ball's state and the designated width are
    // checked afterwards.
    LooksOf([&] { vs.AssureBall(1); });
    EXPECT_FLOAT_EQ(wm::ball.pos_conf, c.conf_after) << c.what;
    EXPECT_EQ(vs.b_validt, c.validity_after) << c.what;
    // A confidence of 0 means the ball was made unsure, and then the search must have designated
    // the wide view.
    EXPECT_EQ(Designated() == VW_Wide, c.conf_after == 0) << c.what << ": the search took over";
  }
}

}  // namespace
