/*
 * Checks the two-float Vector: operators and compound assignment, equality, lengths and distances,
 * normalisation, angles in degrees, rotation and polar construction. Each expectation works on
 * small coordinates whose results can be traced by hand.
 */
#include "base/vector.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(Vector, ArithmeticAndComparison) {
  Vector v(1, 2);
  const Vector w(3, -1);
  EXPECT_EQ(v + w, Vector(4, 1));
  EXPECT_EQ(v - w, Vector(-2, 3));
  EXPECT_EQ(-v, Vector(-1, -2));
  EXPECT_EQ(v * 2.f, Vector(2, 4));
  EXPECT_EQ(w / 2.f, Vector(1.5f, -0.5f));
  v += w;
  v -= Vector(1, 1);
  v *= 2.f;
  v /= 4.f;
  // Traced: (1, 2) + (3, -1) = (4, 1), minus (1, 1) = (3, 0), times 2 = (6, 0), divided by 4 =
  // (1.5, 0).
  EXPECT_EQ(v, Vector(1.5f, 0));
  v = 7.f;
  EXPECT_EQ(v, Vector(7, 7)) << "assigning a number sets both coordinates";

  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Vector bad(nan, 0);
  // A NaN coordinate makes == false and != true, even when a vector is compared with itself.
  EXPECT_FALSE(bad == bad);
  EXPECT_TRUE(bad != bad) << "a not-a-number coordinate always differs";
}

TEST(Vector, LengthsAndDistances) {
  const Vector v(3, 4);
  EXPECT_FLOAT_EQ(v.mod(), 5.f);
  EXPECT_FLOAT_EQ(v.mod2(), 25.f);
  EXPECT_FLOAT_EQ(v.dist(Vector(0, 0)), 5.f);
  EXPECT_FLOAT_EQ(Vector(1, 1).dist2(Vector(4, 5)), 25.f);
  EXPECT_FLOAT_EQ(Vector(1, 1).disvelmar(Vector(4, -1)), 3.f);
  // Squares beyond the float range still give a finite length.
  EXPECT_FLOAT_EQ(Vector(3e20f, 4e20f).mod(), 5e20f);
}

// Normalize must leave a zero vector at zero instead of dividing by its zero length.
TEST(Vector, NormalizeKeepsZeroVector) {
  struct Case { Vector in, out; const char* what; };
  const Case cases[] = {
      {Vector(0, 0), Vector(0, 0), "zero stays zero"},
      {Vector(3, 4), Vector(0.6f, 0.8f), "unit length"},
      {Vector(0, -2), Vector(0, -1), "axis"},
  };
  for (const auto& c : cases) {
    Vector v = c.in;
    v.Normalize();
    EXPECT_FLOAT_EQ(v.x, c.out.x) << c.what;
    EXPECT_FLOAT_EQ(v.y, c.out.y) << c.what;
  }
}

TEST(Vector, AngleRotateAndPolar) {
  EXPECT_NEAR(Vector(0, 1).Angle(), 90.f, 1e-3f);
  EXPECT_NEAR(Vector(-1, -1).Angle(), -135.f, 1e-3f);
  const Vector r = Vector(1, 0).Rotate(90.f);
  EXPECT_NEAR(r.x, 0.f, 1e-4f);
  EXPECT_NEAR(r.y, 1.f, 1e-4f);
  const Vector src(2, 0);
  // src is const, and the call compiles only because Rotate does not modify the vector it is
  // called on.
  src.Rotate(45.f);
  EXPECT_EQ(src, Vector(2, 0)) << "Rotate returns a copy";
  const Vector p = Polar2Vector(2.f, -90.f);
  EXPECT_NEAR(p.x, 0.f, 1e-4f);
  EXPECT_NEAR(p.y, -2.f, 1e-4f);
  const Vector back = Polar2Vector(-1.f, 0.f);
  EXPECT_FLOAT_EQ(back.x, -1.f) << "a negative length points the other way";
}

}  // namespace
