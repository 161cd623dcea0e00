#pragma once

#include "decision/handleball.h"
#include "decision/pass.h"
#include "runtime/memory.h"
#include "skills/behaviors.h"
#include "skills/mediator.h"
#include "tactics/df_positioning.h"
#include "tactics/goalie.h"
#include "tactics/positioning.h"
#include "tactics/set_play_instance.h"
#include "worldmodel/formation.h"

// The decision objects and the two entry points of the agent.
namespace Agent {

// The uniform number in the server's init reply; -1 until then.
extern int MyNumber;

extern Behaviors motion;
extern Handleball handleball;
extern Goalie goalie;
extern DF_positioning DF_position;
extern Positioning positioning;
extern Formation fm;
extern Pass pass;
extern Mediator mediator;
extern SetPlayInstance setplay;
extern Memory memory;

// The one-time set-up after the server's init reply.
void Initialize();
// The decision of one cycle; returns 1.
int behave();

// Every call that the decision of one cycle makes into the game situation,
// the deciders, view control, the mediator and the say step. behave() makes
// them through one table, so that which of them run, and in which order, can
// be watched from outside without touching a decider.
enum Entry {
  kResetBuffer,           // Mediator::ResetBuffer
  kSetArounds,            // Field::SetArounds
  kJudgeSituation,        // Situation::JudgeSituation
  kResetHearing,          // AuditoryProcessV7::ResetBuffer
  kJudgeGameState,        // Situation::JudgeGameState, the GameState as int
  kBeforeKickOffGoing,    // BeforeKickOff::going
  kCheer,                 // BeforeKickOff::cheer
  kNewsetplayGoing,       // Newsetplay::going
  kGoalieSetPlayGoing,    // GoalieSetPlay::going
  kDefense,               // Positioning::Defense
  kPosition,              // Positioning::Position
  kTrytackle,             // Handleball::Trytackle, 1 for true
  kTackle,                // Handleball::Tackle
  kTryhandle,             // Handleball::Tryhandle
  kCanShootTackle,        // Handleball::CanShootTackle, 1 for true
  kSmartInterception,     // Interception::SmartInterception, 1 for true
  kCheckPosition,         // Handleball::CheckPosition
  kCheckDefPosition,      // Handleball::CheckDefPosition
  kCheckDefPosition2,     // Handleball::CheckDefPosition2
  kCheckDefPositionNum3,  // Handleball::CheckDefPositionNum3
  kCheckStamina,          // Handleball::CheckStamina
  kRobball,               // Handleball::Robball
  kPenaltySetupMy,        // PenaltyKick::PenaltySetup_My
  kPenaltyTakerReadyMy,   // PenaltyKick::PenaltyTakerReady_My
  kPenaltyGoalieSetup,    // PenaltyKick::PenaltyGoalieSetup
  kPenaltySetupTheir,     // PenaltyKick::PenaltySetup_Their
  kSmartgoalie,           // Goalie::Smartgoalie
  kGoalieDefense,         // Goalie::GoalieDefense
  kDoVisualDecision,      // VisualSystem::DoVisualDecision
  kMediation,             // Mediator::mediation
  kCommunicationV8,       // AuditoryProcessV8::CommunicationV8
  kKickOn,                // Newsetplay::KickOn, 1 for true
  kEntryCount
};

using EntryCall = int (*)();

// The real calls, on the global objects.
extern const EntryCall kDecisionEntries[kEntryCount];
// The table behave() calls through: kDecisionEntries unless a test put a
// table of its own in place.
extern const EntryCall* decision_entries;

}  // namespace Agent
