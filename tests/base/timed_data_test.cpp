/*
 * Checks the cycle-stamped containers. TimedData is a value with its cycle. TimedDataArray is a
 * ring indexed by cycle modulo its size. Timed2D_Array has one stamp per slot over several
 * elements. TimedDataTri2DArray holds one entry per unordered index pair plus a shared overflow
 * entry. The tests cover stamping, when a cycle counts as known, and how out-of-range indices are
 * refused or redirected.
 */
#include "base/timed_data.h"

#include <gtest/gtest.h>

#include "base/line.h"
#include "base/noise_data.h"
#include "base/vector.h"

namespace {

TEST(TimedData, ConstructionStampsAndDefaults) {
  const TimedData<float> fresh;
  // A default entry is stamped -2, which is not a real cycle.
  EXPECT_EQ(fresh.time, -2);
  EXPECT_EQ(fresh.data, 0.f);
  const TimedData<Vector> at(5);
  EXPECT_EQ(at.time, 5);
  EXPECT_EQ(at.data, Vector(0, 0));
  const TimedData<NoiseVector> heard(-2);
  EXPECT_EQ(heard.data.delta, 0.f);
  TimedData<int> v(3, 9);
  v.Setdata(4, 10);
  EXPECT_EQ(v.data, 4);
  EXPECT_EQ(v.time, 10);
}

TEST(TimedDataArray, FreshRingKnowsNoCycle) {
  const TimedDataArray<float, 8> ring;
  // A fresh ring reports no cycle as known, -1 included.
  for (int t = -1; t < 40; ++t) EXPECT_FALSE(ring.IsDataKnown(t)) << t;
  EXPECT_EQ(ring.ChkData(0), 0.f);
}

TEST(TimedDataArray, EntryCountsOnlyForItsExactCycle) {
  TimedDataArray<float, 8> ring;
  // With 8 slots, cycles 2, 10 and 18 all share slot 2.
  ring.Setdata(2.5f, 10);
  EXPECT_TRUE(ring.IsDataKnown(10));
  struct Case { int t; const char* what; };
  const Case other[] = {{2, "earlier cycle, same slot"}, {18, "later cycle, same slot"}, {11, "next cycle"}};
  for (const auto& c : other) EXPECT_FALSE(ring.IsDataKnown(c.t)) << c.what;
  // Data returns whatever the slot holds. ChkData returns a zero value unless the stamp equals the
  // cycle asked for.
  EXPECT_EQ(ring.Data(2), 2.5f) << "Data ignores the stamp";
  EXPECT_EQ(ring.ChkData(2), 0.f) << "ChkData does not";
  EXPECT_EQ(ring.ChkData(10), 2.5f);
  EXPECT_EQ(ring.TimedData(18).time, 10);

  ring.Setdata(7.f, 18);
  EXPECT_FALSE(ring.IsDataKnown(10)) << "overwritten by a cycle sharing the slot";
  // Writing through Data keeps the slot's stamp, which is 18 here, so ChkData(18) sees the new
  // value.
  ring.Data(18) = 8.f;
  EXPECT_EQ(ring.ChkData(18), 8.f);

  TimedDataArray<bool, 3> flags;
  EXPECT_FALSE(flags.ChkData(5));
  TimedDataArray<Vector, 5> pos;
  EXPECT_EQ(pos.ChkData(1), Vector(0, 0));
}

TEST(TimedDataArray, IndexOfNegativeCycles) {
  const TimedDataArray<int, 3> ring;
  struct Case { int t, slot; };
  // Index is a non-negative modulo. For example, -1 gives slot 2, and INT_MIN, which is
  // -2147483648 ≡ 1 (mod 3), gives slot 1 without overflowing.
  const Case cases[] = {{-1, 2}, {-3, 0}, {-2, 1}, {2, 2}, {-2147483647 - 1, 1}, {2147483647, 1}};
  for (const auto& c : cases) EXPECT_EQ(ring.Index(c.t), c.slot) << c.t;
  TimedDataArray<int, 3> written;
  written.Setdata(4, -1);
  EXPECT_TRUE(written.IsDataKnown(-1));
  EXPECT_FALSE(written.IsDataKnown(2)) << "cycles -1 and 2 share a slot";
}

TEST(Timed2DArray, SharedStampAndCheckedElements) {
  // There are 5 elements per slot and 3 slots. Setdata takes (value, element, cycle).
  Timed2D_Array<int, 5, 3> grid;
  EXPECT_FALSE(grid.IsDataKnown(-1));
  EXPECT_TRUE(grid.Setdata(11, 0, 1));
  // Cycles 1 and 4 share slot 1, so this write restamps the slot to cycle 4, and cycle 1 is no
  // longer known.
  EXPECT_TRUE(grid.Setdata(22, 1, 4));  // same slot as cycle 1
  EXPECT_TRUE(grid.IsDataKnown(4));
  EXPECT_FALSE(grid.IsDataKnown(1));
  EXPECT_EQ(grid.Data(1, 4), 22);
  EXPECT_EQ(grid.Data(0, 4), 11) << "other elements keep what they held";

  struct Case { int i; const char* what; };
  // Each bad element index is refused by Setdata and reads 0 through Data.
  const Case bad[] = {{5, "one past the end"}, {-1, "negative"}, {1000, "count from a datagram"}};
  for (const auto& c : bad) {
    EXPECT_FALSE(grid.Setdata(99, c.i, 7)) << c.what;
    EXPECT_EQ(grid.Data(c.i, 7), 0) << c.what;
  }
  EXPECT_FALSE(grid.IsDataKnown(7)) << "a refused write does not stamp the slot";
  EXPECT_EQ(grid.Data(0, 7), 11) << "nor touch its elements";
}

TEST(TimedDataTri2DArray, PairIndexAndOverflowSlot) {
  using Lines = TimedDataTri2DArray<Line, 23>;
  struct Case { int i, j, idx; const char* what; };
  // For i < j, pairs are numbered row by row, starting at i · 23 - i(i + 1)/2 + (j - i - 1). For
  // (3, 5) that is 69 - 6 + 1 = 64. Pairs that are not valid map to 253, which is 23 · 22 / 2, the
  // overflow entry.
  const Case cases[] = {
      {0, 1, 0, "first pair"},         {0, 22, 21, "last of row 0"},  {1, 2, 22, "first of row 1"},
      {21, 22, 252, "last pair"},      {3, 5, 64, "ordered"},         {5, 3, 64, "order does not matter"},
      {4, 4, 253, "equal indices"},    {-1, 2, 253, "negative index"}, {2, 23, 253, "index past N"},
  };
  for (const auto& c : cases) EXPECT_EQ(Lines::Index(c.i, c.j), c.idx) << c.what;

  // Every valid pair has its own entry.
  bool used[Lines::kPairs] = {};
  // The loop visits every pair exactly once; a repeat would show as a reused index.
  for (int i = 0; i < 23; ++i)
    for (int j = i + 1; j < 23; ++j) {
      const int k = Lines::Index(i, j);
      ASSERT_GE(k, 0);
      ASSERT_LT(k, Lines::kPairs);
      EXPECT_FALSE(used[k]) << i << "," << j;
      used[k] = true;
    }
  // 27 · 26 / 2 = 351 pairs, plus the overflow entry, gives 352.
  EXPECT_EQ((TimedDataTri2DArray<Line, 27>::kPairs + 1), 352);
}

TEST(TimedDataTri2DArray, StampsAndSharedOverflow) {
  TimedDataTri2DArray<Line, 23> lines;
  EXPECT_FALSE(lines.IsDataKnown(0, 1, -1));
  // The pair (7, 2) is stored under the same entry as (2, 7), stamped with cycle 40.
  lines.SetData(Line(1, 2, 3), 7, 2, 40);
  EXPECT_TRUE(lines.IsDataKnown(2, 7, 40));
  EXPECT_FALSE(lines.IsDataKnown(2, 7, 41));
  EXPECT_EQ(lines.Data(2, 7).C, 3.f);

  lines.SetData(Line(4, 5, 6), 4, 4, 40);
  EXPECT_TRUE(lines.IsDataKnown(-1, 30, 40)) << "all invalid pairs share one entry";
  EXPECT_EQ(lines.Data(99, 0).A, 4.f);
  EXPECT_EQ(lines.Data(2, 7).C, 3.f) << "valid entries untouched";
}

}  // namespace
