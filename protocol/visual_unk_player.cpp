/*
 * Holds one player seen without a number. set_polar stores the raw distance and direction and
 * clears recognition, and update turns them into a global position from the agent's position and
 * head facing in the sighting's cycle.
 */
#include "protocol/visual_unk_player.h"

#include "worldmodel/wm.h"

void VisualUnkPlayer::set_polar(float dist, float dir, Time time) {
  seenpos = Vector(dist, dir);
  t = time;
  recognized = false;
}

void VisualUnkPlayer::set_other_info(float arm_direction, bool is_tackling) {
  armdir = arm_direction;
  tackling = is_tackling;
}

float VisualUnkPlayer::seen_distance() const { return seenpos.x; }

float VisualUnkPlayer::seen_rel_angle() const { return seenpos.y; }

void VisualUnkPlayer::Recognize() { recognized = true; }

void VisualUnkPlayer::update() {
  pos = wm::Self.Pos(t) + Polar2Vector(seen_distance(), seen_rel_angle()).Rotate(wm::Self.Headfacing(t));
}
