#pragma once

#include "base/utils.h"
#include "base/vector.h"
#include "tactics/df_arrangement.h"
#include "tactics/df_positioning.h"
#include "tactics/position_action.h"

class Player;

// One scored candidate of the support-point search.
struct Tempos {
  Vector tempos;
  float priority_x;
  float priority_y;
  float priority;
  Tempos() : tempos(0, 0) {}
};

// Places a field player who does not have the ball (Agent::positioning):
// once per cycle Position decides between an attacking and a defending
// place and runs the matching placement. The defence planner is the first
// base, the positioning request of the cycle the second.
class Positioning : public DF_positioning, public PositionAction {
 public:
  // This cycle's defence job of the agent; an invalid job until the first
  // defensive positioning. It stays after the cycle: the interception and
  // view steps read its defendee later in the cycle.
  DF_Arrangement arrangement{-1, -1};
  // Support points of the attack: entry 0 the ball and entry 1 the own
  // position when the agent last found himself marked near their goal.
  Vector offensepoint[4];
  // Entry 0: the cycle of the last marking detection.
  Time postiontime[3] = {};
  // The attacking target before the marked-attack corrections of the cycle.
  Vector oripos;
  // The support-point search: 24 candidates around a point, their x and y
  // each sorted on their own, and the scored records.
  static constexpr int kCandidates = 24;
  Vector candidates[kCandidates];
  float candidate_x[kCandidates] = {};
  float candidate_y[kCandidates] = {};
  Tempos tempos[kCandidates];

  // The entry of the cycle, in play-on and for the team-mates of an own set
  // play's taker. No result (the dispatch's entry table takes an int: 0).
  int Position();
  // One of the two attacking placements.
  void Offense();
  // A defensive role while the own side attacks in play-on.
  void DefensiveFormation();
  // Opponent profile 2: numbers 2 to 8 rest while the ball is far ahead.
  void DoOffenseTavoro();

  // The defending place, also at the opponents' restarts. No result (0).
  int Defense();
  // Lets a tired player rest; true when the cycle is handled.
  bool AdjustStamina();
  // At the opponents' kick-off: true when the player only turned to the
  // ball.
  bool Their_kick_offadjust();
  // Steps a block close to the blocked opponent when he stands on the line
  // from the ball to the own goal.
  void CloseBlock(DF_Arrangement& job);
  // The speed factor of the defence request.
  float GetDefenseSpeed(const DF_Arrangement& job);

  // The attacking place of a player without the ball.
  void OffensiveFormation();
  // A forward's formation target in play-on, moved by the ball, the ball
  // holder's role and who stands in front of their goal.
  Vector AdjustOffensiveFormation(Vector P);
  // A target shifted sideways away from opponents and the ball's line; not
  // strict, it stays where it is in several uncrowded situations.
  Vector ChangeOffensePOsY(Vector P, bool strict);

  // Marked near their goal now or within the last 10 cycles; a new
  // detection remembers the ball point and the own position.
  bool SelfIsMarked();
  // A free point beside the ball or its holder on the agent's side, else O.
  Vector Getoffensepoint(Vector O);
  // Following the agent's own last pass to a fellow forward: true and T
  // moved 3 ahead of the ball during the 10 cycles after the pass.
  bool Elevenpassto10(Vector& T);
  bool Ninepassto10(Vector& T);
  bool Tenpassto9(Vector& T);
  bool Tenpassto11(Vector& T);

  // The support of an own free kick or kick-in; true when the player has
  // been given his command of the cycle.
  bool AssitGo();
  // Forwards at a free kick from the corner of their penalty area.
  bool Set_free_kick();
  // Lays the support points around p; returns the one 4 behind it.
  Vector TrianglePoint(Vector p);

  // Point helpers nothing in the decision calls.
  bool failToBlock();
  bool SelfInBallCore();
  Vector AdjustForwardofpos(Vector P, Player* p);
  void get_point_12(Vector P);
  Vector position_point();
  Vector AjustOffensiveFormation2(Vector P);

  // The defence refinements and the opponent-profile layers
  // (positioning_defense_*.cpp).
  // Forwards and wide midfielders at the opponents' goal kick: the waiting
  // points, then the run for the kicked ball. True when a command was
  // enrolled.
  bool Adjustheirgoalkick();
  // The point corrections of a back by the goalkeeper, the ball's side, the
  // nearest opponent and the neighbours' jobs; numbers 2 and 4 may switch to
  // one of the planner's block jobs.
  Vector Ajust_Defense_Formation(Vector pos);
  // A fuller form of the adjustment; no decision calls it.
  Vector Ajust_Defense_Formation_new(Vector pos);
  // Opponent profile 3: deep fixed points, capped wide players and marking
  // midfielders. Any other profile: pos unchanged, nothing else done.
  Vector ToPelund(Vector pos);
  // The extra layers after the defence step: Defense1 under profile 2 only,
  // Defense2 nothing for the planner's job kinds, Defense3 the goal-mouth
  // guard, the cut-in on a marked controller and the step on a deep holder.
  void Defense1();
  void Defense2();
  void Defense3();
  // Opponent profile 1: the wide backs cover its named forwards.
  void Roboballextra();
  // Opponent profile 2: the midfield drops to the back line, the forwards
  // wait at midfield, the wide backs guard the posts.
  void DoDefendTavoro();
  // Numbers 7 and 8 leave a mark for a free opponent near the ball; no
  // decision calls it.
  void DoDefendPostion7_8();

  // Cleared by Ajust_Defense_Formation_new; set by its rules that fire.
  bool flag11 = false;
  bool flag2 = false;
  bool flag3 = false;

 private:
  // The y spacing of the back line 2 to 5 on point. With againstPoint a
  // row also fires on the point's own place beside the team-mate, and 3 and
  // 5 keep their own y when the point comes too near the neighbour.
  void spaceBackLine(Vector& point, bool againstPoint) const;
  // A point more than 6 to the right of the defensive formation point is
  // pulled half-way back to it.
  static void pullTowardFormation(Vector& point);
  // Within 1 of target a turn to the ball, else a move there, enrolled.
  void guardStep(const Vector& target, float speed, float turnPriority, ActionType moveType,
                 float movePriority);
  // The defence job of the cycle: a forward near the offside line holds a
  // point behind it, everyone else takes the planner's job. False when the
  // planner found no scheme and the cycle ends.
  bool chooseJob();
  // The point corrections of the cycle for opponent profiles 1 and 2; S is
  // the point as it stood before the profile layers.
  void profile1Corrections(Vector& point);
  void profile2Corrections(Vector& point, const Vector& S);
  // The take-over of a block on the ball by a central back, and his point
  // on the ball holder.
  void takeOverBlock();
  void pointOnHolder(Vector& point);

  // The steps of the attacking placement: the base target (false when the
  // call ends without a request), the pass-follow and link-up runs, and
  // the refinements (false when they enrolled a command of their own).
  struct Attack;
  bool offensiveBase(Attack& a);
  void followOwnPass(Attack& a);
  void linkUpRuns(Attack& a);
  bool refineAttack(Attack& a);
  bool markedAttack(Attack& a);
  void midfieldSupport(Attack& a);
  bool waitInFront(Attack& a);
  void forwardsPace(Attack& a);
  void midfieldAndRest(Attack& a);
  // A pass-follow test: the receiver of the agent's own last pass and the
  // side of its direction.
  bool followsPass(Vector& T, UNum receiver, bool belowPlus95);
  // Within 1 of P a turn to the ball, else a move toward P under the
  // standing request's action type and priority; true.
  bool reach(const Vector& P, float speed);
  // A forward's waiting spot W.
  bool hold(const Vector& W);
};
