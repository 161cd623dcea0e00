#pragma once

#include "base/utils.h"
#include "decision/dribble.h"
#include "decision/fast_dribble_info.h"
#include "decision/pass.h"
#include "decision/pass_info.h"
#include "decision/shoot.h"
#include "skills/action_type.h"
#include "skills/clear_ball.h"
#include "worldmodel/tactics_type.h"

// The ball-handling decision object (Agent::handleball).
class Handleball {
 public:
  Dribble dribble;
  Shoot shoot;
  Pass pass;
  ClearBall clearball;

  // The pass that the agent's last pass kick carried out.
  PassInfo logpass;
  // The fast-dribble plan of the current cycle.
  FastDribbleInfo logfddribble;
  // The agent is carrying out a tactics pass, with its direction and speed.
  bool dotactics = false;
  float tactics_pass2midangle = 0;
  float tactics_pass2midspeed = 0;
  // Heard tactics requests, written by the hearing, cleared every cycle.
  int heardtacticsreceiver = 0;
  TacticsType usetactics = TACTICS_NONE;
  bool heardnewtactics = false;

  bool handleable = false;
  ActionType lastaction = Action_none;
  Time backtime = 0;

  // Called by the per-cycle dispatch.
  bool Trytackle();
  int Tackle();
  bool CanShootTackle();
  int Tryhandle();
  int CheckPosition();
  int CheckDefPosition();
  int CheckDefPosition2();
  int CheckDefPositionNum3();
  int CheckStamina();
  int Robball();

  // Read by view control.
  bool BACKPASS();
  bool WaitPassLook() const;
  UNum GetReceiver() const;
  AngleDeg GetPassAngle() const;
};
