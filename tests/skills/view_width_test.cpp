// The view width view control designates, the view change it sends at once
// for a felt ball, and the preparation of each cycle's view decision.
#include "skills/visual_system.h"

#include "tests/skills/view_scene.h"
#include "tests/support/peer_link.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using viewtest::kNow;

class ViewWidth : public viewtest::ViewScene {};

// DoViewModeDecision leaves no width for a goalkeeper in play and chooses wide at its own goal or
// free kick. Otherwise: wide beyond 50 m, normal from just beyond 30 up to 50 m, nothing at 30 m
// or nearer, and narrow for a ball 2 m off. The last case gets narrow although the ball is unsure,
// so distance alone decides there.
TEST_F(ViewWidth, WidthFollowsTheBallsDistanceAndTheGoalkeepersKicks) {
  struct Case {
    bool goalie;
    PlayMode mode;
    Vector ball;
    float conf;
    int width;  // -1: none designated
    const char* what;
  };
  const Case cases[] = {
      {true, PM_My_Goal_Kick, Vector(2, 0), 1, VW_Wide, "goalkeeper at its goal kick"},
      {true, PM_My_Free_Kick, Vector(2, 0), 1, VW_Wide, "goalkeeper at its free kick"},
      {true, PM_Play_On, Vector(10, 0), 1, -1, "goalkeeper in play"},
      {false, PM_Play_On, Vector(50.01f, 0), 1, VW_Wide, "beyond 50"},
      {false, PM_Play_On, Vector(50, 0), 1, VW_Normal, "at 50"},
      {false, PM_Play_On, Vector(30.01f, 0), 1, VW_Normal, "beyond 30"},
      {false, PM_Play_On, Vector(30, 0), 1, -1, "at 30"},
      {false, PM_Play_On, Vector(4, 0), 1, -1, "near but not felt"},
      {false, PM_Play_On, Vector(2, 0), 1, VW_Narrow, "felt"},
      {false, PM_Play_On, Vector(2, 0), 0.5f, VW_Narrow, "not sure enough to feel, but within feel distance"},
  };
  for (const auto& c : cases) {
    wm::Self.Is_goalie = c.goalie;
    wm::situation.playmode = c.mode;
    testsupport::PlaceBall(c.ball, c.conf);
    ClearMediator();
    vs.GetActionInf();
    vs.DoViewModeDecision(vs.Isballbyfeel());
    EXPECT_EQ(Designated(), c.width) << c.what;
  }
}

// With the agent at x = 10 and the line at 10.5, the offside look designates wide only for an
// attackness of at least 0.8 and a ball no deeper than x = -9.
TEST_F(ViewWidth, OffsideLookWidensAForwardsViewNearTheLine) {
  struct Case { float attackness; float line; float ball_x; int width; const char* what; };
  const Case cases[] = {
      {0.8f, 10.5f, -9, VW_Wide, "a forward within a metre of the line"},
      {0.8f, 10.5f, -9.01f, -1, "the ball too deep in the own half"},
      {0.79f, 10.5f, 0, -1, "not a forward"},
  };
  testsupport::PlaceSelf(Vector(10, 0));
  for (const auto& c : cases) {
    ClearMediator();
    wm::Self.attackness = c.attackness;
    wm::FieldInfo.offsideline.Setdata(c.line, kNow);
    testsupport::PlaceBall(Vector(c.ball_x, 0));
    vs.Dooffsidelook1(1);
    EXPECT_EQ(Designated(), c.width) << c.what;
  }
}

TEST_F(ViewWidth, PromisingAngleIsTheDirectionOfAValidObject) {
  testsupport::PlaceBall(Vector(0, 10), 0.71f);
  testsupport::PlacePlayer(wm::TheirPlayer(2), Vector(-10, 0), 0.7f);
  EXPECT_NEAR(vs.GetPromisingAngle(VO_ball, 0), 90, 0.001f);
  EXPECT_FLOAT_EQ(vs.GetPromisingAngle(VO_player, 13), 0) << "at 0.7 not above the bound";
  wm::TheirPlayer(2).pos_conf = 0.71f;
  EXPECT_NEAR(vs.GetPromisingAngle(VO_player, 13), 180, 0.001f);
  EXPECT_FLOAT_EQ(vs.GetPromisingAngle(VO_player, 99), 0) << "no such player";
  EXPECT_FLOAT_EQ(vs.GetPromisingAngle(VO_route, 13), 0);
}

// Opens a peer link so the test can read the commands sent to the server as strings.
class ImmediateNarrow : public viewtest::ViewScene {
 protected:
  void SetUp() override {
    ViewScene::SetUp();
    ASSERT_TRUE(link.Open());
  }
  void TearDown() override {
    link.Close();
    ViewScene::TearDown();
  }
  testsupport::PeerLink link;
};

// A felt ball always designates narrow. The change is sent at once only when the next sight is at
// least two cycles off and the agent is not the taker of its own kick-in. When sent, NextViewWidth
// becomes narrow; otherwise it stays normal.
TEST_F(ImmediateNarrow, FeltBallNarrowsTheViewAtOnceWhenTheSightIsTwoCyclesOff) {
  struct Case { Time next_sight; int executor; PlayMode mode; bool sent; const char* what; };
  const Case cases[] = {
      {kNow + 2, 0, PM_Play_On, true, "next sight two cycles off"},
      {kNow + 1, 0, PM_Play_On, false, "next sight one cycle off: too late"},
      {kNow + 3, 7, PM_My_Kick_In, false, "the taker of the own kick-in"},
      {kNow + 3, 7, PM_Play_On, true, "a taker in play"},
      {kNow + 3, 9, PM_My_Kick_In, true, "another player's kick-in"},
  };
  testsupport::PlaceBall(Vector(1, 0));
  for (const auto& c : cases) {
    testsupport::SetNextSight(c.next_sight, VW_Normal);
    Agent::setplay.newsetplay.Executor = c.executor;
    wm::situation.playmode = c.mode;
    ClearMediator();
    vs.GetActionInf();
    ASSERT_TRUE(vs.Isballbyfeel());
    vs.DoViewModeDecision(true);
    EXPECT_EQ(Designated(), VW_Narrow) << c.what;
    const auto sent = link.SentSinceLast();
    EXPECT_EQ(sent, c.sent ? std::vector<std::string>{"(change_view narrow high)"} : std::vector<std::string>{})
        << c.what;
    EXPECT_EQ(Perceptron::sensory.NextViewWidth.load(), c.sent ? VW_Narrow : VW_Normal) << c.what;
  }
}

// DoVisualDecision with the ball 40 m off. At confidence 0.3 the search raises 12 looks and
// designates wide. At 0.95 it raises 3 looks, with the normal width that 40 m gives.
TEST_F(ViewWidth, DecisionSearchesForALostBallAndElseAssuresIt) {
  testsupport::SetAllDirConf(0.5f);
  wm::situation.SightTime = kNow - 1;  // no sight coming this cycle
  struct Case { float conf; std::size_t looks; int width; const char* what; };
  const Case cases[] = {
      {0.3f, 12, VW_Wide, "lost: the search takes over"},
      {0.95f, 3, VW_Normal, "known 40 m off: the ball look, normal view"},
  };
  for (const auto& c : cases) {
    testsupport::PlaceBall(Vector(40, 0), c.conf);
    wm::ball.original_postime = kNow;
    vs.Reset();
    ClearMediator();
    vs.DoVisualDecision();
    EXPECT_EQ(Looks().size(), c.looks) << c.what;
    EXPECT_EQ(Designated(), c.width) << c.what;
  }
}

}  // namespace
