#pragma once

#include "base/utils.h"
#include "base/vector.h"
#include "worldmodel/last_ball_ctrl_info.h"
#include "worldmodel/play_mode.h"

// The game situation: play mode, time, score, ball control, game state and
// the opponent team list.
class Situation {
 public:
  static constexpr int kHearModes = 5;
  static constexpr int kMaxTeams = 32;
  static constexpr int kTeamNameSize = 30;

  int num_hearmodes = 0;
  PlayMode heardmode[kHearModes] = {};
  bool IT_continue = false;
  Time CurrentTime = -1;
  Time LastPassTime = 0;
  float LastExecuter = 0;
  Time currentForgetBallCycle = 0;
  Time waitTime = 0;
  Time lastNewSightCounter = -1;
  Time LastInterruptTime = -1;
  bool myside_c = false;
  bool ClockStopped = false;
  Time ClockStoppedTime = 0;
  PlayMode playmode = PM_No_Mode;
  PlayMode Lastplaymode = PM_No_Mode;
  KickOff_Mode kickoff_mode = KickOff_Mine;
  bool IsGoalieKick = false;
  bool ismygoaliekick = false;
  int MyScore = 0;
  int TheirScore = 0;
  char MySide = 0;
  char TheirSide = 0;
  char PenaltySide = 0;
  Vector PenaltyPos;
  Vector PenaltygoaliePos;
  int PenaltyCounter = 0;
  char theirteam[kMaxTeams][kTeamNameSize] = {};
  int use_bits = 0;
  int max_teams = 0;
  UNum My_Ballcontrollers[5] = {};
  UNum Their_Ballcontrollers[5] = {};
  int num_my_ballcontrollers = 0;
  int num_their_ballcontrollers = 0;
  int num_ballcontrollers = 0;
  float conf_of_control = 0;
  UNum ballcontroller = 0;
  LastBallCtrlInfo lastballctrlinfo;
  LastBallCtrlInfo lastballinfo[3];
  UNum most_promising_controller = 0;
  Vector next_interception_point;
  float min_IT_cycles = 0;
  float Team_Control = 0;
  bool BallFree = false;
  bool IsAttack = false;
  SP_State SetPlayState = SPST_Initialize;
  GameState gamestate = GS_Before_Kick_Off;
  Time SightTime = 0;
  Time ModeChangedTime = -1;
  // Who touched the ball last since play last stopped, as far as the model
  // knows it, for the goalkeeper's catch: a catch after a team-mate's kick
  // (the goalkeeper's own included) is an offence that gives the opponents a
  // free kick in the area, while a catch refused costs little. kNone is not
  // known (nothing seen since the stop, the ball out of sight, or both sides
  // at it); kMine a team-mate's or the agent's own kick; kOther an
  // opponent's kick, or a ball that came from where no team-mate could
  // have touched it. Only kOther lets the catch through.
  enum class LastKicker { kNone, kMine, kOther };
  LastKicker lastkicker = LastKicker::kNone;
  // The play mode as the referee gave it last: the model's own switch to
  // play on when a goal kick is seen on its way leaves it at the goal kick,
  // which the referee keeps until the ball has left the penalty area.
  PlayMode refereemode = PM_No_Mode;
  // The cycle of the last stop of play (a change to any mode but play on).
  Time StopTime = -1;

  // Play mode and time.
  void HearMode(PlayMode mode);
  void UpdateMode();
  void SetPlayMode(PlayMode mode);
  void OnChangeMode(PlayMode mode);
  void UpdateTime(Time time);
  Time LastCycle() const;
  void UpdateScore(char side);
  void SetKickOffMode(KickOff_Mode mode);

  // Set play.
  bool IsSetPlay() const;
  bool IsSetPlayState(SP_State state) const;
  void ChangeSetPlay(SP_State state);

  // Ball control.
  void JudgeSituation();
  Vector NextControlBallPos() const;
  bool IsControllerOrFutureController(UNum number) const;
  bool IsControllerOrFutureController(char side, UNum number) const;
  void ClearLastInfo();
  void SetLastInfo(UNum controller, Time starttime, Time endtime);
  bool Ballwithincontrol(char side, UNum number) const;
  // The goalkeeper's catch now could be the offence of catching a
  // team-mate's kick: unless the last touch is known to be an opponent's.
  bool CatchIsBackPass() const { return lastkicker != LastKicker::kOther; }
  // The referee's rule for the taker of an own restart: the agent kicked the
  // ball at it, and no other player has touched the ball since. Kicks
  // without a dash between them are one kick; the taker's kick or touch
  // after a dash is the free-kick fault. At a goal kick every kick inside
  // the area makes a taker, also a team-mate's that received it there.
  bool TakerRuleHolds() const { return taker_bound; }
  // Whether the rule lets the agent kick now: not once it holds and the
  // agent dashed since its kick.
  bool TakerMayKick() const { return !taker_bound || sensed_dashes <= taker_dashes; }

  // Game state.
  GameState JudgeGameState();
  void LogGameState();

  // Opponent identification. The list holds at most kMaxTeams names of at
  // most kTeamNameSize - 1 characters whatever the file announces; max_teams
  // is the announced count cut to that. A negative compare length refuses
  // the file.
  int InitTheirTeamList(const char* filename);
  void Identify();

 private:
  // The own set play is over.
  void endSetPlay();
  // Notes who kicked the ball last from this cycle's controllers, a heard
  // pass and the agent's own kick of the last cycle, and whether the
  // taker's rule holds.
  void noteLastKicker();
  // The agent's kick of the last cycle, from the body sense's count; notes
  // its dashes too.
  bool noteOwnKick();

  // The agent's kicks and dashes as the latest body sense counted them; -1
  // before the first.
  int sensed_kicks = -1;
  int sensed_dashes = -1;
  // The referee's play mode when the agent decided the last cycle's
  // command.
  PlayMode mode_at_last_command = PM_No_Mode;
  bool taker_bound = false;
  // The agent's dashes at its kick as the taker.
  int taker_dashes = 0;
};
