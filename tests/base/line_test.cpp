/*
 * Checks Line, held as the coefficients of Ax + By + C = 0. The tests cover construction from two
 * points, from a ray and as a perpendicular bisector; coordinate lookups, distances, projection
 * and half-plane sides; line-line and ray-line intersections; segment-between tests; and
 * intersections with a circle, including degenerate inputs.
 */
#include "base/line.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/ray.h"

namespace {

// Compares both coordinates within tol. what labels the failing case.
void ExpectNear(const Vector& got, const Vector& want, const char* what, float tol = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tol) << what;
  EXPECT_NEAR(got.y, want.y, tol) << what;
}

TEST(Line, FromTwoPoints) {
  struct Case { Vector p1, p2; float A, B, C; const char* what; };
  const Case cases[] = {
      {Vector(2, 0), Vector(2, 5), 1, 0, -2, "vertical"},
      {Vector(2, 0), Vector(2.0005f, 5), 1, 0, -2.0005f, "nearly vertical: through the second point"},
      {Vector(0, 1), Vector(2, 5), -2, 1, -1, "y = 2x + 1"},
      {Vector(0, 3), Vector(4, 3), 0, 1, -3, "horizontal"},
  };
  for (const auto& c : cases) {
    const Line l = Line::LineFromTwoPoints(c.p1, c.p2);
    EXPECT_FLOAT_EQ(l.A, c.A) << c.what;
    EXPECT_FLOAT_EQ(l.B, c.B) << c.what;
    EXPECT_FLOAT_EQ(l.C, c.C) << c.what;
  }
  // A 45-degree ray through (0, 1) gives the line y = x + 1, so at x = 2 the value is 3.
  const Line fromRay(Ray(Vector(0, 1), 45.f));
  EXPECT_NEAR(fromRay.get_y(2.f), 3.f, 1e-3f);
  // The perpendicular bisector of (0, 0) and (2, 0) is x = 1 for every y.
  const Line bisector = Line::LineFrompline(Vector(0, 0), Vector(2, 0));
  EXPECT_NEAR(bisector.get_x(7.f), 1.f, 1e-5f);
}

TEST(Line, CoordinatesDistancesAndSides) {
  const Line l(-2, 1, -1);  // y = 2x + 1
  EXPECT_FLOAT_EQ(l.get_y(3.f), 7.f);
  EXPECT_FLOAT_EQ(l.get_x(7.f), 3.f);
  EXPECT_FLOAT_EQ(Line(1, 0, -2).get_y(1.f), 0.f) << "vertical: no y";
  EXPECT_FLOAT_EQ(Line(0, 1, -2).get_x(1.f), 0.f) << "horizontal: no x";
  // The distance of the origin from y = 2x + 1 is |C| / sqrt(A² + B²) = 1 / sqrt(5), and its
  // square is 0.2.
  EXPECT_NEAR(l.dist(Vector(0, 0)), 1.f / std::sqrt(5.f), 1e-6f);
  EXPECT_NEAR(l.dist2(Vector(0, 0)), 0.2f, 1e-6f);
  ExpectNear(l.ProjectPoint(Vector(0, 0)), Vector(-0.4f, 0.2f), "foot of the perpendicular");
  EXPECT_TRUE(l.HalfPlaneTest(Vector(0, 5)));
  EXPECT_FALSE(l.HalfPlaneTest(Vector(0, -5)));
  EXPECT_TRUE(Line(1, 0, -2).HalfPlaneTest(Vector(1, 0))) << "vertical: left of x = 2";
  EXPECT_TRUE(l.PointOnLine(1, 3));
  // The slope is 2, so the angle is ATan(2).
  EXPECT_NEAR(l.angle(), ATan(2.f), 1e-5f);
}

TEST(Line, IntersectionOfLines) {
  struct Case { Line a, b; Vector at; const char* what; };
  const Case cases[] = {
      {Line(-2, 1, -1), Line(-2, 1, 5), Vector(0, 0), "parallel lines meet at the origin"},
      {Line(1, 0, -2), Line(1, 0, 3), Vector(0, 0), "two vertical lines"},
      {Line(1, 0, -2), Line(0, 1, -3), Vector(2, 3), "this one vertical"},
      {Line(0, 1, -3), Line(1, 0, -2), Vector(2, 3), "the other vertical"},
      {Line(-1, 1, 0), Line(1, 1, -4), Vector(2, 2), "general"},
  };
  for (const auto& c : cases) ExpectNear(c.a.intersection(c.b), c.at, c.what);
  // SameSlope compares slopes exactly, so a difference of 0.0001 already counts as different.
  EXPECT_FALSE(Line(-2, 1, 0).SameSlope(Line(-2.0001f, 1, 0))) << "no tolerance";
}

TEST(Line, RayIntersectionAndBetween) {
  const Line x5(1, 0, -5);
  Vector p;
  EXPECT_TRUE(x5.RayIntersection(Ray(Vector(0, 0), 0.f), p));
  ExpectNear(p, Vector(5, 0), "ahead");
  EXPECT_FALSE(x5.RayIntersection(Ray(Vector(0, 0), 180.f), p));
  p = Vector(9, 9);
  // When there is no crossing, p keeps its prior value (9, 9).
  EXPECT_FALSE(Line(0, 1, -1).RayIntersection(Ray(Vector(0, 0), 0.f), p)) << "parallel";
  EXPECT_EQ(p, Vector(9, 9));

  const Line axis(0, 1, 0);
  // The point is projected onto the line, and its foot must lie between the two points, with the
  // ends included.
  EXPECT_TRUE(axis.InBetween(Vector(1, 3), Vector(0, 0), Vector(2, 0)));
  EXPECT_TRUE(axis.InBetween(Vector(2, 3), Vector(0, 0), Vector(2, 0))) << "ends included";
  EXPECT_FALSE(axis.InBetween(Vector(3, 3), Vector(0, 0), Vector(2, 0)));
  ExpectNear(axis.GetClosestPtInBetween(Vector(1, 3), Vector(0, 0), Vector(2, 0)), Vector(1, 0), "between");
  // A foot outside the segment is clamped to the nearer end point.
  ExpectNear(axis.GetClosestPtInBetween(Vector(5, 3), Vector(0, 0), Vector(2, 0)), Vector(2, 0), "nearer end");
  // The foot of (1, 5) is (1, 0), which lies nearer the origin than (4, 0), the foot of (4, -5).
  EXPECT_TRUE(axis.IsPtCloserToPtOnLine(Vector(1, 5), Vector(4, -5), Vector(0, 0)));
}

TEST(Line, CircleIntersect) {
  struct Case { Line l; int n; Vector s1, s2; const char* what; };
  // Each case uses the unit circle at the origin. Unused outputs are set to (0, 0), including the
  // second output of a tangent. A line with A = B = 0 yields no points.
  const Case cases[] = {
      {Line(0, 1, 0), 2, Vector(1, 0), Vector(-1, 0), "horizontal through the centre"},
      {Line(1, 0, -0.5f), 2, Vector(0.5f, 0.866f), Vector(0.5f, -0.866f), "vertical secant"},
      {Line(1, 0, -1), 1, Vector(1, 0), Vector(0, 0), "tangent"},
      {Line(0, 1, -3), 0, Vector(0, 0), Vector(0, 0), "miss: both outputs (0, 0)"},
      {Line(0, 0, 1), 0, Vector(0, 0), Vector(0, 0), "not a line"},
  };
  for (const auto& c : cases) {
    Vector s1(9, 9), s2(9, 9);
    EXPECT_EQ(c.l.CircleIntersect(1.f, Vector(0, 0), s1, s2), c.n) << c.what;
    ExpectNear(s1, c.s1, c.what);
    ExpectNear(s2, c.s2, c.what);
  }
}

}  // namespace
