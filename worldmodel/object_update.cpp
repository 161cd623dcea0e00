#include "worldmodel/object_update.h"

void ObjectUpdate::set_polar(AngleDeg, float, Time) {
  // Behaviour comes with the ObjectUpdate implementation.
}

void ObjectUpdate::set_polar(AngleDeg, Time) {
  // Behaviour comes with the ObjectUpdate implementation.
}

void ObjectUpdate::set_objtype(ObjType) {
  // Behaviour comes with the ObjectUpdate implementation.
}

void ObjectUpdate::set_conf_param(float, float, float) {
  // Behaviour comes with the ObjectUpdate implementation.
}

float ObjectUpdate::seen_distance(Time) const {
  // Behaviour comes with the ObjectUpdate implementation.
  return {};
}

float ObjectUpdate::seen_distance() const {
  // Behaviour comes with the ObjectUpdate implementation.
  return {};
}

AngleDeg ObjectUpdate::seen_rel_angle(Time) const {
  // Behaviour comes with the ObjectUpdate implementation.
  return {};
}

AngleDeg ObjectUpdate::seen_rel_angle() const {
  // Behaviour comes with the ObjectUpdate implementation.
  return {};
}

Time ObjectUpdate::seen_time() const {
  // Behaviour comes with the ObjectUpdate implementation.
  return {};
}

bool ObjectUpdate::IsSeen() const {
  // Behaviour comes with the ObjectUpdate implementation.
  return {};
}

bool ObjectUpdate::IsSeen(Time) const {
  // Behaviour comes with the ObjectUpdate implementation.
  return {};
}
