#pragma once

#include "base/utils.h"
#include "base/vector.h"
#include "decision/dribble.h"
#include "decision/fast_dribble_info.h"
#include "decision/pass.h"
#include "decision/pass_info.h"
#include "decision/shoot.h"
#include "protocol/command.h"
#include "skills/action_type.h"
#include "skills/charge_geometry.h"
#include "skills/clear_ball.h"
#include "worldmodel/tactics_type.h"

// The option combinations of the older competition family (0 to 10) and
// the states of the best-option choice (11 to 17).
enum HaveActions {
  ShootPassFdribDrib = 0,
  ShootPassFdrib = 1,
  ShootPassDrib = 2,
  ShootFdribDrib = 3,
  PassFdribDrib = 4,
  ShootPass = 5,
  ShootFdrib = 6,
  ShootDrib = 7,
  PassFdrib = 8,
  PassDrib = 9,
  FdribDrib = 10,
  ShootOnly = 11,
  PassOnly = 12,
  FDribOnly = 13,
  NewFDrib = 14,
  HFDribOnly = 15,
  DribOnly = 16,
  NoAction = 17,
};

// Within this distance of the ball a tackle is considered at all.
inline constexpr float kTackleReach = 2.0f;

// The ball-handling decision object (Agent::handleball): with the ball it
// chooses between shot, pass, dribble, kick-dribble and two kinds of fast
// dribble; off the ball it tackles, presses and checks position and
// stamina. Every option is a flag (still in play) and a priority (larger is
// better, -1 out). The heard-tactics fields are written by the hearing side.
class Handleball {
 public:
  // First cycle of the current possession.
  Time startime = 0;
  // Consecutive decisions whose best command had the same action type.
  Time action_times = 0;
  // Consecutive cycles in which a pass was cancelled.
  Time canceltimes = 0;
  ActionType lastaction = Action_none;
  // The ball was kickable for me when the possession flag was last brought
  // up to date, in cycle handleable_cycle; IsHandleable() is the reading
  // that holds in every cycle.
  bool handleable = false;
  Time handleable_cycle = -1;
  bool passable = false;
  // A pass candidate existed this cycle before the pass decision filtered it.
  bool passable_bk = false;
  bool dribblable = false;
  bool dribblable2 = false;
  bool dribblable_fast = false;
  // The kick-dribble flag as its decision left it, before evaluation.
  bool dribblable2_bk = false;
  bool shootable = false;
  // A pending quick kick was issued again this cycle.
  bool smartkicked = false;
  float pass_priority = 0;
  float dribble_priority = 0;
  float fastdribble_priority = 0;
  float dribble_priority2 = 0;
  float shoot_priority = 0;
  Command shootcommand;
  // Pass-speed runs over the candidates of one pass decision: the fastest
  // long pass and the slowest short pass so far along one direction, the
  // length of the run, and the direction of the candidate scored last.
  float logpassspeed = 0;
  float logpassspeed2 = 0;
  int pass_speed_count = 0;
  float lastpass_angle = 0;
  // A pass option existed when the decision started.
  bool newpassinfo = false;
  // The receiver of the best-receiver search.
  UNum bestplayer = 0;
  bool mustpass = false;
  // Cycle of the last BACKPASS query.
  float backtime = 0;
  // The chosen pass; said to team-mates and reused by the set plays and the
  // goalkeeper.
  PassInfo logpass;
  // The pass of the best-receiver search.
  PassInfo extralogpass;
  float log_k_d_angle = 0;
  float logdribble = 0;
  bool dohfastdribble = false;
  float hfastdribblepriority = 0;
  ShootInfo logshoot;
  Dribble dribble;
  Shoot shoot;
  Pass pass;
  ClearBall clearball;
  // Heard tactics: the tactic, whether it was heard this cycle, and who sent
  // it.
  TacticsType usetactics = TACTICS_NONE;
  bool heardnewtactics = false;
  // The chosen fast-dribble plan; read by the command effector and the say
  // step.
  FastDribbleInfo logfddribble;
  int heardtacticsreceiver = 0;
  bool fastdribblable = false;
  // The kick that answers a heard pass request.
  float tactics_pass2midangle = 0;
  float tactics_pass2midspeed = 0;
  // A tactic is being carried out (read by the say step).
  bool dotactics = false;
  // The last two executed passes and their cycles, newest first.
  PassInfo lastpassinf[2];
  Time GoStartTime[2] = {};
  // Escape countdown of the dribble execution.
  Time HoldTime = 0;
  // Sideways-turn state of the dribble execution: [0] this cycle, [1] the
  // cycle before.
  bool lastturn[2] = {};
  float lastang[2] = {};
  ShootInfo lastshootinfo[2];
  // The waiting mode of the stamina check, kept across cycles: set when a
  // tired player starts to wait, cleared when a check runs to its end.
  bool wiatflag = false;

  // ---- The entries of the per-cycle dispatch.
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

  // ---- The decision road.
  bool Handlable();
  bool DoHandleballDecision();
  bool DoHandleballDecision2();
  bool DoShootDecision();
  bool DoDribbleDecision();
  bool DoDribbleDecision2();
  bool DoCheckDecision();
  void DoPassDecision3();
  void GetBestPassinfo();
  float GetFastDribbleangle(AngleDeg& fastdribbleangle);
  void NoActiondecision();
  void B_evaluate();
  // The ball is kickable for me in the current cycle: false in a cycle
  // without the ball even when no decision with the ball ran in it.
  bool IsHandleable() const;
  // Read by view control and the set plays.
  bool WaitPassLook() const;
  bool CanNotPass() const;
  bool BACKPASS();
  UNum GetReceiver() const;
  AngleDeg GetPassAngle() const;

  // ---- Option evaluation and selection.
  void Evaluate();
  bool IsOppMeBothControlBall();
  bool FacingTheirgoalie();
  bool No_SeeShoot();
  void ExtraEvaluate();

  // ---- Option priorities.
  float GetShootPriority(ShootInfo& shoot);
  // The direction scored is logdribble; the argument is not read.
  float GetDribblePriority(AngleDeg angle);
  float GetPassPriority2(PassInfo& passinf);
  // -1 unusable, 0 vetoed, else a positive score.
  float GetPassPriority(PassInfo& passinf);
  // Scores every pass candidate and keeps the best in logpass; whether one
  // scored above 0.
  bool DoPassDecision();
  // Whether one kick can change the ball's velocity bvel into next_bvel,
  // with the ball at bpos relative to me and my body facing bdfacing.
  bool Canreachvel(Vector bpos, Vector bvel, float bdfacing, Vector next_bvel);

  // ---- Lane and opponent tests. The opponent-in-cone tests read no
  // member. A cone holds an opponent when his direction differs from ang by
  // less than diff_ang and he is nearer than dDist, both strictly; a
  // diff_ang outside [0, 90] finds nobody.
  // From my position; the difference is normalised (counts across +-180).
  static bool IsOpponentAtAngle(float ang, double dDist, float diff_ang);
  // From pos; the plain difference (nothing across +-180).
  static bool IsOpponentAtAngle(Vector pos, float ang, double dDist, float diff_ang);
  // From my position, the plain difference, ignoring an opponent within 0.5
  // of the ball.
  static bool IsOpponentAtAngle_NC(float ang, double dDist, float diff_ang);
  // A free lane from pos1 toward pos2, the direct one or one 10 degrees to
  // either side (the cones are taken from MY position); its direction, not
  // normalised, in angout.
  bool OkAngle(Vector pos1, Vector pos2, float& angout);
  bool OkAngle_NC(Vector pos1, Vector pos2, float& angout);
  // The nearest visible team-mate ahead of me, to my right, to my left, or
  // anywhere with nobody within 6 of him, that has a free lane: its lane and
  // distance; whether he is within reach.
  bool Close2meBefore(float& ang, float& dis);
  bool Close2meRight(float& ang, float& dis);
  bool Close2meLeft(float& ang, float& dis);
  bool Close2meNoopp(float& ang, float& dis);
  bool IsOpponentAtCircle(Vector pos, double Radius);
  // The view of ang and of both sides diff_ang away can be trusted.
  bool IsBlieAngle(float ang, float diff_ang);

  // ---- Option competitions.
  void FdribDribCompetition();
  void PassFdribDribCompetition();
  void PassDribCompetition();
  void Evaluate2();
  HaveActions GetHaveActions();
  bool IsMustPass();
  int CheckSpeed();
  void AllCompetition();
  void ShootPassFdribCompetition();
  void ShootPassDribCompetition();
  void ShootPassCompetition();
  void ShootFdribDribCompetition();
  void ShootFdribCompetition();
  void ShootDribCompetition();
  void PassFdribCompetition();

  // ---- Pass receiver choice and pass requests.
  bool DoPassDecision2();
  UNum GetBestPlayer();
  bool GetBestRout(int No);
  bool CanApplyPass();
  TacticsType GetTacticsType(float& priority);
  void ExecuteTactics(TacticsType tactics, float max_priority);
  TacticsType Tactics();
  bool IsHandleBallNeeded();
  bool DoThroughPass();
  int checkpostion3();
  int CheckPostion2();

  // ---- Clearing kicks.
  void Pclearball();
  void NPclearball();
  float Get_pclear_Angle();
  float Get_pclear_Angle1();
  float get_clearangle();
  bool BigKick();

  // ---- Fast-dribble option.
  bool H_fastdribble();
  bool DoFastDribbleDecision();

  // ---- Tackling and pressing.
  bool ShootTackle();
  bool TryClearballTackle();

  // ---- Off-ball position and stamina checks.
  bool AnalyseOppVanguard(float& myoffline);

 private:
  // Some option is still in play, or a quick kick was re-issued.
  bool anyOption() const;
  // The execution of one option, with the fallbacks.
  void executeOption();
  void executeShot();
  void executePass();
  void executeFastDribble();
  // A dribble step along direction with the sideways turn and the escape
  // countdown.
  void executeDribble(AngleDeg direction, float priority);
  // Hold, stop or clear when no option is left; may_stop allows the stop of
  // a tired player.
  void holdFallback(bool may_stop);
  // The action-type run and the last action; whether a command heads the
  // queue.
  bool bookkeeping();
  void commitToShot();
  // The clears toward a touch or goal line against opponent profile 2.
  void profileTwoClears();
  // The visible opponent nearest me, or nullptr when none is visible; his
  // distance, or a distance beyond every rule when none is.
  static const Player* nearestOpponent();
  static float nearestOpponentDistance();
  // One kick enrolled at once.
  static void quickKick(float speed, AngleDeg direction, ActionType type, float priority, KK_Mode mode = KK_fast);
};
