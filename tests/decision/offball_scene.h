#pragma once

// What the tests of tackling, pressing and the off-ball checks share: a
// decision scene whose players carry their side and number, role values by
// name, a tackle network with an output the test chooses, the mediator
// seeded with the command positioning would have enrolled, and the go-to
// step or turn a rule should have enrolled.

#include <gtest/gtest.h>

#include <cstdio>
#include <new>

#include "runtime/agent.h"
#include "skills/skill.h"
#include "tests/support/decision_scene.h"
#include "worldmodel/wm.h"

namespace offball {

constexpr Time kNow = 100;

// Role values (attackness, leftness).
struct RoleValues {
  float attack, left;
};
constexpr RoleValues kBack{0.3f, 0.5f};
constexpr RoleValues kMid{0.6f, 0.5f};
constexpr RoleValues kSideMid{0.6f, 0.2f};
constexpr RoleValues kForward{0.9f, 0.2f};
constexpr RoleValues kMidForward{0.9f, 0.5f};

inline void SetRole(RoleValues role) {
  wm::Self.attackness = role.attack;
  wm::Self.leftness = role.left;
}

// The tackle network answers `out` for every input.
inline void TackleNetAnswers(double out) {
  char text[96];
  std::snprintf(text, sizeof text, "2\n2 1\n%.6f\n0\n0\npurelin\n", out);
  ASSERT_TRUE(Skill::interception.TackleNet.RestoreNetFromString(text));
}

// The tackle network answers a*in1 + b*in2 + c on its two inputs.
inline void TackleNetLinear(double a, double b, double c) {
  char text[128];
  std::snprintf(text, sizeof text, "2\n2 1\n%.6f\n%.6f\n%.6f\npurelin\n", c, a, b);
  ASSERT_TRUE(Skill::interception.TackleNet.RestoreNetFromString(text));
}

// A command of the given type enrolled as positioning would have.
inline void Seed(ActionType type, float priority = 1.0f) {
  Command command;
  command.dash(30);
  Agent::mediator.enroll(command, type, priority);
}

// Whether the queued command is the go-to step toward target at speed.
inline ::testing::AssertionResult IsGoTo(const testsupport::QueuedCommand& q, const Vector& target, float speed) {
  Command want;
  Agent::motion.go_to(target, speed, want);
  if (want.type == CMD_none) return ::testing::AssertionFailure() << "no go-to step toward the target";
  if (q.type == want.type && std::fabs(q.power - want.power) < 1e-3f && std::fabs(q.angle - want.angle) < 1e-3f)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "queued " << q.type << " (" << q.power << ", " << q.angle
                                       << "), the step toward (" << target.x << ", " << target.y << ") at " << speed
                                       << " is " << want.type << " (" << want.power << ", " << want.angle << ")";
}

// Whether the queued command is the body turn toward p.
inline ::testing::AssertionResult IsTurnTo(const testsupport::QueuedCommand& q, const Vector& p) {
  Command want;
  Agent::motion.turn_to(p, want);
  if (q.type == want.type && std::fabs(q.angle - want.angle) < 1e-3f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "queued " << q.type << " (" << q.angle << "), the turn is " << want.type
                                       << " (" << want.angle << ")";
}

// A decision scene at kNow for number `me`: every player knows its side
// and number, the agent is a midfielder at the origin, the ball is free and
// the tackle network empty.
class Scene : public ::testing::Test {
 protected:
  void start(int me, PlayMode mode = PM_Play_On) {
    testsupport::StartDecision(me, kNow, mode);
    for (int i = 0; i < wm::kTeamSize; ++i) {
      wm::MyTeam[i].set_side(Side_My);
      wm::MyTeam[i].InsideNO = i + 1;
      wm::TheirTeam[i].set_side(Side_Opp);
      wm::TheirTeam[i].InsideNO = i + 12;
    }
    SetRole(kMid);
    wm::situation.BallFree = true;
    wm::situation.ballcontroller = -1;
  }
  void TearDown() override {
    BPN& net = Skill::interception.TackleNet;
    net.~BPN();
    new (&net) BPN();
    testsupport::EndDecision();
  }
};

}  // namespace offball
