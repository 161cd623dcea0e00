#pragma once

// A closed-loop scene beside a player who holds his ground: each cycle the
// agent's command (none: a drift) is played through the server's motion,
// the two bodies are set apart as the server does, and he is put back where
// he stands, at rest. Counts what an agent circling him would show.
//
//   testsupport::StandOff loop;
//   for (int cycle = 0; cycle < 30; ++cycle) {
//     ... place the scene from me and him, decide ...
//     loop.Play(me, him, holder, d.queue.empty() ? nullptr : &d.queue[0]);
//   }
//   EXPECT_EQ(loop.collisions, 0);

#include "base/vector.h"
#include "tests/support/decision_scene.h"
#include "tests/support/motion_sim.h"

namespace testsupport {

struct StandOff {
  int turnRounds = 0;  // turns of 90 degrees or more
  int collisions = 0;
  void Play(SimPlayer& me, SimPlayer& him, const Vector& stand, const QueuedCommand* sent);
};

}  // namespace testsupport
