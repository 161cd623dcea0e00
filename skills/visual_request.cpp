#include "skills/visual_request.h"

float VisualRequest::RequestedPriority() const {
  // Behaviour comes with the VisualRequest implementation.
  return {};
}

AngleDeg VisualRequest::RequestedAngle_() const {
  // Behaviour comes with the VisualRequest implementation.
  return {};
}
