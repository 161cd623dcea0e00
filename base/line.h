#pragma once

#include "base/utils.h"
#include "base/vector.h"

class Ray;

// The line A x + B y + C = 0. Lines made from two points have B = 1 and
// A = -slope, or A = 1 and B = 0 when vertical.
class Line {
 public:
  float A;
  float B;
  float C;

  Line() : A(0), B(0), C(0) {}
  Line(float a, float b, float c) : A(a), B(b), C(c) {}
  explicit Line(const Ray& ray);

  // Factories; the result must be used (they do not change a line).
  [[nodiscard]] static Line LineFromTwoPoints(const Vector& p1, const Vector& p2);
  [[nodiscard]] static Line LineFromRay(const Ray& ray);
  [[nodiscard]] static Line LineFromRay(const Vector& origin, AngleDeg angle);
  // The perpendicular bisector of p1 p2.
  [[nodiscard]] static Line LineFrompline(const Vector& p1, const Vector& p2);

  // The line through p at right angles to this one.
  Line perpendicular(const Vector& p) const;
  Vector ProjectPoint(const Vector& p) const;
  float dist(const Vector& p) const;
  float dist2(const Vector& p) const;
  // The other coordinate on the line; 0 when the line runs parallel to the
  // asked axis.
  float get_y(float x) const;
  float get_x(float y) const;

  // Exact comparison of slopes, no tolerance.
  bool SameSlope(const Line& l) const;
  // The crossing; (0, 0) for lines of the same slope.
  Vector intersection(const Line& l) const;
  // Writes the crossing with the ray's line into point whenever the lines are
  // not parallel; true only when it lies ahead of the ray.
  bool RayIntersection(const Ray& ray, Vector& point) const;
  bool InBetween(const Vector& p, const Vector& e1, const Vector& e2) const;
  bool HalfPlaneTest(const Vector& p) const;
  int CircleIntersect(float r, const Vector& centre, Vector& s1, Vector& s2) const;
  bool PointOnLine(float x, float y) const;
  AngleDeg angle() const;
  Vector GetClosestPtInBetween(const Vector& p, const Vector& e1, const Vector& e2) const;
  bool IsPtCloserToPtOnLine(const Vector& p1, const Vector& p2, const Vector& target) const;
};
