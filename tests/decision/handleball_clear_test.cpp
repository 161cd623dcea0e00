/*
 * Gtest cases for Handleball's clearing: the direction helpers Get_pclear_Angle, Get_pclear_Angle1
 * and get_clearangle, and the kicks Pclearball, NPclearball and BigKick. Each case rebuilds a
 * scene with the agent facing a given way, a kickable ball 0.3 ahead and opponents placed from the
 * ball, then reads either a helper's angle or the single enrolled kick's action, raw value and
 * angle.
 */
#include <gtest/gtest.h>

#include <vector>

#include "decision/handleball.h"
#include "runtime/agent.h"
#include "tests/support/decision_scene.h"
#include "tests/support/pass_scene.h"
#include "worldmodel/wm.h"

namespace {

using testsupport::PlaceOpponent;
using testsupport::Someone;

constexpr int kMe = 3;
// The cycle handed to StartDecision and ResetScene for every scene.
constexpr Time kNow = 100;

// The agent facing 0 with the ball at rest at its feet: a clearing kick
// wants more than one kick gives, so it leaves along the wanted direction
// and the enrolled kick's direction is the clear's.
class Clears : public ::testing::Test {
 protected:
  void SetUp() override {
    // The decision is started before the pass scene, and TearDown ends them in the reverse order.
    testsupport::StartDecision(kMe, kNow);
    testsupport::StartPassScene();
  }
  void TearDown() override {
    testsupport::EndPassScene();
    testsupport::EndDecision();
  }

  // The agent at me, the ball 0.3 ahead, opponents 2, 3, ... at the given
  // points relative to the ball; the lists built.
  static void scene(const Vector& me, const std::vector<Vector>& opponents_from_ball, AngleDeg facing = 0) {
    // Each call resets the scene and restarts the pass scene, so opponents from an earlier case do
    // not carry over.
    testsupport::ResetScene(kMe, kNow);
    testsupport::StartPassScene();
    wm::situation.playmode = PM_Play_On;
    testsupport::SetBody(facing);
    testsupport::PlaceSelf(me);
    testsupport::PlaceBall(me + Vector(0.3f, 0));
    testsupport::SetBallKickable(true);
    int no = 2;
    // Opponents are numbered from 2 and placed relative to the ball, not to me.
    for (const Vector& o : opponents_from_ball) PlaceOpponent(no++, Someone(wm::ball.pos + o));
    wm::FieldInfo.SetArounds();
  }

  Handleball& hb = Agent::handleball;
};

TEST_F(Clears, DirectionInsideThePenaltyArea) {
  struct Case {
    Vector me;
    std::vector<Vector> opponents;
    float direction;
    bool kicked;
    const char* what;
  };
  // 5 m from the ball at angle 0, straight ahead of it.
  const Vector ahead = Polar2Vector(5, 0);
  const std::vector<Case> cases = {
      {{-45, 0.1f}, {}, 90, true, "nobody: up the right side"},
      {{-45, 0}, {}, -90, true, "nobody, y 0: up the left side"},
      {{-45, 3}, {ahead}, 20, true, "one ahead: 20 above him"},
      {{-45, -3}, {ahead}, 20, false, "one ahead on the left: also 20, refused there"},
      {{-45, 3}, {Polar2Vector(5, 100)}, 80, true, "above the right corner: 20 below him"},
      {{-45, 3}, {Polar2Vector(5, 30), Polar2Vector(5, -30)}, 0, true, "between two 60 apart"},
      {{-45, 3}, {Polar2Vector(5, 10), Polar2Vector(5, -10)}, 40, true, "20 apart: round them, 30 above"},
      {{-45, 3},
       {Polar2Vector(5, -50), Polar2Vector(5, -70)},
       -20,
       false,
       "round them toward the far side: refused on the right"},
      {{-45, 3},
       {Polar2Vector(4, 10), Polar2Vector(4, 0), Polar2Vector(4, -10), Polar2Vector(4, -20), Polar2Vector(4, -30),
        Polar2Vector(4, -40), Polar2Vector(15, 90)},
       40,
       true,
       "only the six nearest me: the seventh's wide gap is not seen"},
  };
  for (const Case& c : cases) {
    scene(c.me, c.opponents);
    // Both the direction and the kick come from the same scene. Cases with kicked false still
    // expect the computed direction, but an empty queue.
    EXPECT_NEAR(hb.Get_pclear_Angle(), c.direction, 1e-3f) << c.what;
    const testsupport::Decision d = testsupport::RunDecider([this] { hb.Pclearball(); }, false);
    ASSERT_EQ(d.queue.size(), c.kicked ? 1u : 0u) << c.what;
    if (!c.kicked) continue;
    EXPECT_EQ(d.queue[0].action, Action_clear) << c.what;
    // Inside the penalty area the clear is enrolled with raw 3; outside, NPclearball's uses raw 1.
    EXPECT_FLOAT_EQ(d.queue[0].raw, 3) << c.what;
    EXPECT_NEAR(d.queue[0].angle, c.direction, 0.01f) << c.what;
  }
}

TEST_F(Clears, DirectionOutsideThePenaltyAreaByZone) {
  // Opponent nearest me level with the ball, 3 to its side: past him at
  // 80.5 + 20. Half a metre further up he is no longer level: 0.
  const Vector level(0.5f, 3);
  const Vector ahead(1.5f, 3);
  struct Case {
    Vector me;
    Vector opponent;
    float direction;
    const char* what;
  };
  const Case cases[] = {
      {{-25, 10}, level, 60, "the side band: 60 toward my touch line"},
      {{-25, 9.8f}, level, 75, "the middle: 75"},
      {{-25, -10}, level, -60, "the other side band"},
      {{-25, 17}, level, 100.54f, "by the touch line: past the opponent"},
      {{-25, -17}, ahead, 0, "by the touch line, nobody level: straight"},
      {{-19, 0}, level, 100.54f, "beyond x -20 no zones"},
      {{-19, 0}, {}, 0, "nobody in sight: straight"},
  };
  for (const Case& c : cases) {
    // A zero offset marks the case with no opponent at all.
    scene(c.me, c.opponent == Vector(0, 0) ? std::vector<Vector>{} : std::vector<Vector>{c.opponent});
    const testsupport::Decision d = testsupport::RunDecider([this] { hb.NPclearball(); }, false);
    ASSERT_EQ(d.queue.size(), 1u) << c.what;
    EXPECT_EQ(d.queue[0].action, Action_clear) << c.what;
    EXPECT_FLOAT_EQ(d.queue[0].raw, 1) << c.what;
    EXPECT_NEAR(d.queue[0].angle, c.direction, 0.01f) << c.what;
  }
}

TEST_F(Clears, DirectionOfTheDecisionsClear) {
  struct Case {
    Vector me;
    AngleDeg facing;
    std::vector<Vector> opponents;  // global positions
    float direction;
    const char* what;
  };
  const std::vector<Case> cases = {
      {{-40, -5}, 0, {{-31, -3}}, 12.529f - 20, "the nearest at x -31 still counts; he is above me: 20 below him"},
      {{-40, -5}, 0, {{-31, -8}}, 0, "he is below me: straight"},
      {{-40, 0}, 0, {{-31, -3}}, -18.435f, "on the middle line: at him"},
      {{-40, -5}, 120, {{-31, -3}}, -142, "facing back, nobody behind: back across the body"},
      {{-40, 5}, -120, {{-31, -3}}, 142, "the same on the other side"},
      {{-40, -5}, 120, {{-46, -4.5f}}, -142, "an opponent behind at 175 is not seen"},
      {{-40, -5}, 120, {{-46, -9}}, 0, "one behind at -146 is: below me, straight"},
      {{-40, -5}, 120, {{-47.79f, -9.5f}}, -142, "nor one at -150 farther than 8"},
      {{-45, 5}, 0, {{-43, 4}, {-40, 10}, {-35, 6}, {-38, 0}}, 5.711f + 25, "several: past the last on my side"},
      {{-40, -5}, 0, {}, 0, "nobody: straight"},
  };
  for (const Case& c : cases) {
    scene(c.me, {}, c.facing);
    int no = 2;
    // Placed by global position after scene, so SetArounds is run again for them.
    for (const Vector& o : c.opponents) PlaceOpponent(no++, Someone(o));
    wm::FieldInfo.SetArounds();
    EXPECT_NEAR(hb.Get_pclear_Angle1(), c.direction, 1e-3f) << c.what;
  }
}

TEST_F(Clears, ABlockedClearGoesOutOverTheOwnGoalLine) {
  struct Case {
    float y;
    Vector opponent;  // relative to the ball
    Vector target;    // (0, 0): the decision's direction
    const char* what;
  };
  const Case cases[] = {
      {9, {3, 1}, {-52.5f, 14}, "ball at y 9: 5 wider"},
      {8.9f, {3, 1}, {-52.5f, 13}, "ball at y 8.9: beside the goal"},
      {-8.9f, {3, 1}, {-52.5f, -13}, "the left side"},
      {-12, {3, -1}, {-52.5f, -17}, "wide on the left"},
      {9, {5, 1}, {}, "the opponent 5.1 away: not blocked"},
  };
  for (const Case& c : cases) {
    scene({-40.3f, c.y}, {c.opponent});
    const AngleDeg d = hb.Get_pclear_Angle1();
    // A zero target means the clear angle should equal Get_pclear_Angle1's. Otherwise it points
    // from the ball at (-40, y) to the target on the goal line, such as (-52.5, 14) for y 9.
    const AngleDeg want = c.target == Vector(0, 0) ? d : (c.target - wm::ball.pos).Angle();
    EXPECT_NEAR(hb.get_clearangle(), want, 1e-3f) << c.what;
  }
}

TEST_F(Clears, BigKickOnlyNearTheirGoalkeeper) {
  // I stand at (45, 5) with the ball at (45.3, 5).
  struct Case {
    bool shot, pass;
    AngleDeg pass_angle;
    Vector goalie;
    bool kicked;
    float direction;
    const char* what;
  };
  const Case cases[] = {
      {true, false, 0, {46.5f, 2}, true, -30, "along the shot"},
      {false, true, 60, {46.5f, 2}, true, 60, "along the pass"},
      {false, true, 120, {46.5f, 2}, true, -33.690f, "a pass backwards: to their goal centre instead"},
      {false, false, 0, {46.5f, 2}, true, -58.016f, "to the post away from him"},
      {true, false, 0, {46.5f, 11}, false, 0, "he is farther than 5: no kick"},
  };
  for (const Case& c : cases) {
    scene({45, 5}, {});
    // The goalkeeper is number 1, and theirgoalie is set before SetArounds rebuilds the lists.
    PlaceOpponent(1, Someone(c.goalie).Goalie());
    wm::FieldInfo.theirgoalie = 1;
    wm::FieldInfo.SetArounds();
    hb.shootable = c.shot;
    hb.passable = c.pass;
    // The shot and pass angles are fixed; only the two flags and the pass angle vary per case.
    hb.logshoot.shootangle = -30;
    hb.logpass.PS_angle = c.pass_angle;
    bool kicked = false;
    const testsupport::Decision d = testsupport::RunDecider([&] { kicked = hb.BigKick(); }, false);
    EXPECT_EQ(kicked, c.kicked) << c.what;
    ASSERT_EQ(d.queue.size(), c.kicked ? 1u : 0u) << c.what;
    if (!c.kicked) continue;
    EXPECT_EQ(d.queue[0].action, Action_smartkick) << c.what;
    // The expected -33.690 is the angle from my position (45, 5), not the ball, to (52.5, 0).
    EXPECT_NEAR(d.queue[0].angle, c.direction, 0.01f) << c.what;
  }
}

}  // namespace
