// The forms of the kick skills and of clearing that enrol their command:
// each queues exactly what its filling form writes, under its own action
// type at priority 1.0, and nothing when there is no kick to make.
#include "skills/clear_ball.h"
#include "skills/kick.h"
#include "skills/skill.h"
#include "tests/support/decision_scene.h"
#include "tests/support/kick_sim.h"
#include "worldmodel/wm.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Fixture that opens a decision at cycle kCycle on the shared Skill::kick, with its kick state
// reset and every direction confidence set to 1, and closes the decision after each test.
class KickEnrolTest : public ::testing::Test {
 protected:
  static constexpr int kCycle = 200;

  void SetUp() override {
    testsupport::StartDecision(7, kCycle);
    testsupport::ResetKick(Skill::kick);
    // Zero lies well before kCycle (200), so the last mode change is long past when the skills
    // run.
    wm::situation.ModeChangedTime = 0;
    testsupport::SetAllDirConf(1);
  }
  void TearDown() override { testsupport::EndDecision(); }

  // The agent always stands at (-30, 0), so only ball_rel varies; ToModel copies the simulated
  // body and ball into the world model for kCycle.
  void Place(Vector ball_rel) {
    sim.body.pos = Vector(-30, 0);
    sim.ball.pos = sim.body.pos + ball_rel;
    sim.ToModel(kCycle);
  }

  testsupport::KickSim sim;
};

// Each case pairs an enrolling form with its filling form. The fill runs first on a fresh scene
// and gives the command the enrolled entry must match field by field.
TEST_F(KickEnrolTest, EnrollingFormsQueueTheFilledCommand) {
  Kick& kick = Skill::kick;
  ClearBall clear;
  struct Case {
    std::function<void()> enrol;
    std::function<void(Command&)> fill;
    ActionType action;
    const char* what;
  };
  const Case cases[] = {
      {[&] { kick.smartkick(1.5f, 20, KK_slow); }, [&](Command& c) { kick.smartkick(1.5f, 20, c, KK_slow); },
       Action_smartkick, "smartkick"},
      {[&] { kick.stopball(); }, [&](Command& c) { kick.stopball(c); }, Action_stopball, "stopball"},
      {[&] { kick.turn_ball(Turn_ccw, 60, 0.8f, KK_slow); },
       [&](Command& c) { kick.turn_ball(Turn_ccw, 60, c, 0.8f, KK_slow); }, Action_turn_ball, "turn_ball by side"},
      {[&] { kick.turn_ball(-60, 0.8f, KK_fast); }, [&](Command& c) { kick.turn_ball(-60, c, 0.8f, KK_fast); },
       Action_turn_ball, "turn_ball by sign"},
      {[&] { kick.wisekick(2.0f, 170, KK_slow); }, [&](Command& c) { kick.wisekick(2.0f, 170, c, KK_slow); },
       Action_dribble, "wisekick"},
      {[&] { kick.oakick(2.5f, 180, KK_slow); }, [&](Command& c) { kick.oakick(2.5f, 180, c, KK_slow); },
       Action_dribble, "oakick"},
      {[&] { EXPECT_TRUE(clear.Clear_Ball()); }, [&](Command& c) { clear.Clear_Ball(c); }, Action_clear,
       "Clear_Ball"},
  };
  for (const auto& c : cases) {
    // Every case starts from the same scene: the ball about 0.58 m from the agent at about 31
    // degrees, within reach.
    Place({0.5f, 0.3f});
    Command filled;
    c.fill(filled);
    // Without a real command here, the field comparisons below would only match one empty command
    // against another and prove nothing.
    ASSERT_NE(filled.type, CMD_none) << c.what;
    const testsupport::Decision d = testsupport::RunDecider(c.enrol, false);
    ASSERT_EQ(d.queue.size(), 1u) << c.what;
    EXPECT_EQ(d.queue[0].action, c.action) << c.what;
    // raw carries the priority, which is 1.0 for every form.
    EXPECT_FLOAT_EQ(d.queue[0].raw, 1.0f) << c.what;
    EXPECT_EQ(d.queue[0].type, filled.type) << c.what;
    EXPECT_EQ(d.queue[0].power, filled.power) << c.what;
    EXPECT_EQ(d.queue[0].angle, filled.angle) << c.what;
  }

  // Out of reach: nothing to enrol, and clearing says it did not clear.
  Place({1.5f, 0});
  // Ball 1.5 m ahead, out of reach: all kick forms run in one decision, and the queue must stay
  // empty.
  const testsupport::Decision none = testsupport::RunDecider(
      [&] {
        for (const auto& c : cases) {
          // The clear case is left out of the loop because its enrol lambda expects Clear_Ball to
          // succeed; it is checked for false just below.
          if (c.action != Action_clear) c.enrol();
        }
        EXPECT_FALSE(clear.Clear_Ball());
      },
      false);
  EXPECT_TRUE(none.queue.empty());
}

}  // namespace
