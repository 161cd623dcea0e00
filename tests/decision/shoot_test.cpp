#include "decision/shoot.h"

#include <gtest/gtest.h>

#include <cmath>

#include "runtime/agent.h"
#include "runtime/server_param.h"
#include "tests/support/decision_scene.h"
#include "worldmodel/wm.h"

namespace {

using testsupport::PlaceOpponent;
using testsupport::Someone;

constexpr int kMe = 9;
constexpr Time kNow = 100;

// The agent with the ball kickable in front of it.
class Shooting : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartDecision(kMe, kNow);
    withBallAt({40, 0});
  }
  void TearDown() override { testsupport::EndDecision(); }

  static void withBallAt(const Vector& ball) {
    testsupport::PlaceSelf(ball - Vector(0.5f, 0));
    testsupport::PlaceBall(ball);
    testsupport::SetBallKickable(true);
  }
  // Their goalkeeper, identified, last seen `ago` cycles before now.
  static void goalieAt(const Vector& pos, int ago = 0) {
    Player& goalie = PlaceOpponent(1, Someone(pos).Goalie());
    goalie.original_postime = kNow - ago;
    wm::FieldInfo.theirgoalie = 1;
  }

  // The course length from the ball to the goal line along a direction.
  static float toGoalLine(const Vector& from, float angle) {
    return (ServerParam::semi_pitch_length - from.x) / std::cos(angle * static_cast<float>(M_PI) / 180);
  }

  Shoot& shoot = Agent::handleball.shoot;
};

TEST_F(Shooting, WithoutAGoalkeeperOnlyTheGoalLineCounts) {
  wm::FieldInfo.SetArounds();
  ASSERT_TRUE(shoot.SmartShoot());
  // The goal mouth seen from (40, 0), 0.05 inside each post: 6.96 aside
  // over 12.5 to the goal line, atan(0.5568) = 29.109 degrees either way.
  EXPECT_NEAR(shoot.leftangle, -29.109f, 0.01f);
  EXPECT_NEAR(shoot.rightangle, 29.109f, 0.01f);
  // Steps of 1 within 6 of a post and of 58.218 / 50 + 0.15 = 1.3144
  // between: 7 + 35 + 6 directions from -29.109 to 28.894.
  ASSERT_EQ(shoot.num_shootinfo, 48);
  for (int i = 0; i < shoot.num_shootinfo; ++i) {
    const ShootInfo& s = shoot.shootinfo[i];
    EXPECT_EQ(s.prob_goaliefail, 0) << i;
    // The slowest ball that rolls out to the goal line.
    EXPECT_NEAR(s.min_shootspeed, 0.06f * toGoalLine({40, 0}, s.shootangle), 1e-3f) << i;
  }
  // The first direction touches the left post's margin; every direction is
  // open, so the width runs from the first to the last.
  EXPECT_NEAR(shoot.shootinfo[0].prob_postfail, 0.5f, 1e-4f);
  EXPECT_NEAR(shoot.shootinfo[47].shootangle, 28.894f, 0.01f);
  EXPECT_NEAR(shoot.GetShootWidth(), 28.894f + 29.109f, 0.01f);
}

TEST_F(Shooting, StepsAreOneDegreeNearThePosts) {
  wm::FieldInfo.SetArounds();
  ASSERT_TRUE(shoot.SmartShoot());
  for (int i = 1; i < shoot.num_shootinfo; ++i) {
    const float a = shoot.shootinfo[i - 1].shootangle;
    // Within 6 of a post (-29.109, 29.109): 1 degree; between: the window
    // over 50 and 0.15, 58.218 / 50 + 0.15 = 1.3144.
    const bool nearPost = a <= -29.109f + 6 || a >= 29.109f - 6;
    EXPECT_NEAR(shoot.shootinfo[i].shootangle - a, nearPost ? 1.0f : 1.3144f, 1e-3f) << i;
  }
}

TEST(ShotSpeed, AgainstTheGoalkeeper) {
  struct Case {
    float reach, goalie, needed;
    const char* what;
  };
  const Case cases[] = {
      {2.8f, 2.5f, 2.6f, "a far shot with a slower goalkeeper goes at 2.6"},
      {2.7f, 2.5f, 2.6f, "from exactly the top speed"},
      {2.8f, 2.8f, 2.8f, "a goalkeeper as fast: his speed"},
      {2.8f, 2.9f, 2.9f, "a faster goalkeeper"},
      {1.0f, 1.2f, 1.2f, "a near shot needs what beats him"},
      {1.0f, 0.5f, 1.0f, "or what reaches the line"},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(Shoot::AgainstGoalie(c.reach, c.goalie), c.needed) << c.what;
}

TEST_F(Shooting, FarDirectionsStayClosedEvenAgainstAFarGoalkeeper) {
  // From (18, 30) the goal line lies 41 to 51 m away: the reach alone asks
  // 2.5 to 3.1. The goalkeeper's spotting speed at the goal line is at
  // least that reach, so no direction that needs the top speed opens.
  withBallAt({18, 30});
  goalieAt({51, 6});
  wm::FieldInfo.SetArounds();
  shoot.SmartShoot();
  for (int i = 0; i < shoot.num_shootinfo; ++i) {
    const ShootInfo& s = shoot.shootinfo[i];
    EXPECT_LT(0.06f * toGoalLine({18, 30}, s.shootangle), ServerParam::ball_speed_max) << s.shootangle;
    EXPECT_LT(s.min_shootspeed, ServerParam::ball_speed_max);
  }
  shoot.Initballpos({18, 30}, false);
  shoot.Setgoaliepos(Vector(51, 6) - Vector(18, 30));
  shoot.num_shootinfo = 0;
  EXPECT_FALSE(shoot.GetShootInfo(shoot.leftangle + 1)) << "51 m to the far corner";
}

TEST_F(Shooting, AGoalkeeperAtTheCentreClosesItAndHisSupposedPlaceCountsAsRisk) {
  // Seen three cycles ago at his left post: he may be 3 m nearer the centre
  // of the mouth by now.
  goalieAt({52, -5}, 3);
  wm::FieldInfo.SetArounds();
  ASSERT_TRUE(shoot.SmartShoot());
  ASSERT_EQ(shoot.num_checkpos, 1);
  const Vector supposed = shoot.ballpos + shoot.checkpos[0];
  EXPECT_NEAR(supposed.dist(Vector(52, -5)), 3.0f, 1e-3f) << "moved by the radius toward the ideal point";
  int risky = 0;
  for (int i = 0; i < shoot.num_shootinfo; ++i) {
    const ShootInfo& s = shoot.shootinfo[i];
    EXPECT_TRUE(s.prob_goaliefail == 0 || s.prob_goaliefail == 0.5f) << s.prob_goaliefail;
    risky += s.prob_goaliefail > 0 ? 1 : 0;
    EXPECT_NEAR(s.angdif2goalie, AngleDif(s.shootangle, (Vector(52, -5) - shoot.ballpos).Angle()), 1e-3f);
  }
  EXPECT_GT(risky, 0);
  EXPECT_LT(risky, shoot.num_shootinfo);
}

TEST_F(Shooting, PastTheFourthOnlyOpponentsLessThanFiveBehindTheBall) {
  withBallAt({30, 0});
  PlaceOpponent(1, Someone({50, 0}).Goalie());  // first by x, skipped
  const float xs[] = {45, 44, 43, 42, 27, 24, 23};
  for (int k = 0; k < 7; ++k) PlaceOpponent(2 + k, Someone({xs[k], 20.0f + k}));
  wm::FieldInfo.SetArounds();
  shoot.SmartShoot();
  ASSERT_EQ(shoot.num_consider_opp, 5);
  EXPECT_EQ(shoot.Opp_relpos[4].no, 17) << "3 behind the ball, fifth in front";
  EXPECT_FLOAT_EQ(shoot.Opp_relpos[4].pos.x, -3);
}

TEST_F(Shooting, NoShotWhenTheBallIsNotShootable) {
  struct Case {
    Vector ball;
    bool kickable;
    const char* what;
  };
  const Case cases[] = {
      {{40, 0}, false, "not kickable"},
      {{17, 0}, true, "short of the shootable area"},
  };
  for (const Case& c : cases) {
    withBallAt(c.ball);
    testsupport::SetBallKickable(c.kickable);
    EXPECT_FALSE(shoot.SmartShoot()) << c.what;
  }
}

TEST_F(Shooting, TheBallOnTheGoalLineGivesOnlyFiniteShots) {
  withBallAt({52.5f, 3});
  goalieAt({51, -2});
  wm::FieldInfo.SetArounds();
  shoot.SmartShoot();
  ASSERT_LE(shoot.num_shootinfo, Shoot::kMaxShots);
  for (int i = 0; i < shoot.num_shootinfo; ++i) {
    const ShootInfo& s = shoot.shootinfo[i];
    EXPECT_TRUE(std::isfinite(s.min_shootspeed) && std::isfinite(s.shootangle) && std::isfinite(s.prob_postfail))
        << i;
    EXPECT_LT(s.min_shootspeed, ServerParam::ball_speed_max);
  }
  EXPECT_TRUE(std::isfinite(shoot.GuessShoot({52.5f, 0}, 2)));
  // A course along the goal line never meets it ahead.
  shoot.Initballpos({52.5f, 0}, false);
  shoot.num_shootinfo = 0;
  shoot.GetShootInfo(90);
  shoot.GetShootInfo(-90);
  for (int i = 0; i < shoot.num_shootinfo; ++i) EXPECT_TRUE(std::isfinite(shoot.shootinfo[i].min_shootspeed));
}

TEST_F(Shooting, ChoiceAmongCandidates) {
  // Candidates by angle to the goalkeeper; with several the second is
  // chosen unless it goes wide or near a post, then the third.
  struct Shot {
    float angle, angdif, postfail;
  };
  struct Case {
    std::initializer_list<Shot> shots;
    float my_y;
    bool pass_request;
    float chosen;
    const char* what;
  };
  const Case cases[] = {
      {{{5, 10, 0}}, 0, false, 5, "a single one"},
      {{{1, 10, 0}, {2, 30, 0}, {3, 20, 0}}, 0, false, 3, "the second by angle to the goalkeeper"},
      {{{1, 10, 0}, {2, 30, 0}, {3, 20, 0.41f}}, 0, false, 1, "the second near a post: the third"},
      {{{1, 10, 0}, {3, 30, 0}, {40, 20, 0}}, 0, false, 1, "the second wide of the goal: the third"},
      {{{1, 10, 0}, {3, 30, 0}, {40, 20, 0}}, 7, false, 40, "wide, but I stand 7 off the centre"},
      {{{1, 10, 0}, {3, 30, 0}, {40, 20, 0}}, 0, true, 40, "wide, but a team-mate asked for a pass"},
      {{{2, 30, 0}, {3, 20, 0.5f}}, 0, false, 3, "the third of two: the second"},
      {{{1, 20, 0}, {2, 20, 0}, {3, 20, 0}}, 0, false, 2, "equal angles keep their order"},
  };
  for (const Case& c : cases) {
    testsupport::PlaceSelf({39.5f, c.my_y});
    Agent::handleball.heardnewtactics = c.pass_request;
    Agent::handleball.usetactics = c.pass_request ? TACTICS_PASSREQUEST : TACTICS_NONE;
    shoot.num_shootinfo = 0;
    for (const Shot& s : c.shots) {
      ShootInfo& info = shoot.shootinfo[shoot.num_shootinfo++];
      info = ShootInfo();
      info.shootangle = s.angle;
      info.angdif2goalie = s.angdif;
      info.prob_postfail = s.postfail;
    }
    ShootInfo chosen;
    ASSERT_TRUE(shoot.GetBestShoot(chosen)) << c.what;
    EXPECT_EQ(chosen.shootangle, c.chosen) << c.what;
  }
  shoot.num_shootinfo = 0;
  ShootInfo untouched;
  untouched.shootangle = 77;
  EXPECT_FALSE(shoot.GetBestShoot(untouched));
  EXPECT_EQ(untouched.shootangle, 77);
}

TEST_F(Shooting, OpenWidthFromAPoint) {
  wm::FieldInfo.SetArounds();
  // Outside the shootable area: 0, and the candidates stay.
  shoot.num_shootinfo = 3;
  EXPECT_EQ(shoot.GuessShoot({17, 0}, 1), 0);
  EXPECT_EQ(shoot.num_shootinfo, 3);

  const float open = shoot.GuessShoot({35, 0}, 1);
  EXPECT_NEAR(open, shoot.shootinfo[shoot.num_shootinfo - 1].shootangle - shoot.leftangle, 1e-3f);
  EXPECT_GT(open, 40);

  // Their goalkeeper in the middle of his goal closes the centre.
  goalieAt({51, 0});
  wm::FieldInfo.SetArounds();
  const float guarded = shoot.GuessShoot({35, 0}, 1);
  EXPECT_LT(guarded, open);
  EXPECT_TRUE(shoot.goalie_exist);
  EXPECT_EQ(shoot.num_checkpos, 0) << "no supposed position is used";
}

TEST_F(Shooting, SupposedGoalkeeperMovesAtMostTheRadiusTowardTheIdealPoint) {
  // From (40, 0) the ideal point is two thirds of the way to the goal line
  // on the bisector: (48.25, 0).
  shoot.Initballpos({40, 0}, false);
  struct Case {
    Vector goalie;
    float radius;
    Vector supposed;
    const char* what;
  };
  const Case cases[] = {
      {{52, 0}, 2, {50, 0}, "2 of the 3.75 m"},
      {{52, 0}, 5, {48.25f, 0}, "near enough: the ideal point"},
      {{48.25f, 4}, 1, {48.25f, 3}, "from the side"},
  };
  for (const Case& c : cases) {
    const Vector got = shoot.Supposegoalie(c.goalie, c.radius);
    EXPECT_NEAR(got.x, c.supposed.x, 1e-3f) << c.what;
    EXPECT_NEAR(got.y, c.supposed.y, 1e-3f) << c.what;
  }
}

TEST_F(Shooting, CapacitiesHold) {
  shoot.Initballpos({40, 0}, false);
  for (int i = 0; i < 60; ++i) shoot.AddShootInfo(1, static_cast<float>(i) / 10, 0);
  EXPECT_EQ(shoot.num_shootinfo, Shoot::kMaxShots);
  EXPECT_FALSE(shoot.GetShootInfo(0)) << "a full list stores no direction";
  for (int i = 0; i < 14; ++i) shoot.Addopponent({1, 0}, 12 + i);
  EXPECT_EQ(shoot.num_consider_opp, Shoot::kMaxOpponents);
  EXPECT_EQ(shoot.Opp_relpos[10].no, 22);
}

TEST_F(Shooting, PostRiskFallsToZeroSixDegreesIn) {
  struct Case {
    float tolerance, risk;
  };
  const Case cases[] = {{0, 0.5f}, {3, 0.25f}, {6, 0}, {9, 0}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(shoot.Getprob_post(c.tolerance), c.risk) << c.tolerance;
}

TEST_F(Shooting, SlowestSpeedPastAPlayerBesideTheShot) {
  // A shot along 0 from (40, 0) past an opponent beside the point 10 m on.
  shoot.Initballpos({40, 0}, false);
  const auto ballCycles = [](float s) {
    float covered = 0;
    int n = 0;
    for (; covered < 10 && n < 20; ++n, s *= ServerParam::ball_decay) covered += s;
    return n;
  };
  struct Case {
    Vector opponent;
    float speed, peak;
    float low, high;  // the answer lies in [low, high]
    const char* what;
  };
  const Case cases[] = {
      {{50, 6}, 1.0f, 20, 1.0f, 1.0f, "his peak beyond the point: the speed as asked"},
      {{50, 12}, 1.0f, 5, 1.0f, 1.0f, "too far to get there: the speed as asked"},
      {{50, 6}, 1.0f, 5, 1.5369f, 1.539f, "8 cycles for him: the slowest ball there in 8"},
      {{50, 0}, 2.6f, 5, 2.8f, 2.8f, "on the point, near the top speed: beyond the top"},
      {{50, 0}, 1.0f, 5, 2.7f, 2.7f, "on the point from further below: the top speed"},
  };
  for (const Case& c : cases) {
    Player& opp = PlaceOpponent(3, Someone(c.opponent));
    const float got = shoot.CheckShootSpeed(c.speed, 0, c.peak, 10, &opp);
    EXPECT_GE(got, c.low - 1e-4f) << c.what;
    EXPECT_LE(got, c.high + 1e-4f) << c.what;
  }
  EXPECT_LE(ballCycles(1.539f), 8);
  EXPECT_GT(ballCycles(1.535f), 8);
}

TEST_F(Shooting, TheShotKickIsPlannedIntoAFreshCommand) {
  wm::FieldInfo.SetArounds();
  ASSERT_TRUE(shoot.SmartShoot());
  ShootInfo best;
  ASSERT_TRUE(shoot.GetBestShoot(best));
  Command c;
  c.dash(50);
  shoot.shoot(best, c);
  EXPECT_EQ(c.type, CMD_kick);
}

}  // namespace
