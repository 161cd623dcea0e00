#pragma once

// A small scene builder for tests of the field analysis and the game
// situation: it puts the world-model objects those read back to a quiet
// start and places players and the ball with every cached value the
// per-cycle update would have left (confidence, distance and direction from
// the agent, distance to the ball), so a test states only positions.
//
//   testsupport::StartScene(/*my_number=*/7, /*cycle=*/100);
//   testsupport::PlaceSelf({0, 0});
//   testsupport::PlaceBall({5, 0});
//   testsupport::PlacePlayer(wm::TheirPlayer(3), {10, 2});
//   wm::FieldInfo.SetArounds();

#include "base/vector.h"

class Player;

namespace testsupport {

// A test's start: the three parameter classes at their defaults, the pitch
// built for the left side and the field analysis' fixed areas, then
// ResetScene(my_number, cycle).
void StartScene(int my_number, int cycle);
// A test's end: ResetScene(-1, -1) and the parameters at their defaults
// again, so no test leaves a scene behind.
void EndScene();

// Every team-mate, opponent and unidentified list emptied and invalid, the
// ball invalid at the origin, the agent valid at the origin with number
// my_number, the game situation fresh at cycle `cycle` (sides 'l' and 'r'),
// the field analysis' lists empty and its goalkeepers unknown, the opponent
// profile 0 and unidentified, the formation and role tables untouched.
void ResetScene(int my_number, int cycle);

// The agent at pos, valid; the ball and the eleven of each team are measured
// again from there (unidentified players are not).
void PlaceSelf(const Vector& pos);

// The ball at pos with position confidence conf (1: seen this cycle); the
// ball distances and positions relative to the ball of the eleven of each
// team follow it.
void PlaceBall(const Vector& pos, float conf = 1.0f);

// A player at pos with confidence conf, tracked (its estimate usable) when
// conf > 0 and seen this cycle when conf is 1, with its distance and
// direction from the agent and its distance and position relative to the
// ball.
void PlacePlayer(Player& player, const Vector& pos, float conf = 1.0f);

// Measures the ball and the eleven of each team again from the agent.
void RefreshScene();

}  // namespace testsupport
