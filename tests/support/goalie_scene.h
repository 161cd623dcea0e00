#pragma once

// Scenes for the goalkeeper's tests, on top of decision_scene.h: the agent
// made the goalkeeper (number 1) in play on, the ball placed with a velocity
// whose estimate is valid, and a short match of the goalkeeper against the
// motion simulator of motion_sim.h.
//
//   testsupport::StartGoalie();                       // play on, cycle 100
//   testsupport::PlaceKeeper({-48, 0}, /*facing=*/0);
//   testsupport::PlaceMovingBall({-30, 5}, {-2, -0.3f});
//   Agent::goalie.Smartgoalie();
//   ...
//   testsupport::EndDecision();

#include <functional>

#include "base/utils.h"
#include "base/vector.h"
#include "protocol/command.h"
#include "tests/support/decision_scene.h"
#include "tests/support/motion_sim.h"

namespace testsupport {

// StartDecision(1, cycle) with the agent the goalkeeper, the ball free, and
// Agent::goalie and view control new.
void StartGoalie(int cycle = 100);

// The goalkeeper at pos with its body facing and velocity.
void PlaceKeeper(const Vector& pos, AngleDeg facing, const Vector& vel = Vector());

// The ball at pos (seen this cycle) with the velocity vel, its speed valid,
// not kickable unless kickable.
void PlaceMovingBall(const Vector& pos, const Vector& vel, bool kickable = false);

// The server's answer to one body command of the agent (dash or turn; any
// other command lets it drift) for the simulated body, which is then copied
// into the model as the agent's own state.
void StepKeeper(SimPlayer& keeper, const Command& body);

// The body command among the commands sent (the first dash, turn, kick,
// catch, tackle or move), or an empty command.
Command BodyCommand(const Decision& d);
// How many of the commands sent are body commands.
int BodyCommands(const Decision& d);

}  // namespace testsupport
