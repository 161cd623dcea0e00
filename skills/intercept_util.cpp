/*
 * Estimates how and when one player reaches the ball, in three ways. The far-ball estimates shrink
 * the kickarea member, pass it to the ball-reach calculus through set_intercept_param and read the
 * closest meeting. The close-ball search steps the server's movement cycle by cycle:
 * getcloseballinterceptioninfo tries a forward dash plan, then a backward one, then a turn
 * followed by dashes. OnlyDashIntercept and TurnDashIntercept build on OneCycleIntercept and
 * simulate_one_dash_step. These methods share the member getball_dist: every one-cycle check
 * overwrites it, so callers that compare plans save it and restore it.
 */
#include "skills/intercept_util.h"

#include <cmath>

#include "base/line.h"
#include "runtime/client_param.h"
#include "runtime/server_param.h"

namespace {

// The ball decay of the estimator that nothing calls.
constexpr float SP_ball_decay = 0.94f;

// Undoes one cycle's decay of a speed: the distance the step covered. A decay
// of 0 would stop everything after one step, so the speed itself is taken.
float undecayed(float speed, float decay) { return decay > 0 ? speed / decay : speed; }

// sqrt of a value that only rounding can push below 0.
float safeSqrt(float v) { return v > 0 ? std::sqrt(v) : 0.0f; }

// A count of cycles as an int, for counts bounded by their caller.
int wholeCycles(float cycles, int most) {
  // The negated test also sends NaN to 0. For example, (3.7, 5) gives 3 and (9, 5) gives 5.
  if (!(cycles > 0)) return 0;
  return cycles < static_cast<float>(most) ? static_cast<int>(cycles) : most;
}

}  // namespace

// Callers cap the result. With dash_rate 0.01, a dist of 0.3 needs power 30.
float Intercept_util::powerFor(float dist) const {
  if (dash_rate > 0) return dist / dash_rate;
  return dist >= 0 ? ServerParam::max_power : -ServerParam::max_power;
}

void Intercept_util::InfCycleProcess(float& cycles) {
  // Every comparison with NaN is false, so the negated form is what catches it.
  if (!(std::fabs(cycles) <= 1000.0f) || cycles < 0) cycles = 1000.0f;
}

// ---------------------------------------------------------------------------
// Far-ball estimates.

void Intercept_util::getinterceptioninfo(const Vector& ballpos, const Vector& ballvel, const Vector& startpoint,
                                         const Vector& selfvel, InterceptionInfo& inf) {
  const float d = ServerParam::ball_decay;
  // One cycle of look-ahead: the ball moves on, the player drifts.
  const Vector ball1 = ballpos + ballvel;
  // The velocity after one cycle of decay, paired with the ball's position one cycle on, gives the
  // look-ahead state.
  const Vector vel1 = ballvel * d;
  const Vector player1 = startpoint + selfvel;
  const float ballspeed = vel1.mod();
  const float ballangle = vel1.Angle();
  // The player's position seen from the ball, x along the ball's motion: the frame the calculus
  // expects.
  const Vector rel = (player1 - ball1).Rotate(-ballangle);

  // The reach shrinks by what a dash is expected to miss, unless the ball is
  // within reach already; the reduced value stays in the member.
  float dashmiss = maxdash_effect > 0 ? (1.0f - maxdash_effect) / maxdash_effect : INFINITY;
  if (player1.dist(ball1) < kickarea) dashmiss = 0;
  kickarea = Max(kickarea - dashmiss, 0.0f);
  // calc_closest_it_cycles reads the class-wide values, so they must be set first.
  set_intercept_param(kickarea, it_max_speed);

  const Vector closest = calc_closest_it_cycles(rel, ballspeed);
  inf.IT_valid = true;
  inf.IT_is_closeball = false;
  inf.IT_rapidness = Player_Intercept_Speed();
  // Rounds fractional cycles up: 2.3 becomes 3, but 2.005 stays 2.
  inf.IT_cycles = std::trunc(closest.y + 0.99f);
  // An unreachable count becomes 1000 before it feeds the ball's travel.
  InfCycleProcess(inf.IT_cycles);
  // The distance is counted from the look-ahead position; the cycle added next is that look-ahead.
  inf.IT_point = ball1 + Polar2Vector(travel(ballspeed, inf.IT_cycles), ballangle);
  inf.IT_cycles += 1;
  inf.IT_angle = (inf.IT_point - startpoint).Angle();
}

void Intercept_util::getinterceptioninfo(const Vector& ballpos, const Vector& ballvel, const Vector& startpoint,
                                         const Vector& selfvel, float bdfacing, InterceptionInfo& inf) {
  // Falls back when the speed is below 0.1, or when the velocity points more than 15 degrees from
  // bdfacing.
  if (selfvel.mod2() < 0.01f || AngleDif(selfvel.Angle(), bdfacing) > 15.0f) {
    getinterceptioninfo(ballpos, ballvel, startpoint, selfvel, inf);
    return;
  }
  // Unlike the other form, this one uses no look-ahead: it takes the ball as it is now.
  const float ballspeed = ballvel.mod();
  const float ballangle = ballvel.Angle();
  const Vector rel = (startpoint - ballpos).Rotate(-ballangle);

  // A player already running needs less of a dash; what is left of one is
  // the miss, kept in the member like the turning estimate's.
  const float dashmiss =
      maxdash_effect > 0
          ? Max(0.0f, Min((it_max_speed - selfvel.mod() - maxdash_effect) / maxdash_effect, 0.7f))
          : 0.7f;
  kickarea -= dashmiss;
  set_intercept_param(kickarea, it_max_speed);

  const Vector closest = calc_closest_it_cycles(rel, ballspeed);
  const float z = std::trunc(closest.y + 0.99f);
  const Vector point = ballpos + Polar2Vector(travel(ballspeed, z), ballangle);
  const AngleDeg angle = (point - startpoint).Angle();
  // The meeting cycles stand for the distance to the point.
  const float across = Max(z, kickarea);
  // Half-angle of a cone around bdfacing. For example, a reach of 0.8 and z = 4 give asin(0.2) ≈
  // 11.5 degrees. z no larger than the reach keeps the ratio at most 1.
  const AngleDeg allowed = across > 0 ? ASin(Min(Min(kickarea, 0.9f) / across, 1.0f)) : 0.0f;
  if (AngleDif(angle, bdfacing) < allowed) {
    inf.IT_valid = true;
    inf.IT_is_closeball = false;
    inf.IT_rapidness = it_max_speed;
    inf.IT_point = point;
    inf.IT_angle = angle;
    // No look-ahead cycle is added here, unlike the turning form.
    inf.IT_cycles = z;
    return;
  }
  getinterceptioninfo(ballpos, ballvel, startpoint, selfvel, inf);
}

// ---------------------------------------------------------------------------
// The movement model and the close-ball search.

void Intercept_util::simulate_one_dash_step(Vector& selfpos, Vector& ballpos, Vector& selfvel, Vector& ballvel,
                                            float bodyfacing, float dashpow) {
  // The order matches the server: accelerate, cap the speed, move, then decay. For example, a
  // power of 100 at rate 0.01 from rest moves the player 1.0, then leaves it a speed of 0.4 when
  // the decay is 0.4.
  selfvel += Polar2Vector(dashpow * dash_rate, bodyfacing);
  const float speed2 = selfvel.mod2();
  if (speed2 > it_max_speed * it_max_speed) selfvel *= it_max_speed / std::sqrt(speed2);
  selfpos += selfvel;
  ballpos += ballvel;
  selfvel *= player_decay;
  ballvel *= ServerParam::ball_decay;
}

bool Intercept_util::OneCycleIntercept(Vector selfpos, Vector ballpos, Vector selfvel, Vector ballvel,
                                       float selfbodyfacing, float& dashpow, bool testonly) {
  // 2·max_power is out of range for any dash, so it marks "no plan" until the final check.
  const float no_solution = 2 * ServerParam::max_power;
  const float desired = ClientParam::desired_kickarea;
  dashpow = no_solution;
  // The ball's next position seen from the player's next drift position, x
  // along the body.
  const Vector ballrel = ((ballpos + ballvel) - (selfpos + selfvel)).Rotate(-selfbodyfacing);
  const float reach = testonly ? reliable_kickarea : kickarea;
  const float reach_dash = maxdash_effect + reach;
  // A lateral offset beyond the reach cannot be dashed away, and no single dash covers more than
  // maxdash_effect.
  if (std::fabs(ballrel.y) > reach || ballrel.mod2() > reach_dash * reach_dash) return false;

  const float x = std::fabs(ballrel.x);
  const float y = std::fabs(ballrel.y);
  if (x < maxdash_effect) {
    // One dash can put the player level with the ball.
    getball_dist = y;
    // In test mode the return comes before dashpow is set, so dashpow keeps the sentinel.
    if (testonly) return true;
    if (y >= desired) {
      dashpow = powerFor(x);
    } else {
      // The two dashes that leave the ball exactly at the desired distance.
      const float h = safeSqrt(desired * desired - y * y);
      float s0 = x - h;
      pose_limitation(s0, -maxdash_effect, maxdash_effect);
      const float s1 = Min(x + h, maxdash_effect);
      // d0 and d1 are how far the ball ends up after dashing to s0 or to s1.
      const float d0 = std::sqrt((s0 - x) * (s0 - x) + y * y);
      const float d1 = std::sqrt((s1 - x) * (s1 - x) + y * y);
      float s = 0;
      if (d0 < ClientParam::collision_threshold || d1 < ClientParam::collision_threshold) {
        // When either end comes near a collision, the one that keeps the ball farther away is
        // taken.
        s = d0 > d1 ? s0 : s1;
      } else {
        // The end point nearer to where the ball goes one cycle later.
        const Vector later = ballrel + ballvel.Rotate(-selfbodyfacing);
        s = Vector(s0, 0).dist2(later) > Vector(s1, 0).dist2(later) ? s1 : s0;
      }
      dashpow = powerFor(s);
    }
  } else {
    // A full dash still leaves x − maxdash_effect along the body.
    const float min_dist = std::sqrt((x - maxdash_effect) * (x - maxdash_effect) + y * y);
    getball_dist = min_dist;
    if (reach > min_dist) {
      if (testonly) return true;
      if (min_dist >= desired)
        dashpow = ServerParam::max_power;
      else
        dashpow = Max(-ServerParam::max_power, powerFor(x - safeSqrt(desired * desired - y * y)));
    }
  }
  // Only an out-of-reach case in the far branch leaves the sentinel.
  if (dashpow == no_solution) return false;
  // Powers were found on |x|, so a ball behind the player turns them into backward dashes.
  if (ballrel.x < 0) dashpow = -dashpow;
  return true;
}

float Intercept_util::TwoCycleAvoidEnemy_Adjust(Vector selfpos, Vector ballpos, Vector selfvel, Vector ballvel,
                                                float selfbodyfacing) {
  Vector ballrel = ballpos + ballvel - selfpos - selfvel;
  if (!(ballrel.mod() < ClientParam::collision_threshold)) return 0;
  ballrel = ballrel.Rotate(-selfbodyfacing);
  const float desired = ClientParam::desired_kickarea;
  // A dash's velocity moves the player this cycle, and its decayed part moves it again next cycle.
  // For example, 0.01·1.4 = 0.014 per unit of power: x = −0.2, y = 0 and desired 0.7 give about
  // −64.
  const float per_power = dash_rate * (1.0f + player_decay);
  if (!(per_power > 0)) return 0;
  return (ballrel.x - safeSqrt(desired * desired - ballrel.y * ballrel.y)) / per_power;
}

int Intercept_util::Close_to_ball_line_intercept(Vector selfpos, Vector ballpos, Vector selfvel, Vector ballvel,
                                                 float selfbodyfacing, float dist_player, float /*dist_ball*/,
                                                 float& dashpow, int maxcycles, bool testonly) {
  // The approach needs only the player's way to the line; the one-cycle
  // check sees where the ball is.
  float first_power = 0;
  int i = 1;
  bool found = false;
  for (; i <= maxcycles; ++i) {
    // Only the first check may set the real dashpow; later ones are in test mode, since the plan's
    // dash is the first one.
    if (OneCycleIntercept(selfpos, ballpos, selfvel, ballvel, selfbodyfacing, dashpow, testonly || i > 1)) {
      found = true;
      break;
    }
    // The power covers what is left to the line minus the speed already carried. There is no lower
    // bound on it.
    const float power = Min(ServerParam::max_power, powerFor(dist_player - selfvel.mod()));
    simulate_one_dash_step(selfpos, ballpos, selfvel, ballvel, selfbodyfacing, power);
    // The speed is read after the decay, so dividing it by the decay gives the distance moved. For
    // example, 0.4 at decay 0.4 is a move of 1.0.
    dist_player -= undecayed(selfvel.mod(), player_decay);
    if (i == 1) first_power = power;
  }
  if (!found) return -1;
  if (testonly || i == 1) return i;
  dashpow = first_power;
  // The state is the one after the first dash, which is the dash being adjusted.
  if (i == 2) dashpow += TwoCycleAvoidEnemy_Adjust(selfpos, ballpos, selfvel, ballvel, selfbodyfacing);
  return i;
}

int Intercept_util::OnlyDashIntercept(int maxcycles, Vector selfpos, Vector ballpos, Vector selfvel,
                                      Vector ballvel, float selfbodyfacing, float& dashpow, bool testonly) {
  if (maxcycles <= 0) return -1;
  const float max_power = ServerParam::max_power;

  if (OneCycleIntercept(selfpos, ballpos, selfvel, ballvel, selfbodyfacing, dashpow, testonly)) {
    // Tried only when the ball is got more than 0.9 away and the body is within 30 degrees of
    // angle 0.
    if (getball_dist > 0.9f && safecloseit && !testonly && std::fabs(selfbodyfacing) < 30.0f &&
        dashpow < max_power) {
      // A full dash may take the ball closer than the planned one.
      const float planned = dashpow;
      const float planned_dist = getball_dist;
      Vector sp = selfpos, bp = ballpos, sv = selfvel, bv = ballvel;
      simulate_one_dash_step(sp, bp, sv, bv, selfbodyfacing, max_power);
      float retry = 0;
      // This check overwrites getball_dist, which is why the planned values are put back when it
      // fails.
      if (OneCycleIntercept(sp, bp, sv, bv, selfbodyfacing, retry, false) && getball_dist < planned_dist) {
        dashpow = max_power;
        return 2;
      }
      dashpow = planned;
      getball_dist = planned_dist;
    }
    return 1;
  }

  const Ray ballcourse(ballpos, ballvel.Angle());
  const Ray playercourse(selfpos, selfbodyfacing);
  const float ballspeed2 = ballvel.mod2();
  // Along the body also covers a ball slower than 0.5 (0.25 is the square) that lies on the body's
  // course.
  const bool along_body = ballcourse.InRightDir(selfbodyfacing) || ballcourse.InOppositeDir(selfbodyfacing) ||
                          (ballspeed2 < 0.25f && playercourse.InRightDir(ballpos));
  if (along_body) {
    // A ball coming at the player's back, or running away behind it, is not
    // got by dashing straight.
    const bool with_facing = ballcourse.InRightDir(selfbodyfacing);
    const bool against_facing = ballcourse.InOppositeDir(selfbodyfacing);
    if (ballspeed2 > 0.3f && ((with_facing && ballcourse.InRightDir(selfpos)) ||
                              (against_facing && ballcourse.InOppositeDir(selfpos))))
      return -1;
    Vector sp = selfpos, bp = ballpos, sv = selfvel, bv = ballvel;
    // Cycle 1 was checked above; reaching cycle i means i − 1 full dashes and then the final one.
    int i = 2;
    bool found = false;
    for (; i <= maxcycles; ++i) {
      simulate_one_dash_step(sp, bp, sv, bv, selfbodyfacing, 100.0f);
      float probe = 0;
      if (OneCycleIntercept(sp, bp, sv, bv, selfbodyfacing, probe, true)) {
        found = true;
        break;
      }
    }
    if (!found) return -1;
    if (testonly) return i;
    dashpow = max_power;
    // Found at i = 2, the state is the one after the first dash.
    if (i == 2) dashpow += TwoCycleAvoidEnemy_Adjust(sp, bp, sv, bv, selfbodyfacing);
    return i;
  }

  // Crossing courses.
  const Line ballline(ballcourse);
  const Line playerline(playercourse);
  // Parallel lines give no crossing point.
  if (ballline.SameSlope(playerline)) return -1;
  const Vector cross = ballline.intersection(playerline);
  float dist_ball = cross.dist(ballpos);
  float dist_player = cross.dist(selfpos);
  const float ballspeed = std::sqrt(ballspeed2);
  const float m = static_cast<float>(maxcycles);
  // For example, 5 cycles at speed 1.0 with reach 1.085 allow a crossing up to 6.085 away.
  if (dist_player > m * it_max_speed + kickarea) return -1;
  if (dist_ball > travel(ballspeed, m) + kickarea) {
    if (!testonly && safecloseit && dist_player > 1.5f && AngleDif((cross - selfpos).Angle(), selfbodyfacing) < 90) {
      // −2 and −3 say that the ball reaches the crossing one or two cycles too late.
      if (travel(ballspeed, m + 1) + kickarea > dist_ball) return -2;
      if (travel(ballspeed, m + 2) + kickarea > dist_ball) return -3;
    } else {
      return -1;
    }
  }
  // The ball must be heading toward the crossing, and so must the player's body course.
  if (!ballcourse.InRightDir(cross) || !playercourse.InRightDir(cross)) return -1;

  // Full dashes until the line is within reach, then the approach.
  const float run = it_max_speed > 0 ? (dist_player - kickarea) / it_max_speed : 0.0f;
  const int n = wholeCycles(std::trunc(run), maxcycles);
  Vector sp = selfpos, bp = ballpos, sv = selfvel, bv = ballvel;
  for (int j = 0; j < n; ++j) {
    simulate_one_dash_step(sp, bp, sv, bv, selfbodyfacing, 100.0f);
    dist_ball -= undecayed(bv.mod(), ServerParam::ball_decay);
    dist_player -= undecayed(sv.mod(), player_decay);
    // The ball has passed the crossing by more than the reach.
    if (dist_ball < -kickarea) return -1;
  }
  const int approach = Close_to_ball_line_intercept(sp, bp, sv, bv, selfbodyfacing, dist_player, dist_ball, dashpow,
                                                    3, testonly || n > 0);
  if (approach == -1) return -1;
  if (n > 0) dashpow = rundash_power;
  return approach + n;
}

int Intercept_util::TurnDashIntercept(int maxcycles, Vector selfpos, Vector ballpos, Vector selfvel,
                                      Vector ballvel, float selfbodyfacing, InterceptionInfo& inf, bool) {
  // The turn cycle: the player drifts, the ball moves on.
  simulate_one_dash_step(selfpos, ballpos, selfvel, ballvel, selfbodyfacing, 0);
  // A second copy that drifts on without dashing; it gives the target direction for each horizon
  // i.
  Vector psp = selfpos, pbp = ballpos, psv = selfvel, pbv = ballvel;

  bool held = false;
  InterceptionInfo held_inf;
  float held_dist = 0;
  const auto restoreHeld = [&] {
    inf = held_inf;
    getball_dist = held_dist;
    return static_cast<int>(inf.IT_cycles) - 1;
  };

  for (int i = 1; i < maxcycles; ++i) {
    // Turn toward where the ball will be relative to the drifting player, i cycles after the turn.
    const AngleDeg turnang = ((pbp + pbv) - (psp + psv)).Angle();
    float dashpow = 0;
    const int cycles = OnlyDashIntercept(maxcycles, selfpos, ballpos, selfvel, ballvel, turnang, dashpow, true);
    // Accepted only when the dashes fit within the horizon the direction was aimed for.
    if (cycles >= 0 && cycles <= i) {
      inf.IT_is_closeball = true;
      inf.IT_angle = turnang;
      inf.IT_cycles = static_cast<float>(cycles + 1);
      // ballpos is already one cycle on, after the turn cycle.
      inf.IT_point = ballpos + Polar2Vector(travel(ballvel.mod(), static_cast<float>(cycles)), ballvel.Angle());
      inf.IT_valid = true;
      if (!safecloseit || getball_dist <= 0.8f) return cycles;
      if (!held) {
        // An edge-of-reach meeting whose turn is within 40 degrees of the ball's course is kept at
        // once.
        if (AngleDif(ballvel.Angle(), turnang) < 40.0f) return cycles;
        // Taken at the edge of the reach: hold it back and look for a
        // later, closer one.
        held = true;
        held_inf = inf;
        held_dist = getball_dist;
      } else {
        // A later meeting that is not closer loses to the one held back.
        if (getball_dist >= held_dist) return restoreHeld();
        return static_cast<int>(inf.IT_cycles) - 1;
      }
    } else if (held) {
      return restoreHeld();
    }
    simulate_one_dash_step(psp, pbp, psv, pbv, 0, 0);
  }
  if (held) return restoreHeld();
  return -1;
}

bool Intercept_util::getcloseballinterceptioninfo(Vector selfpos, Vector ballpos, Vector selfvel, Vector ballvel,
                                                  float selffacing, InterceptionInfo& inf, bool testonly) {
  // Test mode switches safecloseit off, and it stays off for later calls.
  if (testonly)
    safecloseit = false;
  else
    noturn_cycles = -1;

  const auto dashPlan = [&](int cycles, float power) {
    inf.IT_is_closeball = true;
    inf.IT_dashpow = power;
    // Dash-only plans get IT_angle 360 instead of a body direction.
    inf.IT_angle = 360;
    inf.IT_valid = true;
    inf.IT_cycles = static_cast<float>(cycles);
    inf.IT_point = ballpos + Polar2Vector(travel(ballvel.mod(), static_cast<float>(cycles)), ballvel.Angle());
  };
  // A two-cycle dash that takes the ball far out may give way to a turn
  // plan of at most three cycles that takes it closer by more than gain.
  const auto betterTurnPlan = [&](float gain) {
    // TurnDashIntercept overwrites getball_dist, so the dash plan's value is kept for the restore.
    const float dash_dist = getball_dist;
    InterceptionInfo turn;
    const int cycles = TurnDashIntercept(3, selfpos, ballpos, selfvel, ballvel, selffacing, turn, false);
    if (cycles > 0 && turn.IT_cycles <= 3 &&
        (turn.IT_cycles <= 2 || turn.IT_cycles < static_cast<float>(adversary_cycles)) &&
        getball_dist < dash_dist - gain) {
      inf = turn;
      return true;
    }
    getball_dist = dash_dist;
    return false;
  };

  float dashpow = 0;
  int cycles = OnlyDashIntercept(5, selfpos, ballpos, selfvel, ballvel, selffacing, dashpow, testonly);
  if (cycles >= 0) {
    if (cycles == 2 && getball_dist > 0.85f && !testonly && betterTurnPlan(0.15f)) return true;
    dashPlan(cycles, dashpow);
    return true;
  }
  // −2 gives 6 and −3 gives 7.
  if ((cycles == -2 || cycles == -3) && !testonly && safecloseit) noturn_cycles = 4 - cycles;

  // A dash plan for the reversed body; negating its power turns it into backward dashes.
  cycles = OnlyDashIntercept(3, selfpos, ballpos, selfvel, ballvel, NormalizeAngle(selffacing + 180.0f), dashpow,
                             testonly);
  if (cycles >= 0) {
    if (cycles == 2 && getball_dist > 0.85f && !testonly && betterTurnPlan(0.0f)) return true;
    dashPlan(cycles, -dashpow);
    return true;
  }
  return TurnDashIntercept(5, selfpos, ballpos, selfvel, ballvel, selffacing, inf, false) >= 0;
}

// ---------------------------------------------------------------------------
// The no-turn crossing test.

IT_test_res Intercept_util::interception_test(Ray& ballcourse, Ray& playercourse, float ballspeed, float selffacing,
                                              float& distball, InterceptionInfo& inf) {
  Vector cross;
  if (!ballcourse.intersection(playercourse, cross)) return IT_test_beyond;
  // distball is how far the crossing lies ahead of the ball.
  distball = cross.dist(ballcourse.GetOrigin());
  float distplayer = cross.dist(playercourse.GetOrigin());
  const float stretch = AngleDif(ballcourse.Dir(), playercourse.Dir());
  const float d = ServerParam::ball_decay;

  // The whole cycles of full running toward the crossing, at most 1000. What is left of distplayer
  // after them lies below one step.
  float min_cycles = it_max_speed > 0 ? Max(0.0f, std::trunc(distplayer / it_max_speed)) : 1000.0f;
  min_cycles = Min(min_cycles, 1000.0f);
  distball -= travel(ballspeed, min_cycles);
  distplayer -= it_max_speed * min_cycles;

  const float c = Cos(stretch);
  if (distball < 0) {
    // The ball has passed the crossing.
    const float gap = safeSqrt(distball * distball + distplayer * distplayer + 2 * std::fabs(distball) * distplayer * c);
    if (gap > reliable_kickarea) return IT_test_beyond;
  } else {
    const float vb = ballspeed * std::pow(d, min_cycles);
    // A ball still more than three decaying steps, plus the reach and one step, from the crossing.
    // For example, decay 0.94 and vb 1.0 give a limit of 2.824 + 1.085 + 1 = 4.909.
    if (distball > (1 + d + d * d) * vb + kickarea + it_max_speed) return IT_test_not_desired;
    const float gap = safeSqrt(distball * distball + distplayer * distplayer - 2 * std::fabs(distball) * distplayer * c);
    // Beyond only when the gap is wide and the ball's next step passes the crossing by more than
    // the reliable reach.
    if (gap > reliable_kickarea && distball - vb < -reliable_kickarea) return IT_test_beyond;
    // A gap wider than the reach costs one more cycle.
    if (gap > kickarea) min_cycles += 1;
  }
  // No turn is planned, so the angle is the current facing.
  inf.IT_angle = selffacing;
  inf.IT_cycles = min_cycles;
  inf.IT_point = cross;
  inf.IT_is_closeball = false;
  inf.IT_rapidness = it_max_speed;
  inf.IT_valid = true;
  return IT_test_ok;
}

// ---------------------------------------------------------------------------
// The estimator nothing calls.

void Intercept_util::getinterceptioninfo_new(Vector ballpos, Vector ballvel, Vector selfpos, Vector selfvel,
                                             float selffacing, InterceptionInfo& inf, bool testonly) {
  if (!testonly && getcloseballinterceptioninfo(selfpos, ballpos, selfvel, ballvel, selffacing, inf, false)) return;
  inf.IT_cycles = 1000;
  inf.IT_valid = false;
  inf.IT_is_closeball = false;
  inf.IT_rapidness = Player_Intercept_Speed();
  // The floor keeps the divisions below finite.
  const float v = it_max_speed > 1e-4f ? it_max_speed : 1e-4f;
  const float ballspeed = ballvel.mod();

  const auto meet = [&](const Vector& point, float cycles) {
    inf.IT_point = point;
    inf.IT_cycles = cycles;
    inf.IT_angle = (point - selfpos).Angle();
    inf.IT_valid = true;
    InfCycleProcess(inf.IT_cycles);
  };

  if (ballspeed < 0.15f) {
    // A ball this slow is taken as still. Its count is truncated, not rounded up.
    meet(ballpos, std::trunc(selfpos.dist(ballpos) / v));
    return;
  }

  Ray ballcourse(ballpos, ballvel.Angle());
  Ray playercourse(selfpos, selffacing);
  if (ballcourse.InRightDir(selffacing) || ballcourse.InOppositeDir(selffacing)) {
    // The ball comes along the player's course or goes away along it: follow
    // it cycle by cycle.
    Vector b = ballpos;
    Vector bv = ballvel;
    for (int n = 1; n <= 20; ++n) {
      b += bv;
      bv *= ServerParam::ball_decay;
      // Met when the distance, less the reach, fits n steps of running. After 20 cycles the record
      // stays invalid.
      if (selfpos.dist(b) - kickarea <= v * static_cast<float>(n)) {
        meet(b, static_cast<float>(n));
        return;
      }
    }
    return;
  }

  float distball = 0;
  // Only an ok result writes the record; beyond and not-desired go on to the bisection.
  if (interception_test(ballcourse, playercourse, ballspeed, selffacing, distball, inf) == IT_test_ok) return;

  // Bisection on the ball's course one cycle on.
  const Vector ball1 = ballpos + ballvel;
  // This decay is the local constant, not the server's.
  const Vector vel1 = ballvel * SP_ball_decay;
  const float angle1 = vel1.Angle();
  Vector inf_sup;
  const Vector rel = (selfpos + selfvel - ball1).Rotate(-angle1);
  if (!calc_interception_solution(rel, vel1.mod(), inf_sup)) return;
  // The interval's upper end is taken as the meeting distance.
  const Vector point = ball1 + Polar2Vector(inf_sup.y, angle1);
  // For example, a distance of 5.0, reach 1.085 and v = 1 give trunc(4.905) = 4, plus 1 for the
  // look-ahead.
  meet(point, std::trunc(Max(point.dist(selfpos) - kickarea, 0.0f) / v + 0.99f) + 1);
}
