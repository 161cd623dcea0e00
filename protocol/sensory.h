#pragma once

#include <atomic>

#include "base/utils.h"
#include "protocol/parse_param_v8.h"
#include "protocol/parse_sound_v8.h"
#include "protocol/parse_visual_v8.h"
#include "protocol/sense_body_info.h"
#include "protocol/server_error_tally.h"
#include "protocol/view_width.h"

class Player;
class VisualUnkPlayer;

// The message kinds.
enum SenseType {
  See_Msg = 0,
  Sense_Msg = 1,
  Hear_Msg = 2,
  SP_Msg = 3,
  SC_Msg = 4,
  PP_Msg = 5,
  PT_Msg = 6,
  FI_Msg = 7,
  CPT_Msg = 8,
  No_Msg = 9,
};

// The one parser object: it recognises each server message, keeps the
// perception clock, stores the body sense, parses the init reply, chooses
// the view to request, and runs the per-cycle update of the whole model.
class Sensory : public ParseVisualV8, public ParseParamV8, public ParseSoundV8 {
 public:
  int latestsenseinfo = 0;
  SenseBodyInfo sensebodyinfo[2];
  Time dir_time = -1;
  // The view that view control wants; written by the control thread, read
  // by the receiver thread at each sight.
  std::atomic<VIEWWIDTH> desire_viewidth{VW_Normal};
  std::atomic<VIEWQUALITY> desire_quality{VQ_High};
  Time LatestTime = 0;
  Time PrevInterruptTime = 0;
  Time LastSenseTime = -1;
  Time PrevSenseTime = -1;
  Time LastSoundTime = -1;
  SenseType LastSenseType = No_Msg;
  bool NewSight = false;
  bool NewSenseInfo = false;
  bool NewSound = false;
  bool TwiceSight = false;
  bool Clock_stop_NewSight = false;
  // Every error reply of the server, by kind; named when the player ends.
  ServerErrorTally server_errors;

  ~Sensory() override = default;

  void Parse(const char* message);
  // 1 when the message is an init or reconnect reply, else 0.
  int Parse_initialize_message(const char* message);
  bool LastMsgIsSense() const;
  bool LastMsgIsSight() const;
  bool LastMsgIsNonemptySound() const;
  void Parse_Sense(Time t, const char* rest);
  // Stores one body sense in the other slot; false (nothing stored) for a
  // repeat of the latest one while the clock runs.
  bool SetMySensedInfo(VIEWWIDTH width, VIEWQUALITY quality, float stamina, float effort,
                       float speed, float speed_angle, float head_angle, int kicks, int dashes,
                       int turns, int says, int turn_necks, Time time);
  SenseBodyInfo& GetSenseBodyInfo(Time time);
  bool SensedInfKnown(Time time) const;
  void StopClock(bool stopped);
  void SetMyNumber(int number);
  void Reset();
  void Initialize();
  // Back to the state of a parser that has read nothing (for replays of
  // recorded messages and for tests).
  void RestoreInitialState();
  void SetDesireView(VIEWWIDTH width, VIEWQUALITY quality);
  void change_view(VIEWWIDTH width, VIEWQUALITY quality);
  void Make_ViewModeDecision();
  // While the receiver thread parses datagrams that queued up, a sight only
  // notes that the view is to be chosen; ChooseDeferredView() then makes the
  // choice once, for the newest sight when it belongs to the newest cycle,
  // and ends the deferral.
  void DeferViewChoice();
  void ChooseDeferredView();
  bool HasFullState() const;

  // The per-cycle model update.
  void Update();
  void Update_others(Time time);
  void Update_dirconf(Time time, bool newsight);
  // Identifies the players without number of every sight parsed since the
  // last identification, in cycle order.
  void IdentifyNewSights();

  // Identification of the players seen without a number.
  void IdentifyUnkPlayers(Time t);
  bool AppointUnkPlayer(Player* player, VisualUnkPlayer* unk);

 private:
  bool view_choice_deferred = false;
  // LatestTime at the newest sight whose view choice was deferred; -1: none.
  Time view_choice_due = -1;

  void ParseSenseMessage(Time t, const char* rest);
  void ParseSightMessage(Time s, const char* rest);
};
