#include "worldmodel/mobile_update.h"

void MobileUpdate::set_chinfo(float, float, Time) {
  // Behaviour comes with the MobileUpdate implementation.
}

void MobileUpdate::Parse_HearPos(const TimedData<NoiseVector>&) {
  // Behaviour comes with the MobileUpdate implementation.
}

void MobileUpdate::Parse_HearVel(const TimedData<NoiseVector>&) {
  // Behaviour comes with the MobileUpdate implementation.
}

void MobileUpdate::set_speed_param(float, float) {
  // Behaviour comes with the MobileUpdate implementation.
}

bool MobileUpdate::Updated_pos() const {
  // Behaviour comes with the MobileUpdate implementation.
  return {};
}

float MobileUpdate::seen_distCh(Time) const {
  // Behaviour comes with the MobileUpdate implementation.
  return {};
}

float MobileUpdate::seen_dirCh(Time) const {
  // Behaviour comes with the MobileUpdate implementation.
  return {};
}

bool MobileUpdate::IsSeenMoving(Time) const {
  // Behaviour comes with the MobileUpdate implementation.
  return {};
}

void MobileUpdate::estimate_pos_delta(Time) {
  // Behaviour comes with the MobileUpdate implementation.
}
