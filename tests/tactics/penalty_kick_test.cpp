/*
 * Tests the penalty routines of PenaltyKick. Each case opens a decision scene in a penalty mode
 * through start(), runs one PenaltyKick member through run(), and reduces what it queued to a
 * walk, a turn, a shot or nothing. The shared PenaltyKick counter acts as a latch: after the
 * goalkeeper or the taker has turned in place it holds 1, and later calls only turn until it is
 * set back to 0. start() and TearDown() both zero it, so no case inherits a latch from another.
 */
#include "tactics/penalty_kick.h"

#include <gtest/gtest.h>

#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "skills/skill.h"
#include "tests/support/decision_scene.h"
#include "worldmodel/wm.h"

namespace {

// The cycle each scene starts at; every run() call then advances the clock by one, so repeated
// calls fall in successive cycles.
constexpr Time kNow = 300;

// What one penalty call left for the mediator: a walk, a turn, a shot or
// nothing.
enum class Did { kWalk, kTurn, kShot, kNothing };

class PenaltyTest : public ::testing::Test {
 protected:
  // Opens a fresh decision scene for player `number`; atOwnGoal mirrors the penalty spot and the
  // goalkeeper's spot to negative x. It must come before each case, because the case loops end the
  // scene with EndDecision.
  void start(int number, bool goalie, bool atOwnGoal) {
    testsupport::StartDecision(number, kNow, PM_PenaltySetup_My);
    ClientParam::Number = number;
    wm::Self.Is_goalie = goalie;
    Situation& s = wm::situation;
    s.PenaltySide = atOwnGoal ? s.MySide : s.TheirSide;
    s.PenaltyPos = Vector(atOwnGoal ? -41.5f : 41.5f, 0);
    s.PenaltygoaliePos = Vector(atOwnGoal ? -48.0f : 48.0f, 0);
    s.PenaltyCounter = 11;
    penalty.counter = 0;
  }
  void TearDown() override {
    ClientParam::Number = 0;
    penalty.counter = 0;
    testsupport::EndDecision();
  }

  // The clock steps on before the call so each call is a new cycle. Only the first queued action
  // is classified; an empty queue or any other action counts as kNothing.
  Did run(int (PenaltyKick::*call)()) {
    ++wm::situation.CurrentTime;
    last = testsupport::RunDecider([&] { (penalty.*call)(); }, false);
    if (last.queue.empty()) return Did::kNothing;
    switch (last.queue[0].action) {
      case Action_positioning_setplay: return Did::kWalk;
      case Action_turnto: return Did::kTurn;
      case Action_shoot: return Did::kShot;
      default: return Did::kNothing;
    }
  }

  // A reference to the agent's own instance, so its counter survives from one case to the next
  // unless start() or TearDown() clears it.
  PenaltyKick& penalty = Agent::fm.penaltykick;
  testsupport::Decision last;
};

TEST_F(PenaltyTest, PlacesOfTheOwnSetup) {
  struct Case {
    int number;
    bool goalie;
    bool atOwnGoal;
    Vector at;
    AngleDeg facing;
    Did did;
    const char* what;
  };
  const Case cases[] = {
      {1, true, false, {40, 10}, 0, Did::kWalk, "goalkeeper walks off the pitch beyond their goal line"},
      {1, true, false, {55, 21.6f}, 0, Did::kTurn, "goalkeeper at (55, 22): faces the ball"},
      {1, true, true, {-55, -21.6f}, 0, Did::kTurn, "at the own goal the waiting place is (-55, -22)"},
      {11, false, false, {40, 0}, 0, Did::kWalk, "the taker walks to the penalty spot"},
      {11, false, false, {41.3f, 0}, 90, Did::kTurn, "the taker on the spot faces the goalkeeper's spot"},
      {7, false, false, {-5, 0}, 90, Did::kTurn, "7 stands 5 m from the centre in direction 180"},
      {7, false, false, {-4.45f, 0}, 0, Did::kWalk, "0.55 m off its place in the own setup: walks"},
  };
  for (const Case& c : cases) {
    start(c.number, c.goalie, c.atOwnGoal);
    testsupport::PlaceBall(wm::situation.PenaltyPos);
    testsupport::PlaceSelf(c.at);
    testsupport::SetBody(c.facing);
    EXPECT_EQ(run(&PenaltyKick::PenaltySetup_My), c.did) << c.what;
    // Only the goalkeeper's and the taker's turns set the latch; player 7 turning at its circle
    // place leaves the counter at 0.
    EXPECT_EQ(penalty.counter, c.did == Did::kTurn && c.number != 7 ? 1 : 0) << c.what;
    testsupport::EndDecision();
  }
  start(1, false, false);
  // Circle places lie 5 m from the centre: 7 at direction -180, which is the (-5, 0) of the case
  // table, and 2 at direction 0.
  EXPECT_EQ(PenaltyKick::CirclePlace(7), Polar2Vector(5, -180));
  EXPECT_EQ(PenaltyKick::CirclePlace(2), Vector(5, 0));
}

TEST_F(PenaltyTest, TheLatchKeepsThePlaceTakenUntilTheNextSetup) {
  start(11, false, false);
  testsupport::PlaceBall({41.5f, 0});
  testsupport::PlaceSelf({41.3f, 0});
  EXPECT_EQ(run(&PenaltyKick::PenaltySetup_My), Did::kTurn);
  testsupport::PlaceSelf({40.3f, 0});  // pushed 1 m away
  EXPECT_EQ(run(&PenaltyKick::PenaltySetup_My), Did::kTurn) << "latched: only turns";
  penalty.counter = 0;  // the next setup is announced
  EXPECT_EQ(run(&PenaltyKick::PenaltySetup_My), Did::kWalk);
}

TEST_F(PenaltyTest, TheOwnShot) {
  struct Case {
    bool atOwnGoal;
    AngleDeg direction;
  };
  // At the own goal the wished direction is mirrored across the y axis: 180 - 27 = 153.
  for (const Case& c : {Case{false, 27}, Case{true, 153}}) {
    start(11, false, c.atOwnGoal);
    wm::situation.playmode = PM_PenaltyReady_My;
    testsupport::PlaceSelf(wm::situation.PenaltyPos);
    testsupport::PlaceBall(wm::situation.PenaltyPos + Vector(0.5f, 0));
    wm::ball.kick_able = true;
    ASSERT_EQ(run(&PenaltyKick::PenaltyTakerReady_My), Did::kShot);
    EXPECT_FLOAT_EQ(last.queue[0].raw, 50) << c.direction;
    EXPECT_EQ(last.queue[0].type, CMD_kick);
    // The kick that one smartkick makes for that wish.
    Command wish;
    Skill::kick.smartkick(2.7f, c.direction, wish, KK_fast);
    EXPECT_FLOAT_EQ(last.queue[0].power, wish.power) << c.direction;
    EXPECT_FLOAT_EQ(last.queue[0].angle, wish.angle) << c.direction;
    testsupport::EndDecision();
  }
  start(11, false, false);
  testsupport::PlaceSelf({30, 0});
  testsupport::PlaceBall({41.5f, 0});
  EXPECT_EQ(run(&PenaltyKick::PenaltyTakerReady_My), Did::kWalk) << "out of reach: walks to the ball";
}

TEST_F(PenaltyTest, DuringTheOwnShotTheGoalkeeperKeepsWalking) {
  start(1, true, false);
  testsupport::PlaceBall({41.5f, 0});
  testsupport::PlaceSelf({50, 22});
  // Standing 5 m short of (55, 22), the goalkeeper walks on each of three cycles, and walking
  // never sets the latch.
  for (int cycle = 0; cycle < 3; ++cycle) {
    EXPECT_EQ(run(&PenaltyKick::PenaltyTakerReady_My), Did::kWalk) << cycle;
    EXPECT_EQ(penalty.counter, 0);
  }
  testsupport::PlaceSelf({55, 22});
  EXPECT_EQ(run(&PenaltyKick::PenaltyTakerReady_My), Did::kTurn);
  start(7, false, false);
  EXPECT_EQ(run(&PenaltyKick::PenaltyTakerReady_My), Did::kNothing) << "the others wait";
}

TEST_F(PenaltyTest, TheOpponentsPenalty) {
  start(1, true, false);
  testsupport::PlaceBall({41.5f, 0});
  testsupport::PlaceSelf({30, 0});
  EXPECT_EQ(run(&PenaltyKick::PenaltyGoalieSetup), Did::kWalk);
  testsupport::PlaceSelf({47.8f, 0});
  // At (47.8, 0) the goalkeeper is 0.2 m from his spot at (48, 0), so he only turns and the latch
  // is set to 1.
  EXPECT_EQ(run(&PenaltyKick::PenaltyGoalieSetup), Did::kTurn);
  EXPECT_EQ(penalty.counter, 1);
  testsupport::PlaceSelf({45, 0});
  EXPECT_EQ(run(&PenaltyKick::PenaltyGoalieSetup), Did::kTurn) << "latched";

  // In the opponents' penalty player 7 keeps a 0.6 m tolerance around (-5, 0): 0.55 m off only
  // turns, 0.7 m off walks.
  start(7, false, false);
  testsupport::PlaceSelf({-4.45f, 0});
  EXPECT_EQ(run(&PenaltyKick::PenaltySetup_Their), Did::kTurn) << "0.55 m off: within 0.6";
  testsupport::PlaceSelf({-4.3f, 0});
  EXPECT_EQ(run(&PenaltyKick::PenaltySetup_Their), Did::kWalk);
}

}  // namespace
