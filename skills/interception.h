#pragma once

#include "base/utils.h"
#include "learning/bpn.h"
#include "skills/intercept_util.h"

class Player;

// The interception module: the per-cycle interception estimate of every
// visible player, the interception decisions, and the calculator that other
// deciders load a player into.
class Interception : public Intercept_util {
 public:
  BPN ControlBallNet;
  BPN TackleNet;
  float my_min_cycles = 1000;
  float their_min_cycles = 1000;
  float self_cycles = 1000;
  // Consecutive cycles of the fast-dribble chase.
  int usedcycles = 0;
  // Visible team-mates and opponents sorted by ascending interception
  // cycles; only the first counts of the field analysis are meaningful.
  UNum MyPlayers_Interception[22] = {};
  UNum TheirPlayers_Interception[22] = {};

  // The per-cycle estimate and the ball-controller history.
  void SetInterceptionInfo(bool reset);
  void SetLast();
  // Goes for the ball when it judges so; whether a command was enrolled.
  bool SmartInterception();

  Player* MyPlayer_CtrlOfBall(int i);
  Player* TheirPlayer_CtrlOfBall(int i);
};
