#pragma once

// The quiet start of the view-control tests, on the decision scene
// (decision_scene.h) of agent 7 at cycle 100 in play on: the agent at the
// origin facing 0 with its neck straight, a sight this cycle, every
// direction seen a moment ago (confidence 1), no sight predicted, the ball
// with its real decay and confidence bounds, and view control as
// constructed. Looks() reads back the look requests raised since.

#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "tests/support/decision_scene.h"
#include "worldmodel/wm.h"

#include <gtest/gtest.h>

#include <vector>

namespace viewtest {

constexpr Time kNow = 100;

class ViewScene : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartDecision(7, kNow);
    wm::situation.SightTime = kNow;
    wm::Self.update_seen_time = kNow;
    wm::Self.viewwidth = {};
    Perceptron::sensory.ViewWidth = VW_Normal;
    wm::ball.set_speed_param(ServerParam::ball_speed_max, ServerParam::ball_decay);
    wm::ball.set_conf_param(ClientParam::conf_max, ClientParam::conf_decay, ClientParam::min_ball_valid_conf);
    testsupport::SetAllDirConf(1.0f);
    vs.Reset();
    Reach();
  }
  void TearDown() override {
    vs.Reset();
    testsupport::EndDecision();
  }

  // The look range from the best command so far and the width designated
  // so far, as the view decision fixes it before it raises looks.
  static void Reach() { Agent::mediator.SetViewRange(); }

  // The sector confidences of directions from `from` to `to` degrees
  // (counter-clockwise) set to conf.
  static void SetConf(AngleDeg from, AngleDeg to, float conf) {
    for (AngleDeg a = from; a <= to; a += 1.0f) testsupport::SetDirConf(a, conf);
  }

  static std::vector<testsupport::QueuedLook> Looks() { return testsupport::ReadDecision(Skill::action.latest).looks; }
  static std::vector<testsupport::QueuedCommand> Commands() {
    return testsupport::ReadDecision(Skill::action.latest).queue;
  }
  // The mediator's queues empty and no width designated, as at the start
  // of a cycle.
  static void ClearMediator() {
    Agent::mediator.ResetBuffer();
    Agent::mediator.designated_viewwidth = {};
  }
  // The looks raised by one call, from a clear mediator.
  template <class F>
  static std::vector<testsupport::QueuedLook> LooksOf(F&& raise) {
    ClearMediator();
    Reach();
    raise();
    return Looks();
  }
  // The width designated this cycle, or -1 for none.
  static int Designated() {
    const auto& w = Agent::mediator.designated_viewwidth;
    return w.time == wm::situation.CurrentTime ? static_cast<int>(w.data) : -1;
  }

  VisualSystem& vs = Perceptron::visualsystem;
};

// A raised look: direction and the priority as raised.
struct Look {
  AngleDeg angle;
  float priority;
};

// The looks in ascending direction compare with `expected` (also
// ascending) within a tolerance.
inline void ExpectLooks(const std::vector<testsupport::QueuedLook>& got, const std::vector<Look>& expected,
                        const char* what) {
  ASSERT_EQ(got.size(), expected.size()) << what;
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].angle, expected[i].angle, 0.01f) << what << " look " << i;
    EXPECT_NEAR(got[i].raw, expected[i].priority, 0.001f) << what << " look " << i;
  }
}

}  // namespace viewtest
