#include "worldmodel/auditory_process_v7.h"

bool AuditoryProcessV7::CanSayHeardPassInfo() {
  // Behaviour comes with the AuditoryProcessV7 implementation.
  return {};
}

bool AuditoryProcessV7::SelfCtrl() {
  // Behaviour comes with the AuditoryProcessV7 implementation.
  return {};
}

bool AuditoryProcessV7::CanSayBall() {
  // Behaviour comes with the AuditoryProcessV7 implementation.
  return {};
}

bool AuditoryProcessV7::CanSayGoalie() {
  // Behaviour comes with the AuditoryProcessV7 implementation.
  return {};
}

bool AuditoryProcessV7::CanSayAround() {
  // Behaviour comes with the AuditoryProcessV7 implementation.
  return {};
}

bool AuditoryProcessV7::CanSayLackofStamina() {
  // Behaviour comes with the AuditoryProcessV7 implementation.
  return {};
}

bool AuditoryProcessV7::SayAround() {
  // Behaviour comes with the AuditoryProcessV7 implementation.
  return {};
}

bool AuditoryProcessV7::SumMsg() {
  // Behaviour comes with the AuditoryProcessV7 implementation.
  return {};
}

void AuditoryProcessV7::SendMsg() {
  // Behaviour comes with the AuditoryProcessV7 implementation.
}

void AuditoryProcessV7::Make_attention() {
  // Behaviour comes with the AuditoryProcessV7 implementation.
}

void AuditoryProcessV7::Clear() {
  // Behaviour comes with the AuditoryProcessV7 implementation.
}

void AuditoryProcessV7::ResetBuffer() {
  // Behaviour comes with the AuditoryProcessV7 implementation.
}
