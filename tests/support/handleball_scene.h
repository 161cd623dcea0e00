#pragma once

// The scene of the tests of the decision with the ball, on top of
// dribble_scene.h and pass_scene.h: me with a role at a place, facing 0,
// with the ball resting 0.3 ahead and kickable (within one kick's reach
// every kick asked for goes where it is asked, and its power times the kick
// rate is its speed), every direction seen; and lookups in the command
// queue of a decision.
//
//   testsupport::StartHandleballScene(/*number=*/7, /*cycle=*/100, {10, 0}, testsupport::kMidRole);
//   testsupport::PlaceMate(9, testsupport::Playing({25, 0}, testsupport::kForwardRole));
//   wm::FieldInfo.SetArounds();
//   const testsupport::Decision d =
//       testsupport::RunDecider([] { Agent::handleball.Tryhandle(); }, false);
//   testsupport::FindQueued(d, Action_pass)
//   testsupport::EndHandleballScene();

#include <gtest/gtest.h>

#include <vector>

#include "base/utils.h"
#include "base/vector.h"
#include "decision/handleball.h"
#include "runtime/agent.h"
#include "skills/action_type.h"
#include "tests/support/decision_scene.h"
#include "tests/support/pass_scene.h"

namespace testsupport {

// A new decision object and scene (StartDribbleScene, StartPassScene).
void StartHandleballScene(int number, Time cycle, const Vector& me, RoleValues role);
void EndHandleballScene();

// The first queued command of that type (and enrolled priority), or null.
const QueuedCommand* FindQueued(const Decision& d, ActionType type);
const QueuedCommand* FindQueued(const Decision& d, ActionType type, float raw);
// The queued commands enrolled with that priority, best first.
std::vector<QueuedCommand> QueuedWithPriority(const Decision& d, float raw);

// A fixture on this scene: number 7 (kMe), a midfielder at the origin, in
// cycle 100 (kNow); Fresh starts another scene of the same cycle.
class HandleballTest : public ::testing::Test {
 protected:
  static constexpr int kMe = 7;
  static constexpr Time kNow = 100;
  static constexpr RoleValues kBack = kBackRole;
  static constexpr RoleValues kMid = kMidRole;
  static constexpr RoleValues kForward = kForwardRole;
  void SetUp() override { Fresh({0, 0}, kMidRole); }
  void TearDown() override { EndHandleballScene(); }
  static void Fresh(const Vector& pos, RoleValues role, int number = kMe) {
    StartHandleballScene(number, kNow, pos, role);
  }

  Handleball& hb = Agent::handleball;
};

}  // namespace testsupport
