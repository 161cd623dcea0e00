#include "worldmodel/pitch.h"

void Pitch::Initialize(bool) {
  // Behaviour comes with the Pitch implementation.
}

bool Pitch::WithInField(const Vector&) const {
  // Behaviour comes with the Pitch implementation.
  return {};
}

bool Pitch::WithInMarginField(const Vector&) const {
  // Behaviour comes with the Pitch implementation.
  return {};
}

bool Pitch::WithInExpandedField(const Vector&) const {
  // Behaviour comes with the Pitch implementation.
  return {};
}

bool Pitch::WithInPenaltyfield(const Vector&) const {
  // Behaviour comes with the Pitch implementation.
  return {};
}

bool Pitch::WithInField2(const Vector&) const {
  // Behaviour comes with the Pitch implementation.
  return {};
}

bool Pitch::WithInField3(const Vector&) const {
  // Behaviour comes with the Pitch implementation.
  return {};
}

bool Pitch::WithInField4(const Vector&) const {
  // Behaviour comes with the Pitch implementation.
  return {};
}

bool Pitch::WithInField5(const Vector&) const {
  // Behaviour comes with the Pitch implementation.
  return {};
}

bool Pitch::WithInField6(const Vector&) const {
  // Behaviour comes with the Pitch implementation.
  return {};
}

bool Pitch::WithInShootField(const Vector&) const {
  // Behaviour comes with the Pitch implementation.
  return {};
}
