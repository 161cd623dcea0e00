#include "worldmodel/situation.h"

void Situation::HearMode(PlayMode) {
  // Behaviour comes with the Situation implementation.
}

void Situation::UpdateMode() {
  // Behaviour comes with the Situation implementation.
}

void Situation::SetPlayMode(PlayMode) {
  // Behaviour comes with the Situation implementation.
}

void Situation::OnChangeMode(PlayMode) {
  // Behaviour comes with the Situation implementation.
}

void Situation::UpdateTime(Time) {
  // Behaviour comes with the Situation implementation.
}

Time Situation::LastCycle() const {
  // Behaviour comes with the Situation implementation.
  return {};
}

void Situation::UpdateScore(char) {
  // Behaviour comes with the Situation implementation.
}

void Situation::SetKickOffMode(KickOff_Mode) {
  // Behaviour comes with the Situation implementation.
}

bool Situation::IsSetPlay() const {
  // Behaviour comes with the Situation implementation.
  return {};
}

bool Situation::IsSetPlayState(SP_State) const {
  // Behaviour comes with the Situation implementation.
  return {};
}

void Situation::ChangeSetPlay(SP_State) {
  // Behaviour comes with the Situation implementation.
}

void Situation::JudgeSituation() {
  // Behaviour comes with the Situation implementation.
}

Vector Situation::NextControlBallPos() const {
  // Behaviour comes with the Situation implementation.
  return {};
}

bool Situation::IsControllerOrFutureController(UNum) const {
  // Behaviour comes with the Situation implementation.
  return {};
}

bool Situation::IsControllerOrFutureController(char, UNum) const {
  // Behaviour comes with the Situation implementation.
  return {};
}

void Situation::ClearLastInfo() {
  // Behaviour comes with the Situation implementation.
}

void Situation::SetLastInfo(UNum, Time, Time) {
  // Behaviour comes with the Situation implementation.
}

bool Situation::Ballwithincontrol(char, UNum) const {
  // Behaviour comes with the Situation implementation.
  return {};
}

GameState Situation::JudgeGameState() {
  // Behaviour comes with the Situation implementation.
  return {};
}

void Situation::LogGameState() {
  // Behaviour comes with the Situation implementation.
}

int Situation::InitTheirTeamList(const char*) {
  // Behaviour comes with the Situation implementation.
  return {};
}

void Situation::Identify() {
  // Behaviour comes with the Situation implementation.
}
