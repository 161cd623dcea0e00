#include "decision/handleball.h"

bool Handleball::Trytackle() {
  // Behaviour comes with the Handleball implementation.
  return {};
}

int Handleball::Tackle() {
  // Behaviour comes with the Handleball implementation.
  return {};
}

bool Handleball::CanShootTackle() {
  // Behaviour comes with the Handleball implementation.
  return {};
}

int Handleball::Tryhandle() {
  // Behaviour comes with the Handleball implementation.
  return {};
}

int Handleball::CheckPosition() {
  // Behaviour comes with the Handleball implementation.
  return {};
}

int Handleball::CheckDefPosition() {
  // Behaviour comes with the Handleball implementation.
  return {};
}

int Handleball::CheckDefPosition2() {
  // Behaviour comes with the Handleball implementation.
  return {};
}

int Handleball::CheckDefPositionNum3() {
  // Behaviour comes with the Handleball implementation.
  return {};
}

int Handleball::CheckStamina() {
  // Behaviour comes with the Handleball implementation.
  return {};
}

int Handleball::Robball() {
  // Behaviour comes with the Handleball implementation.
  return {};
}

bool Handleball::BACKPASS() {
  // Behaviour comes with the Handleball implementation.
  return {};
}

bool Handleball::WaitPassLook() const {
  // Behaviour comes with the Handleball implementation.
  return {};
}

UNum Handleball::GetReceiver() const {
  // Behaviour comes with the Handleball implementation.
  return {};
}

AngleDeg Handleball::GetPassAngle() const {
  // Behaviour comes with the Handleball implementation.
  return {};
}
