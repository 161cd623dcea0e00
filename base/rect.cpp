/*
 * Implements an axis-aligned rectangle held as four bounds, which the constructors keep in order.
 * Edges are built as Lines through pairs of corners, so the left and right edges come out vertical
 * (B = 0). The nearest-edge queries and RayIntersection work on those infinite lines and check the
 * spans themselves.
 */
#include "base/rect.h"

#include <cmath>

Rect::Rect(float left, float right, float top, float bottom)
    : left_x(left), right_x(right), top_y(top), bottom_y(bottom) {
  if (left_x >= right_x) Swap(left_x, right_x);
  if (top_y >= bottom_y) Swap(top_y, bottom_y);
}

Rect::Rect(const Vector& centre, const Vector& size)
    : left_x(centre.x - std::fabs(size.x) / 2),
      right_x(centre.x + std::fabs(size.x) / 2),
      top_y(centre.y - std::fabs(size.y) / 2),
      bottom_y(centre.y + std::fabs(size.y) / 2) {}

bool Rect::IsWithin(const Vector& p) const {
  return left_x <= p.x && p.x <= right_x && top_y <= p.y && p.y <= bottom_y;
}

Line Rect::LeftEdge() const { return Line::LineFromTwoPoints(TopLeftCorner(), BottomLeftCorner()); }
Line Rect::RightEdge() const { return Line::LineFromTwoPoints(TopRightCorner(), BottomRightCorner()); }
Line Rect::TopEdge() const { return Line::LineFromTwoPoints(TopLeftCorner(), TopRightCorner()); }
Line Rect::BottomEdge() const { return Line::LineFromTwoPoints(BottomLeftCorner(), BottomRightCorner()); }

Line Rect::nearestHEdgeLine(const Vector& p) const {
  return std::fabs(bottom_y - p.y) > std::fabs(p.y - top_y) ? TopEdge() : BottomEdge();
}

Line Rect::nearestVEdgeLine(const Vector& p) const {
  return std::fabs(right_x - p.x) > std::fabs(p.x - left_x) ? LeftEdge() : RightEdge();
}

Line Rect::nearestEdgeLine(const Vector& p) const {
  // Ties pick the horizontal edge. Example: a box with x in [0,10] and y in [0,4] and p (5,1)
  // compares 1 with 5, so the top edge is chosen.
  const float to_horizontal = Min(std::fabs(p.y - top_y), std::fabs(bottom_y - p.y));
  const float to_vertical = Min(std::fabs(p.x - left_x), std::fabs(right_x - p.x));
  return to_horizontal > to_vertical ? nearestVEdgeLine(p) : nearestHEdgeLine(p);
}

bool Rect::RayIntersection(const Ray& ray, Vector& point) const {
  struct Edge {
    Line line;
    bool vertical;
  };
  const Edge edges[] = {{LeftEdge(), true}, {RightEdge(), true}, {TopEdge(), false}, {BottomEdge(), false}};
  float kept = -1;
  Vector best(0, 0);
  for (const Edge& e : edges) {
    Vector crossing;
    if (!ray.intersection(e.line, crossing)) continue;
    // Edge lines are infinite, so the crossing must also fall within the edge's span. A ray that
    // hits a corner passes this check for two edges, both at the same distance.
    const bool in_span = e.vertical ? (top_y <= crossing.y && crossing.y <= bottom_y)
                                    : (left_x <= crossing.x && crossing.x <= right_x);
    if (!in_span) continue;
    const float d = ray.DistanceFromOrigin(crossing);
    // kept starts at -1 to mean none found yet. Any accepted distance is non-negative and replaces
    // it.
    if (kept < 0 || d < kept) {
      kept = d;
      best = crossing;
    }
  }
  point = best;
  return kept >= 0;
}

Vector Rect::GetPoint(int n) const {
  if (n < 0) return Vector(0, 0);
  switch (n % 5) {
    case 0: return TopLeftCorner();
    case 1: return TopRightCorner();
    case 2: return BottomRightCorner();
    case 3: return BottomLeftCorner();
    default: return Center();
  }
}
