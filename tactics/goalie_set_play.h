#pragma once

#include "base/utils.h"
#include "base/vector.h"
#include "tactics/set_play.h"

// The goalkeeper's own restarts: the free kick after its catch and the goal
// kick. After a catch it uses its repositioning moves (sent at once) to carry
// the ball to the side of the penalty area, chooses a pass with its own
// scoring, checks that it is safe and kicks it, or nudges the ball or kicks
// it to the side when no safe pass comes.
class GoalieSetPlay : public Set_Play {
 public:
  static constexpr int kMovePoints = 6;

  // Countdown of waiting cycles; the goalkeeper acts only when it is at
  // most 1 after the decrement of the cycle.
  Time WaitTime = 1;
  // The moves still allowed; the world model sets it when the restart
  // begins.
  int movecount = 0;
  // The cycle of the last move as CanKickOut reads it; nothing updates it.
  Time movetime = -1;
  // The cycle of the first move.
  Time firstmovetime = 0;
  // Entry 0 (-38.5, -16) and entry 1 (-38.5, 16): where the moves carry the
  // ball; the rest stay unused.
  Vector MovePoint[kMovePoints] = {Vector(-38.5f, -16.0f), Vector(-38.5f, 16.0f)};
  // Cycles in which the goalkeeper got past the waiting gate in this
  // restart.
  int deadtime = 0;
  // The score of the chosen pass.
  float passpriority = 0;

  // One cycle: enrols at most one body command, or sends a move at once.
  // Returns 1 when it acted.
  int going();
  // A repositioning move when one is due; true when one was sent.
  bool ShouldMove();
  // Whether the chosen pass (Agent::handleball.logpass) may be kicked now.
  bool CanKickOut();
  // Kicks the chosen pass, turned toward its receiver; true.
  bool KickOut();
  // Scores the pass candidates of the cycle for a kick from pos, copies the
  // best into the chosen pass and returns its score; -1 without candidates.
  float CalcPass(Vector pos);
  // How much of the own goal a defender at DFpos covers against an attacker
  // at ATpos, 0 to 1.
  float CalcAngle(Vector ATpos, Vector DFpos);
  // The facing for the restart: toward the opponents' goal from anywhere.
  AngleDeg MyFaceAngle(Vector pos);
  // Not called by the decision: how well the own side holds a zone with
  // mynum own and oppnum opposing players, and the zones ahead of pos.
  float GetControl(int mynum, int oppnum);
  float CalcPoint(Vector pos);
};
