#pragma once

#include "base/vector.h"

class Circle {
 public:
  Vector m_posCenter;
  double m_dRadius;

  Circle() : m_posCenter(-1000, -1000), m_dRadius(0) {}
  // A radius that is not positive is stored as 0.
  Circle(const Vector& centre, double r) : m_posCenter(centre), m_dRadius(0) { setRadius(r); }

  void setCenter(const Vector& p) { m_posCenter = p; }
  // Stores r and returns true when r > 0; otherwise stores 0, false.
  bool setRadius(double r);
  bool setCircle(const Vector& p, double r);
  Vector getCenter() const { return m_posCenter; }
  double getRadius() const { return m_dRadius; }

  // Strictly inside: a point on the rim is outside.
  bool isInside(const Vector& p) const;
  double getCircumference() const;
  double getArea() const;

  // Crossings with another circle: 0 (p1, p2 both the foot point of the
  // chord), 1 (touching) or 2. Concentric circles give 0 with both points on
  // the centre.
  int getIntersectionPoints(const Circle& other, Vector& p1, Vector& p2) const;
};
