#pragma once

#include "base/index.h"
#include "base/timed_data.h"
#include "base/utils.h"
#include "base/vector.h"

// The kinds of seen objects.
enum ObjType {
  OBJ_Line = 0,
  OBJ_Ball = 1,
  OBJ_Marker = 2,
  OBJ_Marker_Behind = 3,
  OBJ_Player = 4,
};

// The raw sight record of one object.
class ObjectUpdate {
 public:
  // Per sight cycle: x = seen distance, y = seen direction relative to the
  // agent's head.
  TimedDataArray<Vector, 8> seenposinfo;
  // The distinct sight cycles with a distance since the last update_end,
  // ascending.
  Index<int, 3> seen_times;
  bool seen = false;
  Time seentime = -1;
  ObjType objtype = OBJ_Player;
  float max_conf = 1.0f;
  float min_valid_conf = 0.7f;
  float conf_decay = 0.95f;
  // The cycle up to which the position history is filled.
  Time pos_time = -1;

  void set_polar(AngleDeg ang, float d, Time time);
  void set_polar(AngleDeg ang, Time time);
  void set_objtype(ObjType type);
  void set_conf_param(float max, float decay, float min);

  float seen_distance(Time t) const;
  float seen_distance() const;
  AngleDeg seen_rel_angle(Time t) const;
  AngleDeg seen_rel_angle() const;
  Time seen_time() const;
  bool IsSeen() const;
  bool IsSeen(Time t) const;

  // Whether this is the placeholder player wm::NULLPLAYER, which every input
  // and every update step leaves as it was constructed.
  bool IsPlaceholder() const;

 private:
  // Puts a late sight cycle into seen_times in ascending order.
  void insertSeenTime(Time time);
};
