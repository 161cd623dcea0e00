#pragma once

#include "base/vector.h"
#include "learning/bpn.h"
#include "tactics/before_kick_off.h"
#include "tactics/goalie_set_play.h"
#include "tactics/penalty_kick.h"
#include "worldmodel/role.h"

class Player;

// Formation points from two trained networks, one for attack and one for
// defence. Every formation object also holds the set-play objects.
class Formation {
 public:
  double input[4] = {};
  double output[2] = {};
  BPN FMOffenseNet;
  BPN FMDefenseNet;
  BeforeKickOff beforekickoff;
  GoalieSetPlay goalieSetPlay;
  PenaltyKick penaltykick;

  Vector GetDefensivePoint(float attackness, float leftness, Vector ballpos);
  Vector GetDefensivePoint(const Role& role, Vector ballpos);
  Vector GetOffensivePoint(float attackness, float leftness, Vector ballpos);
  Vector GetFormationPoint(const Player& player);
  Vector GetFormationPoint();
  void SetFormation();
};
