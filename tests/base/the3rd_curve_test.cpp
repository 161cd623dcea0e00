/*
 * Checks The3rdCurve. It fits the cubic coefficients a to d through four points, evaluates the
 * curve with optional clamping, and rejects repeated abscissae.
 */
#include "base/the3rd_curve.h"

#include <gtest/gtest.h>

namespace {

TEST(The3rdCurve, InterpolatesFourPoints) {
  // y = x^3 - 2x + 1 at x = -1, 0, 1, 2.
  The3rdCurve curve;
  // The arguments are four (x, y) pairs in turn.
  ASSERT_TRUE(curve.Interpolation(-1, 2, 0, 1, 1, 0, 2, 5));
  EXPECT_NEAR(curve.a, 1.f, 1e-5f);
  EXPECT_NEAR(curve.b, 0.f, 1e-5f);
  EXPECT_NEAR(curve.c, -2.f, 1e-5f);
  EXPECT_NEAR(curve.d, 1.f, 1e-5f);
  // 27 - 6 + 1 = 22. When the clamping flag is set, values are limited to [0, 10], so 22 becomes
  // 10 and the value at -2, which is -3, becomes 0.
  EXPECT_NEAR(curve.GetOutput(3.f, false), 22.f, 1e-4f);
  curve.SetInfSup(0, 10);
  EXPECT_FLOAT_EQ(curve.GetOutput(3.f, true), 10.f);
  EXPECT_FLOAT_EQ(curve.GetOutput(-2.f, true), 0.f);
}

TEST(The3rdCurve, EqualAbscissaeLeaveCoefficients) {
  The3rdCurve curve(1, 2, 3, 4, 0, 1);
  // x = 0 appears twice, so no cubic fits. The call returns false and leaves a to d as they were.
  EXPECT_FALSE(curve.Interpolation(0, 1, 1, 2, 0, 3, 2, 4));
  EXPECT_EQ(curve.a, 1.f);
  EXPECT_EQ(curve.b, 2.f);
  EXPECT_EQ(curve.c, 3.f);
  EXPECT_EQ(curve.d, 4.f);
  curve.SetABCD(0, 0, 1, 0);
  EXPECT_FLOAT_EQ(curve.GetOutput(0.5f, true), 0.5f);
}

}  // namespace
