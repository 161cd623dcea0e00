#include "skills/interception.h"

void Interception::SetInterceptionInfo(bool) {
  // Behaviour comes with the Interception implementation.
}

void Interception::SetLast() {
  // Behaviour comes with the Interception implementation.
}

bool Interception::SmartInterception() {
  // Behaviour comes with the Interception implementation.
  return {};
}

Player* Interception::MyPlayer_CtrlOfBall(int) {
  // Behaviour comes with the Interception implementation.
  return {};
}

Player* Interception::TheirPlayer_CtrlOfBall(int) {
  // Behaviour comes with the Interception implementation.
  return {};
}
