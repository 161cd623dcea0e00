#pragma once

#include "base/timed_data.h"
#include "protocol/command.h"
#include "protocol/view_width.h"
#include "skills/action_type.h"
#include "skills/priored_command.h"

// Collects the prioritised commands and look requests of a cycle and
// executes the best body command and a neck turn.
class Mediator {
 public:
  ActionType lastactiontype = Action_none;
  CMDType lastcmdtype = CMD_none;
  ActionType lastkickaction = Action_none;
  // The data flag says that the ball-handling decision chose such an action;
  // the cycle is stamped when the mediation executes one.
  TimedData<bool> PassOut;
  TimedData<bool> KickOut;
  TimedData<bool> ShootOut;
  TimedData<bool> FastDrOut;
  TimedData<VIEWWIDTH> designated_viewwidth;

  bool enroll(Command& command, ActionType actiontype, float priority);
  bool enroll(PrioredCommand& pcmd);
  bool enroll(float priority, float angle);
  void ResetBuffer();
  void ResetAcBuffer();
  void Getbestaction(PrioredCommand& bestaction);
  void SetViewWidth(VIEWWIDTH view_width);
  bool IsViewWidthSet() const;
  ActionType LastActionType() const;
  ActionType LastKickType() const;
  CMDType LastCmdType() const;
  void mediation();
};
