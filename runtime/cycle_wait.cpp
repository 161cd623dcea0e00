#include "runtime/cycle_wait.h"

CycleWait CycleWait::Plan(const Stopwatch& watch, const CycleClock& clock) {
  CycleWait wait;
  if (clock.last_sight < clock.latest) {
    // How long ago the next sight's interval began: at the last sight, or at
    // the last view change when that came later (a change restarts it).
    const float since =
        watch.IsPrior_E(0, 4, clock.last_sight)
            ? watch.MsBetween(4, clock.last_sight, 0, clock.latest)
            : watch.MsFromEvent(0, 0, clock.latest);
    const float to_next_sight = static_cast<float>(clock.sight_interval_ms) - since;
    const float budget = static_cast<float>(clock.simulator_step) - clock.decision_cost_ms;
    if (budget > to_next_sight) {
      const int ms = static_cast<int>(budget - watch.TimeElapsed(0, clock.latest));
      if (ms > kMinSightWaitMs) {
        wait.kind = kSight;
        wait.ms = ms;
        wait.deadline = watch.DeadlineAfter(0, clock.latest, static_cast<float>(ms));
        return wait;
      }
    }
  }
  if (!clock.clock_stopped && clock.version >= 8.0f) {
    wait.kind = kTeamMessage;
    wait.ms = kTeamMessageWaitMs;
    wait.deadline = watch.DeadlineAfter(0, clock.latest, static_cast<float>(kTeamMessageWaitMs));
  }
  return wait;
}
