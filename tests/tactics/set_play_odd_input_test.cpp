// The set plays run on whatever the server and the hearing left in the world
// model: any play mode (also one the dispatch would not enter them in), any
// set-play state, uniform numbers that no team-mate has, a ball controller or
// a chosen pass naming nobody. None of that may read or write outside a
// table (the sanitizer build checks the reads), and what comes out stays
// within what the server takes: finite values and priorities, moves onto
// the pitch, a bounded number of commands.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "tactics/set_play_instance.h"
#include "tests/support/decision_scene.h"
#include "worldmodel/wm.h"

namespace {

constexpr Time kModeChange = 700;

struct Numbers {
  int mine, configured, controller, receiver, taker;
};

// The calls everyEntry() makes.
constexpr int kEntries = 13;

bool isBodyCommandButMove(CMDType type) {
  return type == CMD_dash || type == CMD_turn || type == CMD_kick || type == CMD_catch || type == CMD_tackle;
}

// What one cycle of every set-play entry left: every queued and sent value
// a number, the queue within the mediator's, a move of its own at most per
// entry and each onto the pitch, one other body command at most (the
// mediator's).
void expectSound(const testsupport::Decision& d, const std::string& what) {
  EXPECT_LE(d.queue.size(), static_cast<std::size_t>(Mediator::kMaxCommands)) << what;
  for (const testsupport::QueuedCommand& c : d.queue) {
    EXPECT_TRUE(std::isfinite(c.power) && std::isfinite(c.angle)) << what << ": command " << c.type;
    EXPECT_TRUE(std::isfinite(c.raw) && std::isfinite(c.mapped)) << what << ": priority of " << c.type;
  }
  for (const testsupport::QueuedLook& l : d.looks) EXPECT_TRUE(std::isfinite(l.angle)) << what << ": look";
  EXPECT_LE(d.sent.size(), static_cast<std::size_t>(kEntries + 1)) << what;
  int body = 0;
  for (const Command& c : d.sent) {
    EXPECT_TRUE(std::isfinite(c.power) && std::isfinite(c.angle)) << what << ": sent " << c.type;
    if (c.type == CMD_move) {
      EXPECT_LE(std::fabs(c.power), 52.5f) << what << ": move to x " << c.power;
      EXPECT_LE(std::fabs(c.angle), 34.0f) << what << ": move to y " << c.angle;
    }
    if (isBodyCommandButMove(c.type)) ++body;
  }
  EXPECT_LE(body, 1) << what;
}

// Every entry of the set plays in one cycle.
void everyEntry() {
  SetPlayInstance& setplay = Agent::setplay;
  setplay.beforekickoff.going();
  setplay.beforekickoff.cheer();
  setplay.newsetplay.going();
  setplay.newsetplay.JudgeExecutor();
  setplay.newsetplay.ShouldAssist();
  setplay.newsetplay.AssistGo();
  setplay.goaliesetplay.going();
  setplay.goaliesetplay.CanKickOut();
  setplay.goaliesetplay.KickOut();
  PenaltyKick& penalty = Agent::fm.penaltykick;
  penalty.PenaltySetup_My();
  penalty.PenaltyTakerReady_My();
  penalty.PenaltyGoalieSetup();
  penalty.PenaltySetup_Their();
}

TEST(SetPlayOddInput, NoNumberOrModeLeadsOutsideATable) {
  const Numbers numbers[] = {
      {7, 7, 7, 9, 7},      // a normal taker
      {1, 1, 1, 4, 1},      // the goalkeeper
      {0, 0, 0, 0, 0},      // nothing known yet
      {12, 12, -1, -1, 12}, // numbers no team-mate has
      {7, 3, 99, 45, 1000}, // heard and configured numbers apart, far out of range
  };
  const SP_State states[] = {SPST_Initialize, SPST_Prego, SPST_ExecWait, SPST_Executing, SPST_AfterExec};
  for (const Numbers& n : numbers) {
    for (int mode = PM_No_Mode; mode <= PM_Their_Indirect_free_kick_Off + 1; ++mode) {
      for (SP_State state : states) {
        for (bool kickable : {false, true}) {
          testsupport::StartDecision(7, kModeChange + 70, static_cast<PlayMode>(mode));
          testsupport::SetNumbers(n.mine, n.configured);
          Situation& s = wm::situation;
          s.ModeChangedTime = kModeChange;
          s.SightTime = s.CurrentTime;
          s.SetPlayState = state;
          s.IsGoalieKick = n.mine == 1;
          s.ballcontroller = n.controller;
          s.PenaltyCounter = n.taker;
          testsupport::PlaceSelf({-40, 10});
          testsupport::PlaceBall({-39.6f, 10});
          testsupport::SetBallKickable(kickable);
          testsupport::PlaceMate(4, testsupport::Someone({-30, -5}));
          wm::FieldInfo.SetArounds();
          Agent::handleball.logpass = PassInfo(n.receiver, 2.0f, 30.0f);
          Agent::setplay.newsetplay.Executor = n.taker;
          Agent::setplay.goaliesetplay.movecount = 2;
          wm::cheer_d = 0;
          wm::cheer_move_time = 0;

          const testsupport::Decision d = testsupport::RunDecider(everyEntry);
          expectSound(d, "numbers " + std::to_string(n.mine) + "/" + std::to_string(n.configured) + " mode " +
                             std::to_string(mode) + " state " + std::to_string(state) +
                             (kickable ? " kickable" : ""));
          testsupport::EndDecision();
        }
      }
    }
  }
  ClientParam::Number = 0;
}

}  // namespace
