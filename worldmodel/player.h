#pragma once

#include "base/timed_data.h"
#include "base/utils.h"
#include "base/vector.h"
#include "skills/interception_info.h"
#include "worldmodel/full_state_player.h"
#include "worldmodel/mobile_object.h"
#include "worldmodel/player_type.h"
#include "worldmodel/role.h"

class VisualUnkPlayer;

enum PlayerSide {
  Side_My = 0,
  Side_Opp = 1,
  Side_Unknown = 2,
};

// A player: a moving object with a role, a physical type, facing, ball
// possession and its interception plan.
class Player : public MobileObject, public Role, public PlayerType, public FullStatePlayer {
 public:
  // Last seen body and neck direction relative to the agent's head, with the
  // sight cycle.
  TimedData<Vector> fcinfo;
  TimedDataArray<float, 8> bodyfc;
  TimedDataArray<float, 8> headfc;
  TimedDataArray<float, 8> headang;
  TimedDataArray<float, 8> seenarm;
  TimedDataArray<bool, 8> seentackle;
  PlayerSide side = Side_Unknown;
  UNum InsideNO = -1;
  bool Is_goalie = false;
  float stamina = 0;
  float effort = 0;
  float recovery = 0;
  bool bodyfc_guessed = false;
  AngleDeg bodyfacing = 0;
  AngleDeg head_angle = 0;
  AngleDeg headfacing = 0;
  float headfacing_conf = 0;
  bool Iscontrolball = false;
  Vector rel_pos_2_ball;
  float balldist = 0;
  AngleDeg ballangle = 0;
  InterceptionInfo IT_inf;
  TimedData<bool> heard_iscontrolball;
  bool ParseTackling = false;
  float ParseArm = 0;

  Player();

  void update_seen(int time) override;
  void update_heard(int time) override;
  bool Isupdate_heard() override;
  void update_end() override;
  // Takes the parameters of player type i; ids the model does not hold
  // change nothing.
  virtual void ChangeType(int i);

  void update(Time time);
  void estimate_domain(Time time);
  bool IsSamePlayer(VisualUnkPlayer& unk);
  void Reset(Time time);

  void set_fcinfo(float facedir, float neckdir, Time time);
  void set_arm_tackle(float armdir, bool Istackle, Time time);
  void set_inside_no(UNum number);
  void set_side(PlayerSide s);
  void set_side(bool Is_myside);
  void Set_Iscontrolball_Fromheard(Time time);

  AngleDeg Bodyfacing(Time t) const;
  AngleDeg Headfacing(Time t) const;
  AngleDeg Headangle(Time t) const;
  bool IsBodyfacingKnown(Time t) const;
  // His body direction was seen at t, not guessed from his motion.
  bool IsBodyfacingSeen(Time t) const;
  bool IsHeadAngleKnown(Time t) const;
  bool IsMyside() const;
  bool IsOppside() const;
  bool IsStrained() const;
  bool IsExtremStrained() const;

  // Tests on a player number.
  static bool IsUniformNo(UNum number);
  static bool IsValidNo(UNum number);
  static bool IsUnknownPlayer(UNum number);
  static bool IsMyPlayer(UNum number);
  static bool IsTheirPlayer(UNum number);

 private:
  // This is the agent itself (or the team-mate entry at its number).
  bool isAgent() const;
  // The domain of cycle t from this player's sighting of t.
  void setSightedDomain(Time t);
  // The body (and, when seen, head) direction of a player that got a new
  // position this cycle.
  void findBodyFacing(Time now);
};
