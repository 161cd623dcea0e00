/*
 * Tests the fast-dribble planner for a fast number 9 centre forward. SmartFastDribble first
 * applies its gates and builds candidate directions with AddFDAngle. FastDribble then races the
 * opponents along each direction through GetReliablePt and stores one FastDribbleInfo plan per
 * kept direction with AddFDInfo. fastdribble turns a plan into a command. The fixture helper
 * evaluate fills the candidate list by hand and calls FastDribble directly, so a single direction
 * can be studied without SmartFastDribble's gates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "decision/dribble.h"
#include "runtime/agent.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "tests/support/dribble_scene.h"
#include "worldmodel/wm.h"

namespace {

using testsupport::Someone;

constexpr Time kNow = 100;

// Number 9, a centre forward of a fast type (top speed 1.2), at rest with
// the ball 0.5 ahead of him.
class FastDribblePlan : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::StartDribbleScene(9, kNow); }
  void TearDown() override { testsupport::EndDecision(); }

  // Stamina is set to its maximum and the type to top speed 1.2, so every gate passes until a test
  // changes one of them.
  static void forward(const Vector& pos, AngleDeg facing = 0, float ball_ahead = 0.5f) {
    testsupport::PlaceSelf(pos);
    testsupport::SetBody(facing);
    testsupport::PlaceDribbleBall(pos + Polar2Vector(ball_ahead, facing));
    MySelf& self = wm::Self;
    self.attackness = 0.9f;
    self.leftness = 0.5f;
    self.player_speed_max = 1.2f;
    self.max_speed = 1.2f;
    testsupport::SetStamina(ServerParam::stamina_max, kNow);
  }

  // Returns the placed Player, so tests can adjust InsideNO or original_postime after placing him.
  static Player& opponent(int no, const Someone& who) { return testsupport::PlaceDribbleOpponent(no, who); }

  // Marks the player as a goalie and records his number as theirgoalie; the planner counts such a
  // player two cycles sooner.
  static Player& goalkeeper(int no, const Vector& at) {
    Player& keeper = opponent(no, Someone(at).Goalie());
    wm::FieldInfo.theirgoalie = no;
    return keeper;
  }

  // Evaluates the given candidate directions alone.
  bool evaluate(std::initializer_list<AngleDeg> directions) {
    // Both counts are cleared so that only the given directions are planned and no earlier plan is
    // left in the list.
    dribble->num_fastdribble = 0;
    dribble->num_fddrinfo = 0;
    for (const AngleDeg a : directions) dribble->fastdribbleangle[dribble->num_fastdribble++] = a;
    return dribble->FastDribble();
  }

  // This is a reference into the plan array, which the next evaluation overwrites;
  // AnOpponentAheadSlowsTheKick copies the free plan for that reason.
  const FastDribbleInfo& plan(int i) const { return dribble->fastdribbleInfo[i]; }

  std::unique_ptr<Dribble> dribble = std::make_unique<Dribble>();
};

// Where a ball kicked at speed comes to rest after n cycles.
float ballTravel(float speed, int n) {
  float d = 0;
  for (int i = 0; i < n; ++i, speed *= ServerParam::ball_decay) d += speed;
  return d;
}

// Each case changes one thing in the passing scene at (10, 0). Both lists are preset to 7, and
// every refusal must clear both of them to 0.
TEST_F(FastDribblePlan, GatesRefuseAndEmptyBothLists) {
  struct Case {
    std::function<void()> scene;
    const char* what;
  };
  const Case cases[] = {
      {[] { wm::Self.max_speed = 0.95f; }, "a type slower than 1"},
      {[] { testsupport::SetNumbers(5, 5); }, "number 5"},
      {[] { wm::Self.attackness = 0.5f; }, "a back"},
      {[] { forward({-7.5f, 0}); }, "deep in my own half"},
      {[] { forward({44, 0}); }, "close to the goal line"},
      {[] { testsupport::SetStamina(1199, kNow); }, "short of stamina"},
      {[] {
         // Facing 60 the body line misses the goal line area; the opponent
         // nearest the ball 3 m away, 20 degrees off my body.
         forward({10, 0}, 60);
         // The opponent stands 3 m from my position at 40 degrees, which is 20 degrees off a body
         // facing 60.
         opponent(4, Someone(Vector(10, 0) + Polar2Vector(3, 40)));
       },
       "pressed while facing away from the goal line"},
      {[] {
         // 2 ahead of the ball and 1.2 to my left: where my kicks pass.
         opponent(4, Someone({12.5f, -1.2f}));
       },
       "an opponent blocks the ball's line"},
      {[] { testsupport::PlaceDribbleBall({8, 0}); }, "the ball behind me is never regained"},
  };
  for (const Case& c : cases) {
    // The reset keeps opponents placed in earlier cases from carrying over.
    testsupport::ResetScene(9, kNow);
    forward({10, 0});
    c.scene();
    wm::FieldInfo.SetArounds();
    dribble->num_fddrinfo = 7;
    dribble->num_fastdribble = 7;
    EXPECT_FALSE(dribble->SmartFastDribble()) << c.what;
    EXPECT_EQ(dribble->num_fddrinfo, 0) << c.what;
    EXPECT_EQ(dribble->num_fastdribble, 0) << c.what;
  }
}

// With no opponent the planner gives more than 10 directions, at most kFastDribbles, with the body
// direction first and no duplicates. Every plan is a kick with no danger opponent, gap and cycles
// of 8, the same speed and reach, and its receive point lies along its own direction from the
// ball.
TEST_F(FastDribblePlan, FreeCourseGivesTheFastestKickAlongEveryCorridorDirection) {
  forward({10, 0});
  wm::FieldInfo.SetArounds();
  ASSERT_TRUE(dribble->SmartFastDribble());

  const Vector ball = wm::ball.pos;
  ASSERT_GT(dribble->num_fastdribble, 10);
  EXPECT_LE(dribble->num_fastdribble, Dribble::kFastDribbles);
  EXPECT_EQ(dribble->fastdribbleangle[0], 0.0f) << "the body direction first";
  for (int i = 0; i < dribble->num_fastdribble; ++i) {
    const AngleDeg a = dribble->fastdribbleangle[i];
    // The corridor test checks the point fd_dashdist along the direction from the ball.
    EXPECT_TRUE(Skill::interception.IsInTrace(ball + Polar2Vector(dribble->fd_dashdist, a))) << a;
    for (int j = 0; j < i; ++j) EXPECT_NE(a, dribble->fastdribbleangle[j]);
  }

  // Every direction is planned with the same kick: no opponent limits it.
  ASSERT_EQ(dribble->num_fddrinfo, dribble->num_fastdribble);
  const float reach = plan(0).selfrecv_point.dist(ball);
  for (int i = 0; i < dribble->num_fddrinfo; ++i) {
    const FastDribbleInfo& p = plan(i);
    EXPECT_EQ(p.fd_type, FD_Kick);
    EXPECT_EQ(p.fd_angle, dribble->fastdribbleangle[i]);
    EXPECT_EQ(p.most_danger_opp, -1);
    EXPECT_EQ(p.cycle_gap, 8.0f);
    EXPECT_EQ(p.fastdricycles, 8.0f);
    EXPECT_FLOAT_EQ(p.fd_speed, plan(0).fd_speed);
    EXPECT_NEAR(p.selfrecv_point.dist(ball), reach, 1e-3f);
    EXPECT_NEAR((p.selfrecv_point - ball).Angle(), p.fd_angle, 1e-2f);
  }
  // The fastest kick carries the ball in 10 cycles to where I am by then.
  EXPECT_NEAR(ballTravel(plan(0).fd_speed, 10), reach - Vector(10, 0).dist(ball), 0.05f);
}

TEST_F(FastDribblePlan, NearTheGoalTheFastestKickIsMyTopSpeed) {
  forward({36.5f, 0});
  wm::FieldInfo.SetArounds();
  ASSERT_TRUE(evaluate({0}));
  EXPECT_FLOAT_EQ(plan(0).fd_speed, 1.2f);
}

// fd_dashdist is fixed at 7 before any angle is added. AddFDAngle refuses an exact duplicate and a
// direction outside the corridor, and 99 tiny distinct angles fill the list only up to
// kFastDribbles.
TEST_F(FastDribblePlan, CandidateDirectionsStayFewAndInMyCorridor) {
  forward({10, 0});
  dribble->fd_dashdist = 7;
  EXPECT_TRUE(dribble->AddFDAngle(3));
  EXPECT_FALSE(dribble->AddFDAngle(3)) << "the same direction twice";
  EXPECT_FALSE(dribble->AddFDAngle(30)) << "a ball that leaves my corridor";
  for (int i = 1; i < 100; ++i) dribble->AddFDAngle(0.01f * static_cast<float>(i));
  EXPECT_EQ(dribble->num_fastdribble, Dribble::kFastDribbles);
}

TEST_F(FastDribblePlan, WideDirectionsAreNotEvaluated) {
  forward({10, 0});
  wm::FieldInfo.SetArounds();
  // Direction 95 is given first but leaves no plan, so the only stored plan belongs to 0.
  ASSERT_TRUE(evaluate({95, 0}));
  ASSERT_EQ(dribble->num_fddrinfo, 1);
  EXPECT_EQ(plan(0).fd_angle, 0.0f);
}

TEST_F(FastDribblePlan, OpponentsOffTheCourseDoNotLimitIt) {
  struct Case {
    std::function<void()> scene;
    const char* what;
  };
  const Case cases[] = {
      {[] { opponent(4, Someone({10.3f, 0.6f})); }, "beside me, behind the ball along the course"},
      {[] { opponent(4, Someone({24, 0})); }, "on the course beyond my run's reach and 3 more"},
      {[] { opponent(4, Someone({16, 0})).InsideNO = -1; }, "ahead, of no number"},
      {[] { goalkeeper(1, {10.3f, -0.6f}); }, "the goalkeeper behind the ball"},
  };
  for (const Case& c : cases) {
    forward({10, 0});
    // The goalkeeper case sets theirgoalie, so the marker is cleared before each scene.
    wm::FieldInfo.theirgoalie = -1;
    c.scene();
    wm::FieldInfo.SetArounds();
    ASSERT_TRUE(evaluate({0})) << c.what;
    EXPECT_EQ(plan(0).most_danger_opp, -1) << c.what;
    EXPECT_EQ(plan(0).cycle_gap, 8.0f) << c.what;
    testsupport::ResetScene(9, kNow);
  }
}

// An opponent 10 m ahead at (20, 0) is named as the danger. The kick slows but stays at least 0.8,
// the meeting takes whole cycles with a positive gap, and the receive point stays short of him on
// the line y = 0.
TEST_F(FastDribblePlan, AnOpponentAheadSlowsTheKickAndBringsTheMeetingCloser) {
  forward({10, 0});
  wm::FieldInfo.SetArounds();
  ASSERT_TRUE(evaluate({0}));
  // A copy is needed because the next evaluate overwrites plan(0).
  const FastDribbleInfo free = plan(0);

  forward({10, 0});
  opponent(4, Someone({20, 0}));
  wm::FieldInfo.SetArounds();
  ASSERT_TRUE(evaluate({0}));
  const FastDribbleInfo& p = plan(0);
  EXPECT_EQ(p.most_danger_opp, 15);
  EXPECT_LT(p.fd_speed, free.fd_speed);
  EXPECT_GE(p.fd_speed, 0.8f) << "never slower than the trial kick";
  EXPECT_EQ(p.fastdricycles, std::trunc(p.fastdricycles)) << "whole cycles";
  EXPECT_GT(p.cycle_gap, 0) << "I meet the ball before he reaches the course";
  EXPECT_LT(p.selfrecv_point.x, 20);
  EXPECT_NEAR(p.selfrecv_point.y, 0, 1e-4f);

  // Too close to race him: the direction is dropped.
  forward({10, 0});
  // At only 4 m ahead he cannot be raced, so FastDribble keeps no direction.
  opponent(4, Someone({14, 0}));
  wm::FieldInfo.SetArounds();
  EXPECT_FALSE(evaluate({0}));
}

TEST_F(FastDribblePlan, AlreadyWhereTheBallStaysMineTheKickIsTheFastest) {
  // Running at top speed I pass the point where he would take the ball
  // before any kick could meet me there: the fastest kick, he is named.
  // He was seen two cycles ago, 2.5 to the side: he may have come closer.
  forward({10, 0});
  // The third argument is the body's velocity: 1.2 along the course, my top speed.
  testsupport::SetBody(0, 0, {1.2f, 0});
  Player& him = opponent(4, Someone({10.8f, 2.5f}, 0.9f));
  // The position is two cycles old, so he may have come closer than 2.5 since.
  him.original_postime = kNow - 2;
  wm::FieldInfo.SetArounds();
  ASSERT_TRUE(evaluate({0}));
  const FastDribbleInfo p = plan(0);
  EXPECT_EQ(p.most_danger_opp, 15);
  EXPECT_EQ(p.cycle_gap, 8.0f);
  EXPECT_EQ(p.fastdricycles, 8.0f);
}

TEST_F(FastDribblePlan, TheGoalkeeperCountsTwoCyclesLess) {
  // His own cycles to the course, as the planning races him.
  const auto raced = [this](Player& him) {
    Interception& calc = Skill::interception;
    calc.SetGTPlayer(&him);
    float cycles = 0;
    dribble->GetReliablePt(calc.EstimatePos(&him, 0), &wm::Self, &him, 0, cycles);
    return cycles;
  };
  struct Case {
    bool keeper;
    float lead;
    const char* what;
  };
  const Case cases[] = {{false, 0, "a field player"}, {true, 2, "the goalkeeper"}};
  for (const Case& c : cases) {
    forward({10, 0});
    Player& him = c.keeper ? goalkeeper(4, {20, 0}) : opponent(4, Someone({20, 0}));
    wm::FieldInfo.SetArounds();
    ASSERT_TRUE(evaluate({0})) << c.what;
    const FastDribbleInfo& p = plan(0);
    EXPECT_EQ(p.most_danger_opp, 15) << c.what;
    // The gap plus my cycles should equal his cycles less the lead: 0 for a field player and 2 for
    // the goalkeeper.
    EXPECT_NEAR(p.cycle_gap + p.fastdricycles, raced(him) - c.lead, 1e-4f) << c.what;
    testsupport::ResetScene(9, kNow);
  }

  // Counted two cycles sooner, a goalkeeper close to the course drops the
  // direction where a field player in his place still lets me kick.
  forward({10, 0});
  // At (16, 0) a field player still leaves the kick, while the same spot held by the goalkeeper
  // drops the direction.
  opponent(4, Someone({16, 0}));
  wm::FieldInfo.SetArounds();
  EXPECT_TRUE(evaluate({0}));
  forward({10, 0});
  goalkeeper(4, {16, 0});
  wm::FieldInfo.SetArounds();
  EXPECT_FALSE(evaluate({0}));
}

// GetReliablePt must return a finite point between 0 and the case's bound, and finite cycles that
// stay below 1000 only when the opponent is raced.
TEST_F(FastDribblePlan, ReliablePointAlongTheCourse) {
  struct Case {
    AngleDeg course;
    Vector him;  // relative to the ball, x along the course, y across
    float at_most;
    bool raced;
    const char* what;
  };
  const Case cases[] = {
      {0, {10, 0}, 10, true, "straight ahead: the ball is mine up to halfway"},
      {0, {-2, 8}, 45, false, "the bisector crosses behind the ball: the whole course"},
      {0, {-0.5f, 0}, 45, true, "in my own spot: no bisector at all"},
      {0, {-0.5f, 4}, 45, true, "the bisector runs along the course, on his side"},
      {90, {0, -0.3f}, 45, true, "the course runs along the bisector on his side: still raced"},
  };
  for (const Case& c : cases) {
    forward({10, 0});
    // The offset is given in course coordinates and rotated by the course, so its x always lies
    // along the course.
    Player& him = opponent(4, Someone(wm::ball.pos + c.him.Rotate(c.course)));
    wm::FieldInfo.SetArounds();
    Skill::interception.SetGTPlayer(&him);
    float cycles = -1;
    const float t = dribble->GetReliablePt(c.him, &wm::Self, &him, c.course, cycles);
    EXPECT_TRUE(std::isfinite(t)) << c.what;
    EXPECT_GE(t, 0) << c.what;
    EXPECT_LE(t, c.at_most) << c.what;
    EXPECT_TRUE(std::isfinite(cycles)) << c.what;
    EXPECT_EQ(cycles < 1000, c.raced) << c.what;
  }
}

// The arguments map onto the plan as point, cycles, angle, speed, gap, danger opponent and type,
// as the checks on (15, 1), 5, 4, 1.1 and 2 show. A slow kick from behind me and a kick into the
// opponent's reach are refused, and a dash is never checked as a kick.
TEST_F(FastDribblePlan, AddingAPlan) {
  struct Case {
    Vector ball;
    float speed;
    FastDribbleType type;
    Vector opp;  // (0, 0): no opponent
    bool stored;
    const char* what;
  };
  const Case cases[] = {
      {{9.5f, 0}, 0.6f, FD_Kick, {}, false, "a kick from behind me through my body"},
      {{9.5f, 0}, 1.2f, FD_Kick, {}, true, "kicked past me"},
      {{9.5f, 0}, 0.6f, FD_Dash, {}, true, "a dash does not kick"},
      {{10.5f, 0}, 1.0f, FD_Kick, {12.5f, 0}, false, "into his reach"},
      {{10.5f, 0}, 1.0f, FD_Kick, {13.5f, 0}, true, "out of his reach"},
  };
  for (const Case& c : cases) {
    forward({10, 0});
    testsupport::PlaceDribbleBall(c.ball);
    int opp = -1;
    if (c.opp != Vector()) opp = opponent(4, Someone(c.opp)).InsideNO;
    dribble->num_fddrinfo = 0;
    EXPECT_EQ(dribble->AddFDInfo({15, 0}, 5, 0, c.speed, 2, opp, c.type), c.stored) << c.what;
    EXPECT_EQ(dribble->num_fddrinfo, c.stored ? 1 : 0) << c.what;
    testsupport::ResetScene(9, kNow);
  }

  forward({10, 0});
  dribble->num_fddrinfo = 0;
  ASSERT_TRUE(dribble->AddFDInfo({15, 1}, 5, 4, 1.1f, 2, -1, FD_Kick));
  const FastDribbleInfo& p = plan(0);
  EXPECT_EQ(p.fd_angle, 4.0f);
  EXPECT_EQ(p.fd_speed, 1.1f);
  EXPECT_EQ(p.cycle_gap, 2.0f);
  EXPECT_EQ(p.fastdricycles, 5.0f);
  EXPECT_EQ(p.selfrecv_point, Vector(15, 1));
  // A count at kFastDribbles means the list is full, so AddFDInfo must refuse the plan.
  dribble->num_fddrinfo = Dribble::kFastDribbles;
  EXPECT_FALSE(dribble->AddFDInfo({15, 0}, 5, 0, 1.1f, 2, -1, FD_Kick)) << "the list is full";
}

// Each of these scenes yields a single non-kick plan with speed 0, a receive point at my own
// position, and an emptied candidate list.
TEST_F(FastDribblePlan, DashTurnOrTurnKickInsteadOfAKick) {
  struct Case {
    AngleDeg facing;
    Vector my_vel;
    Vector ball;  // relative to me
    Vector ball_vel;
    FastDribbleType type;
    AngleDeg angle;
    const char* what;
  };
  const Case cases[] = {
      {0, {0.8f, 0}, {0.6f, 0}, {1.2f, 0}, FD_Dash, 0, "the ball runs ahead in my channel"},
      {30, {}, Polar2Vector(0.7f, 30), {}, FD_Turn, 0, "facing 30 off the zone direction"},
      {30, {}, Polar2Vector(0.4f, 30), {}, FD_Turnkick, 0, "the ball too close to turn round it"},
  };
  for (const Case& c : cases) {
    forward({10, 0}, c.facing);
    // SetBody is called again to give the velocity, because forward left the body at rest.
    testsupport::SetBody(c.facing, 0, c.my_vel);
    testsupport::PlaceDribbleBall(Vector(10, 0) + c.ball, c.ball_vel);
    wm::FieldInfo.SetArounds();
    ASSERT_TRUE(dribble->SmartFastDribble()) << c.what;
    ASSERT_EQ(dribble->num_fddrinfo, 1) << c.what;
    EXPECT_EQ(plan(0).fd_type, c.type) << c.what;
    EXPECT_NEAR(plan(0).fd_angle, c.angle, 1e-3f) << c.what;
    EXPECT_EQ(plan(0).fd_speed, 0.0f) << c.what;
    EXPECT_EQ(plan(0).selfrecv_point, Vector(10, 0)) << c.what;
    EXPECT_EQ(dribble->num_fastdribble, 0) << c.what;
  }
}

// fastdribble returns true only when it kicks, for FD_Kick and for FD_Other, and only then resets
// interception.usedcycles from the preset 4 to 0. The action starts as Action_other to show it is
// always overwritten, down to Action_none when there is no ball to place.
TEST_F(FastDribblePlan, ExecutingEachKind) {
  struct Case {
    FastDribbleType type;
    bool kickable;
    CMDType command;
    ActionType action;
    bool kicked;
    const char* what;
  };
  const Case cases[] = {
      {FD_Kick, true, CMD_kick, Action_fastdribble, true, "kick ahead"},
      {FD_Other, true, CMD_kick, Action_fastdribble, true, "executed as a kick"},
      {FD_Dash, true, CMD_dash, Action_fastdribble, false, "dash after the ball"},
      {FD_Turn, true, CMD_turn, Action_turnto, false, "turn first"},
      {FD_Turnkick, true, CMD_kick, Action_fastdribble, false, "place the ball for the turn"},
      {FD_Turnkick, false, CMD_none, Action_none, false, "no ball to place or hold"},
  };
  for (const Case& c : cases) {
    forward({10, 0});
    testsupport::SetBallKickable(c.kickable);
    wm::FieldInfo.SetArounds();
    Skill::interception.usedcycles = 4;
    FastDribbleInfo p;
    p.fd_type = c.type;
    p.fd_angle = 45;
    p.fd_speed = 1.0f;
    ActionType action = Action_other;
    Command command;
    EXPECT_EQ(dribble->fastdribble(p, action, command), c.kicked) << c.what;
    EXPECT_EQ(command.GetCMDType(), c.command) << c.what;
    EXPECT_EQ(action, c.action) << c.what;
    EXPECT_EQ(Skill::interception.usedcycles, c.kicked ? 0 : 4) << c.what;
    // A type faster than the default dashes at full power, no more.
    if (c.type == FD_Dash) {
      // At full dash the command's power equals ServerParam::max_power.
      EXPECT_EQ(command.GetPower(), ServerParam::max_power) << c.what;
    }
  }
}

}  // namespace
