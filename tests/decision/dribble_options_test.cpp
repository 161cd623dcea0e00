/*
 * Checks how Dribble builds its dribble options for number 9 at time kNow. SmartDribble picks one
 * direction per field zone, and SmartDribble2 turns that direction into kick-dribble candidates,
 * each with a kick speed and a gap. DoDribble2 later enrols the chosen kick. Every test starts the
 * scene with all direction confidences at 1 and ends the decision afterwards. The helpers set the
 * body before the ball is placed relative to it, and fastForward adds the traits the kick-dribble
 * gates ask for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "decision/dribble.h"
#include "tests/support/dribble_scene.h"
#include "worldmodel/wm.h"

namespace {

using testsupport::Someone;

// Both the scene start and every stamina setting are stamped with this time.
constexpr Time kNow = 100;

class DribbleOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartDribbleScene(9, kNow);
    // Full confidence everywhere; KickDribbleCandidatesThatAreDropped lowers a single direction to
    // 0.4 to drop the candidate that depends on it.
    testsupport::SetAllDirConf(1);
  }
  void TearDown() override { testsupport::EndDecision(); }

  // Me at pos facing `facing`, the ball kickable 0.5 ahead.
  static void withBall(const Vector& pos, AngleDeg facing = 0) {
    testsupport::PlaceSelf(pos);
    testsupport::SetBody(facing);
    // Polar2Vector puts the ball 0.5 along the facing, so a test that turns the body also moves
    // the ball with it.
    testsupport::PlaceDribbleBall(pos + Polar2Vector(0.5f, facing));
  }

  // A fast forward in the middle: the kick-dribble is his.
  static void fastForward(const Vector& pos, AngleDeg facing) {
    withBall(pos, facing);
    MySelf& self = wm::Self;
    // These are the passing values; each refusal case in KickDribbleBelongsToFastForwards lowers
    // exactly one of them, e.g. speed 1.19 or attackness 0.7.
    self.attackness = 0.9f;
    self.leftness = 0.5f;
    self.player_speed_max = 1.2f;
    self.max_speed = 1.2f;
  }

  static void opponent(int no, const Vector& at) { testsupport::PlaceDribbleOpponent(no, Someone(at)); }

  // gtest builds a new fixture for each test, so every test gets a fresh Dribble.
  std::unique_ptr<Dribble> dribble = std::make_unique<Dribble>();
};

// Each zone must yield exactly one direction within 1e-3 of the wanted angle; at (46, 8) that is
// the angle of (52.5, 0) − (46, 8) = (6.5, −8).
TEST_F(DribbleOptions, SmartDribbleDirectionByZone) {
  const Vector goal(52.5f, 0);
  struct Case {
    Vector me;
    AngleDeg want;
    const char* what;
  };
  const Case cases[] = {
      {{20, -32}, 30, "along the left touch line: turn in"},
      {{20, 32}, -30, "along the right touch line: turn in"},
      {{20, 15}, 0, "wide in midfield: straight on"},
      {{46, 8}, (goal - Vector(46, 8)).Angle(), "in front of the goal: at it"},
      {{48, 8}, -90, "at the goal line, off the posts: across to the middle"},
      {{48, 4}, (goal - Vector(48, 4)).Angle(), "at the goal line between the posts: at it"},
      {{40, -20}, (goal - Vector(40, -20)).Angle(), "from the penalty-area corner: at the goal"},
  };
  for (const Case& c : cases) {
    withBall(c.me);
    // Starting at 5 shows that SmartDribble replaces the list instead of appending to it.
    dribble->num_dribble = 5;
    ASSERT_TRUE(dribble->SmartDribble()) << c.what;
    EXPECT_EQ(dribble->num_dribble, 1) << c.what;
    EXPECT_NEAR(dribble->dribbleangle[0], c.want, 1e-3f) << c.what;
  }
}

// Stamina 999 refuses before anything is written. Stamina is then raised to 2000 so that only the
// unkickable ball explains the second refusal, which clears the list.
TEST_F(DribbleOptions, SmartDribbleRefusals) {
  withBall({20, 0});
  dribble->num_dribble = 5;
  testsupport::SetStamina(999, kNow);
  EXPECT_FALSE(dribble->SmartDribble());
  EXPECT_EQ(dribble->num_dribble, 5) << "short of stamina: nothing touched";

  testsupport::SetStamina(2000, kNow);
  wm::ball.kick_able = false;
  EXPECT_FALSE(dribble->SmartDribble());
  EXPECT_EQ(dribble->num_dribble, 0) << "the ball out of reach empties the list";
}

TEST_F(DribbleOptions, KickDribbleBelongsToFastForwards) {
  struct Case {
    int number;
    float speed, attack;
    float stamina;
    Vector me;
    const char* what;
  };
  const Case cases[] = {
      {8, 1.2f, 0.9f, 4000, {20, 0}, "number 8"},
      {9, 1.19f, 0.9f, 4000, {20, 0}, "a slower type"},
      {9, 1.2f, 0.5f, 4000, {20, 0}, "a back"},
      {9, 1.2f, 0.7f, 4000, {20, 0}, "a midfielder"},
      {9, 1.2f, 0.9f, 1499, {20, 0}, "short of stamina"},
      {9, 1.2f, 0.9f, 4000, {42, 23}, "out wide near the goal line"},
      {9, 1.2f, 0.9f, 4000, {35, 0}, "in front of the goal"},
  };
  for (const Case& c : cases) {
    fastForward(c.me, 0);
    testsupport::SetNumbers(c.number, c.number);
    wm::Self.max_speed = c.speed;
    wm::Self.attackness = c.attack;
    testsupport::SetStamina(c.stamina, kNow);
    // A value of 7 that survives shows that a refused gate leaves the candidate list untouched.
    dribble->num_dribble2 = 7;
    EXPECT_FALSE(dribble->SmartDribble2()) << c.what;
    EXPECT_EQ(dribble->num_dribble2, 7) << c.what;
  }
}

TEST_F(DribbleOptions, KickDribbleCandidatesAndTheirSpeed) {
  // Out wide near the goal line the kick is short: 0.6 + 0.5 at ball x 38.
  fastForward({38, -25}, 10);
  // The nearest opponent is level with me, too far from the ball to chase.
  opponent(4, {39, -4});
  wm::FieldInfo.SetArounds();
  // The zone direction seeds the candidates, which are this direction and ±15: 10, −5, 25.
  dribble->dribbleangle[0] = 10;
  ASSERT_TRUE(dribble->SmartDribble2());
  EXPECT_EQ(dribble->num_dribble2, 3);
  ASSERT_EQ(dribble->num_kDribbleInfo, 3);
  const AngleDeg want[] = {10, -5, 25};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(dribble->dribbleangle2[i], want[i]);
    EXPECT_EQ(dribble->kDribbleInfo[i].kd_angle, want[i]);
    EXPECT_FLOAT_EQ(dribble->kDribbleInfo[i].kd_speed, 1.1f);
    EXPECT_GT(dribble->kDribbleInfo[i].gap, 980) << "nobody else goes for the ball";
  }
  EXPECT_FALSE(dribble->k_d_flag) << "the choice comes later";

  // Past the nearest opponent with the cone ahead empty the kick is 2.0,
  // and I would meet such a ball only beyond 15 m.
  testsupport::ResetScene(9, kNow);
  fastForward({38, -25}, 10);
  opponent(4, {36, -10});
  wm::FieldInfo.SetArounds();
  // The refusal still leaves three candidates counted, so the count alone does not tell success.
  EXPECT_FALSE(dribble->SmartDribble2());
  EXPECT_EQ(dribble->num_dribble2, 3);
}

TEST_F(DribbleOptions, KickDribbleCandidatesThatAreDropped) {
  fastForward({38, -25}, 30);
  opponent(4, {39, -4});
  wm::FieldInfo.SetArounds();
  // 40, 25, 55: the last is too wide; 25 + 45 is seen with confidence 0.4.
  dribble->dribbleangle[0] = 40;
  testsupport::SetDirConf(70, 0.4f);
  dribble->SmartDribble2();
  ASSERT_EQ(dribble->num_kDribbleInfo, 1);
  EXPECT_EQ(dribble->kDribbleInfo[0].kd_angle, 40);

  // An opponent beyond the 8 m cone but on the ball's course gets there
  // first.
  testsupport::ResetScene(9, kNow);
  testsupport::SetAllDirConf(1);
  fastForward({38, -25}, 0);
  // The opponent stands 8.5 ahead along facing 0, just past the cone's 8 m.
  opponent(4, {46.5f, -25.5f});
  wm::FieldInfo.SetArounds();
  dribble->dribbleangle[0] = 0;
  EXPECT_FALSE(dribble->SmartDribble2());
  EXPECT_EQ(dribble->num_kDribbleInfo, 0);
}

// The kick is enrolled only once k_d_flag is set and the body is within tolerance of k_d_angle. At
// facing 0, 31 degrees is refused and 29 accepted, and the enrolled kick carries the raw value
// passed in, 3.0.
TEST_F(DribbleOptions, KickDribbleKickIsEnrolledOnlyWhenChosenAndFaced) {
  withBall({20, 0}, 0);
  dribble->k_d_speed = 1.6f;
  dribble->k_d_angle = 31;
  dribble->k_d_flag = false;
  auto d = testsupport::RunDecider([&] { dribble->DoDribble2(3.0f); }, false);
  EXPECT_TRUE(d.queue.empty()) << "no kick-dribble chosen";

  dribble->k_d_flag = true;
  d = testsupport::RunDecider([&] { dribble->DoDribble2(3.0f); }, false);
  EXPECT_TRUE(d.queue.empty()) << "the body 31 degrees off";

  dribble->k_d_angle = 29;
  d = testsupport::RunDecider([&] { dribble->DoDribble2(3.0f); }, false);
  ASSERT_EQ(d.queue.size(), 1u);
  EXPECT_EQ(d.queue[0].action, Action_fastdribble);
  EXPECT_EQ(d.queue[0].type, CMD_kick);
  EXPECT_NEAR(d.queue[0].raw, 3.0f, 1e-5f);
}

// The first draw of both the C library generator and the player's own generator is recorded after
// seeding with 17. Both are then reseeded and a Dribble is built, and each first draw must still
// match, so construction neither reseeds nor draws from either.
TEST(DribbleObject, BuildingItReseedsNoGeneratorOfThePlayer) {
  std::srand(17);
  const int libc_first = std::rand();
  SeedRandom(17);
  const float own_first = random0_1();

  std::srand(17);
  SeedRandom(17);
  auto dribble = std::make_unique<Dribble>();
  EXPECT_EQ(std::rand(), libc_first);
  EXPECT_EQ(random0_1(), own_first);
  EXPECT_EQ(dribble->AvoidEnemyNet.NUM_LAYERS, 3);
}

}  // namespace
