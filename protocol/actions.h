#pragma once

#include "base/timed_data.h"
#include "base/utils.h"
#include "base/vector.h"
#include "protocol/command.h"
#include "protocol/sense_body_info.h"
#include "protocol/view_width.h"

#include <mutex>

// The command effector: turns commands into the server's text, sends each at
// once as one datagram, keeps the last commands in a ring and books what
// each is expected to do per cycle.
class Actions {
 public:
  static constexpr int kRing = 50;

  // The words of the last view change sent (under ViewChangeLock()).
  char qual_string[10] = {};
  char width_string[10] = {};
  TimedDataArray<float, kRing> kickrates;
  TimedDataArray<float, kRing> turnrates;
  TimedDataArray<float, kRing> dashrates;
  TimedDataArray<float, kRing> usedpower;
  TimedDataArray<Vector, kRing> kickeffects;
  TimedDataArray<Vector, kRing> dasheffects;
  TimedDataArray<float, kRing> turneffects;
  TimedDataArray<float, kRing> turn_neckeffects;
  Command commands[kRing];
  int latest = 0;
  bool turn_valid = false;
  bool dash_valid = false;
  bool kick_valid = false;
  bool turn_neck_valid = false;
  bool say_valid = false;
  int kicks = 0;
  int dashes = 0;
  int turns = 0;
  int turn_necks = 0;
  int says = 0;
  Time lastcatchtime = -5;
  float max_power = 100;
  float min_power = -30;
  float effort_max_power = 100;
  float effort_min_power = -30;

  // Sending.
  void dash(float power);
  void turn(float moment);
  void kick(float power, float angle);
  void seize(float dir);
  void turn_neck(float angle);
  void move(float x, float y);
  void move(const Vector& position);
  void say(const char* text);
  void Tackle(float power);
  void Attentionto(int number);
  void disconnect();
  void PointTo(float dist, float dir);
  // View changes leave from two threads: the control thread (view control,
  // during the decision) and the receiver thread (the view-mode choice at
  // each sight). Their path never touches the command ring or the shared
  // command buffer; it formats on its own stack and sends while holding
  // ViewChangeLock(), which guards the words recorded below and nothing
  // else, so it nests inside any other lock and takes none itself.
  // change_view takes the lock; false when the mode names no view or the
  // datagram did not go out.
  bool change_view(VIEWWIDTH width, VIEWQUALITY quality);
  // The same for a caller that already holds ViewChangeLock(), to keep its
  // own record of the view asked for in step with what was sent.
  bool sendViewChange(VIEWWIDTH width, VIEWQUALITY quality);
  static std::mutex& ViewChangeLock();
  void execute(Command& command);
  void send_action();
  // The start-up messages; false when nothing was sent (a team name that is
  // not a plain name is never sent). The init message also opens the kick
  // trace when kicks are traced, once the team name and number are known.
  bool send_init_message();
  // Closes the kick trace; the next init message opens it again.
  static void CloseKickTrace();
  bool init_clang();
  void seteffort_max_power(float power);

  // Rates and limits.
  float Dashrate() const;
  float Turnrate() const;
  float Turnrate(float speed) const;
  float Kickrate() const;
  float CalcKickRate(float angle, float distance) const;
  float Max_DashEffect() const;
  float Max_KickEffect() const;
  float Max_TurnAng() const;
  float Min_TurnAng() const;
  bool cancatch(Time t) const;
  // The body is held after a tackle: the body sense of this cycle says the
  // tackle still has cycles to run, and until they have run out the server
  // drops every dash, turn, kick, tackle and catch (the neck stays free).
  bool BodyHeld() const;

  // Bookkeeping.
  bool Valid(CMDType type) const;
  bool Commanded(CMDType type, Time t) const;
  // The command of this type sent for cycle t, among the last few; null
  // when none was.
  const Command* Sent(CMDType type, Time t) const;
  Vector KickEffect(Time t) const;
  Vector DashEffect(Time t) const;
  float TurnEffect(Time t) const;
  float TurnNeckEffect(Time t) const;
  float UsedPower(Time t) const;
  bool IsKickEffectKnown(Time t) const;
  float Kickrate(Time t) const;
  float Dashrate(Time t) const;
  float Turnrate(Time t) const;
  AngleDeg SummarizeTurneffect(Time prev, Time last) const;
  AngleDeg SummarizeTurnneckeffect(Time prev, Time last) const;
  Vector SummarizeDasheffectVel(Vector vel, Time prev, Time last, float decay,
                                float speed_max) const;
  Vector SummarizeKickeffectVel(Vector vel, Time prev, Time last, float decay,
                                float speed_max) const;
  Vector SummarizeDasheffectPos(Vector vel, Time prev, Time last, float decay,
                                float speed_max) const;
  Vector SummarizeKickeffectPos(Time prev, Time last, float decay) const;
  void SetKickEffect(float x, float y, float power, Time t);
  void SetDashEffect(float x, float y, float power, Time t);
  void SetTurnEffect(float angle, Time t);
  void SetTurnNeckEffect(float angle, Time t);
  void ResetKickEffect(Time t);
  void ResetDashEffect(Time t);
  void ResetTurnEffect(Time t);
  void ResetTurnneckEffect(Time t);

  // Per-cycle steps of the model update.
  void ActionsInvalidation();
  void PreProcess();

  // The steps of ActionsInvalidation, for cycle `last` (the previous cycle):
  // which kinds were commanded for it, and which of those the server's
  // counters in the body sense `sb` show as lost.
  void MarkCommandedLast(Time last);
  void CheckSensedCounters(const SenseBodyInfo& sb, Time last);
  // The power limits that keep stamina above the effort-loss threshold.
  void SetPowerLimits(float stamina);

  // Whether `name` is a plain team name: letters, digits, '-' and '_', at
  // least one, terminated within `capacity` bytes. Only such a name goes
  // into a command text, so no name can close a command or add one.
  static bool IsTeamName(const char* name, int capacity);

 private:
  Command& fresh();
  // The trace of the kicks sent (option "kick_trace"), one per process:
  // one line per kick, "cycle number action-type wish-speed
  // wish-direction", the wish as the kick skill recorded it and the
  // direction global in the player's frame. Opened at start-up with a
  // buffer of its own, so a traced kick allocates nothing.
  static void openKickTrace();
  static void traceKick(const Command& c, Time t);

  bool formatCommandText(const Command& c) const;
  bool formatAttention(const Command& c) const;
};
