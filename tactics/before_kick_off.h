#pragma once

#include "base/utils.h"
#include "base/vector.h"
#include "tactics/set_play.h"

// Placement before kick-off, and the celebration after an own goal. Both
// send their moves and turns to the server at once, not through the
// mediator.
class BeforeKickOff : public Set_Play {
 public:
  // Calls since the last move and since the last turn; their phase carries
  // over from one kick-off to the next.
  Time fill_pos_move_time = 0;
  Time fill_pos_turn_time = 0;

  // The eleven kick-off spots for the current kick-off mode; the set play
  // moves on to SPST_Prego.
  void set_roles();
  // The agent stands within sqrt(3) of pos.
  bool within_range(const Vector& pos) const;
  // One call of the placement: a move to the spot at most every eighth
  // call, then turns toward the centre spot. Returns 1 when it sent or
  // enrolled anything.
  int going();
  // One step of the celebration circle. Returns 1 when it sent a move.
  int cheer();
};
