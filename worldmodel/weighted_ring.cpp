#include "worldmodel/weighted_ring.h"

#include <cmath>

#include "base/utils.h"

namespace {

// Neighbouring sectors whose weights differ by no more than this are one.
constexpr float kSameWeight = 0.01f;

}  // namespace

void SectorDelimiter::reset() { next = nullptr; }

void SectorDelimiter::init(float agl, float w, SectorDelimiter* pnext) {
  angle = agl;
  weight = w;
  next = pnext;
}

float SectorDelimiter::nextangle() const { return next != nullptr ? next->angle : 180.0f; }

float WeightedRing::Getscale(float s_angle, float e_angle) { return (e_angle - s_angle) / 360.0f; }

void WeightedRing::Reset() {
  curunits = 0;
  headunit = CreateSector();
  tailunit = CreateSector();
  tailunit->init(180.0f, 0.0f, nullptr);
  headunit->init(-180.0f, 0.0f, tailunit);
}

void WeightedRing::Insert(float angle, float spanangle, float weight) {
  if (weight < kSameWeight) return;
  const float s = NormalizeAngle(angle - spanangle / 2);
  InsertSection(s, s + spanangle, weight);
}

void WeightedRing::InsertSection(float s_angle, float e_angle, float weight) {
  const float s = NormalizeAngle(s_angle);
  const float e = s + NormalizeAngle(e_angle - s, 0.0f);
  if (e > 180.0f) {
    insertUnit(-180.0f, e - 360.0f, weight);
    insertUnit(s, 180.0f, weight);
  } else {
    insertUnit(s, e, weight);
  }
}

float WeightedRing::GetTotalWeight() {
  float total = 0;
  for (SectorDelimiter* unit = headunit; unit != nullptr; unit = unit->next) {
    total += Getscale(unit->angle, unit->nextangle()) * unit->weight;
  }
  return total;
}

SectorDelimiter* WeightedRing::Findunit(float angle) {
  for (SectorDelimiter* unit = headunit; unit != nullptr; unit = unit->next) {
    if (unit->nextangle() >= angle) return unit;
  }
  return nullptr;
}

SectorDelimiter* WeightedRing::CreateSector() {
  if (curunits >= kPoolSize) return nullptr;
  SectorDelimiter* unit = &storage[curunits++];
  unit->reset();
  return unit;
}

void WeightedRing::Insertfollow(SectorDelimiter* unit, float agl, float w) {
  if (unit == nullptr) return;
  SectorDelimiter* added = CreateSector();
  if (added == nullptr) return;
  added->init(agl, w, unit->next);
  unit->next = added;
}

void WeightedRing::insertUnit(float sangle, float eangle, float weight) {
  if (!(eangle > sangle)) return;
  // The delimiter whose sector holds sangle: the last one starting at or
  // before it.
  SectorDelimiter* start = headunit;
  while (start->next != nullptr && start->next->angle <= sangle && start->next != tailunit) start = start->next;

  SectorDelimiter* unit = start;
  while (unit != nullptr && eangle > unit->angle) {
    if (weight > unit->weight) {
      const float old = unit->weight;
      const bool beyond = unit->nextangle() > eangle;
      // A raised weight must never spill past eangle: when the pool cannot
      // hold the delimiter that ends it, the sector is left as it was.
      if (unit->angle == sangle) {
        if (!beyond) {
          unit->weight = weight;
        } else if (curunits < kPoolSize) {
          unit->weight = weight;
          Insertfollow(unit, eangle, old);
        }
      } else if (!beyond) {
        Insertfollow(unit, sangle, weight);
      } else if (curunits + 2 <= kPoolSize) {
        Insertfollow(unit, sangle, weight);
        Insertfollow(unit->next, eangle, old);
      }
    }
    unit = unit->next;
    if (unit != nullptr) sangle = unit->angle;
  }

  // Sectors of (nearly) equal weight join, from the start of the walk to
  // where it stopped; the closing delimiter always stays.
  SectorDelimiter* p = start;
  while (p->next != nullptr) {
    SectorDelimiter* n = p->next;
    const bool last = n == unit;
    if (n != tailunit && std::fabs(n->weight - p->weight) <= kSameWeight) {
      p->next = n->next;
    } else {
      p = n;
    }
    if (last) break;
  }
}
