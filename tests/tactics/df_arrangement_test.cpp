/*
 * Tests of DF_Arrangement, a job pairing a defender with an opponent. They cover how the
 * constructor validates a pair and picks its type by ordered rules, where formation, mark and
 * block points lie, how the agent's own point snaps onto or runs along his body line, how
 * getsubpoint solves a meeting point, how a back's formation point is adjusted, and how jobs
 * conflict and compare. Each case builds a TeamScene, views it from one agent's number, and then
 * constructs a job or calls a point method. The opponent profile is set through
 * Perceptron::TheirTeamid.
 */
#include "tactics/df_arrangement.h"

#include <gtest/gtest.h>

#include <cmath>

#include "protocol/perceptron.h"
#include "runtime/client_param.h"
#include "tests/support/defence_scene.h"
#include "tests/support/field_scene.h"
#include "worldmodel/wm.h"

namespace {

using testsupport::kBack;
using testsupport::kMid;
using testsupport::RoleValues;
using testsupport::TeamScene;

constexpr UNum kOpp = 20;  // opponent 9

// The plain networks: the goal-side weight of a mark is 0.2 everywhere.
using DefenceJobTest = testsupport::DefenceTest;

TEST_F(DefenceJobTest, TypeDecisionRulesInOrder) {
  struct Case {
    int agent;
    Vector me;
    RoleValues role;
    int defender;  // the agent when equal to agent
    Vector def;
    int mate;  // one more team-mate, 0 for none
    Vector mate_pos;
    Vector opp, ball;
    bool opp_controls;
    PlayMode mode;
    int profile;
    bool valid;
    DF_Type type;
    const char* what;
  };
  // In the first two cases only the opponent's y changes, 15 then 15.5. With the agent at (-20,
  // 0), the holder at (-9.1, 0) is 10.9 away and the one at (-9, 0) is 11 away, which puts the
  // block limit between them.
  const Case cases[] = {
      {6, {-20, 0}, kMid, 6, {}, 0, {}, {-5, 15}, {-10, 0}, false, PM_Play_On, 0, true, DF_Mark,
       "an opponent on the corner of the 30 x 30 area is inside"},
      {6, {-20, 0}, kMid, 6, {}, 0, {}, {-5, 15.5f}, {-10, 0}, false, PM_Play_On, 0, false, DF_Mark,
       "just outside the area"},
      {6, {-20, 0}, kMid, 6, {}, 0, {}, {-9.1f, 0}, {-9.1f, 0}, true, PM_Play_On, 0, true, DF_Block,
       "the ball holder 10.9 away is blocked"},
      {6, {-20, 0}, kMid, 6, {}, 0, {}, {-9, 0}, {-9, 0}, true, PM_Play_On, 0, true, DF_Mark,
       "the ball holder 11 away falls to the later rules"},
      {6, {-20, 0}, kMid, 6, {}, 0, {}, {-15, 0}, {-15, 0}, true, PM_Their_Free_Kick, 0, true, DF_Mark,
       "outside play-on every accepted pair is a mark, ball holder or not"},
      {2, {-10, 15}, kBack, 2, {}, 0, {}, {-1, 15}, {10, 0}, false, PM_Play_On, 0, true, DF_Mark,
       "number 2 on the right marks what comes into his zone"},
      {2, {-10, 15}, kBack, 2, {}, 0, {}, {1, 15}, {10, 0}, false, PM_Play_On, 0, false, DF_Mark,
       "number 2 leaves an opponent beyond the halfway line"},
      {2, {-10, 15}, kBack, 7, {-10, 15}, 0, {}, {-1, 15}, {10, 0}, false, PM_Play_On, 0, true, DF_Mark,
       "the zones test the agent, whoever defends"},
      {6, {-20, 0}, kMid, 6, {}, 0, {}, {-10, 5}, {-25, 0}, false, PM_Play_On, 0, true, DF_Formation,
       "nobody within 5 of the agent: hold the formation"},
      {6, {-20, 0}, kMid, 6, {}, 0, {}, {-10, 5}, {-25, 0}, false, PM_Play_On, 3, true, DF_Mark,
       "nobody within 5 of the agent under profile 3: mark"},
      {6, {-20, 0}, kMid, 7, {-10, 10}, 0, {}, {-23, 2}, {-35, 0}, false, PM_Play_On, 0, true, DF_Mark,
       "a free opponent beside a midfielder, goal side of him"},
      {5, {-20, 0}, kBack, 7, {-10, 10}, 0, {}, {-23, 2}, {-35, 0}, false, PM_Play_On, 0, false, DF_Mark,
       "the same for a back: no rule"},
      {7, {-20, 0}, kMid, 6, {-10, 10}, 8, {-24, 4}, {-23, 2}, {-35, 0}, false, PM_Play_On, 3, true, DF_Mark,
       "numbers 6 to 8 mark under profile 3"},
      {7, {-20, 0}, kMid, 6, {-10, 10}, 8, {-24, 4}, {-23, 2}, {-35, 0}, false, PM_Play_On, 0, false, DF_Mark,
       "a team-mate next to him: no rule"},
  };
  for (const Case& c : cases) {
    TeamScene scene;
    scene.Mate(c.agent, c.me, c.role);
    // The defender may differ from the agent; in that case he is added as a midfielder at def.
    if (c.defender != c.agent) scene.Mate(c.defender, c.def, kMid);
    if (c.mate != 0) scene.Mate(c.mate, c.mate_pos, kMid);
    scene.Opponent(9, c.opp);
    scene.ball = c.ball;
    // -1 means nobody controls the ball.
    scene.controller = c.opp_controls ? kOpp : -1;
    scene.mode = c.mode;
    testsupport::ViewScene(scene, c.agent);
    // The profile is read by the rules; 3 turns two "no rule" outcomes into marks.
    Perceptron::TheirTeamid = c.profile;

    const DF_Arrangement job(c.defender, kOpp);
    EXPECT_EQ(job.valid, c.valid) << c.what;
    if (!c.valid) continue;
    EXPECT_EQ(job.df_type, c.type) << c.what;
    EXPECT_EQ(job.defender, c.defender) << c.what;
    EXPECT_EQ(job.defendee, kOpp) << c.what << ": a formation job keeps its opponent";
  }
}

TEST_F(DefenceJobTest, ImpossiblePairs) {
  TeamScene scene;
  scene.Mate(6, {-20, 0}, kMid);
  // An all-zero role stands for an unknown role and makes any job of number 7 invalid.
  scene.Mate(7, {-20, 10}, RoleValues{});
  scene.Mate(8, {-20, -10}, kMid);
  scene.Opponent(9, {-15, 0});
  scene.ball = {-10, 0};
  testsupport::ViewScene(scene, 6);

  struct Case {
    int defender, defendee;
    const char* what;
  };
  const Case cases[] = {
      {7, kOpp, "a defender whose role is unknown"},
      {30, kOpp, "an unidentified team-mate that is not listed"},
      {6, 8, "a team-mate as defendee"},
      {6, 0, "no defendee"},
      {6, 50, "an unidentified opponent that is not listed"},
      {-1, -1, "the empty pair"},
  };
  for (const Case& c : cases) EXPECT_FALSE(DF_Arrangement(c.defender, c.defendee).valid) << c.what;

  // A defendee of -11 makes a formation job, valid for any known defender.
  const DF_Arrangement hold(8, -11);
  EXPECT_TRUE(hold.valid);
  EXPECT_EQ(hold.df_type, DF_Formation);
  // The default job is the empty pair (-1, -1) and is invalid.
  EXPECT_FALSE(DF_Arrangement().valid) << "the default job is the empty pair";
}

TEST_F(DefenceJobTest, FormationJobHoldsTheDefensivePoint) {
  TeamScene scene;
  scene.Mate(6, {-20, 0}, RoleValues{0.6f, 0.25f, 0.6f});
  scene.ball = {10, 0};
  testsupport::ViewScene(scene, 6);
  const DF_Arrangement job(6, -11);
  ASSERT_TRUE(job.valid);
  // A midfielder's point is not adjusted: x -40 + 20 x 0.6, y 40 x (0.5 - 0.25).
  EXPECT_NEAR(job.df_point.x, -28, 1e-4);
  EXPECT_NEAR(job.df_point.y, 10, 1e-4);
  EXPECT_EQ(job.fm_pos, job.df_point);
  // Here the distance is from the agent at (-20, 0) to (-28, 10): sqrt(64 + 100) ≈ 12.8.
  EXPECT_NEAR(job.pos_dist, Vector(-20, 0).dist(job.df_point), 1e-4);
  EXPECT_NEAR(job.priority, 0.6f, 1e-6);
}

// The mark of team-mate 7 on an opponent standing at (-30, 0) with the
// ball at the centre spot: the agent at (-45, 10) lies off the opponent's
// side line, so the base point is the goal-side one, 0.8 of a metre from
// the opponent toward the left post.
TEST_F(DefenceJobTest, MarkPointGoalSideOfTheOpponent) {
  struct Case {
    float aggressiveness;
    const char* what;
  };
  const Case cases[] = {{0.8f, "an aggressive marker faces the ball"}, {0.5f, "others lean toward the goal"}};
  for (const Case& c : cases) {
    TeamScene scene;
    scene.Mate(3, {-45, 10}, kBack);
    scene.Mate(7, {-33, -2}, RoleValues{0.55f, 0.5f, c.aggressiveness});
    scene.Opponent(9, {-30, 0});
    scene.ball = {0, 0};
    testsupport::ViewScene(scene, 3);

    // The expectation is rebuilt by hand: A lies 0.8 from the opponent toward the left post.
    const Vector P(-30, 0);
    const Vector toPost = wm::PitchInfo.l_mygoalpost - P;
    const Vector A = P + toPost / toPost.mod() * 0.8f;
    // With the ball at the origin, dividing by A.mod() normalises the direction to the ball.
    const Vector toBall = (Vector(0, 0) - A) / A.mod();
    const Vector toGoal = (wm::PitchInfo.mygoal - A) / (wm::PitchInfo.mygoal - A).mod();
    // At aggressiveness 0.7 and above the step is straight at the ball; below it, it is a blend
    // weighted 0.4 toward the goal and 0.1 toward the ball.
    Vector dir = c.aggressiveness >= 0.7f ? toBall : toGoal * 0.4f + toBall * 0.1f;
    // The step is scaled to 1.5 m, so the mark is A plus 1.5 m along dir.
    dir = dir / dir.mod() * 1.5f;

    Vector mark;
    DF_Arrangement job;
    ASSERT_TRUE(job.getmarkposition(7, kOpp, Vector(0, 0), mark)) << c.what;
    EXPECT_NEAR(mark.x, (A + dir).x, 1e-3) << c.what;
    EXPECT_NEAR(mark.y, (A + dir).y, 1e-3) << c.what;
  }
  Vector mark;
  DF_Arrangement job;
  // Number 5 is not an opponent in the scene.
  EXPECT_FALSE(job.getmarkposition(7, 5, Vector(0, 0), mark)) << "no opponent";
  // 50 names no listed team-mate.
  EXPECT_FALSE(job.getmarkposition(50, kOpp, Vector(0, 0), mark)) << "no team-mate";
}

TEST_F(DefenceJobTest, AgentsMarkSnapsOntoItsBodyLine) {
  TeamScene scene;
  scene.Mate(6, {-40, 10}, kMid);
  scene.Opponent(9, {-30, 0});
  scene.ball = {0, 0};
  testsupport::ViewScene(scene, 6);
  DF_Arrangement job;

  // Facing away gives the plain mark, the reference that both later cases are measured against.
  wm::Self.bodyfacing = 135;  // facing away: the rays do not meet
  Vector plain;
  ASSERT_TRUE(job.getmarkposition(6, kOpp, Vector(0, 0), plain));

  const AngleDeg toPlain = (plain - wm::Self.pos).Angle();
  struct Case {
    AngleDeg off;
    bool snaps;
    const char* what;
  };
  const Case cases[] = {{2, true, "almost on the body line"}, {40, false, "far off the body line"}};
  for (const Case& c : cases) {
    wm::Self.bodyfacing = toPlain + c.off;
    Vector mark;
    ASSERT_TRUE(job.getmarkposition(6, kOpp, Vector(0, 0), mark)) << c.what;
    const Vector rel = mark - wm::Self.pos;
    // This is the cross product of rel with the body direction; zero means the mark lies on the
    // body line.
    const float across = rel.x * Sin(wm::Self.bodyfacing) - rel.y * Cos(wm::Self.bodyfacing);
    if (c.snaps) {
      EXPECT_NEAR(across, 0, 1e-3) << c.what << ": the crossing of the two rays";
      // A snapped mark must really move, by more than 1 cm, from the plain one.
      EXPECT_GT(mark.dist(plain), 0.01f) << c.what;
    } else {
      // At 40 degrees off, the plain mark is kept exactly.
      EXPECT_EQ(mark, plain) << c.what;
    }
  }
}

// X = S + x unit(T - S) with |M - X| = ratio x + h: the point where a
// defender with a head start h meets the opponent on his way.
TEST_F(DefenceJobTest, SubPointMeetsTheOpponentOnHisWay) {
  struct Case {
    Vector T, S, M;
    float ratio, h;
    bool solved;
    const char* what;
  };
  // 1.004 lies within the tolerance taken as equal speeds. The last two cases fail and fall back
  // to the midpoint of S and T.
  const Case cases[] = {
      {{-10, 0}, {0, 0}, {-5, 3}, 1.0f, 1.0f, true, "equal speeds: the linear case"},
      {{-10, 0}, {0, 0}, {-5, 3}, 1.004f, 1.0f, true, "nearly equal speeds count as equal"},
      {{-10, 0}, {0, 0}, {-5, 3}, 0.6f, 0.5f, true, "a slower defender"},
      {{-10, 0}, {0, 0}, {-2, 6}, 1.5f, 1.0f, true, "a faster defender"},
      {{-10, 0}, {0, 0}, {8, 8}, 0.5f, 1.0f, false, "too slow and behind: never in time"},
      {{-10, 0}, {0, 0}, {-15, 20}, 0.5f, 1.0f, false, "in time only beyond the end of the path"},
  };
  DF_Arrangement job;
  for (const Case& c : cases) {
    Vector X;
    const bool got = job.getsubpoint(c.T, c.S, c.M, c.ratio, c.h, X);
    EXPECT_EQ(got, c.solved) << c.what;
    if (!c.solved) {
      EXPECT_EQ(X, (c.S + c.T) / 2.0f) << c.what << ": the midpoint fallback";
      continue;
    }
    const float x = X.dist(c.S);
    EXPECT_NEAR(X.dist(c.T) + x, c.S.dist(c.T), 1e-3) << c.what << ": on the path";
    // The 2e-2 tolerance allows for the solver's float error along the meeting condition.
    EXPECT_NEAR(X.dist(c.M), c.ratio * x + c.h, 2e-2) << c.what;
  }

  // A path of no length: the start is the only point, never a division by
  // its length.
  Vector X;
  // S equals T, so the path has zero length and the start is returned.
  EXPECT_TRUE(job.getsubpoint({-52.5f, 0}, {-52.5f, 0}, {-52.5f, 1}, 1.0f, 1.0f, X));
  EXPECT_EQ(X, Vector(-52.5f, 0));
}

TEST_F(DefenceJobTest, BlockPointStepsTowardTheGoalMouth) {
  DF_Arrangement job;
  const Pitch& pitch = wm::PitchInfo;
  struct Case {
    Vector O, M;
    float theirspeed;
    const char* what;
  };
  const Case cases[] = {
      {{-30, 0}, {-31.5f, 0.2f}, 0.8f, "the head start covers the way: one margin toward the goal"},
      {{-40, -12}, {-40.6f, -11.6f}, 0.8f, "off centre: toward the near part of the mouth"},
      {{-20, 10}, {-40, 0}, 0.005f, "an opponent who does not move"},
  };
  for (const Case& c : cases) {
    Vector block;
    EXPECT_TRUE(job.getblockpoint(c.O, c.M, 0, 1.0f, c.theirspeed, block)) << c.what;
    // Whatever the speeds, the block point lies exactly block_margin from the opponent.
    EXPECT_NEAR(block.dist(c.O), ClientParam::block_margin, 1e-4) << c.what;
    // The way continues to the goal line between the posts, on the
    // opponent's side and weighted by his distances to the posts.
    const float dl = c.O.dist(pitch.l_mygoalpost);
    const float dr = c.O.dist(pitch.r_mygoalpost);
    // For O at (-30, 0) the post distances are equal, so T is (-52.5, 0). An opponent off centre
    // shifts T toward his side of the 14.02 m mouth.
    const Vector T(-52.5f, (dl / (dl + dr) - 0.5f) * 14.02f);
    // Block, O and T lie in one line, with the block point between O and T.
    EXPECT_NEAR(block.dist(T) + ClientParam::block_margin, c.O.dist(T), 1e-3) << c.what;
  }

  // Farther away the defender meets the opponent further down his way.
  Vector near, far;
  job.getblockpoint({-20, 0}, {-30, 5}, 0, 1.0f, 0.8f, near);
  job.getblockpoint({-20, 0}, {-20, 12}, 0, 1.0f, 0.8f, far);
  EXPECT_LT(near.x, -21);
  EXPECT_LT(far.x, near.x);
  // O is on the axis, so T is (-52.5, 0) and the whole way has y 0.
  EXPECT_NEAR(near.y, 0, 1e-4);
}

TEST_F(DefenceJobTest, AgentsBlockPointRunsOnAlongItsBodyLine) {
  TeamScene scene;
  scene.Mate(6, {-30, 0}, kMid);
  scene.Opponent(9, {-20, 0});
  scene.ball = {-20, 0};
  scene.controller = kOpp;
  testsupport::ViewScene(scene, 6);
  DF_Arrangement job;

  wm::Self.bodyfacing = 180;
  Vector plain;
  ASSERT_TRUE(job.getblockposition(6, kOpp, plain));
  // At 20 degrees off, the block point is moved onto the body line, 2 m farther than the plain
  // one.
  wm::Self.bodyfacing = (plain - wm::Self.pos).Angle() + 20;
  Vector ahead;
  ASSERT_TRUE(job.getblockposition(6, kOpp, ahead));
  EXPECT_NEAR(ahead.dist(wm::Self.pos), plain.dist(wm::Self.pos) + 2, 1e-3);
  EXPECT_NEAR((ahead - wm::Self.pos).Angle(), wm::Self.bodyfacing, 1e-2);

  wm::Self.bodyfacing = (plain - wm::Self.pos).Angle() + 30;
  Vector turned;
  ASSERT_TRUE(job.getblockposition(6, kOpp, turned));
  // The cut-off lies between 20 and 30 degrees, at the 25 named in the message.
  EXPECT_EQ(turned, plain) << "25 degrees or more off the body line";
}

TEST_F(DefenceJobTest, BackFormationPointAdjustedByTheAgent) {
  constexpr RoleValues kBackRight{0.3f, 0.8f, 0.6f};
  constexpr RoleValues kBackLeft{0.3f, 0.2f, 0.6f};
  struct Case {
    RoleValues defender;
    RoleValues agent;
    Vector me, ball, p, want;
    const char* what;
  };
  // Trace for "at most half the way": a deep agent shifts y by 3.5, which would take -4 to -0.5,
  // so the shift is capped at half of -4, giving -2. For "3 behind the ball", the ball is at x
  // -20, so x becomes -23 and y moves 1.5 from -10 to -8.5.
  const Case cases[] = {
      {kMid, kBack, {-30, 0}, {10, 0}, {-30, 10}, {-30, 10}, "a midfielder keeps his point"},
      {kBack, kBack, {-30, 0}, {10, 0}, {-30, 10}, {-30, 8.5f}, "1.5 toward the middle"},
      {kBack, kBack, {-40, 0}, {10, 0}, {-30, 10}, {-30, 6.5f}, "3.5 toward the middle with the agent deep"},
      {kBack, kBack, {-40, 0}, {10, 20}, {-30, -4}, {-30, -2}, "at most half the way"},
      {kBack, kBack, {-30, 0}, {-20, 20}, {-20, -10}, {-23, -8.5f}, "3 behind the ball"},
      {kBack, kBack, {-30, 0}, {-48, 20}, {-46, -10}, {-46, -8.5f}, "not with the ball on the goal line"},
      {kBack, kBackRight, {-45, 0}, {-40, 5}, {-30, 10}, {-51, -4}, "right back deep, ball on his side"},
      {kBack, kBackRight, {-43, 0}, {-40, 20}, {-45, 10}, {-45, 6.5f}, "right back not deep enough"},
      {kBack, kBackLeft, {-45, 0}, {-40, -5}, {-30, -10}, {-51, 4}, "left back deep, ball on his side"},
      {kBack, kBackLeft, {-30, 0}, {0, 5}, {-30, -12}, {-30, -7}, "left back, ball right: y -7 at most"},
      {kBack, kBackRight, {-30, 0}, {0, -5}, {-30, 12}, {-30, 7}, "right back, ball left: y 7 at most"},
      {kBack, kBack, {-32, 0}, {-10, 3}, {-30, 4}, {-32, 3}, "in line with the ball ahead: the agent's x"},
      {kBack, kBack, {-32, 0}, {-30, 3}, {-30, 4}, {-33, 3}, "in line with the ball near: its y"},
  };
  for (const Case& c : cases) {
    TeamScene scene;
    scene.Mate(6, c.me, c.agent);
    // Defender 4's role decides whether his point is adjusted at all; the agent's role and
    // position decide how.
    scene.Mate(4, {-35, 5}, c.defender);
    scene.ball = c.ball;
    testsupport::ViewScene(scene, 6);
    DF_Arrangement job;
    const Vector got = job.adjusted_defensivepoint(c.p, 4);
    EXPECT_NEAR(got.x, c.want.x, 1e-5) << c.what;
    EXPECT_NEAR(got.y, c.want.y, 1e-5) << c.what;
  }
}

TEST(DefenceJobOrder, ConflictsAndPriorities) {
  const auto job = [](UNum defender, UNum defendee, DF_Type type, float priority) {
    return testsupport::HandMadeJob(defender, defendee, type, priority);
  };
  struct Case {
    DF_Arrangement a, b;
    bool mutex;
    const char* what;
  };
  const Case cases[] = {
      {job(2, 15, DF_Mark, 1), job(2, -11, DF_Formation, 1), true, "one defender, two jobs"},
      {job(2, 15, DF_Mark, 1), job(3, 15, DF_Block, 1), true, "two defenders on one opponent"},
      {job(2, 15, DF_Mark, 1), job(3, 15, DF_Formation, 1), true, "a mark before a formation job on him"},
      {job(3, 15, DF_Formation, 1), job(2, 15, DF_Mark, 1), false, "a formation job never claims its opponent"},
      {job(2, -11, DF_Formation, 1), job(3, -11, DF_Formation, 1), false, "everyone may hold his spot"},
      {job(2, 15, DF_Mark, 1), job(3, 16, DF_Mark, 1), false, "different defenders and opponents"},
  };
  // IsMutex is not symmetric: a mark followed by a formation job on the same opponent conflicts,
  // but the reverse order does not.
  for (const Case& c : cases) EXPECT_EQ(c.a.IsMutex(c.b), c.mutex) << c.what;

  const DF_Arrangement high = job(2, 15, DF_Mark, 1.5f);
  const DF_Arrangement low = job(3, 15, DF_Mark, 1.0f);
  const DF_Arrangement same = job(4, 15, DF_Block, 1.0f);
  EXPECT_TRUE(high > low);
  // The comparisons use priority alone, so jobs differing in defender and type but equal in
  // priority are equal.
  EXPECT_FALSE(low > same) << "strictly greater";
  EXPECT_TRUE(low == same);
  EXPECT_TRUE(low >= same && low <= same);
  EXPECT_TRUE(low < high && !(high <= low));

  DF_Arrangement press = job(2, 15, DF_Press, 0.5f);
  press.presspriority = 0.9f;
  // A press job reports presspriority only when asked with true; a block job keeps its own
  // priority either way.
  EXPECT_EQ(press.QueryPriority(false), 0.5f);
  EXPECT_EQ(press.QueryPriority(true), 0.9f) << "a press job counts its press value once a block is in";
  EXPECT_EQ(job(2, 15, DF_Block, 0.5f).QueryPriority(true), 0.5f);
}

}  // namespace
