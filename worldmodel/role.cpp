#include "worldmodel/role.h"

void Role::SetRole(float, float, float, float) {
  // Behaviour comes with the Role implementation.
}

void Role::ChangeRoleType(FormationType) {
  // Behaviour comes with the Role implementation.
}

bool Role::RoleMatched(const Role&) const {
  // Behaviour comes with the Role implementation.
  return {};
}

void Role::Init_AllRole(FormationType) {
  // Behaviour comes with the Role implementation.
}

bool Role::IsRoleKnown() const {
  // Behaviour comes with the Role implementation.
  return {};
}

bool Role::IsForward() const {
  // Behaviour comes with the Role implementation.
  return {};
}

bool Role::IsBack() const {
  // Behaviour comes with the Role implementation.
  return {};
}

bool Role::IsMidFielder() const {
  // Behaviour comes with the Role implementation.
  return {};
}

bool Role::IsMid() const {
  // Behaviour comes with the Role implementation.
  return {};
}

bool Role::IsLeft() const {
  // Behaviour comes with the Role implementation.
  return {};
}

bool Role::IsRight() const {
  // Behaviour comes with the Role implementation.
  return {};
}

bool Role::IsSideForward() const {
  // Behaviour comes with the Role implementation.
  return {};
}

bool Role::IsMidForward() const {
  // Behaviour comes with the Role implementation.
  return {};
}

bool Role::IsBackLeft() const {
  // Behaviour comes with the Role implementation.
  return {};
}

bool Role::IsBackMidLeft() const {
  // Behaviour comes with the Role implementation.
  return {};
}

bool Role::IsBackMidRight() const {
  // Behaviour comes with the Role implementation.
  return {};
}

bool Role::IsBackRight() const {
  // Behaviour comes with the Role implementation.
  return {};
}

Role::Role(float attack, float left, float aggressive, float creative)
    : attackness(attack), leftness(left), aggressiveness(aggressive), creativeness(creative) {}
