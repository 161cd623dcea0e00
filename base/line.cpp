/*
 * Implements lines of the form A x + B y + C = 0. Factories build them from two points, from a
 * ray, or as a perpendicular bisector. Most queries come down to intersection: with the
 * perpendicular through a point for projection, or with a ray's own carrier line. The ahead test
 * for rays comes from Ray::InRightDir.
 */
#include "base/line.h"

#include <cmath>

#include "base/ray.h"

Line::Line(const Ray& ray) { *this = LineFromRay(ray); }

Line Line::LineFromTwoPoints(const Vector& p1, const Vector& p2) {
  const float dx = p2.x - p1.x;
  Line l;
  // A change in x below 0.001 counts as vertical. Example: (0,0) and (2,4) give A = -2, B = 1, C =
  // 0, the line y = 2x.
  if (std::fabs(dx) < 0.001f) {
    l.A = 1;
    l.B = 0;
  } else {
    l.A = -(p2.y - p1.y) / dx;
    l.B = 1;
  }
  l.C = -(l.A * p2.x + l.B * p2.y);
  return l;
}

Line Line::LineFromRay(const Ray& ray) {
  return LineFromTwoPoints(ray.origin, ray.origin + ray.direction);
}

Line Line::LineFromRay(const Vector& origin, AngleDeg angle) { return LineFromRay(Ray(origin, angle)); }

Line Line::LineFrompline(const Vector& p1, const Vector& p2) {
  // Every point equidistant from p1 and p2 satisfies this. For p1 (0,0) and p2 (2,0) it is 4x - 4
  // = 0, so x = 1.
  return Line(2 * (p2.x - p1.x), 2 * (p2.y - p1.y),
              p1.x * p1.x - p2.x * p2.x + p1.y * p1.y - p2.y * p2.y);
}

// The normal (B, -A) is at right angles to (A, B), and C is chosen so that p satisfies the
// equation.
Line Line::perpendicular(const Vector& p) const { return Line(B, -A, A * p.y - B * p.x); }

Vector Line::ProjectPoint(const Vector& p) const { return intersection(perpendicular(p)); }

float Line::dist(const Vector& p) const {
  return std::fabs(A * p.x + B * p.y + C) / std::sqrt(A * A + B * B);
}

float Line::dist2(const Vector& p) const {
  const float e = A * p.x + B * p.y + C;
  return e * e / (A * A + B * B);
}

float Line::get_y(float x) const { return B == 0 ? 0.0f : (-A * x - C) / B; }

float Line::get_x(float y) const { return A == 0 ? 0.0f : (-B * y - C) / A; }

bool Line::SameSlope(const Line& l) const {
  if (B == 0 && l.B == 0) return true;
  if (B == 0 || l.B == 0) return false;
  return A / B == l.A / l.B;
}

Vector Line::intersection(const Line& l) const {
  // Checked first so that the general formula's denominator is never zero. A vertical line gives
  // its x straight from -C/A.
  if (SameSlope(l)) return Vector(0, 0);
  float x;
  float y;
  if (B == 0) {
    x = -C / A;
    y = l.get_y(x);
  } else if (l.B == 0) {
    x = -l.C / l.A;
    y = get_y(x);
  } else {
    x = (C * l.B - B * l.C) / (l.A * B - A * l.B);
    y = get_y(x);
  }
  return Vector(x, y);
}

bool Line::RayIntersection(const Ray& ray, Vector& point) const {
  const Line rl(ray);
  // Testing the slope first keeps intersection's (0, 0) for parallel lines from being reported.
  // The crossing lies on the ray's own line, so the 20-degree direction test only tells ahead from
  // behind.
  if (SameSlope(rl)) return false;
  point = intersection(rl);
  return ray.InRightDir(point);
}

bool Line::InBetween(const Vector& p, const Vector& e1, const Vector& e2) const {
  const Vector q = ProjectPoint(p);
  const float span = e1.dist2(e2);
  // Squared distances avoid square roots. The projection counts as between when it is no farther
  // from either end than the ends are from each other. Example: e1 (0,0), e2 (4,0), q (5,0) gives
  // 25 > 16, so false.
  return q.dist2(e1) <= span && q.dist2(e2) <= span;
}

bool Line::HalfPlaneTest(const Vector& p) const {
  if (B == 0) return p.x < -C / A;
  return p.y > get_y(p.x);
}

int Line::CircleIntersect(float r, const Vector& centre, Vector& s1, Vector& s2) const {
  s1 = Vector(0, 0);
  s2 = Vector(0, 0);
  float u1 = 0;
  float u2 = 0;
  if (std::fabs(A) > 0.001f) {
    const float ba = B / A;
    const float ca = C / A + centre.x;
    const int n = QuadraticFormula(ba * ba + 1, 2 * (ca * ba - centre.y),
                                   ca * ca - r * r + centre.y * centre.y, u1, u2);
    if (n >= 1) s1 = Vector(-(B * u1 + C) / A, u1);
    if (n == 2) s2 = Vector(-(B * u2 + C) / A, u2);
    return n;
  }
  if (B == 0) return 0;  // not a line
  const float y = -C / B;
  const float cb = C / B + centre.y;
  const int n = QuadraticFormula(1, -2 * centre.x, centre.x * centre.x + cb * cb - r * r, u1, u2);
  if (n >= 1) s1 = Vector(u1, y);
  if (n == 2) s2 = Vector(u2, y);
  return n;
}

// The tolerance applies to the unscaled residual, so the distance it allows shrinks as A and B
// grow.
bool Line::PointOnLine(float x, float y) const { return std::fabs(A * x + B * y + C) < 0.001f; }

AngleDeg Line::angle() const { return ATan(-A / B); }

Vector Line::GetClosestPtInBetween(const Vector& p, const Vector& e1, const Vector& e2) const {
  if (InBetween(p, e1, e2)) return ProjectPoint(p);
  return e2.dist2(p) > e1.dist2(p) ? e1 : e2;
}

bool Line::IsPtCloserToPtOnLine(const Vector& p1, const Vector& p2, const Vector& target) const {
  return ProjectPoint(p2).dist2(target) > ProjectPoint(p1).dist2(target);
}
