#pragma once

// Additions to decision_scene.h for tests of the pass search and the pass
// and clear decisions, which tell team-mates from opponents by their side
// and name opponents by their player number:
//
//   testsupport::StartDecision(7, 100);
//   testsupport::StartPassScene();          // sides, numbers, control net
//   testsupport::PlaceBall({0, 0});
//   testsupport::PlaceMate(9, testsupport::Someone({20, 0}));
//   testsupport::PlaceUnknownMate(0, {15, 5});   // number 23
//   wm::FieldInfo.SetArounds();
//   ...
//   testsupport::EndPassScene();            // before EndDecision

#include "base/vector.h"
#include "tests/support/decision_scene.h"

class Player;

namespace testsupport {

// Role values (attackness, leftness) of a central back, midfielder and
// forward, and a player of that role to place.
struct RoleValues {
  float attack, left;
};
constexpr RoleValues kBackRole{0.3f, 0.5f};
constexpr RoleValues kMidRole{0.6f, 0.5f};
constexpr RoleValues kForwardRole{0.9f, 0.5f};
inline Someone Playing(const Vector& at, RoleValues role) { return Someone(at).Role(role.attack, role.left); }

// Team-mates on the own side numbered 1 to 11, opponents on the other side
// numbered 12 to 22; the interception module new with the control-chance
// network of data/CBweight restored and the ball-reach calculus at the
// default parameters.
void StartPassScene();
// The interception module new again and the unidentified team-mates gone.
void EndPassScene();

// Unidentified team-mate k (0 to 10, player number 23 + k) at pos, seen
// this cycle, on the own side.
Player& PlaceUnknownMate(int k, const Vector& pos);

}  // namespace testsupport
