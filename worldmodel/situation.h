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
  // Who kicked the ball last since play last stopped, as the referee counts
  // it for the goalkeeper's catch: a catch after a team-mate's kick (the
  // goalkeeper's own included, unless an opponent kicked before it) is an
  // offence. kOther is an opponent, or anybody while the ball was out of
  // sight; an opponent seen within a tackle's reach of the ball counts as
  // his kick: the catch is barred only where the team-mate's kick is
  // certain.
  enum class LastKicker { kNone, kMine, kOther };
  LastKicker lastkicker = LastKicker::kNone;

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
  // The goalkeeper's catch now would be the offence of catching a
  // team-mate's kick.
  bool CatchIsBackPass() const { return lastkicker == LastKicker::kMine; }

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
  // pass and the agent's own kick of the last cycle.
  void noteLastKicker();
};
