#include "worldmodel/mobile_object.h"

void MobileObject::Prior_update() {
  // Behaviour comes with the MobileObject implementation.
}

void MobileObject::update_seen(int) {
  // Behaviour comes with the MobileObject implementation.
}

void MobileObject::update_heard(int) {
  // Behaviour comes with the MobileObject implementation.
}

bool MobileObject::Isupdate_heard() {
  // Behaviour comes with the MobileObject implementation.
  return {};
}

void MobileObject::update_end() {
  // Behaviour comes with the MobileObject implementation.
}

void MobileObject::estimate_pos(int) {
  // Behaviour comes with the MobileObject implementation.
}

void MobileObject::estimate(int) {
  // Behaviour comes with the MobileObject implementation.
}

void MobileObject::update(Time) {
  // Behaviour comes with the MobileObject implementation.
}

void MobileObject::estimate_vel(Time) {
  // Behaviour comes with the MobileObject implementation.
}

void MobileObject::forget() {
  // Behaviour comes with the MobileObject implementation.
}

void MobileObject::ForceInValid() {
  // Behaviour comes with the MobileObject implementation.
}

void MobileObject::FullSee(const Vector&, const Vector&, Time) {
  // Behaviour comes with the MobileObject implementation.
}

bool MobileObject::speed_valid() const {
  // Behaviour comes with the MobileObject implementation.
  return {};
}

bool MobileObject::IsValidObject() const {
  // Behaviour comes with the MobileObject implementation.
  return {};
}

bool MobileObject::Isforgot() const {
  // Behaviour comes with the MobileObject implementation.
  return {};
}

Vector MobileObject::Pos(Time) const {
  // Behaviour comes with the MobileObject implementation.
  return {};
}

Vector MobileObject::Vel(Time) const {
  // Behaviour comes with the MobileObject implementation.
  return {};
}

Time MobileObject::Last_seen_time() const {
  // Behaviour comes with the MobileObject implementation.
  return {};
}

bool MobileObject::IsLastSeen() const {
  // Behaviour comes with the MobileObject implementation.
  return {};
}

Time MobileObject::PosDelay() const {
  // Behaviour comes with the MobileObject implementation.
  return {};
}

Time MobileObject::VelDelay() const {
  // Behaviour comes with the MobileObject implementation.
  return {};
}

float MobileObject::ActiveRadius(Time) const {
  // Behaviour comes with the MobileObject implementation.
  return {};
}

Vector MobileObject::PredictPos(int) const {
  // Behaviour comes with the MobileObject implementation.
  return {};
}

void MobileObject::PredictPos(Vector*, int) const {
  // Behaviour comes with the MobileObject implementation.
}

Vector MobileObject::PredictPos(int, const Vector&) const {
  // Behaviour comes with the MobileObject implementation.
  return {};
}

float MobileObject::GetOffsensitivity(Time) {
  // Behaviour comes with the MobileObject implementation.
  return {};
}

float MobileObject::GetOffsensitivity() {
  // Behaviour comes with the MobileObject implementation.
  return {};
}

float MobileObject::GetDefsensitivity(Time) {
  // Behaviour comes with the MobileObject implementation.
  return {};
}

float MobileObject::GetDefsensitivity() {
  // Behaviour comes with the MobileObject implementation.
  return {};
}

float MobileObject::Min_posx() const {
  // Behaviour comes with the MobileObject implementation.
  return {};
}

float MobileObject::Max_posx() const {
  // Behaviour comes with the MobileObject implementation.
  return {};
}

float MobileObject::MinDist(const Vector&) const {
  // Behaviour comes with the MobileObject implementation.
  return {};
}

bool MobileObject::inview(Time) const {
  // Behaviour comes with the MobileObject implementation.
  return {};
}
