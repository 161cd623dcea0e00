#pragma once

#include "base/timed_data.h"

#include <sys/time.h>
#include <time.h>

#include <cstdint>

// A stamp as the offline replay driver records it: seconds and microseconds.
struct UniformTime {
  std::int32_t sec = 0;
  std::int32_t usec = 0;

  // The recording packs a stamp as one 64-bit number: the low 32 bits hold the
  // seconds, the high 32 bits the microseconds.
  static UniformTime FromPacked(long long packed);
  long long Packed() const;
};

// Records arrival and processing stamps per cycle on ten channels and converts
// their differences into milliseconds of server time. All stamps are taken
// from the monotonic clock, so setting the wall clock never stretches or
// shrinks a measured interval.
class Stopwatch {
 public:
  static constexpr int kChannels = 10;
  static constexpr int kEvents = 1;
  static constexpr int kCycles = 4;  // cycles kept per channel

  // Where the stopwatch reads its parameters and the time. Tests inject their
  // own; the defaults read ServerParam and the monotonic clock.
  struct Environment {
    int (*simulator_step)() = nullptr;  // nominal cycle length in milliseconds
    timeval (*now)() = nullptr;         // current stamp
  };

  Stopwatch();
  explicit Stopwatch(const Environment& env);

  void UpdateCycle(int cycle);
  void Setcachetime();
  void IdentifyCachetime(int channel, int cycle);
  void IdentifyCachetime(int channel);
  void TimeNow(int channel, int cycle);
  void TimeNow(int channel);
  void TimeEvent(int event);

  float MsBetween(const timeval& t1, const timeval& t2) const;
  float MsBetween(int channel1, int cycle1, int channel2, int cycle2) const;
  float MsSpanCycle(int channel, int cycle) const;
  float MsFromEvent(int event, int channel, int cycle) const;
  bool IsPrior_E(int event, int channel, int cycle) const;
  float TimeElapsed(int channel, int cycle) const;
  float TimeElapsed_E(int event) const;
  float MsCheckBetween(int channel1, int channel2, int cycle, float invalid) const;
  // Whether `channel` holds a stamp filed for exactly `cycle`.
  bool IsStampKnown(int channel, int cycle) const;

  UniformTime GetRawData_Channel(int channel, int cycle) const;
  UniformTime GetRawData_Event(int event) const;
  void SetRawData_Event(const UniformTime& stamp, int event);
  void SetRawData_Cache(const UniformTime& stamp);
  static UniformTime FormatTime(const timeval& t);
  static timeval DeFormatTime(const UniformTime& t);

  // The absolute monotonic deadline `ms` milliseconds after the stamp of
  // `channel` at `cycle`, for timed waits on a monotonic condition variable.
  timespec DeadlineAfter(int channel, int cycle, float ms) const;

  void Estimate_correction_factor();

  void SetEnvironment(const Environment& env);

  int current_cycle = 0;
  timeval inittime{};
  timeval cachetime{};
  float correction_factor = 1.0f;

 private:
  static bool validChannel(int channel);
  static bool validEvent(int event);
  const timeval& stampAt(int channel, int cycle) const;
  void store(int channel, int cycle, const timeval& stamp);
  timeval now() const;
  int simulatorStep() const;

  Environment env_;

 public:
  TimedDataArray<timeval, kCycles> Channels[kChannels];
  timeval Events[kEvents]{};
};

// The current stamp of the monotonic clock.
timeval MonotonicNow();
