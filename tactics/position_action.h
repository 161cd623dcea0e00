#pragma once

#include "base/vector.h"
#include "skills/action_type.h"
#include "worldmodel/auditory_process_v8.h"

class Command;

// The positioning request of a field player without the ball, and its
// executor. The positioning rules store a target, a speed factor, an action
// type and a priority, then call position(), which runs a fixed set of
// situation rules and enrols one command with Agent::mediator. The request
// stays stored after the call: the off-ball checks read it back later in the
// cycle, and the fixed placements enrol under its action type and priority.
// The one instance is the second base of Agent::positioning.
class PositionAction {
 public:
  // A say/hear state built with the request; nothing here uses it.
  AuditoryProcessV8 auditory;
  Vector point;
  // Speed factor of the move, as Behaviors::go_to takes it.
  float rapidness = 0;
  // Stored with the request; nothing reads it.
  float max_deviation = 0;
  float priority = 0;
  ActionType actiontype = Action_none;

  void SetPositioningInfo(Vector point, float rapidness, float max_deviation, float priority,
                          ActionType actiontype);
  void getpoint(Vector& point);
  void getspeed(float& speed);

  // Executes the stored request. May change the stored point (after a pass
  // request, and for the wide forwards near their goal) and the stored
  // rapidness (a back while the ball is in the opponents' half).
  void position();
  // Midfielders and forwards at the own corner kick.
  void SetCornerball();
  // The places of the field players while the own goalkeeper restarts play.
  void Setgoalpoint();
  // Moves point out of the zone the play mode forbids; true when the point
  // may then be taken, false (point unchanged) in a play mode without such
  // a zone.
  bool InvalidZoneAdjust(Vector& point);
  // No role passes its tests; it enrols nothing.
  void SetOrientationball();

 protected:
  // A go_to step toward target filled into a fresh command and enrolled.
  static void goTo(const Vector& target, float speed, ActionType type, float prio);
  // A body turn toward the ball, enrolled.
  static void turnToBall(ActionType type, float prio);
  // A look to the left, ahead and to the right of the body, one per call.
  static void lookAround(float prio);

 private:
  // The latest defence job the planner gave the agent is a block.
  bool blocking() const;
};
