#pragma once

#include "base/index.h"
#include "base/noise_data.h"
#include "base/utils.h"
#include "base/vector.h"

// An uncertain position relative to a reference point: a band of distances
// times up to three bands of bearings (centres in [-180, 180), half-widths
// in degrees). Whenever bands may be reordered, the first is made at least as
// wide as the second. An invalid region answers every question with its
// "nothing" value.
class RingSector {
 public:
  bool valid = false;
  NoiseData radius;
  Index<NoiseData, 3> angles;

  RingSector() = default;
  RingSector(const RingSector& other) = default;
  // Copies valid; copies the bands only from a valid source.
  RingSector& operator=(const RingSector& other);

  // One distance band and one bearing band; the centre is normalised.
  void Set(float r, float dr, AngleDeg angle, AngleDeg dangle);
  bool IsValid() const { return valid; }
  void ForceInValid() { valid = false; }

  // The band covering the counter-clockwise arc from begin to end.
  static NoiseData CreateAngleSector(AngleDeg begin, AngleDeg end);

  // Strictly inside some bearing band.
  bool IsWithin(AngleDeg bearing) const;
  bool IsWithin(AngleDeg bearing, float distance) const;
  bool Isthrough(AngleDeg bearing, float distance) const;

  // Clips the distance band to [min, max]; an empty result invalidates.
  void MinusRadius(float min, float max);
  // Keeps only what lies in both the distance band r and the bearing band a.
  void Intersect(NoiseData r, NoiseData a);
  // Removes the bearing band s (a band strictly inside splits in two).
  void MinusAngle(const NoiseData& s);
  // Grows the region by what a player moving at speed v covers in t cycles,
  // merging bearing bands that come to overlap the first.
  void Diffuse(float t, float v);

  // Distance from a point to the region (0 inside, 1000 when invalid).
  float Dist(AngleDeg bearing, float distance) const;
  float Dist(const Vector& point) const;

  Vector GetCenterPos() const;
  void ShiftCenter(const Vector& offset);
  float Getmin_x() const;
  float Getmax_x() const;
  float GetArea() const;

 private:
  // The absolute bearing of the band bound nearest to target (0 or 180), or
  // target itself when a band contains it.
  AngleDeg extremeBearing(AngleDeg target) const;
  void removeBand(int i);
  void widestFirst();
};
