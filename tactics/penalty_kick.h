#pragma once

#include "base/vector.h"
#include "tactics/set_play.h"

// The penalty shoot-out (Agent::fm.penaltykick): the field players wait on
// a circle round the centre spot, the taker walks to the penalty spot and
// shoots, and the own goalkeeper waits off the pitch while the own team
// shoots or takes its place on the goal line when the opponents shoot.
class PenaltyKick : public Set_Play {
 public:
  // 1 once the goalkeeper or the taker has reached its place in the current
  // penalty phase, after which it only turns. The hearing clears it at
  // every penalty set-up (receiver thread); a clear during a cycle takes
  // effect in that cycle or the next.
  int counter = 0;

  // The own set-up: goalkeeper, taker and the others to their places.
  int PenaltySetup_My();
  // The own shot: the taker kicks, the goalkeeper keeps its waiting place.
  int PenaltyTakerReady_My();
  // The opponents' set-up: the goalkeeper to its spot on the goal line.
  int PenaltyGoalieSetup();
  // The opponents' set-up and shot: the field players on the circle.
  int PenaltySetup_Their();

  // Where the own goalkeeper waits while the own team shoots: beside the
  // goal line of the penalties, off the pitch.
  static Vector GoalieWaitingPlace();
  // The circle place of a field player, 5 m from the centre spot.
  static Vector CirclePlace(int number);

 private:
  // A walk to place while farther than tolerance (and, when latched is
  // given, while it is 0); otherwise a turn toward face. Returns true when
  // the agent is at its place (it turned).
  static bool walkOrFace(const Vector& place, float tolerance, const Vector& face, const int* latched);
};
