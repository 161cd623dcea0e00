#pragma once

// The view decision's tests, on the view scene (view_scene.h): the cycle
// set to any number (its parity and its remainder by three pick looks), and
// one view decision compared with the look patterns it is to raise. The
// comparison runs the decision and then, from the same state, its
// preparation followed by the expected patterns; looks, body commands and
// the width designated must agree.
//
//   Outcome got = Decide(Action_interception);
//   Outcome want = Expect(Action_interception, [&] { vs.DoExtendITLook(1); });
//   ExpectSame(got, want, "what the case pins");

#include "tests/skills/view_scene.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <vector>

namespace viewtest {

// What one view decision left with the mediator.
struct Outcome {
  std::vector<testsupport::QueuedLook> looks;
  std::vector<testsupport::QueuedCommand> commands;
  int width = -1;  // designated this cycle, -1 for none
};

inline void ExpectSame(const Outcome& got, const Outcome& want, const char* what) {
  ASSERT_EQ(got.looks.size(), want.looks.size()) << what;
  for (std::size_t i = 0; i < got.looks.size(); ++i) {
    EXPECT_NEAR(got.looks[i].angle, want.looks[i].angle, 0.01f) << what << " look " << i;
    EXPECT_NEAR(got.looks[i].raw, want.looks[i].raw, 0.001f) << what << " look " << i;
  }
  ASSERT_EQ(got.commands.size(), want.commands.size()) << what;
  for (std::size_t i = 0; i < got.commands.size(); ++i) {
    EXPECT_EQ(got.commands[i].action, want.commands[i].action) << what << " command " << i;
    EXPECT_EQ(got.commands[i].type, want.commands[i].type) << what << " command " << i;
    EXPECT_NEAR(got.commands[i].angle, want.commands[i].angle, 0.01f) << what << " command " << i;
  }
  EXPECT_EQ(got.width, want.width) << what;
}

class ViewDecisionScene : public ViewScene {
 protected:
  // The scene moved to cycle t: the last sight, the next one and the
  // agent's own sight of this cycle, the ball placed and seen now.
  void SetCycle(Time t) {
    wm::situation.CurrentTime = t;
    wm::situation.SightTime = t;
    wm::Self.update_seen_time = t;
    wm::Self.NextViewCycle = t;
    wm::ball.original_postime = t;
  }

  // The view decision of the cycle with a best command of action type
  // `best` (a dash of power 0; none for Action_none), from the state as it
  // stood at the first Decide or Expect of the case.
  Outcome Decide(ActionType best) {
    return run(best, [&] { vs.DoVisualDecision(); });
  }
  // The decision's preparation, then `patterns` unless the ball search
  // took over.
  Outcome Expect(ActionType best, const std::function<void()>& patterns) {
    return run(best, [&] {
      if (prepare()) patterns();
    });
  }
  // Forget the state kept for the case: the next Decide or Expect starts
  // from the scene as it then stands.
  void NextCase() { kept_ = false; }

 private:
  Outcome run(ActionType best, const std::function<void()>& body) {
    if (!kept_) {
      vs_ = vs;
      situation_ = wm::situation;
      ball_ = wm::ball;
      kept_ = true;
    }
    vs = vs_;
    wm::situation = situation_;
    wm::ball = ball_;
    ClearMediator();
    if (best != Action_none) {
      Command dash;
      dash.dash(0);
      Agent::mediator.enroll(dash, best, 1.0f);
    }
    body();
    Outcome o;
    o.looks = Looks();
    o.commands = Commands();
    o.width = Designated();
    return o;
  }

  // The preparation as the decision runs it; false when the ball search
  // took over.
  bool prepare() {
    vs.PredicInfComing();
    vs.Updatebvalidt();
    vs.GetActionInf();
    const bool felt = vs.Isballbyfeel();
    vs.DoViewModeDecision(felt);
    Agent::mediator.SetViewRange();
    vs.adjustMaxCycle();
    if (vs.FindBall()) return false;
    if (!felt) vs.AssureBall(1.0f);
    return true;
  }

  bool kept_ = false;
  VisualSystem vs_;
  Situation situation_;
  Ball ball_;
};

}  // namespace viewtest
