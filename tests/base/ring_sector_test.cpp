/*
 * Checks RingSector, a region around an origin given by one distance band and a list of bearing
 * bands. The tests cover setup, validity and copying; inclusion and distance queries; subtracting
 * and intersecting distance or bearing ranges; diffusion with band merging; re-centring; and x
 * extents and area. The helpers build regions directly and compare the bearing bands in order.
 */
#include "base/ring_sector.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A bearing band in degrees, given as a centre and a half-width.
struct Band { float mean, delta; };

// A valid region with distance band (r, dr) and the given bearing bands.
RingSector Region(float r, float dr, std::initializer_list<Band> bands) {
  // Only the first band goes through Set, which also sets the distance band and makes the region
  // valid. The later bands are appended as given, without normalisation.
  RingSector s;
  bool first = true;
  for (const Band& b : bands) {
    if (first) {
      s.Set(r, dr, b.mean, b.delta);
      first = false;
    } else {
      s.angles.Add(NoiseData(b.mean, b.delta));
    }
  }
  return s;
}

void ExpectBands(const RingSector& s, std::initializer_list<Band> want, const char* what) {
  // ASSERT stops the comparison when the count differs, so the loop never reads past the bands in
  // use.
  ASSERT_EQ(s.angles.Num_datas(), static_cast<int>(want.size())) << what;
  int i = 0;
  for (const Band& b : want) {
    EXPECT_NEAR(s.angles.Data(i).mean, b.mean, 1e-3f) << what << " band " << i;
    EXPECT_NEAR(s.angles.Data(i).delta, b.delta, 1e-3f) << what << " band " << i;
    ++i;
  }
}

TEST(RingSector, SetValidityAndCopy) {
  RingSector s;
  EXPECT_FALSE(s.IsValid());
  EXPECT_FALSE(s.IsWithin(0.f));
  // The centre 190 is stored in the -180 to 180 range as -170.
  s.Set(10, 1, 190, 5);
  EXPECT_TRUE(s.IsValid());
  ExpectBands(s, {{-170, 5}}, "centre normalised");

  RingSector target = Region(3, 1, {{50, 10}});
  RingSector invalid = Region(20, 2, {{0, 90}});
  invalid.ForceInValid();
  // Assigning an invalid source marks the target invalid but leaves its radius and bands as they
  // were.
  target = invalid;
  EXPECT_FALSE(target.IsValid());
  EXPECT_EQ(target.radius.mean, 3.f) << "bands of an invalid source are not copied";
  ExpectBands(target, {{50, 10}}, "kept");
  target = s;
  EXPECT_TRUE(target.IsValid());
  EXPECT_EQ(target.radius.mean, 10.f);
}

TEST(RingSector, WithinIsStrictInBearing) {
  const RingSector s = Region(10, 1, {{0, 10}, {90, 5}});
  struct Case { float bearing, dist; bool within, through; const char* what; };
  // IsWithin excludes the bearing edge but includes the distance bounds. Isthrough accepts the
  // edge and any distance from the inner bound outward.
  const Case cases[] = {
      {9.9f, 10, true, true, "inside the first band"},
      {10.f, 10, false, true, "on the band's edge"},
      {92.f, 11, true, true, "second band, outer distance bound"},
      {92.f, 11.5f, false, true, "beyond the distance band"},
      {92.f, 8.5f, false, false, "short of the distance band"},
      {45.f, 10, false, false, "between the bands"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(s.IsWithin(c.bearing, c.dist), c.within) << c.what;
    EXPECT_EQ(s.Isthrough(c.bearing, c.dist), c.through) << c.what;
  }
}

TEST(RingSector, CreateAngleSectorFollowsCounterClockwiseArc) {
  struct Case { float begin, end, mean, delta; const char* what; };
  const Case cases[] = {
      {-10, 30, 10, 20, "plain"},
      {170, -170, -180, 10, "across 180"},
      {30, -10, -170, 160, "reversed ends give the long way round"},
  };
  for (const auto& c : cases) {
    const NoiseData n = RingSector::CreateAngleSector(c.begin, c.end);
    EXPECT_NEAR(n.mean, c.mean, 1e-4f) << c.what;
    EXPECT_NEAR(n.delta, c.delta, 1e-4f) << c.what;
  }
}

TEST(RingSector, MinusRadius) {
  struct Case { float min, max; bool valid; float mean, delta; const char* what; };
  const Case cases[] = {
      {20, 30, false, 0, 0, "range misses the band"},
      {0, 100, true, 10, 2, "range covers the band"},
      {9, 100, true, 10.5f, 1.5f, "clips the inner side"},
      {12, 12, true, 12, 0, "touches the outer bound"},
  };
  for (const auto& c : cases) {
    RingSector s = Region(10, 2, {{0, 10}});
    s.MinusRadius(c.min, c.max);
    EXPECT_EQ(s.IsValid(), c.valid) << c.what;
    if (c.valid) {
      EXPECT_FLOAT_EQ(s.radius.mean, c.mean) << c.what;
      EXPECT_FLOAT_EQ(s.radius.delta, c.delta) << c.what;
    }
  }
}

TEST(RingSector, MinusAngle) {
  struct Case {
    std::initializer_list<Band> before;
    NoiseData cut;
    bool valid;
    std::initializer_list<Band> after;
    const char* what;
  };
  const Case cases[] = {
      {{{0, 40}}, NoiseData(20, 5), true, {{-12.5f, 27.5f}, {32.5f, 7.5f}}, "split, wider first as built"},
      {{{0, 40}}, NoiseData(-20, 5), true, {{12.5f, 27.5f}, {-32.5f, 7.5f}}, "split, swapped to put wider first"},
      {{{0, 10}, {90, 5}}, NoiseData(0, 180), false, {}, "cut covering every band"},
      {{{0, 10}, {90, 5}}, NoiseData(90, 10), true, {{0, 10}}, "one band covered"},
      {{{0, 20}}, NoiseData(20, 10), true, {{-5, 15}}, "cut over the upper end"},
      {{{0, 20}}, NoiseData(-20, 10), true, {{5, 15}}, "cut over the lower end"},
      {{{0, 20}}, NoiseData(60, 10), true, {{0, 20}}, "no overlap"},
      {{{170, 20}}, NoiseData(-170, 5), true, {{167.5f, 17.5f}}, "overlap across 180"},
  };
  for (const auto& c : cases) {
    RingSector s = Region(10, 1, c.before);
    s.MinusAngle(c.cut);
    EXPECT_EQ(s.IsValid(), c.valid) << c.what;
    if (c.valid) ExpectBands(s, c.after, c.what);
  }
}

TEST(RingSector, MinusAngleFullKeepsLeftPieceOnly) {
  RingSector s = Region(10, 1, {{0, 50}, {100, 5}, {-100, 5}});
  // Cutting [-10, 10] from [-50, 50] leaves [-50, -10], which is -30 ± 20, and drops [10, 50].
  s.MinusAngle(NoiseData(0, 10));
  // The first band loses its middle; the piece after the cut has no slot.
  ExpectBands(s, {{-30, 20}, {100, 5}, {-100, 5}}, "left piece kept");
  EXPECT_FALSE(s.IsWithin(0.f));
}

TEST(RingSector, MinusAnglePieceNeverWrapsToFullTurn) {
  // The cut ends a rounding step past the band's upper end, so the piece
  // after the cut is empty; it must not turn into a whole circle.
  const float bm = 0x1.46f37p+7f, bd = 0x1.788cc4p+5f;    // 163.475, 47.069
  const float sm = -0x1.5fb34ep+7f, sd = 0x1.a64f88p+4f;  // -175.850, 26.394
  RingSector s = Region(10, 1, {{bm, bd}});
  s.MinusAngle(NoiseData(sm, sd));
  ASSERT_TRUE(s.IsValid());
  // No band left after the cut may be wider than the band it came from.
  for (int i = 0; i < s.angles.Num_datas(); ++i) EXPECT_LE(s.angles.Data(i).delta, bd);
  EXPECT_FALSE(s.IsWithin(sm)) << "the removed bearings stay removed";
  // A bearing one degree inside the original band's lower end must still be kept.
  EXPECT_TRUE(s.IsWithin(bm - bd + 1.f));
}

TEST(RingSector, IntersectCutsBothBands) {
  struct Case {
    float r, dr;
    std::initializer_list<Band> before;
    NoiseData rad, ang;
    bool valid;
    float mean, delta;
    std::initializer_list<Band> after;
    const char* what;
  };
  const Case cases[] = {
      {10, 2, {{175, 10}}, NoiseData(10, 1), NoiseData(-175, 10), true, 10, 1, {{-180, 5}},
       "neighbours across the 180 line"},
      {10, 2, {{-175, 10}}, NoiseData(10, 1), NoiseData(175, 10), true, 10, 1, {{-180, 5}},
       "the same seen from the other side"},
      {10, 2, {{0, 10}}, NoiseData(20, 1), NoiseData(0, 10), false, 0, 0, {}, "distance bands apart"},
      {10, 2, {{0, 10}, {90, 20}}, NoiseData(11, 2), NoiseData(80, 15), true, 10.5f, 1.5f, {{82.5f, 12.5f}},
       "band missing the cut is dropped"},
      {10, 2, {{0, 10}, {90, 5}}, NoiseData(10, 2), NoiseData(180, 5), false, 0, 0, {}, "no bearing left"},
      {10, 2, {{0, 30}, {60, 20}}, NoiseData(10, 2), NoiseData(40, 20), true, 10, 2, {{50, 10}, {25, 5}},
       "wider first after the cut"},
  };
  for (const auto& c : cases) {
    RingSector s = Region(c.r, c.dr, c.before);
    s.Intersect(c.rad, c.ang);
    EXPECT_EQ(s.IsValid(), c.valid) << c.what;
    if (!c.valid) continue;
    EXPECT_FLOAT_EQ(s.radius.mean, c.mean) << c.what;
    EXPECT_FLOAT_EQ(s.radius.delta, c.delta) << c.what;
    ExpectBands(s, c.after, c.what);
  }
}

TEST(RingSector, DiffuseGrowsAndMerges) {
  RingSector grown = Region(1, 0.5f, {{0, 10}});
  grown.Diffuse(1, 2);
  EXPECT_FLOAT_EQ(grown.radius.mean, 1.f);
  EXPECT_FLOAT_EQ(grown.radius.delta, 1.f) << "never below distance 0";
  // Each bearing half-width grows by Rad2Deg(2) degrees.
  EXPECT_NEAR(grown.angles.Data(0).delta, 10.f + Rad2Deg(2.f), 1e-4f);
  EXPECT_NEAR(Rad2Deg(2.f), 114.5916f, 1e-3f);

  struct Case {
    std::initializer_list<Band> before;
    std::initializer_list<Band> after;
    const char* what;
  };
  const Case cases[] = {
      {{{0, 10}, {30, 10}}, {{0, 10}, {30, 10}}, "apart: not merged"},
      {{{0, 20}, {30, 20}}, {{15, 35}}, "overlapping equal bands"},
      {{{0, 20}, {30, 15}}, {{12.5f, 32.5f}}, "unequal bands: the union, not wider"},
      {{{0, 20}, {100, 5}, {30, 25}}, {{17.5f, 37.5f}, {100, 5}}, "wider third band: the union, not narrower"},
      {{{0, 50}, {10, 5}}, {{0, 50}}, "second inside the first"},
      {{{-170, 15}, {170, 10}}, {{-177.5f, 22.5f}}, "across the 180 line"},
      {{{0, 20}, {100, 5}, {30, 20}}, {{15, 35}, {100, 5}}, "merging stops at the first gap"},
  };
  for (const auto& c : cases) {
    RingSector s = Region(10, 1, c.before);
    s.Diffuse(0, 3);
    ExpectBands(s, c.after, c.what);
  }
}

TEST(RingSector, DiffuseAtZeroDistanceStaysFinite) {
  RingSector moving = Region(0, 0, {{30, 10}});
  moving.Diffuse(1, 1);
  ASSERT_TRUE(moving.IsValid());
  EXPECT_TRUE(std::isfinite(moving.angles.Data(0).delta));
  EXPECT_TRUE(moving.IsWithin(-150.f)) << "every bearing possible once moving";
  EXPECT_EQ(moving.radius.delta, 0.f);

  RingSector still = Region(0, 0, {{30, 10}});
  still.Diffuse(0, 1);
  ExpectBands(still, {{30, 10}}, "no movement, no growth");
}

TEST(RingSector, Dist) {
  const RingSector s = Region(10, 1, {{0, 10}});
  struct Case { float bearing, dist, want; const char* what; };
  const Case cases[] = {
      {5, 10, 0, "inside"},
      {0, 15, 4, "beyond the outer bound"},
      {0, 5, 4, "short of the inner bound"},
      {20, 10, 10 * Sin(10.f), "beside the band, within the distance band"},
  };
  for (const auto& c : cases) EXPECT_NEAR(s.Dist(c.bearing, c.dist), c.want, 1e-3f) << c.what;
  const float beside = s.Dist(90.f, 10.f);
  const float e = 80.f;
  const float p = 10 * Cos(e), q = 10 * Sin(e);
  // Bearing 90 is 80 degrees past the edge. With the point placed at (p, q) relative to the edge
  // line, the nearest point of the region is the inner corner at distance 9 on the edge.
  EXPECT_NEAR(beside, std::sqrt(q * q + (9 - p) * (9 - p)), 1e-3f) << "beside and short";
  EXPECT_NEAR(s.Dist(Polar2Vector(10, 90)), beside, 1e-3f);

  RingSector none;
  // A region without bands reports distance 1000, centre (0, 0) and zero x extents.
  EXPECT_EQ(none.Dist(0.f, 0.f), 1000.f);
  EXPECT_EQ(none.GetCenterPos(), Vector(0, 0));
  EXPECT_EQ(none.Getmin_x(), 0.f);
  EXPECT_EQ(none.Getmax_x(), 0.f);
}

TEST(RingSector, CentreAndShift) {
  RingSector s = Region(10, 1, {{0, 10}, {90, 5}});
  EXPECT_NEAR(s.GetCenterPos().x, 10.f, 1e-4f);
  // Only the first band's centre moves; here it ends up at bearing 90 with distance 10.
  // Half-widths and the second band stay unchanged.
  s.ShiftCenter(Vector(10, -10));
  EXPECT_NEAR(s.radius.mean, 10.f, 1e-3f);
  ExpectBands(s, {{90, 10}, {90, 5}}, "first centre moved, widths kept");

  RingSector blank;
  blank.radius = NoiseData(3, 0);
  blank.ShiftCenter(Vector(0, 4));
  // A radius of 3 shifted by 4 at right angles gives 5.
  EXPECT_NEAR(blank.radius.mean, 5.f, 1e-4f) << "works on a region without bands";
  EXPECT_FALSE(blank.IsValid());
}

TEST(RingSector, ExtentAlongX) {
  struct Case { std::initializer_list<Band> bands; float min_x, max_x; const char* what; };
  const Case cases[] = {
      {{{0, 10}}, 9 * Cos(10), 11, "contains bearing 0"},
      {{{180, 10}}, -11, -9 * Cos(10), "contains bearing 180"},
      {{{45, 10}}, 9 * Cos(55), 11 * Cos(35), "quarter"},
      {{{-135, 10}}, 11 * Cos(145), 9 * Cos(125), "behind"},
  };
  for (const auto& c : cases) {
    const RingSector s = Region(10, 1, c.bands);
    EXPECT_NEAR(s.Getmin_x(), c.min_x, 1e-3f) << c.what;
    EXPECT_NEAR(s.Getmax_x(), c.max_x, 1e-3f) << c.what;
  }
  // A 20-degree sector of the ring from 9 to 11 has area ½ · Deg2Rad(20) · (11² - 9²) =
  // Deg2Rad(10) · 40.
  EXPECT_NEAR(Region(10, 1, {{0, 10}}).GetArea(), Deg2Rad(10) * 40, 1e-4f);
}

}  // namespace
