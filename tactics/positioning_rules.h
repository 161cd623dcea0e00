#pragma once

#include <cmath>

#include "base/vector.h"
#include "worldmodel/wm.h"

// Shorthands of the positioning rules, which name players by number:
// team-mate n (the own number gives the agent), opponent n (n and n + 11
// name the same one), and the distance across the pitch of two points.
namespace posrules {

inline const Vector& mate(int number) { return wm::MyPlayer(number).pos; }
inline const Vector& opp(int number) { return wm::TheirPlayer(number).pos; }

inline bool isOneOf(int n, int lo, int hi) { return n >= lo && n <= hi; }

inline float yd(const Vector& a, const Vector& b) { return std::fabs(a.y - b.y); }

}  // namespace posrules
