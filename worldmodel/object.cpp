#include "worldmodel/object.h"

bool Object::pos_valid() const {
  // Behaviour comes with the Object implementation.
  return {};
}

void Object::set_pos(float, float, bool) {
  // Behaviour comes with the Object implementation.
}

void Object::set_global_angle(AngleDeg, bool) {
  // Behaviour comes with the Object implementation.
}
