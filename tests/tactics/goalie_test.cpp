#include "tactics/goalie.h"

#include <gtest/gtest.h>

#include "runtime/agent.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "tests/support/goalie_scene.h"
#include "tests/support/pass_scene.h"
#include "worldmodel/wm.h"

namespace {

using testsupport::BodyCommand;
using testsupport::BodyCommands;
using testsupport::PlaceKeeper;
using testsupport::PlaceMovingBall;

class GoalieDecisionTest : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::StartGoalie(); }
  void TearDown() override { testsupport::EndDecision(); }

  static testsupport::Decision smartgoalie(int* result = nullptr) {
    return testsupport::RunDecider([result] {
      const int r = Agent::goalie.Smartgoalie();
      if (result != nullptr) *result = r;
    });
  }
};

TEST_F(GoalieDecisionTest, CatchesAtOnceOrPutsTheCatchOff) {
  struct Case {
    Vector keeper;
    AngleDeg facing;
    Vector ball, vel;
    bool free;
    bool caught;
    const char* what;
  };
  const Case cases[] = {
      {{-48, 0}, 0, {-46.4f, 0}, {}, true, true, "1.6 away, below 0.85 x 2.0: caught whatever comes"},
      {{-48, 0}, 0, {-46.4f, 0}, {0.6f, 0}, true, true, "1.6 away and running off: caught"},
      {{-48, 0}, 0, {-46.1f, 0}, {}, true, false, "1.9 away ahead: the dash brings it closer first"},
      {{-48, 0}, 0, {-46.1f, 0}, {}, false, true, "1.9 away but held: nothing to wait for"},
      {{-50.6f, 14.5f}, 180, {-52.3f, 15}, {-0.5f, 0}, true, true, "leaves the pitch next cycle"},
      {{-49, 3.5f}, 180, {-50.8f, 3}, {-0.5f, 0}, true, true, "crosses the bottom line next cycle"},
  };
  for (const Case& c : cases) {
    testsupport::StartGoalie();
    PlaceKeeper(c.keeper, c.facing);
    PlaceMovingBall(c.ball, c.vel);
    wm::situation.BallFree = c.free;
    const testsupport::Decision d = smartgoalie();
    const Command body = BodyCommand(d);
    EXPECT_EQ(body.type == CMD_catch, c.caught) << c.what;
    if (c.caught) {
      EXPECT_TRUE(ServerParam::InCatchArea((c.ball - c.keeper).Rotate(-c.facing), body.angle)) << c.what;
      EXPECT_EQ(d.desired_view, VW_Narrow) << c.what;
    } else {
      ASSERT_FALSE(d.queue.empty()) << c.what;
      EXPECT_EQ(d.queue[0].action, Action_interception) << c.what;
      EXPECT_FLOAT_EQ(d.queue[0].raw, 2.0f) << c.what;
    }
  }
}

// The server turns a catch aimed outside its range to the nearer end of it
// and takes the ball when it lies in the catch area (catch_area_l long,
// catch_area_w wide) along that direction: a ball a little behind the
// shoulder is caught at the range's end, one farther round is played as one
// out of reach: the keeper turns or runs for it.
TEST_F(GoalieDecisionTest, CatchesWhereTheServersCatchAreaReaches) {
  struct Case {
    AngleDeg at;  // the ball's direction relative to the body, 1.1 m away
    float max_catch_angle;
    bool caught;
    AngleDeg aim;  // the catch's direction relative to the body
    const char* what;
  };
  const Case cases[] = {
      {80, 90, true, 80, "beside, in front of the shoulder"},
      {90, 90, true, 90, "the end of the range is in it"},
      {-90, 90, true, -90, "the other end"},
      {100, 90, true, 90, "just behind the shoulder: the catch at the range's end reaches it"},
      {-105, 90, true, -90, "the same on the other side"},
      {120, 90, false, 0, "farther round: beside the area"},
      {-151, 90, false, 0, "behind"},
      {180, 90, false, 0, "straight behind"},
      {80, 60, true, 60, "a server with a narrower range, still within the area"},
      {95, 60, false, 0, "a narrower range, too far round"},
  };
  for (const Case& c : cases) {
    testsupport::StartGoalie();
    ServerParam::max_catch_angle = c.max_catch_angle;
    const Vector keeper(-48, 0);
    const AngleDeg facing = 20;
    PlaceKeeper(keeper, facing);
    PlaceMovingBall(keeper + Polar2Vector(1.1f, facing + c.at), {});
    EXPECT_EQ(wm::ball.catchable(), c.caught) << c.what;
    EXPECT_EQ(wm::ball.catchable(keeper), c.caught) << c.what;
    const Command body = BodyCommand(smartgoalie());
    if (c.caught) {
      ASSERT_EQ(body.type, CMD_catch) << c.what;
      EXPECT_NEAR(body.angle, c.aim, 0.01f) << c.what;
    } else {
      EXPECT_TRUE(body.type == CMD_turn || body.type == CMD_dash) << c.what << ": " << body.type;
    }
  }
}

// The sight gives a near ball's distance in steps about a tenth of a metre
// wide, so a ball seen at the catch area's length may truly lie a little
// beyond it. The area's diagonal reaches farther: such a ball is caught with
// the area turned off it, so that it is taken wherever in the step it lies;
// one seen a step farther is left to the run. With the server's own area,
// 1.2 long and 1 wide.
TEST_F(GoalieDecisionTest, CatchesABallSeenAtTheAreasEndWhereverInTheSightsStepItLies) {
  struct Case {
    float seen;      // the ball's distance as seen
    AngleDeg at;     // its direction relative to the body
    bool caught;
    bool straight;   // the catch aimed at the ball
    const char* what;
  };
  const Case cases[] = {
      {1.0f, 30, true, true, "well inside: straight at it"},
      {1.2f, 0, true, false, "at the length ahead: the area turned off it"},
      {1.2f, -60, true, false, "the same to the right"},
      {1.2f, 100, true, false, "the same behind the shoulder, turned toward the front"},
      {1.3f, 0, false, false, "a step farther: the run brings it closer first"},
  };
  for (const Case& c : cases) {
    testsupport::StartGoalie();
    ServerParam::catch_area_l = 1.2f;
    ServerParam::catch_area_w = 1.0f;
    const Vector keeper(-48, 0);
    const AngleDeg facing = 20;
    PlaceKeeper(keeper, facing);
    PlaceMovingBall(keeper + Polar2Vector(c.seen, facing + c.at), {});
    wm::situation.BallFree = false;  // an opponent at it: no waiting for a dash to bring it closer
    const Command body = BodyCommand(smartgoalie());
    if (!c.caught) {
      EXPECT_NE(body.type, CMD_catch) << c.what;
      continue;
    }
    ASSERT_EQ(body.type, CMD_catch) << c.what;
    if (c.straight) {
      EXPECT_NEAR(body.angle, c.at, 0.01f) << c.what;
    }
    // Taken wherever the ball truly lies within the sight's step.
    for (const float truly : {c.seen - 0.04f, c.seen, c.seen + 0.07f}) {
      EXPECT_TRUE(ServerParam::InCatchArea(Polar2Vector(truly, c.at), body.angle)) << c.what << " at " << truly;
    }
  }
}

// A catch after a team-mate's kick is the referee's back-pass offence: the
// keeper plays such a ball with the foot, kicking it when he can reach it and
// running for it otherwise, and so he does whenever the last touch is not
// known to be an opponent's. After an opponent's kick he catches as ever.
TEST_F(GoalieDecisionTest, NeverCatchesATeamMatesKick) {
  using LK = Situation::LastKicker;
  struct Case {
    LK last;
    float ahead;  // the ball's distance in front of the keeper
    bool kickable;
    CMDType body;
    const char* what;
  };
  const Case cases[] = {
      {LK::kMine, 1.6f, false, CMD_dash, "team-mate's pass out of foot reach: run for it"},
      {LK::kMine, 0.8f, true, CMD_kick, "team-mate's pass at the feet: kicked away"},
      {LK::kOther, 1.6f, false, CMD_catch, "an opponent's kick: caught"},
      {LK::kOther, 0.8f, true, CMD_catch, "an opponent's kick at the feet: caught"},
      {LK::kOtherInferred, 1.6f, false, CMD_catch, "an opponent's touch inferred, not seen: caught"},
      {LK::kNone, 0.8f, true, CMD_kick, "the last touch not known: kicked away"},
      {LK::kNone, 1.6f, false, CMD_dash, "the last touch not known, out of foot reach: run for it"},
  };
  for (const Case& c : cases) {
    testsupport::StartGoalie();
    PlaceKeeper({-48, 0}, 0);
    PlaceMovingBall({-48 + c.ahead, 0}, {}, c.kickable);
    wm::situation.lastkicker = c.last;
    const Command body = BodyCommand(smartgoalie());
    EXPECT_EQ(body.type, c.body) << c.what;
  }
}

// Catchball sends the catch the decision chose: the bar on the catch is
// the decision's, and a second check here would only leave the cycle
// without a body command.
TEST_F(GoalieDecisionTest, CatchballSendsTheCatchTheDecisionChose) {
  PlaceKeeper({-48, 0}, 0);
  PlaceMovingBall({-47, 0.5f}, {});
  wm::situation.lastkicker = Situation::LastKicker::kMine;
  const testsupport::Decision d = testsupport::RunDecider([] { Agent::goalie.Catchball(); });
  const Command body = BodyCommand(d);
  ASSERT_EQ(body.type, CMD_catch);
  EXPECT_NEAR(body.angle, NormalizeAngle((Vector(-47, 0.5f) - Vector(-48, 0)).Angle()), 0.01f);
  EXPECT_EQ(BodyCommands(d), 1);
}

// With the catch barred the run for the ball keeps to the foot's reach, as
// the candidates do: a ball 1.5 m off the body's line is turned to, where
// the catch's reach would have let the keeper run on past it.
TEST_F(GoalieDecisionTest, TheRunKeepsToTheFootsReachWhenTheCatchIsBarred) {
  using LK = Situation::LastKicker;
  struct Case {
    LK last;
    CMDType body;
    const char* what;
  };
  const Case cases[] = {
      {LK::kOther, CMD_dash, "the catch allowed: within its reach of the line, run"},
      {LK::kMine, CMD_turn, "the catch barred: beyond the foot's reach of the line, turn"},
  };
  for (const Case& c : cases) {
    testsupport::StartGoalie();
    PlaceKeeper({-48, 0}, 0);
    PlaceMovingBall({-44, 1.5f}, {});
    wm::situation.lastkicker = c.last;
    EXPECT_EQ(BodyCommand(smartgoalie()).type, c.body) << c.what;
  }
}

// The goalkeeper who kicked the ball at his free kick plays it again only
// while it is at his feet and he has not dashed since; after a dash he
// leaves it to another player (the referee would call a free-kick fault).
TEST_F(GoalieDecisionTest, TheTakerOfTheFreeKickDoesNotKickAfterADash) {
  struct Case {
    bool dashed;
    CMDType body;
    const char* what;
  };
  const Case cases[] = {
      {false, CMD_kick, "no dash since his kick: kicked on"},
      {true, CMD_dash, "dashed since: not kicked, he steps back off the ball to his place"},
  };
  for (const Case& c : cases) {
    testsupport::StartGoalie();
    testsupport::MakeRestartTaker(PM_My_Free_Kick, c.dashed);
    wm::situation.BallFree = true;
    wm::situation.ballcontroller = -1;
    PlaceKeeper({-44, 0}, 0);
    PlaceMovingBall({-43.3f, 0.2f}, {}, /*kickable=*/true);
    const Command body = BodyCommand(smartgoalie());
    EXPECT_EQ(body.type, c.body) << c.what;
    // He faces the ball: a dash forward would run into it, a touch and the
    // same fault as a kick.
    if (body.type == CMD_dash) {
      EXPECT_LT(body.power, 0) << c.what;
    }
  }
}

// The catch line lies beyond the default penalty area; on a pitch whose
// area reaches past it the keeper catches only strictly in front of it.
TEST_F(GoalieDecisionTest, CatchesOnlyBelowTheCatchLine) {
  struct Case {
    float x;
    bool caught;
  };
  const Case cases[] = {{-34.5f, false}, {-34.6f, true}};
  for (const Case& c : cases) {
    testsupport::StartGoalie();
    ServerParam::penalty_area_length = 22;
    wm::PitchInfo.Initialize(false);
    PlaceKeeper({c.x, 0}, 180);
    PlaceMovingBall({c.x - 1.5f, 0}, {});
    ASSERT_TRUE(wm::ball.catchable()) << c.x;
    EXPECT_EQ(BodyCommand(smartgoalie()).type == CMD_catch, c.caught) << c.x;
  }
}

TEST_F(GoalieDecisionTest, PutOffCatchWithoutOneCycleStepEnrolsNothing) {
  // At the edge of the penalty area a forward dash would leave it: the catch
  // waits for the ball, and the ball outside the area is not dashed for.
  PlaceKeeper({-36.2f, 0}, 0);
  PlaceMovingBall({-34.4f, 0}, {});
  int result = -1;
  const testsupport::Decision d = smartgoalie(&result);
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(d.queue.empty());
  EXPECT_EQ(BodyCommands(d), 0);
}

TEST_F(GoalieDecisionTest, OwnKickOutStopsTheCatchUntilTheBallHasLeft) {
  struct Case {
    Vector vel;
    Vector opponent;  // (0, 0): none
    bool caught;
    const char* what;
  };
  const Case cases[] = {
      {{1.2f, 0}, {}, false, "kicked out at 1.2, nobody near: not caught"},
      {{1.2f, 0}, {-38, 3}, true, "an opponent 6 from the ball: caught"},
      {{1.0f, 0}, {}, true, "slower than 0.9 x 1.2: caught"},
      {{-1.2f, 0}, {}, true, "running back to the goal: caught"},
  };
  for (const Case& c : cases) {
    testsupport::StartGoalie();
    PlaceKeeper({-45, 0}, 0);
    PlaceMovingBall({-43.5f, 0}, c.vel);
    if (c.opponent != Vector()) testsupport::PlaceOpponent(9, testsupport::Someone(c.opponent));
    wm::FieldInfo.SetArounds();
    Agent::goalie.GoalieJustKicked = true;
    const testsupport::Decision d = smartgoalie();
    EXPECT_EQ(BodyCommand(d).type == CMD_catch, c.caught) << c.what;
    EXPECT_EQ(Agent::goalie.GoalieJustKicked, !c.caught) << c.what;
  }
}

TEST_F(GoalieDecisionTest, CaresForTheBallInItsOwnEndOrNearby) {
  struct Case {
    Vector keeper, ball;
    bool care;
    const char* what;
  };
  const Case cases[] = {
      {{-45, 0}, {-12.5f, 0}, false, "x -12.5 and 32.5 away"},
      {{-45, 0}, {-12.6f, 0}, true, "just inside x -12.5"},
      {{-40, 0}, {-10.1f, 0}, true, "up the pitch but within 30"},
  };
  for (const Case& c : cases) {
    PlaceKeeper(c.keeper, 0);
    PlaceMovingBall(c.ball, {});
    EXPECT_EQ(Agent::goalie.Ifcare(), c.care) << c.what;
  }
}

TEST_F(GoalieDecisionTest, FarBallWalksBackToTheGuardPoint) {
  PlaceKeeper({-45, 3}, 0);
  PlaceMovingBall({-10, 0}, {});
  const testsupport::Decision d = smartgoalie();
  ASSERT_FALSE(d.queue.empty());
  EXPECT_EQ(d.queue[0].action, Action_positioning_defense);
  EXPECT_FLOAT_EQ(d.queue[0].raw, 5.0f);
  // Off the way to (-42.5, 0) by more than the kick margin: a turn to it.
  EXPECT_EQ(d.queue[0].type, CMD_turn);
  EXPECT_NEAR(Agent::goalie.nextfacing, (Vector(-42.5f, 0) - Vector(-45, 3)).Angle(), 0.01f);
}

TEST_F(GoalieDecisionTest, ShotIsABallAimedIntoTheGoalAreaWidthThatRollsFarEnough) {
  struct Case {
    Vector ball;
    Vector aim;  // where it would cross the goal line
    float speed;
    bool free;
    bool shot;
    const char* what;
  };
  const Case cases[] = {
      {{-35, 0}, {-52.5f, 9.0f}, 2.0f, true, true, "9.0 off centre"},
      {{-35, 0}, {-52.5f, 9.2f}, 2.0f, true, false, "9.2 off centre, outside 9.16"},
      {{-35, 0}, {-52.5f, -9.0f}, 2.0f, true, true, "the other side"},
      {{-35, 0}, {-52.5f, 0}, 0.9f, true, false, "stops short of the bottom line (15 m)"},
      {{-35, 0}, {-52.5f, 0}, 2.0f, false, false, "a held ball"},
      {{-35, 0}, {0, 0}, 2.0f, true, false, "running away"},
  };
  for (const Case& c : cases) {
    PlaceMovingBall(c.ball, Polar2Vector(c.speed, (c.aim - c.ball).Angle()));
    wm::situation.BallFree = c.free;
    Agent::goalie.Smartgoalie();  // sets the bottom line
    EXPECT_EQ(Agent::goalie.IsShoot(), c.shot) << c.what;
  }
}

// The catch goes out at once; the mediation of that cycle must not send a
// second body command after it, even when view control asks for a look far
// off and a body turn with it.
TEST_F(GoalieDecisionTest, WholeCycleSendsTheCatchAsItsOnlyBodyCommand) {
  Agent::EntryCall entries[Agent::kEntryCount];
  for (int i = 0; i < Agent::kEntryCount; ++i) entries[i] = Agent::kDecisionEntries[i];
  entries[Agent::kDoVisualDecision] = [] {
    Agent::kDecisionEntries[Agent::kDoVisualDecision]();
    Agent::mediator.SetViewRange();
    Agent::mediator.enroll(1.0f, 150.0f);
    Agent::motion.turn_to(150.0f);
    return 0;
  };
  Agent::decision_entries = entries;
  PlaceKeeper({-48, 0}, 30);
  PlaceMovingBall({-46.6f, 0.5f}, {-0.2f, 0});
  const testsupport::Decision d = testsupport::RunDecision();
  Agent::decision_entries = Agent::kDecisionEntries;
  EXPECT_EQ(BodyCommand(d).type, CMD_catch);
  EXPECT_EQ(BodyCommands(d), 1);
}

// In every kind of play the goalkeeper's cycle ends in exactly one body
// command.
TEST_F(GoalieDecisionTest, WholeCycleInPlaySendsOneBodyCommand) {
  struct Case {
    Vector keeper;
    AngleDeg facing;
    Vector ball, vel;
    const char* what;
  };
  const Case cases[] = {
      {{-48, 0}, 0, {-47.3f, 0.2f}, {}, "ball at the feet, not caught: kicked away"},
      {{-48, 0}, 90, {-30, 5}, {-2.0f, -0.3f}, "a shot on the way"},
      {{-45, 0}, 0, {-30, 20}, {}, "a ball on the wing"},
      {{-45, 0}, 0, {0, 0}, {}, "far away"},
  };
  for (const Case& c : cases) {
    testsupport::StartGoalie();
    PlaceKeeper(c.keeper, c.facing);
    PlaceMovingBall(c.ball, c.vel, c.ball.dist(c.keeper) < 1.0f);
    // A catch just made stops the next one: the ball at the feet is kicked.
    Skill::action.lastcatchtime = 99;
    testsupport::SetAllDirConf(0.2f);
    const testsupport::Decision d = testsupport::RunDecision();
    EXPECT_EQ(BodyCommands(d), 1) << c.what;
  }
}

}  // namespace

namespace {

class GoalieKickawayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartGoalie();
    testsupport::StartPassScene();
  }
  void TearDown() override {
    testsupport::EndPassScene();
    testsupport::EndDecision();
  }
};

// The held ball at the keeper's feet, two team-mates up the pitch to pass
// to; how well the directions of the passes are seen decides whether a pass
// is chosen at all.
TEST_F(GoalieKickawayTest, PassesInTheAreaAndKicksToTheSideOutsideIt) {
  struct Case {
    Vector keeper;
    bool mates;
    float seen;  // direction confidence everywhere
    ActionType executed;
    bool pass_enrolled;
    const char* what;
  };
  const Case cases[] = {
      {{-48, 0}, true, 1.0f, Action_pass, true, "in the area with a chosen pass: the pass"},
      {{-48, 0}, true, 0.2f, Action_none, false, "in the area, candidates but none chosen: nothing"},
      {{-30, 5}, true, 1.0f, Action_clear, true, "outside the area: the side kick outranks the pass"},
      {{-48, 0}, false, 1.0f, Action_smartkick, false, "nobody to pass to: cleared"},
  };
  for (const Case& c : cases) {
    testsupport::StartGoalie();
    testsupport::StartPassScene();
    PlaceKeeper(c.keeper, 0);
    PlaceMovingBall(c.keeper + Vector(0.6f, 0), {}, /*kickable=*/true);
    if (c.mates) {
      testsupport::PlaceMate(2, testsupport::Playing(c.keeper + Vector(12, 10), testsupport::kBackRole));
      testsupport::PlaceMate(6, testsupport::Playing(c.keeper + Vector(15, -8), testsupport::kMidRole));
    }
    wm::FieldInfo.SetArounds();
    testsupport::SetAllDirConf(c.seen);
    const testsupport::Decision d = testsupport::RunDecider([] { Agent::goalie.Kickaway(); });
    bool pass = false;
    for (const testsupport::QueuedCommand& q : d.queue) pass = pass || q.action == Action_pass;
    EXPECT_EQ(pass, c.pass_enrolled) << c.what;
    if (c.executed == Action_none) {
      EXPECT_TRUE(d.queue.empty()) << c.what;
      continue;
    }
    ASSERT_FALSE(d.queue.empty()) << c.what;
    EXPECT_EQ(d.queue[0].action, c.executed) << c.what;
    EXPECT_EQ(BodyCommand(d).type, CMD_kick) << c.what;
    // The pass is stamped as played only when it was the kick sent.
    EXPECT_EQ(Agent::mediator.PassOut.time == wm::situation.CurrentTime, c.executed == Action_pass) << c.what;
    if (c.executed == Action_clear) {
      EXPECT_FLOAT_EQ(d.queue[0].raw, 3.0f) << c.what;
    }
  }
}

}  // namespace
