/*
 * Tests the scores Handleball gives a shot, a dribble and a pass, how a pass decision keeps its
 * best candidate, and how fast one kick can send the ball. The fixture places the agent with a
 * role (attackness and leftness), puts the ball half a metre ahead of it and gives every view
 * direction full confidence. Each table case then places players, calls wm::FieldInfo.SetArounds()
 * and compares a priority with a value worked out from the case. scoreFirst resets the
 * run-of-passes state, so a lone candidate is scored as the first of a run. RunsOfPasses and
 * PassDecisionKeepsTheStrictlyBest instead let that state carry from one call to the next.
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

// Role values (attackness, leftness).
struct RoleValues {
  // me() copies attack into wm::Self.attackness and left into leftness; team-mates get them
  // through Someone().Role(). Attack values 0.3, 0.6 and 0.9 go with backs, midfielders and
  // forwards, and left values 0.2 and 0.5 go with side and central roles.
  float attack, left;
};
constexpr RoleValues kBackSide{0.3f, 0.2f};
constexpr RoleValues kBackCentral{0.3f, 0.5f};
constexpr RoleValues kMidSide{0.6f, 0.2f};
constexpr RoleValues kMidCentral{0.6f, 0.5f};
constexpr RoleValues kForwardSide{0.9f, 0.2f};
constexpr RoleValues kForwardCentral{0.9f, 0.5f};

class Priorities : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartDecision(kMe, kNow);
    me(kBackSide, {0, 0});
  }
  void TearDown() override { testsupport::EndDecision(); }

  // The agent with its role at pos, the ball at its feet, every direction
  // seen.
  static void me(RoleValues role, const Vector& pos) {
    wm::Self.attackness = role.attack;
    wm::Self.leftness = role.left;
    testsupport::PlaceSelf(pos);
    testsupport::PlaceBall(pos + Vector(0.5f, 0));
    testsupport::SetAllDirConf(1.0f);
  }

  // One candidate scored as the first of a pass decision.
  float scoreFirst(PassInfo pass) {
    // These four values put the candidate at the start of both runs of passes, so it earns only
    // the 0.1 given to the first pass of a run. lastpass_angle 360 matches no pass direction used
    // here.
    hb.lastpass_angle = 360;
    hb.logpassspeed = 0;
    hb.logpassspeed2 = 3.0f;
    hb.pass_speed_count = 0;
    return hb.GetPassPriority(pass);
  }

  Handleball& hb = Agent::handleball;
};

TEST_F(Priorities, ShotPriorityFromTheFailureRisks) {
  // Their goalkeeper stands at (40, 0) and is named in theirgoalie, so in the risky cases the
  // agent's distance to him decides whether shootable stays set.
  PlaceOpponent(1, Someone({40, 0}).Goalie());
  wm::FieldInfo.theirgoalie = 1;
  struct Case {
    Vector me;
    float post, goalie, speed, priority;
    bool shootable;
    const char* what;
  };
  // In the first case q = (1 - 0.02)(1 - 0.05) = 0.931, above 0.9, which gives 4 - 2.2 = 1.8. In
  // the second, q = 0.9 exactly gives 0.9 + 0.1 - 0.02 = 0.98. In the last two, q = 0.25 gives
  // 0.25 + 0.1 - 0.02 = 0.33; 3 m from the goalkeeper shootable is cleared, while 3.5 m keeps it.
  const Case cases[] = {
      {{30, 0}, 0.02f, 0.05f, 2.2f, 1.8f, true, "q 0.931: 4 less the speed"},
      {{30, 0}, 0.1f, 0.0f, 2.0f, 0.98f, true, "q exactly 0.9: q + 0.1 less a hundredth of the speed"},
      {{37, 0}, 0.5f, 0.5f, 2.0f, 0.33f, false, "risky with their goalkeeper 3 away: no shot"},
      {{36.5f, 0}, 0.5f, 0.5f, 2.0f, 0.33f, true, "3.5 away the shot stays"},
  };
  for (const Case& c : cases) {
    testsupport::PlaceSelf(c.me);
    // Set again before every case, because GetShootPriority can clear it.
    hb.shootable = true;
    ShootInfo shot;
    shot.prob_postfail = c.post;
    shot.prob_goaliefail = c.goalie;
    shot.min_shootspeed = c.speed;
    EXPECT_NEAR(hb.GetShootPriority(shot), c.priority, 1e-4f) << c.what;
    EXPECT_EQ(hb.shootable, c.shootable) << c.what;
  }
}

TEST_F(Priorities, DribblePriorityByRoleAndNearbyOpponents) {
  struct Case {
    RoleValues role;
    Vector me;
    std::initializer_list<Vector> opponents;  // relative to me
    float priority;
    const char* what;
  };
  // A back in his own half with nobody near scores 1.0. An opponent at (0, 2.5) is nearer than
  // each of the 6, 5, 4 and 3 m limits, at 0.1 each, which gives 0.6. An opponent exactly 4 m away
  // costs nothing, so a distance must be strictly under a limit to count.
  const Case cases[] = {
      {kBackSide, {-20, 0}, {}, 1.0f, "a back in his half with nobody near"},
      {kBackSide, {11, 0}, {}, 0.7f, "a back beyond x 10 pays 0.1 and 0.2"},
      {kBackSide,
       {-20, 0},
       {{6.5f, 0}, {0, 20}, {0, -20}, {-20, 0}, {20, 20}, {20, -20}, {-20, 20}, {-20, -20}, {0, 25}, {0, -25}},
       -1.0f,
       "ten visible, one in the 7 m cone: the two cones cost 0.2 per opponent"},
      {kBackSide, {-20, 0}, {{0, 2.5f}}, 0.6f, "2.5 m to the side: nearer than 6, 5, 4 and 3"},
      {kBackSide, {-20, 0}, {{0, -0.5f}}, 0.2f, "0.5 m away: every distance term"},
      {kMidSide, {0, 0}, {{4.5f, 0}}, 0.7f, "a midfielder with an opponent in the 5, 6 and 7 m cones"},
      {kMidSide, {0, 0}, {{4.5f, 0}, {-0.5f, 0}}, 0.1f, "and one 0.5 m behind"},
      {kMidSide, {0, 0}, {{0, 4}}, 1.0f, "exactly 4 m away costs nothing"},
      {kForwardSide, {0, 0}, {{3.5f, 1.5f}}, 0.7f, "a forward with an opponent in all three cones"},
      {kForwardSide, {0, 0}, {Polar2Vector(3.5f, 50)}, 0.9f, "50 degrees off only the wider 4 m cone holds him"},
      {kForwardSide, {0, 0}, {{0, 2.5f}}, 0.9f, "2.5 m to the side"},
  };
  for (const Case& c : cases) {
    me(c.role, c.me);
    int no = 1;
    for (const Vector& rel : c.opponents) PlaceOpponent(no++, Someone(c.me + rel));
    wm::FieldInfo.SetArounds();
    // Cleared before each call, so every case starts from the same dribble state.
    hb.logdribble = 0;
    EXPECT_NEAR(hb.GetDribblePriority(90), c.priority, 1e-4f) << c.what;
    // The reset at the end of each case removes its opponents before the next one, and the next
    // me() call places the agent again.
    testsupport::ResetScene(kMe, kNow);
  }
}

TEST_F(Priorities, QuickPassPriorityFromOpponentsNearTheReceiver) {
  struct Case {
    Vector receiver;
    std::initializer_list<Vector> opponents;
    float priority;
    const char* what;
  };
  // With nobody near the receiver the score is 1.1, and a ring does not count for an opponent on
  // its rim. An opponent exactly 3 away costs only the rings of 5 and 4, at 0.1 each, and the one
  // exactly 5 away costs nothing, so the total is 0.9. Two opponents 2.5 away each cost 0.3, which
  // gives 0.5.
  const Case cases[] = {
      {{10, 0}, {}, 1.1f, "nobody near"},
      {{10, 0}, {{14.5f, 0}}, 1.0f, "inside 5"},
      {{10, 0}, {{11.5f, 0}}, 0.6f, "inside 2: every ring"},
      {{10, 0}, {{15, 0}, {10, 3}}, 0.9f, "on the rim of 5 nothing, on that of 3 the rings of 5 and 4"},
      {{10, 0}, {{12.5f, 0}, {7.5f, 0}}, 0.5f, "two inside 3"},
      {{25, 0}, {}, 0.9f, "more than 20 from the ball"},
  };
  for (const Case& c : cases) {
    PlaceMate(9, Someone(c.receiver));
    int no = 1;
    for (const Vector& p : c.opponents) PlaceOpponent(no++, Someone(p));
    wm::FieldInfo.SetArounds();
    PassInfo pass(9, 1.5f, 0);
    EXPECT_NEAR(hb.GetPassPriority2(pass), c.priority, 1e-4f) << c.what;
    testsupport::ResetScene(kMe, kNow);
    // The ball is put back at (0.5, 0), where the fixture's me() had it; from there the receiver
    // at (25, 0) in the last case is 24.5 away, more than 20.
    testsupport::PlaceBall({0.5f, 0});
  }
}

// A pass 10 m straight ahead with nobody about scores
// 10 (conf 1 + view 1/2 + 10 x role term + 0.5 for the direction) + 0.1
// for the first of a run: 20.1 + 100 x the role term.
TEST_F(Priorities, PassScoreByRolePair) {
  struct Case {
    RoleValues mine, his;
    int my_number;
    float term;
    const char* what;
  };
  const Case cases[] = {
      {kBackSide, kBackCentral, kMe, 0.1f, "side back to a back"},
      {kBackSide, kBackCentral, 1, 0.1f, "whatever number 1 added"},
      {kBackSide, kMidCentral, kMe, 0.4f, "side back to a central midfielder"},
      {kBackSide, kMidSide, kMe, 0.6f, "side back to a side midfielder"},
      {kBackSide, kForwardCentral, kMe, 0.6f, "side back to a central forward"},
      {kBackSide, kForwardSide, kMe, 0.8f, "side back to a side forward"},
      {kBackCentral, kBackSide, kMe, 0.1f, "central back to a back"},
      {kBackCentral, kBackSide, 1, 0.4f, "number 1 adds 0.3 for a side back"},
      {kBackCentral, kMidCentral, 1, 0.6f, "and 0.3 for a central midfielder"},
      {kBackCentral, kMidSide, kMe, 0.6f, "central back to a side midfielder"},
      {kBackCentral, kForwardCentral, kMe, 0.7f, "central back to a central forward"},
      {kBackCentral, kForwardSide, 1, 1.3f, "number 1 adds 0.7 for a side forward"},
      {kMidSide, kBackCentral, kMe, 0.0f, "a midfielder never passes back to a back"},
      {kMidSide, kMidCentral, kMe, 0.5f, "midfielder to midfielder"},
      {kMidSide, kForwardCentral, kMe, 0.7f, "side midfielder to a central forward"},
      {kMidSide, kForwardSide, kMe, 0.9f, "side midfielder to a side forward"},
      {kMidCentral, kForwardCentral, kMe, 0.8f, "central midfielder to a central forward, ball before x 20"},
      {kMidCentral, kForwardSide, kMe, 0.7f, "central midfielder to a side forward"},
      {kForwardSide, kMidCentral, kMe, 0.3f, "side forward to a central midfielder ahead"},
      {kForwardSide, kMidSide, kMe, 0.1f, "side forward to a side midfielder ahead"},
      {kForwardSide, kForwardCentral, kMe, 0.9f, "side forward to a central forward"},
      {kForwardCentral, kMidCentral, kMe, 0.7f, "central forward to a central midfielder ahead"},
      {kForwardCentral, kForwardSide, kMe, 0.5f, "central forward to a side forward"},
      {kForwardCentral, kBackSide, kMe, 0.0f, "forward to a back"},
  };
  for (const Case& c : cases) {
    // Set per case, because the role term for a central back changes when the agent is number 1.
    Agent::MyNumber = c.my_number;
    me(c.mine, {0, 0});
    PlaceMate(9, Someone({10, 0}).Role(c.his.attack, c.his.left));
    wm::FieldInfo.SetArounds();
    // For a side back to a central midfielder, with term 0.4, the score is 20.1 + 100 x 0.4 =
    // 60.1, the base the veto tests use. A term of 0 marks a pair that scores 0 outright.
    const float want = c.term == 0 ? 0.0f : 20.1f + 100 * c.term;
    EXPECT_NEAR(scoreFirst(PassInfo(9, 1.5f, 0)), want, 1e-3f) << c.what;
  }
}

TEST_F(Priorities, PassScoreVetoes) {
  // Side back to a central midfielder straight ahead: 60.1 unless vetoed.
  struct Case {
    Vector me;
    Vector receiver;
    float receiver_conf;
    float view;
    std::initializer_list<Vector> opponents;
    float speed;
    PlayMode mode;
    float score;
    const char* what;
  };
  // The vetoes on receiver confidence and on view return -1 and the others return 0, so the two
  // kinds can be told apart. The free-kick cases agree with OneKickReach: 2.5 is under the 2.589
  // one kick reaches straight ahead, and 3.0 is over it.
  const Case cases[] = {
      {{0, 0}, {10, 0}, 1, 1, {}, 1.5f, PM_Play_On, 60.1f, "nothing in the way"},
      {{0, 0}, {10, 0}, 0.75f, 1, {}, 1.5f, PM_Play_On, -1, "receiver confidence exactly 0.75"},
      {{0, 0}, {10, 0}, 1, 0.69f, {}, 1.5f, PM_Play_On, -1, "view below 0.7"},
      {{33, 0}, {43, 0}, 1, 0.89f, {}, 1.5f, PM_Play_On, -1, "beyond x 32 the view must reach 0.9"},
      {{0, 0}, {40, 0}, 1, 1, {}, 1.5f, PM_Play_On, 0, "a receiver 40 away"},
      {{0, 0}, {4, 0}, 1, 1, {}, 1.5f, PM_Play_On, 0, "a short pass beyond the offside line"},
      {{0, 0}, {4, 0}, 1, 1, {}, 1.5f, PM_My_Kick_In, 60.0f, "the same at a kick-in (short: no run step)"},
      {{0, 0}, {10, 0}, 1, 1, {{6, 1}}, 1.5f, PM_Play_On, 0, "an opponent in the lane"},
      {{0, 0}, {10, 0}, 1, 1, {{5, 3}}, 1.5f, PM_Play_On, 60.1f, "an opponent beside the lane"},
      {{0, 0}, {10, 0}, 1, 1, {{2, 1}}, 1.5f, PM_Play_On, 0, "an opponent at the ball after the kick"},
      {{0, 0}, {10, 0}, 1, 1, {{2, 1.1f}}, 1.5f, PM_Play_On, 60.1f, "just beyond his kickable area"},
      {{-0.6f, 0}, {10, 0}, 1, 1, {}, 0.5f, PM_Play_On, 60.1f, "no opponent: nobody at the centre takes the ball"},
      {{0, 0}, {10, 0}, 1, 1, {}, 3.0f, PM_My_Free_Kick, 0, "a free kick one kick cannot give"},
      {{0, 0}, {10, 0}, 1, 1, {}, 2.5f, PM_My_Free_Kick, 60.1f, "one it can"},
      {{34, 0}, {28, 5}, 1, 1, {}, 1.5f, PM_Play_On, 0, "from the shoot field out of it"},
  };
  for (const Case& c : cases) {
    wm::situation.playmode = c.mode;
    me(kBackSide, c.me);
    PlaceMate(9, Someone(c.receiver, c.receiver_conf).Role(kMidCentral.attack, kMidCentral.left));
    int no = 1;
    for (const Vector& p : c.opponents) PlaceOpponent(no++, Someone(p));
    wm::FieldInfo.SetArounds();
    // Called after me(), so the case's view value replaces the full view that me() set.
    testsupport::SetAllDirConf(c.view);
    const Vector toHim = c.receiver - c.me;
    // The pass points straight at the receiver, and his position is the receive point. The -1
    // names no dangerous opponent, as in the long-pass test.
    EXPECT_NEAR(scoreFirst(PassInfo(9, c.speed, toHim.Angle(), 0, 1000, -1, c.receiver)), c.score, 1e-3f)
        << c.what;
    testsupport::ResetScene(kMe, kNow);
  }
}

TEST_F(Priorities, LongPassInTheOwnHalfAndTheMostDangerousOpponent) {
  // From (-20, 0) to a receiver 16 ahead; the receive point 6 beside him.
  struct Case {
    Vector opponent;
    UNum danger;
    Vector point;
    float score;
    const char* what;
  };
  // The receiver at (-4, 0) is 6 from the point (-4, 6). An opponent at (-4, 12) is also 6 from
  // it, under 6 + 0.8 = 6.8, so the pass is vetoed; at (-4, 13) he is 7 away and the pass scores
  // 60.1.
  const Case cases[] = {
      {{-4, 12}, 12, {-4, 6}, 0, "he is nearer the receive point than the receiver plus 0.8"},
      {{-4, 13}, 12, {-4, 6}, 60.1f, "7 from it he is not"},
      {{-40, 30}, -1, {-1, 0}, 60.1f, "without one nobody at the centre takes the pass"},
  };
  for (const Case& c : cases) {
    me(kBackSide, {-20, 0});
    PlaceMate(9, Someone({-4, 0}).Role(kMidCentral.attack, kMidCentral.left));
    PlaceOpponent(1, Someone(c.opponent));
    wm::FieldInfo.SetArounds();
    EXPECT_NEAR(scoreFirst(PassInfo(9, 2.0f, 0, 0, 10, c.danger, c.point)), c.score, 1e-3f) << c.what;
  }
}

TEST_F(Priorities, PassDirectionsRefusedNearEitherGoal) {
  // A receiver (central midfielder) 10 m away along the pass: 60.1 unless
  // the direction is refused.
  struct Case {
    Vector me;
    float pass;
    bool refused;
    const char* what;
  };
  // From (40, 5), a pass at 95 puts the receiver at y 5 + 10 sin 95 = 14.96; from (40, 8), a pass
  // at 90 puts him at y 18.
  const Case cases[] = {
      {{-40, 5}, 20, true, "near the own goal, right of centre: below 30"},
      {{-40, 5}, 60, false, "between 30 and 90"},
      {{-40, 5}, 95, true, "beyond 90"},
      {{-40, -5}, -20, true, "left of centre: above -30"},
      {{-40, -5}, -60, false, "between -90 and -30"},
      {{-40, 15}, -5, true, "12 to 20 out: below 0"},
      {{-40, 15}, 50, false, "0 to 100"},
      {{-40, 15}, 105, true, "beyond 100"},
      {{-40, -15}, 5, true, "on the left: above 0"},
      {{-40, 25}, -35, true, "20 or more out: below -30"},
      {{-40, 25}, -25, false, "-30 to 100"},
      {{-40, 0}, 150, false, "on the centre line nothing is refused"},
      {{-29, 5}, 20, false, "not beyond x -30"},
      {{40, 5}, 95, false, "before their goal: a receiver at y 14.96 is not beyond 15"},
      {{40, 8}, 90, true, "at y 18 he is"},
      {{40, 12}, 30, true, "from y 12 anything wider than me"},
      {{40, 12}, -60, false, "inside me"},
      {{40, -8}, -90, true, "the same on the left"},
  };
  for (const Case& c : cases) {
    me(kBackSide, c.me);
    // The receiver stands 10 m along the tested direction, so only the direction and the agent's
    // place vary between cases.
    const Vector receiver = c.me + Polar2Vector(10, c.pass);
    PlaceMate(9, Someone(receiver).Role(kMidCentral.attack, kMidCentral.left));
    wm::FieldInfo.SetArounds();
    // Exactly along the direction to him, so the direction terms are the
    // full ones.
    const AngleDeg along = (receiver - c.me).Angle();
    EXPECT_NEAR(scoreFirst(PassInfo(9, 1.5f, along, 0, 1000, -1, receiver)), c.refused ? 0.0f : 60.1f, 1e-3f)
        << c.what;
  }
}

// The direction terms when the receiver is not ahead (45 degrees or more
// off the x direction): the score is 15.1 + 100 x the role term + 10 x the
// direction term, or 0.
TEST_F(Priorities, PassDirectionFitByReceiverRole) {
  struct Case {
    RoleValues mine, his;
    Vector me, receiver;
    float his_speed;
    float pass;
    PlayMode mode;
    float term, fit;  // fit < 0: the score is 0
    const char* what;
  };
  // For a back, 5 short, the score is 15.1 + 100 x 0.1 + 10 x 0.3 = 28.1. The mirrored row gives
  // the same fit at -85 for a receiver at y -10.
  const Case cases[] = {
      {kBackSide, kBackCentral, {0, 0}, {0, 10}, 0, 85, PM_Play_On, 0.1f, 0.3f, "back, 5 short: three steps"},
      {kBackSide, kBackCentral, {0, 0}, {0, 10}, 0, 100, PM_Play_On, 0.1f, 0.025f, "back, 10 past"},
      {kBackSide, kBackCentral, {0, 0}, {0, 10}, 0, 105, PM_Play_On, 0.1f, -1, "back, 15 past the 13 allowed"},
      {kBackSide, kBackCentral, {0, 0}, {0, -10}, 0, -85, PM_Play_On, 0.1f, 0.3f, "mirrored: the sign turns with y"},
      {kBackSide, kMidCentral, {0, 0}, {0, 10}, 0, 88, PM_Play_On, 0.4f, 0.5f, "midfielder, 2 short"},
      {kBackSide, kMidCentral, {0, 0}, {0, 10}, 0, 104, PM_Play_On, 0.4f, 0.03f, "midfielder, 14 past"},
      {kBackSide, kMidCentral, {0, 0}, {0, 10}, 0, 110, PM_Play_On, 0.4f, -1, "midfielder, 20 past"},
      {kMidSide, kForwardSide, {0, 0}, {0, 10}, 0, 70, PM_Play_On, 0.9f, 0.3f, "forward standing, 20 short"},
      {kMidSide, kForwardSide, {0, 0}, {0, 10}, 0.5f, 70, PM_Play_On, 0.9f, 0.2f, "the same running"},
      {kMidSide, kForwardSide, {0, 0}, {0, 10}, 0, 95, PM_Play_On, 0.9f, -1, "forward, behind him in play"},
      {kMidSide, kForwardSide, {0, 0}, {0, 10}, 0, 95, PM_My_Kick_In, 0.9f, 0.4f, "but at a kick-in"},
      {kMidSide, kForwardSide, {30, 5}, {35, 15}, 0, 50, PM_Play_On, 0.9f, 0.2f, "forward past x 32, 13 short"},
      {kMidSide, kForwardSide, {30, 5}, {35, 15}, 0, 40, PM_Play_On, 0.9f, -1, "23 short is too wide"},
      {kMidSide, kForwardSide, {30, 5}, {35, 15}, 0, 66, PM_Play_On, 0.9f, 0.0f, "2.6 past is allowed"},
      {kMidSide, kForwardSide, {30, 5}, {35, 15}, 0, 70, PM_Play_On, 0.9f, -1, "6.6 past is not"},
      {kMidSide, kForwardSide, {30, 0}, {42, 15}, 0, 45, PM_Play_On, 0.9f, 0.6f, "forward past x 41, standing"},
      {kMidSide, kForwardSide, {30, 0}, {42, 15}, 0.7f, 36, PM_Play_On, 0.9f, 0.4f, "running, 15 short"},
      {kMidSide, kForwardSide, {30, 0}, {42, 15}, 0, 60, PM_Play_On, 0.9f, 0.2f, "8.7 past"},
  };
  for (const Case& c : cases) {
    wm::situation.playmode = c.mode;
    me(c.mine, c.me);
    // Vel sets the receiver's speed along x; the running cases use it to change the fit.
    PlaceMate(9, Someone(c.receiver).Role(c.his.attack, c.his.left).Vel(Vector(c.his_speed, 0)));
    wm::FieldInfo.SetArounds();
    const float want = c.fit < 0 ? 0.0f : 15.1f + 100 * c.term + 10 * c.fit;
    EXPECT_NEAR(scoreFirst(PassInfo(9, 1.5f, c.pass, 0, 1000, -1, c.receiver)), want, 1e-3f) << c.what;
    testsupport::ResetScene(kMe, kNow);
  }
}

TEST_F(Priorities, RunsOfPassesAlongOneDirection) {
  PlaceMate(9, Someone({10, 0}).Role(kMidCentral.attack, kMidCentral.left));
  PlaceMate(10, Someone({6, 0}).Role(kMidCentral.attack, kMidCentral.left));
  wm::FieldInfo.SetArounds();
  hb.pass.num_passinfo = 0;
  struct Case {
    bool fresh;  // a new pass decision starts before this candidate
    UNum to;
    float speed, angle, score;
    const char* what;
  };
  // A first pass in a direction gets 0.1 over the base 60.0. Each further long pass along it adds
  // another 0.1 only when it is faster than the last, so 2.0, 2.5 and 2.7 give 60.1, 60.2 and
  // 60.3, while 2.6 gets no bonus at all.
  const Case cases[] = {
      {true, 9, 2.0f, 0, 60.1f, "a long pass"},
      {false, 9, 2.5f, 0, 60.2f, "faster along the same direction"},
      {false, 9, 2.7f, 0, 60.3f, "faster again"},
      {false, 9, 2.6f, 0, 60.0f, "slower gains nothing"},
      {false, 9, 1.0f, 1, 60.1f, "another direction starts again"},
      // A new direction starts the short run at 0: nothing is slower.
      {false, 10, 1.5f, 0, 60.0f, "a short pass in a new direction"},
      {false, 10, 1.0f, 0, 60.0f, "slower along it gains nothing either"},
      // Along the direction of the long pass before it, the short run goes
      // on from the decision's start at 3.
      {true, 9, 2.0f, 0, 60.1f, "a long pass"},
      {false, 10, 1.5f, 0, 60.2f, "a short pass along it"},
      {false, 10, 1.0f, 0, 60.3f, "slower along it"},
      {false, 10, 1.2f, 0, 60.0f, "faster gains nothing"},
  };
  for (const Case& c : cases) {
    if (c.fresh) hb.DoPassDecision();  // with no candidates: only the runs start afresh
    // The receive point is the receiver's world-model position.
    PassInfo pass(c.to, c.speed, c.angle, 0, 1000, -1, wm::MyPlayer(c.to).pos);
    EXPECT_NEAR(hb.GetPassPriority(pass), c.score, 1e-3f) << c.what;
  }
}

TEST_F(Priorities, PassDecisionKeepsTheStrictlyBest) {
  PlaceMate(9, Someone({10, 0}).Role(kMidCentral.attack, kMidCentral.left));
  PlaceMate(10, Someone({0, 10}).Role(kForwardSide.attack, kForwardSide.left));
  PlaceMate(11, Someone({8, 6}, 0.5f).Role(kForwardSide.attack, kForwardSide.left));
  wm::FieldInfo.SetArounds();
  Pass& p = hb.pass;
  // before stands for the previous decision; its receiver 4 and angle 33 show whether a call
  // replaced logpass.
  const PassInfo before(4, 0.7f, 33);

  // Only unusable or vetoed candidates: false, the last pass kept.
  p.passinfo[0] = PassInfo(11, 1.5f, 36.9f);  // unsure of the receiver
  p.passinfo[1] = PassInfo(9, 1.5f, 40);      // far off the receiver
  // Team-mate 11 at (8, 6) lies at atan2(6, 8) = 36.9 degrees but was placed with confidence 0.5.
  // Team-mate 9 lies at 0 degrees, 40 off his candidate.
  p.num_passinfo = 2;
  hb.logpass = before;
  EXPECT_FALSE(hb.DoPassDecision());
  EXPECT_EQ(hb.logpass.receiver, 4);
  EXPECT_EQ(hb.logpass.PS_angle, 33);

  // The better of two receivers; an equal later score does not replace.
  p.passinfo[0] = PassInfo(9, 1.5f, 0);
  p.passinfo[1] = PassInfo(10, 1.5f, 90);
  p.passinfo[2] = PassInfo(9, 1.5f, 1);
  p.num_passinfo = 3;
  EXPECT_TRUE(hb.DoPassDecision());
  EXPECT_EQ(hb.logpass.receiver, 10);
  // Candidates 0 and 1 now go to 9 at angles 0 and 1 with equal scores, so the angle 0 of the
  // first must stay.
  p.passinfo[1] = PassInfo(9, 1.5f, 1);
  hb.logpass = before;
  EXPECT_TRUE(hb.DoPassDecision());
  EXPECT_EQ(hb.logpass.PS_angle, 0) << "the first of equal scores";

  // Two short passes of one direction: the slower gains nothing, so the
  // first stays the choice.
  PlaceMate(10, Someone({6, 0}).Role(kMidCentral.attack, kMidCentral.left));
  wm::FieldInfo.SetArounds();
  p.passinfo[0] = PassInfo(10, 1.5f, 0, 0, 1000, -1, wm::MyPlayer(10).pos);
  p.passinfo[1] = PassInfo(10, 1.333f, 0, 0, 1000, -1, wm::MyPlayer(10).pos);
  p.num_passinfo = 2;
  EXPECT_TRUE(hb.DoPassDecision());
  EXPECT_EQ(hb.logpass.PS_rapidness, 1.5f) << "the slower short pass";

  // A count past the list is held to it.
  p.num_passinfo = 100000;
  EXPECT_TRUE(hb.DoPassDecision());
}

TEST_F(Priorities, CornerKickPassTurnsTowardTheReceiver) {
  wm::situation.playmode = PM_My_Corner_Kick;
  me(kForwardSide, {52, 33});
  PlaceMate(9, Someone({42, 23}));
  wm::FieldInfo.SetArounds();
  hb.pass.num_passinfo = 0;
  // Measured from the ball, not from the agent, to team-mate 9.
  const AngleDeg toHim = (wm::MyPlayer(9).pos - wm::ball.pos).Angle();
  struct Case {
    float angle, turned;
    const char* what;
  };
  // A pass 30 off is turned to 15 off on the same side, and one at -21 to -15; a pass 19 off is
  // left as it is.
  const Case cases[] = {
      {toHim + 30, toHim + 15, "30 beside: 15 beside"},
      {toHim - 21, toHim - 15, "on the other side"},
      {toHim + 19, toHim + 19, "19 beside stays"},
  };
  for (const Case& c : cases) {
    hb.logpass = PassInfo(9, 2.0f, c.angle);
    // No candidates, so DoPassDecision returns false, but the corner-kick pass in logpass is still
    // turned.
    EXPECT_FALSE(hb.DoPassDecision()) << c.what;
    EXPECT_NEAR(hb.logpass.PS_angle, c.turned, 1e-3f) << c.what;
  }
}

TEST_F(Priorities, OneKickReach) {
  // Kick power rate 0.027 at power 100: 2.7 less a quarter per half turn off
  // the body and a quarter per kickable margin beyond the bodies.
  struct Case {
    Vector ball;
    float facing;
    Vector next;
    bool reached;
    const char* what;
  };
  // Straight ahead the reach is 2.589, so the ball's distance costs 2.7 - 2.589 = 0.111. Facing
  // 180 puts the ball half a turn off the body, which costs a further 0.25 x 2.7 = 0.675 and
  // leaves 2.7 - 0.111 - 0.675 = 1.914.
  const Case cases[] = {
      {{0.5f, 0}, 0, {2.5f, 0}, true, "ahead, 2.589 reachable"},
      {{0.5f, 0}, 0, {2.6f, 0}, false, "just beyond"},
      {{0.5f, 0}, 180, {0, 1.9f}, true, "behind the body: 1.914"},
      {{0.5f, 0}, 180, {0, 2.0f}, false, "beyond that"},
      {{-0.5f, 0}, 0, {0, 1.9f}, true, "the ball behind, facing forward"},
      {{1.1f, 0}, 0, {0.1f, 0}, false, "beyond the kickable margin"},
  };
  for (const Case& c : cases) {
    // The second argument is zero in every case; the fourth is the ball velocity wanted after the
    // kick, which is compared with the reach.
    EXPECT_EQ(hb.Canreachvel(c.ball, Vector(), c.facing, c.next), c.reached) << c.what;
  }
}

}  // namespace
