#include "worldmodel/weighted_ring.h"

void SectorDelimiter::reset() {
  // Behaviour comes with the SectorDelimiter implementation.
}

void SectorDelimiter::init(float, float, SectorDelimiter*) {
  // Behaviour comes with the SectorDelimiter implementation.
}

float SectorDelimiter::nextangle() const {
  // Behaviour comes with the SectorDelimiter implementation.
  return {};
}

float WeightedRing::Getscale(float, float) {
  // Behaviour comes with the WeightedRing implementation.
  return {};
}

void WeightedRing::Reset() {
  // Behaviour comes with the WeightedRing implementation.
}

void WeightedRing::Insert(float, float, float) {
  // Behaviour comes with the WeightedRing implementation.
}

void WeightedRing::InsertSection(float, float, float) {
  // Behaviour comes with the WeightedRing implementation.
}

float WeightedRing::GetTotalWeight() {
  // Behaviour comes with the WeightedRing implementation.
  return {};
}

SectorDelimiter* WeightedRing::Findunit(float) {
  // Behaviour comes with the WeightedRing implementation.
  return {};
}

SectorDelimiter* WeightedRing::CreateSector() {
  // Behaviour comes with the WeightedRing implementation.
  return {};
}

void WeightedRing::Insertfollow(SectorDelimiter*, float, float) {
  // Behaviour comes with the WeightedRing implementation.
}
