#pragma once

#include <cmath>

#include "base/vector.h"

// An interval [mean - delta, mean + delta]. Starts zeroed.
class NoiseData {
 public:
  float mean = 0;
  float delta = 0;

  NoiseData() = default;
  NoiseData(float m, float d) : mean(m), delta(d) {}

  float sup() const { return mean + delta; }
  float inf() const { return mean - delta; }
  // Bounds included.
  bool IsWithin(float x) const { return delta >= std::fabs(x - mean); }

  // Replaces this interval by its intersection with other; false when that
  // is empty (the half-width is then negative).
  bool Intersect(const NoiseData& other) {
    const float lo = Max(inf(), other.inf());
    const float hi = Min(sup(), other.sup());
    mean = (lo + hi) / 2;
    delta = (hi - lo) / 2;
    return delta >= 0;
  }
};

// A position with an error radius. Starts zeroed.
class NoiseVector {
 public:
  Vector mean;
  float delta = 0;

  NoiseVector() = default;
  NoiseVector(float x, float y, float d) : mean(x, y), delta(d) {}
};
