#include "worldmodel/my_self.h"

void MySelf::estimate_pos(int) {
  // Behaviour comes with the MySelf implementation.
}

void MySelf::update(Time) {
  // Behaviour comes with the MySelf implementation.
}

void MySelf::update_from_senseinfo(SenseBodyInfo&) {
  // Behaviour comes with the MySelf implementation.
}

void MySelf::update_seen_facing(Time) {
  // Behaviour comes with the MySelf implementation.
}

void MySelf::estimate_facing(Time) {
  // Behaviour comes with the MySelf implementation.
}

void MySelf::update_vel(Time) {
  // Behaviour comes with the MySelf implementation.
}

void MySelf::update_seen_pos(Time) {
  // Behaviour comes with the MySelf implementation.
}

void MySelf::estimate_headangle(Time) {
  // Behaviour comes with the MySelf implementation.
}

void MySelf::estimate_stamina(Time) {
  // Behaviour comes with the MySelf implementation.
}

void MySelf::estimate_effort(Time) {
  // Behaviour comes with the MySelf implementation.
}

float MySelf::Stamina(Time) const {
  // Behaviour comes with the MySelf implementation.
  return {};
}

float MySelf::Effort(Time) const {
  // Behaviour comes with the MySelf implementation.
  return {};
}

float MySelf::Speed(Time) const {
  // Behaviour comes with the MySelf implementation.
  return {};
}

AngleDeg MySelf::SpeedAngle(Time) const {
  // Behaviour comes with the MySelf implementation.
  return {};
}

float MySelf::MyViewWidth(VIEWWIDTH) const {
  // Behaviour comes with the MySelf implementation.
  return {};
}

float MySelf::MyViewAngle(VIEWWIDTH) const {
  // Behaviour comes with the MySelf implementation.
  return {};
}

float MySelf::MyViewWidth(VWTime) const {
  // Behaviour comes with the MySelf implementation.
  return {};
}

float MySelf::MyViewAngle(VWTime) const {
  // Behaviour comes with the MySelf implementation.
  return {};
}

bool MySelf::IsMoved(Time, Time) const {
  // Behaviour comes with the MySelf implementation.
  return {};
}

bool MySelf::SelfColl(Time, Time) const {
  // Behaviour comes with the MySelf implementation.
  return {};
}

Vector MySelf::SummarizePosGap(Time, Time) const {
  // Behaviour comes with the MySelf implementation.
  return {};
}

Vector MySelf::SummarizeVelPos(Time, Time) const {
  // Behaviour comes with the MySelf implementation.
  return {};
}

bool MySelf::Is_Rec_Sight_Info(Time) const {
  // Behaviour comes with the MySelf implementation.
  return {};
}

void MySelf::setResSeeMarkerTime(Time) {
  // Behaviour comes with the MySelf implementation.
}

void MySelf::RestoreValid() {
  // Behaviour comes with the MySelf implementation.
}

Vector MySelf::PredictPos(int) const {
  // Behaviour comes with the MySelf implementation.
  return {};
}

Vector MySelf::PredictPos(float, int) const {
  // Behaviour comes with the MySelf implementation.
  return {};
}

Vector MySelf::PredictPos(AngleDeg, float, int) const {
  // Behaviour comes with the MySelf implementation.
  return {};
}

Vector MySelf::PredictPosWithTurnDash(AngleDeg, float) const {
  // Behaviour comes with the MySelf implementation.
  return {};
}

bool MySelf::InitRepositoryPos(const char*, int) {
  // Behaviour comes with the MySelf implementation.
  return {};
}

void MySelf::getdata(char*) {
  // Behaviour comes with the MySelf implementation.
}

MySelf::MySelf() {
  pos_conf = 1.0f;
  pos_delta = 0;
  pos_delta_valid = true;
}
