#pragma once

// The scene of the dribble tests, on top of decision_scene.h.
//
//   testsupport::StartDribbleScene(/*my_number=*/9, /*cycle=*/100);
//   testsupport::PlaceDribbleBall({0.5f, 0}, {0.3f, 0});
//   testsupport::PlaceDribbleOpponent(4, testsupport::Someone({3, 1}));
//   wm::FieldInfo.SetArounds();
//   ...
//   testsupport::EndDecision();

#include "base/utils.h"
#include "base/vector.h"
#include "tests/support/decision_scene.h"

class Player;

namespace testsupport {

// StartDecision(my_number, cycle) with the turning threshold that the
// start-up derives from the body and ball sizes (0.505), and the agent's
// defensive sensitivity 0 in this cycle: no network is loaded in tests, so
// the buffer of the ball-spot search is 2.5.
void StartDribbleScene(int my_number, Time cycle);

// The ball at pos with a known velocity, kickable when it lies within the
// agent's kickable area.
void PlaceDribbleBall(const Vector& pos, const Vector& vel = Vector());

// An opponent by uniform number, numbered as the model numbers him (number
// + 11), with his position relative to the ball and his top speed.
Player& PlaceDribbleOpponent(int number, const Someone& who, float max_speed = 1.0f);

}  // namespace testsupport
