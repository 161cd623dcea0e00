#include "worldmodel/ball.h"

#include <cmath>

#include "protocol/actions.h"
#include "runtime/client_param.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "worldmodel/wm.h"

namespace {

// The direction error of a sight: half a degree of rounding plus the
// server's noise, in radians.
const float kDirError = Deg2Rad(2.0f);

// The ball counts as touched by a player this close to it.
float touchDistance() { return ServerParam::kickable_area + 0.05f; }

// Squared speed change that counts as a kick even within the error bounds.
constexpr float kVelJump2 = 0.09f;

}  // namespace

// ---- Per-cycle steps --------------------------------------------------------

void Ball::Prior_update() {
  // The base flags say what arrived in this cycle; view control and the
  // players' possession test read them, so they are cleared for the ball
  // as for every other object.
  MobileObject::Prior_update();
  find_kick = false;
  updated_holder = false;
}

float Ball::sqrconf() const { return max_conf * conf_decay * conf_decay; }

void Ball::update_seengap(Time t) {
  const float d = seen_distance(t);
  const AngleDeg g = NormalizeAngle(seen_rel_angle(t) + wm::Self.Headfacing(t));
  const float c = std::fabs(Cos(g));
  const float s = std::fabs(Sin(g));
  const float e = d * 0.513f * ServerParam::dist_qstep / 0.9f + 0.05f;
  const float a = kDirError;
  posgap.Setdata(Vector(e * c + (d + e) * a * s, e * s + (d + e) * a * c), t);
  posgap_time = t;

  if (!IsSeenMoving(t)) return;
  const float r = d > 0 ? e / d : 1.0f;
  const Vector rel(std::fabs(seen_distCh(t)) * r + (d + e) * ServerParam::disch_qstep * 0.5f,
                   Deg2Rad(std::fabs(seen_dirCh(t))) * e + ServerParam::dir_qstep * 0.5f * (d + e));
  const Vector turned = rel.Rotate(g);
  const float ax = std::fabs(turned.x);
  const float ay = std::fabs(turned.y);
  Vector bound(ax + ay * a, ay + ax * a);
  // The agent's own motion adds its error across the direction it moves.
  const AngleDeg h = NormalizeAngle(wm::Self.SpeedAngle(t) + wm::Self.Headfacing(t));
  const float u = wm::Self.Speed(t) + 0.005f;
  bound += Vector(u * a * std::fabs(Sin(h)), u * a * std::fabs(Cos(h)));
  velgap.Setdata(bound, t);
  velgap_time = t;
}

void Ball::estimategap(Time t) {
  const float decay = speed_decay;
  // After a long absence only the last cycles are grown one by one; the
  // skipped ones add at least the growth of their first cycle each, which
  // keeps the bounds from shrinking.
  if (static_cast<long long>(t) - velgap_time > kMaxPredictCycles) {
    const Time from = t - kMaxPredictCycles;
    velgap.Setdata(velgap.ChkData(velgap_time), from);
    velgap_time = from;
  }
  if (static_cast<long long>(t) - posgap_time > kMaxPredictCycles) {
    const Time from = t - kMaxPredictCycles;
    const float skipped = static_cast<float>(static_cast<long long>(from) - posgap_time);
    posgap.Setdata(posgap.ChkData(posgap_time) + velgap.ChkData(from) / decay * skipped, from);
    posgap_time = from;
  }
  for (Time k = velgap_time; k < t; ++k) {
    const float n = velgap.ChkData(k).mod() + Vel(k + 1).mod() / decay;
    Vector grown = (velgap.ChkData(k) + Vector(n * ServerParam::ball_rand, n * ServerParam::ball_rand)) * decay;
    grown.x = Min(grown.x, max_speed);
    grown.y = Min(grown.y, max_speed);
    velgap.Setdata(grown, k + 1);
  }
  velgap_time = t;
  for (Time k = posgap_time; k < t; ++k) {
    const float w = ServerParam::player_rand * wm::Self.Vel(k + 1).mod() / ServerParam::player_decay;
    posgap.Setdata(posgap.ChkData(k) + velgap.ChkData(k + 1) / decay + Vector(w, w), k + 1);
  }
  posgap_time = t;
}

void Ball::estimate(int time) {
  MobileObject::estimate(time);
  estimategap(time);
}

void Ball::estimate_pos(int time) { MobileObject::estimate_pos(time); }

bool Ball::IsposError(const Vector& allowposgap, const Vector& predictgap, float& gapmod) {
  const float over_x = std::fabs(predictgap.x) - allowposgap.x;
  const float over_y = std::fabs(predictgap.y) - allowposgap.y;
  if (over_x <= 0 && over_y <= 0) {
    gapmod = 0;
    return false;
  }
  const float ex = over_x > 0 ? over_x * over_x : 0.0f;
  const float ey = over_y > 0 ? over_y * over_y : 0.0f;
  const float scale = allowposgap.mod();
  gapmod = scale > 0 ? std::sqrt((ex + ey) / scale) : std::sqrt(ex + ey);
  return true;
}

Vector Ball::posbased_vel_estimate(Time prev_time, Time last_time) const {
  const float decay = speed_decay;
  const Vector moved = Pos(last_time) - Pos(prev_time) - wm::Self.SummarizePosGap(prev_time, last_time);
  const Vector kicked = Skill::action.SummarizeKickeffectPos(prev_time, last_time, decay);
  const int n = last_time - prev_time;
  const float travel = decay == 1.0f ? static_cast<float>(n) : (1 - std::pow(decay, static_cast<float>(n))) / (1 - decay);
  Vector v = travel > 0 ? (moved - kicked) / travel : Vector(0, 0);
  const float len = v.mod();
  if (len > max_speed) v *= max_speed / len;
  return Skill::action.SummarizeKickeffectVel(v, prev_time, last_time, decay, max_speed);
}

void Ball::ApplyPosbased_vel(Time prevtime, Time latestime, float conf) {
  gvel.Setdata(posbased_vel_estimate(prevtime, latestime), latestime);
  vel_time = latestime;
  speed_conf = conf;
  velgap.Setdata(posgap.ChkData(prevtime) + posgap.ChkData(latestime), latestime);
  velgap_time = latestime;
}

void Ball::Collisionvel(Time time, float conf) {
  const Vector v = Skill::action.SummarizeKickeffectVel(Vel(vel_time), vel_time, time, speed_decay, max_speed);
  gvel.Setdata(v * -0.1f, time);
  vel_time = time;
  speed_conf = conf;
}

void Ball::update_seen(int time) {
  const bool stopped = wm::situation.ClockStopped;
  if (stopped) {
    if (isDistanceSight(time)) checkSight(time, true);
    return;
  }
  if (!seen) return;
  // The cycles to check are copied first: the sight step may reorder the
  // pending list.
  Time cycles[3];
  int count = 0;
  const Time from = Max(update_seen_time, time - 2) + 1;
  for (int i = 0; i < seen_times.Num_datas(); ++i) {
    const Time t = seen_times.Data(i);
    if (t >= from && t <= time && count < 3) cycles[count++] = t;
  }
  for (int i = 0; i < count; ++i) checkSight(cycles[i], false);
}

void Ball::applySight(Time t) {
  // The base step takes every pending sight at once; the ball checks each
  // against its prediction, so it hands the base one cycle at a time.
  const Index<int, 3> pending = seen_times;
  seen_times.Reset();
  seen_times.Add(t);
  MobileObject::update_seen(t);
  seen_times = pending;
}

bool Ball::isDistanceSight(Time t) const {
  for (int i = 0; i < seen_times.Num_datas(); ++i) {
    if (seen_times.Data(i) == t) return true;
  }
  return false;
}

void Ball::checkSight(Time t, bool stopped) {
  const float CP = stopped ? 0.75f : 0.4f;
  const float sqr = sqrconf();
  const float c2 = conf_decay * sqr;

  estimate(t);
  const Vector predictpos = Pos(t) - wm::Self.Pos(t);
  const Vector predictvel = Vel(t);
  Vector allowposgap = posgap.ChkData(t);
  Vector allowvelgap = velgap.ChkData(t);
  const Time last_seen_time = original_postime;
  const Time last_seench_time = original_veltime;

  applySight(t);
  update_seengap(t);

  const float seen_dist = seen_distance(t);
  if (seen_dist > 30) return;
  if (seen_dist > wm::Self.kickable_area + 0.04f) Skill::action.ResetKickEffect(t);

  const int gap = t - last_seen_time;
  if (gap <= 0) return;

  allowposgap += posgap.ChkData(t);
  const Vector predictpos_gap = (Pos(t) - wm::Self.Pos(t)) - predictpos;
  const bool selfcoll = wm::Self.SelfColl(last_seen_time + 1, t);
  float erroridx = 0;
  const bool PredictError = IsposError(allowposgap, predictpos_gap, erroridx);

  if (IsSeenMoving(t)) {
    allowvelgap += velgap.ChkData(t);
    const Vector predictvel_gap = Vel(t) - predictvel;
    float verroridx = 0;
    const bool PrevelError = IsposError(allowvelgap, predictvel_gap, verroridx);
    if (PredictError || PrevelError) {
      erroridx += verroridx;
      find_kick = true;
    } else if (predictvel_gap.mod2() > kVelJump2) {
      find_kick = true;
    }
    error_idx.Setdata(erroridx, t);
    return;
  }

  if (wm::Self.IsMoved(last_seen_time, t)) return;
  error_idx.Setdata(erroridx, t);

  if (!PredictError) {
    if (gap == 1 && !OtherKick(last_seen_time, t) && velgap.IsDataKnown(t) &&
        posgap.ChkData(t).mod() + posgap.ChkData(t - 1).mod() > velgap.Data(t).mod()) {
      speed_conf = max_conf;
    } else if (!(selfcoll && gap <= 2) && gpos.IsDataKnown(last_seen_time)) {
      const float c = (gap <= 3 && speed_valid()) ? max_conf : (gap <= 5 ? sqr : sqr * sqr);
      ApplyPosbased_vel(last_seen_time, t, c);
    }
    if (!selfcoll && gap == 1 && seen_dist < 2.0f) original_veltime = t - 1;
    return;
  }

  find_kick = true;
  float dist_moved = 0;
  if (gpos.IsDataKnown(last_seen_time)) {
    dist_moved = (gpos.Data(last_seen_time) + wm::Self.SummarizePosGap(last_seen_time, t) - Pos(t)).mod() -
                 allowposgap.mod();
  } else {
    // The last sight is no longer held: the prediction carried the ball
    // from there, so what the prediction cannot explain is how far it
    // jumped beyond its own motion.
    dist_moved = predictpos_gap.mod() - allowposgap.mod();
  }

  if (dist_moved > max_speed * gap) {
    // Farther than any ball can travel: placed, not kicked. No guess.
    gvel.Setdata(Vector(0, 0), t);
    vel_time = t;
    if (gap == 1) speed_conf = max_conf;
    if (gap == 2) speed_conf = sqr;
    return;
  }

  if (gap == 1) {
    if (OtherKick(last_seen_time)) {
      ApplyPosbased_vel(last_seen_time, t, sqr);
    } else if (selfcoll) {
      // A collision of the agent's own explains the change.
    } else if (last_seench_time < last_seen_time - 1) {
      ApplyPosbased_vel(last_seen_time, t, sqr);
    } else if (seen_dist < CP &&
               (stopped || std::fabs((Vel(t) - wm::Self.Vel(t)).Angle()) < 80.0f)) {
      Collisionvel(t, sqr);
    } else {
      ApplyPosbased_vel(last_seen_time, t, sqr);
    }
    return;
  }

  if (gap == 2) {
    if (OtherKick(last_seen_time)) {
      ApplyPosbased_vel(last_seen_time, t, c2);
    } else if (OtherKick(last_seen_time + 1)) {
      ApplyPosbased_vel(last_seen_time + 1, t, c2);
    } else if (selfcoll) {
      // A collision of the agent's own explains the change.
    } else if (last_seench_time < last_seen_time - 1) {
      ApplyPosbased_vel(last_seen_time, t, c2);
    } else if (seen_dist > ServerParam::feel_distance) {
      // Too far for a bounce off the agent; nothing better to take.
    } else {
      const float dis1 = (Pos(t) - wm::Self.Pos(t)).mod();
      const float dis2 = (Pos(t - 1) - wm::Self.Pos(t - 1)).mod();
      if (dis2 > dis1 && dis1 < CP) {
        Collisionvel(t, c2);
      } else if (dis1 > dis2 && dis2 < CP) {
        Collisionvel(t - 1, c2);
      } else {
        // A kick booked while the ball was out of reach did not happen.
        const Vector kicked = Skill::action.KickEffect(last_seen_time);
        if ((kicked.x != 0 || kicked.y != 0) &&
            (Pos(last_seen_time) - wm::Self.Pos(last_seen_time)).mod2() > 1) {
          Skill::action.ResetKickEffect(last_seen_time + 1);
        }
        ApplyPosbased_vel(last_seen_time, t, c2);
      }
    }
    return;
  }

  if (gpos.IsDataKnown(last_seen_time)) {
    ApplyPosbased_vel(last_seen_time, t, gap <= 5 ? c2 : conf_decay * ClientParam::min_valid_conf);
  }
}

bool Ball::Isupdate_heard() {
  if (!heard_pos) return false;
  if (!pos_valid() || !IsValidObject() || Isforgot()) {
    find_kick = true;
    return true;
  }
  const Time h = heardpos_info.time;
  const bool pass_heard = heardpass.time == h && heardpass.data;
  if (update_seen_time > h) {
    if (pass_heard && !IsSeenMoving(update_seen_time)) {
      find_kick = true;
      return true;
    }
    return false;
  }
  if (pass_heard) {
    find_kick = true;
    return true;
  }
  const bool vel_heard = heard_vel && heardvel_info.time == h;
  if (pos_conf > 0.9f || distance < 2.0f) {
    if (!vel_heard) return false;
    if ((heardvel_info.data.mean - Vel(heardvel_info.time)).mod2() < 0.36f) return false;
  }
  if (IsLastSeen() && !OtherKick(update_seen_time)) return false;

  if (!IsLastSeen() && heard_vel && heardvel_info.time - heardvel_info.data.delta > update_seen_time &&
      IscplayerKnown(update_seen_time)) {
    const float seen_from = (Pos(update_seen_time) - wm::Self.Pos(update_seen_time)).mod();
    if (closestrpos(update_seen_time).mod() - 0.6f * ServerParam::dist_qstep * seen_from <
        ServerParam::kickable_area) {
      if (!find_kick) {
        estimate(heardvel_info.time);
        find_kick = (heardvel_info.data.mean - Vel(heardvel_info.time)).mod2() > 0.36f;
      }
      return true;
    }
  }

  estimategap(h);
  const float allowed = heardpos_info.data.delta + 0.2f;
  if (posgap.ChkData(h).mod2() > allowed * allowed) {
    find_kick = true;
    return true;
  }
  return false;
}

void Ball::update_heard(int time) {
  MobileObject::update_heard(time);
  if (isupdateheard) {
    const Time h = heardpos_info.time;
    for (Player& p : wm::MyTeam) p.Set_Iscontrolball_Fromheard(h);
    for (Player& p : wm::TheirTeam) p.Set_Iscontrolball_Fromheard(h);
    wm::UnknownMyPlayerList.Set_IsControlball_FromHeard(h);
    wm::UnknownTheirPlayerList.Set_IsControlball_FromHeard(h);
    wm::TeamlessPlayerList.Set_IsControlball_FromHeard(h);
    updated_holder = true;
  }
  if (usehearinfo && heard_vel && VelDelay() >= heardvel_info.data.delta) {
    const Time hv = heardvel_info.time;
    // The age is a whole number of cycles; a heard value outside any
    // sensible age is taken as fresh rather than cast blindly.
    const float heard_age = heardvel_info.data.delta;
    const int age = heard_age >= 0 && heard_age <= kMaxPredictCycles ? static_cast<int>(heard_age) : 0;
    gvel.Setdata(heardvel_info.data.mean, hv);
    vel_time = hv;
    speed_conf = std::pow(conf_decay, static_cast<float>(age));
    original_veltime = hv - age;
    newvel = true;
  }
}

void Ball::update_end() {
  MobileObject::update_end();
  const Time now = wm::situation.CurrentTime;
  const Time s = wm::Self.update_seen_time;
  // How far the ball was from the agent at its latest sight, with the
  // ball's error there: a ball that near is felt even when not seen.
  const float felt_reach = (Pos(s) - wm::Self.Pos(s)).mod() + posgap.ChkData(s).mod();
  if (!IsLastSeen() && distance < ServerParam::feel_distance && felt_reach < ServerParam::feel_distance) forget();

  pos_delta = posgap.ChkData(now).mod();

  const float reach = wm::Self.player_size + ServerParam::ball_size + wm::Self.kickable_margin;
  if (distance > reach || !pos_valid() || !IsValidObject()) {
    kick_able = false;
  } else if (IsLastSeen()) {
    kick_able = true;
  } else if (pos_delta > 2.0f) {
    kick_able = false;
  } else {
    // Not seeing the ball says nothing when it may have been beyond feeling
    // distance at the agent's latest sight.
    kick_able = felt_reach > ServerParam::feel_distance;
  }
  takeGoalAngles();
}

void Ball::takeGoalAngles() {
  theirgoalangle = (wm::PitchInfo.theirgoal - pos).Angle();
  mygoalangle = (wm::PitchInfo.mygoal - pos).Angle();
}

void Ball::KeepInHands(Time t) {
  const MySelf& self = wm::Self;
  // The server keeps the ball touching the goalkeeper on the side his body
  // faces, at rest, wherever he moves or turns: known exactly, not seen.
  gpos.Setdata(self.pos + Polar2Vector(self.player_size + ServerParam::ball_size, self.bodyfacing), t);
  gvel.Setdata(Vector(0, 0), t);
  posgap.Setdata(Vector(0, 0), t);
  velgap.Setdata(Vector(0, 0), t);
  pos_deltas.Setdata(0, t);
  pos_time = vel_time = coordinate_time = pos_delta_time = posgap_time = velgap_time = t;
  original_postime = original_veltime = t;
  pos_conf = speed_conf = max_conf;
  pos_delta_valid = true;
  forgot = false;
  takeEstimate(t);
  kick_able = true;
  takeGoalAngles();
}

void Ball::CollisionHandle(Time time) {
  estimate_pos(time);
  if (!speed_valid()) return;
  const float contact = ServerParam::ball_size + wm::Self.player_size;
  const Vector rel = Pos(time) - wm::Self.Pos(time);
  if (rel.mod() >= contact) return;
  // Back along the ball's path to where it touched the agent.
  const Vector v = Vel(time);
  const float speed_now = v.mod();
  Vector back = rel;
  if (speed_now > 0) {
    const Vector dir = v / speed_now;
    // Solve |rel - dir * s| = contact for the step s back along the path.
    const float b = rel.x * dir.x + rel.y * dir.y;
    const float disc = b * b - (rel.mod2() - contact * contact);
    const float step = disc >= 0 ? b + std::sqrt(disc) : 0.0f;
    back = rel - dir * step;
  }
  gpos.Setdata(wm::Self.Pos(time) + back, time);
  gvel.Setdata(v * -0.1f, time);
  speed_conf = min_valid_conf / (conf_decay * conf_decay);
}

// ---- Queries ----------------------------------------------------------------

bool Ball::kickable() const { return kick_able; }

bool Ball::Find_Kick() const { return find_kick; }

AngleDeg Ball::TheirGoalAngle() const { return theirgoalangle; }

AngleDeg Ball::MyGoalAngle() const { return mygoalangle; }

namespace {

// A ball seen this near may truly lie up to this share farther: the
// sight's steps of distance, coarse beside the catch area's size.
constexpr float kNearSightSpread = 1.06f;

// The catch's direction relative to the body for a ball at `rel` in the
// body's frame. The catch area's diagonal reaches farther than its length:
// a ball that may lie beyond the length is caught with the area turned off
// it toward the front, by the middle of the angles that keep it inside at
// its distance up to the sight's spread, so that it is taken wherever in
// that spread it truly is. A nearer ball is caught straight at.
AngleDeg catchAim(const Vector& rel) {
  const AngleDeg bearing = rel.Angle();
  const float length = ServerParam::catch_area_l;
  const float half = ServerParam::catch_area_w / 2;
  const float far = Min(rel.mod() * kNearSightSpread, std::hypot(length, half));
  if (far <= length) return bearing;
  const AngleDeg off = (ACos(length / far) + ASin(Min(1.0f, half / far))) / 2;
  return bearing >= 0 ? bearing - off : bearing + off;
}

// Whether the catch toward catchAim takes the ball as seen and where the
// sight's spread may put it.
bool catchTakes(const Vector& rel) {
  const AngleDeg aim = catchAim(rel);
  return ServerParam::InCatchArea(rel, aim) && ServerParam::InCatchArea(rel * kNearSightSpread, aim);
}

}  // namespace

// The ball is taken by the server's catch area turned as the server turns
// the catch (catchAim): a ball a little behind the shoulder is still taken
// by the catch at the range's end, one farther round is not.
bool Ball::catchable() const {
  const MySelf& self = wm::Self;
  const Vector& where = self.Is_goalie ? self.pos : pos;
  return pos_conf > 0.8f && wm::PitchInfo.my_penaltyarea.IsWithin(where) && catchTakes(relToBody(self.pos)) &&
         Skill::action.cancatch(wm::situation.CurrentTime);
}

bool Ball::catchable(const Vector& selfpos) const {
  return pos_valid() && wm::PitchInfo.my_penaltyarea.IsWithin(selfpos) && catchTakes(relToBody(selfpos)) &&
         Skill::action.cancatch(wm::situation.CurrentTime);
}

AngleDeg Ball::CatchAim() const { return catchAim(relToBody(wm::Self.pos)); }

Vector Ball::relToBody(const Vector& selfpos) const { return (pos - selfpos).Rotate(-wm::Self.bodyfacing); }

bool Ball::shootable() const { return shootable(pos) && kickable(); }

bool Ball::shootable(const Vector& ballpos) const { return wm::FieldInfo.shootablearea.IsWithin(ballpos); }

bool Ball::IsOtherKick(Time t) const { return error_idx.IsDataKnown(t) && error_idx.Data(t) > 0.01f; }

bool Ball::IsOtherKick() const {
  const Time now = wm::situation.CurrentTime;
  return IsOtherKick(now) || IsOtherKick(now - 1);
}

bool Ball::OtherKick(Time time) const {
  return IscplayerKnown(time) && IscrposKnown(time) && ClosestRPos.Data(time).mod() < touchDistance();
}

bool Ball::OtherKick(Time prevtime, Time lastime) const {
  // Only the cycles the rings still hold can answer.
  for (Time t = Max(prevtime, lastime - 7); t <= lastime; ++t) {
    if (OtherKick(t)) return true;
  }
  return false;
}

Vector Ball::closestrpos(Time t) const { return ClosestRPos.ChkData(t); }

bool Ball::IscrposKnown(Time t) const { return ClosestRPos.IsDataKnown(t); }

bool Ball::IscplayerKnown(Time t) const { return ClosestPlayer.IsDataKnown(t); }

void Ball::Setball_CPlayer(int idx, const Vector& position, Time time) {
  ClosestRPos.Setdata(position - Pos(time), time);
  // An unidentified or absent closest player does not count as known for
  // the cycle itself.
  ClosestPlayer.Setdata(idx, Player::IsUniformNo(idx) ? time : time - 1);
}
