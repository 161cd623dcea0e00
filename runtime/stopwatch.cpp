/*
 * Takes stamps from a replaceable clock, files them per channel and cycle or per event, and turns
 * their differences into milliseconds divided by a learnt correction factor. The Environment
 * supplies the clock and the nominal step, and null entries fall back to the monotonic clock and
 * ServerParam. UpdateCycle must set current_cycle before the one-argument TimeNow and
 * IdentifyCachetime are called. Setcachetime must run before IdentifyCachetime, which files the
 * cached stamp rather than the present time. An out-of-range channel or event stores nothing and
 * reads as the zero stamp.
 */
#include "runtime/stopwatch.h"

#include "runtime/server_param.h"

namespace {

int defaultSimulatorStep() { return ServerParam::simulator_step; }

timeval stampOf(const timespec& ts) {
  timeval tv{};
  tv.tv_sec = ts.tv_sec;
  // Nanoseconds are truncated to microseconds, so 1,999 ns becomes 1 us.
  tv.tv_usec = static_cast<suseconds_t>(ts.tv_nsec / 1000);
  return tv;
}

// Returned for an out-of-range channel or event, so a measurement against it spans from time zero.
const timeval kZeroStamp{};

}  // namespace

timeval MonotonicNow() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return stampOf(ts);
}

UniformTime UniformTime::FromPacked(long long packed) {
  const unsigned long long bits = static_cast<unsigned long long>(packed);
  UniformTime t;
  t.sec = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits & 0xffffffffULL));
  t.usec = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32));
  return t;
}

long long UniformTime::Packed() const {
  // Each half goes through uint32_t first, so a negative sec cannot sign-extend over the usec
  // bits.
  const unsigned long long bits = (static_cast<unsigned long long>(static_cast<std::uint32_t>(usec)) << 32) |
                                  static_cast<std::uint32_t>(sec);
  return static_cast<long long>(bits);
}

Stopwatch::Stopwatch() : Stopwatch(Environment{}) {}

Stopwatch::Stopwatch(const Environment& env) {
  SetEnvironment(env);
  // SetEnvironment must run first, because now() calls through env_.now, which it fills.
  inittime = now();
}

void Stopwatch::SetEnvironment(const Environment& env) {
  env_ = env;
  // Null hooks are replaced here, so now() and simulatorStep() can call through without checking
  // them.
  if (env_.simulator_step == nullptr) env_.simulator_step = defaultSimulatorStep;
  if (env_.now == nullptr) env_.now = MonotonicNow;
}

timeval Stopwatch::now() const { return env_.now(); }

int Stopwatch::simulatorStep() const { return env_.simulator_step(); }

bool Stopwatch::validChannel(int channel) { return channel >= 0 && channel < kChannels; }

bool Stopwatch::validEvent(int event) { return event >= 0 && event < kEvents; }

const timeval& Stopwatch::stampAt(int channel, int cycle) const {
  if (!validChannel(channel)) return kZeroStamp;
  return Channels[channel].Data(cycle);
}

void Stopwatch::store(int channel, int cycle, const timeval& stamp) {
  if (!validChannel(channel)) return;
  Channels[channel].Setdata(stamp, cycle);
}

void Stopwatch::UpdateCycle(int cycle) { current_cycle = cycle; }

void Stopwatch::Setcachetime() { cachetime = now(); }

// Files the stamp taken at the last Setcachetime rather than the present time, so several channels
// can share one reading.
void Stopwatch::IdentifyCachetime(int channel, int cycle) { store(channel, cycle, cachetime); }

void Stopwatch::IdentifyCachetime(int channel) { IdentifyCachetime(channel, current_cycle); }

void Stopwatch::TimeNow(int channel, int cycle) { store(channel, cycle, now()); }

void Stopwatch::TimeNow(int channel) { TimeNow(channel, current_cycle); }

void Stopwatch::TimeEvent(int event) {
  if (validEvent(event)) Events[event] = now();
}

float Stopwatch::MsBetween(const timeval& t1, const timeval& t2) const {
  const double ms = static_cast<double>(t2.tv_sec - t1.tv_sec) * 1000.0 +
                    static_cast<double>(t2.tv_usec - t1.tv_usec) * 0.001;
  // Dividing by correction_factor rescales measured time to server time: 110 ms measured with a
  // factor of 1.1 gives 100 ms.
  return static_cast<float>(ms) / correction_factor;
}

float Stopwatch::MsBetween(int channel1, int cycle1, int channel2, int cycle2) const {
  return MsBetween(stampAt(channel1, cycle1), stampAt(channel2, cycle2));
}

float Stopwatch::MsSpanCycle(int channel, int cycle) const {
  // Gives the span from the previous cycle's stamp to this cycle's stamp on the same channel.
  return MsBetween(channel, cycle - 1, channel, cycle);
}

float Stopwatch::MsFromEvent(int event, int channel, int cycle) const {
  const timeval& from = validEvent(event) ? Events[event] : kZeroStamp;
  return MsBetween(from, stampAt(channel, cycle));
}

bool Stopwatch::IsPrior_E(int event, int channel, int cycle) const {
  // With a positive correction factor, this is true when the event stamp lies before the channel
  // stamp.
  return MsFromEvent(event, channel, cycle) > 0;
}

float Stopwatch::TimeElapsed(int channel, int cycle) const {
  return MsBetween(stampAt(channel, cycle), now());
}

float Stopwatch::TimeElapsed_E(int event) const {
  const timeval& from = validEvent(event) ? Events[event] : kZeroStamp;
  return MsBetween(from, now());
}

bool Stopwatch::IsStampKnown(int channel, int cycle) const {
  return validChannel(channel) && Channels[channel].IsDataKnown(cycle);
}

float Stopwatch::MsCheckBetween(int channel1, int channel2, int cycle, float invalid) const {
  // Both channels must hold a stamp filed for this exact cycle; otherwise the caller's `invalid`
  // value is returned instead of a difference.
  if (!IsStampKnown(channel1, cycle) || !IsStampKnown(channel2, cycle)) return invalid;
  return MsBetween(channel1, cycle, channel2, cycle);
}

UniformTime Stopwatch::GetRawData_Channel(int channel, int cycle) const {
  return FormatTime(stampAt(channel, cycle));
}

UniformTime Stopwatch::GetRawData_Event(int event) const {
  return FormatTime(validEvent(event) ? Events[event] : kZeroStamp);
}

void Stopwatch::SetRawData_Event(const UniformTime& stamp, int event) {
  if (validEvent(event)) Events[event] = DeFormatTime(stamp);
}

void Stopwatch::SetRawData_Cache(const UniformTime& stamp) { cachetime = DeFormatTime(stamp); }

UniformTime Stopwatch::FormatTime(const timeval& t) {
  UniformTime u;
  // The seconds are narrowed to 32 bits.
  u.sec = static_cast<std::int32_t>(t.tv_sec);
  u.usec = static_cast<std::int32_t>(t.tv_usec);
  return u;
}

timeval Stopwatch::DeFormatTime(const UniformTime& t) {
  timeval tv{};
  tv.tv_sec = t.sec;
  tv.tv_usec = t.usec;
  return tv;
}

timespec Stopwatch::DeadlineAfter(int channel, int cycle, float ms) const {
  const timeval& from = stampAt(channel, cycle);
  // Works in nanoseconds from the start of the stamp's second and carries whole seconds out: usec
  // 900000 plus 250 ms gives 1,150,000,000 ns, so one second is added and 150,000,000 ns remain.
  long long ns = static_cast<long long>(from.tv_usec) * 1000 + static_cast<long long>(ms * 1.0e6f);
  timespec ts{};
  ts.tv_sec = from.tv_sec + static_cast<time_t>(ns / 1000000000LL);
  ns %= 1000000000LL;
  // Division and remainder truncate toward zero, so a negative delay leaves a negative remainder:
  // usec 100000 minus 200 ms gives -100,000,000 ns, which becomes 900,000,000 ns one second
  // earlier.
  if (ns < 0) {
    ns += 1000000000LL;
    ts.tv_sec -= 1;
  }
  ts.tv_nsec = static_cast<long>(ns);
  return ts;
}

void Stopwatch::Estimate_correction_factor() {
  const int step = simulatorStep();
  // A zero or negative step would leave the ratio without meaning or divide by zero.
  if (step <= 0) return;
  // The measured wall-clock length of the last cycle over the nominal step;
  // a missed or repeated cycle or a stopped clock gives a ratio far from 1
  // and is not learnt.
  const float r = correction_factor * MsSpanCycle(0, current_cycle) / static_cast<float>(step);
  // Multiplying by the factor undoes MsSpanCycle's division, so r is channel 0's raw span over the
  // step. Each sample moves the factor a tenth of the way: factor 1.0, span 110 ms and step 100
  // give 1.01.
  if (r > 0.5f && r < 1.5f) correction_factor = 0.9f * correction_factor + 0.1f * r;
}
