/*
 * Tests of the before-kick-off set play. They cover the spot table for either kick-off, the pacing
 * of moves and turns by the fill_pos counters, the rule that a direct command is the cycle's only
 * body command, spots redone once per kick-off, and the celebration moves. Each test starts a
 * decision scene in Before_Kick_Off at set-play state Initialize. TearDown resets only the uniform
 * number and the scene, so a test that touches the cheer globals clears them itself.
 */
#include "tactics/before_kick_off.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "tests/support/decision_scene.h"
#include "worldmodel/wm.h"

namespace {

constexpr Time kNow = 100;

class KickOffTest : public ::testing::Test {
 protected:
  void start(int number) {
    // ClientParam::Number is set to match, and Initialize makes the next placement set the roles
    // afresh.
    testsupport::StartDecision(number, kNow, PM_Before_Kick_Off);
    ClientParam::Number = number;
    wm::situation.SetPlayState = SPST_Initialize;
  }
  void TearDown() override {
    // The uniform number is global, so it is reset to keep later tests from inheriting it.
    ClientParam::Number = 0;
    testsupport::EndDecision();
  }

  // One placement call in the next cycle; what it sent and enrolled.
  testsupport::Decision place() {
    // The clock advances one cycle, so each call is a new cycle for the pacing counters.
    ++wm::situation.CurrentTime;
    return testsupport::RunDecider([] { Agent::setplay.beforekickoff.going(); }, false);
  }
  // The same with a look behind the agent asked for, as view control does,
  // and the mediation: every body command sent in the cycle.
  std::vector<Command> bodyCommandsOf(void (*decide)()) {
    ++wm::situation.CurrentTime;
    std::vector<Command> body;
    const auto decideAndLook = [decide] {
      decide();
      // The test enrolls the same look-behind and about-turn that view control would, so it can
      // show whether the mediation sends a second body command beside the direct one.
      Agent::mediator.SetViewRange();
      Agent::mediator.enroll(1.0f, NormalizeAngle(wm::Self.bodyfacing + 180));
      // View control's about-turn after cycles without a sight.
      Command turn;
      Agent::motion.turn_to(NormalizeAngle(wm::Self.bodyfacing + 180), turn);
      Agent::mediator.enroll(turn, Action_turnto, 5.0f);
    };
    for (const Command& c : testsupport::RunDecider(decideAndLook).sent) {
      // Neck, view and say commands are left out; only these four types occupy the body.
      if (c.type == CMD_move || c.type == CMD_turn || c.type == CMD_dash || c.type == CMD_kick) body.push_back(c);
    }
    return body;
  }

  // A reference to the global object, so its counters persist between calls in a test and can be
  // set by hand.
  BeforeKickOff& kickoff = Agent::setplay.beforekickoff;
};

TEST_F(KickOffTest, SpotsForEitherKickOff) {
  struct Case {
    int number;
    KickOff_Mode mode;
    Vector spot;
    const char* what;
  };
  const Case cases[] = {
      {10, KickOff_Mine, {-0.3f, -0.3f}, "own kick-off: 10 next to the centre spot"},
      {10, KickOff_Theirs, {-15, -3}, "their kick-off: 10 drops back"},
      {1, KickOff_Theirs, {-47, 0}, "the goalkeeper alike for both"},
      {6, KickOff_Mine, {-11, 0}, "own kick-off: 6"},
      {9, KickOff_Theirs, {-2, 20}, "their kick-off: 9"},
      {11, KickOff_Mine, {-2, -21}, "own kick-off: 11"},
  };
  start(10);
  for (const Case& c : cases) {
    wm::situation.kickoff_mode = c.mode;
    // set_roles moves the state on to Prego, as checked below, so each case puts it back to
    // Initialize.
    wm::situation.SetPlayState = SPST_Initialize;
    kickoff.set_roles();
    EXPECT_EQ(kickoff.GetSetPlayPos(c.number), c.spot) << c.what;
    EXPECT_TRUE(wm::situation.IsSetPlayState(SPST_Prego)) << c.what;
  }
  EXPECT_EQ(kickoff.total_roles, 11);
  // (-1, -1) is what a number beyond 11 gets.
  EXPECT_EQ(kickoff.GetSetPlayPos(12), Vector(-1, -1)) << "a number without a spot";

  // Every spot lies in the own half; at the opponents' kick-off at least 2 m
  // inside it and outside the centre circle.
  for (KickOff_Mode mode : {KickOff_Mine, KickOff_Theirs}) {
    wm::situation.kickoff_mode = mode;
    kickoff.set_roles();
    for (int n = 1; n <= 11; ++n) {
      const Vector p = kickoff.GetSetPlayPos(n);
      // -1.99 rather than -2 allows for float rounding at exactly 2 m inside the half.
      EXPECT_LT(p.x, mode == KickOff_Mine ? 0.0f : -1.99f) << n;
      if (mode == KickOff_Theirs) {
        EXPECT_GT(p.mod(), ServerParam::free_kick_buffer) << n;
      }
    }
  }
}

TEST_F(KickOffTest, MovesAtMostEveryEighthCallUntilInRange) {
  start(2);  // spot (-30, 12)
  testsupport::PlaceSelf({-10, 0});
  int calls = 0;
  int first = 0;
  int second = 0;
  while (second == 0 && calls < 30) {
    const testsupport::Decision d = place();
    ++calls;
    if (d.sent.empty()) continue;
    ASSERT_EQ(d.sent.size(), 1u) << "a move goes out directly";
    // A move command carries x in power and y in angle, so (-30, 12) is number 2's spot.
    EXPECT_EQ(d.sent[0].type, CMD_move);
    EXPECT_FLOAT_EQ(d.sent[0].power, -30);
    EXPECT_FLOAT_EQ(d.sent[0].angle, 12);
    (first == 0 ? first : second) = calls;
  }
  // The first and second moves are 8 calls apart.
  EXPECT_EQ(first, 9) << "the first move on the ninth call";
  EXPECT_EQ(second, 17) << "then every eighth";

  // Within sqrt(3) no move goes out; 1.8 m away it moves again.
  struct Case {
    Vector at;
    bool moves;
  };
  // (-30, 13.7) is 1.7 from the spot, just under sqrt(3) ≈ 1.73. (-30, 13.8) is 1.8 away.
  for (const Case& c : {Case{{-30, 13.7f}, false}, Case{{-30, 13.8f}, true}}) {
    testsupport::PlaceSelf(c.at);
    // The move counter is set so a move is due on this call, and the turn counter is zeroed so no
    // turn competes.
    kickoff.fill_pos_move_time = 8;
    kickoff.fill_pos_turn_time = 0;
    const testsupport::Decision d = place();
    EXPECT_EQ(!d.sent.empty(), c.moves) << c.at.y;
  }
}

TEST_F(KickOffTest, TurnsToFaceTheCentreSpot) {
  start(2);
  testsupport::PlaceSelf({-30, 12});
  // atan2(-12, 30) gives about -21.8 degrees from the spot to the centre.
  const AngleDeg toCentre = Vector(30, -12).Angle();  // -21.8
  struct Case {
    AngleDeg facing;
    AngleDeg neck;
    Time pace;
    bool turns;
    bool neckTurn;
    bool nothing;
    const char* what;
  };
  const Case cases[] = {
      {90, 0, 8, true, true, true, "off by more than 10: a turn sent at once and held, and the head looks away from 0"},
      {toCentre + 9, 20, 8, false, false, false, "within 10 and the head within 15 of 0: nothing"},
      {90, 0, 7, false, false, true, "between turns: do nothing"},
  };
  for (const Case& c : cases) {
    testsupport::SetBody(c.facing, c.neck);
    kickoff.fill_pos_turn_time = c.pace;
    const testsupport::Decision d = place();
    ASSERT_EQ(d.sent.size(), c.turns ? 1u : 0u) << c.what;
    if (c.turns) {
      EXPECT_EQ(d.sent[0].type, CMD_turn) << c.what;
      EXPECT_NEAR(d.sent[0].angle, NormalizeAngle(toCentre - c.facing), 1e-3) << c.what;
      // After a turn goes out, the counter restarts at 1.
      EXPECT_EQ(kickoff.fill_pos_turn_time, 1) << c.what;
    }
    // This checks what was enrolled for mediation, not what was sent.
    const auto enrolled = [&d](auto pick) { return std::any_of(d.queue.begin(), d.queue.end(), pick); };
    const bool neck = enrolled([](const auto& q) { return q.action == Action_turnneckto; });
    EXPECT_EQ(neck, c.neckTurn) << c.what;
    const bool nothing = enrolled([](const auto& q) { return q.type == CMD_donothing; });
    EXPECT_EQ(nothing, c.nothing) << c.what;
  }
}

TEST_F(KickOffTest, ADirectMoveOrTurnIsTheCyclesOnlyBodyCommand) {
  // With nothing else enrolled the mediation would turn the body to look
  // around: a second body command in the cycle, which the server drops.
  start(2);
  testsupport::PlaceSelf({-10, 0});
  // The counter makes a move due at once from (-10, 0).
  kickoff.fill_pos_move_time = 8;
  std::vector<Command> body = bodyCommandsOf([] { Agent::setplay.beforekickoff.going(); });
  ASSERT_EQ(body.size(), 1u);
  EXPECT_EQ(body[0].type, CMD_move);

  testsupport::PlaceSelf({-30, 12});
  // Facing 90 at the spot is far more than 10 degrees off the centre, so a turn is due.
  testsupport::SetBody(90);
  kickoff.fill_pos_turn_time = 8;
  body = bodyCommandsOf([] { Agent::setplay.beforekickoff.going(); });
  ASSERT_EQ(body.size(), 1u);
  EXPECT_EQ(body[0].type, CMD_turn);

  // The celebration's move must likewise be the only body command.
  wm::cheer = true;
  body = bodyCommandsOf([] { Agent::setplay.beforekickoff.cheer(); });
  ASSERT_EQ(body.size(), 1u);
  EXPECT_EQ(body[0].type, CMD_move);
  wm::cheer = false;
  // TearDown leaves the cheer globals alone, so they are cleared here.
  wm::cheer_d = wm::cheer_move_time = 0;
}

TEST_F(KickOffTest, EachKickOffSetsTheSpotsAnew) {
  start(6);
  testsupport::PlaceSelf({-11, 0});
  wm::situation.kickoff_mode = KickOff_Theirs;  // we scored a goal
  place();
  EXPECT_EQ(kickoff.GetMySetPlayPos(), Vector(-15, 3));
  wm::situation.kickoff_mode = KickOff_Mine;
  place();
  // Changing kickoff_mode alone does not redo the spots.
  EXPECT_EQ(kickoff.GetMySetPlayPos(), Vector(-15, 3)) << "set once per kick-off";
  // Passing through No_Mode makes the second SetPlayMode a fresh entry into Before_Kick_Off, which
  // redoes the spots for an own kick-off.
  wm::situation.SetPlayMode(PM_Before_Kick_Off);  // the next kick-off: the half
  wm::situation.playmode = PM_No_Mode;
  wm::situation.SetPlayMode(PM_Before_Kick_Off);
  place();
  EXPECT_EQ(kickoff.GetMySetPlayPos(), Vector(-11, 0));
}

TEST_F(KickOffTest, CelebrationRuns24MovesThenThePlacement) {
  start(7);  // direction (7 - 2) * 36 = 180
  testsupport::PlaceSelf({-10, 13});
  wm::cheer = true;
  wm::cheer_d = 0;
  wm::cheer_move_time = 0;
  for (int move = 0; move < 24; ++move) {
    ++wm::situation.CurrentTime;
    const testsupport::Decision d = testsupport::RunDecision();
    ASSERT_FALSE(d.sent.empty()) << move;
    EXPECT_EQ(d.sent[0].type, CMD_move) << move;
    // Move k goes to x = -25 - k, so x runs from -25 to -48 with y 0 throughout.
    EXPECT_NEAR(d.sent[0].power, -25.0f - static_cast<float>(move), 1e-4) << move;
    EXPECT_NEAR(d.sent[0].angle, 0.0f, 1e-3) << move;
  }
  EXPECT_EQ(wm::cheer_move_time, 24);
  ++wm::situation.CurrentTime;
  testsupport::RunDecision();
  // On the 25th cycle no move is counted, and the placement runs instead, reaching Prego.
  EXPECT_EQ(wm::cheer_move_time, 24) << "the placement runs again";
  EXPECT_TRUE(wm::situation.IsSetPlayState(SPST_Prego));
  wm::cheer = false;
  wm::cheer_move_time = 0;
}

TEST_F(KickOffTest, CelebrationStopsItselfPastItsLastMove) {
  start(2);
  wm::cheer = true;
  // 26 is past the last move, so cheer() sends nothing and turns itself off.
  wm::cheer_move_time = 26;
  const testsupport::Decision d = testsupport::RunDecider([] { Agent::setplay.beforekickoff.cheer(); }, false);
  EXPECT_TRUE(d.sent.empty());
  EXPECT_FALSE(wm::cheer);
  wm::cheer_move_time = 0;
}

}  // namespace
