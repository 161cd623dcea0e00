/*
 * Tests how Formation turns a ball position and a player's attack and left values into a target
 * point. Each test loads small echo networks into both nets, calls GetOffensivePoint or
 * GetDefensivePoint, and compares the returned point with the input and output arrays those calls
 * leave on the Formation. The first tests show how the four inputs are built, mirrored and clamped
 * per side. The last test goes through the world-model globals: the attack flag picks the path,
 * and a free ball with a known controller moves the point to the next interception point.
 */
#include "worldmodel/formation.h"

#include <gtest/gtest.h>

#include "runtime/server_param.h"
#include "tests/support/field_scene.h"
#include "worldmodel/wm.h"

namespace {

// Probe networks: one purelin layer whose outputs copy two of the four
// inputs, so a point shows exactly what the network was given.
constexpr const char* kEchoInputs01 = "2\n4 2\n0 0\n1 0\n0 1\n0 0\n0 0\npurelin\n";
constexpr const char* kEchoInputs23 = "2\n4 2\n0 0\n0 0\n0 0\n1 0\n0 1\npurelin\n";

// Scale between metres and the net's values: inputs are ball coordinates divided by these, outputs
// are multiplied by them, and the defensive clamp stops the ball at ±L, ±W.
constexpr float L = 52.5f;
constexpr float W = 34.0f;

class FormationTest : public ::testing::Test {
 protected:
  // Restored so parameters changed by an earlier test cannot change the scaling seen here.
  void SetUp() override { ServerParam::RestoreDefaults(); }

  // Both nets get the same text, so either point function shows the inputs it built.
  void load(const char* text) {
    ASSERT_TRUE(f.FMDefenseNet.RestoreNetFromString(text));
    ASSERT_TRUE(f.FMOffenseNet.RestoreNetFromString(text));
  }

  Formation f;
};

TEST_F(FormationTest, NetworkInputsAndMirroring) {
  struct Case {
    bool offensive;
    Vector ball;
    double in0, in1, in3;  // in2 is always the attackness, 0.6
    Vector point01;        // with the net echoing inputs 0 and 1
    Vector point23;        // with the net echoing inputs 2 and 3
    const char* what;
  };
  // Trace of the second case: ball (10,-20) gives in0 10/L and in1 |-20|/W. Leftness 0.3 is passed
  // as given because the ball is on the left. Probe 0 echoes (10/L, 20/W), which scales to
  // (10,20), and the point is mirrored to y -20.
  const Case cases[] = {
      {false, {10, 20}, 10 / L, 20 / W, 0.7, {10, 20}, {0.6f * L, 0.7f * W}, "defence, ball right: 1 - leftness"},
      {false, {10, -20}, 10 / L, 20 / W, 0.3, {10, -20}, {0.6f * L, -0.3f * W}, "defence, ball left: mirrored"},
      {false, {10, 0}, 10 / L, 0, 0.7, {10, 0}, {0.6f * L, 0.7f * W}, "defence, y 0 on the right half, as its input"},
      {false, {60, -40}, 1, 1, 0.3, {L, -W}, {0.6f * L, -0.3f * W}, "defence clamps the ball onto the pitch"},
      {true, {10, 20}, 10 / L, -20 / W, 0.7, {10, 20}, {0.6f * L, -0.7f * W}, "attack, ball right: negated"},
      {true, {10, -20}, 10 / L, -20 / W, 0.3, {10, -20}, {0.6f * L, 0.3f * W}, "attack, ball left: as given"},
      {true, {60, -40}, 60 / L, -40 / W, 0.3, {60, -40}, {0.6f * L, 0.3f * W}, "attack does not clamp"},
      {true, {10, 0}, 10 / L, 0, 0.7, {10, 0}, {0.6f * L, -0.7f * W}, "attack, y 0 on the right half, as its input"},
  };
  for (const Case& c : cases) {
    // Probe 0 exposes inputs 0 and 1 through the point and probe 1 exposes inputs 2 and 3; the
    // input array is checked on both runs.
    for (int probe = 0; probe < 2; ++probe) {
      load(probe == 0 ? kEchoInputs01 : kEchoInputs23);
      // The first argument is the attackness, which always lands in input 2; the second is the
      // leftness, which becomes input 3 or 1 minus it.
      const Vector p = c.offensive ? f.GetOffensivePoint(0.6f, 0.3f, c.ball) : f.GetDefensivePoint(0.6f, 0.3f, c.ball);
      const Vector want = probe == 0 ? c.point01 : c.point23;
      EXPECT_NEAR(p.x, want.x, 1e-4) << c.what << " probe " << probe;
      EXPECT_NEAR(p.y, want.y, 1e-4) << c.what << " probe " << probe;
      EXPECT_NEAR(f.input[0], c.in0, 1e-6) << c.what;
      EXPECT_NEAR(f.input[1], c.in1, 1e-6) << c.what;
      EXPECT_NEAR(f.input[2], 0.6, 1e-6) << c.what;
      EXPECT_NEAR(f.input[3], c.in3, 1e-6) << c.what;
    }
  }
}

// Ball (0,17) gives offensive in1 -17/W = -0.5. The echo writes -0.5, which the offensive path
// negates inside output itself, whereas the defensive path leaves its 0.5 alone.
TEST_F(FormationTest, TheOffensiveNetsSecondOutputIsTurnedInPlace) {
  load(kEchoInputs01);
  f.GetOffensivePoint(0.5f, 0.5f, Vector(0, 17));
  EXPECT_NEAR(f.output[1], 0.5, 1e-6) << "the ball's side, not the net's";
  f.GetDefensivePoint(0.5f, 0.5f, Vector(0, 17));
  EXPECT_NEAR(f.output[1], 0.5, 1e-6) << "the defensive output is left as computed";
}

// f has no net loaded and wrongSize has a two-input net. The preset outputs then pass straight to
// the point, and the offensive sign turn still applies to them each time.
TEST_F(FormationTest, AMissingOrMismatchedNetLeavesTheLastOutput) {
  // An empty net and one made for two inputs both write nothing.
  Formation wrongSize;
  ASSERT_TRUE(wrongSize.FMOffenseNet.RestoreNetFromString("2\n2 2\n0 0\n1 0\n0 1\npurelin\n"));
  for (Formation* g : {&f, &wrongSize}) {
    g->output[0] = 0.5;
    g->output[1] = 0.25;
    const Vector first = g->GetOffensivePoint(0.5f, 0.5f, Vector(10, 5));
    EXPECT_NEAR(first.x, 0.5f * L, 1e-4);
    EXPECT_NEAR(first.y, -0.25f * W, 1e-4);
    const Vector second = g->GetOffensivePoint(0.5f, 0.5f, Vector(10, 5));
    EXPECT_NEAR(second.y, 0.25f * W, 1e-4) << "negated again on every call";
  }
  f.output[1] = 0.25;
  // The defensive path mirrors only the returned point: with the ball on the left, stored 0.25
  // gives y -0.25 W.
  EXPECT_NEAR(f.GetDefensivePoint(0.5f, 0.5f, Vector(10, -5)).y, -0.25f * W, 1e-4);
}

// Player 4 has attackness 0.3 and leftness 0.8. The ball at (60,-40) lies off the pitch on the
// left, so attack keeps it as it is and defence clamps it to (L,-W).
TEST(FormationPoint, FollowsAttackAndTheNextControlPoint) {
  testsupport::StartScene(7, 100);
  ASSERT_TRUE(wm::formation.FMDefenseNet.RestoreNetFromString(kEchoInputs01));
  ASSERT_TRUE(wm::formation.FMOffenseNet.RestoreNetFromString(kEchoInputs01));
  testsupport::PlaceBall({60, -40});
  Player& mate = wm::MyPlayer(4);
  mate.attackness = 0.3f;
  mate.leftness = 0.8f;

  wm::situation.IsAttack = true;
  const Vector a = wm::formation.GetFormationPoint(mate);
  EXPECT_NEAR(a.x, 60, 1e-4) << "attacking: offensive, unclamped";
  EXPECT_NEAR(a.y, -40, 1e-4);
  EXPECT_NEAR(wm::formation.input[2], 0.3, 1e-6);
  EXPECT_NEAR(wm::formation.input[3], 0.8, 1e-6);
  wm::situation.IsAttack = false;
  const Vector d = wm::formation.GetFormationPoint(mate);
  EXPECT_NEAR(d.x, L, 1e-4) << "defending: defensive, clamped";
  EXPECT_NEAR(d.y, -W, 1e-4);

  // A free ball whose path is known: the point follows where it will be
  // controlled.
  wm::situation.BallFree = true;
  wm::ball.speed_conf = 1.0f;
  wm::situation.most_promising_controller = 4;
  wm::situation.next_interception_point = Vector(-20, 10);
  const Vector next = wm::formation.GetFormationPoint(mate);
  EXPECT_NEAR(next.x, -20, 1e-4);
  EXPECT_NEAR(next.y, 10, 1e-4);
  testsupport::EndScene();
}

}  // namespace
