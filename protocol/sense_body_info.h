/*
 * Holds one body sense, filled in two steps by Sensory: first the cycle, view mode, stamina values
 * and action counters, then, only from protocol version 8, the arm, focus and tackle fields.
 */
#pragma once

#include "base/utils.h"
#include "base/vector.h"
#include "protocol/view_width.h"

// One body sense.
struct SenseBodyInfo {
  Time time = 0;
  float stamina = 0;
  float effort = 0;
  float speed = 0;
  float rel_spd_angle = 0;
  float head_angle = 0;
  VIEWWIDTH view_width = VW_Normal;
  VIEWQUALITY view_qual = VQ_High;
  int kicks = 0;
  int dashes = 0;
  int turns = 0;
  int says = 0;
  int turn_necks = 0;
  int ArmMoveable = 0;
  int ArmExpires = 0;
  // Built from the two numbers read after ArmExpires.
  Vector ArmTarget;
  int Arms = 0;
  // A team-mate's uniform number, an opponent's plus 11, or -1.
  int Focus = -1;
  int Focuses = 0;
  int TackleExpire = 0;
  int Tackles = 0;
};
