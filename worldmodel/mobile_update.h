#pragma once

#include "base/noise_data.h"
#include "base/ring_sector.h"
#include "base/timed_data.h"
#include "base/utils.h"
#include "base/vector.h"
#include "worldmodel/full_state_object.h"

// The estimation state of a moving object.
class MobileUpdate : public FullStateObject {
 public:
  static constexpr int kDeltaRing = 3;

  TimedDataArray<Vector, 8> gpos;
  TimedDataArray<Vector, 8> gvel;
  Time update_seen_time = -1;
  bool forgot = false;
  // The last cycle at which the position was re-anchored.
  Time coordinate_time = -1;
  // Position error radius by cycle.
  TimedDataArray<float, kDeltaRing> pos_deltas;
  Time pos_delta_time = -1;
  bool pos_delta_valid = false;
  // Per sight cycle: x = distance change, y = direction change.
  TimedDataArray<Vector, 8> seenchinfo;
  // By cycle, where a player can be relative to the agent.
  TimedDataArray<RingSector, 4> domain;
  Time domain_time = -1;
  bool updated_seen = false;
  bool newpos = false;
  bool newvel = false;
  bool heard_pos = false;
  bool heard_vel = false;
  TimedData<NoiseVector> heardpos_info;
  TimedData<NoiseVector> heardvel_info;
  bool isupdateheard = false;
  bool usehearinfo = false;
  Time vel_time = -1;
  float speed_decay = 0.4f;
  float max_speed = 1.0f;
  float pos_delta = 0;

  void set_chinfo(float distChng, float dirChng, Time time);
  // A heard position or velocity waits for the next update. When a second
  // one arrives first, the newer cycle is kept, within one cycle the one
  // with the smaller error radius.
  void Parse_HearPos(const TimedData<NoiseVector>& hearpos);
  void Parse_HearVel(const TimedData<NoiseVector>& hearvel);
  void set_speed_param(float max, float decay);
  bool Updated_pos() const;
  float seen_distCh(Time t) const;
  float seen_dirCh(Time t) const;
  bool IsSeenMoving(Time t) const;
  void estimate_pos_delta(Time t);

 private:
  static bool isBetterHeard(const TimedData<NoiseVector>& offered, const TimedData<NoiseVector>& held);
};
