#pragma once

// The tuned values in which the two programs differ. Both programs are
// built from the same libraries; each program's main installs its record
// before options are read and threads start, and the decisions read the
// record only where the programs differ. Nothing else may tell the programs
// apart.
struct Variant {
  const char* name;

  // The near-goal shot rule of the option selection: a shot is not clear
  // below `clear_shot_close_floor` while my x is under 37, nor below
  // `clear_shot_floor` anywhere.
  float clear_shot_close_floor;
  float clear_shot_floor;
  // A free lane of 45 or 30 degrees along the shot raises the shot to the
  // top by itself.
  bool free_lane_raises_shot;
  // The shot is committed at once when their goalkeeper is not ahead of the
  // ball along it.
  bool commit_when_goalie_behind;

  // A planned fast dribble far up the pitch is turned into a plain dribble
  // (the opponent profiles aside).
  bool fast_dribble_to_dribble;

  // The stamina check of a forward waiting for the ball in attack goes on
  // to the stamina rules while he is tired, waiting and the ball is far
  // from him short of their area; otherwise it ends there.
  bool tired_forward_checks_stamina;

  // In play-on a team-mate more than this far beyond the offside line is
  // left out of the pass search.
  float offside_receiver_margin;

  // Where the forwards and the wide midfielder wait before the opponents'
  // goal kick: [ball y < 0, ball y >= 0] by role.
  struct WaitingPoint {
    float x, y;
  };
  enum WaitingRole { kLeftForward, kCentralForward, kRightForward, kFarMidfielder, kWaitingRoles };
  WaitingPoint goal_kick_waiting[2][kWaitingRoles];
};

// The main program's values and the alternate program's.
extern const Variant kMainVariant;
extern const Variant kAlternateVariant;

// The record in force; the main one until another is installed.
const Variant& CurrentVariant();
// Installed once by a program's main, before options and threads.
void InstallVariant(const Variant& variant);

// Puts a record in force for one scope (tests compare both programs).
class ScopedVariant {
 public:
  explicit ScopedVariant(const Variant& variant) : previous_(CurrentVariant()) { InstallVariant(variant); }
  ~ScopedVariant() { InstallVariant(previous_); }
  ScopedVariant(const ScopedVariant&) = delete;
  ScopedVariant& operator=(const ScopedVariant&) = delete;

 private:
  const Variant& previous_;
};
