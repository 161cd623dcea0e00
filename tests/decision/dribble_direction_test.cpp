#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "decision/dribble.h"
#include "tests/support/dribble_scene.h"
#include "worldmodel/wm.h"

namespace {

using testsupport::Someone;

constexpr Time kNow = 100;

AngleDeg towards(const Vector& from, const Vector& to) { return (to - from).Angle(); }
AngleDeg asinDeg(float x) { return static_cast<float>(std::asin(x) * 180.0 / M_PI); }

class DribbleDirection : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::StartDribbleScene(9, kNow); }
  void TearDown() override { testsupport::EndDecision(); }

  // Me at pos facing `facing` with the ball at my feet, ahead of me.
  static void standAt(const Vector& pos, AngleDeg facing, float attack = -1, float left = -1) {
    testsupport::PlaceSelf(pos);
    testsupport::SetBody(facing);
    wm::Self.attackness = attack;
    wm::Self.leftness = left;
    testsupport::PlaceBall(pos + Polar2Vector(0.5f, facing));
  }

  std::unique_ptr<Dribble> dribble = std::make_unique<Dribble>();
};

TEST_F(DribbleDirection, ZoneDirectionByPlaceRoleAndBody) {
  struct Case {
    Vector pos;
    AngleDeg facing;
    float attack, left;
    AngleDeg want;
    const char* what;
  };
  const Case cases[] = {
      {{50, 5}, 0, -1, -1, towards({50, 5}, {40, -15}), "beyond the deadline of 49: cut back"},
      {{50, -10}, 10, -1, -1, 10, "the deadline is 50.7 at |y| 10: the body line crosses the goal"},
      {{46, -20}, 0, -1, -1, towards({46, -20}, {40, 15}), "beyond 44.6 at |y| 20: cut back to the other side"},
      {{10, 20}, 0, -1, -1, towards({10, 20}, {47, 15}), "out wide: toward the penalty-area corner"},
      {{20, 10}, 10, 0.9f, 0.3f, 10, "a right forward keeps his body line crossing at 15.7"},
      {{20, 10}, 10, -1, -1, 0, "anyone else finds the crossing too wide"},
      {{20, 10}, 45, 0.9f, 0.3f, 0, "a right forward whose line misses the goal"},
      {{20, -10}, -10, 0.9f, 0.7f, -10, "the same lane for a left forward"},
      {{20, 0}, 100, -1, -1, 0, "facing backwards"},
  };
  for (const Case& c : cases) {
    standAt(c.pos, c.facing, c.attack, c.left);
    float d = 999;
    EXPECT_TRUE(dribble->GetBestDribbleAngle(d));
    EXPECT_NEAR(d, c.want, 1e-3f) << c.what;
    EXPECT_EQ(dribble->avoid_time, 0) << c.what;
  }
}

TEST_F(DribbleDirection, APressingOpponentKeepsTheBodyLineTowardTheFarSideLine) {
  standAt({0, 0}, 30);
  // 4.5 m away at 40: pressing, yet not in the ball's way (that needs 4 m).
  testsupport::PlaceDribbleOpponent(3, Someone(Polar2Vector(4.5f, 40)));
  wm::FieldInfo.SetArounds();
  float d = 999;
  dribble->GetBestDribbleAngle(d);
  EXPECT_NEAR(d, 30, 1e-3f);
  // Without him the body line crosses the goal line too wide.
  testsupport::ResetScene(9, kNow);
  standAt({0, 0}, 30);
  wm::FieldInfo.SetArounds();
  dribble->GetBestDribbleAngle(d);
  EXPECT_NEAR(d, 0, 1e-3f);
}

TEST_F(DribbleDirection, TurnsAsideForTheGoalkeeperOrAnOpponentInTheWay) {
  standAt({40, 0}, 0);
  // The goalkeeper 4 m ahead, just right of the line, 3.54 from the ball.
  Player& goalie = testsupport::PlaceDribbleOpponent(1, Someone({44, 0.5f}).Goalie());
  wm::FieldInfo.theirgoalie = 1;
  wm::FieldInfo.SetArounds();
  float d = 999;
  dribble->GetBestDribbleAngle(d);
  EXPECT_NEAR(d, -asinDeg(2.085f / goalie.balldist), 1e-3f);
  dribble->GetBestDribbleAngle(d);
  EXPECT_EQ(dribble->avoid_time, 2);

  // A field player 3 m ahead, left of the line: a narrower turn, to the right.
  testsupport::ResetScene(9, kNow);
  standAt({40, 0}, 0);
  Player& opp = testsupport::PlaceDribbleOpponent(4, Someone({43, -0.5f}));
  wm::FieldInfo.SetArounds();
  dribble->GetBestDribbleAngle(d);
  EXPECT_NEAR(d, asinDeg(1.285f / opp.balldist), 1e-3f);
  EXPECT_EQ(dribble->avoid_time, 3);

  // The same player 4.5 m away no longer stands in the way.
  opp.pos = Vector(44.5f, -0.5f);
  testsupport::RefreshScene();
  opp.rel_pos_2_ball = opp.pos - wm::ball.pos;
  dribble->GetBestDribbleAngle(d);
  EXPECT_NEAR(d, 0, 1e-3f);
  EXPECT_EQ(dribble->avoid_time, 0);
}

TEST_F(DribbleDirection, AvoidEnemyAngleFacesAwayFromTheWeightedOpponents) {
  struct Opp {
    float dist;
    AngleDeg dir;
    bool goalie;
  };
  struct Case {
    Opp a, b;
    int count;
    float want;
    const char* what;
  };
  const Case cases[] = {
      {{3, 0, false}, {}, 1, -180, "one opponent straight ahead"},
      {{5.5f, 0, false}, {}, 1, 360, "the nearest one farther than 5"},
      {{}, {}, 0, 360, "nobody visible"},
      {{3, 90, false}, {3, 0, false}, 2, -135, "two alike: away from their bisector"},
      // Weights 0.56 at 4 m and 0.9 at 2 m; the goalkeeper's counts twice.
      {{2, 90, false}, {4, 0, true}, 2, -135, "the goalkeeper's weight doubled"},
      {{2, 90, false}, {4, 0, false}, 2, -120, "the same without the goalkeeper"},
  };
  for (const Case& c : cases) {
    testsupport::ResetScene(9, kNow);
    standAt({0, 0}, 0);
    if (c.count > 0) testsupport::PlaceDribbleOpponent(2, Someone(Polar2Vector(c.a.dist, c.a.dir)));
    if (c.count > 1) {
      Someone who(Polar2Vector(c.b.dist, c.b.dir));
      if (c.b.goalie) who.Goalie();
      testsupport::PlaceDribbleOpponent(3, who);
    }
    wm::FieldInfo.SetArounds();
    EXPECT_NEAR(dribble->AvoidEnemyAngle(), c.want, 1e-3f) << c.what;
  }
}

TEST_F(DribbleDirection, BallAngleSendsTheBallToTheSideOfItsOwnDirection) {
  // No opponent, the pitch all around: the spots at -100 and +100 score 1;
  // one of them gains 0.2 when the ball already runs its way.
  struct Case {
    Vector ball;
    float want;
    const char* what;
  };
  const Case cases[] = {
      {{0.5f, 0.5f}, 100, "the ball on my right"},
      {{0.5f, -0.5f}, -100, "the ball on my left"},
      {{1.0f, 0}, -100, "straight ahead: the left spot wins the tie"},
  };
  for (const Case& c : cases) {
    standAt({0, 0}, 0);
    testsupport::PlaceBall(c.ball);
    wm::FieldInfo.SetArounds();
    EXPECT_NEAR(dribble->GetBallAngle(0, true), c.want, 1e-3f) << c.what;
  }
  // No spot is left inside the pitch in the corner behind me.
  standAt({52.4f, 33.9f}, 0);
  wm::FieldInfo.SetArounds();
  EXPECT_EQ(dribble->GetBallAngle(0, true), 360);
}

TEST_F(DribbleDirection, ACoveredSpotClosesTheSpotsFartherOutOnItsSide) {
  // The ball on my left: the spot at -100 would win with 1.2.
  standAt({0, 0}, 0);
  testsupport::PlaceBall({0.5f, -0.5f});
  // Still, he covers the spot at -55.6 of the forward base (0.6, 0) alone;
  // his side adds 0.15 to the spot at +100.
  testsupport::PlaceDribbleOpponent(2, Someone({1.2f, -2.0f}), 0);
  wm::FieldInfo.SetArounds();
  EXPECT_NEAR(dribble->GetBallAngle(0, true), 100, 1e-3f) << "spots 0 to 2 closed";

  // The mirror image: the ball on my right would send it to +100 (1.2).
  testsupport::ResetScene(9, kNow);
  standAt({0, 0}, 0);
  testsupport::PlaceBall({0.5f, 0.5f});
  // One covers the spot at +55.6 alone, another the spot at -100 alone.
  testsupport::PlaceDribbleOpponent(2, Someone({1.2f, 2.0f}), 0);
  testsupport::PlaceDribbleOpponent(3, Someone({-0.8f, -0.5f}), 0);
  wm::FieldInfo.SetArounds();
  EXPECT_NEAR(dribble->GetBallAngle(0, true), -77.78f, 1e-2f) << "spots 7 to 9 and spot 0 closed";
}

TEST_F(DribbleDirection, CoveredByReachSightAndShield) {
  struct Case {
    Vector me, opp, spot;
    bool goalie, seen, covered;
    const char* what;
  };
  // Reach of a field player: 1.085 + his speed 1.0 + 0.25 + 0.1 = 2.435.
  const Case cases[] = {
      {{0, 0.7f}, {2, 0}, {-0.3f, 0}, false, true, true, "2.3 from him"},
      {{0, 0}, {2, 0}, {-0.3f, 0}, false, true, false, "I stand between: only 1.435"},
      {{0, 0.7f}, {2, 0}, {-0.3f, 0}, false, false, false, "not in my latest sight"},
      {{0, 0}, {3.6f, 0}, {3.0f, 0}, false, true, false, "farther than 3.5 from me"},
      {{0, 0}, {4.5f, 0}, {2.0f, 0}, true, false, true, "a goalkeeper counts unseen and up to 5 m"},
      {{0, 0}, {5.1f, 0}, {4.0f, 0}, true, true, false, "a goalkeeper farther than 5"},
      {{0, 0}, {2, 0}, {-0.3f, 0}, true, true, true, "my body does not shield from the goalkeeper"},
  };
  for (const Case& c : cases) {
    testsupport::ResetScene(9, kNow);
    testsupport::PlaceSelf(c.me);
    Someone who(c.opp);
    if (c.goalie) who.Goalie();
    Player& opp = testsupport::PlaceDribbleOpponent(2, who);
    wm::FieldInfo.theirgoalie = c.goalie ? 2 : -1;
    if (!c.seen) opp.update_seen_time = kNow - 3;
    EXPECT_EQ(dribble->Covered(c.spot, 2, kNow + 1, 2.5f), c.covered) << c.what;
  }
}

TEST_F(DribbleDirection, KickDribbleChoiceAndSidewaysDirection) {
  testsupport::SetBody(10);
  dribble->num_kDribbleInfo = 3;
  dribble->kDribbleInfo[0] = {40, 1.6f, 0.5f};
  dribble->kDribbleInfo[1] = {35, 1.5f, 2};
  dribble->kDribbleInfo[2] = {25, 1.4f, 1};
  float chosen = 0;
  EXPECT_TRUE(dribble->GetBestDribbleAngle2(chosen));
  EXPECT_EQ(chosen, 25);
  EXPECT_EQ(dribble->KD_Speed(), 1.4f);
  EXPECT_TRUE(dribble->k_d_flag);

  // Nothing near the body: the last qualifying candidate stays, no flag.
  dribble->k_d_flag = false;
  dribble->kDribbleInfo[2] = {-30, 1.4f, 1};
  EXPECT_FALSE(dribble->GetBestDribbleAngle2(chosen));
  EXPECT_EQ(dribble->KD_Angle(), -30);
  EXPECT_FALSE(dribble->k_d_flag);

  testsupport::SetBody(170);
  float side = -20;
  EXPECT_EQ(dribble->GetDribbleAngle3(side), 260);
  EXPECT_EQ(side, 260);
}

}  // namespace
