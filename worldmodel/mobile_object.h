#pragma once

#include "base/ring_sector.h"
#include "base/timed_data.h"
#include "base/utils.h"
#include "base/vector.h"
#include "worldmodel/mobile_update.h"
#include "worldmodel/object.h"

// A moving object: the ball or a player, with velocity, confidences, the
// per-cycle update steps and caches of the field sensitivities.
class MobileObject : public Object, public MobileUpdate {
 public:
  // Cycles held by the position, velocity and sight histories.
  static constexpr int kHistory = 8;
  // The longest gap that estimate fills cycle by cycle; beyond it the
  // confidences decay for the skipped cycles and the filling starts afresh.
  static constexpr int kMaxPredictCycles = 100;

  Vector global_vel;
  AngleDeg vel_angle = 0;
  float speed = 0;
  float speed_conf = 0;
  Time original_postime = 0;
  Time original_veltime = 0;
  TimedDataArray<float, 8> offsensitivity;
  TimedDataArray<float, 8> defsensitivity;

  // The per-cycle steps, in the order the model update runs them.
  virtual void Prior_update();
  virtual void update_seen(int time);
  virtual void update_heard(int time);
  virtual bool Isupdate_heard();
  virtual void update_end();
  virtual void estimate_pos(int time);
  virtual void estimate(int time);

  void update(Time t);
  void estimate_vel(Time t);
  void forget();
  void ForceInValid();
  void FullSee(const Vector& position, const Vector& velocity, Time time);

  bool speed_valid() const;
  bool IsValidObject() const;
  bool Isforgot() const;
  Vector Pos(Time t) const;
  Vector Vel(Time t) const;
  Time Last_seen_time() const;
  bool IsLastSeen() const;
  Time PosDelay() const;
  Time VelDelay() const;
  float ActiveRadius(Time t) const;
  Vector PredictPos(int cycles) const;
  void PredictPos(Vector* positions, int cycles) const;
  Vector PredictPos(int cycles, const Vector& start_vel) const;
  float GetOffsensitivity(Time t);
  float GetOffsensitivity();
  float GetDefsensitivity(Time t);
  float GetDefsensitivity();
  float Min_posx() const;
  float Max_posx() const;
  float MinDist(const Vector& p) const;
  // Whether the object lies well inside the agent's view at cycle t; brings
  // the estimate up to t first.
  bool inview(Time t);

 protected:
  // The cached position, velocity and error of cycle now, from the
  // histories.
  void takeEstimate(Time now);
  // The velocity a position step used: v / decay undoes the decay of the
  // cycle. A type without decay (refused by the type parser, but cheap to
  // guard) moves nothing.
  static Vector undecayed(const Vector& v, float decay);
  // v cut to length max when longer.
  static Vector capped(const Vector& v, float max);

 private:
  // Places the object from its sight of cycle s; false when none is stored.
  bool takeSight(Time s);
  // The ball takes a team-mate's announced pass while it is not certain.
  void takeHeardPass(Time t);
  // Pulls the cached relative position into the player's domain.
  void keepInDomain(const RingSector& dom);
  // The valid domain of the current cycle, or null.
  const RingSector* currentDomain() const;
  bool isAgent() const;
};
