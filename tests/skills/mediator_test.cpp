/*
 * Checks the Mediator that collects a cycle's body commands and look requests and decides what is
 * sent. Most tests run a decider lambda through RunDecider inside a decision opened for agent 7 at
 * cycle 100, then read the returned Decision: the queued commands, the looks, the sent commands
 * and the send window. The cases cover how priorities are mapped and ranked, the queue limits, the
 * goalkeeper's dash check, and the order of the body command and the neck turn. They also cover
 * the feedback flags the mediator stamps. The last fixture runs whole cycles through
 * Agent::behave, with two decision entries replaced by fillers.
 */
#include "skills/mediator.h"

#include <gtest/gtest.h>

#include <vector>

#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "tests/support/allocation_count.h"
#include "tests/support/decision_scene.h"
#include "worldmodel/wm.h"

namespace {

using testsupport::Decision;
using testsupport::RunDecider;

// The agent's own number: it opens each decision and is the set-play executor below.
constexpr int kMe = 7;
constexpr Time kNow = 100;

Command dash(float power) {
  Command c;
  c.dash(power);
  return c;
}

// The result of enroll is ignored here; tests that check refusals call enroll directly.
void enrolDash(float power, ActionType type, float priority = 1.0f) {
  Command c = dash(power);
  Agent::mediator.enroll(c, type, priority);
}

// View control's part: a normal width designated, the look range, one look
// request.
void lookAt(float angle) {
  Agent::mediator.SetViewWidth(VW_Normal);
  Agent::mediator.SetViewRange();
  // The two-float enroll is the look form: raw priority first, then angle. The capacity test reads
  // the raw value 1.0 back from the looks.
  Agent::mediator.enroll(1.0f, angle);
}

// What went out, as (kind, value): the power of a dash, the angle or
// moment of the others.
struct Sent {
  CMDType type;
  float value;
};

std::vector<Sent> sent(const Decision& d) {
  std::vector<Sent> out;
  // Only a dash reports its power. Every other type reports its angle field, which carries the
  // turn or the neck angle.
  for (const Command& c : d.sent) out.push_back({c.type, c.type == CMD_dash ? c.power : c.angle});
  return out;
}

// The ASSERT on the count ends only this helper, not the calling test, so the later cases still
// run.
void expectSent(const Decision& d, const std::vector<Sent>& expected, const char* what) {
  const std::vector<Sent> got = sent(d);
  ASSERT_EQ(got.size(), expected.size()) << what;
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].type, expected[i].type) << what << ", command " << i;
    EXPECT_NEAR(got[i].value, expected[i].value, 1e-3f) << what << ", command " << i;
  }
}

// Each test opens a decision for kMe at kNow and closes it afterwards, so mediator state does not
// carry between tests.
class MediatorScene : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::StartDecision(kMe, kNow); }
  void TearDown() override { testsupport::EndDecision(); }

  // Every test reads and drives the one global mediator through this reference.
  Mediator& m = Agent::mediator;
};

// Both cases of the low band fit 0.4 + 0.4 x raw (2.0 gives 1.2, 1.0 gives 0.8). Both cases of the
// ball band fit 0.8 + 0.2 x raw (1.0 gives 1.0, 0.5 gives 0.9).
TEST(PriorityMapping, BandsByActionType) {
  struct Case {
    ActionType type;
    float raw, mapped;
    const char* what;
  };
  const Case cases[] = {
      {Action_interception, 2.0f, 1.2f, "first of the low band"},
      {Action_press, 1.0f, 0.8f, "last of the low band"},
      {Action_passwait, 1.0f, 1.0f, "first of the ball band"},
      {Action_clear, 0.5f, 0.9f, "last of the ball band"},
      {Action_visual, 1.0f, 0.4f, "a look"},
      {Action_tackle, 1.0f, 1.0f, "above the bands: unchanged"},
      {Action_none, 0.7f, 0.7f, "no type: unchanged"},
  };
  // priority_mapping is static, so this test needs no decision open.
  for (const Case& c : cases) EXPECT_FLOAT_EQ(Mediator::priority_mapping(c.type, c.raw), c.mapped) << c.what;
}

TEST_F(MediatorScene, TheBestMappedPriorityWinsAndTheEarlierOfEqualOnes) {
  struct Case {
    ActionType first_type;
    float first;
    ActionType second_type;
    float second;
    ActionType winner;
    const char* what;
  };
  const Case cases[] = {
      {Action_interception, 2.0f, Action_pass, 2.0f, Action_interception, "both mapped to 1.2: the first"},
      {Action_pass, 2.0f, Action_interception, 2.0f, Action_pass, "both mapped to 1.2: the first"},
      {Action_smartkick, 1.0f, Action_interception, 2.0f, Action_interception, "1.0 loses to 1.2"},
      {Action_interception, 1.0f, Action_smartkick, 1.0f, Action_smartkick, "1.0 beats 0.8"},
  };
  for (const Case& c : cases) {
    const Decision d = RunDecider([&c] {
      enrolDash(10, c.first_type, c.first);
      enrolDash(20, c.second_type, c.second);
    });
    // The loser stays queued, and the winner sits at the front.
    ASSERT_EQ(d.queue.size(), 2u) << c.what;
    EXPECT_EQ(d.queue[0].action, c.winner) << c.what;
    // The queue keeps the raw priority it was enrolled with, not the mapped one.
    EXPECT_NEAR(d.queue[0].raw, c.winner == c.first_type ? c.first : c.second, 1e-5f) << c.what;
    expectSent(d, {{CMD_dash, c.winner == c.first_type ? 10.f : 20.f}}, c.what);
    EXPECT_EQ(m.LastActionType(), c.winner) << c.what;
  }
}

TEST_F(MediatorScene, RefusesEmptyCommandsAndBeyondCapacityKeepingWhatIsQueued) {
  const Decision d = RunDecider(
      [] {
        // A default Command has no type, and enroll refuses it whatever the priority.
        Command none;
        EXPECT_FALSE(Agent::mediator.enroll(none, Action_goto, 5.0f));
        for (int i = 0; i < Mediator::kMaxCommands; ++i) {
          Command c = dash(static_cast<float>(i));
          // The priorities rise from 1.00 to 1.19, so the dash of power 19 ranks best.
          EXPECT_TRUE(Agent::mediator.enroll(c, Action_other, 1.0f + 0.01f * i));
        }
        Command late = dash(99);
        // A full queue refuses even a priority of 50; nothing already queued is pushed out.
        EXPECT_FALSE(Agent::mediator.enroll(late, Action_tackle, 50.0f)) << "a 21st command";
        for (int i = 0; i < Mediator::kMaxLooks; ++i) EXPECT_TRUE(Agent::mediator.enroll(1.0f, 3.0f * i));
        EXPECT_FALSE(Agent::mediator.enroll(5.0f, 0.0f)) << "a 51st look";
      },
      false);
  ASSERT_EQ(d.queue.size(), static_cast<std::size_t>(Mediator::kMaxCommands));
  EXPECT_FLOAT_EQ(d.queue[0].power, 19.f);
  ASSERT_EQ(d.looks.size(), static_cast<std::size_t>(Mediator::kMaxLooks));
  EXPECT_FLOAT_EQ(d.looks[0].mapped, 0.4f) << "a look enrolled at 1.0";
  EXPECT_FLOAT_EQ(d.looks[0].raw, 1.0f);

  PrioredCommand best;
  m.Getbestaction(best);
  EXPECT_FLOAT_EQ(best.power, 19.f);
  // Resetting empties the command buffer only; the best action becomes CMD_none and Action_none,
  // while the 50 looks remain.
  m.ResetAcBuffer();
  m.Getbestaction(best);
  EXPECT_EQ(best.type, CMD_none);
  EXPECT_EQ(best.actiontype, Action_none);
  EXPECT_EQ(m.vr_queue.NumDatas(), Mediator::kMaxLooks) << "the looks stay";
}

// The goalkeeper carries the ball in his hands with every dash, and the
// referee calls a catch fault once it leaves his penalty area: a dash that
// leaves the ball within 1 m of the area's edge is not taken, whoever asks
// for it; one well inside is, and so is any dash without the ball in hands.
TEST_F(MediatorScene, AGoalkeeperHoldingTheBallDashesOnlyWhereItStaysWellInHisArea) {
  struct Case {
    bool holds;
    Vector at;
    float facing, power;
    bool taken;
    const char* what;
  };
  const Case cases[] = {
      {true, {-44, 0}, 0, 100, true, "in the middle of the area"},
      {true, {-51.2f, 9.8f}, 180, 100, false, "toward his goal line, 1.3 m from it"},
      {true, {-51.2f, 9.8f}, 180, -100, true, "backward, away from the line"},
      {true, {-38.5f, 16}, 0, 100, true, "from the side point of his restart toward the front edge"},
      {true, {-37.8f, 0}, 0, 100, false, "toward the front edge, the ball 1.4 m from it"},
      {true, {-44, 18.2f}, 90, 100, false, "toward the side edge, the ball 1.6 m from it"},
      {true, {-44, 18.2f}, 90, 20, true, "a short step toward the side edge"},
      {false, {-51.2f, 9.8f}, 180, 100, true, "the ball not in his hands"},
  };
  for (const Case& c : cases) {
    // Each case opens the decision again as player 1 before setting the goalkeeper flag and the
    // play mode.
    testsupport::StartDecision(1, kNow);
    ClientParam::goalie = true;
    // The referee's word of his catch puts the ball in his hands.
    if (c.holds) wm::situation.SetPlayMode(PM_My_Goalie_Free_Kick);
    testsupport::PlaceSelf(c.at);
    testsupport::SetBody(c.facing);
    EXPECT_EQ(wm::situation.BallInHands(), c.holds) << c.what;
    const Decision d = RunDecider([&c] { enrolDash(c.power, Action_goto); });
    // A refused dash leaves no dash as the first command sent.
    EXPECT_EQ(!d.sent.empty() && d.sent[0].type == CMD_dash, c.taken) << c.what;
  }
  // The goalkeeper flag is global, so it is cleared before later tests run.
  ClientParam::goalie = false;
}

TEST_F(MediatorScene, BodyCommandFirstThenTheNeckFromTheFacingAfterTheTurn) {
  struct Case {
    float head_angle;
    float turn_to;  // the enrolled body turn (a dash when 0)
    float look;     // one look request
    std::vector<Sent> expected;
    const char* what;
  };
  // The neck turns by look minus facing after the body command. In the first case 90 - 60 = 30. In
  // the second the dash keeps facing 0 and the head is at 20, so 50 - 20 = 30. In the third, -150
  // is clamped to -90.
  const Case cases[] = {
      {0, 60, 90, {{CMD_turn, 60}, {CMD_turn_neck, 30}}, "the neck looks from the facing after the turn"},
      {20, 0, 50, {{CMD_dash, 10}, {CMD_turn_neck, 30}}, "a dash keeps the facing; the neck turns the rest"},
      {0, 0, -150, {{CMD_dash, 10}, {CMD_turn_neck, -90}}, "the neck angle stops at its limit"},
  };
  for (const Case& c : cases) {
    testsupport::SetBody(0, c.head_angle);
    const Decision d = RunDecider([&c] {
      if (c.turn_to != 0) {
        Agent::motion.turn_to(c.turn_to);
      } else {
        enrolDash(10, Action_run);
      }
      lookAt(c.look);
    });
    expectSent(d, c.expected, c.what);
  }
}

// Just after a tackle the body sense says the body is held: the chosen turn
// cannot happen, so it is not sent and the neck looks from the facing the
// body keeps, as an idle body's look does.
TEST_F(MediatorScene, AHeldBodySendsNoTurnAndTheNeckLooksFromItsFacing) {
  // These sense-body numbers only set up the current body sense; the tackle expiry on the next
  // line is what holds the body.
  Perceptron::sensory.SetMySensedInfo(VW_Normal, VQ_High, 7200, 1, 0, 0, 0, 0, 118, 169, 0, 287, kNow);
  // A non-zero tackle expiry marks the body as held.
  Perceptron::sensory.GetSenseBodyInfo(kNow).TackleExpire = 9;
  testsupport::SetBody(0, 0);
  expectSent(RunDecider([] {
               Agent::motion.turn_to(60.0f);
               lookAt(90);
             }),
             {{CMD_turn_neck, 90}}, "an enrolled turn");
  expectSent(RunDecider([] { lookAt(90); }), {{CMD_turn_neck, 90}}, "an idle body helping the look");
  // The sensory state is global, so it is restored for the later tests.
  Perceptron::sensory.RestoreInitialState();
}

TEST_F(MediatorScene, SetPlayTakerKeepsItsNeckStraightUntilItGoes) {
  wm::situation.playmode = PM_My_Kick_In;
  Agent::setplay.newsetplay.Executor = kMe;
  testsupport::SetBody(0, 20);
  const auto decide = [] {
    enrolDash(10, Action_positioning_setplay);
    lookAt(60);
  };
  // Before the taker goes, the neck turns -20 to bring a head at 20 back to straight, and the look
  // at 60 is ignored.
  expectSent(RunDecider(decide), {{CMD_dash, 10}, {CMD_turn_neck, -20}}, "before it goes");
  Agent::setplay.newsetplay.executorgo = true;
  // Once it goes, the look is served: 60 - 20 = 40.
  expectSent(RunDecider(decide), {{CMD_dash, 10}, {CMD_turn_neck, 40}}, "once it goes");
  // The go flag is cleared first, so the third case differs from the first only in who takes the
  // kick.
  Agent::setplay.newsetplay.executorgo = false;
  Agent::setplay.newsetplay.Executor = kMe + 1;
  expectSent(RunDecider(decide), {{CMD_dash, 10}, {CMD_turn_neck, 40}}, "another taker");
}

TEST_F(MediatorScene, AnIdleBodyTurnsToHelpTheLook) {
  // At speed 1 the turn reaches 30 degrees (turn rate 1/6), so a moment of
  // 6 per degree.
  struct Case {
    bool stay;
    float wish;  // the stay's desired facing (360: none)
    float look;
    std::vector<Sent> expected;
    const char* what;
  };
  // At 6 per degree, a turn of 60 moves the facing 10 degrees, and the neck's 90 then reaches the
  // look at 100. A turn of 180 reaches only 30 + 90 = 120, short of the look at 150.
  const Case cases[] = {
      {true, 360, 150, {{CMD_turn, 180}, {CMD_turn_neck, 90}}, "no wish: the body turns toward the look"},
      {false, 0, 150, {{CMD_turn, 180}, {CMD_turn_neck, 90}}, "nothing enrolled: the same"},
      {true, 0, 60, {{CMD_turn, 0}, {CMD_turn_neck, 60}}, "the wish serves the look: a turn of 0"},
      {true, 0, 100, {{CMD_turn, 60}, {CMD_turn_neck, 90}}, "the reachable facing nearest the wish"},
      {true, 0, -100, {{CMD_turn, -60}, {CMD_turn_neck, -90}}, "the same on the right"},
      {true,
       0,
       150,
       {{CMD_turn, 180}, {CMD_turn_neck, 90}},
       "out of reach: toward the look as the neck allows"},
  };
  for (const Case& c : cases) {
    // The third argument gives the body a velocity of (1, 0), the speed of 1 the turn rate
    // assumes.
    testsupport::SetBody(0, 0, Vector(1, 0));
    const Decision d = RunDecider([&c] {
      if (c.stay) {
        Command stay;
        stay.stay(c.wish);
        Agent::mediator.enroll(stay, Action_stay, 1.0f);
      }
      lookAt(c.look);
    });
    expectSent(d, c.expected, c.what);
  }
}

TEST_F(MediatorScene, NothingIsSentWithoutCommandOrWindow) {
  EXPECT_TRUE(RunDecider([] {}).sent.empty());
  const Decision d = RunDecider([] { Agent::motion.stay(); });
  EXPECT_TRUE(d.sent.empty());
  // A window of -1 goes with nothing sent, while the stay is still recorded as the last command
  // type.
  EXPECT_EQ(d.window, -1);
  EXPECT_EQ(m.LastCmdType(), CMD_stay);
}

TEST_F(MediatorScene, AnEnrolledNeckTurnGoesOutBeforeTheLook) {
  const Decision d = RunDecider([] {
    Agent::motion.turn_neck_to(-30.0f);
    lookAt(40);
  });
  // The enrolled neck turn of -30 is sent before the look's turn to 40.
  expectSent(d, {{CMD_turn_neck, -30}, {CMD_turn_neck, 40}}, "both neck turns, the enrolled one first");
}

TEST_F(MediatorScene, FeedbackFollowsTheBallPlanAndStampsTheOutFlags) {
  struct Step {
    ActionType executed;
    ActionType kick_type;  // LastKickType afterwards
    bool kick_out;         // KickOut's flag when stamped this cycle
    bool stamps_kick_out;
  };
  // Any kick-type action stamps KickOut. The two interception types keep the last kick type and
  // stamp nothing, and goto resets the kick type to none.
  const Step steps[] = {
      {Action_fastdribble, Action_fastdribble, true, true},
      {Action_interception, Action_fastdribble, false, false},
      {Action_dribble_interception, Action_fastdribble, false, false},
      {Action_dribble, Action_dribble, false, true},
      {Action_interception, Action_dribble, false, false},
      {Action_goto, Action_none, false, false},
      {Action_clear, Action_none, true, true},
      {Action_holdball, Action_none, false, true},
  };
  Time t = kNow;
  for (const Step& s : steps) {
    // Each step runs in a new cycle, so a stamp can be told apart from an earlier one.
    wm::situation.CurrentTime = ++t;
    RunDecider([&s] { enrolDash(10, s.executed); });
    EXPECT_EQ(m.LastKickType(), s.kick_type) << "step " << s.executed;
    EXPECT_EQ(m.KickOut.time == t, s.stamps_kick_out) << "step " << s.executed;
    if (s.stamps_kick_out) {
      EXPECT_EQ(m.KickOut.data, s.kick_out) << "step " << s.executed;
    }
  }
  // Only the first step, the fast dribble at kNow + 1, stamped FastDrOut.
  EXPECT_EQ(m.FastDrOut.time, kNow + 1);

  // The decider sets the flags; the mediator stamps the cycle of execution.
  struct Out {
    ActionType type;
    // A pointer to member lets one loop check all three flags.
    TimedData<bool> Mediator::*flag;
  };
  for (const Out& o : {Out{Action_pass, &Mediator::PassOut}, Out{Action_shoot, &Mediator::ShootOut},
                       Out{Action_fastdribble, &Mediator::FastDrOut}}) {
    wm::situation.CurrentTime = ++t;
    (m.*o.flag).data = true;
    RunDecider([&o] { enrolDash(10, o.type); });
    EXPECT_EQ((m.*o.flag).time, t) << o.type;
    EXPECT_TRUE((m.*o.flag).data) << o.type;
    EXPECT_TRUE(m.KickOut.data) << o.type;
  }
  // A pass chosen and then dropped leaves KickOut false.
  wm::situation.CurrentTime = ++t;
  // With PassOut false the pass is dropped, and KickOut is still stamped this cycle, as false.
  m.PassOut.data = false;
  RunDecider([] { enrolDash(10, Action_pass); });
  EXPECT_EQ(m.KickOut.time, t);
  EXPECT_FALSE(m.KickOut.data);
}

TEST_F(MediatorScene, DesignatedWidthLapsesWithTheCycle) {
  m.SetViewWidth(VW_Narrow);
  EXPECT_TRUE(m.IsViewWidthSet());
  // Advancing the cycle alone clears the designated width, with no call to the mediator.
  wm::situation.CurrentTime = kNow + 1;
  EXPECT_FALSE(m.IsViewWidthSet());
}

}  // namespace

namespace {

// The decision of a cycle with a decider and view control of the test's
// own in place of the real ones: the positioning fills the command queue,
// view control the look queue.
int fillCommands() {
  // Fills all 20 places with priorities 0 to 1.9, so the dash of power 19 ranks best.
  for (int i = 0; i < Mediator::kMaxCommands; ++i)
    enrolDash(static_cast<float>(i), Action_positioning_offense, 0.1f * i);
  Agent::motion.turn_to(60.0f);  // refused: the queue is full
  return 1;
}

int fillLooks() {
  Agent::mediator.SetViewRange();
  // 50 looks, 7.2 degrees apart from -180, with raw priorities from 0.50 to 0.99.
  for (int i = 0; i < Mediator::kMaxLooks; ++i) Agent::mediator.enroll(0.5f + 0.01f * i, -180.0f + 7.2f * i);
  return 0;
}

class DecisionOfACycle : public MediatorScene {
 protected:
  void SetUp() override {
    MediatorScene::SetUp();
    // The real entries are copied first; only the positioning and view entries are replaced.
    for (int i = 0; i < Agent::kEntryCount; ++i) entries_[i] = Agent::kDecisionEntries[i];
    entries_[Agent::kPosition] = fillCommands;
    entries_[Agent::kDoVisualDecision] = fillLooks;
    // The agent now calls the fixture's own array, which TearDown points back at the real entries
    // before the decision closes.
    Agent::decision_entries = entries_;
    ClientParam::Number = kMe;
  }
  void TearDown() override {
    Agent::decision_entries = Agent::kDecisionEntries;
    MediatorScene::TearDown();
  }

  Agent::EntryCall entries_[Agent::kEntryCount] = {};
};

TEST_F(DecisionOfACycle, SendsTheBestBodyCommandThenOneNeckTurn) {
  // RunDecision drives the full cycle through the replaced entries, not a single decider lambda.
  const Decision d = testsupport::RunDecision();
  ASSERT_EQ(d.queue.size(), static_cast<std::size_t>(Mediator::kMaxCommands));
  EXPECT_FLOAT_EQ(d.queue[0].power, 19.f);
  ASSERT_NE(d.window, -1);
  const std::vector<Sent> got = sent(d);
  ASSERT_GE(got.size(), 2u);
  EXPECT_EQ(got[0].type, CMD_dash);
  EXPECT_FLOAT_EQ(got[0].value, 19.f);
  EXPECT_EQ(got[1].type, CMD_turn_neck);
  int body = 0;
  for (const Sent& s : got) body += s.type == CMD_dash || s.type == CMD_turn || s.type == CMD_kick;
  // Dashes, turns and kicks are counted as body commands, and the cycle must send exactly one of
  // them.
  EXPECT_EQ(body, 1) << "one body command in the cycle";
}

TEST_F(DecisionOfACycle, AllocatesNothingAfterStartUp) {
  // Allocations in this first cycle are not counted.
  Agent::behave();  // the first cycle may set up what lives on
  for (int cycle = 1; cycle <= 3; ++cycle) {
    // Each cycle moves the time forward, so per-cycle state is rebuilt in every pass.
    wm::situation.CurrentTime = kNow + cycle;
    const long before = AllocationCount();
    Agent::behave();
    EXPECT_EQ(AllocationCount(), before) << "cycle " << cycle;
  }
}

}  // namespace
