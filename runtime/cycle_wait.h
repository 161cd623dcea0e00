#pragma once

#include <time.h>

#include "base/utils.h"
#include "runtime/stopwatch.h"

// What the control thread knows of the cycle when the body sense woke it.
struct CycleClock {
  Time latest = 0;               // the cycle of this body sense
  Time last_sight = -1;          // the cycle of the latest sight
  bool clock_stopped = false;    // the server's clock stands still
  int sight_interval_ms = 150;   // sight interval of the view in force
  int simulator_step = 100;      // nominal cycle length in milliseconds
  float decision_cost_ms = 23;   // worst-case time of one decision
  float version = 9.45f;         // protocol version in use
};

// The bounded wait between the body sense of a cycle and its decision: for
// the sight of the cycle when one is due before the decision must start,
// else (protocol 8 and later, clock running) for a team-mate's message.
class CycleWait {
 public:
  enum Kind { kNone, kSight, kTeamMessage };

  // A sight wait shorter than this is not worth taking.
  static constexpr int kMinSightWaitMs = 5;
  static constexpr int kTeamMessageWaitMs = 50;

  Kind kind = kNone;
  int ms = 0;            // the wait ends this long after the body sense arrived
  timespec deadline{};   // the same, as an absolute monotonic time

  // The wait for the cycle of `clock`, from the stamps of `watch`: the body
  // sense's arrival (channel 0), the last sight's arrival (channel 4) and the
  // last view change (event 0). Reads the clock of `watch` once, for the time
  // already elapsed since the body sense.
  static CycleWait Plan(const Stopwatch& watch, const CycleClock& clock);
};
