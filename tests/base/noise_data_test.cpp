/*
 * Checks NoiseData, a mean with a half-width, and NoiseVector defaults. It also checks that the
 * inclusive bounds derive from the mean and delta, and that Intersect narrows a band to the
 * overlap of two bands.
 */
#include "base/noise_data.h"

#include <gtest/gtest.h>

namespace {

TEST(NoiseData, StartsZeroedAndTestsBoundsInclusively) {
  const NoiseData n;
  EXPECT_EQ(n.mean, 0.f);
  EXPECT_EQ(n.delta, 0.f);
  const NoiseVector v;
  EXPECT_EQ(v.mean, Vector(0, 0));
  EXPECT_EQ(v.delta, 0.f);
  const NoiseVector heard(1, 2, 3);
  EXPECT_EQ(heard.mean, Vector(1, 2));

  // The band 10 ± 2 spans [8, 12], and both ends count as within.
  const NoiseData band(10, 2);
  EXPECT_EQ(band.inf(), 8.f);
  EXPECT_EQ(band.sup(), 12.f);
  EXPECT_TRUE(band.IsWithin(12.f));
  EXPECT_TRUE(band.IsWithin(8.f));
  EXPECT_FALSE(band.IsWithin(12.5f));
}

TEST(NoiseData, Intersect) {
  struct Case { NoiseData a, b; bool ok; float mean, delta; const char* what; };
  const Case cases[] = {
      {NoiseData(1, 1), NoiseData(2, 1), true, 1.5f, 0.5f, "overlap"},
      {NoiseData(0, 5), NoiseData(1, 1), true, 1.f, 1.f, "containment"},
      {NoiseData(0, 1), NoiseData(2, 1), true, 1.f, 0.f, "touching"},
      {NoiseData(0, 1), NoiseData(5, 1), false, 2.5f, -1.5f, "disjoint: negative half-width"},
  };
  for (const auto& c : cases) {
    NoiseData a = c.a;
    EXPECT_EQ(a.Intersect(c.b), c.ok) << c.what;
    EXPECT_FLOAT_EQ(a.mean, c.mean) << c.what;
    EXPECT_FLOAT_EQ(a.delta, c.delta) << c.what;
  }
}

}  // namespace
