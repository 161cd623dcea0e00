#include "protocol/sensory.h"

void Sensory::Parse(const char*) {
  // Behaviour comes with the Sensory implementation.
}

int Sensory::Parse_initialize_message(const char*) {
  // Behaviour comes with the Sensory implementation.
  return {};
}

bool Sensory::LastMsgIsSense() const {
  // Behaviour comes with the Sensory implementation.
  return {};
}

bool Sensory::LastMsgIsSight() const {
  // Behaviour comes with the Sensory implementation.
  return {};
}

bool Sensory::LastMsgIsNonemptySound() const {
  // Behaviour comes with the Sensory implementation.
  return {};
}

void Sensory::Parse_Sense(Time, const char*) {
  // Behaviour comes with the Sensory implementation.
}

void Sensory::SetMySensedInfo(VIEWWIDTH, VIEWQUALITY, float, float, float, float, float, int, int, int, int, int, Time) {
  // Behaviour comes with the Sensory implementation.
}

SenseBodyInfo& Sensory::GetSenseBodyInfo(Time) {
  // Behaviour comes with the Sensory implementation.
  return sensebodyinfo[latestsenseinfo];
}

bool Sensory::SensedInfKnown(Time) const {
  // Behaviour comes with the Sensory implementation.
  return {};
}

void Sensory::StopClock(bool) {
  // Behaviour comes with the Sensory implementation.
}

void Sensory::SetMyNumber(int) {
  // Behaviour comes with the Sensory implementation.
}

void Sensory::Reset() {
  // Behaviour comes with the Sensory implementation.
}

void Sensory::Initialize() {
  // Behaviour comes with the Sensory implementation.
}

void Sensory::SetDesireView(VIEWWIDTH, VIEWQUALITY) {
  // Behaviour comes with the Sensory implementation.
}

void Sensory::change_view(VIEWWIDTH, VIEWQUALITY) {
  // Behaviour comes with the Sensory implementation.
}

void Sensory::Make_ViewModeDecision() {
  // Behaviour comes with the Sensory implementation.
}

bool Sensory::HasFullState() const {
  // Behaviour comes with the Sensory implementation.
  return {};
}

void Sensory::Update() {
  // Behaviour comes with the Sensory implementation.
}

void Sensory::Update_others(Time) {
  // Behaviour comes with the Sensory implementation.
}

void Sensory::Update_dirconf(Time, bool) {
  // Behaviour comes with the Sensory implementation.
}

void Sensory::IdentifyUnkPlayers(Time) {
  // Behaviour comes with the Sensory implementation.
}

bool Sensory::AppointUnkPlayer(Player*, VisualUnkPlayer*) {
  // Behaviour comes with the Sensory implementation.
  return {};
}
