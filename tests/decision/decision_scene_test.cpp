/*
 * Checks that the decision test scene resets shared global state between scenes. A first scene
 * sets the agent and client numbers, the opponent team id, stamina history, interception data and
 * fields of the static ball-handling object. After EndDecision, a second StartDecision must find
 * each of them back at its default.
 */
#include "tests/support/decision_scene.h"

#include <gtest/gtest.h>

#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "worldmodel/wm.h"

namespace {

// What one test sets on the ball-handling object and the agent must not
// reach the next: every scene starts from the state of static construction.
TEST(DecisionScene, EveryStartIsFresh) {
  // StartDecision takes the agent number and the current cycle, so the stamina set for cycle 100
  // is the current stamina.
  testsupport::StartDecision(7, 100);
  testsupport::SetNumbers(7, 9);
  testsupport::SetOpponentProfile(2);
  testsupport::SetStamina(1800, 99);
  testsupport::SetStamina(1500, 100);
  testsupport::SetInterception(wm::Self, 4, Vector(3, 1), 20);
  testsupport::SetInterception(wm::TheirPlayer(5), 1000);
  Handleball& hb = Agent::handleball;
  hb.logpass = PassInfo(9, 2.0f, 30);
  hb.HoldTime = 7;
  hb.lastturn[0] = true;
  hb.lastpassinf[1] = PassInfo(8, 1.0f, 10);
  hb.heardnewtactics = true;

  EXPECT_EQ(Agent::MyNumber, 7);
  EXPECT_EQ(ClientParam::Number, 9);
  EXPECT_EQ(Perceptron::TheirTeamid, 2);
  EXPECT_EQ(wm::Self.Stamina(99), 1800);
  EXPECT_EQ(wm::Self.Stamina(100), 1500);
  // Cycle 98 was never recorded, so the lookup falls back to the current stamina, which is 1500.
  EXPECT_EQ(wm::Self.Stamina(98), 1500) << "an unknown cycle reads the stamina now";
  EXPECT_TRUE(wm::Self.IT_inf.IT_valid);
  EXPECT_EQ(wm::TheirPlayer(5).IT_inf.IT_cycles, 1000);
  testsupport::EndDecision();

  testsupport::StartDecision(4, 101);
  EXPECT_EQ(ClientParam::Number, 4);
  EXPECT_EQ(Perceptron::TheirTeamid, 0);
  EXPECT_EQ(wm::Self.Stamina(100), wm::Self.stamina) << "no stamina history";
  EXPECT_FALSE(wm::Self.IT_inf.IT_valid);
  EXPECT_FALSE(wm::TheirPlayer(5).IT_inf.IT_valid);
  EXPECT_EQ(hb.logpass.receiver, 0);
  EXPECT_EQ(hb.HoldTime, 0);
  EXPECT_FALSE(hb.lastturn[0]);
  EXPECT_EQ(hb.lastpassinf[1].receiver, 0);
  EXPECT_FALSE(hb.heardnewtactics);
  EXPECT_EQ(hb.logshoot.min_shootspeed, 3.0f) << "a default shot";
  testsupport::EndDecision();
}

}  // namespace
