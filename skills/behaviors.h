#pragma once

#include "base/utils.h"
#include "base/vector.h"
#include "protocol/command.h"
#include "skills/action_type.h"

// The movement primitives (Agent::motion). Every primitive has a filling
// form, which resets the command it is given and fills it with this cycle's
// one command, and an enrolling form, which fills a fresh command the same
// way and enrols it with Agent::mediator under a fixed action type and
// priority (see behaviors.cpp); both return what the filling form returns.
// Angles are global directions in degrees unless said otherwise.
class Behaviors {
 public:
  // CMD_donothing; true.
  bool donothing(Command& command);
  bool donothing();
  // For a cycle whose body command went out at once, outside the mediator
  // (a move, a turn, a catch): enrols a do-nothing under type at a priority
  // nothing else reaches, view control's turns included, so that the
  // mediation sends no second body command, which the server would drop
  // while the agent booked it as done. True.
  bool holdbody(ActionType type = Action_other);
  // A stay without a wish for the body facing (360); true.
  bool stay(Command& command);
  bool stay();
  // A dash that brings the speed along the body direction to rapidness
  // (negative: backwards). False, no command, for a body that cannot dash.
  bool run(float rapidness, Command& command);
  bool run(float rapidness);
  // A neck turn that looks at ang, the neck angle and the moment clamped to
  // their ranges; returns the moment. bdfy is the body facing to look from
  // (the current one unless given).
  float turn_neck_to(float ang, Command& command);
  float turn_neck_to(float ang, float bdfy, Command& command);
  float turn_neck_to(float ang);
  // A body turn by the relative angle ang, as a clamped moment; true.
  bool smartturn(float ang, Command& command);
  bool smartturn(float ang);
  // A body turn toward a direction or a point, as far as one turn reaches
  // at the current speed; returns the relative angle turned.
  float turn_to(float ang, Command& command);
  float turn_to(const Vector& pos, Command& command);
  float turn_to(float ang);
  float turn_to(const Vector& pos);
  // One turn-or-dash step toward pos at the speed rapidness (negative:
  // backwards, facing away). False, no command, when pos lies outside the
  // field's margin or already within reach of the predicted position.
  bool go_to(const Vector& pos, float rapidness, Command& command);
  bool go_to(const Vector& pos, float rapidness);
  // go_to with a detour around the first close confident team-mate, the
  // first close confident opponent and the ball on the way.
  bool circumambulate(const Vector& pos, float rapidness, Command& command);
  // Enrols a go_to step (not a detour) as a go-to.
  bool circumambulate(const Vector& pos, float rapidness);
  // circumambulate; the enrolling form enrols as a set-play move.
  bool smartgoto(const Vector& pos, float speed, Command& command);
  bool smartgoto(const Vector& pos, float speed);
  // One step of closing in on a player (the ball holder, centred at him
  // with body size him_size), at most at the speed rapidness. The point is
  // pos, a pos inside his body giving way to its edge on the agent's side of
  // him. With the ball within his reach, where a tackle from that point
  // would be a charge, the point moves to the stand nearest the agent round
  // the ball, a short step from it, on the pitch, from which a tackle is
  // none: judged by his body as seen this cycle (Player::IsBodyfacingSeen),
  // or by every way he might face when it was not seen; without such a
  // stand the point stays. A straight way through him bends round him, the
  // dash ends on the point instead of running through it (and on into him),
  // a point close behind is reached by a backward step rather than by
  // turning round, and at the point the body turns to the ball. False, no
  // command, when the point lies outside the field's margin or the body
  // cannot dash.
  bool close_in(Vector pos, const Vector& him, float him_size, float rapidness, Command& command);
  // Backs toward pos in the opponents' end facing away from it; elsewhere a
  // go_to. Enrols at a raised priority; false when nothing is enrolled
  // because the agent is near enough for the ball's distance.
  bool go_to_back(const Vector& pos, float speed);
  // go_to that walks backwards when the way differs from look_angle by more
  // than visual_width, so the look stays on that direction.
  bool look_goto(const Vector& pos, float look_angle, float visual_width, float rapidness,
                 float reverse_raipdness, Command& command);
  // The same, sent at once instead of enrolled.
  bool look_goto(const Vector& pos, float look_angle, float visual_width, float rapidness,
                 float reverse_raipdness);
  void Reset() {}

 private:
  // Steps 1 and 2 of every go-to: false when pos is outside the margin field
  // or within the allowed error of the predicted position; else the way.
  static bool wayTo(const Vector& pos, Vector& gap);
  // The turn-or-dash choice of a go-to step: a turn when off exceeds the
  // threshold at the way's length, else a dash at rapidness.
  bool turnOrRun(float off, float threshold, float rapidness, Command& command);
};
