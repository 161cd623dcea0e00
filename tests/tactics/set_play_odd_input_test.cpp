// The set plays run on whatever the server and the hearing left in the world
// model: any play mode (also one the dispatch would not enter them in), any
// set-play state, uniform numbers that no team-mate has, a ball controller or
// a chosen pass naming nobody. None of that may read or write outside a
// table; the sanitizer build checks the reads.
#include <gtest/gtest.h>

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

          testsupport::RunDecider(everyEntry);
          testsupport::EndDecision();
        }
      }
    }
  }
  ClientParam::Number = 0;
}

}  // namespace
