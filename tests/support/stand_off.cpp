#include "tests/support/stand_off.h"

#include <cmath>

namespace testsupport {

void StandOff::Play(SimPlayer& me, SimPlayer& him, const Vector& stand, const QueuedCommand* sent) {
  if (sent == nullptr) {
    DriftPlayer(me);
  } else {
    turnRounds += sent->type == CMD_turn && std::fabs(sent->angle) >= 90;
    PlayBodyCommand(me, sent->type, sent->power, sent->angle);
  }
  collisions += SeparatePlayers(me, him);
  him.pos = stand;
  him.vel = Vector();
}

}  // namespace testsupport
