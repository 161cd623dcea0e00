#pragma once

#include "base/utils.h"
#include "protocol/view_width.h"

// One look request, or one look window.
class VisualRequest {
 public:
  float priority = 0;
  AngleDeg angle = 0;
  AngleDeg angle_inf = 0;
  VIEWWIDTH view_width = VW_Normal;
  bool valid = false;

  VisualRequest() = default;
  // angle is normalised into [-180, 180).
  VisualRequest(float p, AngleDeg a) : priority(p), angle(NormalizeAngle(a)) {}

  float RequestedPriority() const;
  AngleDeg RequestedAngle_() const;
  // Orders the look queue by ascending angle.
  bool operator>(const VisualRequest& other) const { return angle < other.angle; }
};
