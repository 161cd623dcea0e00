#pragma once

// A closed-loop scene beside a player who holds his ground: each cycle the
// agent's command (none: a drift) is played through the server's motion,
// the two bodies are set apart as the server does, and he is put back where
// he stands, at rest. Counts what an agent circling him would show.
//
//   testsupport::StandOff loop;
//   for (int cycle = 0; cycle < 30; ++cycle) {
//     loop.Place(me, ball);
//     ... place the rest of the scene from him, decide ...
//     loop.Play(me, him, holder, d.queue.empty() ? nullptr : &d.queue[0]);
//   }
//   EXPECT_EQ(loop.collisions, 0);
//   EXPECT_TRUE(testsupport::TackleAllowed(me, holder, ball));

#include <gtest/gtest.h>

#include "base/vector.h"
#include "tests/support/decision_scene.h"
#include "tests/support/motion_sim.h"

namespace testsupport {

struct StandOff {
  int turnRounds = 0;  // turns of the body by 90 degrees or more
  int collisions = 0;
  // Puts the agent's model where me stands, turned and moving as he is,
  // and the ball at rest at ball, seen this cycle.
  static void Place(const SimPlayer& me, const Vector& ball);
  void Play(SimPlayer& me, SimPlayer& him, const Vector& stand, const QueuedCommand* sent);
};

// Whether a tackle taken where me stands, as he faces, would be no charge
// against a holder of the default type at holder with the ball at his feet
// (his body unseen, and each of a round of known facings), with the margin
// the tackle decision pads the referee's limits with; and whether it would
// reach the ball: ahead of the body, within a back's reach, at a success
// rate by the server's tackle area above every threshold the player
// tackles a held ball at.
::testing::AssertionResult TackleAllowed(const SimPlayer& me, const Vector& holder, const Vector& ball);

}  // namespace testsupport
