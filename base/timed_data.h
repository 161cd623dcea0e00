#pragma once

#include <array>

// Containers keyed by the server cycle. A value counts only for the exact
// cycle it was stored for; slots are computed from the cycle, never searched.
// Nothing here allocates.

// A value with the cycle it belongs to. Unwritten, it belongs to cycle -2, so
// no cycle from -1 upward is known.
template <class T>
class TimedData {
 public:
  T data{};
  int time;

  TimedData() : data(), time(-2) {}
  explicit TimedData(int t) : data(), time(t) {}
  TimedData(const T& value, int t) : data(value), time(t) {}

  void Setdata(const T& value, int t) {
    data = value;
    time = t;
  }
};

namespace timed_detail {
// t mod n made non-negative, so cycles -1 and n - 1 share a slot.
constexpr int RingIndex(int t, int n) {
  const int i = t % n;
  return i < 0 ? i + n : i;
}
}  // namespace timed_detail

// A ring of N slots addressed by cycle modulo N.
template <class T, int N>
class TimedDataArray {
  static_assert(N > 0, "a ring needs at least one slot");

 public:
  std::array<::TimedData<T>, N> data;

  int Index(int t) const { return timed_detail::RingIndex(t, N); }

  void Setdata(const T& value, int t) { data[Index(t)].Setdata(value, t); }

  bool IsDataKnown(int t) const { return data[Index(t)].time == t; }

  // The slot's value whatever its stamp; test IsDataKnown when it matters.
  T& Data(int t) { return data[Index(t)].data; }
  const T& Data(int t) const { return data[Index(t)].data; }

  // The whole slot of t (value and stamp).
  ::TimedData<T>& TimedData(int t) { return data[Index(t)]; }
  const ::TimedData<T>& TimedData(int t) const { return data[Index(t)]; }

  // The value when known for t, else the zero of the type.
  T ChkData(int t) const { return IsDataKnown(t) ? Data(t) : T{}; }
};

// M cycle slots, each holding N values under one shared stamp.
template <class T, int N, int M>
class Timed2D_Array {
  static_assert(N > 0 && M > 0, "empty arrays are not supported");

 public:
  std::array<::TimedData<std::array<T, N>>, M> data;

  int Index(int t) const { return timed_detail::RingIndex(t, M); }

  // Writes element i of the slot of t and stamps the slot t; the other
  // elements keep what they held. An element index outside [0, N) is refused
  // (nothing is written) and false is returned.
  bool Setdata(const T& value, int i, int t) {
    if (i < 0 || i >= N) return false;
    auto& slot = data[Index(t)];
    slot.data[i] = value;
    slot.time = t;
    return true;
  }

  bool IsDataKnown(int t) const { return data[Index(t)].time == t; }

  // Element i of the slot of t whatever its stamp; the zero of the type for
  // an index outside [0, N).
  T Data(int i, int t) const {
    if (i < 0 || i >= N) return T{};
    return data[Index(t)].data[i];
  }
};

// One stamped entry per unordered pair of distinct indices in [0, N), plus
// one overflow entry shared by every invalid pair.
template <class T, int N>
class TimedDataTri2DArray {
  static_assert(N > 1, "pairs need at least two indices");

 public:
  static constexpr int kPairs = N * (N - 1) / 2;
  std::array<::TimedData<T>, kPairs + 1> data;

  static bool IsValidIdx(int i, int j) { return i >= 0 && i < N && j >= 0 && j < N && i != j; }

  // (0, 1) is 0, (0, N-1) is N-2, (1, 2) is N-1, (N-2, N-1) is kPairs-1;
  // the order of i and j does not matter.
  static int Index(int i, int j) {
    if (!IsValidIdx(i, j)) return kPairs;
    const int a = i < j ? i : j;
    const int b = i < j ? j : i;
    return a * (2 * N - 1 - a) / 2 + b - a - 1;
  }

  void SetData(const T& value, int i, int j, int t) { data[Index(i, j)].Setdata(value, t); }
  bool IsDataKnown(int i, int j, int t) const { return data[Index(i, j)].time == t; }
  T& Data(int i, int j) { return data[Index(i, j)].data; }
  const T& Data(int i, int j) const { return data[Index(i, j)].data; }
};
