#include "worldmodel/c_bit_auditory.h"

void CBitAuditory::InitSay() {
  // Behaviour comes with the CBitAuditory implementation.
}

bool CBitAuditory::SayBall() {
  // Behaviour comes with the CBitAuditory implementation.
  return {};
}

bool CBitAuditory::SayCtrl() {
  // Behaviour comes with the CBitAuditory implementation.
  return {};
}

bool CBitAuditory::SayPass() {
  // Behaviour comes with the CBitAuditory implementation.
  return {};
}

bool CBitAuditory::SayFastDribble() {
  // Behaviour comes with the CBitAuditory implementation.
  return {};
}

bool CBitAuditory::SayHeardPass() {
  // Behaviour comes with the CBitAuditory implementation.
  return {};
}

bool CBitAuditory::SayTacticsPass() {
  // Behaviour comes with the CBitAuditory implementation.
  return {};
}

bool CBitAuditory::SayTactics(int, const Vector&, int) {
  // Behaviour comes with the CBitAuditory implementation.
  return {};
}

bool CBitAuditory::SayPlayer(int) {
  // Behaviour comes with the CBitAuditory implementation.
  return {};
}

bool CBitAuditory::AddMyPos(const Vector&) {
  // Behaviour comes with the CBitAuditory implementation.
  return {};
}

bool CBitAuditory::AddVelMsg(const Vector&) {
  // Behaviour comes with the CBitAuditory implementation.
  return {};
}

bool CBitAuditory::AddOffddsideLineMsg() {
  // Behaviour comes with the CBitAuditory implementation.
  return {};
}

bool CBitAuditory::AddPassInfo(int, int, const Vector&, const Vector&, int) {
  // Behaviour comes with the CBitAuditory implementation.
  return {};
}

bool CBitAuditory::AddPlayerPosMsg(int, const Vector&) {
  // Behaviour comes with the CBitAuditory implementation.
  return {};
}

void CBitAuditory::ProcessMsg(const char*, int, Time) {
  // Behaviour comes with the CBitAuditory implementation.
}

bool CBitAuditory::ParseMsg_Ball() {
  // Behaviour comes with the CBitAuditory implementation.
  return {};
}

bool CBitAuditory::ParseMsg_Ctrl(int, int) {
  // Behaviour comes with the CBitAuditory implementation.
  return {};
}

bool CBitAuditory::ParseMsg_Player() {
  // Behaviour comes with the CBitAuditory implementation.
  return {};
}

void CBitAuditory::ParseCoachProcess(const char*) {
  // Behaviour comes with the CBitAuditory implementation.
}

void CBitAuditory::HearBallPos(const Vector&, float, Time) {
  // Behaviour comes with the CBitAuditory implementation.
}

void CBitAuditory::HearBallVel(const Vector&, float, Time) {
  // Behaviour comes with the CBitAuditory implementation.
}

void CBitAuditory::HearPlayerPos(int, const Vector&, float, Time) {
  // Behaviour comes with the CBitAuditory implementation.
}

void CBitAuditory::HearPass(Time) {
  // Behaviour comes with the CBitAuditory implementation.
}

void CBitAuditory::HearBallController(int) {
  // Behaviour comes with the CBitAuditory implementation.
}

void CBitAuditory::HearReceiver(int) {
  // Behaviour comes with the CBitAuditory implementation.
}

void CBitAuditory::HearNewPassInfo(bool) {
  // Behaviour comes with the CBitAuditory implementation.
}

void CBitAuditory::HearOffsideLine(float, Time) {
  // Behaviour comes with the CBitAuditory implementation.
}

void CBitAuditory::SetPassRequest(const Vector&) {
  // Behaviour comes with the CBitAuditory implementation.
}

void CBitAuditory::SetTacticsNo(int, int, int, const Vector&) {
  // Behaviour comes with the CBitAuditory implementation.
}
