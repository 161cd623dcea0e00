#pragma once

// The frame of the positioning tests, on top of the decision scene: the
// positioning object as static construction left it (no request, no job,
// empty planner), the say step's memory of the agent's last pass request
// cleared, and helpers to read a go-to step back as the point it heads for.
//
//   StartPositioning(/*number=*/4, PM_Play_On);
//   SetRole(kBack);
//   Agent::positioning.SetPositioningInfo(...);
//   const testsupport::Decision d = testsupport::RunDecider([] { Agent::positioning.position(); }, false);
//   ExpectHeadsFor(d.queue.front(), Vector(10, 0));
//   EndPositioning();

#include <gtest/gtest.h>

#include <new>

#include "base/utils.h"
#include "base/vector.h"
#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "tests/support/decision_scene.h"
#include "worldmodel/wm.h"

namespace postest {

struct RoleValues {
  float attackness, leftness;
};
inline constexpr RoleValues kBack{0.3f, 0.5f};
inline constexpr RoleValues kMid{0.6f, 0.5f};
inline constexpr RoleValues kForward{0.9f, 0.5f};

// Agent::positioning as built at start-up.
inline void RenewPositioning() {
  Agent::positioning.~Positioning();
  new (&Agent::positioning) Positioning();
  Agent::memory.~Memory();
  new (&Agent::memory) Memory();
}

// The decision scene for the agent with both numbers `number` (the
// server's and the configured one), no pass request said.
inline void StartPositioning(int number, PlayMode mode = PM_Play_On, int cycle = 100) {
  RenewPositioning();
  testsupport::StartDecision(number, cycle, mode);
  Perceptron::auditorysystem.SayPassRequestTime[0] = -100;
  Perceptron::auditorysystem.heardpass = false;
  Perceptron::auditorysystem.heardnewinfo = false;
  wm::situation.ballcontroller = -1;
  wm::situation.most_promising_controller = -1;
}

inline void EndPositioning() {
  Perceptron::auditorysystem.SayPassRequestTime[0] = 0;
  testsupport::EndDecision();
  RenewPositioning();
}

// The agent's role, known in full (the defence planner plans only for
// known roles).
inline void SetRole(RoleValues role) { wm::Self.SetRole(role.attackness, role.leftness, 0.6f, 0.5f); }

// The command is the go-to step toward target from where the agent stands
// with its present facing: a turn by the direction's offset, or a dash
// when it already faces the point.
inline void ExpectHeadsFor(const testsupport::QueuedCommand& c, const Vector& target, const char* what = "") {
  const AngleDeg off = NormalizeAngle((target - wm::Self.pos).Angle() - wm::Self.bodyfacing);
  if (c.type == CMD_turn) {
    EXPECT_NEAR(c.angle, off, 0.01f) << what;
  } else {
    EXPECT_EQ(c.type, CMD_dash) << what;
    EXPECT_LT(std::fabs(off), 8.0f) << what;
  }
}

// The positioning request of the cycle, as the off-ball checks read it.
inline Vector requestPoint() {
  Vector p;
  Agent::positioning.getpoint(p);
  return p;
}
inline float requestSpeed() {
  float s = 0;
  Agent::positioning.getspeed(s);
  return s;
}

class PositioningFrame : public ::testing::Test {
 protected:
  void TearDown() override { EndPositioning(); }
};

}  // namespace postest
