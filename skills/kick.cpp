/*
 * Gives the ball a wished velocity with one or more kicks. smartkick is the base: it works out the
 * power and direction that add the needed change to the ball's present velocity, and the other
 * skills call it. stopball, turn_ball, wisekick and oakick build on it to stop, circle or speed up
 * the ball over several cycles. Each skill has one form that fills a Command and one that enrols
 * it with Agent::mediator. With kick_trace set, kicks are also logged in a ring of wishes that
 * FindWish searches.
 */
#include "skills/kick.h"

#include "base/ray.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/my_error.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "worldmodel/wm.h"

#include <cmath>

namespace {

// Keeps a kick power inside the server's min_power..max_power range.
float clampedPower(float power) {
  pose_limitation(power, ServerParam::min_power, ServerParam::max_power);
  return power;
}

// A ball the model calls kickable can still give no kick: a player type
// without a kickable margin has no kick rate, and nothing divides by it.
bool canKick() { return wm::ball.kickable() && Skill::action.Kickrate() > 0; }

// The ball relative to the agent, in global directions.
Vector ballRelPos() { return wm::ball.pos - wm::Self.pos; }

// Keeps the argument of ASin and ACos inside [-1, 1], where rounding could push a ratio just past
// the bound.
float clampedUnit(float x) {
  pose_limitation(x, -1.0f, 1.0f);
  return x;
}

}  // namespace

// Fills speedinc for start angles 0, 10, 20, ... degrees, each paired with its turn in
// maxinc_angle. getspeedinc reads ClientParam values here, so they must be set before a Kick is
// built.
Kick::Kick() {
  for (int i = 0; i < kIncAngles; ++i) speedinc[i] = getspeedinc(10.0f * static_cast<float>(i), maxinc_angle[i]);
}

// ---- Wishes of traced kicks -----------------------------------------------------

void Kick::RecordWish(const Command& command, float speed, AngleDeg direction) {
  // The wishes form a ring of kWishes entries. next_wish is the slot written next, so the oldest
  // wish is overwritten first.
  if (!ClientParam::kick_trace) return;
  wishes[static_cast<std::size_t>(next_wish)] =
      KickWish{wm::situation.CurrentTime, command.power, command.angle, speed, NormalizeAngle(direction)};
  next_wish = (next_wish + 1) % kWishes;
}

// Searches from the newest wish (k = 1 is the last one written) back through the whole ring, so
// the most recent match of cycle, power and angle wins.
bool Kick::FindWish(Time t, float power, float angle, KickWish& wish) const {
  for (int k = 1; k <= kWishes; ++k) {
    const KickWish& w = wishes[static_cast<std::size_t>((next_wish - k + kWishes) % kWishes)];
    if (w.cycle != t) continue;
    // The effector sends no kick power below 0.
    float filled = w.power;
    pose_limitation(filled, 0.0f, ServerParam::max_power);
    if (std::fabs(filled - power) < 1e-3f && AngleDif(w.angle, angle) < 1e-3f) {
      wish = w;
      return true;
    }
  }
  return false;
}

// ---- Single kicks -------------------------------------------------------------

float Kick::smartkick(float kickspeed, float kickangle, Command& command, KK_Mode mode) {
  // Resetting first means any early return leaves an empty command and reports speed 0.
  command.Reset();
  if (!canKick() || !std::isfinite(kickspeed) || !std::isfinite(kickangle)) return 0;
  const Ball& ball = wm::ball;
  const float body = wm::Self.bodyfacing;
  const float rate = Skill::action.Kickrate();
  const bool moving = ball.speed_valid();

  // The kick adds power x rate along body + dir to the ball's velocity, so only the difference to
  // the present velocity is kicked. Example: a wish of 2.0 along the present 0.5 leaves a change
  // of 1.5; at a rate of 0.02 that needs power 75.
  const Vector wish = Polar2Vector(kickspeed, kickangle);
  const Vector change = moving ? wish - ball.global_vel : wish;
  AngleDeg dir = NormalizeAngle(change.Angle() - body);
  float power = change.mod() / rate;

  if (power < ServerParam::min_power || power > ServerParam::max_power) {
    // A ball at rest keeps the direction and only gets the clamped power, so it leaves slower than
    // wished.
    if (!moving || ball.speed < 0.001f) {
      power = clampedPower(power);
    } else {
      // Every velocity one kick reaches puts the ball inside this circle
      // next cycle; aim along the wished line where it crosses the circle.
      const Vector next = ball.PredictPos(1);
      const Ray line(ball.pos, kickangle);
      Vector nearer;
      Vector farther;
      if (line.CircleIntersect(rate * ServerParam::max_power, next, nearer, farther) > 0) {
        // KK_slow takes the nearer crossing, the slower ball; any other mode takes the farther
        // one.
        const Vector g = (mode == KK_slow ? nearer : farther) - next;
        power = clampedPower(g.mod() / rate);
        dir = NormalizeAngle(g.Angle() - body);
      } else {
        // With no crossing, the kick pushes against the ball's motion to slow it down.
        power = clampedPower(ball.speed / rate);
        dir = NormalizeAngle(ball.vel_angle - body + 180);
        my_error("No solution. So stop it!");
      }
    }
  }

  command.kick(power, dir);
  if (ClientParam::kick_trace) RecordWish(command, kickspeed, kickangle);
  // Returns the speed the kick actually reaches from the clamped power, before any decay. This can
  // be less than kickspeed, and wisekick relies on that.
  Vector after = Polar2Vector(rate * power, body + dir);
  if (moving) after += ball.global_vel;
  return after.mod();
}

float Kick::smartkick(float kickspeed, float kickangle, KK_Mode mode) {
  Command command;
  const float speed = smartkick(kickspeed, kickangle, command, mode);
  // The command is enrolled in every case, including the reset one left when no kick was possible.
  Agent::mediator.enroll(command, Action_smartkick, 1.0f);
  return speed;
}

bool Kick::stopball(Command& command) {
  command.Reset();
  if (!canKick()) return false;
  const Ball& ball = wm::ball;
  const Vector me = wm::Self.PredictPos(1);
  // The target lies desired_kickarea from the agent's next position, toward the ball. A velocity
  // equal to the displacement brings the ball there in one cycle.
  const Vector target = me + Polar2Vector(ClientParam::desired_kickarea, (ball.pos - me).Angle());
  const Vector move = target - ball.pos;
  smartkick(move.mod(), move.Angle(), command, KK_slow);
  // Almost no kick needed: keep the body still instead.
  if (command.power <= 0.1f * ServerParam::max_power &&
      ball.distance <= 0.9f * ClientParam::reliable_kickarea) {
    command.Reset();
    command.stay(0);
  }
  // Returns true whenever the ball was kickable, also when the kick was replaced by stay.
  return true;
}

bool Kick::stopball() {
  Command command;
  const bool done = stopball(command);
  Agent::mediator.enroll(command, Action_stopball, 1.0f);
  return done;
}

// ---- Turning the ball -----------------------------------------------------

void Kick::CorrectForMyVel(float& kickspeed, float& kickangle) const {
  // The agent also moves next cycle, so its velocity is added to keep the wished position relative
  // to the body.
  const Vector v = Polar2Vector(kickspeed, kickangle) + wm::Self.global_vel;
  kickspeed = v.mod();
  kickangle = v.Angle();
}

bool Kick::CanKickOut(Vector ballrelpos, float speed, float angle) const {
  // Checks only the ball's end point against the agent's present position, not the path between
  // them.
  return (ballrelpos + Polar2Vector(speed, angle)).mod() >= ClientParam::turnball_radius_threshold;
}

KT_Res Kick::turn_ball(TurnDir dir, float turn_angle, Command& command, float turnball_radius, KK_Mode mode) {
  command.Reset();
  if (!canKick()) return KT_lostball;
  const Ball& ball = wm::ball;
  const float d = ball.distance;
  const float threshold = ClientParam::turnball_radius_threshold;
  const float side = static_cast<float>(dir);

  // A ball inside the threshold is first pushed straight out along its direction from the agent;
  // the turn waits for later cycles.
  if (d < threshold) {
    float speed = ClientParam::kickballaway_speed;
    float angle = ball.global_angle;
    CorrectForMyVel(speed, angle);
    smartkick(speed, angle, command, mode);
    return KT_kickaway;
  }

  // In the frame where the ball lies at direction 0.
  const Vector v = Polar2Vector((d + turnball_radius) / 2, side * turn_angle) - Vector(d, 0);
  float speed = v.mod();
  float angle = NormalizeAngle(v.Angle() + ball.global_angle);
  if (!CanKickOut(ballRelPos(), speed, angle)) {
    // The straight way runs through the body: pass it on the tangent of the
    // threshold circle.
    const float ratio = d > 0 ? clampedUnit(threshold / d) : 1.0f;
    angle = NormalizeAngle(ball.global_angle + 180 - ASin(ratio) * side);
    // Tangent length to the threshold circle plus tangent length from it to the radius. Example: d
    // = 1.0, threshold 0.6, radius 1.0 gives 0.8 + 0.8 = 1.6, leaving at asin(0.6) = 36.87° off
    // the line to the agent.
    speed = std::sqrt(Max(0.0f, d * d - threshold * threshold)) +
            std::sqrt(Max(0.0f, turnball_radius * turnball_radius - threshold * threshold));
  }
  CorrectForMyVel(speed, angle);
  smartkick(speed, angle, command, mode);
  return KT_success;
}

KT_Res Kick::turn_ball(TurnDir dir, float turn_angle, float turnball_radius, KK_Mode mode) {
  Command command;
  const KT_Res res = turn_ball(dir, turn_angle, command, turnball_radius, mode);
  Agent::mediator.enroll(command, Action_turn_ball, 1.0f);
  return res;
}

KT_Res Kick::turn_ball(float turn_angle, Command& command, float turnball_radius, KK_Mode) {
  // dir is fixed to Turn_cw, so the sign of turn_angle decides the side; wisekick passes both
  // signs.
  return turn_ball(Turn_cw, turn_angle, command, turnball_radius, KK_slow);
}

KT_Res Kick::turn_ball(float turn_angle, float turnball_radius, KK_Mode mode) {
  Command command;
  const KT_Res res = turn_ball(turn_angle, command, turnball_radius, mode);
  Agent::mediator.enroll(command, Action_turn_ball, 1.0f);
  return res;
}

AngleDeg Kick::getmaxincangle(float startangle) const {
  // Interpolates linearly between the 10° table entries. Example: 25° gives x = 2.5, i = 2 and
  // half of entries 2 and 3. Angles past the table give the last entry; the sign of the start
  // angle is ignored.
  const float x = std::fabs(NormalizeAngle(startangle)) / 10.0f;
  const int i = static_cast<int>(x);
  if (i >= kIncAngles - 1) return maxinc_angle[kIncAngles - 1];
  const float fi = static_cast<float>(i);
  return maxinc_angle[i] * (fi + 1 - x) + maxinc_angle[i + 1] * (x - fi);
}

float Kick::getspeedinc(float startangle, float turnangle) const {
  const float k = ClientParam::mnmx_kickeffect;
  // The chord is the ball's displacement for a turn on the circle of turnball_radius, and theta
  // the chord's direction against the start angle.
  const float chord = 2 * ClientParam::turnball_radius * Sin(turnangle / 2);
  const float theta = startangle - turnangle / 2;
  const float across = chord * Cos(theta);
  const float room = k * k - across * across;
  // Returns 0 when the chord's cross component exceeds mnmx_kickeffect. A zero turn also gives 0,
  // since the chord is 0 and sqrt(k²) - k vanishes.
  if (room < 0) return 0;
  return std::fabs(Sin(theta)) * chord + std::sqrt(room) - k;
}

// ---- Kicks over several cycles --------------------------------------------

KT_Res Kick::wisekick(float kickspeed, float kickangle, Command& command, KK_Mode mode) {
  command.Reset();
  if (!canKick()) return KT_lostball;
  const Ball& ball = wm::ball;
  const MySelf& self = wm::Self;

  // A fast kick first asks for the top ball speed. The trial always runs KK_slow, and its command
  // stays in place when it is good enough.
  const float cando = smartkick(mode == KK_slow ? kickspeed : ServerParam::ball_speed_max, kickangle, command,
                                KK_slow);
  // Success when the reachable speed beats kick_threshold_factor of the wish, or is at least 1.9
  // whatever was wished.
  if (cando > ClientParam::kick_threshold_factor * kickspeed || cando >= 1.9f) {
    const Vector me = self.PredictPos(1);
    const Vector next = ball.pos + Polar2Vector(kickspeed, kickangle);
    // This uses the ball's present position plus the wished velocity as its next position,
    // compared against the agent's predicted one.
    if ((next - me).mod() < self.player_size + ServerParam::ball_size) {
      // The kick would run the ball into the body: step it aside first.
      turn_ball(NormalizeAngle(ball.global_angle - kickangle) < 0 ? 30.0f : -30.0f, command,
                ClientParam::turnball_radius, KK_slow);
      return KT_adjustball;
    }
    return KT_success;
  }

  // In the frame of the kick direction, mirrored so that the ball lies on
  // the positive side.
  const Vector b = ballRelPos().Rotate(-kickangle);
  const Vector b_next = b + ball.global_vel.Rotate(-kickangle);
  // s is +1 when the ball lies on or below the kick line. a is its unsigned angle from the line,
  // a2 the mirrored angle of its position after the present velocity.
  const float s = b.Angle() <= 0 ? 1.0f : -1.0f;
  const float a = std::fabs(b.Angle());
  const float a2 = s > 0 ? -b_next.Angle() : b_next.Angle();

  // The turns this kick can reach on the circle of the turning radius.
  const float D = b_next.mod();
  const float M = Skill::action.Max_KickEffect();
  const float R = ClientParam::turnball_radius;
  float low = 0;
  float up = 0;
  bool every_turn = false;
  // Reachable turns are where the circle of radius M around b_next meets the circle of radius R
  // around the agent. With no meeting, low and up stay 0.
  if (R + M >= D && D > R - M) {
    low = 0;
    up = 360;
    if (D > M - R) {
      // Law of cosines: D = 1.0, R = 0.8 and M = 0.6 give cos c = 0.8, so c = 36.87°.
      const float c = ACos(clampedUnit((D * D + R * R - M * M) / (2 * R * D)));
      low = NormalizeAngle(a - a2 - c, 0.0f);
      up = NormalizeAngle(a - a2 + c, 0.0f);
    } else {
      every_turn = true;
    }
  }

  // With the whole circle in reach the best turn always stands: a range
  // from 0 to 360 would read as empty to Angle_between.
  float m = getmaxincangle(a);
  if (!every_turn && !Angle_between(m, low, up)) {
    // Outside the reachable range, the end of the range with the larger speed gain is taken.
    m = NormalizeAngle(getspeedinc(a, up) > getspeedinc(a, low) ? up : low);
  }

  // e is the full-power kick effect from where the turn leaves the ball.
  const float e = Skill::action.CalcKickRate(ball.global_angle + s * m - self.bodyfacing, R) * ServerParam::max_power;
  const float gain = getspeedinc(a, std::fabs(m)) + e;
  // A turn that promises the wished speed, or more than 1.95, is made now with a fast kick at
  // powerkick_radius; the next kick then accelerates.
  if (gain >= kickspeed || gain > 1.95f) {
    turn_ball(s * m, command, ClientParam::powerkick_radius, KK_fast);
    return KT_accelerate;
  }

  // Not strong enough even after the turn: move the ball to a direction off
  // the kick line from which more speed can be built up.
  const float need = kickspeed - M;
  float radius = ClientParam::powerkick_radius;
  // Example: need 0.2 with a = 30 moves the ball to 65°, a turn of 35° away from the kick line.
  float to = a;
  if (need < 0.05f) {
    to = a;
  } else if (need <= 0.1f) {
    if (a < 40) {
      to = 40;
    } else {
      radius = ClientParam::turnball_radius;
    }
  } else if (need <= 0.3f) {
    if (a < 65) to = 65;
  } else if (need <= 0.6f) {
    if (a < 130) {
      if (a < 90) to = 90;
    } else if (a > 170) {
      to = 170;
    }
  } else {
    // The ball moves by at most 80° toward 135°: a = 30 gives 110, a = 150 comes back to 135.
    to = a + Min(135 - a, 80.0f);
  }
  turn_ball(-s * (to - a), command, radius, KK_slow);
  return KT_adjustball;
}

KT_Res Kick::wisekick(float kickspeed, float kickangle, KK_Mode mode) {
  Command command;
  const KT_Res res = wisekick(kickspeed, kickangle, command, mode);
  // Enrolled as Action_dribble.
  Agent::mediator.enroll(command, Action_dribble, 1.0f);
  return res;
}

// ---- Obstacle-avoiding kicks ----------------------------------------------

void Kick::Enablepos(int disidx, int aglidx) {
  // The four planners keep the same enabled positions.
  for (MyOA* planner : {&KickOAlast, &KickOA2_5, &KickOA2_0, &KickOA1_5}) planner->Enable(disidx, aglidx);
}

void Kick::Disablepos(int disidx, int aglidx) {
  for (MyOA* planner : {&KickOAlast, &KickOA2_5, &KickOA2_0, &KickOA1_5}) planner->Disable(disidx, aglidx);
}

void Kick::Enableall() {
  for (MyOA* planner : {&KickOAlast, &KickOA2_5, &KickOA2_0, &KickOA1_5}) planner->Enableall();
}

void Kick::SetOainf() {
  const Time now = wm::situation.CurrentTime;
  // Computed at most once per cycle; later calls in the same cycle keep the stored values.
  if (oainf_time == now) return;
  oainf_time = now;

  const Vector me = wm::Self.pos;
  // Field borders relative to the agent. line_limit is set when any border lies within
  // kickable_area.
  oainf_Miny = -ServerParam::semi_pitch_width - me.y;
  oainf_Maxy = ServerParam::semi_pitch_width - me.y;
  oainf_Maxx = ServerParam::semi_pitch_length - me.x;
  oainf_Minx = -ServerParam::semi_pitch_length - me.x;
  const float area = ServerParam::kickable_area;
  line_limit = oainf_Miny > -area || oainf_Maxy < area || oainf_Minx > -area || oainf_Maxx < area;

  pos_limit = 0;
  Field& field = wm::FieldInfo;
  // The scan stops at the first opponent that is beyond feel_distance, has no valid position, or
  // leaves a gap wider than its kickable area. Later entries are not looked at, and at most
  // kMaxObstacles are kept.
  const int visible = Min(field.Num_TheirVisiblePlayers(), static_cast<int>(Field::kTeamList));
  for (int i = 0; i < visible && pos_limit < kMaxObstacles; ++i) {
    Player& opp = field.TheirPlayer_Close2Me(i);
    if (opp.distance > ServerParam::feel_distance || !opp.pos_valid()) break;
    const float reach =
        opp.kickable_area + opp.max_speed + 0.6f * static_cast<float>(Max(0, opp.PosDelay()));
    const float gap = opp.distance - reach;
    if (gap > opp.kickable_area) break;
    oainf_pos[pos_limit] = opp.pos - me;
    // When the opponent already reaches the agent, the disc's radius is its distance, so it
    // touches the agent.
    oainf_radius[pos_limit] = gap > 0 ? reach : Max(opp.kickable_area, opp.distance);
    ++pos_limit;
  }

  // With no borders or opponents near, everything is enabled once and the limiting pass is skipped
  // until something limits again.
  if (!line_limit && pos_limit == 0) {
    if (!oainf_allenabled) Enableall();
    oainf_allenabled = true;
  } else {
    oainf_allenabled = false;
  }
}

void Kick::Oa_limitpos(float rel_angle) {
  const Vector carried = wm::Self.global_vel;
  for (int i = 0; i < MyOA::kDistances; ++i) {
    for (int j = 0; j < MyOA::kDirections; ++j) {
      // Grid positions come from KickOAlast and decide for all four planners. They are rotated
      // from the kick frame into global directions, and the agent's velocity is added.
      const Vector p = KickOAlast.getkickpos(i, j).Rotate(rel_angle) + carried;
      bool usable = true;
      if (line_limit && (p.x > oainf_Maxx || p.x < oainf_Minx || p.y > oainf_Maxy || p.y < oainf_Miny)) {
        usable = false;
      } else {
        for (int k = 0; k < pos_limit && usable; ++k) usable = p.dist(oainf_pos[k]) >= oainf_radius[k];
      }
      if (usable) {
        Enablepos(i, j);
      } else {
        Disablepos(i, j);
      }
    }
  }
}

KT_Res Kick::oakick(float kickspeed, float kickangle, Command& command, KK_Mode mode) {
  command.Reset();
  if (!canKick()) return KT_lostball;
  const MySelf& self = wm::Self;
  const Ball& ball = wm::ball;

  // The whole state is turned into the frame where the kick direction is 0.
  const Vector bpos = ballRelPos().Rotate(-kickangle);
  const Vector bvel = ball.global_vel.Rotate(-kickangle);
  const Vector pvel = self.global_vel.Rotate(-kickangle);
  const float facing = NormalizeAngle(self.bodyfacing - kickangle);

  // Facing away raises the difficulty by up to 0.675. Example: facing 180° at speed 2.0 gives
  // 2.675 > 2.5 and KickOAlast; facing 0° at 1.8 gives KickOA2_0.
  const float difficulty = std::fabs(facing) / 180 * 0.25f * 2.7f + kickspeed;
  MyOA& planner = difficulty > 2.5f ? KickOAlast
                  : kickspeed > 2.0f ? KickOA2_5
                  : kickspeed > 1.5f ? KickOA2_0
                                     : KickOA1_5;
  planner.SetInitState(bpos, bvel, pvel, facing);
  planner.SetDesirevel(Vector(kickspeed, 0));

  // If the present state already meets the plan's goal, one kick is given, at top speed when fast.
  if (planner.IsTarget()) {
    smartkick(mode == KK_fast ? ServerParam::ball_speed_max : kickspeed, kickangle, command, mode);
    return KT_success;
  }

  SetOainf();
  if (!oainf_allenabled) Oa_limitpos(kickangle);
  // With no plan found, the kick falls back to wisekick.
  if (!planner.FindOptimalway()) return wisekick(kickspeed, kickangle, command, mode);

  const Vector first = planner.Getfirstkick();
  const float power = clampedPower(first.mod() / Skill::action.Kickrate());
  command.kick(power, NormalizeAngle(kickangle + first.Angle() - self.bodyfacing));
  // The first kick of a plan aims at the velocity the plan wants after it.
  if (ClientParam::kick_trace) {
    Vector next = Polar2Vector(power * Skill::action.Kickrate(), self.bodyfacing + command.angle);
    if (ball.speed_valid()) next += ball.global_vel;
    RecordWish(command, next.mod(), next.Angle());
  }
  // KT_accelerate when the plan needs one kick only, else KT_adjustball.
  return planner.Getneedkicks() == 1 ? KT_accelerate : KT_adjustball;
}

KT_Res Kick::oakick(float kickspeed, float kickangle, KK_Mode mode) {
  Command command;
  const KT_Res res = oakick(kickspeed, kickangle, command, mode);
  // Enrolled as Action_dribble.
  Agent::mediator.enroll(command, Action_dribble, 1.0f);
  return res;
}
