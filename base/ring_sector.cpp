/*
 * Keeps an uncertain position as one band of distances and up to three bands of bearings around a
 * reference point. Narrowing steps remove bands, invalidate the region once none are left, and put
 * the wider of the first two bands first. GetCenterPos, ShiftCenter and the merge in Diffuse all
 * work from band 0. Diffuse widens both kinds of band.
 */
#include "base/ring_sector.h"

#include <cmath>

namespace {
constexpr float kFar = 1000.0f;  // distance from an empty region
}

RingSector& RingSector::operator=(const RingSector& other) {
  if (this == &other) return *this;
  valid = other.valid;
  // An invalid source leaves this object's bands and radius as they were; only the flag is copied.
  if (other.valid) {
    radius = other.radius;
    angles = other.angles;
  }
  return *this;
}

void RingSector::Set(float r, float dr, AngleDeg angle, AngleDeg dangle) {
  radius = NoiseData(r, dr);
  angles.Reset();
  angles.Add(NoiseData(NormalizeAngle(angle, -180.0f), dangle));
  valid = true;
}

NoiseData RingSector::CreateAngleSector(AngleDeg begin, AngleDeg end) {
  // The counter-clockwise span is taken in [0, 360). Example: 170 to -170 spans 20, giving 180
  // normalised to -180, plus or minus 10.
  const float half = NormalizeAngle(end - begin, 0.0f) / 2;
  return NoiseData(NormalizeAngle(begin + half, -180.0f), half);
}

bool RingSector::IsWithin(AngleDeg bearing) const {
  if (!valid) return false;
  for (int i = 0; i < angles.Num_datas(); ++i) {
    const NoiseData& band = angles.Data(i);
    if (band.delta > AngleDifference(band.mean, bearing)) return true;
  }
  return false;
}

bool RingSector::IsWithin(AngleDeg bearing, float distance) const {
  return IsWithin(bearing) && radius.IsWithin(distance);
}

bool RingSector::Isthrough(AngleDeg bearing, float distance) const {
  if (!valid || radius.inf() > distance) return false;
  for (int i = 0; i < angles.Num_datas(); ++i) {
    const NoiseData& band = angles.Data(i);
    if (band.delta >= AngleDifference(band.mean, bearing)) return true;
  }
  return false;
}

void RingSector::removeBand(int i) {
  const int last = angles.Num_datas() - 1;
  // The last band moves into slot i. Every loop that removes bands walks its indices downward, so
  // the moved band has already been handled.
  if (i != last) angles.Data(i) = angles.Data(last);
  angles.RmTail(1);
}

void RingSector::widestFirst() {
  if (angles.IsEmpty()) {
    valid = false;
    return;
  }
  if (angles.Num_datas() >= 2 && angles.Data(0).delta < angles.Data(1).delta)
    Swap(angles.Data(0), angles.Data(1));
}

void RingSector::MinusRadius(float min, float max) {
  if (!valid) return;
  const float hi = Min(radius.sup(), max);
  const float lo = Max(radius.inf(), min);
  if (lo > hi) {
    valid = false;
    return;
  }
  radius = NoiseData((lo + hi) / 2, (hi - lo) / 2);
}

void RingSector::Intersect(NoiseData r, NoiseData a) {
  if (!valid) return;
  // When the half-widths add up to no more than the gap between centres, there is no overlap, and
  // touching counts as none. This also guarantees that the radius intersection below is not empty.
  if (radius.delta + r.delta <= std::fabs(r.mean - radius.mean)) {
    angles.Reset();
    valid = false;
    return;
  }
  radius.Intersect(r);
  for (int i = angles.Num_datas() - 1; i >= 0; --i) {
    NoiseData& band = angles.Data(i);
    // Bring the two centres within half a turn of each other; a raised a
    // stays raised for the bands that follow.
    const float d = a.mean - band.mean;
    // Example: a band of 170 ± 10 and a = -175 ± 10 give d = -345. a moves to 185, and the overlap
    // [175, 180] becomes 177.5 ± 2.5.
    if (d < -180.0f) {
      a.mean += 360.0f;
    } else if (d > 180.0f) {
      band.mean += 360.0f;
    }
    if (band.Intersect(a)) {
      band.mean = NormalizeAngle(band.mean, -180.0f);
    } else {
      removeBand(i);
    }
  }
  widestFirst();
}

namespace {

// A piece cut from a band can never be wider than the band; a wider result
// is the counter-clockwise arc wrapping to a full turn because the piece's
// two ends coincide up to rounding, so the piece is empty.
NoiseData pieceOf(const NoiseData& band, AngleDeg begin, AngleDeg end) {
  NoiseData piece = RingSector::CreateAngleSector(begin, end);
  if (piece.delta > band.delta) piece = NoiseData(NormalizeAngle(begin, -180.0f), 0.0f);
  return piece;
}

}  // namespace

void RingSector::MinusAngle(const NoiseData& s) {
  if (!valid) return;
  for (int i = angles.Num_datas() - 1; i >= 0; --i) {
    const NoiseData band = angles.Data(i);
    const float dif = AngleDifference(band.mean, s.mean);
    if (dif >= s.delta + band.delta) continue;  // no overlap
    if (s.delta >= band.delta + dif) {          // s covers the band
      removeBand(i);
      continue;
    }
    if (band.delta >= s.delta + dif) {  // s inside the band: split
      // Example: the band 0 ± 30 minus 0 ± 10 keeps 20 ± 10, which is appended, and -20 ± 10,
      // which stays in place. When three bands are already held, Add ignores the appended piece.
      angles.Add(pieceOf(band, s.mean + s.delta, band.mean + band.delta));
      angles.Data(i) = pieceOf(band, band.mean - band.delta, s.mean - s.delta);
      continue;
    }
    // s overlaps one end of the band.
    if (NormalizeAngle(s.mean - band.mean, -180.0f) <= 0) {
      angles.Data(i) = pieceOf(band, s.mean + s.delta, band.mean + band.delta);
    } else {
      angles.Data(i) = pieceOf(band, band.mean - band.delta, s.mean - s.delta);
    }
  }
  widestFirst();
}

void RingSector::Diffuse(float t, float v) {
  if (!valid) return;
  const float g = t * v;
  // g is the distance covered. Capping the half-width at the mean keeps the near bound from going
  // negative. Example: 10 ± 1 with t = 2 and v = 1 becomes 10 ± 3, and the bearings widen by about
  // 11.5 degrees.
  radius.delta = Min(radius.mean, radius.delta + g);

  // At the reference point itself every bearing is possible once anything
  // moves; the quotient below would be infinite or undefined there.
  float widen = 0.0f;
  if (radius.mean > 0) widen = Rad2Deg(g / radius.mean);
  if (!std::isfinite(widen) || radius.mean <= 0) widen = g > 0 ? 180.0f : 0.0f;
  for (int i = 0; i < angles.Num_datas(); ++i) angles.Data(i).delta += widen;

  for (int i = angles.Num_datas() - 1; i >= 1; --i) {
    NoiseData& first = angles.Data(0);
    const NoiseData band = angles.Data(i);
    const float dif = AngleDifference(band.mean, first.mean);
    // Merging walks down from the last band and stops at the first band that does not overlap band
    // 0. Each merge drops the band just merged, because that band is always the last one.
    if (band.delta + first.delta <= dif) break;
    // The first band becomes the smallest arc covering both (they overlap).
    const float offset = NormalizeAngle(band.mean - first.mean, -180.0f);
    const float lo = Min(-first.delta, offset - band.delta);
    const float hi = Max(first.delta, offset + band.delta);
    first.mean = NormalizeAngle(first.mean + (lo + hi) / 2, -180.0f);
    first.delta = (hi - lo) / 2;
    angles.RmTail(1);
  }
}

float RingSector::Dist(AngleDeg bearing, float dist) const {
  if (!valid) return kFar;
  float best = kFar;
  for (int i = 0; i < angles.Num_datas(); ++i) {
    const NoiseData& band = angles.Data(i);
    const float e = AngleDifference(band.mean, bearing) - band.delta;
    float candidate;
    // Inside the bearing band only the radial gap counts. Otherwise p and s split the point along
    // and across the nearer band edge, and the distance is measured to that edge's stretch from
    // inf to sup. Example: band 0 ± 10, radius [5, 15] and a point at bearing 40, distance 10 give
    // e = 30 and p ≈ 8.66, which is in range, so the result is 5.
    if (e <= 0) {
      if (dist < radius.inf()) {
        candidate = radius.inf() - dist;
      } else if (dist > radius.sup()) {
        candidate = dist - radius.sup();
      } else {
        return 0.0f;
      }
    } else {
      const float p = dist * Cos(e);
      const float s = dist * Sin(e);
      if (p < radius.inf()) {
        candidate = std::sqrt(s * s + (radius.inf() - p) * (radius.inf() - p));
      } else if (p > radius.sup()) {
        candidate = std::sqrt(s * s + (p - radius.sup()) * (p - radius.sup()));
      } else {
        candidate = s;
      }
    }
    best = Min(best, candidate);
  }
  return best;
}

float RingSector::Dist(const Vector& point) const { return Dist(point.Angle(), point.mod()); }

Vector RingSector::GetCenterPos() const {
  if (!valid) return Vector(0, 0);
  return Polar2Vector(radius.mean, angles.Data(0).mean);
}

void RingSector::ShiftCenter(const Vector& offset) {
  // Works on an invalid region too; without a bearing band the bearing of
  // the centre is taken as 0 and only the distance is kept.
  const float bearing = angles.IsEmpty() ? 0.0f : angles.Data(0).mean;
  const Vector v = Polar2Vector(radius.mean, bearing) - offset;
  radius.mean = v.mod();
  if (!angles.IsEmpty()) angles.Data(0).mean = v.Angle();
}

float RingSector::extremeBearing(AngleDeg target) const {
  const bool toward_zero = target == 0;
  float a = toward_zero ? 180.0f : 0.0f;
  for (int i = 0; i < angles.Num_datas(); ++i) {
    const NoiseData& band = angles.Data(i);
    // True when target lies counter-clockwise from the band's lower bound and within the band's
    // full width.
    if (NormalizeAngle(target - band.inf(), 0.0f) < 2 * band.delta) return target;
    const float lo = std::fabs(NormalizeAngle(band.inf(), -180.0f));
    const float hi = std::fabs(NormalizeAngle(band.sup(), -180.0f));
    a = toward_zero ? Min(a, Min(lo, hi)) : Max(a, Max(lo, hi));
  }
  return a;
}

float RingSector::Getmin_x() const {
  if (!valid) return 0.0f;
  const float a = extremeBearing(180.0f);
  // When a is at most 90 its cosine is positive, so the nearer radius gives the smaller x; beyond
  // 90 the farther radius does.
  return Cos(a) * (a <= 90 ? radius.inf() : radius.sup());
}

float RingSector::Getmax_x() const {
  if (!valid) return 0.0f;
  const float a = extremeBearing(0.0f);
  return Cos(a) * (a <= 90 ? radius.sup() : radius.inf());
}

float RingSector::GetArea() const {
  float sum = 0;
  for (int i = 0; i < angles.Num_datas(); ++i) sum += angles.Data(i).delta;
  // This is the exact area of an annular sector: the total angle 2Σδ in radians, times the radial
  // width 2·radius.delta, times the mean radius.
  return Deg2Rad(sum) * 4 * radius.mean * radius.delta;
}
