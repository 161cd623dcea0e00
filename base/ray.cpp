/*
 * Implements a half-line held as an origin, a unit direction and an angle in degrees, which
 * SetValues keeps in step. Direction and side tests compare bearings normalised to within half a
 * turn of the ray's angle, using a fixed 20-degree tolerance. Queries that involve lines turn the
 * ray into a Line and hand the work to it.
 */
#include "base/ray.h"

#include <cmath>

#include "base/line.h"

namespace {
constexpr float kDirTolerance = 20.0f;  // degrees
}

Ray::Ray() : origin(0, 0), direction(1, 0), angle(0) {}

Ray::Ray(const Vector& orig, AngleDeg ang) { SetValues(orig, ang); }

Ray::Ray(const Vector& orig, const Vector& dir) { SetValues(orig, dir); }

void Ray::SetValues(const Vector& orig, AngleDeg ang) {
  origin = orig;
  angle = ang;
  direction = Polar2Vector(1.0f, ang);
}

void Ray::SetValues(const Vector& orig, const Vector& dir) {
  origin = orig;
  direction = dir;
  direction.Normalize();
  angle = dir.Angle();
}

float Ray::DistanceFromOrigin(const Vector& p) const { return (p - origin).mod(); }

AngleDeg Ray::StrechAngle(const Vector& p) const {
  // Example: a ray at 170 degrees and a point at bearing -170 give a difference of -340, which
  // normalises to 20.
  return std::fabs(NormalizeAngle((p - origin).Angle() - angle, -180.0f));
}

float Ray::Allowed_AngleDiff(float) const { return kDirTolerance; }
float Ray::Allowed_AngleDiff(const Vector&) const { return kDirTolerance; }

bool Ray::InRightDir(AngleDeg ang) const {
  return std::fabs(NormalizeAngle(ang - angle, -180.0f)) < kDirTolerance;
}

bool Ray::InOppositeDir(AngleDeg ang) const {
  return std::fabs(NormalizeAngle(ang - angle + 180.0f, -180.0f)) < kDirTolerance;
}

bool Ray::InRightDir(const Vector& p) const { return InRightDir((p - origin).Angle()); }
bool Ray::InOppositeDir(const Vector& p) const { return InOppositeDir((p - origin).Angle()); }

bool Ray::InLeft(const Vector& p) const {
  // A difference of exactly 0 counts as not left, so InRight also accepts points straight ahead.
  return NormalizeAngle(NormalizeAngle((p - origin).Angle(), -180.0f) - angle, -180.0f) < 0;
}
bool Ray::InRight(const Vector& p) const { return !InLeft(p); }

bool Ray::InLeft(AngleDeg ang) const { return NormalizeAngle(ang - angle, -180.0f) < 0; }
bool Ray::InRight(AngleDeg ang) const { return NormalizeAngle(ang - angle, -180.0f) >= 0; }

bool Ray::OnRay(const Vector& p) const {
  const Vector v = p - origin;
  // The length times the sine of the bearing offset is the distance from p to the carrier line.
  return std::fabs(v.mod() * Sin(v.Angle() - angle)) < 0.001f;
}

Vector Ray::GetClosestPoint(const Vector& p) const {
  const Vector q = Line(*this).ProjectPoint(p);
  return OnRay(q) ? q : origin;
}

float Ray::GetClosestPointParam(const Vector& p) const {
  // This is the signed length of p's projection on the direction, negative behind the origin.
  // Example: a point at distance 10 and 60 degrees off gives 5.
  return DistanceFromOrigin(p) * Cos(StrechAngle(p));
}

float Ray::intersection(const Line& line) const {
  // Solves A(ox + t dx) + B(oy + t dy) + C = 0 for t. With a unit direction, t is the distance
  // along the ray.
  return (-line.C - line.A * origin.x - line.B * origin.y) /
         (line.A * direction.x + line.B * direction.y);
}

bool Ray::intersection(const Line& line, Vector& point) const {
  return line.RayIntersection(*this, point);
}

bool Ray::intersection(const Ray& other, Vector& point) const {
  const Line mine(*this);
  const Line theirs(other);
  if (mine.SameSlope(theirs)) return false;
  point = mine.intersection(theirs);
  return InRightDir(point) && other.InRightDir(point);
}

int Ray::CircleIntersect(float r, const Vector& centre, Vector& s1, Vector& s2) const {
  const Vector rel = origin - centre;
  const float a = direction.mod2();
  if (a == 0.0f) return 0;  // a ray without direction meets nothing
  const float b = 2.0f * (rel.x * direction.x + rel.y * direction.y);
  const float c = rel.mod2() - r * r;
  const float disc = b * b - 4.0f * a * c;
  if (disc < 0.0f) return 0;
  const float root = std::sqrt(disc);
  // Example: origin (0,0), direction (1,0), centre (5,0), r = 2 give b = -10, c = 21 and disc =
  // 16, so t = 3 and 7, s1 = (3,0) and s2 = (7,0). An origin inside the circle makes t1 negative
  // and leaves only the far point. A t of exactly 0 counts as behind.
  float t1 = (-b - root) / (2.0f * a);
  float t2 = (-b + root) / (2.0f * a);
  if (t1 > t2) Swap(t1, t2);
  if (t1 > 0.0f) {
    s1 = GetPoint(t1);
    s2 = GetPoint(t2);
    return 2;
  }
  if (t2 > 0.0f) {
    s1 = GetPoint(t2);
    s2 = s1;
    return 1;
  }
  return 0;
}
