/*
 * Checks Rect. It orders its bounds whatever order they are given in, and builds from a centre and
 * size. It numbers its corners and centre, picks the nearest edge lines, and finds where a ray
 * meets its border.
 */
#include "base/rect.h"

#include <gtest/gtest.h>

namespace {

TEST(Rect, BoundsAreOrdered) {
  // The bounds are given unordered. Top is the smaller y, so TopY is -3 and BottomY is 3.
  const Rect r(5, -5, 3, -3);
  EXPECT_EQ(r.LeftX(), -5.f);
  EXPECT_EQ(r.RightX(), 5.f);
  EXPECT_EQ(r.TopY(), -3.f);
  EXPECT_EQ(r.BottomY(), 3.f);
  EXPECT_TRUE(r.IsWithin(Vector(5, 3))) << "corner included";
  EXPECT_FALSE(r.IsWithin(Vector(5.01f, 0)));
  // Centre (1, 1) with size (-4, 2): the negative width still spans 4, giving corners (-1, 0) and
  // (3, 2).
  const Rect c(Vector(1, 1), Vector(-4, 2));
  EXPECT_EQ(c.TopLeftCorner(), Vector(-1, 0));
  EXPECT_EQ(c.BottomRightCorner(), Vector(3, 2));
  EXPECT_EQ(c.Center(), Vector(1, 1));
  struct Case { int n; Vector p; };
  // Indices 0 to 3 are the corners starting at the top-left, and 4 is the centre. Index 7 gives
  // the same point as 2, and -1 gives (0, 0).
  const Case points[] = {{0, Vector(-1, 0)}, {1, Vector(3, 0)}, {2, Vector(3, 2)}, {3, Vector(-1, 2)},
                         {4, Vector(1, 1)},  {7, Vector(3, 2)}, {-1, Vector(0, 0)}};
  for (const auto& p : points) EXPECT_EQ(c.GetPoint(p.n), p.p) << p.n;
}

TEST(Rect, NearestEdges) {
  const Rect r(-5, 5, -3, 3);
  // y = -2 lies 1 from the top edge y = -3 and 5 from the bottom edge, so the top edge is chosen.
  EXPECT_FLOAT_EQ(r.nearestHEdgeLine(Vector(0, -2)).get_y(0), -3.f);
  EXPECT_FLOAT_EQ(r.nearestHEdgeLine(Vector(0, 2)).get_y(0), 3.f);
  EXPECT_FLOAT_EQ(r.nearestVEdgeLine(Vector(-4, 0)).get_x(0), -5.f);
  EXPECT_FLOAT_EQ(r.nearestVEdgeLine(Vector(4, 0)).get_x(0), 5.f);
  // x = 4.5 is 0.5 from the right edge but 3 from both horizontal edges.
  EXPECT_FLOAT_EQ(r.nearestEdgeLine(Vector(4.5f, 0)).get_x(0), 5.f) << "right edge nearest";
  EXPECT_FLOAT_EQ(r.nearestEdgeLine(Vector(0, 2.5f)).get_y(0), 3.f) << "bottom edge nearest";
}

TEST(Rect, RayIntersection) {
  const Rect r(-5, 5, -3, 3);
  struct Case { Vector origin; float angle; bool hit; Vector at; const char* what; };
  const Case cases[] = {
      {Vector(0, 0), 0.f, true, Vector(5, 0), "from inside: the edge it leaves through"},
      {Vector(0, 0), 45.f, true, Vector(3, 3), "diagonal: right edge crossing is out of span"},
      {Vector(-10, 0), 0.f, true, Vector(-5, 0), "from outside: the nearer edge"},
      {Vector(10, 0), 0.f, false, Vector(0, 0), "pointing away"},
      {Vector(0, 10), 0.f, false, Vector(0, 0), "passing by"},
  };
  for (const auto& c : cases) {
    Vector p(9, 9);
    EXPECT_EQ(r.RayIntersection(Ray(c.origin, c.angle), p), c.hit) << c.what;
    EXPECT_NEAR(p.x, c.at.x, 1e-3f) << c.what;
    EXPECT_NEAR(p.y, c.at.y, 1e-3f) << c.what;
  }
}

}  // namespace
