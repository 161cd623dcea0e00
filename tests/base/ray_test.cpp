/*
 * Checks Ray construction from an angle or a vector, and its direction tests with their fixed
 * 20-degree tolerance. It also checks the on-ray and closest-point queries, and intersections with
 * lines, rays and circles. For intersections it pins down which outputs are written when the
 * crossing is behind or missing.
 */
#include "base/ray.h"

#include <gtest/gtest.h>

#include "base/line.h"

namespace {

void ExpectNear(const Vector& got, const Vector& want, const char* what, float tol = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tol) << what;
  EXPECT_NEAR(got.y, want.y, tol) << what;
}

TEST(Ray, KeepsAngleAsGiven) {
  const Ray def;
  // A default ray points along +x with angle 0.
  EXPECT_EQ(def.direction, Vector(1, 0));
  EXPECT_EQ(def.Dir(), 0.f);
  // An angle of 370 is stored unchanged, but the direction vector equals that of 10 degrees.
  const Ray r(Vector(1, 1), 370.f);
  EXPECT_EQ(r.Dir(), 370.f) << "not normalised";
  EXPECT_TRUE(r.InRightDir(10.f));
  ExpectNear(r.direction, Vector(Cos(10.f), Sin(10.f)), "direction from the angle");

  Ray v(Vector(0, 0), Vector(0, 2));
  // When built from a vector, the ray takes the vector's angle and a unit-length direction.
  EXPECT_NEAR(v.Dir(), 90.f, 1e-3f) << "angle of the vector";
  ExpectNear(v.direction, Vector(0, 1), "unit direction");
  v.SetValues(Vector(2, 3), -45.f);
  EXPECT_EQ(v.GetOrigin(), Vector(2, 3));
  // From (2, 3), a distance of sqrt(2) at -45 degrees steps one unit in both x and y, reaching (3,
  // 2).
  ExpectNear(v.GetPoint(std::sqrt(2.f)), Vector(3, 2), "GetPoint");
}

TEST(Ray, DirectionTestsUseTwentyDegrees) {
  const Ray r(Vector(0, 0), 0.f);
  struct Case { Vector p; bool right, opposite; const char* what; };
  // atan(3/10) is about 16.7 degrees, inside the 20-degree tolerance. atan(4/10) is about 21.8
  // degrees, outside it. InOppositeDir applies the same tolerance around 180 degrees.
  const Case cases[] = {
      {Vector(10, 3), true, false, "16.7 degrees ahead"},
      {Vector(10, 4), false, false, "21.8 degrees"},
      {Vector(-10, 0), false, true, "straight behind"},
      {Vector(-10, 4), false, false, "21.8 degrees off behind"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(r.InRightDir(c.p), c.right) << c.what;
    EXPECT_EQ(r.InOppositeDir(c.p), c.opposite) << c.what;
  }
  EXPECT_EQ(r.Allowed_AngleDiff(100.f), 20.f);
  EXPECT_EQ(r.Allowed_AngleDiff(Vector(1, 1)), 20.f);
  // (-1, -1) lies at -135 degrees, and the stretch angle is its magnitude, 135.
  EXPECT_NEAR(r.StrechAngle(Vector(-1, -1)), 135.f, 1e-3f);
  EXPECT_TRUE(r.InLeft(Vector(1, -1))) << "negative relative angle is left";
  EXPECT_TRUE(r.InRight(Vector(1, 1)));
  EXPECT_TRUE(r.InRight(Vector(1, 0))) << "straight ahead counts as right";
  EXPECT_TRUE(r.InLeft(-10.f));
  EXPECT_TRUE(r.InRight(10.f));
}

TEST(Ray, OnRayAcceptsCarrierLineBehindOrigin) {
  const Ray r(Vector(0, 0), 0.f);
  EXPECT_TRUE(r.OnRay(Vector(30, 0)));
  EXPECT_TRUE(r.OnRay(Vector(-30, 0))) << "only the perpendicular distance is tested";
  // An offset of 0.01 from the line is already rejected.
  EXPECT_FALSE(r.OnRay(Vector(5, 0.01f)));
  ExpectNear(r.GetClosestPoint(Vector(4, 3)), Vector(4, 0), "projection");
  EXPECT_NEAR(r.GetClosestPointParam(Vector(4, 3)), 4.f, 1e-3f);
}

TEST(Ray, LineIntersection) {
  const Ray r(Vector(1, 0), 0.f);
  const Line vertical = Line::LineFromTwoPoints(Vector(5, 0), Vector(5, 1));
  // The scalar form returns the distance along the ray, which is 5 - 1 = 4. It is negative when
  // the crossing is behind the origin.
  EXPECT_NEAR(r.intersection(vertical), 4.f, 1e-4f);
  Vector p;
  EXPECT_TRUE(r.intersection(vertical, p));
  ExpectNear(p, Vector(5, 0), "ahead");
  const Ray back(Vector(1, 0), 180.f);
  EXPECT_LT(back.intersection(vertical), 0.f) << "behind the origin";
  EXPECT_FALSE(back.intersection(vertical, p));
  ExpectNear(p, Vector(5, 0), "the crossing is written even when behind");
}

TEST(Ray, RayRayIntersection) {
  const Ray a(Vector(0, 0), 0.f);
  Vector p;
  // The second ray rises from (5, -5) and crosses the x-axis at (5, 0), which is ahead of both
  // rays.
  EXPECT_TRUE(a.intersection(Ray(Vector(5, -5), 90.f), p));
  ExpectNear(p, Vector(5, 0), "ahead of both");
  EXPECT_FALSE(a.intersection(Ray(Vector(5, 5), 90.f), p)) << "behind the second ray";
  ExpectNear(p, Vector(5, 0), "crossing still written");
  p = Vector(7, 7);
  EXPECT_FALSE(a.intersection(Ray(Vector(0, 3), 0.f), p)) << "parallel";
  EXPECT_EQ(p, Vector(7, 7));
}

TEST(Ray, CircleIntersect) {
  struct Case { Vector origin; float angle; int n; Vector s1, s2; const char* what; };
  const Case cases[] = {
      {Vector(0, 0), 0.f, 2, Vector(4, 0), Vector(6, 0), "from outside: nearer first"},
      {Vector(5, 0), 0.f, 1, Vector(6, 0), Vector(6, 0), "from inside: exit point twice"},
      {Vector(0, 0), 180.f, 0, Vector(-9, -9), Vector(-9, -9), "pointing away"},
      {Vector(0, 3), 0.f, 0, Vector(-9, -9), Vector(-9, -9), "missing the circle"},
  };
  for (const auto& c : cases) {
    Vector s1(-9, -9), s2(-9, -9);
    EXPECT_EQ(Ray(c.origin, c.angle).CircleIntersect(1.f, Vector(5, 0), s1, s2), c.n) << c.what;
    ExpectNear(s1, c.s1, c.what);
    ExpectNear(s2, c.s2, c.what);
  }
  // A zero vector gives the ray no direction, and CircleIntersect reports no points.
  Ray stuck(Vector(0, 0), Vector(0, 0));
  Vector s1, s2;
  EXPECT_EQ(stuck.CircleIntersect(1.f, Vector(0, 0), s1, s2), 0) << "no direction";
}

}  // namespace
