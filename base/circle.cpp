/*
 * Models a circle by its centre and radius, keeping the radius non-negative through setRadius,
 * which setCircle also uses. Circle-circle crossings are worked out in double and rounded to the
 * float Vector only when they are written out.
 */
#include "base/circle.h"

#include <cmath>
#include <numbers>

bool Circle::setRadius(double r) {
  if (r > 0) {
    m_dRadius = r;
    return true;
  }
  m_dRadius = 0;
  return false;
}

bool Circle::setCircle(const Vector& p, double r) {
  setCenter(p);
  return setRadius(r);
}

bool Circle::isInside(const Vector& p) const { return m_dRadius > (p - m_posCenter).mod(); }

double Circle::getCircumference() const { return 2 * std::numbers::pi * m_dRadius; }

double Circle::getArea() const { return std::numbers::pi * m_dRadius * m_dRadius; }

int Circle::getIntersectionPoints(const Circle& other, Vector& p1, Vector& p2) const {
  const double cx = m_posCenter.x;
  const double cy = m_posCenter.y;
  const double dx = static_cast<double>(other.m_posCenter.x) - cx;
  const double dy = static_cast<double>(other.m_posCenter.y) - cy;
  const double d = std::sqrt(dx * dx + dy * dy);
  if (d == 0) {
    // No direction between the centres: report no crossing instead of
    // dividing by zero.
    p1 = m_posCenter;
    p2 = m_posCenter;
    return 0;
  }
  const double ux = dx / d;
  const double uy = dy / d;
  const double r1 = m_dRadius;
  const double r2 = other.m_dRadius;
  // a is how far along the line of centres the chord's foot lies from this centre, and h is half
  // the chord. Example: r1 = r2 = 5 with centres (0,0) and (6,0) gives a = 3, rest = 16 and h = 4,
  // so p1 = (3,4), p2 = (3,-4), and 2 is returned.
  const double a = (r1 * r1 + d * d - r2 * r2) / (2 * d);
  const double rest = r1 * r1 - a * a;
  const double h = rest > 0 ? std::sqrt(rest) : 0;
  const double fx = cx + a * ux;
  const double fy = cy + a * uy;
  p1 = Vector(static_cast<float>(fx - h * uy), static_cast<float>(fy + h * ux));
  p2 = Vector(static_cast<float>(fx + h * uy), static_cast<float>(fy - h * ux));
  if (rest < 0) return 0;
  return rest != 0 ? 2 : 1;
}
