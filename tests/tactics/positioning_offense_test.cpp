/*
 * Tests the attacking placement of the shared Positioning object, both the whole decision and its
 * point helpers called one by one. The fixture builds each scene in a fixed order: start
 * positioning for a player number and play mode, load a formation network that puts every role at
 * one point, then set the role, own place, ball and offside line. Tests then place team-mates and
 * opponents and only after that run the field analysis. Whole decisions go through RunDecider, and
 * the recorded request point, speed, action type and command queue are read back. All of this
 * works on global world-model and agent state, so TearDown clears the offense network again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <new>
#include <string>

#include "runtime/agent.h"
#include "runtime/server_param.h"
#include "tactics/positioning.h"
#include "tests/support/decision_scene.h"
#include "tests/tactics/positioning_scene.h"
#include "worldmodel/wm.h"

namespace {

using namespace postest;
using testsupport::Decision;
using testsupport::RunDecider;
using testsupport::Someone;

// Every test reaches the one static Positioning of Agent through this, so fields such as
// offensepoint and postiontime are read straight off the shared object.
Positioning& positioning() { return Agent::positioning; }

// Role values used for the wing forwards; the two differ only in the second value, 0.8 against
// 0.2.
constexpr RoleValues kLeftForward{0.9f, 0.8f};
constexpr RoleValues kRightForward{0.9f, 0.2f};

// An offensive formation network that puts every role at `point` for a
// ball on the side of ball_y (its second output is turned to the ball's
// side).
std::string offensiveAt(const Vector& point, float ball_y) {
  // Mirrors y toward the ball's side: formation (20, 10) with ball y 5 stores -10, and with ball y
  // -5 it stores +10.
  const float y = ball_y >= 0 ? -point.y : point.y;
  // 160 bytes hold the fixed text plus two %.9g numbers; snprintf would truncate rather than
  // overrun if it ever did not fit.
  char text[160];
  // Both outputs are written normalised, x over the half pitch length and y over the half pitch
  // width, so a point of (20, 0) is stored as 20 / semi_pitch_length and 0.
  std::snprintf(text, sizeof(text), "2\n4 2\n%.9g %.9g\n0 0\n0 0\n0 0\n0 0\npurelin\n",
                point.x / ServerParam::semi_pitch_length, y / ServerParam::semi_pitch_width);
  // The char buffer is converted into the returned std::string here, so nothing points into the
  // stack array afterwards.
  return text;
}

// Resets the global offense network to a default-constructed BPN in place, because it is a member
// of the global formation object and cannot be reassigned.
void clearOffensiveNet() {
  // The destructor must run before the placement new, so that whatever the old network held is
  // released before the slot is rebuilt.
  wm::formation.FMOffenseNet.~BPN();
  new (&wm::formation.FMOffenseNet) BPN();
}

// Fixture that adds scene building and decision running on top of PositioningFrame.
class OffensePositioning : public PositioningFrame {
 protected:
  // Clears the network before the base teardown so that a net restored by this test never reaches
  // the next one.
  void TearDown() override {
    clearOffensiveNet();
    PositioningFrame::TearDown();
  }

  // The agent `number` with `role` at `me`, the ball seen at rest at
  // `ball`, every role's offensive formation point at `formation` and the
  // offside line of this cycle at OL (another value for the previous
  // cycle's slot). The field analysis runs once the test placed the others.
  void scene(int number, RoleValues role, Vector me, Vector ball, float OL, Vector formation = Vector(20, 0),
             PlayMode mode = PM_Play_On) {
    // StartPositioning comes first; the later placements and the offside line are made for the
    // cycle it sets.
    StartPositioning(number, mode);
    // The net is emptied before restoring, so each scene call starts from a fresh BPN even inside
    // a loop of cases.
    clearOffensiveNet();
    // Being inside a helper, a failing ASSERT only returns from scene; the test body still runs on
    // and reports further failures.
    ASSERT_TRUE(wm::formation.FMOffenseNet.RestoreNetFromString(offensiveAt(formation, ball.y).c_str()));
    SetRole(role);
    testsupport::PlaceSelf(me);
    testsupport::PlaceBall(ball);
    // Only the current cycle's offside slot is written here; tests that need the previous cycle
    // write it themselves.
    offside(OL);
  }
  // Stamped with CurrentTime, so the entry counts as this cycle's line.
  static void offside(float OL) { wm::FieldInfo.offsideline.Setdata(OL, wm::situation.CurrentTime); }
  // Must run after every placement, otherwise the analysis works from the scene as it stood
  // before.
  static void analyse() { wm::FieldInfo.SetArounds(); }

  // The whole attacking placement, its commands read back unmediated.
  static Decision offensive() {
    // The lambda runs the whole offensive decision; the Decision it returns holds the queue of
    // commands it produced.
    return RunDecider([] { positioning().OffensiveFormation(); }, false);
  }
};

// Each coordinate gets its own 0.02 tolerance; the do/while(0) makes the macro act as one
// statement, even after an unbraced if.
#define EXPECT_POINT(p, ex, ey, what)         \
  do {                                         \
    EXPECT_NEAR((p).x, (ex), 0.02f) << (what); \
    EXPECT_NEAR((p).y, (ey), 0.02f) << (what); \
  } while (0)

// ---------------------------------------------------------------------------
// The base target.

TEST_F(OffensePositioning, BallLostWidensTheViewEveryThirdCycle) {
  // Cycle 300 is divisible by three and 301 is not, so only the first cycle should set the view
  // width.
  for (const Time cycle : {300, 301}) {
    StartPositioning(7, PM_Play_On, cycle);
    // The ball is placed with 0 as its second argument, which is the case the test name calls
    // lost.
    testsupport::PlaceBall({10, 0}, 0.0f);
    const Decision d = offensive();
    // No command is queued and actiontype stays Action_none, so no positioning request was made.
    EXPECT_TRUE(d.queue.empty());
    EXPECT_EQ(Agent::mediator.IsViewWidthSet(), cycle == 300) << cycle;
    EXPECT_EQ(positioning().actiontype, Action_none) << "no request";
  }
}

// Each row fixes a whole scene and the expected request; neighbouring rows differ in one value to
// mark a boundary.
TEST_F(OffensePositioning, BaseTarget) {
  struct Case {
    int number;
    RoleValues role;
    Vector me, ball;
    float OL;
    Vector formation;
    float stamina;
    Vector target;
    float speed;  // < 0: not checked
    const char* what;
  };
  const Case cases[] = {
      {7, kMid, {30, 10}, {30, -10}, 30, {20, 0}, 3199, {28, 10}, 0.8f, "offside level with the ball: tired"},
      {7, kMid, {30, 10}, {30, -10}, 30, {20, 0}, 3200, {28, 10}, 1.2f, "offside, fresh"},
      {7, kMid, {30, 5}, {22.58f, 2}, 30, {20, 0}, 4000, {28, 7}, -1, "offside, close ball below me"},
      {7, kMid, {30, 2}, {22.58f, 2}, 30, {20, 0}, 4000, {28, -3}, -1, "offside, close ball level: below it"},
      {11, kLeftForward, {37, -11}, {22, 2.23f}, 37, {20, 0}, 4000, {35, -15}, -1, "offside 11 far, ball x 22"},
      {11, kLeftForward, {37, -11}, {23, 3.28f}, 37, {20, 0}, 4000, {35, -11}, -1, "ball x 23: no row"},
      {9, kForward, {23.23f, 5}, {10, -10}, 24.73f, {20, 0}, 4000, {24.23f, 5}, 0.4f, "threat of offside: 9 keeps wide"},
      {9, kForward, {23.23f, 13}, {10, -10}, 24.73f, {20, 0}, 4000, {24.23f, 13}, 0.4f, "9 beyond y 12: no row"},
      {7, kMid, {10, 0}, {0, 0}, 20, {30, 10}, 4000, {19.5f, 4.75f}, 0.6f, "beyond the line: onto it on my way"},
      {6, kMid, {10, 0}, {0, 0}, 50, {40, 0}, 4000, {38, 0}, 0.6f, "6 stays behind x 38"},
  };
  for (const Case& c : cases) {
    // Each case rebuilds the whole scene, so nothing placed by one row carries into the next.
    scene(c.number, c.role, c.me, c.ball, c.OL, c.formation);
    // Stamina is set after scene and before analyse so that the analysis and the decision both see
    // it.
    testsupport::SetStamina(c.stamina, wm::situation.CurrentTime);
    analyse();
    offensive();
    EXPECT_POINT(requestPoint(), c.target.x, c.target.y, c.what);
    // Rows with a negative speed check only the point and the action type.
    if (c.speed >= 0) {
      EXPECT_FLOAT_EQ(requestSpeed(), c.speed) << c.what;
    }
    // A base target is always reported under the offense positioning action.
    EXPECT_EQ(positioning().actiontype, Action_positioning_offense) << c.what;
  }
}

TEST_F(OffensePositioning, ThreatOfOffsideWideForwardCutsInWhenTheLaneIsTaken) {
  // The lane is judged at the point (my y, 0).
  scene(9, kForward, {23.23f, 5}, {10, -10}, 24.73f);
  // An opponent at (5, 1) stands 1 from the judged point (5, 0), so the lane counts as taken and
  // the target moves out to y 15.
  testsupport::PlaceOpponent(5, Someone({5, 1}));
  analyse();
  offensive();
  EXPECT_POINT(requestPoint(), 24.23f, 15, "taken: out to y 15");
}

TEST_F(OffensePositioning, ThreatOfOffsideWithTheMarkersFacingOnlyGuessed) {
  struct Case {
    float facing;
    float x;
    const char* what;
  };
  const Case cases[] = {
      {45, 21, "he faces their goal: a step up"},
      {135, 18, "he faces ours: back off the line"},
  };
  // Both rows share one scene with the offside line at 21.5; only the marker's facing differs,
  // giving x 21 against x 18.
  for (const Case& c : cases) {
    scene(7, kMid, {20, 5}, {10, -20}, 21.5f);
    // PlaceOpponent returns the placed player, so the guessed-facing flag is set on that same
    // record.
    testsupport::PlaceOpponent(4, Someone({22, 8}).Facing(c.facing)).bodyfc_guessed = true;
    analyse();
    offensive();
    EXPECT_POINT(requestPoint(), c.x, 5, c.what);
  }
}

TEST_F(OffensePositioning, WideForwardsKeepTheirLaneAcrossFromTheBall) {
  struct Case {
    float my_y;
    float y;
    const char* what;
  };
  const Case cases[] = {
      {10, 10, "12 across already: stays"},
      {17, -8, "close to the ball: 30 across"},
  };
  for (const Case& c : cases) {
    // A free kick of ours with the ball at y 22. From y 10 the forward is already 12 across and
    // stays, while from y 17 he goes to -8, 30 across.
    scene(11, kLeftForward, {20, c.my_y}, {15, 22}, 50, {25, 0}, PM_My_Free_Kick);
    analyse();
    offensive();
    EXPECT_POINT(requestPoint(), 25, c.y, c.what);
  }
}

// ---------------------------------------------------------------------------
// Following the own pass and the link-up runs.

TEST_F(OffensePositioning, PassFollowTests) {
  struct Case {
    UNum receiver;
    float angle;
    Time ago;
    UNum controller;
    // Member pointer, so one table can drive the four pass-follow checks with the same scene.
    bool (Positioning::*test)(Vector&);
    bool follows;
    const char* what;
  };
  // The rows pair up at limits: direction 94.9 against 95, 10 cycles against 11, and no controller
  // against an opponent's number.
  const Case cases[] = {
      {10, 94.9f, 10, -1, &Positioning::Elevenpassto10, true, "to 10, 10 cycles ago"},
      {10, 95, 10, -1, &Positioning::Elevenpassto10, false, "direction 95"},
      {10, 94.9f, 11, -1, &Positioning::Elevenpassto10, false, "11 cycles ago"},
      {10, 94.9f, 10, 12, &Positioning::Elevenpassto10, false, "an opponent on the ball"},
      {9, 0, 10, -1, &Positioning::Elevenpassto10, false, "another receiver"},
      {11, -94.9f, 5, -1, &Positioning::Tenpassto11, true, "to 11 at -94.9"},
      {11, -95, 5, -1, &Positioning::Tenpassto11, false, "-95"},
      {9, 90, 5, 5, &Positioning::Tenpassto9, true, "to 9, a team-mate on the ball"},
      {10, -90, 5, -1, &Positioning::Ninepassto10, true, "to 10 at -90"},
  };
  for (const Case& c : cases) {
    // Each case restarts as number 10 at (25, 3) with the ball at (20, 0), so a followed pass must
    // give x 23, three ahead of the ball.
    StartPositioning(10);
    testsupport::PlaceSelf({25, 3});
    testsupport::SetBody(0, 0, Vector(0.4f, 0.3f));
    testsupport::PlaceBall({20, 0});
    wm::situation.ballcontroller = c.controller;
    // Slot 0 holds the latest pass: receiver, a speed of 2 and the direction that the rows vary.
    Agent::handleball.lastpassinf[0] = PassInfo(c.receiver, 2.0f, c.angle);
    // The pass start is set `ago` cycles before now; 10 still follows and 11 does not.
    Agent::handleball.GoStartTime[0] = wm::situation.CurrentTime - c.ago;
    // T starts at (15, 1) so that a check which does not follow can be seen to leave it untouched.
    Vector T(15, 1);
    EXPECT_EQ((positioning().*c.test)(T), c.follows) << c.what;
    if (c.follows) {
      // When following, x is the fixed 23 and y is my own predicted place one cycle ahead.
      EXPECT_POINT(T, 23, wm::Self.PredictPos(1).y, c.what);
    } else {
      EXPECT_EQ(T, Vector(15, 1)) << c.what;
    }
  }
}

TEST_F(OffensePositioning, ForwardFollowsHisPassUnlessTheFormationIsAhead) {
  struct Case {
    Vector formation;
    Vector target;
    const char* what;
  };
  const Case cases[] = {
      {{15, 0}, {23, 0.5f}, "after the ball, 3 ahead of it"},
      {{30, 0}, {30, 0}, "the formation's target is farther ahead"},
  };
  // A pass to 11 five cycles ago; the formation at x 15 is behind the follow point 23, while x 30
  // lies ahead of it and wins.
  for (const Case& c : cases) {
    scene(10, kMid, {25, 0}, {20, -20}, 40, c.formation);
    // The y velocity of 0.5 given here is where the expected y of 0.5 comes from, checked with the
    // looser 0.05.
    testsupport::SetBody(90, 0, Vector(0, 0.5f));
    Agent::handleball.lastpassinf[0] = PassInfo(11, 2.0f, -40);
    Agent::handleball.GoStartTime[0] = wm::situation.CurrentTime - 5;
    analyse();
    offensive();
    EXPECT_NEAR(requestPoint().x, c.target.x, 0.02f) << c.what;
    EXPECT_NEAR(requestPoint().y, c.target.y, 0.05f) << c.what;
  }
}

TEST_F(OffensePositioning, LinkUpRunOfNineWithElevenOnTheBall) {
  struct Case {
    float my_x, OL;
    Vector target;
    float speed;
    const char* what;
  };
  const Case cases[] = {
      {25, 27, {40, 4.5f}, 0.8f, "2 behind the line"},
      {25, 35, {40, 4.5f}, 1.2f, "10 behind it"},
      {28, 27, {27, 4.5f}, 0, "beyond it: wait on the line"},
  };
  for (const Case& c : cases) {
    scene(9, kMid, {c.my_x, 6}, {30, -10}, c.OL, {10, 6});
    // 11 controls the ball and is placed on the ball's spot, so the link-up run is judged around
    // him.
    wm::situation.ballcontroller = 11;
    testsupport::PlaceMate(11, Someone({30, -10}));
    // An opponent ahead of 11 on the ball: the forwards do not go with him.
    testsupport::PlaceOpponent(5, Someone({31, -10}));
    analyse();
    offensive();
    EXPECT_POINT(requestPoint(), c.target.x, c.target.y, c.what);
    EXPECT_FLOAT_EQ(requestSpeed(), c.speed) << c.what;
  }
}

// ---------------------------------------------------------------------------
// Refinements.

TEST_F(OffensePositioning, MarkedAttackKeepsBehindTheSmoothedLine) {
  struct Case {
    float previous;
    float x;
    const char* what;
  };
  // With the line at 45 and the previous cycle at 39 the smoothed line is 42, so the target x is
  // 41. From 44 the jump is small, 45 stands and the target is 44.
  const Case cases[] = {
      {39, 41, "line 45 a cycle after 39: 42, target one behind it"},
      {44, 44, "a small move of the line: 45 stands"},
  };
  for (const Case& c : cases) {
    scene(11, kLeftForward, {38, -12}, {42, -2}, 45, {44, -11});
    // Writes the previous cycle's slot after scene has already set 45 for this cycle.
    wm::FieldInfo.offsideline.Setdata(c.previous, wm::situation.CurrentTime - 1);
    // Team-mate 9 holds the ball, and opponent 4 at (38.5, -13) stands half a metre from me, which
    // makes me marked.
    testsupport::PlaceMate(9, Someone({42, -2}).Role(0.9f, 0.5f));
    testsupport::PlaceOpponent(4, Someone({38.5f, -13}));
    wm::situation.ballcontroller = 9;
    analyse();
    offensive();
    EXPECT_POINT(requestPoint(), c.x, -8, c.what);
    // Nobody ahead of the team-mate on the ball: with him at full speed.
    EXPECT_FLOAT_EQ(requestSpeed(), 1.2f) << c.what;
  }
}

TEST_F(OffensePositioning, MarkedForwardStepsBackAfterAPositionCheck) {
  scene(9, kForward, {41, 5}, {45, 0}, 48);
  testsupport::PlaceMate(10, Someone({45, 0}));
  testsupport::PlaceOpponent(4, Someone({41, 6.5f}));
  wm::situation.ballcontroller = 10;
  // The last action being a position check is what turns the marked case into a single goto with a
  // raw value of 1.
  Agent::mediator.lastactiontype = Action_CheckPosition;
  analyse();
  const Decision d = offensive();
  ASSERT_EQ(d.queue.size(), 1u);
  EXPECT_EQ(d.queue[0].action, Action_goto);
  EXPECT_FLOAT_EQ(d.queue[0].raw, 1.0f);
  // Priority stays at 0.8, which shows that OffensiveFormation returned before making its last
  // request.
  EXPECT_FLOAT_EQ(positioning().priority, 0.8f) << "the call's last request is not made";
}

TEST_F(OffensePositioning, AloneInFrontOfTheirGoalFacesItAndWaits) {
  struct Case {
    int number;
    Vector me;
    bool waits;
    const char* what;
  };
  const Case cases[] = {
      {10, {40, 2}, true, "10 in the middle with a free way to the ball"},
      {9, {40, -2}, false, "9 on the left of the middle goes on to his place"},
  };
  for (const Case& c : cases) {
    // The same scene for both rows; only the player number and the side of the middle differ, 10
    // at y 2 against 9 at y -2.
    scene(c.number, kForward, c.me, {30, 0}, 45);
    testsupport::SetBody(90);
    analyse();
    const Decision d = offensive();
    ASSERT_FALSE(d.queue.empty()) << c.what;
    if (c.waits) {
      EXPECT_EQ(d.queue[0].action, Action_stay) << c.what;
      // The waiting case queues a stay carried out as a turn command with a raw value of 8.
      EXPECT_FLOAT_EQ(d.queue[0].raw, 8.0f) << c.what;
      EXPECT_EQ(d.queue[0].type, CMD_turn) << c.what;
    } else {
      for (const auto& q : d.queue) EXPECT_NE(q.action, Action_stay) << c.what;
      EXPECT_EQ(positioning().actiontype, Action_positioning_offense) << c.what;
    }
  }
}

TEST_F(OffensePositioning, MidfieldTrailsItsForwardAndTiresIntoAWalk) {
  struct Case {
    int number;
    Vector me;
    float mate9_conf;
    float stamina;
    Vector target;
    float speed;
    const char* what;
  };
  // Confidence 0.96 against 0.95 decides whether 9 is trusted. Stamina 2799 slows number 5 to 0.4
  // only past the half-way line: at x 1 it does, at x 0 it does not.
  const Case cases[] = {
      {7, {5, 0}, 0.96f, 4000, {7, 0}, 0.6f, "8 behind 9, seen now"},
      {7, {5, 0}, 0.95f, 4000, {20, 0}, 0.6f, "9 not seen well enough"},
      {5, {1, 0}, 0.5f, 2799, {20, 0}, 0.4f, "tired past the half-way line"},
      {5, {0, 0}, 0.5f, 2799, {20, 0}, 0.6f, "on the line"},
  };
  for (const Case& c : cases) {
    scene(c.number, kMid, c.me, {10, 5}, 40, {20, 0});
    testsupport::SetStamina(c.stamina, wm::situation.CurrentTime);
    // Mate 9 at (15, 20) with the case's confidence; the first row trails him to (7, 0).
    testsupport::PlaceMate(9, Someone({15, 20}, c.mate9_conf));
    analyse();
    offensive();
    EXPECT_POINT(requestPoint(), c.target.x, c.target.y, c.what);
    EXPECT_FLOAT_EQ(requestSpeed(), c.speed) << c.what;
  }
}

TEST_F(OffensePositioning, MidfieldersSupportAnOwnKickInFromBehindTheLine) {
  scene(7, kMid, {5, 0}, {10, -34}, 30, {20, 10}, PM_My_Kick_In);
  // The mode changed this very cycle, so the named taker is still on his way.
  wm::situation.ModeChangedTime = wm::situation.CurrentTime;  // 8, named, still on his way
  analyse();
  // Guards the premise: if 7 were judged the executor, the test would no longer cover the
  // supporting path.
  ASSERT_NE(Agent::setplay.newsetplay.JudgeExecutor(), 7);
  offensive();
  EXPECT_NEAR(requestPoint().x, 25, 0.02f);
}

// ---------------------------------------------------------------------------
// The point corrections.

TEST_F(OffensePositioning, AdjustOffensiveFormation) {
  struct Case {
    int number;
    RoleValues role;
    Vector me, ball;
    Vector P;
    UNum controller;
    float stamina;
    Vector result;
    const char* what;
  };
  // P is the point handed in. Stamina 3000 against 2999 decides whether 9 leaves (30, -10) for the
  // free goal front at y 10.
  const Case cases[] = {
      {9, kForward, {-35, 25}, {-40, 20}, {0, 0}, -1, 4000, {-48, 20}, "deep wide ball: the absolute x counts"},
      {9, kRightForward, {37, 20}, {20, 0}, {10, 10}, -1, 4000, {10, 8}, "right forward: 3 out, not inside y 8"},
      {9, kRightForward, {37, 20}, {20, 0}, {10, 15}, -1, 4000, {10, 12}, "right forward: 3 out"},
      {10, kForward, {30, 0}, {40, -27}, {30, 0}, 11, 4000, {30, -11}, "11 deep on the left: 16 inside him"},
      {10, kForward, {30, 0}, {40, -22}, {30, 0}, 11, 4000, {30, -12}, "10 inside him"},
      {9, kForward, {20, -20}, {35, 0}, {30, -10}, -1, 3000, {30, 10}, "nobody in front of goal: 9 goes"},
      {9, kForward, {20, -20}, {35, 0}, {30, -10}, -1, 2999, {30, -10}, "tired: not"},
      {11, kLeftForward, {20, -20}, {35, 12}, {30, -10}, -1, 3000, {30, -6}, "11 to the empty left half"},
  };
  for (const Case& c : cases) {
    // The line is held at 50 so that it plays no part in these corrections.
    scene(c.number, c.role, c.me, c.ball, 50);
    testsupport::SetStamina(c.stamina, wm::situation.CurrentTime);
    // Set after scene and before analyse, so the analysis sees the row's controller (11 or
    // nobody).
    wm::situation.ballcontroller = c.controller;
    analyse();
    const Vector r = positioning().AdjustOffensiveFormation(c.P);
    EXPECT_POINT(r, c.result.x, c.result.y, c.what);
  }
}

TEST_F(OffensePositioning, AdjustOffensiveFormationFillsTheEmptyHalfInFrontOfGoal) {
  scene(9, kForward, {20, -20}, {33, -5}, 50);
  // Mate 10 at (40, -5) fills the left, so 9 moves from (30, -10) to y 6 on the empty right half.
  testsupport::PlaceMate(10, Someone({40, -5}));
  analyse();
  EXPECT_POINT(positioning().AdjustOffensiveFormation(Vector(30, -10)), 30, 6, "the right half is empty");
}

TEST_F(OffensePositioning, ChangeOffensePOsY) {
  struct Case {
    int number;
    Vector me;
    bool strict;
    float y;
    const char* what;
  };
  // The same point (30, 2) for every row; number 7 and number 8 in the same place go to opposite
  // sides of the ball.
  const Case cases[] = {
      {7, {37, 4}, true, 2, "deep in their half: unchanged"},
      {7, {20, 4}, true, 7, "7 above the ball: further above"},
      {8, {20, 4}, true, -3, "8 above the ball: below it"},
      {7, {20, 4}, false, 2, "not strict, the nearest opponent behind me"},
  };
  for (const Case& c : cases) {
    scene(c.number, kMid, c.me, {10, 0}, 50);
    analyse();
    EXPECT_POINT(positioning().ChangeOffensePOsY(Vector(30, 2), c.strict), 30, c.y, c.what);
  }
}

TEST_F(OffensePositioning, ChangeOffensePOsYTakesTheGapBetweenTwoOpponents) {
  scene(6, kMid, {20, 0}, {10, -20}, 50);
  // Opponents at y 2 and y 10 bracket the point, and the result y 6 is their midpoint.
  testsupport::PlaceOpponent(3, Someone({21, 2}));
  testsupport::PlaceOpponent(4, Someone({24, 10}));
  analyse();
  EXPECT_POINT(positioning().ChangeOffensePOsY(Vector(25, 1), true), 25, 6, "half-way between the two");
}

// ---------------------------------------------------------------------------
// The marking memory and the free point beside the ball.

TEST_F(OffensePositioning, SelfIsMarked) {
  struct Case {
    Vector me, opp, ball;
    bool marked;
    const char* what;
  };
  // Limits: the ball 13 away counts as marked and 12 does not. An opponent 2.4 or 3 away marks me,
  // one 8 away does not, and x 36 is never near their goal.
  const Case cases[] = {
      {{36, 0}, {37, 0}, {20, 0}, false, "x 36 is not near their goal"},
      {{40, 0}, {43, 0}, {40, 13}, true, "3 away with the ball 13 away"},
      {{40, 0}, {43, 0}, {40, 12}, false, "the ball 12 away"},
      {{40, 0}, {42.4f, 0}, {40, 5}, true, "2.4 away"},
      {{40, 0}, {48, 0}, {40, 5}, false, "nobody close"},
  };
  for (const Case& c : cases) {
    // Cycle 500 is fixed so that the stored marking time can be checked as 500.
    StartPositioning(9, PM_Play_On, 500);
    testsupport::PlaceSelf(c.me);
    testsupport::PlaceBall(c.ball);
    testsupport::PlaceOpponent(4, Someone(c.opp));
    // The ball is set free so that the marking check does not depend on who controls it.
    wm::situation.BallFree = true;
    analyse();
    EXPECT_EQ(positioning().SelfIsMarked(), c.marked) << c.what;
    // postiontime[0] keeps 0 unless marking was found, and then holds the cycle it happened.
    EXPECT_EQ(positioning().postiontime[0], c.marked ? 500 : 0) << c.what;
    if (c.marked) {
      EXPECT_EQ(positioning().offensepoint[1], c.me) << c.what;
    }
  }
}

TEST_F(OffensePositioning, MarkingMemoryLastsTenCycles) {
  StartPositioning(9, PM_Play_On, 500);
  testsupport::PlaceSelf({40, 0});
  testsupport::PlaceBall({40, 5});
  testsupport::PlaceOpponent(4, Someone({41, 0}));
  wm::situation.ballcontroller = 10;
  testsupport::PlaceMate(10, Someone({40, 5}));
  analyse();
  ASSERT_TRUE(positioning().SelfIsMarked());
  // offensepoint[0] remembers the controller's spot from cycle 500.
  EXPECT_EQ(positioning().offensepoint[0], Vector(40, 5)) << "the controller's place";

  // The marker and the controller move away, so from here on only the memory can keep the state.
  testsupport::PlaceOpponent(4, Someone({50, 0}));
  testsupport::PlaceMate(10, Someone({30, 5}));
  // Cycles 505 and 510 still report marked, with the time and point left unchanged.
  for (const Time t : {505, 510}) {
    wm::situation.CurrentTime = t;
    analyse();
    EXPECT_TRUE(positioning().SelfIsMarked()) << t;
    EXPECT_EQ(positioning().postiontime[0], 500) << t;
    EXPECT_EQ(positioning().offensepoint[0], Vector(40, 5)) << t;
  }
  // 511 is eleven cycles after 500, so the memory has run out.
  wm::situation.CurrentTime = 511;
  analyse();
  EXPECT_FALSE(positioning().SelfIsMarked());
}

TEST_F(OffensePositioning, Getoffensepoint) {
  struct Case {
    int number;
    Vector me, ball;
    float OL;
    Vector result;
    const char* what;
  };
  // O = (1, 2) comes back unchanged when the ball is level with me. Otherwise the first candidate
  // lies on the line, and points in their goal mouth are skipped.
  const Case cases[] = {
      {7, {30, 10}, {30, 10}, 50, {1, 2}, "ball level with me: O"},
      {7, {30, 0}, {30, 10}, 35, {35, 3.99f}, "the first point onto the line"},
      {7, {46, -8}, {46, 2}, 46, {46, -6.5f}, "points in their goal mouth are passed over"},
  };
  for (const Case& c : cases) {
    scene(c.number, kMid, c.me, c.ball, c.OL);
    wm::situation.BallFree = true;
    analyse();
    EXPECT_POINT(positioning().Getoffensepoint(Vector(1, 2)), c.result.x, c.result.y, c.what);
  }
}

TEST_F(OffensePositioning, GetoffensepointAllCrowdedAndWideForwardsInside) {
  scene(7, kMid, {30, 0}, {30, 10}, 50);
  wm::situation.BallFree = true;
  // Opponents round the ball at 8.5 in every candidate direction.
  int k = 2;
  // Six opponents, each 8.5 from the ball in one of the candidate directions, leave no candidate
  // free.
  for (const float a : {-45.f, -75.f, -90.f, -110.f, -120.f, -135.f}) {
    testsupport::PlaceOpponent(k++, Someone(Vector(30, 10) + Polar2Vector(8.5f, a)));
  }
  analyse();
  // With every direction crowded, O is returned moved one toward the ball: (1, 2) becomes (1, 3).
  EXPECT_POINT(positioning().Getoffensepoint(Vector(1, 2)), 1, 3, "O, one toward the ball");

  struct Case {
    float oripos_y;
    float y;
    const char* what;
  };
  const Case cases[] = {
      {1, 2, "11 with the ball beyond y 9: not outside his target"},
      {6, 5.01f, "his target outside y 5: kept"},
  };
  for (const Case& c : cases) {
    // Number 11 below a ball at y 12: the first candidate lies at y 5.
    scene(11, kLeftForward, {20, 6.56f}, {30, 12}, 50);
    wm::situation.BallFree = true;
    // oripos is written directly, before analyse, to set 11's own target y for the check.
    positioning().oripos = Vector(0, c.oripos_y);
    analyse();
    const Vector p = positioning().Getoffensepoint(Vector(1, 2));
    EXPECT_NEAR(p.y, c.y, 0.05f) << c.what;
  }
}

// ---------------------------------------------------------------------------
// Support of own free kicks and kick-ins.

TEST_F(OffensePositioning, AssitGo) {
  struct Case {
    int number;
    RoleValues role;
    Vector me, ball;
    // Cycles since the mode changed; the rows use 10, 20, 40 and 60.
    Time since;
    float OL;
    UNum controller;
    bool handled;
    // A zero vector means the move's direction is not checked.
    Vector target;  // the move's point; unused when turning
    bool turns;
    const char* what;
  };
  const RoleValues kMidForward{0.9f, 0.5f};
  const Case cases[] = {
      {10, kMidForward, {20, 0}, {36.5f, 20.5f}, 10, 50, -1, true, {36, 7}, false, "free kick at their box"},
      {10, kMidForward, {20, 0}, {36.5f, 20.5f}, 10, 33, -1, true, {33, 7}, false, "not beyond the line"},
      {3, kBack, {20, 0}, {36.5f, 20.5f}, 10, 50, -1, false, {}, false, "a back there: not handled"},
      {11, kLeftForward, {20, 0}, {35, -20}, 10, 50, -1, true, {42, -15}, false, "1 from (36, -20): the box rule"},
      {11, kLeftForward, {0, 0}, {10, -25}, 20, 50, -1, true, {19, -16}, false, "left lane early"},
      {11, kLeftForward, {0, 0}, {10, -25}, 60, 50, -1, true, {14.5f, -20.5f}, false, "left lane later"},
      {11, kLeftForward, {30, 0}, {45, -30}, 10, 50, -1, true, {36, -21}, false, "not beyond the goal line"},
      {10, kMidForward, {36, -15.5f}, {40, -25}, 10, 50, -1, true, {}, true, "on the spot: turn to the ball"},
      {10, kMidForward, {36, -13}, {40, -25}, 10, 50, -1, true, {36, -16}, false, "3 from the spot"},
      {9, kRightForward, {20, 0}, {30, -25}, 10, 50, -1, false, {}, false, "short of x 35: no spot"},
      {8, kMid, {-30, -10}, {-20, -25}, 10, 50, -1, true, {-11, -25}, false, "8 in the own half"},
      {8, kMid, {-30, -10}, {-20, -33}, 10, 50, -1, true, {-11, -24}, false, "8, ball on the line"},
      {7, kMid, {-30, 10}, {-20, 25}, 40, 50, -1, true, {-15.5f, 25}, false, "7, later"},
      {7, kMid, {8, -5}, {10, 0}, 10, 50, 6, true, {16, 6}, false, "beside the nearest taker"},
      {3, kBack, {8, -5}, {10, 0}, 10, 50, 6, false, {}, false, "not a back"},
  };
  for (const Case& c : cases) {
    scene(c.number, c.role, c.me, c.ball, c.OL, Vector(20, 0), PM_My_Free_Kick);
    wm::situation.ModeChangedTime = wm::situation.CurrentTime - c.since;
    wm::situation.ballcontroller = c.controller;
    // When a taker is named he is placed on the ball.
    if (c.controller > 0) testsupport::PlaceMate(c.controller, Someone(c.ball));
    analyse();
    // The 0.7 given here reappears as the raw value of any offense request that AssitGo queues.
    positioning().SetPositioningInfo(Vector(), 1, 1, 0.7f, Action_positioning_offense);
    bool handled = false;
    // Captured by reference so that the return value survives RunDecider.
    const Decision d = RunDecider([&] { handled = positioning().AssitGo(); }, false);
    EXPECT_EQ(handled, c.handled) << c.what;
    // A case that is not handled must also queue nothing.
    if (!c.handled) {
      EXPECT_TRUE(d.queue.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(d.queue.size(), 1u) << c.what;
    if (c.turns) {
      EXPECT_EQ(d.queue[0].action, Action_CheckPosition) << c.what;
      EXPECT_FLOAT_EQ(d.queue[0].raw, 1.0f) << c.what;
    } else if (c.target != Vector()) {
      EXPECT_EQ(d.queue[0].action, Action_positioning_offense) << c.what;
      EXPECT_FLOAT_EQ(d.queue[0].raw, 0.7f) << c.what;
      ExpectHeadsFor(d.queue[0], c.target, c.what);
    }
  }
}

TEST_F(OffensePositioning, TheEntryHandsOwnKickInsToTheSupportUnlessTheGoalkeeperTakesThem) {
  struct Case {
    UNum controller;
    bool supports;
    const char* what;
  };
  const Case cases[] = {
      {-1, true, "number 8 to his spot beside a deep kick-in"},
      {1, false, "the goalkeeper's restart: the ordinary placement"},
  };
  // Controller 1 is read as the goalkeeper taking the kick-in, which sends the player to the
  // ordinary placement.
  for (const Case& c : cases) {
    scene(8, kMid, {-30, -10}, {-20, -25}, 50, Vector(20, 0), PM_My_Kick_In);
    wm::situation.ModeChangedTime = wm::situation.CurrentTime - 10;
    wm::situation.ballcontroller = c.controller;
    analyse();
    positioning().SetPositioningInfo(Vector(), 1, 1, 0.7f, Action_positioning_offense);
    const Decision d = RunDecider([] { positioning().Position(); }, false);
    if (c.supports) {
      ASSERT_FALSE(d.queue.empty()) << c.what;
      EXPECT_FLOAT_EQ(d.queue[0].raw, 0.7f) << c.what;
      // (-11, -25) is the same spot AssitGo gives number 8 for this ball.
      ExpectHeadsFor(d.queue[0], Vector(-11, -25), c.what);
    } else {
      // Any request carrying 0.7 would come from the support path, so none may appear.
      for (const auto& q : d.queue) EXPECT_NE(q.raw, 0.7f) << c.what;
    }
  }
}

TEST_F(OffensePositioning, MarkedOnTheWaitingSpotStepsOff) {
  // The waiting spot of the "on the spot" AssitGo row, now with an opponent 1.5 away.
  scene(10, {0.9f, 0.5f}, {36, -15.5f}, {40, -25}, 50, Vector(20, 0), PM_My_Kick_In);
  testsupport::PlaceOpponent(4, Someone({37, -14}));
  analyse();
  positioning().SetPositioningInfo(Vector(), 1, 1, 0.7f, Action_positioning_offense);
  const Decision d = RunDecider([] { positioning().AssitGo(); }, false);
  ASSERT_EQ(d.queue.size(), 1u);
  EXPECT_EQ(d.queue[0].action, Action_positioning_offense);
  ExpectHeadsFor(d.queue[0], Vector(32, -16));
  // The memory keeps the spot (36, -16), a point toward the ball's side (36, -20), and the
  // step-off point (32, -16).
  EXPECT_EQ(positioning().offensepoint[0], Vector(36, -16));
  EXPECT_EQ(positioning().offensepoint[2], Vector(36, -20)) << "toward the ball's side";
  EXPECT_EQ(positioning().offensepoint[3], Vector(32, -16));
}

// ---------------------------------------------------------------------------
// Helpers nothing in the decision calls.

TEST_F(OffensePositioning, UncalledPointHelpers) {
  scene(9, kForward, {10, 0}, {35, 20}, 40);
  analyse();
  EXPECT_FALSE(positioning().failToBlock());
  // The ball is 25 ahead and 20 up, about 38.7 degrees, and that counts as in the core. Mirrored
  // to y -20 it still counts.
  EXPECT_TRUE(positioning().SelfInBallCore()) << "far ahead, up at 38.7 degrees";
  testsupport::PlaceBall({35, -20});
  EXPECT_TRUE(positioning().SelfInBallCore());
  testsupport::PlaceBall({40, 10});
  // The ball is 30 ahead and 10 up, about 18 degrees, which does not count.
  EXPECT_FALSE(positioning().SelfInBallCore()) << "at 18 degrees";

  positioning().get_point_12(Vector(37, 0));
  // Starting at 1 compares each candidate with the one before; x, y and the adjusted points never
  // increase along the list.
  for (int i = 1; i < Positioning::kCandidates; ++i) {
    EXPECT_GE(positioning().candidate_x[i - 1], positioning().candidate_x[i]);
    EXPECT_GE(positioning().candidate_y[i - 1], positioning().candidate_y[i]);
    EXPECT_GE(positioning().candidates[i - 1].x, positioning().candidates[i].x);
  }
  // Points beyond the line at 40 come to 39, behind the one at 60 degrees.
  EXPECT_NEAR(positioning().candidates[0].x, 39.75f, 1e-3f);
  EXPECT_NEAR(positioning().candidates[1].x, 39.75f, 1e-3f);
  EXPECT_FLOAT_EQ(positioning().candidates[2].x, 39);
  EXPECT_FLOAT_EQ(positioning().candidate_y[0], 5.5f);

  // Marked now: the target goes over a line far ahead, back from one level.
  scene(9, kForward, {40, 0}, {40, 5}, 45);
  testsupport::PlaceOpponent(4, Someone({41, 0}));
  analyse();
  // With the line at 45 the result x is 46; a line at 40.5 brings it back to 35.5.
  EXPECT_FLOAT_EQ(positioning().AjustOffensiveFormation2(Vector(30, 0)).x, 46);
  offside(40.5f);
  EXPECT_FLOAT_EQ(positioning().AjustOffensiveFormation2(Vector(30, 0)).x, 35.5f);
}

TEST_F(OffensePositioning, PositionPointPrefersFreeCentralPointsOnside) {
  scene(9, kForward, {40, 0}, {20, 0}, 44);
  testsupport::PlaceOpponent(4, Someone({45.5f, 0}));
  // My marked place is preset here, because position_point reads it from the memory.
  positioning().offensepoint[1] = Vector(40, 0);
  analyse();
  const Vector p = positioning().position_point();
  // The chosen point stays onside of the line at 44 and is at least 3 from every opponent.
  EXPECT_LE(p.x, 44.0f);
  EXPECT_EQ(wm::FieldInfo.NumOpponentsWithin(3.0f, p), 0) << "not beside the opponent";
}

TEST_F(OffensePositioning, AdjustForwardofposPlacesForwardsBesideTheController) {
  scene(9, kForward, {10, 0}, {0, 0}, 40);
  Player& left = testsupport::PlaceMate(11, Someone({10, -10}).Role(0.9f, 0.8f));
  Player& right = testsupport::PlaceMate(7, Someone({10, 10}).Role(0.9f, 0.2f));
  Player& back = testsupport::PlaceMate(3, Someone({-10, 0}).Role(0.3f, 0.5f));
  testsupport::PlaceMate(10, Someone({0, 0}).Role(0.9f, 0.5f));
  // Mate 10 at (0, 0) is set as the most promising controller, and the forwards are placed beside
  // him.
  wm::situation.most_promising_controller = 10;
  // 52.5 × 5.8 / 52.5 + 14.2 = 20, halved to 10: the left forward goes to y -10 and the right one
  // to y +10.
  const float gap = (52.5f * 5.8f / 52.5f + 14.2f) / 2;
  EXPECT_FLOAT_EQ(positioning().AdjustForwardofpos(Vector(5, 3), &left).y, -gap);
  EXPECT_FLOAT_EQ(positioning().AdjustForwardofpos(Vector(5, 3), &right).y, gap);
  // A mate whose first role value is 0.3 gets the point back unchanged.
  EXPECT_EQ(positioning().AdjustForwardofpos(Vector(5, 3), &back), Vector(5, 3)) << "forwards only";
}

}  // namespace
