/*
 * Builds the scene for tests of the decision with the ball by stacking the dribble and pass
 * scenes, and searches a Decision's command queue by action type and priority. EndHandleballScene
 * tears the scenes down in reverse order.
 */
#include "tests/support/handleball_scene.h"

#include <cmath>

#include "tests/support/dribble_scene.h"
#include "worldmodel/wm.h"

namespace testsupport {

namespace {
// Priorities are floats, so they match within 0.001: 0.5 and 0.5004 match, 0.5 and 0.502 do not.
bool samePriority(float a, float b) { return std::fabs(a - b) < 1e-3f; }
}  // namespace

void StartHandleballScene(int number, Time cycle, const Vector& me, RoleValues role) {
  StartDribbleScene(number, cycle);
  StartPassScene();
  SetAllDirConf(1.0f);
  wm::Self.attackness = role.attack;
  wm::Self.leftness = role.left;
  // The agent is placed before the ball, so the ball's distance and kickable flag are measured
  // from the new spot, 0.3 ahead along +x.
  PlaceSelf(me);
  PlaceDribbleBall(me + Vector(0.3f, 0));
}

void EndHandleballScene() {
  EndPassScene();
  EndDecision();
}

// The first match in queue order; the pointer points into d.queue and is valid only while d lives.
const QueuedCommand* FindQueued(const Decision& d, ActionType type) {
  for (const QueuedCommand& c : d.queue) {
    if (c.action == type) return &c;
  }
  return nullptr;
}

const QueuedCommand* FindQueued(const Decision& d, ActionType type, float raw) {
  for (const QueuedCommand& c : d.queue) {
    if (c.action == type && samePriority(c.raw, raw)) return &c;
  }
  return nullptr;
}

// Copies every match, keeping queue order.
std::vector<QueuedCommand> QueuedWithPriority(const Decision& d, float raw) {
  std::vector<QueuedCommand> found;
  for (const QueuedCommand& c : d.queue) {
    if (samePriority(c.raw, raw)) found.push_back(c);
  }
  return found;
}

}  // namespace testsupport
