#pragma once

#include "base/utils.h"
#include "base/vector.h"

// The referee's charge test, as far as a player can see it: the tackle
// decision asks it before every tackle, and the close-in step on a ball
// holder asks it for the stand it ends on.

// What the referee's charge test looks at when a tackle is made: the
// tackler, the ball and one opponent with his body size, the reach within
// which he can kick the ball and his body direction (unknown when not seen).
struct ChargeScene {
  Vector tackler;
  float tackler_size = 0;
  Vector ball;
  Vector opponent;
  float opponent_size = 0;
  float opponent_reach = 0;
  AngleDeg opponent_body = 0;
  bool body_known = true;
};

// Whether a tackle in this scene is a charge: the opponent can kick the
// ball, stands no farther from the tackler than the ball, in front of him
// along the line tackler -> ball and within the width of the two bodies
// across it, and faces within 90 degrees of that line (the back of his body
// toward the tackler). The referee also asks whether the opponent dashed in
// that cycle, which the tackler cannot know. margin widens every distance
// limit by as much, for positions known only that well; with 0 the limits
// are the referee's own. An unknown body direction counts as facing along
// the line.
bool IsChargeGeometry(const ChargeScene& scene, float margin);

// The margin a tackle pads every limit of the charge test with. Players and
// the ball within tackle reach are seen to a few centimetres, but an
// opponent's type, and so his reach, is mostly unknown: the default
// kickable area plus this covers the widest type's.
inline constexpr float kChargeMargin = 0.1f;
