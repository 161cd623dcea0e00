#include "protocol/sensory.h"

#include "protocol/message_text.h"
#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/field_param.h"
#include "runtime/log.h"
#include "runtime/my_error.h"
#include "runtime/network.h"
#include "runtime/server_param.h"
#include "runtime/world.h"
#include "skills/skill.h"
#include "worldmodel/wm.h"

#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

using message_text::CharAt;
using message_text::From;

// The cycle number that opens a message ("(see 12 ..."), with the cursor
// left after it; false when it is not a cycle the parser accepts.
bool readCycle(const char* message, Time* cycle, const char** rest) {
  // The number follows the message name and a blank.
  const char* p = message;
  while (*p != '\0' && *p != ' ') ++p;
  while (*p == ' ') ++p;
  if (*p < '0' || *p > '9') return false;
  const int t = get_int(&p);
  if (!message_text::IsCycle(t)) return false;
  *cycle = t;
  *rest = p;
  return true;
}

// A whole number of cycles from a span in milliseconds, cut towards zero and
// kept well inside the int range.
Time cyclesIn(double ms) {
  const int step = ServerParam::simulator_step;
  if (step <= 0 || !std::isfinite(ms)) return 0;
  double cycles = ms / step;
  if (cycles > message_text::kMaxCycle) cycles = message_text::kMaxCycle;
  if (cycles < -message_text::kMaxCycle) cycles = -message_text::kMaxCycle;
  return static_cast<Time>(cycles);
}

}  // namespace

// ---------------------------------------------------------------------------
// Dispatch.

void Sensory::Parse(const char* message) {
  PrevInterruptTime = LatestTime;
  SenseType kind = No_Msg;
  if (message == nullptr) {
    LastSenseType = kind;
    return;
  }
  const char c1 = CharAt(message, 1);
  const char c3 = CharAt(message, 3);
  Time cycle = 0;
  const char* rest = nullptr;
  switch (c3) {
    case 'e':
      if (readCycle(message, &cycle, &rest)) {
        kind = See_Msg;
        ParseSightMessage(cycle, rest);
      }
      break;
    case 'n':
      if (readCycle(message, &cycle, &rest)) {
        kind = Sense_Msg;
        ParseSenseMessage(cycle, rest);
      }
      break;
    case 'a':
      if (c1 == 'h') {
        if (readCycle(message, &cycle, &rest)) {
          kind = Hear_Msg;
          nonempty_msg = false;
          Parse_Sound(cycle, rest);
          LastSoundTime = cycle;
          NewSound = true;
        }
      } else if (c1 == 'p') {
        const char c8 = CharAt(message, 8);
        if (c8 == 'p') {
          kind = PP_Msg;
          if (const char* text = From(message, 13)) Parse_PlayerParams(text);
        } else if (c8 == 't') {
          kind = PT_Msg;
          if (const char* text = From(message, 12)) Parse_PlayerTypes(text);
        }
      } else if (c1 == 'c') {
        kind = CPT_Msg;
        if (const char* text = From(message, 20)) Parse_PlayerTypeChange(text);
      }
      break;
    case 'r':
      if (c1 == 's') {
        kind = SP_Msg;
        if (const char* text = From(message, 13)) Parse_ServerParams(text);
      } else if (c1 == 'e') {
        server_errors.Count(message);
      }
      break;
    case 'l':
      if (readCycle(message, &cycle, &rest)) {
        kind = FI_Msg;
        PrevSightTime = LastSightTime;
        LastSightTime = cycle;
        Parse_Fullstate(cycle, rest);
        World::stopwatch.IdentifyCachetime(6, LatestTime);
      }
      break;
    case 'o':
      kind = SC_Msg;
      break;
    default:
      break;
  }
  LastSenseType = kind;
}

void Sensory::ParseSenseMessage(Time t, const char* rest) {
  if (t == LatestTime) {
    StopClock(true);
  } else if (wm::situation.ClockStopped) {
    StopClock(false);
  }
  LatestTime = t;
  World::stopwatch.IdentifyCachetime(0, t);
  Parse_Sense(t, rest);
  LastSenseTime = t;
  NewSenseInfo = true;
}

void Sensory::ParseSightMessage(Time s, const char* rest) {
  if (wm::situation.ClockStopped) Clock_stop_NewSight = NewSenseInfo;
  World::stopwatch.IdentifyCachetime(4, LatestTime);
  if (view_choice_deferred) {
    view_choice_due = LatestTime;
  } else {
    Make_ViewModeDecision();
  }
  PrevSightTime = LastSightTime;
  LastSightTime = s;
  if (!(PrevSightTime < s || wm::situation.ClockStopped)) return;
  Parse_Sight(s, rest);
  // A third sight within one model update starts the flags afresh.
  if (TwiceSight) Reset();
  if (NewSight) {
    TwiceSight = true;
  } else {
    NewSight = true;
  }
}

bool Sensory::LastMsgIsSense() const { return LastSenseType == Sense_Msg; }

bool Sensory::LastMsgIsSight() const { return LastSenseType == See_Msg; }

bool Sensory::LastMsgIsNonemptySound() const { return LastSenseType == Hear_Msg && nonempty_msg; }

// ---------------------------------------------------------------------------
// Init reply.

int Sensory::Parse_initialize_message(const char* message) {
  if (message == nullptr) return 0;
  char side = 0;
  int number = 0;
  char mode[100] = {};
  if (std::strncmp(message, "(init", 5) == 0) {
    if (std::sscanf(message, "(init %c %d %99[^)]", &side, &number, mode) != 3) return 0;
  } else if (std::strncmp(message, "(reconnect", 5) == 0) {
    if (std::sscanf(message, "(reconnect %c %99[^)]", &side, mode) != 2) return 0;
    number = ServerParam::IP_reconnect;
  } else {
    return 0;
  }
  // Only a reply that names a side and a uniform number is taken: any other
  // number would make the agent a placeholder player.
  if ((side != 'l' && side != 'r') || !message_text::IsUniformNumber(number)) {
    my_error("init reply refused: side %c number %d", side, number);
    return 0;
  }
  wm::situation.MySide = side;
  SetMyNumber(number);
  wm::situation.TheirSide = side == 'r' ? 'l' : 'r';
  if (side == 'r') {
    MyGoal = Goal_R;
    TheirGoal = Goal_L;
  } else {
    MyGoal = Goal_L;
    TheirGoal = Goal_R;
  }
  if (ClientParam::goalie && FieldParam::FP_goalie_number != Agent::MyNumber) {
    my_error("goalie number inconsistent with me being goalie");
  } else if (!ClientParam::goalie && FieldParam::FP_goalie_number == Agent::MyNumber) {
    my_error("I should be the goalie");
  }
  if (mode[0] == 'b') {
    wm::situation.HearMode(PM_Before_Kick_Off);
    wm::situation.SetKickOffMode(side == 'l' ? KickOff_Mine : KickOff_Theirs);
  } else {
    wm::situation.HearMode(PM_Play_On);
  }
  return 1;
}

void Sensory::SetMyNumber(int number) {
  Agent::MyNumber = number;
  Log::rec.SetID(number);
  Log::recmsg.SetID(number);
  Log::logmat.SetID(number);
}

// ---------------------------------------------------------------------------
// Body sense.

void Sensory::Parse_Sense(Time t, const char* rest) {
  const char* p = rest;
  get_word(&p);  // the first letter of "view_mode"
  switch (CharAt(p, 10)) {
    case 'h': ViewQuality = VQ_High; break;
    case 'l': ViewQuality = VQ_Low; break;
    default: my_error("view quality ? %c", CharAt(p, 10)); break;
  }
  LastViewWidth = ViewWidth;
  if (const char* q = From(p, 10)) {
    p = q;
    get_next_word(&p);
  } else {
    p += std::strlen(p);
  }
  switch (CharAt(p, 1)) {
    case 'a': ViewWidth = VW_Narrow; break;
    case 'o': ViewWidth = VW_Normal; break;
    case 'i': ViewWidth = VW_Wide; break;
    default: my_error("view width ? %c", CharAt(p, 1)); break;
  }
  const float stamina = get_float(&p);
  const float effort = get_float(&p);
  const float speed = get_float(&p);
  const float speed_angle = get_float(&p);
  const float head_angle = get_float(&p);
  int counters[8];
  for (int& c : counters) c = get_int(&p);
  const bool stored = SetMySensedInfo(ViewWidth, ViewQuality, stamina, effort, speed, speed_angle,
                                      head_angle, counters[0], counters[1], counters[2],
                                      counters[3], counters[4], t);
  if (!stored || ServerParam::version < 8) return;

  SenseBodyInfo& info = sensebodyinfo[latestsenseinfo];
  info.ArmMoveable = get_int(&p);
  info.ArmExpires = get_int(&p);
  const float target_x = get_float(&p);
  const float target_y = get_float(&p);
  info.ArmTarget = Vector(target_x, target_y);
  info.Arms = get_int(&p);
  // From the count of the arm entry to the focus target: "))", " (focus",
  // " (target ", 18 characters in all.
  info.Focus = -1;
  const char* target = From(p, 18);
  if (target == nullptr || *target == '\0') {
    p += std::strlen(p);
  } else {
    p = target;
    const char side = *p;
    if (side != 'n') {
      const char* q = p + 1;
      const int number = get_int(&q);
      p = q;
      // A target that is not a side and a uniform number is taken as none.
      if ((side == 'l' || side == 'r') && message_text::IsUniformNumber(number)) {
        info.Focus = side == wm::situation.MySide ? number : number + 11;
      } else {
        my_error("focus target ? %c %d", side, number);
      }
    }
  }
  info.Focuses = get_int(&p);
  info.TackleExpire = get_int(&p);
  info.Tackles = get_int(&p);
}

bool Sensory::SetMySensedInfo(VIEWWIDTH width, VIEWQUALITY quality, float stamina, float effort,
                              float speed, float speed_angle, float head_angle, int kicks,
                              int dashes, int turns, int says, int turn_necks, Time time) {
  if (time == LastSenseTime && !wm::situation.ClockStopped) return false;
  PrevSenseTime = LastSenseTime;
  LastSenseTime = time;
  latestsenseinfo = 1 - latestsenseinfo;
  SenseBodyInfo& info = sensebodyinfo[latestsenseinfo];
  info.time = time;
  info.view_width = width;
  info.view_qual = quality;
  info.stamina = stamina;
  info.effort = effort;
  info.speed = speed;
  info.rel_spd_angle = speed_angle;
  info.head_angle = head_angle;
  info.kicks = kicks;
  info.dashes = dashes;
  info.turns = turns;
  info.says = says;
  info.turn_necks = turn_necks;
  return true;
}

SenseBodyInfo& Sensory::GetSenseBodyInfo(Time time) {
  return time == LastSenseTime ? sensebodyinfo[latestsenseinfo]
                               : sensebodyinfo[1 - latestsenseinfo];
}

bool Sensory::SensedInfKnown(Time time) const {
  return time == LastSenseTime || time == PrevSenseTime;
}

void Sensory::StopClock(bool stopped) {
  wm::situation.ClockStopped = stopped;
  Log::rec.PauseLog(false);
  Log::recmsg.PauseLog(false);
  Log::logmat.PauseLog(false);
}

void Sensory::Reset() {
  NewSight = false;
  NewSenseInfo = false;
  NewSound = false;
  TwiceSight = false;
}

void Sensory::Initialize() {
  LastSightTime = -1;
  LastSenseTime = -1;
  PrevSenseTime = -1;
  LastSoundTime = -1;
  dir_time = -1;
  latestsenseinfo = 0;
  LastClosestMarker = No_Marker;
  for (float& conf : wm::FieldInfo.dir_conf) conf = 0;
  SetDesireView(VW_Normal, VQ_High);
}

void Sensory::RestoreInitialState() {
  // The per-object state of the sight parser is written before it is read
  // in every sight, so only what outlives a message is restored.
  ClearSightRecords();
  nonempty_msg = false;
  time_over = false;
  sent_off = false;
  referee_number = 0;
  view_choice_deferred = false;
  view_choice_due = -1;
  angle = 0;
  num = 0;
  latestsenseinfo = 0;
  sensebodyinfo[0] = SenseBodyInfo();
  sensebodyinfo[1] = SenseBodyInfo();
  dir_time = -1;
  SetDesireView(VW_Normal, VQ_High);
  LatestTime = 0;
  PrevInterruptTime = 0;
  LastSenseTime = -1;
  PrevSenseTime = -1;
  LastSoundTime = -1;
  LastSenseType = No_Msg;
  Reset();
  Clock_stop_NewSight = false;
  server_errors.Clear();
}

bool Sensory::HasFullState() const { return false; }

// ---------------------------------------------------------------------------
// View mode.

void Sensory::SetDesireView(VIEWWIDTH width, VIEWQUALITY quality) {
  desire_viewidth = width;
  desire_quality = quality;
}

void Sensory::change_view(VIEWWIDTH width, VIEWQUALITY quality) {
  // The receiver thread (at each sight) and the control thread (view
  // control) both come here. The effector's view-change lock is held from
  // the datagram to the record of it, so the view recorded as coming is the
  // one sent last, whichever thread sent it.
  std::lock_guard<std::mutex> lock(Actions::ViewChangeLock());
  if (!viewWidthWord(width) || !viewQualityWord(quality)) {
    my_error("change_view: unknown view mode %d %d", static_cast<int>(width),
             static_cast<int>(quality));
    return;
  }
  NextViewWidth = width;
  Skill::action.sendViewChange(width, quality);
  World::stopwatch.TimeEvent(0);
  if (!wm::situation.ClockStopped) {
    // From this cycle's body sense to the change just sent.
    const double e = -World::stopwatch.MsFromEvent(0, 0, LatestTime);
    wm::Self.NextViewCycle = LatestTime + cyclesIn(SightInterval(width, VQ_High) + e);
  }
}

void Sensory::Make_ViewModeDecision() {
  const double b = World::stopwatch.MsBetween(0, LatestTime, 4, LatestTime);
  const VIEWWIDTH desired = desire_viewidth.load();
  const VIEWQUALITY quality = desire_quality.load();
  bool sent = false;
  // Narrow pays only when its sight still comes after the next body sense.
  const bool keep = desired != VW_Narrow ||
                    SightInterval(VW_Narrow, VQ_High) + b - 2 >= ServerParam::sense_body_step;
  if (keep) {
    if (desired != ViewWidth) {
      change_view(desired, quality);
      sent = true;
    }
  } else if (ViewWidth != VW_Normal) {
    change_view(VW_Normal, quality);
    sent = true;
  }
  if (!sent && !wm::situation.ClockStopped) {
    wm::Self.NextViewCycle = LatestTime + cyclesIn(b + SightInterval(NextViewWidth.load(), VQ_High));
  }
}

void Sensory::DeferViewChoice() {
  view_choice_deferred = true;
  view_choice_due = -1;
}

void Sensory::ChooseDeferredView() {
  view_choice_deferred = false;
  // A body sense of a later cycle after the sight: the sight's arrival is
  // filed under its own cycle, so the choice waits for the sight of this one.
  const bool due = view_choice_due >= 0 && view_choice_due == LatestTime;
  view_choice_due = -1;
  if (due) Make_ViewModeDecision();
}

// ---------------------------------------------------------------------------
// The per-cycle model update.

void Sensory::Update() {
  wm::situation.UpdateTime(LatestTime);
  Log::rec.SetTime(LatestTime);
  Log::recmsg.SetTime(LatestTime);
  Log::logmat.SetTime(LatestTime);
  Skill::action.ActionsInvalidation();
  const Time now = wm::situation.CurrentTime;
  wm::Self.update(now);
  Update_others(now);
  Update_dirconf(now, NewSight);
  Skill::action.PreProcess();
  if (wm::situation.ClockStopped) ++wm::situation.ClockStoppedTime;
  Reset();
  wm::situation.SightTime = LastSightTime;
  wm::situation.UpdateMode();
  // The ball the goalkeeper holds is where the server keeps it, whatever
  // the estimate carried on from before his catch, his moves and his turns.
  wm::situation.UpdateBallInHands();
  Perceptron::visualsystem.PredictNextSightInf();
}

void Sensory::Update_others(Time time) {
  auto players = [](auto&& step) {
    for (Player& p : wm::MyTeam) step(p);
    for (Player& p : wm::TheirTeam) step(p);
  };
  auto lists = [](auto&& step) {
    step(wm::UnknownTheirPlayerList);
    step(wm::UnknownMyPlayerList);
    step(wm::TeamlessPlayerList);
  };
  wm::ball.Prior_update();
  wm::ball.update(time);
  players([time](Player& p) {
    p.Prior_update();
    p.update(time);
  });
  lists([](UnknownPlayerList& l) { l.Prior_update(); });
  IdentifyNewSights();
  lists([time](UnknownPlayerList& l) { l.update(time); });
  wm::ball.update_end();
  wm::Self.update_end();
  players([](Player& p) { p.update_end(); });
  lists([](UnknownPlayerList& l) { l.update_end(); });
}

void Sensory::IdentifyNewSights() {
  updated_sight.Reset();
  // Only the cycles still held in the ring of parsed sights can be pending,
  // so the cycles from the last identified sight to the latest one are found
  // among its slots, in ascending order, each once.
  Time pending[3];
  int count = 0;
  for (const auto& slot : rec_sight_info.data) {
    if (slot.data && slot.time > updated_sight_time && slot.time <= LastSightTime) {
      pending[count++] = slot.time;
    }
  }
  for (int i = 1; i < count; ++i) {
    for (int j = i; j > 0 && pending[j - 1] > pending[j]; --j) Swap(pending[j - 1], pending[j]);
  }
  for (int i = 0; i < count; ++i) {
    const Time c = pending[i];
    UpdateUnkPlayers(c);
    IdentifyUnkPlayers(c);
    updated_sight_time = c;
    wm::Self.updated_sight_time = c;
    updated_sight.Add(c);
  }
}

void Sensory::Update_dirconf(Time time, bool newsight) {
  const int sectors = Min(Max(ClientParam::num_divisions, 0), DirectionDanger::kSectors);
  // A clock that went back decays nothing rather than raising confidences.
  const float decay = time > dir_time ? Exp(ClientParam::conf_decay, static_cast<float>(time - dir_time)) : 1.0f;
  for (int i = 0; i < sectors; ++i) wm::FieldInfo.dir_conf[i] *= decay;
  if (newsight) {
    const AngleDeg head = wm::Self.Headfacing(LastSightTime);
    const float half_view = 0.8f * wm::Self.MyViewAngle(VWT_Current);
    float conf = ClientParam::conf_max;
    if (time > LastSightTime) {
      conf *= Exp(ClientParam::conf_decay, static_cast<float>(time - LastSightTime));
    }
    for (int i = 0; i < sectors; ++i) {
      const AngleDeg centre = (i + 0.5f) * ClientParam::division;
      if (AngleDif(centre, head) < half_view) wm::FieldInfo.dir_conf[i] = conf;
    }
  }
  dir_time = time;
  wm::FieldInfo.Update_dirdanger(time);
}
