#include "protocol/visual_unk_player.h"

void VisualUnkPlayer::set_polar(float, float, Time) {
  // Behaviour comes with the VisualUnkPlayer implementation.
}

void VisualUnkPlayer::set_other_info(float, bool) {
  // Behaviour comes with the VisualUnkPlayer implementation.
}

float VisualUnkPlayer::seen_distance() const {
  // Behaviour comes with the VisualUnkPlayer implementation.
  return {};
}

float VisualUnkPlayer::seen_rel_angle() const {
  // Behaviour comes with the VisualUnkPlayer implementation.
  return {};
}

void VisualUnkPlayer::Recognize() {
  // Behaviour comes with the VisualUnkPlayer implementation.
}

void VisualUnkPlayer::update() {
  // Behaviour comes with the VisualUnkPlayer implementation.
}
