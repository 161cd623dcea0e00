#pragma once

#include "base/utils.h"
#include "base/vector.h"
#include "worldmodel/object_update.h"

// A seen object with its cached global position, its position relative to
// the agent and its position confidence.
class Object : public ObjectUpdate {
 public:
  Vector pos;
  Vector rel_pos;
  AngleDeg global_angle = 0;
  float distance = 0;
  float pos_conf = 0;

  // The position confidence is at least the object's minimum valid
  // confidence.
  virtual bool pos_valid() const;

  // pos := (X, Y), or (-X, -Y) when rotate.
  void set_pos(float X, float Y, bool rotate);
  // global_angle := ang, or ang + 180 normalised when rotate.
  void set_global_angle(AngleDeg ang, bool rotate);
};
