#pragma once

#include "base/timed_data.h"
#include "protocol/command.h"
#include "protocol/view_width.h"
#include "skills/action_type.h"
#include "skills/kick.h"
#include "skills/ordered_soft_queue.h"
#include "skills/priored_command.h"
#include "skills/visual_request.h"

// Collects the prioritised commands and look requests of a cycle and
// executes the best body command and a neck turn toward the best window of
// look requests. Control thread only.
//
// A cycle: ResetBuffer; deciders enrol commands (and may read the best so
// far or drop them all); view control computes the look range
// (SetViewRange), enrols look requests and may designate a view width;
// mediation executes.
class Mediator {
 public:
  static constexpr int kMaxCommands = 20;
  static constexpr int kMaxLooks = 50;
  static constexpr int kMaxWindows = 50;

  Ordered_Soft_Queue<VisualRequest, kMaxLooks> vr_queue;
  Ordered_Soft_Queue<PrioredCommand, kMaxCommands> ac_queue;
  // The directions the neck can reach this cycle: from Vang_inf,
  // Vang_sup degrees counter-clockwise; planned for a view of half angle
  // Validate_default_angle.
  float Vang_inf = 0;
  float Vang_sup = 0;
  float Validate_default_angle = 0;
  // The look windows of the cycle.
  VisualRequest visualrequests[kMaxWindows];
  int totalvisualrequests = 0;
  TimedData<VIEWWIDTH> designated_viewwidth;
  KT_Res pass_res = KT_turnball;
  ActionType lastactiontype = Action_none;
  CMDType lastcmdtype = CMD_none;
  // The ball-moving plan still followed: a fast dribble or a dribble
  // survives the interceptions that chase its ball.
  ActionType lastkickaction = Action_none;
  // The data flag says that the ball-handling decision chose such an action;
  // the cycle is stamped when the mediation executes one.
  TimedData<bool> PassOut;
  TimedData<bool> KickOut;
  TimedData<bool> ShootOut;
  TimedData<bool> FastDrOut;
  PrioredCommand submitaction;

  Mediator();

  // The priority band of an action type: types 1-9 map to 0.4 p + 0.4,
  // 10-19 to 0.2 p + 0.8, the look type to 0.4 p, all others unchanged.
  static float priority_mapping(ActionType actiontype, float priority);

  // Queues a body command with its mapped priority; false for an empty
  // command or a full queue.
  bool enroll(Command& command, ActionType actiontype, float priority);
  // The same; pcmd.priority is replaced by the mapped priority.
  bool enroll(PrioredCommand& pcmd);
  // Queues a look request toward the global direction angle; false when
  // the look queue is full.
  bool enroll(float priority, float angle);
  void ResetBuffer();
  void ResetAcBuffer();
  // The best command queued so far, or an empty one.
  void Getbestaction(PrioredCommand& bestaction);
  void SetViewWidth(VIEWWIDTH view_width);
  bool IsViewWidthSet() const;
  ActionType LastActionType() const;
  ActionType LastKickType() const;
  CMDType LastCmdType() const;

  // Executes the cycle's best body command and neck turn and records them.
  void mediation();
  void feedback(const PrioredCommand& bestaction, int vr_idx);

  // The look range of this cycle, from the body facing after the best
  // command so far and the view planned for.
  void SetViewRange();
  // Whether ang lies in the look range narrowed by shrinked_angle at both
  // ends.
  bool ValidRequestAng(float ang, float shrinked_angle) const;
  // Builds the look windows, records the view width to ask for, and
  // returns the index of the window to look at, or -1.
  int SetVisualRequests();
  // Appends the windows for view_width to requests from totalrequests on,
  // at most up to max_requests (requests must hold that many); returns the
  // index of the best one, or -1 when none scores above 0.
  int SetVisualRequests(VisualRequest* requests, int& totalrequests, VIEWWIDTH view_width, int max_requests);

 private:
  // The view width the windows are planned for while one is designated.
  VIEWWIDTH effectiveWidth() const;
  // Whether a look request counts in the window building under way.
  bool counts(int node, bool validation);
  // The body turn and the neck turn when the body has nothing else to do.
  void lookWithBody(const PrioredCommand& bestaction, const VisualRequest& window);
};
