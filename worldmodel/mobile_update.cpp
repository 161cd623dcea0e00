#include "worldmodel/mobile_update.h"

#include "worldmodel/wm.h"

namespace {

bool isPlaceholder(const MobileUpdate* m) { return m == static_cast<const MobileUpdate*>(&wm::NULLPLAYER); }

}  // namespace

void MobileUpdate::set_chinfo(float distChng, float dirChng, Time time) {
  if (isPlaceholder(this)) return;
  seenchinfo.Setdata(Vector(distChng, dirChng), time);
}

void MobileUpdate::Parse_HearPos(const TimedData<NoiseVector>& hearpos) {
  if (isPlaceholder(this)) return;
  // Two messages about one object before the update: the newer cycle wins,
  // and within one cycle the smaller error radius.
  if (heard_pos && !isBetterHeard(hearpos, heardpos_info)) return;
  heardpos_info = hearpos;
  heard_pos = true;
}

void MobileUpdate::Parse_HearVel(const TimedData<NoiseVector>& hearvel) {
  if (isPlaceholder(this)) return;
  if (heard_vel && !isBetterHeard(hearvel, heardvel_info)) return;
  heardvel_info = hearvel;
  heard_vel = true;
}

bool MobileUpdate::isBetterHeard(const TimedData<NoiseVector>& offered, const TimedData<NoiseVector>& held) {
  if (offered.time != held.time) return offered.time > held.time;
  return offered.data.delta < held.data.delta;
}

void MobileUpdate::set_speed_param(float max, float decay) {
  if (isPlaceholder(this)) return;
  max_speed = max;
  speed_decay = decay;
}

bool MobileUpdate::Updated_pos() const { return newpos; }

float MobileUpdate::seen_distCh(Time t) const { return seenchinfo.ChkData(t).x; }

float MobileUpdate::seen_dirCh(Time t) const { return seenchinfo.ChkData(t).y; }

bool MobileUpdate::IsSeenMoving(Time t) const { return seenchinfo.IsDataKnown(t); }

void MobileUpdate::estimate_pos_delta(Time t) {
  if (isPlaceholder(this) || !pos_delta_valid) return;
  // The radius grows by the top speed per cycle. The ring holds three
  // cycles, so a longer gap only needs its last steps written.
  long long k = pos_delta_time;
  const long long end = t;
  float radius = pos_deltas.ChkData(pos_delta_time);
  if (end - k > kDeltaRing) {
    radius += max_speed * static_cast<float>(end - k - kDeltaRing);
    k = end - kDeltaRing;
  }
  for (; k < end; ++k) {
    radius += max_speed;
    pos_deltas.Setdata(radius, static_cast<Time>(k + 1));
  }
  pos_delta_time = t;
}
