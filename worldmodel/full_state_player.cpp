#include "worldmodel/full_state_player.h"

void FullStatePlayer::FullSeePlayer(float, float, int, float, float, Time) {
  // Behaviour comes with the FullStatePlayer implementation.
}
