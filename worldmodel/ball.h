#pragma once

#include "base/timed_data.h"
#include "base/utils.h"
#include "base/vector.h"
#include "worldmodel/mobile_object.h"

// The ball, with kick and collision detection and the closest player of
// each cycle.
class Ball : public MobileObject {
 public:
  // Per-axis error bounds of the position and the velocity by cycle.
  TimedDataArray<Vector, 8> posgap;
  TimedDataArray<Vector, 8> velgap;
  Time posgap_time = -1;
  Time velgap_time = -1;
  // By cycle, the closest player's position relative to the ball, and its
  // number.
  TimedDataArray<Vector, 8> ClosestRPos;
  TimedDataArray<int, 8> ClosestPlayer;
  // By sight cycle, the size of the prediction error found.
  TimedDataArray<float, 8> error_idx;
  bool kick_able = false;
  bool find_kick = false;
  AngleDeg theirgoalangle = 0;
  AngleDeg mygoalangle = 0;
  // A pass announcement was heard, with its cycle.
  TimedData<bool> heardpass;
  bool updated_holder = false;
  bool hear_holder = false;
  bool heardjust_passout = false;

  void Prior_update() override;
  void update_seen(int time) override;
  void update_heard(int time) override;
  bool Isupdate_heard() override;
  void update_end() override;
  void estimate_pos(int time) override;
  void estimate(int time) override;
  // The ball in the agent's hands at cycle t, as the goalkeeper holds it
  // after his catch: placed where the server keeps it, at rest, and in
  // reach.
  void KeepInHands(Time t);

  bool kickable() const;
  bool Find_Kick() const;
  AngleDeg TheirGoalAngle() const;
  AngleDeg MyGoalAngle() const;
  // Whether the goalkeeper's catch now takes the ball (from selfpos: as if
  // he stood there), and the direction relative to his body to catch
  // toward.
  bool catchable() const;
  bool catchable(const Vector& selfpos) const;
  AngleDeg CatchAim() const;
  bool shootable() const;
  bool shootable(const Vector& ballpos) const;
  bool IsOtherKick(Time t) const;
  bool IsOtherKick() const;
  bool OtherKick(Time time) const;
  bool OtherKick(Time prevtime, Time lastime) const;
  Vector closestrpos(Time t) const;
  bool IscrposKnown(Time t) const;
  bool IscplayerKnown(Time t) const;
  void Setball_CPlayer(int idx, const Vector& position, Time time);

  // The error bounds of the sight of cycle t (seen at t), and their growth
  // by prediction up to cycle t.
  void update_seengap(Time t);
  void estimategap(Time t);
  // Whether predictgap leaves allowposgap on some axis; gapmod says by how
  // much (0 when not).
  static bool IsposError(const Vector& allowposgap, const Vector& predictgap, float& gapmod);
  // The velocity at last_time that explains the positions of two cycles.
  Vector posbased_vel_estimate(Time prev_time, Time last_time) const;
  void ApplyPosbased_vel(Time prevtime, Time latestime, float conf);
  // The ball bounced off the agent at cycle time.
  void Collisionvel(Time time, float conf);
  void CollisionHandle(Time time);

 private:
  // The directions from the ball to both goals.
  void takeGoalAngles();
  // The ball relative to the agent's body, seen from selfpos.
  Vector relToBody(const Vector& selfpos) const;
  // max_conf after two cycles of decay.
  float sqrconf() const;
  bool isDistanceSight(Time t) const;
  // Takes the sight of cycle t and checks it against the prediction.
  void checkSight(Time t, bool stopped);
  // The base step for the one sight of cycle t.
  void applySight(Time t);
};
