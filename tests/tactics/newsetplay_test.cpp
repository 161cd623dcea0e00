#include "tactics/newsetplay.h"

#include <gtest/gtest.h>

#include "protocol/perceptron.h"
#include "runtime/client_param.h"
#include "runtime/field_param.h"
#include "tests/support/field_scene.h"
#include "worldmodel/wm.h"

namespace {

// Role values of the agent.
struct RoleValues {
  float attackness, leftness;
};
constexpr RoleValues kLeftMid{0.6f, 0.7f};
constexpr RoleValues kRightMid{0.6f, 0.3f};
constexpr RoleValues kBackRight{0.3f, 0.8f};
constexpr RoleValues kBackLeft{0.3f, 0.2f};
constexpr RoleValues kCentreForward{0.9f, 0.5f};
constexpr RoleValues kCentreBack{0.3f, 0.5f};

class JudgeExecutorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartScene(6, 100);
    ClientParam::Number = 6;
    wm::situation.ModeChangedTime = 90;
  }
  void TearDown() override { testsupport::EndScene(); }

  void setRole(RoleValues r) {
    wm::Self.attackness = r.attackness;
    wm::Self.leftness = r.leftness;
  }

  // A free kick 60 cycles old with the ball 10 m from the agent; team-mate
  // 9 stands 5 m from it, heading for it by the last check, which saw him
  // at mark.
  void nineNearTheBall(const Vector& mark) {
    testsupport::PlaceBall({10, 0});
    testsupport::PlaceSelf({0, 0});
    wm::situation.CurrentTime = 150;
    wm::situation.playmode = PM_My_Free_Kick;
    testsupport::PlacePlayer(wm::MyPlayer(9), {10, 5});
    setplay.HeadingToBall[9] = 1.0f;
    setplay.Trackmark[9] = mark;
  }

  Newsetplay setplay;
};

TEST_F(JudgeExecutorTest, RulesInOrder) {
  struct Case {
    PlayMode mode;
    Vector ball;
    RoleValues role;
    int profile;
    UNum controller;
    bool goaliekick;
    UNum executor;
    const char* what;
  };
  const Case cases[] = {
      {PM_My_Free_Kick, {-40, 10}, kLeftMid, 3, 5, false, 1, "own goal area: the goalkeeper, before all"},
      {PM_My_Corner_Kick, {52, 30}, kRightMid, 3, -1, false, 10, "profile 3 in their half: number 10"},
      {PM_My_Corner_Kick, {52, -30}, kLeftMid, 0, -1, false, 6, "left corner: a left midfielder names itself"},
      {PM_My_Corner_Kick, {52, -30}, kRightMid, 0, -1, false, 8, "left corner: others name 8"},
      {PM_My_BackPass, {52, 0}, kRightMid, 0, -1, false, 6, "y 0 counts as the right side"},
      {PM_My_Corner_Kick, {52, 30}, kLeftMid, 0, -1, false, 7, "right corner: 7"},
      {PM_My_Goal_Kick, {-30, 25}, kCentreBack, 0, -1, true, 1, "goal kick, the goalkeeper's"},
      {PM_My_Free_Kick, {-30, 25}, kCentreBack, 0, 1, true, 1, "free kick held by 1, the goalkeeper's"},
      {PM_My_Goal_Kick, {-30, 25}, kCentreBack, 0, -1, false, 2, "not the goalkeeper's: the back on the side"},
      {PM_My_Kick_In, {0, -34}, kRightMid, 0, -1, false, 8, "kick-in on the left"},
      {PM_My_Free_Kick, {-15, 19}, kRightMid, 0, -1, false, 6, "free kick on the right, right midfielder"},
      {PM_My_Kick_In, {-20, -34}, kBackRight, 0, -1, false, 6, "deep on the left: the right back, as stated"},
      {PM_My_Kick_In, {-20, -34}, kLeftMid, 0, -1, false, 4, "deep on the left: otherwise 4"},
      {PM_My_Kick_In, {-20, 34}, kBackLeft, 0, -1, false, 6, "deep on the right: the left back"},
      {PM_My_Kick_Off, {0, 0}, kCentreForward, 0, -1, false, 6, "kick-off: the centre forward"},
      {PM_My_Free_Kick, {10, 0}, kCentreBack, 0, 5, false, 5, "a team-mate controls the ball"},
  };
  for (const Case& c : cases) {
    testsupport::PlaceBall(c.ball, 1.0f);
    setRole(c.role);
    wm::situation.playmode = c.mode;
    wm::situation.ballcontroller = c.controller;
    wm::situation.IsGoalieKick = c.goaliekick;
    Perceptron::TheirTeamid = c.profile;
    EXPECT_EQ(setplay.JudgeExecutor(), c.executor) << c.what;
  }
}

TEST_F(JudgeExecutorTest, AnUnidentifiedTeamMateOnTheBallIsTheExecutor) {
  // Nobody else heads for the ball: the search keeps the agent. Three
  // unidentified team-mates are listed (23 to 25), so 25 counts as a
  // team-mate; 30 names no listed entry.
  Player unknown[3];
  for (Player& p : unknown) wm::UnknownMyPlayerList.List[wm::UnknownMyPlayerList.numplayers++] = &p;
  ASSERT_TRUE(Player::IsMyPlayer(25));
  ASSERT_FALSE(Player::IsMyPlayer(30));
  testsupport::PlaceBall({10, 0});
  setRole(kCentreBack);
  wm::situation.playmode = PM_My_Free_Kick;
  wm::FieldInfo.mygoalie = 1;
  struct Case {
    UNum controller, executor;
    const char* what;
  };
  const Case cases[] = {
      {25, 25, "an unidentified team-mate on the ball takes the kick"},
      {1, 6, "the goalkeeper on the ball: the search"},
      {30, 6, "a number that names nobody: the search"},
      {-1, 6, "nobody on the ball: the search"},
  };
  for (const Case& c : cases) {
    wm::situation.ballcontroller = c.controller;
    EXPECT_EQ(setplay.JudgeExecutor(), c.executor) << c.what;
  }
  testsupport::ResetScene(6, 100);
}

TEST_F(JudgeExecutorTest, LaterTheNearestCandidateAndTheHigherNumberOnTies) {
  wm::situation.CurrentTime = 150;  // 60 cycles after the change: past the early phase
  testsupport::PlaceBall({10, 0});
  testsupport::PlaceSelf({0, 0});
  wm::situation.playmode = PM_My_Free_Kick;
  testsupport::PlacePlayer(wm::MyPlayer(3), {15, 0});
  testsupport::PlacePlayer(wm::MyPlayer(9), {10, 5});
  testsupport::PlacePlayer(wm::MyPlayer(4), {10, 1});  // nearest, but not heading for the ball
  setplay.HeadingToBall[3] = setplay.HeadingToBall[9] = 1.0f;
  setplay.HeadingToBall[4] = 0.7f;
  EXPECT_EQ(setplay.JudgeExecutor(), 9) << "3 and 9 both 5 m away: the higher number";
}

TEST_F(JudgeExecutorTest, EarlyTheFormationPointComesFirst) {
  // The probe net puts a role's offensive point at (attackness L, (1 -
  // leftness) W) for a ball on y 0.
  ASSERT_TRUE(wm::formation.FMOffenseNet.RestoreNetFromString("2\n4 2\n0 0\n0 0\n0 0\n1 0\n0 1\npurelin\n"));
  testsupport::PlaceBall({0, 0});
  testsupport::PlaceSelf({10, 0});
  wm::situation.playmode = PM_My_Free_Kick;
  wm::Self.attackness = 0.2f;  // point 10.5 m from the ball
  wm::Self.leftness = 1.0f;
  FieldParam::FP_attackness[2] = 0.5f;  // team-mate 3: 26.25 m
  FieldParam::FP_leftness[2] = 1.0f;
  FieldParam::FP_attackness[7] = 0.19f;  // team-mate 8: 9.975 m, near-equal
  FieldParam::FP_leftness[7] = 1.0f;
  testsupport::PlacePlayer(wm::MyPlayer(3), {0.5f, 0});  // next to the ball
  testsupport::PlacePlayer(wm::MyPlayer(8), {8, 0});
  setplay.HeadingToBall[3] = setplay.HeadingToBall[8] = 1.0f;
  EXPECT_EQ(setplay.JudgeExecutor(), 8) << "3 is skipped for its formation point; 8 is nearer than the agent";
}

TEST_F(JudgeExecutorTest, HeadingToTheBall) {
  struct Case {
    Vector mark;  // position at the last check; x > 52.5 marks a missing one
    Vector now;
    float conf;
    Time elapsed;
    float heading;
    const char* what;
  };
  const Vector missing(105, 68);
  const Case cases[] = {
      {{0, 0}, {0, 0}, 1, 20, 0.5f, "not moved: 0.5, out of the search"},
      {{0, 0}, {0.8f, 0}, 1, 20, 1.0f, "setplay_speed toward the ball: 1"},
      {{0, 0}, {-0.8f, 0}, 1, 20, 0.0f, "away from the ball: 0"},
      {{19, 0}, {19.5f, 0}, 1, 20, 1.0f, "within 1 m of the ball"},
      {missing, {0, 10}, 1, 25, 0.75f, "no position last time: fades with time"},
      {{0, 10}, {0, 10}, 0.5f, 26, 0.74f, "unseen: out after D / 8 cycles"},
      {{0, 10}, {0, 10}, 0.5f, 150, 0.0f, "clamped at 0"},
  };
  testsupport::PlaceBall({20, 0});
  for (const Case& c : cases) {
    wm::situation.CurrentTime = wm::situation.ModeChangedTime + c.elapsed;
    testsupport::PlacePlayer(wm::MyPlayer(5), c.now, c.conf);
    setplay.Trackmark[5] = c.mark;
    setplay.CheckHeadingAndStamina();
    EXPECT_NEAR(setplay.HeadingToBall[5], c.heading, 1e-5) << c.what;
    EXPECT_EQ(setplay.Trackmark[5], c.conf > 0.7f ? c.now : missing) << c.what;
  }
}

TEST_F(JudgeExecutorTest, TheCheckRunsEverySixthCounter) {
  nineNearTheBall(Vector(10, 5));  // has not moved since
  for (int counter : {5, 0}) {
    setplay.Counter = counter;
    ++wm::situation.CurrentTime;  // one call a cycle
    EXPECT_EQ(setplay.JudgeExecutor(), 9) << counter;
  }
  setplay.Counter = 6;
  ++wm::situation.CurrentTime;
  EXPECT_EQ(setplay.JudgeExecutor(), 6) << "checked: 9 stood still and drops out";
}

TEST_F(JudgeExecutorTest, OneTakerPerCycleWhoeverAsks) {
  // 9 came 0.5 m nearer the ball since the last check: a first check keeps
  // him, a second one in the same cycle would see him standing still (0.5)
  // and name another taker.
  nineNearTheBall(Vector(10, 5.5f));
  setplay.Counter = 6;
  EXPECT_EQ(setplay.JudgeExecutor(), 9);
  EXPECT_EQ(setplay.JudgeExecutor(), 9) << "a second caller in the cycle";
  EXPECT_FLOAT_EQ(setplay.HeadingToBall[9], 0.8125f) << "the check ran once";
  ++wm::situation.CurrentTime;
  EXPECT_EQ(setplay.JudgeExecutor(), 6) << "the next cycle checks again";

  // The set play's counter steps on to 6 after the first caller: the check
  // waits for the next cycle.
  nineNearTheBall(Vector(10, 5));
  setplay.Counter = 5;
  EXPECT_EQ(setplay.JudgeExecutor(), 9);
  setplay.Counter = 6;
  EXPECT_EQ(setplay.JudgeExecutor(), 9) << "a later caller in the cycle";
  ++wm::situation.CurrentTime;
  EXPECT_EQ(setplay.JudgeExecutor(), 6);
}

TEST(SetPlay, ExecutorAndMoveCounter) {
  Newsetplay setplay;
  setplay.Executor = 4;
  EXPECT_TRUE(setplay.IsExecutor(4));
  EXPECT_FALSE(setplay.IsExecutor(5));
  EXPECT_EQ(setplay.WaitTime, 1);
  EXPECT_FALSE(setplay.executorgo);
}

}  // namespace
