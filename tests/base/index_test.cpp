/*
 * Checks Index, a fixed-capacity list. It refuses additions beyond its capacity. Any index outside
 * the entries in use reaches a zero-valued scratch entry rather than the array. RmTail clamps its
 * count. Copying brings over only the entries in use.
 */
#include "base/index.h"

#include <gtest/gtest.h>

#include "base/noise_data.h"

namespace {

TEST(Index, IgnoresAdditionsWhenFull) {
  Index<int, 3> list;
  EXPECT_TRUE(list.IsEmpty());
  for (int v : {10, 20, 30}) EXPECT_TRUE(list.Add(v));
  EXPECT_FALSE(list.Add(40));
  EXPECT_EQ(list.Num_datas(), 3);
  EXPECT_EQ(list.Data(2), 30);
  list.Reset();
  EXPECT_TRUE(list.IsEmpty());
}

TEST(Index, RefusesIndicesOutsideEntriesInUse) {
  Index<int, 3> list;
  list.Add(5);
  list.Add(6);
  struct Case { int i; const char* what; };
  // Each bad index, whether unused, past capacity, negative or huge, must read 0 both through the
  // mutable Data and through the const Data.
  const Case bad[] = {{2, "unused slot"}, {3, "past capacity"}, {-1, "negative"}, {1 << 30, "huge count"}};
  for (const auto& c : bad) {
    EXPECT_EQ(list.Data(c.i), 0) << c.what;
    list.Data(c.i) = 77;  // lands in scratch, never in the list
    EXPECT_EQ(list.Data(c.i), 0) << c.what;
    const auto& view = list;
    EXPECT_EQ(view.Data(c.i), 0) << c.what;
  }
  EXPECT_EQ(list.Data(0), 5);
  EXPECT_EQ(list.Data(1), 6);
  EXPECT_EQ(list.data[2], 0) << "the unused slot was not written";
}

TEST(Index, RmTailClampsItsCount) {
  struct Case { int k, left; const char* what; };
  const Case cases[] = {
      {1, 2, "one"}, {3, 0, "all"}, {5, 0, "more than held"}, {0, 3, "none"}, {-2, 3, "negative drops nothing"},
  };
  for (const auto& c : cases) {
    Index<int, 4> list;
    for (int v : {1, 2, 3}) list.Add(v);
    list.RmTail(c.k);
    EXPECT_EQ(list.Num_datas(), c.left) << c.what;
  }
}

TEST(Index, AssignmentCopiesEntriesInUse) {
  Index<NoiseData, 3> a;
  a.Add(NoiseData(1, 2));
  a.Add(NoiseData(3, 4));
  Index<NoiseData, 3> b;
  // b is filled with 9s, so after the assignment its third slot still holds stale data that Data
  // must hide.
  for (int i = 0; i < 3; ++i) b.Add(NoiseData(9, 9));
  b = a;
  EXPECT_EQ(b.Num_datas(), 2);
  EXPECT_EQ(b.Data(1).mean, 3.f);
  EXPECT_EQ(b.Data(2).mean, 0.f) << "entries past the count are not reachable";
  const Index<NoiseData, 3> c(a);
  EXPECT_EQ(c.Num_datas(), 2);
  EXPECT_EQ(c.Data(0).delta, 2.f);
}

}  // namespace
