/*
 * Checks Circle's default centre and radius, the strictness of its inside test, how a non-positive
 * radius is stored as zero, and what getIntersectionPoints returns and writes for crossing,
 * touching, separate and concentric circles.
 */
#include "base/circle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

TEST(Circle, RimIsOutside) {
  const Circle def;
  EXPECT_EQ(def.getCenter(), Vector(-1000, -1000));
  EXPECT_EQ(def.getRadius(), 0.0);
  const Circle c(Vector(0, 0), 1.0);
  // Points exactly on the rim, at distance 1, count as outside.
  EXPECT_FALSE(c.isInside(Vector(1, 0)));
  EXPECT_FALSE(c.isInside(Vector(0, -1)));
  EXPECT_TRUE(c.isInside(Vector(0.5f, 0.5f)));
  EXPECT_NEAR(c.getArea(), std::numbers::pi, 1e-9);
  EXPECT_NEAR(c.getCircumference(), 2 * std::numbers::pi, 1e-9);
}

TEST(Circle, NonPositiveRadiusStoredAsZero) {
  Circle c;
  EXPECT_FALSE(c.setRadius(-2));
  EXPECT_EQ(c.getRadius(), 0.0);
  EXPECT_FALSE(c.setCircle(Vector(1, 1), 0));
  EXPECT_EQ(c.getCenter(), Vector(1, 1));
  EXPECT_TRUE(c.setRadius(2.5));
  EXPECT_EQ(c.getRadius(), 2.5);
  EXPECT_EQ(Circle(Vector(0, 0), -1).getRadius(), 0.0);
}

TEST(Circle, IntersectionPoints) {
  const Circle c(Vector(0, 0), 1);
  struct Case { Vector centre; double r; int n; Vector p1, p2; const char* what; };
  const float h = std::sqrt(0.75f);
  // h is the crossing height for two unit circles one apart: sqrt(1 - 0.5²).
  const Case cases[] = {
      {Vector(1, 0), 1, 2, Vector(0.5f, h), Vector(0.5f, -h), "two crossings"},
      {Vector(2, 0), 1, 1, Vector(1, 0), Vector(1, 0), "touching"},
      {Vector(3, 0), 1, 0, Vector(1.5f, 0), Vector(1.5f, 0), "apart: points on the foot"},
      {Vector(0, 0), 2, 0, Vector(0, 0), Vector(0, 0), "concentric: no crossing, no division by zero"},
  };
  for (const auto& k : cases) {
    // The outputs start at (9, 9) to show they are overwritten even when the count is 0. When the
    // circles are apart, both outputs get the point (1.5, 0) between the circles. When they are
    // concentric, both get (0, 0).
    Vector p1(9, 9), p2(9, 9);
    EXPECT_EQ(c.getIntersectionPoints(Circle(k.centre, k.r), p1, p2), k.n) << k.what;
    EXPECT_NEAR(p1.x, k.p1.x, 1e-5f) << k.what;
    EXPECT_NEAR(p1.y, k.p1.y, 1e-5f) << k.what;
    EXPECT_NEAR(p2.x, k.p2.x, 1e-5f) << k.what;
    EXPECT_NEAR(p2.y, k.p2.y, 1e-5f) << k.what;
  }
}

}  // namespace
