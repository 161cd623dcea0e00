#pragma once

#include "base/utils.h"
#include "base/vector.h"

class Line;

// A half-line. The angle is kept exactly as given (a ray made from 370
// degrees reports 370); the direction is of unit length.
class Ray {
 public:
  Vector origin;
  Vector direction;
  float angle;

  Ray();
  Ray(const Vector& orig, AngleDeg ang);
  Ray(const Vector& orig, const Vector& dir);

  void SetValues(const Vector& orig, AngleDeg ang);
  void SetValues(const Vector& orig, const Vector& dir);

  AngleDeg Dir() const { return angle; }
  Vector GetOrigin() const { return origin; }
  Vector GetPoint(float t) const { return origin + direction * t; }
  void Normalize() { direction.Normalize(); }

  float DistanceFromOrigin(const Vector& p) const;
  // Angle in [0, 180] between the ray and the direction from its origin to p.
  AngleDeg StrechAngle(const Vector& p) const;

  // Tolerance of the direction tests, constant whatever the distance.
  float Allowed_AngleDiff(float distance) const;
  float Allowed_AngleDiff(const Vector& p) const;

  bool InRightDir(AngleDeg ang) const;
  bool InOppositeDir(AngleDeg ang) const;
  bool InRightDir(const Vector& p) const;
  bool InOppositeDir(const Vector& p) const;

  bool InLeft(const Vector& p) const;
  bool InRight(const Vector& p) const;
  bool InLeft(AngleDeg ang) const;
  bool InRight(AngleDeg ang) const;

  // Only the distance to the carrier line is tested, so points on the line
  // behind the origin pass too.
  bool OnRay(const Vector& p) const;
  Vector GetClosestPoint(const Vector& p) const;
  float GetClosestPointParam(const Vector& p) const;

  // Ray parameter at which the carrier line meets the line; not finite for a
  // parallel line.
  float intersection(const Line& line) const;
  bool intersection(const Line& line, Vector& point) const;
  bool intersection(const Ray& other, Vector& point) const;

  // Crossings with the circle of radius r round centre: 2 when both lie
  // ahead (nearer in s1), 1 when only the far one does (in both), else 0.
  int CircleIntersect(float r, const Vector& centre, Vector& s1, Vector& s2) const;
};
