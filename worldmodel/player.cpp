/*
 * Keeps the model of one other player up to date from sight and hearing. update_seen and
 * update_heard record fresh data. estimate_domain then carries a ring-sector region of where the
 * player can be from domain_time forward: it widens the region by max_speed each cycle, shifts it
 * with the agent and narrows it with every sight. update_end runs that to the current cycle and
 * derives body and head facing and the ball-relative values. update decides whether the player
 * controls the ball, IsSamePlayer matches an unnamed sighting by an error budget, and the static
 * tests split numbers 1 to 77 into ranges.
 */
#include "worldmodel/player.h"

#include <cmath>

#include "protocol/perceptron.h"
#include "protocol/visual_unk_player.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/server_param.h"
#include "worldmodel/wm.h"

namespace {

// The width in degrees of the agent's view at cycle t.
float viewWidthAt(Time t) { return wm::Self.MyViewWidth(wm::Self.ViewWidthAt(t)); }

// The half-width of a bearing band that a sighting leaves open.
float sightBearingHalfWidth() { return Rad2Deg(ServerParam::dir_qstep * 0.5f); }

// Where a player can be after the agent looked at cycle d without seeing
// it: outside the view cone, and not within feeling distance.
void cutView(RingSector& region, Time d) {
  // The band removed is centred on the agent's head facing at d and spans the whole view width.
  region.MinusAngle(NoiseData(wm::Self.Headfacing(d), viewWidthAt(d) * 0.5f));
  region.MinusRadius(ServerParam::feel_distance, 100.0f);
}

}  // namespace

Player::Player() {
  // The default player type; the estimation limits follow it.
  MobileUpdate::max_speed = player_speed_max;
  MobileUpdate::speed_decay = player_decay;
  IT_inf.IT_cycles = 1000;
}

// The MobileUpdate limits must be refreshed after CopyType. estimate_domain diffuses with
// max_speed and findBodyFacing clamps with it.
void Player::ChangeType(int i) {
  if (!IsHeldType(i)) return;
  CopyType(i);
  MobileUpdate::max_speed = player_speed_max;
  MobileUpdate::speed_decay = player_decay;
}

// InsideNO starts at -1, so an unnumbered entry is never taken for the agent.
bool Player::isAgent() const { return InsideNO >= 1 && InsideNO == Agent::MyNumber; }

void Player::update(Time time) {
  if (isAgent()) return;
  MobileObject::update(time);
  // Nothing is decided here when the ball's holder was already set this update.
  if (wm::ball.updated_holder) return;

  const Ball& ball = wm::ball;
  if (ball.updated_seen) {
    if (!IsValidObject()) return;
    const Time bt = ball.update_seen_time;
    // Squared distances avoid a square root. With kickable_area 1 and the two 0.8 apart at bt,
    // 0.64 < 1 holds, so the player controls the ball.
    Iscontrolball = Pos(bt).dist2(ball.Pos(bt)) < kickable_area * kickable_area;
    return;
  }
  // Otherwise only a player seen this update that was holding the ball is re-checked.
  if (!updated_seen || !Iscontrolball) return;
  // The ball was not seen although it would have been near this player:
  // it holds the ball only if the ball may have been just outside the view.
  const Time t = update_seen_time;
  const float d = seen_distance(t);
  // gap is how far inside the view edge the player's bearing lies. With a 90 degree view and the
  // player at 40 degrees, gap is 5.
  const float gap = viewWidthAt(t) / 2 - std::fabs(seen_rel_angle(t));
  // Near the player the ball's extent covers every bearing.
  const float a = ASin(Min(1.0f, kickable_area / (d + 0.5f)));
  // Possession is dropped when the player sits more than 2.9 degrees inside the view edge, when
  // the kickable circle reaches less than 0.5 degrees past it, or when the player is within feel
  // distance yet not seen moving.
  if (gap > 2.9f || a - gap < 0.5f || (d <= ServerParam::feel_distance && !IsSeenMoving(t))) {
    Iscontrolball = false;
  }
}

// The ring has radius d, with a radial error of half one distance quantum of d. Its bearing is the
// agent's head facing plus the seen angle. With d 20 and dist_qstep 0.1 the radial error is 1.
void Player::setSightedDomain(Time t) {
  const float d = seen_distance(t);
  RingSector region;
  region.Set(d, d * 0.5f * ServerParam::dist_qstep, wm::Self.Headfacing(t) + seen_rel_angle(t),
             sightBearingHalfWidth());
  domain.Setdata(region, t);
}

void Player::update_seen(int time) {
  MobileObject::update_seen(time);
  // Only a real sighting from the base update resets the domain.
  if (!updated_seen) return;
  const Time t = update_seen_time;
  setSightedDomain(t);
  domain_time = t;
}

void Player::update_heard(int time) {
  MobileObject::update_heard(time);
  if (!isupdateheard) return;
  const Time h = heardpos_info.time;
  // The domain is first carried to the heard cycle, so the intersection happens at one cycle.
  estimate_domain(h);
  const Vector rel = heardpos_info.data.mean - wm::Self.Pos(h);
  const float r = rel.mod();
  const float err = heardpos_info.data.delta;
  // When the error reaches the distance, every bearing is possible. Otherwise the half-width is
  // ASin(err / r): r 10 and err 5 give 30 degrees.
  const float half = err >= r ? 180.0f : ASin(err / r);
  if (domain.IsDataKnown(h) && domain.Data(h).IsValid()) {
    domain.Data(h).Intersect(NoiseData(r, err), NoiseData(rel.Angle(), half));
  } else {
    RingSector region;
    region.Set(r, err, rel.Angle(), half);
    domain.Setdata(region, h);
  }
  domain_time = h;
}

bool Player::Isupdate_heard() { return heard_pos; }

void Player::estimate_domain(Time time) {
  Time d = domain_time;
  // Nothing is carried when the domain is already at time or has no valid region.
  if (d >= time || !domain.IsDataKnown(d) || !domain.Data(d).IsValid()) return;
  const Sensory& sensory = Perceptron::sensory;
  // The loop below only handles cycles after d, so a missed sighting at d itself is cut here
  // first.
  if (sensory.NewSight && d == sensory.LastSightTime && !IsSeen(d)) cutView(domain.Data(d), d);

  // After a long absence the domain spreads over the skipped cycles in one
  // step; only the last ones are followed cycle by cycle.
  if (static_cast<long long>(time) - d > kMaxPredictCycles) {
    const Time to = time - kMaxPredictCycles;
    RingSector region = domain.Data(d);
    region.Diffuse(static_cast<float>(static_cast<long long>(to) - d), max_speed);
    region.ShiftCenter(wm::Self.Pos(to) - wm::Self.Pos(d));
    domain.Setdata(region, to);
    d = to;
  }
  while (d < time) {
    ++d;
    RingSector region = domain.Data(d - 1);
    region.Diffuse(1, max_speed);
    region.ShiftCenter(wm::Self.Pos(d) - wm::Self.Pos(d - 1));
    domain.Setdata(region, d);
    // Cycles without a sight keep the diffused region unchanged.
    if (!wm::Self.Is_Rec_Sight_Info(d)) continue;
    if (IsSeen(d) && d == update_seen_time) {
      setSightedDomain(d);
    } else if (IsSeen(d)) {
      // A sighting by direction only: the bearing is known, the distance is
      // still the one carried forward.
      RingSector& carried = domain.Data(d);
      if (carried.IsValid()) {
        carried.Set(carried.radius.mean, carried.radius.delta, wm::Self.Headfacing(d) + seen_rel_angle(d),
                    sightBearingHalfWidth());
      }
    } else {
      cutView(domain.Data(d), d);
    }
  }
  domain_time = time;
}

// The agent's own position error is zero. For others the domain is brought to now before
// pos_delta_valid reads it.
void Player::update_end() {
  const Time now = wm::situation.CurrentTime;
  if (isAgent()) {
    pos_delta_valid = true;
    pos_deltas.Setdata(0.0f, now);
  } else {
    if (newpos) {
      findBodyFacing(now);
    } else {
      bodyfc_guessed = true;
    }
    estimate_domain(now);
    pos_delta_valid = domain.IsDataKnown(now) && domain.Data(now).IsValid();
    estimate_pos_delta(now);
  }

  MobileObject::update_end();
  // These are computed after the base update_end, from pos as it leaves it. rel_pos_2_ball points
  // from the ball to the player, and ballangle from the player to the ball.
  rel_pos_2_ball = pos - wm::ball.pos;
  balldist = rel_pos_2_ball.mod();
  ballangle = (wm::ball.pos - pos).Angle();
  if (IsValidObject() && bodyfc.IsDataKnown(now)) bodyfacing = bodyfc.Data(now);
  if (!isAgent() && IsValidObject() && headfc.IsDataKnown(now)) {
    headfacing = headfc.Data(now);
    if (headang.IsDataKnown(now)) head_angle = headang.Data(now);
  }
}

// Four sources are tried in order: facing seen this cycle, seen velocity, the position step of a
// near player seen last cycle, and else a guess from any position step.
void Player::findBodyFacing(Time now) {
  bodyfc_guessed = false;
  if (fcinfo.time == now) {
    const float head = wm::Self.headfacing;
    bodyfc.Setdata(NormalizeAngle(head + fcinfo.data.x), now);
    headfc.Setdata(NormalizeAngle(head + fcinfo.data.y), now);
    // The head angle is neck minus body. Seen at 30 and 50 relative, it is 20.
    headang.Setdata(NormalizeAngle(fcinfo.data.y - fcinfo.data.x), now);
    return;
  }
  if (IsSeenMoving(now)) {
    const Vector v = Vel(now);
    bodyfc.Setdata(v.Angle(), now);
    // Below 0.1 speed the motion direction is marked as guessed.
    bodyfc_guessed = v.mod() < 0.1f;
    return;
  }
  if (IsSeen(now - 1) && distance < 5) {
    Vector v = Pos(now) - Pos(now - 1) - wm::Self.SummarizePosGap(now - 1, now);
    bodyfc.Setdata(v.Angle(), now);
    const float len = v.mod();
    // The step is clamped to max_speed before it is used as a velocity.
    if (len > max_speed) v *= max_speed / len;
    // The threshold grows with distance: at distance 4 a step below 0.35 counts as guessed.
    bodyfc_guessed = v.mod() < distance * 0.05f + 0.15f;
    gvel.Setdata(v * speed_decay, now);
    vel_time = now;
    original_veltime = now;
    speed_conf = max_conf;
    return;
  }
  bodyfc_guessed = true;
  if (gpos.IsDataKnown(now - 1)) bodyfc.Setdata((Pos(now) - Pos(now - 1)).Angle(), now);
}

bool Player::IsSamePlayer(VisualUnkPlayer& unk) {
  const Time T = original_postime;
  float dist = 0;
  float delta = 0;
  // Without a position at T, the check falls back to pos with an 8-cycle gap and half a distance
  // quantum as the error.
  int gap = 8;
  if (gpos.IsDataKnown(T)) {
    dist = gpos.Data(T).dist(unk.pos);
    delta = pos_deltas.ChkData(T);
    gap = std::abs(unk.t - T);
  } else {
    dist = pos.dist(unk.pos);
    delta = dist * 0.5f * ServerParam::dist_qstep;
  }
  if (dist > ClientParam::too_different_distance) return false;
  // The budget adds sight error, max_speed per cycle of gap, the known position error and the
  // agent's own movement. Errors of 1, 2, 0.5 and 0.5 give 4, so a sighting 3 away matches.
  float allowed = unk.seen_distance() * ServerParam::dist_qstep + gap * max_speed + delta +
                  wm::Self.SummarizePosGap(T, unk.t).mod();
  // A collision of the agent between the two cycles widens the budget by 1.
  if (wm::Self.SelfColl(T, unk.t)) allowed += 1;
  return allowed > dist;
}

void Player::Reset(Time time) {
  const Time last = time - 1;
  gvel.Setdata(Vector(0, 0), last);
  gpos.Setdata(Vector(0, 0), last);
  speed_conf = 0;
  // Max keeps the sighting cycle at 0 or more when time is 0.
  update_seen_time = Max(last, 0);
  pos_time = last;
  // Stamping -2, which no real cycle equals, drops the previous cycle's sightings.
  if (seenposinfo.IsDataKnown(last)) seenposinfo.TimedData(last).time = -2;
  if (seenchinfo.IsDataKnown(last)) seenchinfo.TimedData(last).time = -2;
}

void Player::set_fcinfo(float facedir, float neckdir, Time time) { fcinfo.Setdata(Vector(facedir, neckdir), time); }

void Player::set_arm_tackle(float armdir, bool Istackle, Time time) {
  seenarm.Setdata(armdir, time);
  seentackle.Setdata(Istackle, time);
}

void Player::set_inside_no(UNum number) { InsideNO = number; }

void Player::set_side(PlayerSide s) { side = s; }

void Player::set_side(bool Is_myside) { side = Is_myside ? Side_My : Side_Opp; }

void Player::Set_Iscontrolball_Fromheard(Time time) {
  // Only a report heard at exactly this cycle applies.
  if (heard_iscontrolball.time == time) Iscontrolball = heard_iscontrolball.data;
}

// These getters fall back to the last cached value when cycle t was not recorded.
AngleDeg Player::Bodyfacing(Time t) const { return bodyfc.IsDataKnown(t) ? bodyfc.Data(t) : bodyfacing; }

AngleDeg Player::Headfacing(Time t) const { return headfc.IsDataKnown(t) ? headfc.Data(t) : headfacing; }

AngleDeg Player::Headangle(Time t) const { return headang.IsDataKnown(t) ? headang.Data(t) : head_angle; }

bool Player::IsBodyfacingKnown(Time t) const { return bodyfc.IsDataKnown(t); }

bool Player::IsBodyfacingSeen(Time t) const { return IsBodyfacingKnown(t) && !bodyfc_guessed; }

bool Player::IsHeadAngleKnown(Time t) const { return headang.IsDataKnown(t); }

bool Player::IsMyside() const { return side == Side_My; }

bool Player::IsOppside() const { return side == Side_Opp; }

bool Player::IsStrained() const { return stamina < ServerParam::stamina_max * 0.5f; }

bool Player::IsExtremStrained() const { return stamina < ServerParam::stamina_max * ServerParam::recover_dec_thr; }

bool Player::IsUniformNo(UNum number) { return number >= 1 && number <= 22; }

bool Player::IsValidNo(UNum number) { return number >= 1 && number <= 77; }

// Numbers 23 to 77 count as unknown.
bool Player::IsUnknownPlayer(UNum number) { return number <= 0 || number > 22; }

bool Player::IsMyPlayer(UNum number) {
  if (number >= 1 && number <= 11) return true;
  // Numbers 23 to 44 map onto list index (number - 1) % 11. For example, 25 gives 24 % 11 = 2.
  if (number >= 23 && number <= 44) return wm::UnknownMyPlayerList.IsIdxValid((number - 1) % 11);
  return false;
}

bool Player::IsTheirPlayer(UNum number) {
  if (number >= 12 && number <= 22) return true;
  // Numbers 45 to 66 and 67 to 77 use the same index rule on their own lists.
  if (number >= 45 && number <= 66) return wm::UnknownTheirPlayerList.IsIdxValid((number - 1) % 11);
  if (number >= 67 && number <= 77) return wm::TeamlessPlayerList.IsIdxValid((number - 1) % 11);
  return false;
}
