/*
 * Runs the agent's own per-cycle model update and keeps per-cycle histories of stamina, effort,
 * speed, view, facing, velocity and position. MySelf::update takes the body sense of the cycle
 * when it arrived and otherwise carries head angle, stamina and effort forward from last cycle's
 * commands. It then fixes facing from lines or flags, fills unseen cycles from turn effects, and
 * takes velocity from the sense or from dash effects. It places the agent from the closest flag or
 * from summed velocity, and copies the results into the cached fields that the queries fall back
 * to. Prediction helpers and a loader for per-opponent positions from a text file sit alongside.
 */
#include "worldmodel/my_self.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "protocol/perceptron.h"
#include "runtime/client_param.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "worldmodel/wm.h"

namespace {

// The effector keeps this many cycles of booked effects; sums over older
// cycles would only add nothing, so they start no earlier.
Time effectsFrom(Time from, Time to) {
  // Clamps the start of a sum to the oldest booked cycle: with a ring of 8 and to = 20, from = 5
  // becomes 12, while from = 15 stays.
  const long long earliest = static_cast<long long>(to) - Actions::kRing;
  return from < earliest ? static_cast<Time>(earliest) : from;
}

// Index guards: sensor lists can name indices outside the Markers and Lines tables, and these
// checks run before any table lookup.
bool isMarker(int m) { return m >= 0 && m < No_Marker; }
bool isLine(int l) { return l >= 0 && l < SL_No_Line; }

}  // namespace

MySelf::MySelf() {
  // The agent's own position starts fully confident with a zero error radius, and its error
  // tracking is on from the start.
  pos_conf = 1.0f;
  pos_delta = 0;
  pos_delta_valid = true;
}

// ---- Cycle update -----------------------------------------------------------

void MySelf::update(Time time) {
  // The model update runs no Prior_update for the agent; the flags of the
  // cycle start clear here.
  newpos = false;
  updated_seen = false;
  newvel = false;
  // With body sense for this cycle its values are stored directly; otherwise the three estimates
  // extend last cycle's values by the commands sent then.
  const Sensory& sensory = Perceptron::sensory;
  if (sensory.SensedInfKnown(time)) {
    update_from_senseinfo(Perceptron::sensory.GetSenseBodyInfo(time));
  } else {
    estimate_headangle(time);
    estimate_stamina(time);
    estimate_effort(time);
  }
  // Order matters: sighted facing is stored first so estimate_facing only fills cycles without it,
  // update_vel reads Headfacing(time), and localise reads both Headfacing(t) and Vel(t) before
  // estimate_pos extends position to time.
  update_seen_facing(time);
  estimate_facing(time);
  update_vel(time);
  update_seen_pos(time);
  estimate_pos(time);

  // Copies the histories of this cycle into the cached fields that the Stamina, Speed and
  // SpeedAngle queries return for cycles with no stored value.
  pos = Pos(time);
  global_vel = Vel(time);
  speed = global_vel.mod();
  vel_angle = global_vel.Angle();
  bodyfacing = Bodyfacing(time);
  headfacing = Headfacing(time);
  head_angle = Headangle(time);
  stamina = Stamina(time);
  effort = Effort(time);
  pos_time = time;
  vel_time = time;
  Focus = FocusPlayers.ChkData(time);
}

void MySelf::update_from_senseinfo(SenseBodyInfo& info) {
  const Time t = info.time;
  viewwidth.Setdata(info.view_width, t);
  viewqual.Setdata(info.view_qual, t);
  stmn.Setdata(info.stamina, t);
  // The sensed speed comes after the cycle's decay, so it is capped at max_speed * speed_decay:
  // with the defaults 1.0 and 0.4, anything above 0.4 is clipped.
  spd.Setdata(Min(info.speed, max_speed * speed_decay), t);
  spdang.Setdata(info.rel_spd_angle, t);
  headang.Setdata(info.head_angle, t);
  efft.Setdata(info.effort, t);
  FocusPlayers.Setdata(info.Focus, t);
}

void MySelf::estimate_headangle(Time time) {
  const Time last = wm::situation.LastCycle();
  // Only a valid turn_neck command changes the stored neck angle; otherwise no value is written
  // for this cycle.
  if (Skill::action.Valid(CMD_turn_neck)) headang.Setdata(Headangle(last) + Skill::action.TurnNeckEffect(last), time);
}

void MySelf::estimate_stamina(Time time) {
  const Time last = wm::situation.LastCycle();
  // Stamina drops by the dash power booked last cycle; effort is carried over unchanged.
  stmn.Setdata(Stamina(last) - Skill::action.UsedPower(last), time);
}

void MySelf::estimate_effort(Time time) { efft.Setdata(Effort(wm::situation.LastCycle()), time); }

MySelf::HeadSource MySelf::seenHeadDirection(Time t, AngleDeg& head) {
  const Sensory& sensory = Perceptron::sensory;
  const Pitch& pitch = wm::PitchInfo;

  // The line count is capped at Pitch::kLines so the index loop stays inside the list; it is zero
  // when either the count or the list is unknown.
  const int lines = sensory.num_seenlines.IsDataKnown(t) && sensory.SeenLines.IsDataKnown(t)
                        ? Min(sensory.num_seenlines.Data(t), static_cast<int>(Pitch::kLines))
                        : 0;
  if (lines > 0) {
    // The farthest line gives the steadiest direction.
    int best = -1;
    // best_dist starts at 0, so a line reported at distance 0 never wins, which is how kStop
    // arises.
    float best_dist = 0;
    for (int i = 0; i < lines; ++i) {
      const int l = sensory.SeenLines.Data(i, t);
      if (!isLine(l)) continue;
      const float d = pitch.Lines[l].seen_distance(t);
      if (d > best_dist) {
        best = l;
        best_dist = d;
      }
    }
    if (best < 0) return kStop;
    AngleDeg r = pitch.Lines[best].seen_rel_angle(t);
    // A line has no direction, so a negative relative angle is shifted by 180: a line with global
    // angle 90 seen at -30 gives r = 150 and head -60.
    if (r < 0) r += 180.0f;
    head = NormalizeAngle(pitch.Lines[best].global_angle - r);
    return kFromLine;
  }

  const int markers = sensory.num_seenmarkers.IsDataKnown(t) && sensory.SeenMarkers.IsDataKnown(t)
                          ? Min(sensory.num_seenmarkers.Data(t), static_cast<int>(Pitch::kMarkers))
                          : 0;
  if (markers < 2) return kNone;
  const int m1 = sensory.SeenMarkers.Data(0, t);
  const int m2 = sensory.SeenMarkers.Data(1, t);
  if (!isMarker(m1) || !isMarker(m2)) return kNone;
  Object& f1 = wm::PitchInfo.Markers[m1];
  Object& f2 = wm::PitchInfo.Markers[m2];
  // Both flags are placed relative to the head, so the angle between their global difference and
  // their seen difference is the head direction: global angle 0 and seen angle -90 give head 90.
  f1.rel_pos = Polar2Vector(f1.seen_distance(t), f1.seen_rel_angle(t));
  f2.rel_pos = Polar2Vector(f2.seen_distance(t), f2.seen_rel_angle(t));
  const Vector global = f2.pos - f1.pos;
  const Vector seen = f2.rel_pos - f1.rel_pos;
  // The same flag named twice, or two sightings on one spot, give no
  // direction.
  if (global.mod2() == 0 || seen.mod2() == 0) return kNone;
  head = NormalizeAngle(global.Angle() - seen.Angle());
  return kFromFlags;
}

void MySelf::update_seen_facing(Time time) {
  const Sensory& sensory = Perceptron::sensory;
  const bool stopped = wm::situation.ClockStopped;
  IsUpdatebodyFacing = false;
  IsUpdatebodyPos = false;
  // While the clock stands without a new sight, the current neck angle is remembered for the next
  // line-based sight.
  if (stopped && !sensory.NewSight) last_headang = Headangle(time);
  if (!sensory.NewSight) return;

  AngleDeg head = 0;
  if (stopped) {
    const HeadSource source = seenHeadDirection(time, head);
    if (source == kStop || source == kNone) return;
    headfc.Setdata(head, time);
    // Only the stopped clock's own new sight sets IsUpdatebodyFacing, which stops estimate_facing
    // from adding this step's turn to the body; the other branch sets only IsUpdatebodyPos.
    if (sensory.Clock_stop_NewSight) {
      bodyfc.Setdata(NormalizeAngle(head - Headangle(time)), time);
      if (source == kFromLine) last_headang = Headangle(time);
      IsUpdatebodyPos = true;
      IsUpdatebodyFacing = true;
    } else {
      if (source == kFromLine) {
        // A line-based direction is paired with the neck angle remembered at the previous stopped
        // step, and the memory is then refreshed.
        bodyfc.Setdata(NormalizeAngle(head - last_headang), time);
        last_headang = Headangle(time);
      } else {
        bodyfc.Setdata(NormalizeAngle(head - Headangle(time)), time);
      }
      IsUpdatebodyPos = true;
    }
    return;
  }

  Time first = 0;
  Time last = 0;
  if (!sightCycles(time, first, last)) return;
  // kStop ends the loop over the unused sight cycles, while kNone skips just that cycle.
  for (Time t = first; t <= last; ++t) {
    const HeadSource source = seenHeadDirection(t, head);
    if (source == kStop) return;
    if (source == kNone) continue;
    headfc.Setdata(head, t);
    bodyfc.Setdata(NormalizeAngle(head - Headangle(t)), t);
  }
}

bool MySelf::sightCycles(Time time, Time& first, Time& last) const {
  // The parser keeps the sights of three cycles; older ones are gone and
  // the ones already used are not used twice.
  const long long from = Max(static_cast<long long>(update_seen_time), static_cast<long long>(time) - 2) + 1;
  const long long to = Min(static_cast<long long>(Perceptron::sensory.LastSightTime), from + 2);
  if (to < from) return false;
  first = static_cast<Time>(from);
  last = static_cast<Time>(to);
  return true;
}

void MySelf::estimate_facing(Time time) {
  const Actions& action = Skill::action;
  const Time last = wm::situation.LastCycle();
  // Turns booked between time and time + 1, that is, the turn sent this cycle.
  last_turneffect = action.SummarizeTurneffect(time, time + 1);

  // While the clock stands the cycle number does not advance, so the body turns in place on this
  // cycle's entry.
  if (wm::situation.ClockStopped && !IsUpdatebodyFacing) {
    bodyfc.Setdata(NormalizeAngle(Bodyfacing(time) + last_turneffect), time);
    if (!headang.IsDataKnown(time)) {
      headang.Setdata(NormalizeAngle(Headangle(time) + action.SummarizeTurnneckeffect(time, time + 1)), time);
    }
    // Without a sighting of this step the head turns with the body.
    if (!IsUpdatebodyPos) headfc.Setdata(NormalizeAngle(Bodyfacing(time) + Headangle(time)), time);
    return;
  }
  if (bodyfc.IsDataKnown(time)) return;

  // When last cycle has no body facing either, it is rebuilt from pos_time, no earlier than the
  // effector ring allows, plus all turns since.
  if (!bodyfc.IsDataKnown(last)) {
    const Time p = effectsFrom(pos_time, last);
    bodyfc.Setdata(NormalizeAngle(Bodyfacing(p) + action.SummarizeTurneffect(p, last)), last);
    if (!headang.IsDataKnown(last)) {
      headang.Setdata(NormalizeAngle(Headangle(p) + action.SummarizeTurnneckeffect(p, last)), last);
    }
    headfc.Setdata(NormalizeAngle(Bodyfacing(last) + Headangle(last)), last);
  }
  // Body now is body at the last cycle plus that cycle's turn, and head is body plus neck.
  bodyfc.Setdata(NormalizeAngle(Bodyfacing(last) + action.TurnEffect(last)), time);
  headfc.Setdata(NormalizeAngle(Bodyfacing(time) + Headangle(time)), time);
}

void MySelf::update_vel(Time time) {
  // The velocity the dashes since vel_time should give, used as the estimate without body sense
  // and as the yardstick for collisions.
  const Vector expected = Skill::action.SummarizeDasheffectVel(Vel(vel_time), effectsFrom(vel_time, time), time,
                                                               speed_decay, max_speed);
  if (Perceptron::sensory.SensedInfKnown(time)) {
    const Vector v = Polar2Vector(Speed(time), Headfacing(time) + SpeedAngle(time));
    gvel.Setdata(v, time);
    // A body that moves much less than its dashes promise, and hardly at
    // all, ran into something.
    const bool collided = std::fabs(v.mod() - expected.mod()) > ClientParam::selfvel_mingap &&
                          Speed(time) <= max_speed * 0.11f * speed_decay;
    selfcoll.Setdata(collided, time);
  } else {
    gvel.Setdata(expected, time);
  }
  vel_time = time;
}

void MySelf::update_seen_pos(Time time) {
  // Only a sight that has not been used yet places the agent; an old one
  // would pull it back while the clock stands still.
  if (!Perceptron::sensory.NewSight) return;
  // A stopped clock gives no new cycle numbers, so the sight places the current cycle only.
  if (wm::situation.ClockStopped) {
    localise(time);
    return;
  }
  Time first = 0;
  Time last = 0;
  if (!sightCycles(time, first, last)) return;
  for (Time t = first; t <= last; ++t) localise(t);
}

void MySelf::localise(Time t) {
  const Sensory& sensory = Perceptron::sensory;
  // Needs at least one flag with a known count, and the closest one really seen in cycle t.
  if (!sensory.num_seenmarkers.IsDataKnown(t) || sensory.num_seenmarkers.Data(t) < 1) return;
  const int m = sensory.GetClosestMarker(t);
  if (!isMarker(m) || !wm::PitchInfo.Markers[m].IsSeen(t)) return;

  // Brings the estimate up to t - 1 so that Pos(t - 1) is current before predicting.
  if (pos_time < t - 1) estimate_pos(t - 1);
  // Vel(t) is after decay, so dividing by the decay recovers the step: a velocity of 0.4 with
  // decay 0.4 means a step of 1.0.
  const Vector predicted = Pos(t - 1) + undecayed(Vel(t), speed_decay);
  Vector seen_at = fixFrom(m, t);
  // A flag only felt behind the agent is named by a guess from the agent's
  // own estimate. When the guess contradicts the nearest flag in view, the
  // agent trusts what it sees; with no flag in view, a guess that also
  // contradicts where the agent expected to be places nothing.
  if (!inViewCone(m, t)) {
    const int in_view = nearestFlagInView(t);
    if (isMarker(in_view)) {
      const Vector alternative = fixFrom(in_view, t);
      if (alternative.dist(seen_at) > kMaxPlacementGap) seen_at = alternative;
    } else if (seen_at.dist(predicted) > kMaxPlacementGap) {
      return;
    }
  }

  gpos.Setdata(seen_at, t);
  Vector gap = seen_at - predicted;
  // Both zeroed cases still store the sighted position; only the gap passed on through pos_gap is
  // cleared.
  if (gap.mod() > kMaxPlacementGap) {
    // Placed elsewhere by the referee or a move: no correction to pass on.
    selfmove.Setdata(true, t);
    gap = Vector(0, 0);
  } else if (selfcoll.ChkData(t)) {
    gap = Vector(0, 0);
  }
  pos_gap.Setdata(gap, t);
  // Marks cycle t as placed by sight, so sightCycles will not offer it again and TakeHoldingSteps
  // leaves it alone.
  pos_time = t;
  newpos = true;
  update_seen_time = t;
}

Vector MySelf::fixFrom(int marker, Time t) {
  Object& flag = wm::PitchInfo.Markers[marker];
  // The flag's offset in global frame uses the head direction plus the seen angle: a flag at
  // (52.5, 0) seen 10 away at 0 with head 0 places the agent at (42.5, 0).
  flag.rel_pos = Polar2Vector(flag.seen_distance(t), Headfacing(t) + flag.seen_rel_angle(t));
  return flag.pos - flag.rel_pos;
}

bool MySelf::inViewCone(int marker, Time t) const {
  // Directions come rounded to whole degrees.
  return std::fabs(wm::PitchInfo.Markers[marker].seen_rel_angle(t)) <= MyViewAngle(ViewWidthAt(t)) + 0.5f;
}

int MySelf::nearestFlagInView(Time t) const {
  const Sensory& sensory = Perceptron::sensory;
  if (!sensory.num_resseenmarkers.IsDataKnown(t) || !sensory.ResMarkers.IsDataKnown(t)) return No_Marker;
  const int n = Min(sensory.num_resseenmarkers.Data(t), static_cast<int>(Pitch::kMarkers));
  int best = No_Marker;
  float best_dist = 0;
  for (int i = 0; i < n; ++i) {
    const int m = sensory.ResMarkers.Data(i, t);
    if (!isMarker(m) || !wm::PitchInfo.Markers[m].IsSeen(t) || !inViewCone(m, t)) continue;
    const float d = wm::PitchInfo.Markers[m].seen_distance(t);
    // Distances of 0 are skipped, and the smallest positive distance wins.
    if (d > 0 && (best == No_Marker || d < best_dist)) {
      best = m;
      best_dist = d;
    }
  }
  return best;
}

void MySelf::estimate_pos(int time) {
  // Normal play and a sighted step under a stopped clock both integrate velocity from pos_time to
  // time, doing nothing when pos_time has already reached time.
  if (!wm::situation.ClockStopped || IsUpdatebodyPos) {
    const Time p = pos_time;
    if (p < time) {
      // From pos_time 10 to time 12 this adds the steps into cycles 11 and 12.
      gpos.Setdata(Pos(p) + SummarizeVelPos(p, time), time);
      pos_time = time;
    }
    return;
  }
  // The cycle number stands still while the body still moves.
  gpos.Setdata(Pos(time) + SummarizeVelPos(time - 1, time), time);
}

// ---- Queries ----------------------------------------------------------------

float MySelf::Stamina(Time t) const { return stmn.IsDataKnown(t) ? stmn.Data(t) : stamina; }

float MySelf::Effort(Time t) const { return efft.IsDataKnown(t) ? efft.Data(t) : effort; }

float MySelf::Speed(Time t) const { return spd.IsDataKnown(t) ? spd.Data(t) : speed; }

AngleDeg MySelf::SpeedAngle(Time t) const {
  return spdang.IsDataKnown(t) ? spdang.Data(t) : NormalizeAngle(vel_angle - headfacing);
}

// Full cone widths in degrees; MyViewAngle is half of that, the bound on either side of the head,
// and an unlisted width gives 0.
float MySelf::MyViewWidth(VIEWWIDTH width) const {
  switch (width) {
    case VW_Narrow:
      return 45.0f;
    case VW_Normal:
      return 90.0f;
    case VW_Wide:
      return 180.0f;
  }
  return 0.0f;
}

float MySelf::MyViewAngle(VIEWWIDTH width) const { return MyViewWidth(width) / 2; }

float MySelf::MyViewWidth(VWTime when) const {
  switch (when) {
    case VWT_Current:
      return MyViewWidth(Perceptron::sensory.ViewWidth);
    case VWT_Future:
      // Read through an atomic load.
      return MyViewWidth(Perceptron::sensory.NextViewWidth.load());
  }
  return 0.0f;
}

float MySelf::MyViewAngle(VWTime when) const { return MyViewWidth(when) / 2; }

VIEWWIDTH MySelf::ViewWidthAt(Time t) const {
  return viewwidth.IsDataKnown(t) ? viewwidth.Data(t) : Perceptron::sensory.ViewWidth;
}

bool MySelf::IsMoved(Time start, Time end) const {
  // selfmove holds a single cycle, so only the most recent move can be found.
  return selfmove.data && selfmove.time >= start && selfmove.time <= end;
}

bool MySelf::SelfColl(Time prevtime, Time lastime) const {
  // Only the cycles still held can hold a collision.
  for (const auto& slot : selfcoll.data) {
    if (slot.data && slot.time >= prevtime && slot.time <= lastime) return true;
  }
  return false;
}

Vector MySelf::SummarizePosGap(Time prev, Time last) const {
  Vector sum;
  for (const auto& slot : pos_gap.data) {
    // The interval is open at prev and closed at last.
    if (slot.time > prev && slot.time <= last) sum += slot.data;
  }
  return sum;
}

Vector MySelf::SummarizeVelPos(Time prev, Time last) const {
  Vector sum;
  // The sum covers at most kMaxPredictCycles steps: prev = 0 and last = 250 start at 150, and each
  // step adds the undecayed velocity of the cycle it reaches.
  long long i = Max(static_cast<long long>(prev), static_cast<long long>(last) - kMaxPredictCycles);
  for (; i < last; ++i) sum += undecayed(Vel(static_cast<Time>(i + 1)), speed_decay);
  return sum;
}

bool MySelf::Is_Rec_Sight_Info(Time t) const {
  const auto& received = Perceptron::sensory.rec_sight_info;
  return received.IsDataKnown(t) && received.Data(t);
}

void MySelf::setResSeeMarkerTime(Time time) { Res_seentime = time; }

void MySelf::RestoreValid() { pos_delta_valid = true; }

// ---- Prediction -------------------------------------------------------------

Vector MySelf::PredictPos(int cycles) const { return MobileObject::PredictPos(cycles); }

Vector MySelf::PredictPos(float dash_pow, int cycles) const {
  Vector p = pos;
  Vector v = global_vel;
  const Vector accel = Polar2Vector(dash_pow, bodyfacing) * Skill::action.Dashrate();
  // Each cycle adds the dash, caps the speed, moves, then decays.
  for (int i = 0; i < cycles; ++i) {
    v = capped(v + accel, max_speed);
    p += v;
    v *= speed_decay;
  }
  return p;
}

Vector MySelf::PredictPos(AngleDeg facing, float dash_pow, int cycles) const {
  Vector p = pos;
  Vector v = global_vel;
  const Vector accel = Polar2Vector(dash_pow, facing) * Skill::action.Dashrate();
  for (int i = 0; i < cycles; ++i) {
    v += accel;
    const float len = v.mod();
    if (len > ServerParam::player_speed_max && len > 0) v *= max_speed / len;
    p += v;
    v *= speed_decay;
  }
  return p;
}

Vector MySelf::PredictPosWithTurnDash(AngleDeg angle, float dash_pow) const {
  // Two cycles of drift, then one dash step of Dashrate * dash_pow in direction angle.
  return PredictPos(2) + Polar2Vector(Skill::action.Dashrate() * dash_pow, angle);
}

void MySelf::TakeHoldingSteps(Time t, bool caught) {
  // A sight already placed him this cycle.
  if (update_seen_time == t) return;
  Vector at = Pos(t);
  AngleDeg body = Bodyfacing(t);
  const Time c = Skill::action.lastcatchtime;
  // The catch correction needs both his and the ball's positions at the catch cycle.
  if (caught && gpos.IsDataKnown(c) && wm::ball.gpos.IsDataKnown(c)) {
    // The ball stays where it was caught; he stops beside it, facing it.
    const Vector ball = wm::ball.Pos(c);
    body = (ball - Pos(c)).Angle();
    // Standing at player_size + ball_size from the ball along his facing puts him just touching
    // it.
    at = ball - Polar2Vector(player_size + ServerParam::ball_size, body);
  }
  // A move keeps his facing.
  if (const Command* move = Skill::action.Sent(CMD_move, wm::situation.LastCycle())) {
    // The move command's power and angle fields carry the target x and y.
    at = Vector(move->power, move->angle);
  }
  gpos.Setdata(at, t);
  pos = at;
  bodyfc.Setdata(body, t);
  bodyfacing = body;
  headfc.Setdata(NormalizeAngle(body + Headangle(t)), t);
  headfacing = Headfacing(t);
}

// ---- Positions file ---------------------------------------------------------

bool MySelf::InitRepositoryPos(const char* filename, int team_id) {
  if (filename == nullptr) return false;
  FILE* file = std::fopen(filename, "r");
  if (file == nullptr) return false;
  char line[200];
  bool result = false;
  while (std::fgets(line, sizeof line, file) != nullptr) {
    // A line counts as whole when fgets read its newline or the file ended.
    const bool whole = std::strchr(line, '\n') != nullptr || std::feof(file);
    if (!whole) {
      // A line longer than 199 characters: the rest of it is not data.
      int c = 0;
      while ((c = std::fgetc(file)) != EOF && c != '\n') {
      }
    }
    if (line[0] == '#') continue;
    char* rest = nullptr;
    const long id = std::strtol(line, &rest, 10);
    // Lines starting with '#' are skipped, but the first other line that does not start with a
    // number ends the search.
    if (rest == line || !(line[0] == '-' || (line[0] >= '0' && line[0] <= '9'))) break;
    if (id != team_id) continue;
    // The numbers start after the id and one separator.
    if (*rest != '\0') ++rest;
    result = getdata(rest);
    break;
  }
  std::fclose(file);
  return result;
}

bool MySelf::getdata(const char* str) {
  const int profile = Perceptron::TheirTeamid;
  // Fails when the opponent profile lies outside 0 to kProfiles - 1.
  if (str == nullptr || profile < 0 || profile >= kProfiles) return false;
  // Ten numbers: five points, x and y in turn.
  Vector points[kRepositoryRows];
  const char* cursor = str;
  for (Vector& p : points) {
    for (float* v : {&p.x, &p.y}) {
      while (*cursor == ' ' || *cursor == '\t' || *cursor == ',') ++cursor;
      const char c = *cursor;
      // Each number must begin with a sign, a dot or a digit after skipping spaces, tabs and
      // commas; get_float advances the cursor past it.
      if (!(c == '-' || c == '.' || (c >= '0' && c <= '9'))) return false;
      *v = get_float(&cursor);
    }
  }
  // Row r pairs point r with the point after it; the last row has no
  // second point and keeps what it held.
  for (int row = 0; row < kRepositoryRows; ++row) {
    RepositoryPos[profile][row][0] = points[row];
    if (row + 1 < kRepositoryRows) RepositoryPos[profile][row][1] = points[row + 1];
  }
  return true;
}
