#pragma once

#include <array>

// A bounded list of at most N entries; additions to a full list are ignored.
// Indices are checked: lists are filled from counts that come from outside.
template <class T, int N>
class Index {
  static_assert(N > 0, "a list needs room for one entry");

 public:
  std::array<T, N> data{};
  int num_data = 0;

  Index() = default;
  Index(const Index& other) { *this = other; }

  // Copies only the entries in use and their count.
  Index& operator=(const Index& other) {
    if (this == &other) return *this;
    num_data = other.num_data;
    for (int i = 0; i < num_data; ++i) data[i] = other.data[i];
    return *this;
  }

  void Reset() { num_data = 0; }

  // Appends v; returns false (and ignores v) when the list is full.
  bool Add(const T& v) {
    if (num_data >= N) return false;
    data[num_data++] = v;
    return true;
  }

  bool IsValidIdx(int i) const { return i >= 0 && i < num_data; }

  // Entry i. An index outside [0, Num_datas()) is refused: reads give the
  // zero of the type, and writes land in a per-thread scratch value that no
  // list ever reads.
  T& Data(int i) {
    if (IsValidIdx(i)) return data[i];
    thread_local T scratch{};
    scratch = T{};
    return scratch;
  }
  const T& Data(int i) const {
    if (IsValidIdx(i)) return data[i];
    static const T zero{};
    return zero;
  }

  int Num_datas() const { return num_data; }
  bool IsEmpty() const { return num_data == 0; }

  // Drops the last k entries; k is clamped to what is in use, and a
  // negative k drops nothing.
  void RmTail(int k) {
    if (k <= 0) return;
    num_data = k >= num_data ? 0 : num_data - k;
  }
};
