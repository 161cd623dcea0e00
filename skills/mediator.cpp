#include "skills/mediator.h"

bool Mediator::enroll(Command&, ActionType, float) {
  // Behaviour comes with the Mediator implementation.
  return {};
}

bool Mediator::enroll(PrioredCommand&) {
  // Behaviour comes with the Mediator implementation.
  return {};
}

bool Mediator::enroll(float, float) {
  // Behaviour comes with the Mediator implementation.
  return {};
}

void Mediator::ResetBuffer() {
  // Behaviour comes with the Mediator implementation.
}

void Mediator::ResetAcBuffer() {
  // Behaviour comes with the Mediator implementation.
}

void Mediator::Getbestaction(PrioredCommand&) {
  // Behaviour comes with the Mediator implementation.
}

void Mediator::SetViewWidth(VIEWWIDTH) {
  // Behaviour comes with the Mediator implementation.
}

bool Mediator::IsViewWidthSet() const {
  // Behaviour comes with the Mediator implementation.
  return {};
}

ActionType Mediator::LastActionType() const {
  // Behaviour comes with the Mediator implementation.
  return {};
}

ActionType Mediator::LastKickType() const {
  // Behaviour comes with the Mediator implementation.
  return {};
}

CMDType Mediator::LastCmdType() const {
  // Behaviour comes with the Mediator implementation.
  return {};
}

void Mediator::mediation() {
  // Behaviour comes with the Mediator implementation.
}
