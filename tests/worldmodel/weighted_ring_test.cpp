/*
 * Checks WeightedRing, a chain of angle delimiters from headunit to tailunit that splits the turn
 * from -180 to 180 degrees into weighted sectors. Each test builds a ring with Insert calls, each
 * given a centre angle, a span and a weight. It then reads the ring back as sectors, as a total
 * weight, through Findunit and Getscale, or by walking the delimiters. The last test uses up the
 * delimiter pool and checks that the ring stays ordered and closed.
 */
#include "worldmodel/weighted_ring.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Sector {
  float start, end, weight;
};

// Each delimiter with a successor opens one sector, running from its angle to nextangle(). The
// tail opens none, so a ring with two delimiters yields a single sector.
std::vector<Sector> sectors(const WeightedRing& ring) {
  std::vector<Sector> out;
  for (const SectorDelimiter* u = ring.headunit; u != nullptr && u->next != nullptr; u = u->next) {
    out.push_back({u->angle, u->nextangle(), u->weight});
  }
  return out;
}

void expectSectors(const WeightedRing& ring, const std::vector<Sector>& want, const char* what) {
  const std::vector<Sector> got = sectors(ring);
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i].start, want[i].start, 1e-4) << what << " sector " << i;
    EXPECT_NEAR(got[i].end, want[i].end, 1e-4) << what << " sector " << i;
    EXPECT_NEAR(got[i].weight, want[i].weight, 1e-6) << what << " sector " << i;
  }
}

TEST(WeightedRing, SectorsAndTotalWeight) {
  struct Insertion {
    float angle, span, weight;
  };
  struct Case {
    std::vector<Insertion> inserts;
    std::vector<Sector> want;
    float total;
    const char* what;
  };
  // Insert centres the span on the angle, so 0 with span 90 covers -45 to 45. In the overlap case,
  // -45 to 45 at 0.5 and then 0 to 90 at 1 leave -45 to 0 at 0.5, and the total is (22.5 + 90) /
  // 360 = 0.3125.
  const Case cases[] = {
      {{}, {{-180, 180, 0}}, 0, "after a reset the ring weighs nothing"},
      {{{0, 90, 1}}, {{-180, -45, 0}, {-45, 45, 1}, {45, 180, 0}}, 0.25f, "a quarter of weight 1"},
      {{{180, 60, 1}}, {{-180, -150, 1}, {-150, 150, 0}, {150, 180, 1}}, 60.0f / 360, "a sector across 180 wraps"},
      {{{0, 90, 1}, {0, 40, 0.5f}}, {{-180, -45, 0}, {-45, 45, 1}, {45, 180, 0}}, 0.25f,
       "a lower weight inside changes nothing"},
      {{{0, 90, 0.5f}, {45, 90, 1}},
       {{-180, -45, 0}, {-45, 0, 0.5f}, {0, 90, 1}, {90, 180, 0}},
       (45 * 0.5f + 90) / 360, "where sectors overlap the larger weight wins"},
      {{{0, 90, 1}, {-67.5f, 45, 1.005f}}, {{-180, -90, 0}, {-90, 45, 1.005f}, {45, 180, 0}}, 135 * 1.005f / 360,
       "a following neighbour of nearly equal weight joins the new sector"},
      {{{0, 90, 0.005f}}, {{-180, 180, 0}}, 0, "a weight below 0.01 is not added"},
      {{{-180, 360, 1}}, {{-180, 180, 0}}, 0, "a whole turn is an empty sector"},
  };
  for (const auto& c : cases) {
    WeightedRing ring;
    for (const auto& in : c.inserts) ring.Insert(in.angle, in.span, in.weight);
    expectSectors(ring, c.want, c.what);
    EXPECT_NEAR(ring.GetTotalWeight(), c.total, 1e-5) << c.what;
  }
}

TEST(WeightedRing, LookupAndReset) {
  WeightedRing ring;
  ring.Insert(0, 90, 1);
  EXPECT_EQ(ring.Findunit(-180)->angle, -180);
  EXPECT_EQ(ring.Findunit(0)->angle, -45);
  EXPECT_EQ(ring.Findunit(45)->angle, -45);  // the sector ending at 45
  EXPECT_EQ(ring.Findunit(180)->angle, 45);
  // Angles past 180 lie in no sector.
  EXPECT_EQ(ring.Findunit(181), nullptr);
  // The quarter from -45 to 45 at weight 1 gives 90 / 360 = 0.25.
  EXPECT_FLOAT_EQ(ring.Getscale(-45, 45), 0.25f);
  ring.Reset();
  // After Reset only two delimiters are counted in use.
  EXPECT_EQ(ring.curunits, 2);
  EXPECT_FLOAT_EQ(ring.GetTotalWeight(), 0);
}

TEST(WeightedRing, AFullPoolNeverSpillsAWeightBeyondItsSector) {
  WeightedRing ring;
  // Narrow sectors of rising weight use up the pool two delimiters at a time.
  for (int i = 0; i < 40; ++i) ring.Insert(-170.0f + 8 * i, 2, 0.1f + 0.02f * i);
  // Forty sectors 2 degrees wide and 8 apart each ask for two new delimiters, so the count must
  // stop at kPoolSize.
  EXPECT_LE(ring.curunits, WeightedRing::kPoolSize);
  const float before = ring.GetTotalWeight();
  // With no delimiter left, a sector that would need new ones changes
  // nothing; the ring stays ordered and closed at 180.
  ring.Insert(175, 2, 5);
  EXPECT_FLOAT_EQ(ring.GetTotalWeight(), before);
  float last = -180;
  const SectorDelimiter* u = ring.headunit;
  // Angles must never decrease on the walk, and the walk must end at tailunit.
  for (; u->next != nullptr; u = u->next) {
    EXPECT_GE(u->angle, last);
    last = u->angle;
  }
  EXPECT_EQ(u, ring.tailunit);
  EXPECT_FLOAT_EQ(u->angle, 180);
}

}  // namespace
