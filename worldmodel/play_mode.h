#pragma once

// The referee's play modes, seen from the own side.
enum PlayMode {
  PM_No_Mode = 0,
  PM_Before_Kick_Off = 1,
  PM_My_Kick_Off = 2,
  PM_Their_Kick_Off = 3,
  PM_My_Kick_In = 4,
  PM_Their_Kick_In = 5,
  PM_My_Corner_Kick = 6,
  PM_Their_Corner_Kick = 7,
  PM_My_Goal_Kick = 8,
  PM_Their_Goal_Kick = 9,
  PM_My_Free_Kick = 10,
  PM_Their_Free_Kick = 11,
  PM_My_Goalie_Free_Kick = 12,
  PM_Their_Goalie_Free_Kick = 13,
  PM_Drop_Ball = 14,
  PM_My_Offside_Kick = 15,
  PM_Their_Offside_Kick = 16,
  PM_Play_On = 17,
  PM_Half_Time = 18,
  PM_Time_Up = 19,
  PM_Extended_Time = 20,
  PM_My_catchfault_kick = 21,
  PM_Their_catchfault_kick = 22,
  PM_My_indirect_free_kick = 23,
  PM_Their_indirect_free_kick = 24,
  PM_My_Free_Kick_Fault = 25,
  PM_Their_Free_Kick_Fault = 26,
  PM_My_BackPass = 27,
  PM_Their_BackPass = 28,
  PM_PenaltySetup_My = 29,
  PM_PenaltyReady_My = 30,
  PM_PenaltyTaken_My = 31,
  PM_PenaltyMiss_My = 32,
  PM_PenaltyScore_My = 33,
  PM_PenaltyFoul_My = 34,
  PM_PenaltySetup_Their = 35,
  PM_PenaltyReady_Their = 36,
  PM_PenaltyTaken_Their = 37,
  PM_PenaltyMiss_Their = 38,
  PM_PenaltyScore_Their = 39,
  PM_PenaltyFoul_Their = 40,
  PM_Penalty_Onfield_My = 41,
  PM_Penalty_Onfield_Their = 42,
  PM_My_Indirect_free_kick_Off = 43,
  PM_Their_Indirect_free_kick_Off = 44,
};

// The restarts of the running game taken by one side: kick-offs, kick-ins,
// corners, goal kicks, free kicks of every kind (the indirect one after a
// back pass or a foul in the penalty area too); not the goalkeeper's free
// kick, drop balls or penalties.
constexpr bool IsOwnRestart(PlayMode mode) {
  switch (mode) {
    case PM_My_Kick_Off:
    case PM_My_Kick_In:
    case PM_My_Corner_Kick:
    case PM_My_Goal_Kick:
    case PM_My_Free_Kick:
    case PM_My_Offside_Kick:
    case PM_My_catchfault_kick:
    case PM_My_Free_Kick_Fault:
    case PM_My_BackPass:
    case PM_My_indirect_free_kick:
      return true;
    default:
      return false;
  }
}
constexpr bool IsTheirRestart(PlayMode mode) {
  switch (mode) {
    case PM_Their_Kick_Off:
    case PM_Their_Kick_In:
    case PM_Their_Corner_Kick:
    case PM_Their_Goal_Kick:
    case PM_Their_Free_Kick:
    case PM_Their_Offside_Kick:
    case PM_Their_catchfault_kick:
    case PM_Their_Free_Kick_Fault:
    case PM_Their_BackPass:
    case PM_Their_indirect_free_kick:
      return true;
    default:
      return false;
  }
}

// The coarser game states of the goalkeeper's dispatch.
enum GameState {
  GS_Before_Kick_Off = 0,
  GS_Playing = 1,
  GS_Their_SetPlay = 2,
  GS_My_SetPlay = 3,
  GS_Other = 4,
  GS_Their_PlaceKick = 5,
  GS_My_PlaceKick = 6,
  GS_PenaltySetup_My = 7,
  GS_PenaltyReady_My = 8,
  GS_PenaltyTaken_My = 9,
  GS_PenaltyMiss_My = 10,
  GS_PenaltyScore_My = 11,
  GS_PenaltyFoul_My = 12,
  GS_PenaltySetup_Their = 13,
  GS_PenaltyReady_Their = 14,
  GS_PenaltyTaken_Their = 15,
  GS_PenaltyMiss_Their = 16,
  GS_PenaltyScore_Their = 17,
  GS_PenaltyFoul_Their = 18,
  GS_Penalty_Onfield_My = 19,
  GS_Penalty_Onfield_Their = 20,
  GS_My_Offside_Kick = 21,
  GS_My_Free_Kick = 22,
};

// The state of the own team's set play.
enum SP_State {
  SPST_Initialize = 0,
  SPST_Prego = 1,
  SPST_ExecWait = 2,
  SPST_Executing = 3,
  SPST_AfterExec = 4,
};

// Which team kicks off next.
enum KickOff_Mode {
  KickOff_Mine = 0,
  KickOff_Theirs = 1,
};
