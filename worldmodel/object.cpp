/*
 * Sets global position and angle, mirrored through the centre when rotate, skipping the
 * placeholder, and tests position confidence against its minimum.
 */
#include "worldmodel/object.h"

bool Object::pos_valid() const { return pos_conf >= min_valid_conf; }

void Object::set_pos(float X, float Y, bool rotate) {
  if (IsPlaceholder()) return;
  pos = rotate ? Vector(-X, -Y) : Vector(X, Y);
}

void Object::set_global_angle(AngleDeg ang, bool rotate) {
  if (IsPlaceholder()) return;
  global_angle = rotate ? NormalizeAngle(ang + 180.0f) : ang;
}
