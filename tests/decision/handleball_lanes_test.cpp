/*
 * Tests Handleball's lane and cone queries: the three forms of IsOpponentAtAngle, OkAngle and
 * OkAngle_NC, the four Close2me team-mate searches, IsOpponentAtCircle and IsBlieAngle. The
 * fixture places number 7 at the origin facing 0, with the ball 0.5 ahead. opponentsAt numbers
 * opponents from 1 and then calls SetArounds, since the queries read the lists it builds.
 * Table-driven tests that place players per case call ResetScene at the end of each case, so the
 * next case starts empty.
 */
#include <gtest/gtest.h>

#include "decision/handleball.h"
#include "runtime/agent.h"
#include "tests/support/decision_scene.h"
#include "worldmodel/wm.h"

namespace {

using testsupport::PlaceMate;
using testsupport::PlaceOpponent;
using testsupport::Someone;

constexpr int kMe = 7;
constexpr Time kNow = 100;

// The agent at the origin facing 0, the ball at its feet.
class Lanes : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartDecision(kMe, kNow);
    testsupport::PlaceBall({0.5f, 0});
  }
  void TearDown() override { testsupport::EndDecision(); }

  // Opponents 1, 2, ... at the given points; the lists built.
  static void opponentsAt(std::initializer_list<Vector> points) {
    int no = 1;
    for (const Vector& p : points) PlaceOpponent(no++, Someone(p));
    wm::FieldInfo.SetArounds();
  }

  Handleball& hb = Agent::handleball;
};

// Each cone is an axis angle, a range and a half-width, and every bound is strict. With the
// opponent on the axis at 5 m, range 5 misses him and 5.001 finds him; with an axis of 10,
// half-width 10 misses and 10.01 finds. Half-widths above 90 or below 0 find nobody, and all three
// forms agree on every row.
TEST_F(Lanes, ConeBoundsAreStrictAndTheHalfWidthIsChecked) {
  // One opponent straight ahead at 5 m: direction exactly 0.
  opponentsAt({{5, 0}});
  struct Case {
    float ang;
    double dist;
    float diff;
    bool found;
    const char* what;
  };
  const Case cases[] = {
      {0, 6, 10, true, "straight ahead"},
      {0, 5, 10, false, "at exactly the range"},
      {0, 5.001, 10, true, "just within the range"},
      {10, 6, 10, false, "at exactly the half-width off the axis"},
      {10, 6, 10.01f, true, "just within the half-width"},
      {0, 6, 0, false, "a half-width of 0 never finds anyone"},
      {0, 6, 90, true, "90 is accepted"},
      {0, 6, 90.5f, false, "above 90 finds nobody"},
      {0, 6, -1, false, "below 0 finds nobody"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Handleball::IsOpponentAtAngle(c.ang, c.dist, c.diff), c.found) << c.what;
    EXPECT_EQ(Handleball::IsOpponentAtAngle(Vector(0, 0), c.ang, c.dist, c.diff), c.found) << c.what << ", from a point";
    EXPECT_EQ(Handleball::IsOpponentAtAngle_NC(c.ang, c.dist, c.diff), c.found) << c.what << ", ball ignored";
  }
}

// Only the form without a point wraps the angle difference: between -179 and 179 it sees 2
// degrees, while the point form and the ball-ignoring form see 358.
TEST_F(Lanes, TheSeamCountsOnlyForTheNormalisedDifference) {
  // An opponent 10 m away at -179 from the agent, and one at 179 from (20, 0)
  // seen from there.
  opponentsAt({Polar2Vector(10, -179), Vector(20, 0) + Polar2Vector(10, 179)});
  struct Case {
    bool got, want;
    const char* what;
  };
  const Case cases[] = {
      {Handleball::IsOpponentAtAngle(179, 12, 5), true, "2 degrees apart across the seam"},
      {Handleball::IsOpponentAtAngle(Vector(0, 0), 179, 12, 5), false, "the plain difference is 358"},
      {Handleball::IsOpponentAtAngle_NC(179, 12, 5), false, "so for the ball-ignoring form too"},
      {Handleball::IsOpponentAtAngle(Vector(0, 0), -177, 12, 5), true, "the same side of the seam"},
      {Handleball::IsOpponentAtAngle(Vector(20, 0), -179, 12, 5), false, "from a point: 179 is 358 from -179"},
      {Handleball::IsOpponentAtAngle(Vector(20, 0), 177, 12, 5), true, "the distance is measured from the point"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

// The ball-ignoring form skips an opponent 0.4 from the ball but counts one 0.6 away; the other
// forms count him either way. opponentsAt reuses number 1, so each case replaces the previous
// opponent.
TEST_F(Lanes, TheBallIgnoringConeSkipsOnlyAnOpponentAtTheBall) {
  struct Case {
    Vector opponent;
    bool found;
    const char* what;
  };
  const Case cases[] = {
      {{5.4f, 0}, false, "0.4 from the ball at (5, 0)"},
      {{5.6f, 0}, true, "0.6 from it"},
  };
  for (const Case& c : cases) {
    testsupport::PlaceBall({5, 0});
    opponentsAt({c.opponent});
    EXPECT_EQ(Handleball::IsOpponentAtAngle_NC(0, 10, 10), c.found) << c.what;
    EXPECT_TRUE(Handleball::IsOpponentAtAngle(0, 10, 10)) << c.what << ": the other cones count him";
  }
}

// OkAngle tries the direct lane, then +10, then -10, and writes the first free one to lane;
// OkAngle_NC takes +10 first. A fully blocked call leaves lane at its seed of 99. Cones start at
// the agent, not at the first point. An opponent beyond the target distance plus 2 does not block.
// A sidestep from 175 is reported as 185, not -175.
TEST_F(Lanes, OkAngleTriesTheLaneThenTenDegreesEitherSide) {
  struct Case {
    std::initializer_list<Vector> opponents;
    Vector from, to;
    bool nc;  // the form that tries the plus side first
    bool free;
    float lane;
    const char* what;
  };
  const Case cases[] = {
      {{}, {0, 0}, {20, 0}, false, true, 0, "nobody: the direct lane"},
      {{}, {0, 0}, {20, 0}, true, true, 10, "nobody: the other form takes the plus side first"},
      {{Polar2Vector(10, 3), Polar2Vector(10, 13)}, {0, 0}, {20, 0}, false, true, -10,
       "3 and 13 degrees off block the lane and the plus side"},
      {{Polar2Vector(10, 3), Polar2Vector(10, -13)}, {0, 0}, {20, 0}, false, false, 99, "every lane blocked"},
      {{{22.5f, 0}}, {0, 0}, {20, 0}, false, true, 0, "beyond the distance + 2 nobody blocks"},
      {{Polar2Vector(10, 170)}, {0, 0}, Polar2Vector(20, 175), false, true, 185,
       "the sidestep past 180 stays unnormalised"},
      {{{10, 0}}, {0, 30}, {20, 30}, false, true, 10, "the cones start at me, not at the first point"},
  };
  for (const Case& c : cases) {
    opponentsAt(c.opponents);
    float lane = 99;
    const bool free = c.nc ? hb.OkAngle_NC(c.from, c.to, lane) : hb.OkAngle(c.from, c.to, lane);
    EXPECT_EQ(free, c.free) << c.what;
    EXPECT_NEAR(lane, c.lane, 0.01f) << c.what;
    testsupport::ResetScene(kMe, kNow);
  }
}

TEST_F(Lanes, NearestTeammateWithAFreeLaneDecidesAlone) {
  struct Case {
    int which;  // 0 ahead, 1 right, 2 left, 3 nobody within 6 of him
    std::initializer_list<Vector> mates;
    std::initializer_list<Vector> opponents;
    bool answer;
    float ang, dis;
    const char* what;
  };
  const Case cases[] = {
      {1, {{0, 25}}, {}, true, 90, 25, "on my right at 25.0"},
      {1, {{0, 25.5f}, {0, 30}}, {}, false, 90, 25.5f, "at 25.5 the nearer one decides"},
      {1, {{0, -5}}, {}, false, 99, 99, "nobody on my right: outputs unchanged"},
      {2, {{0, 5}, {0, -8}}, {}, true, -90, 8, "on my left"},
      {0, {{-5, 0}, {12, 0}}, {{6, 0}}, true, 10, 12, "ahead, sidestepping an opponent in the lane"},
      {0, {{12, 0}, {15, 5}}, {Polar2Vector(6, 3), Polar2Vector(6, -8)}, true, 18.43f, 15.81f,
       "the first team-mate ahead has no lane: the next decides"},
      {3, {{10, 0}}, {{10, 6}}, true, 0, 10, "an opponent exactly 6 from him does not count"},
      {3, {{10, 0}, {0, 15}}, {{10, 5.9f}}, true, 90, 15, "within 6 the team-mate is passed over"},
      {3, {{10, 0}, {0, 21}}, {{10, 5.9f}}, false, 90, 21, "the next is beyond 20"},
  };
  for (const Case& c : cases) {
    int no = 1;
    // Team-mates and opponents are each numbered from 1 in every case.
    for (const Vector& p : c.mates) PlaceMate(no++, Someone(p));
    no = 1;
    for (const Vector& p : c.opponents) PlaceOpponent(no++, Someone(p));
    wm::FieldInfo.SetArounds();
    float ang = 99, dis = 99;
    bool answer = false;
    switch (c.which) {
      case 0: answer = hb.Close2meBefore(ang, dis); break;
      case 1: answer = hb.Close2meRight(ang, dis); break;
      case 2: answer = hb.Close2meLeft(ang, dis); break;
      default: answer = hb.Close2meNoopp(ang, dis); break;
    }
    EXPECT_EQ(answer, c.answer) << c.what;
    EXPECT_NEAR(ang, c.ang, 0.01f) << c.what;
    EXPECT_NEAR(dis, c.dis, 0.01f) << c.what;
    testsupport::ResetScene(kMe, kNow);
  }
}

// With no team-mate at all, every search answers false and leaves both outputs exactly as given.
TEST_F(Lanes, NoTeammateAnswersFalseEverywhere) {
  opponentsAt({{5, 5}});
  float ang = 7, dis = 8;
  EXPECT_FALSE(hb.Close2meBefore(ang, dis));
  EXPECT_FALSE(hb.Close2meRight(ang, dis));
  EXPECT_FALSE(hb.Close2meLeft(ang, dis));
  EXPECT_FALSE(hb.Close2meNoopp(ang, dis));
  EXPECT_EQ(ang, 7);
  EXPECT_EQ(dis, 8);
}

// Only strictly inside counts: the opponent on the rim at distance 3 is out, and a radius of 0 or
// below holds nobody, even when centred on him.
TEST_F(Lanes, OpponentInACircleIsStrictlyInside) {
  opponentsAt({{10, 3}});
  struct Case {
    Vector centre;
    double radius;
    bool inside;
    const char* what;
  };
  const Case cases[] = {
      {{10, 0}, 3.01, true, "inside"},
      {{10, 0}, 3, false, "on the rim"},
      {{10, 3}, 0, false, "a radius of 0 holds nobody"},
      {{10, 3}, -2, false, "nor does a negative one"},
  };
  for (const Case& c : cases) EXPECT_EQ(hb.IsOpponentAtCircle(c.centre, c.radius), c.inside) << c.what;
}

// IsBlieAngle(0, 90) needs the confidence at 0 strictly above 0.5 and at ±90 (set equal here)
// strictly above 0.4.
TEST_F(Lanes, TrustedDirectionNeedsAllThreeConfidences) {
  struct Case {
    float centre, sides;
    bool trusted;
    const char* what;
  };
  const Case cases[] = {
      {0.5f, 0.9f, false, "the centre must be above 0.5"},
      {0.51f, 0.41f, true, "just above both bounds"},
      {0.9f, 0.4f, false, "the sides must be above 0.4"},
  };
  for (const Case& c : cases) {
    testsupport::SetDirConf(0, c.centre);
    testsupport::SetDirConf(90, c.sides);
    testsupport::SetDirConf(-90, c.sides);
    EXPECT_EQ(hb.IsBlieAngle(0, 90), c.trusted) << c.what;
  }
}

}  // namespace
