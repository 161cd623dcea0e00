#include "worldmodel/object_update.h"

#include "worldmodel/wm.h"

bool ObjectUpdate::IsPlaceholder() const {
  return this == static_cast<const ObjectUpdate*>(&wm::NULLPLAYER);
}

void ObjectUpdate::set_polar(AngleDeg ang, float d, Time time) {
  if (IsPlaceholder()) return;
  seenposinfo.Setdata(Vector(d, ang), time);
  seen = true;
  if (time > seentime) {
    seentime = time;
    // A fourth distinct cycle while three wait is not recorded (the list
    // refuses it), so only the sights already listed are used.
    seen_times.Add(time);
  } else if (time < seentime) {
    insertSeenTime(time);
  } else if (seen_times.IsEmpty()) {
    seen_times.Add(time);
  }
}

void ObjectUpdate::insertSeenTime(Time time) {
  int at = 0;
  while (at < seen_times.num_data && seen_times.data[at] < time) ++at;
  if (at < seen_times.num_data && seen_times.data[at] == time) return;
  // A late sight finds no room when three cycles already wait: the waiting
  // ones are newer and are kept.
  if (seen_times.num_data >= static_cast<int>(seen_times.data.size())) return;
  for (int i = seen_times.num_data; i > at; --i) seen_times.data[i] = seen_times.data[i - 1];
  seen_times.data[at] = time;
  ++seen_times.num_data;
}

void ObjectUpdate::set_polar(AngleDeg ang, Time time) {
  if (IsPlaceholder()) return;
  seenposinfo.Setdata(Vector(seen_distance(seentime), ang), time);
  seentime = Max(seentime, time);
  seen = true;
}

void ObjectUpdate::set_objtype(ObjType type) {
  if (IsPlaceholder()) return;
  objtype = type;
}

void ObjectUpdate::set_conf_param(float max, float decay, float min) {
  if (IsPlaceholder()) return;
  max_conf = max;
  conf_decay = decay;
  min_valid_conf = min;
}

float ObjectUpdate::seen_distance(Time t) const { return seenposinfo.ChkData(t).x; }

float ObjectUpdate::seen_distance() const { return seen_distance(seentime); }

AngleDeg ObjectUpdate::seen_rel_angle(Time t) const { return seenposinfo.ChkData(t).y; }

AngleDeg ObjectUpdate::seen_rel_angle() const { return seen_rel_angle(seentime); }

Time ObjectUpdate::seen_time() const { return seentime; }

bool ObjectUpdate::IsSeen() const { return seen; }

bool ObjectUpdate::IsSeen(Time t) const { return seenposinfo.IsDataKnown(t); }
