/*
 * Tracks one ball or player cycle by cycle: sights and heard reports anchor a history of positions
 * and velocities, and estimate fills the cycles between them by stepping the velocity and then the
 * position. Each cycle, Prior_update clears the flags. Then update takes sight, hearing and
 * estimation and fills the caches at the latest sight. Finally update_end decides whether to
 * forget the object and moves the caches to the current cycle. A sight resets position confidence
 * to max_conf, and each estimated cycle multiplies it by conf_decay. The agent's own position
 * corrections reach every object through pos_gap.
 */
#include "worldmodel/mobile_object.h"

#include <cmath>

#include "protocol/perceptron.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "worldmodel/wm.h"

// A zero or negative decay gives a zero vector instead of dividing by it.
Vector MobileObject::undecayed(const Vector& v, float decay) { return decay > 0 ? v / decay : Vector(); }

Vector MobileObject::capped(const Vector& v, float max) {
  const float len = v.mod();
  // Keeps the direction and shortens only vectors longer than max.
  return len > max && len > 0 ? v * (max / len) : v;
}

// ---- Per-cycle steps --------------------------------------------------------

void MobileObject::Prior_update() {
  if (IsPlaceholder()) return;
  newpos = false;
  updated_seen = false;
  newvel = false;
}

void MobileObject::update(Time t) {
  if (IsPlaceholder()) return;
  // Sight comes before hearing so that update_heard compares against this cycle's
  // update_seen_time; estimate then steps on from whichever anchor was taken.
  update_seen(t);
  update_heard(t);
  estimate(t);

  // The caches describe the object at the agent's latest sight until
  // update_end moves them on; the identification of unnumbered players
  // compares against them.
  Time c = Perceptron::sensory.LastSightTime;
  // Heard info replaces the sight cycle only when the last sight is more than 5 cycles old and the
  // heard cycle is within 2 cycles of t or newer than that sight.
  if (static_cast<long long>(t) - update_seen_time > 5) {
    const Time h = heardpos_info.time;
    if (h >= 0 && (static_cast<long long>(t) - h <= 2 || h > update_seen_time)) c = h;
  }

  if (objtype == OBJ_Ball && pos_conf < 1) takeHeardPass(t);

  pos = Pos(c);
  rel_pos = pos - wm::Self.Pos(c);
  distance = rel_pos.mod();
}

void MobileObject::takeHeardPass(Time t) {
  const CBitAuditory& heard = Perceptron::auditorysystem;
  if (!heard.heardpass || (!heard.heardnewinfo && speed_conf >= 1)) return;
  // Confidences still decay but never drop below conf_decay cubed; with a decay of 0.9 the floor
  // is 0.729.
  const float floor = conf_decay * conf_decay * conf_decay;
  gvel.Setdata(heard.heard_ballvel, t);
  speed_conf = Max(speed_conf * conf_decay, floor);
  gpos.Setdata(heard.heard_ballpos, t);
  pos_conf = Max(pos_conf * conf_decay, floor);
}

void MobileObject::update_seen(int time) {
  if (IsPlaceholder() || !seen) return;
  bool used = false;
  if (wm::situation.ClockStopped) {
    // The cycle number stands still: only this cycle's sight counts.
    if (!seen_times.IsEmpty() && IsSeen(time)) used = takeSight(time);
  } else {
    // takeSight stands first in the or so that it runs for every recorded sight; written the other
    // way round, the or would skip all sights after the first used one.
    for (int i = 0; i < seen_times.Num_datas(); ++i) used = takeSight(seen_times.Data(i)) || used;
  }
  if (!used) return;
  updated_seen = true;
  newpos = true;
  update_seen_time = pos_time;
  original_postime = pos_time;
  pos_conf = max_conf;
  pos_delta_valid = true;
  forgot = false;
}

bool MobileObject::takeSight(Time s) {
  if (!IsSeen(s)) return false;
  estimate(s - 1);
  const float d = seen_distance(s);
  const AngleDeg dir = seen_rel_angle(s);
  const AngleDeg head = wm::Self.Headfacing(s);
  gpos.Setdata(Polar2Vector(d, dir + head) + wm::Self.Pos(s), s);
  // The error bound is half a quantisation step in distance and in direction, each scaled by
  // distance, combined as a root sum of squares: at d = 20 with both steps 0.1 it is sqrt(1 + 1),
  // about 1.41.
  const float dq = d * ServerParam::dist_qstep * 0.5f;
  const float aq = d * ServerParam::dir_qstep * 0.5f;
  pos_deltas.Setdata(std::sqrt(dq * dq + aq * aq), s);

  if (IsSeenMoving(s)) {
    newvel = true;
    const Vector e = Polar2Vector(1.0f, dir);
    const float dist_chg = seen_distCh(s);
    const float dir_chg = seen_dirCh(s) * 3.14159f / 180.0f;
    // The relative velocity is the distance change along the unit sight direction e, plus d times
    // the direction change in radians along the perpendicular (-e.y, e.x).
    const Vector rel_vel(dist_chg * e.x - d * dir_chg * e.y, dist_chg * e.y + d * dir_chg * e.x);
    gvel.Setdata(rel_vel.Rotate(head) + wm::Self.Vel(s), s);
    vel_time = s;
    speed_conf = max_conf;
    original_veltime = s;
  }
  // The next sight of this update predicts from this one, not over it.
  pos_time = s;
  coordinate_time = s;
  pos_delta_time = s;
  return true;
}

void MobileObject::update_heard(int time) {
  if (IsPlaceholder()) return;
  isupdateheard = Isupdate_heard();
  const Time h = heardpos_info.time;
  bool usable = true;
  if (objtype == OBJ_Ball) {
    // The ball takes heard info only after more than 3 cycles unseen, and only when the heard
    // cycle is within 2 cycles of time or newer than the last sight; a player takes it whenever it
    // is newer than the last sight.
    usable = static_cast<long long>(time) - update_seen_time > 3 &&
             (static_cast<long long>(time) - h <= 2 || h > update_seen_time);
  } else if (objtype == OBJ_Player) {
    usable = h > update_seen_time;
  }
  // A heard cycle that lies ahead of the model or before the game cannot
  // anchor a history.
  usable = usable && h >= 0 && h <= time;
  usehearinfo = isupdateheard && usable;
  if (!usehearinfo) return;

  newpos = true;
  gpos.Setdata(heardpos_info.data.mean, h);
  pos_time = h;
  coordinate_time = h;
  original_postime = h;
  pos_delta_time = h;
  pos_deltas.Setdata(heardpos_info.data.delta + 0.2f, h);
  pos_delta_valid = true;
}

bool MobileObject::Isupdate_heard() { return heard_pos; }

void MobileObject::estimate(int time) {
  if (IsPlaceholder()) return;
  // A velocity much older than the position is not carried forward.
  if (static_cast<long long>(vel_time) < static_cast<long long>(pos_time) - 5) {
    vel_time = pos_time;
    gvel.Setdata(Vector(0, 0), vel_time);
    speed_conf = 0;
  }
  // The velocity is stepped up to pos_time first because estimate_pos at cycle k reads Vel(k).
  for (Time k = vel_time; k < pos_time;) estimate_vel(++k);

  // Re-run the steps since the last anchor, so corrections of the agent's
  // own position made since then move this object too.
  if (coordinate_time > 0 && coordinate_time < Perceptron::sensory.LastSightTime &&
      gpos.IsDataKnown(coordinate_time) && static_cast<long long>(pos_time) - coordinate_time <= kHistory) {
    // The confidence is restored afterwards because the re-run replays cycles whose decay was
    // already counted.
    const float saved = pos_conf;
    const Time end = pos_time;
    for (Time k = coordinate_time; k < end;) estimate_pos(++k);
    pos_conf = saved;
  }

  // After a long absence only the last cycles are filled one by one; the
  // confidences still decay for every cycle.
  const long long gap = static_cast<long long>(time) - pos_time;
  if (gap > kMaxPredictCycles) {
    // Example: a gap 7 cycles longer than kMaxPredictCycles multiplies both confidences by
    // conf_decay to the 7th at once, then steps only the last kMaxPredictCycles cycles.
    const float skipped = static_cast<float>(gap - kMaxPredictCycles);
    pos_conf *= std::pow(conf_decay, skipped);
    speed_conf *= std::pow(conf_decay, skipped);
    pos_time = time - kMaxPredictCycles;
    vel_time = pos_time;
  }
  for (Time k = pos_time; k < time;) {
    ++k;
    estimate_vel(k);
    estimate_pos(k);
  }
}

void MobileObject::estimate_vel(Time t) {
  if (IsPlaceholder()) return;
  Vector v = gvel.ChkData(t - 1);
  // For the ball, the agent's own kick at t-1 replaces that velocity when its effect is longer
  // than 0.01.
  if (objtype == OBJ_Ball && Skill::action.IsKickEffectKnown(t - 1)) {
    const Vector kick = Skill::action.KickEffect(t - 1);
    if (kick.mod() > 0.01f) v = kick;
  }
  gvel.Setdata(capped(v, max_speed) * speed_decay, t);
  speed_conf *= conf_decay;
  vel_time = t;
}

void MobileObject::estimate_pos(int time) {
  if (IsPlaceholder()) return;
  const bool corrected = wm::Self.pos_gap.IsDataKnown(time);
  const Vector gap = corrected ? wm::Self.pos_gap.Data(time) : Vector();
  // The stored velocity is after decay, so undecayed recovers the step taken: a velocity of 1.0
  // stored as 0.94 at decay 0.94 moves the object 1.0. The agent's position correction for this
  // cycle, when known, is added too.
  gpos.Setdata(Pos(time - 1) + undecayed(Vel(time), speed_decay) + gap, time);
  pos_conf *= conf_decay;
  pos_time = time;
  // A cycle with an own-position correction becomes the anchor from which estimate re-runs later
  // cycles.
  if (corrected) coordinate_time = time;
}

void MobileObject::update_end() {
  if (IsPlaceholder()) return;
  const Time now = wm::situation.CurrentTime;
  const Sensory& sensory = Perceptron::sensory;
  if (newpos) forgot = false;

  // Expected in the new sight and missing from it. The agent is no seen
  // object and never forgets itself.
  if (sensory.NewSight && !isAgent() && !IsSeen(sensory.LastSightTime) && distance < ServerParam::team_far_length &&
      inview(sensory.LastSightTime)) {
    // distance is still the value update cached at the latest sight, because takeEstimate below
    // has not yet replaced it.
    forget();
  }

  // The caches move to the current cycle only after the forgetting check; the per-cycle inputs are
  // then cleared for the next cycle.
  takeEstimate(now);

  seen = false;
  isupdateheard = false;
  usehearinfo = false;
  heard_pos = false;
  heard_vel = false;
  seen_times.Reset();
}

void MobileObject::takeEstimate(Time now) {
  pos = Pos(now);
  rel_pos = pos - wm::Self.pos;
  global_angle = rel_pos.Angle();
  distance = rel_pos.mod();

  if (objtype == OBJ_Player && domain.IsDataKnown(now)) keepInDomain(domain.Data(now));

  global_vel = Vel(now);
  speed = global_vel.mod();
  vel_angle = global_vel.Angle();
  pos_delta = pos_deltas.ChkData(now);
}

void MobileObject::keepInDomain(const RingSector& dom) {
  if (!dom.IsValid() || dom.IsWithin(global_angle, distance)) return;
  if (rel_pos.mod() >= 0.9f * ServerParam::team_far_length) return;
  pose_limitation(distance, dom.radius.inf(), dom.radius.sup());
  // Only the first angle band is used, and the angle is clamped to its nearer edge: with mean 30,
  // delta 10 and an angle of 45, the difference 15 gives 40.
  if (!dom.IsWithin(global_angle) && !dom.angles.IsEmpty()) {
    const NoiseData& band = dom.angles.Data(0);
    const AngleDeg d = NormalizeAngle(global_angle - band.mean);
    if (d > band.delta) {
      global_angle = NormalizeAngle(band.mean + band.delta);
    } else if (d < -band.delta) {
      global_angle = NormalizeAngle(band.mean - band.delta);
    }
  }
  rel_pos = Polar2Vector(distance, global_angle);
  pos = wm::Self.pos + rel_pos;
}

void MobileObject::forget() {
  if (IsPlaceholder()) return;
  forgot = true;
}

void MobileObject::ForceInValid() {
  if (IsPlaceholder()) return;
  pos_delta_valid = false;
  pos_conf = 0;
  if (domain.IsDataKnown(domain_time)) domain.Data(domain_time).ForceInValid();
}

void MobileObject::FullSee(const Vector& position, const Vector& velocity, Time time) {
  if (IsPlaceholder()) return;
  acc_pos.Setdata(position, time);
  acc_vel.Setdata(velocity, time);
  seen = true;
}

// Compares addresses, so only the agent's own object answers true.
bool MobileObject::isAgent() const { return this == static_cast<const MobileObject*>(&wm::Self); }

// ---- Queries ----------------------------------------------------------------

bool MobileObject::speed_valid() const { return speed_conf > min_valid_conf; }

bool MobileObject::IsValidObject() const { return pos_delta_valid; }

bool MobileObject::Isforgot() const { return forgot; }

Vector MobileObject::Pos(Time t) const { return gpos.IsDataKnown(t) ? gpos.Data(t) : pos; }

Vector MobileObject::Vel(Time t) const { return gvel.IsDataKnown(t) ? gvel.Data(t) : global_vel; }

Time MobileObject::Last_seen_time() const { return update_seen_time; }

bool MobileObject::IsLastSeen() const { return update_seen_time == wm::Self.update_seen_time; }

Time MobileObject::PosDelay() const { return wm::situation.CurrentTime - original_postime; }

Time MobileObject::VelDelay() const { return wm::situation.CurrentTime - original_veltime; }

float MobileObject::ActiveRadius(Time t) const { return pos_deltas.ChkData(t); }

Vector MobileObject::PredictPos(int cycles) const { return PredictPos(cycles, global_vel); }

// Fills positions[0] to positions[cycles-1] with the path starting one cycle ahead.
void MobileObject::PredictPos(Vector* positions, int cycles) const {
  if (positions == nullptr) return;
  Vector p = pos;
  Vector v = global_vel;
  for (int i = 0; i < cycles; ++i) {
    p += v;
    v *= speed_decay;
    positions[i] = p;
  }
}

// Each step moves by the velocity and then decays it: with velocity 1 and decay 0.5, two cycles
// move 1.5.
Vector MobileObject::PredictPos(int cycles, const Vector& start_vel) const {
  Vector p = pos;
  Vector v = start_vel;
  for (int i = 0; i < cycles; ++i) {
    p += v;
    v *= speed_decay;
  }
  return p;
}

float MobileObject::GetOffsensitivity(Time t) {
  if (!offsensitivity.IsDataKnown(t)) offsensitivity.Setdata(wm::FieldInfo.GetOffensiveSensitivity(Pos(t)), t);
  return offsensitivity.Data(t);
}

float MobileObject::GetOffsensitivity() { return GetOffsensitivity(wm::situation.CurrentTime); }

float MobileObject::GetDefsensitivity(Time t) {
  if (!defsensitivity.IsDataKnown(t)) defsensitivity.Setdata(wm::FieldInfo.GetDefensiveSensitivity(Pos(t)), t);
  return defsensitivity.Data(t);
}

float MobileObject::GetDefsensitivity() { return GetDefsensitivity(wm::situation.CurrentTime); }

const RingSector* MobileObject::currentDomain() const {
  const Time now = wm::situation.CurrentTime;
  if (!domain.IsDataKnown(now) || !domain.Data(now).IsValid()) return nullptr;
  return &domain.Data(now);
}

float MobileObject::Min_posx() const {
  const float x = pos.x - pos_delta;
  const RingSector* dom = currentDomain();
  // The domain's x bound is relative to the agent, so the agent's x is added; the tighter of the
  // two lower bounds wins.
  return dom == nullptr ? x : Max(x, dom->Getmin_x() + wm::Self.pos.x);
}

float MobileObject::Max_posx() const {
  const float x = pos.x + pos_delta;
  const RingSector* dom = currentDomain();
  return dom == nullptr ? x : Min(x, dom->Getmax_x() + wm::Self.pos.x);
}

float MobileObject::MinDist(const Vector& p) const {
  const float d = pos.dist(p) - pos_delta;
  const RingSector* dom = currentDomain();
  return dom == nullptr ? d : Max(dom->Dist(p - wm::Self.pos), d);
}

bool MobileObject::inview(Time t) {
  if (!IsValidObject()) return false;
  // This may step the estimate forward to t, which changes the object's history.
  if (pos_time < t) estimate(t);
  const MySelf& self = wm::Self;
  Vector q = (Pos(t) - self.Pos(t)).Rotate(-self.Headfacing(t));
  if (q.mod() < ServerParam::feel_distance * 0.5f) return true;
  const float a = self.MyViewAngle(self.ViewWidthAt(t));
  if (a <= 0) return false;
  // The cone's apex moves forward so that its edges run 1 m inside the real
  // view edges.
  q.x -= 1.0f / Sin(a);
  // Example: with a half-angle a of 30 degrees the apex moves 2 m forward.
  return std::fabs(q.Angle()) <= a;
}
