#pragma once

#include "base/utils.h"
#include "base/vector.h"
#include "protocol/view_width.h"
#include "skills/priored_command.h"

class MobileObject;
class Player;

// The kind of object a look is meant for. It documents the intention of a
// request only: the mediator receives a direction and a priority.
enum VisualObjType {
  VO_none = 0,
  VO_ball = 1,
  VO_player = 2,
  VO_route = 3,
  VO_ground = 4,
};

// View control (Perceptron::visualsystem): once per cycle, after the
// deciders, it chooses the view width and raises look requests with the
// mediator; the mediator turns the neck toward the best window of them.
// Control thread only.
class VisualSystem {
 public:
  // The player expected to reach the free ball first (the controller while
  // the ball is not free), and the cycles it still needs.
  UNum lastITplayer = 0;
  int lastITcycles = 0;
  // Where the ball's predicted path runs into a poorly seen direction; kept
  // until a later validation finds another such edge.
  AngleDeg ITconfirmagl = 0;
  bool ITconfirm = false;
  // Positive: for so many cycles the ball's predicted path is trusted. Zero
  // or below: no trusted path, falling by one per cycle without news.
  int b_validt = 0;
  PrioredCommand bestaction;
  Vector nextselfpos;
  // A sight is predicted to arrive before the next decision, centred on
  // this head direction and this wide.
  bool Vinfo_coming = false;
  AngleDeg Vcominginfo_angle = 0;
  float Vcominginfo_width = 0;
  // The step of the left-middle-right scan. Every caller shares it, so two
  // calls in one cycle take two consecutive steps.
  int k = 0;

  // ---- View state ----------------------------------------------------------

  // The sight prediction the deciders see: written at the end of the
  // per-cycle model update.
  void PredictNextSightInf();
  // The sight prediction the view decision uses: written at its start,
  // from the view width of this cycle and the age of the last sight.
  void PredicInfComing();
  bool Predictseen(AngleDeg ang) const;
  // The confidence of a direction, 0 to 1: 1 when the coming sight covers
  // it, else the field's confidence of its sector.
  float Predictconf(AngleDeg ang) const;
  bool Isobjconfmax(MobileObject& obj) const;
  void GetActionInf();
  bool Isballbyfeel() const;
  void UpdateMinITcycles();
  int DirValidateball(int maxcycles);
  void Updatebvalidt();
  void adjustMaxCycle();
  void DoViewModeDecision(bool forcenarrow);

  // The view decision of the cycle: the view state, the width, the ball
  // search or the ball assurance, then the looks for what the agent is
  // about to do (field player in play), for the play mode (goalkeeper),
  // with the clock stopped, or for the kind of restart.
  void DoVisualDecision();
  // The dribble's look for the goalkeeper: nothing to raise.
  void DoDribbleLookGoalie();

  // Offered, not called by the running player.
  AngleDeg GetPromisingAngle(VisualObjType obj, int idx) const;
  void Dooffsidelook1(float maxprority);
  void testPredictconf() const;

  // ---- Situational looks ---------------------------------------------------
  // Each takes the highest priority its looks are scaled to.

  // Before and while passing: a scan by field zone and the goal mouth with
  // the ball at the feet in play, the corner at the own corner kick, else
  // the players, the goalkeeper when a shot is likely and the receiver.
  void DoPassLook(float maxpriority);
  // While the ball comes: its path confirmed, a scan near it, the goal.
  void DoExtendITLook(float maxpriority);
  // A scan with the ball close, else the ball or its path.
  void DoLookBall(float maxpriority);
  // Along the offside line for an advanced player behind the ball.
  void DoOffsideLook(float maxpriority);
  // Every third cycle 45 degrees away from the ball's side, else the
  // offside look.
  void DoSeekLR(float maxpriority);
  // The marked opponent, unsure backs of the back line, opponents near.
  void DoDefendLook(float maxpriority);
  // Behind the agent when a team-mate and an opponent stand close together
  // near the own goal, else the defence look.
  void DoDefendLook1(float maxpriority);
  // The goalkeeper's watch of the opponents in dangerous places.
  void DoGoalieLook(float maxpriority);
  void doBlockLook(float maxpriority);
  // How much a player is worth a look, by its distance and confidence.
  float LookTeammatePriority(const Player& p) const;
  float LookOppPriority(const Player& p) const;
  float DefLookOppPry(const Player& p) const;

  // ---- Raising looks -------------------------------------------------------

  void Raise(VisualObjType otype, AngleDeg angle, float priority);
  // One request at angle when distribute < 2; else three: angle at 0.7 of
  // the priority and angle -/+ distribute at 0.4 of it.
  void Raise(VisualObjType otype, AngleDeg angle, float distribute, float priority);
  float GetPriority(float concern, float conf) const;
  void Findforgetobj(VisualObjType otype, AngleDeg angle, float distribute, float maxpriority);
  void Raiseplayer(Player& p, float priority);

  // ---- Ball search and assurance ------------------------------------------

  // True when the search for a lost ball took over this cycle's looks.
  bool FindBall();
  // The search: wide view, an about-turn every third cycle without a sight,
  // and the twelve-direction scan.
  void DoSeek();
  void DoSeek(float maxpriority, AngleDeg recommendedangle);
  void AssureBall(float priority);

  // ---- Scan patterns -------------------------------------------------------
  // recommendedangle is accepted for the callers' sake and not used.

  void DoSeekaheadRight2(float maxpriority, AngleDeg recommendedangle);
  void DoSeekaheadRight(float maxpriority, AngleDeg recommendedangle);
  void DoSeekaheadLeft2(float maxpriority, AngleDeg recommendedangle);
  void DoSeekaheadLeft(float maxpriority, AngleDeg recommendedangle);
  void DoSeekahead(float maxpriority, AngleDeg recommendedangle);
  void DoSeekaLeftBack(float maxpriority, AngleDeg recommendedangle);
  void DoSeekaRightBack(float maxpriority, AngleDeg recommendedangle);
  void DoSeekRightCorner(float maxpriority, AngleDeg recommendedangle);
  void DoSeekLeftCorner(float maxpriority, AngleDeg recommendedangle);
  void DoSeekaheadRightBaseFace(float maxpriority, AngleDeg recommendedangle);
  void DoSeekaheadLeftBaseFace(float maxpriority, AngleDeg recommendedangle);
  void DoSeekRight(float maxpriority, AngleDeg recommendedangle);
  void DoSeekLeft(float maxpriority, AngleDeg recommendedangle);
  void DoSeekaheadBaseFace(float maxpriority, AngleDeg recommendedangle);
  void DoSeekBack(float maxpriority, AngleDeg recommendedangle);

  // One look per call, cycling through body + 67.5, body, body - 67.5, body.
  void DoSeekLMRBaseFace(float maxpriority);
  void DoSeekL_M_R(float maxpriority, AngleDeg recommendedangle);
  void DoSeekL_M_R_InIT(float maxpriority, AngleDeg recommendedangle);
  void DoSeek0_p30_n30(float maxpriority, AngleDeg recommendedangle);
  void DoDefendrLook2(float maxpriority);
  void DoDefendlLook4(float maxpriority);
  void InitiativeSight(int times, float step);

  // Back to the state of static construction (for tests and replays).
  void Reset() { *this = VisualSystem(); }
  void ResetScanCounter() { k = 0; }

 private:
  // One fan of route looks over n directions (body-relative ones get the
  // body direction added), weighted by how poorly each is seen; the
  // fallback look when every direction is well seen.
  void familyScan(const AngleDeg* dirs, int n, bool base_face, bool angle_bonus, AngleDeg fallback,
                  float maxpriority);

  // The best command has nothing for the body to do.
  bool idleBest() const;
  // The looks of the view decision after its preparation.
  void fieldPlayerInPlay();
  void goalieByPlayMode();
  void fieldPlayerOutsidePlay();
  // The looks of the rule groups by the best command's action type.
  void interceptionLooks();
  void positionCheckLooks();
  void offenceLooks();
  void defenceLooks();
  void blockLooks();
  void markLooks();
  void idleLooks();
  void gotoLooks();
  void standardLooks();
  // The pass and extension looks' shared parts.
  void zoneScan();
  void goalMouthLooks(float maxpriority);
  bool shotLikely();
  void watchTheirGoalie(float base, float extra);
  // A scan about the agent when the ball is within 5 m.
  void nearBallScan(bool base_face);
};
