#pragma once

#include "base/line.h"
#include "base/ray.h"
#include "base/vector.h"

// An axis-aligned rectangle; the top is the edge with the smaller y.
class Rect {
 public:
  float left_x = 0;
  float right_x = 0;
  float top_y = 0;
  float bottom_y = 0;

  Rect() = default;
  // Each pair of bounds is put into order.
  Rect(float left, float right, float top, float bottom);
  Rect(const Vector& centre, const Vector& size);

  float LeftX() const { return left_x; }
  float RightX() const { return right_x; }
  float TopY() const { return top_y; }
  float BottomY() const { return bottom_y; }
  Vector TopLeftCorner() const { return Vector(left_x, top_y); }
  Vector TopRightCorner() const { return Vector(right_x, top_y); }
  Vector BottomLeftCorner() const { return Vector(left_x, bottom_y); }
  Vector BottomRightCorner() const { return Vector(right_x, bottom_y); }
  Vector Center() const { return Vector((left_x + right_x) / 2, (top_y + bottom_y) / 2); }

  // Inside or on the border.
  bool IsWithin(const Vector& p) const;

  Line LeftEdge() const;
  Line RightEdge() const;
  Line TopEdge() const;
  Line BottomEdge() const;
  Line nearestHEdgeLine(const Vector& p) const;
  Line nearestVEdgeLine(const Vector& p) const;
  Line nearestEdgeLine(const Vector& p) const;

  // The nearest crossing of the ray with an edge, within the edge's span and
  // ahead of the ray; false with point = (0, 0) when there is none.
  bool RayIntersection(const Ray& ray, Vector& point) const;

  // By n modulo 5: top left, top right, bottom right, bottom left, centre;
  // (0, 0) for a negative n.
  Vector GetPoint(int n) const;
};
