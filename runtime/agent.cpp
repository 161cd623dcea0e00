/*
 * Holds the agent's decision objects and runs its cycle. behave first runs the fixed preparation
 * entries, then adapts the formation and attackness, dispatches to goalkeeper or field-player
 * logic by play mode or game state, and ends with the visual decision, mediation and
 * communication. Every step goes through run(), which indexes the entry table that
 * decision_entries points at. Initialize sets up the world model, the parser, the weight files,
 * the cheer state and the opponent identification, and is to run before behave.
 */
#include "runtime/agent.h"

#include "protocol/perceptron.h"
#include "runtime/client_param.h"
#include "runtime/weight_file.h"
#include "skills/gt_speed_utils.h"
#include "skills/skill.h"
#include "worldmodel/wm.h"

// The decision objects, constructed in this order.
namespace Agent {

int MyNumber = -1;

Behaviors motion;
Handleball handleball;
Goalie goalie;
DF_positioning DF_position;
Positioning positioning;
Formation fm;
Pass pass;
Mediator mediator;
SetPlayInstance setplay;
Memory memory;

// run(kX) calls the lambda at position kX, so this order must match the Entry values. Entries with
// no result return 0, and bool results become 1 or 0.
const EntryCall kDecisionEntries[kEntryCount] = {
    [] { mediator.ResetBuffer(); return 0; },
    [] { wm::FieldInfo.SetArounds(); return 0; },
    [] { wm::situation.JudgeSituation(); return 0; },
    [] { Perceptron::auditorysystem.ResetBuffer(); return 0; },
    [] { return static_cast<int>(wm::situation.JudgeGameState()); },
    [] { return setplay.beforekickoff.going(); },
    [] { return setplay.beforekickoff.cheer(); },
    [] { return setplay.newsetplay.going(); },
    [] { return setplay.goaliesetplay.going(); },
    [] { return positioning.Defense(); },
    [] { return positioning.Position(); },
    [] { return handleball.Trytackle() ? 1 : 0; },
    [] { return handleball.Tackle(); },
    [] { return handleball.Tryhandle(); },
    [] { return handleball.CanShootTackle() ? 1 : 0; },
    [] { return Skill::interception.SmartInterception() ? 1 : 0; },
    [] { return handleball.CheckPosition(); },
    [] { return handleball.CheckDefPosition(); },
    [] { return handleball.CheckDefPosition2(); },
    [] { return handleball.CheckDefPositionNum3(); },
    [] { return handleball.CheckStamina(); },
    [] { return handleball.Robball(); },
    [] { return fm.penaltykick.PenaltySetup_My(); },
    [] { return fm.penaltykick.PenaltyTakerReady_My(); },
    [] { return fm.penaltykick.PenaltyGoalieSetup(); },
    [] { return fm.penaltykick.PenaltySetup_Their(); },
    [] { return goalie.Smartgoalie(); },
    [] { return goalie.GoalieDefense(); },
    [] { Perceptron::visualsystem.DoVisualDecision(); return 0; },
    [] { mediator.mediation(); return 0; },
    [] { Perceptron::auditorysystem.CommunicationV8(); return 0; },
    [] { return setplay.newsetplay.KickOn() ? 1 : 0; },
};

const EntryCall* decision_entries = kDecisionEntries;

namespace {

// The entry must be below kEntryCount.
int run(Entry entry) { return decision_entries[entry](); }

void switchFormation(FormationType type) {
  // Roles are rebuilt only when the formation type actually changes.
  if (wm::Self.formationtype != type) wm::Self.Init_AllRole(type);
}

// The formation follows the ball: in play on by ball position and control,
// outside play on by the kind of restart.
void adaptFormation(float ball_x) {
  const Situation& situation = wm::situation;
  // For example, ball x 30 with own control gives FM424, and x 30 without control gives FM433.
  // Ball x 40 without control keeps the formation. Ball x -15 without control gives FM523, and x
  // -15 with control gives FM433.
  if (situation.playmode == PM_Play_On) {
    if (ball_x > 25 && situation.myside_c) {
      switchFormation(FM424);
    } else if (ball_x < -10 && !situation.myside_c) {
      switchFormation(FM523);
    } else if (ball_x < 35) {
      switchFormation(FM433);
    }
    return;
  }
  // Only an opponent can be the opponents' goalkeeper: with the goalkeeper
  // unknown (-1), team-mate 10 as controller would otherwise match.
  const bool their_goalie_holds = wm::FieldInfo.IsValidtheirgoalie() &&
                                  situation.ballcontroller - 11 == wm::FieldInfo.theirgoalie;
  // Goal kicks of either side, and the opponents' goalkeeper holding the ball, take FM433.
  // Otherwise the ball behind x -20 gives FM523, and anything else gives FM433.
  if (situation.playmode == PM_My_Goal_Kick || situation.playmode == PM_Their_Goal_Kick ||
      their_goalie_holds) {
    switchFormation(FM433);
  } else if (ball_x < -20) {
    switchFormation(FM523);
  } else {
    switchFormation(FM433);
  }
}

// A midfielder near the ball in the opponents' half is pushed forward for as
// long as it plays the ball; numbers 6 to 8 fall back once the ball is away.
void adaptAttackness() {
  MySelf& self = wm::Self;
  if (self.IsMidFielder() && self.pos.x > 5 &&
      (wm::situation.most_promising_controller == MyNumber || wm::ball.kickable())) {
    // The value to go back to is kept in Self_attackness, and change_attackness marks that a
    // restore is due.
    wm::Self_attackness = self.attackness;
    wm::change_attackness = true;
    self.attackness = 0.8f;
  } else if (MyNumber >= 6 && MyNumber <= 8 && wm::change_attackness && wm::ball.distance > 10) {
    self.attackness = wm::Self_attackness;
    wm::change_attackness = false;
  }
  // Number 10 ahead of x -8 is held at 0.8 and its pending restore is dropped.
  if (self.pos.x > -8 && MyNumber == 10) {
    self.attackness = 0.8f;
    wm::change_attackness = false;
  }
}

void playOn(float ball_x) {
  // The taker of an own restart finishes his kick while the ball is at his
  // feet and he has not dashed; after that he leaves the ball alone until
  // another player has touched it, which the referee would otherwise call
  // a free-kick fault.
  const bool taker = wm::situation.TakerRuleHolds();
  if (taker && wm::ball.kickable() && wm::situation.TakerMayKick()) {
    // When the kick entry does nothing (returns 0), the ball is handled instead.
    if (run(kKickOn) == 0) run(kTryhandle);
    return;
  }
  // Priorities run in order: tackle, then handle a kickable ball, then shoot-tackle, then
  // interception. The first that acts ends the cycle, and a taker skips all of them.
  if (!taker && run(kTrytackle) != 0) {
    run(kTackle);
    return;
  }
  if (!taker && wm::ball.kickable()) {
    run(kTryhandle);
    return;
  }
  if (!taker && run(kCanShootTackle) != 0) {
    run(kTackle);
    return;
  }
  if (!taker && run(kSmartInterception) != 0) return;
  run(kPosition);
  run(kCheckPosition);
  run(kCheckDefPosition);
  run(kCheckDefPosition2);
  const MySelf& self = wm::Self;
  const bool mate_controls = wm::GetPlayer(wm::situation.ballcontroller).IsMyside() && ball_x > -32;
  // Stamina is checked for backs with the ball beyond x -30, for forwards and midfielders, and for
  // anyone while a team-mate controls the ball beyond x -32.
  if ((ball_x > -30 && self.IsBack()) || self.IsForward() || self.IsMidFielder() || mate_controls) {
    run(kCheckStamina);
  }
  if (!taker) run(kRobball);
}

void fieldPlayer(float ball_x) {
  const PlayMode mode = wm::situation.playmode;
  if (mode == PM_Before_Kick_Off) {
    // The cheer runs only when CurrentTime is not a multiple of 3000 (time 0 included), cheering
    // is on, and no more than 23 cheer moves were made.
    if (wm::situation.CurrentTime % 3000 != 0 && wm::cheer && wm::cheer_move_time <= 23) {
      run(kCheer);
    } else {
      run(kBeforeKickOffGoing);
    }
  } else if (IsOwnRestart(mode)) {
    run(kNewsetplayGoing);
    run(kCheckStamina);
  } else if (IsTheirRestart(mode)) {
    run(kDefense);
    run(kCheckDefPosition);
    // The extra defensive check is made only by player 3, and only at the opponents' kick-off.
    if (mode == PM_Their_Kick_Off && ClientParam::Number == 3) run(kCheckDefPositionNum3);
    if (wm::Self.IsForward() || (wm::Self.IsMidFielder() && !wm::Self.IsMid())) {
      run(kCheckStamina);
    }
  } else if (mode == PM_Play_On) {
    // A number outside 1..11 makes no play-on decision.
    if (ClientParam::Number >= 1 && ClientParam::Number <= 11) playOn(ball_x);
  } else if (mode == PM_PenaltySetup_My) {
    run(kPenaltySetupMy);
  } else if (mode == PM_PenaltyReady_My) {
    run(kPenaltyTakerReadyMy);
  } else if (mode == PM_PenaltySetup_Their || mode == PM_PenaltyReady_Their) {
    run(kPenaltySetupTheir);
  }
}

void goalkeeper() {
  // The game state comes back as the int result of the entry and is cast back here.
  switch (static_cast<GameState>(run(kJudgeGameState))) {
    case GS_Before_Kick_Off:
      run(kBeforeKickOffGoing);
      break;
    case GS_Playing:
    case GS_PenaltyReady_Their:
      run(kSmartgoalie);
      break;
    case GS_My_PlaceKick:
      run(kGoalieSetPlayGoing);
      break;
    case GS_My_Offside_Kick:
      // An own offside kick inside the own penalty area uses the goalkeeper's set play; elsewhere
      // it uses the field set play.
      run(wm::PitchInfo.my_penaltyarea.IsWithin(wm::ball.pos) ? kGoalieSetPlayGoing
                                                              : kNewsetplayGoing);
      break;
    case GS_PenaltySetup_My:
      run(kPenaltySetupMy);
      break;
    case GS_PenaltyReady_My:
      run(kPenaltyTakerReadyMy);
      break;
    case GS_PenaltySetup_Their:
      run(kPenaltyGoalieSetup);
      break;
    // Any other game state falls to the goalkeeper's defence.
    default:
      run(kGoalieDefense);
      break;
  }
}

}  // namespace

void Initialize() {
  wm::InitializeObjs();
  GT_speed_utils::Initialize();
  // The parser is initialized after the world-model objects it fills.
  Perceptron::sensory.Initialize();

  RestoreWeightFile(Skill::interception.TackleNet, ClientParam::TK_tackle_succ_rate);
  RestoreWeightFile(Skill::interception.ControlBallNet, ClientParam::CB_weightfile);
  RestoreWeightFile(positioning.Mark_Net, ClientParam::Mark_priority_weightfile);
  RestoreWeightFile(positioning.Block_Net, ClientParam::Block_priority_weightfile);
  RestoreWeightFile(positioning.FM_Priority_Net, ClientParam::DF_formation_priority_file);
  RestoreWeightFile(positioning.Press_Net, ClientParam::DF_press_priority_file);

  Skill::kick.KickOA1_5.Initvpos(ClientParam::KickOA_weightfile_A);
  Skill::kick.KickOA2_0.Initvpos(ClientParam::KickOA_weightfile_B);
  Skill::kick.KickOA2_5.Initvpos(ClientParam::KickOA_weightfile_C);
  Skill::kick.KickOAlast.Initvpos(ClientParam::KickOA_weightfile_D);

  wm::cheer = false;
  wm::cheer_d = 0;
  wm::cheer_move_time = 0;
  wm::cheer_flag = true;

  wm::situation.ClearLastInfo();
  // The opponent identification is cleared before the opponents' team list is read.
  Perceptron::TheirTeamid = 0;
  Perceptron::Identified = false;

  wm::situation.InitTheirTeamList(ClientParam::TheirTeamList_file);
}

int behave() {
  run(kResetBuffer);
  run(kSetArounds);
  run(kJudgeSituation);
  run(kResetHearing);

  // Effort at full power is set only while the ball is within 10; nothing here lowers it again.
  if (wm::ball.distance < 10) Skill::action.seteffort_max_power(100);

  // The ball position is read after the preparation entries have run for this cycle.
  const float ball_x = wm::ball.pos.x;
  const bool goalie = wm::Self.Is_goalie;
  // The goalkeeper keeps its formation, while attackness adapts for every player.
  if (!goalie) adaptFormation(ball_x);
  adaptAttackness();

  if (goalie) {
    goalkeeper();
  } else {
    fieldPlayer(ball_x);
  }

  run(kDoVisualDecision);
  run(kMediation);
  run(kCommunicationV8);
  // Always returns 1, whatever the entries returned.
  return 1;
}

}  // namespace Agent
