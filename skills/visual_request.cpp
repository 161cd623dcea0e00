#include "skills/visual_request.h"

#include "runtime/client_param.h"

float VisualRequest::RequestedPriority() const {
  // A narrow cone sees farther, so what it is planned for counts more.
  return view_width == VW_Narrow ? priority * ClientParam::VW_Narrowfactor : priority;
}

AngleDeg VisualRequest::RequestedAngle_() const { return MidAngle(angle, angle_inf); }
