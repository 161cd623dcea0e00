#include "skills/gt_speed_utils.h"

#include <cmath>

#include "runtime/client_param.h"
#include "runtime/server_param.h"

namespace {

// A ball decay outside (0, 1) is no physical ball; its logarithm would be
// undefined or zero and every Newton step below would divide by it.
double logOfDecay(float decay) {
  if (decay > 0.0f && decay < 1.0f) return std::log(static_cast<double>(decay));
  return std::log(0.94);
}

float decayPow(float cycles) { return std::pow(ServerParam::ball_decay, cycles); }

// A Newton step that stays a number: a derivative of zero, or anything not
// finite, ends the iteration instead.
bool newtonStep(float f, float df, float& step) {
  if (!(df != 0.0f) || !std::isfinite(f) || !std::isfinite(df)) return false;
  step = f / df;
  return std::isfinite(step);
}

// sqrt(reach^2 - y^2), the course half-chord the player covers; false when the
// reach does not get to the course yet, where there is no chord to aim along.
bool halfChord(float reach, float y, float& r) {
  const float r2 = reach * reach - y * y;
  if (!(r2 > 0.0f)) return false;
  r = std::sqrt(r2);
  return true;
}

}  // namespace

float GT_speed_utils::kick_area = ClientParam::reliable_kickarea;
float GT_speed_utils::max_speed = ServerParam::player_speed_max;
double GT_speed_utils::log_ball_decay = logOfDecay(ServerParam::ball_decay);

void GT_speed_utils::Initialize() {
  kick_area = ClientParam::reliable_kickarea;
  max_speed = ServerParam::player_speed_max;
  log_ball_decay = logOfDecay(ServerParam::ball_decay);
}

void GT_speed_utils::set_intercept_param(float kickable_area, float player_max_speed) {
  kick_area = kickable_area;
  max_speed = player_max_speed;
}

float GT_speed_utils::Player_Intercept_Speed() { return max_speed; }

float GT_speed_utils::Player_kickable_area() { return kick_area; }

float GT_speed_utils::ballTravel(float ballspeed, float cycles) {
  const float d = ServerParam::ball_decay;
  if (std::fabs(1.0f - d) < 1e-6f) return ballspeed * cycles;
  return ballspeed * (1.0f - decayPow(cycles)) / (1.0f - d);
}

// ---------------------------------------------------------------------------
// Peak point and speeds.

float GT_speed_utils::calc_peakpoint(Vector pos) {
  const float px = pos.x;
  const float py = pos.y;
  if (px <= 0) return 100.0f;
  const float d = ServerParam::ball_decay;
  const float v = max_speed;
  const float k = kick_area;
  const float logd = static_cast<float>(log_ball_decay);

  float x = px;
  float step = 1.0f;
  int iterations = 0;
  bool settled_form = true;
  do {
    const float q = std::sqrt((x - px) * (x - px) + py * py);
    // A player that cannot run meets nothing: its cycles to any point are
    // unbounded, and d to that power is 0.
    const float z = v > 0 ? (k - q) / v : -INFINITY;
    const float w = std::isfinite(z) ? decayPow(std::trunc(z)) : 0.0f;
    const float F = (1.0f - d) * x * (x - px) - v * q * (w - 1.0f);
    // On the course point level with the player (q = 0, only when py = 0)
    // the factor (x - px) is 0 too; the term it multiplies is taken as 0.
    const float along = q > 0 ? (x - px) * (logd * w / (v > 0 ? v : 1.0f) - (w - 1.0f) / q) : 0.0f;
    const float dF = (1.0f - d) * (2.0f * x - px) + v * along;
    if (!newtonStep(F, dF, step)) {
      settled_form = false;
      break;
    }
    x -= step;
    ++iterations;
  } while (std::fabs(step) > 0.05f && iterations <= 9 && x > 0);

  if (!settled_form || std::fabs(step) > 0.05f || !(x > 0)) return ServerParam::pitch_diameter;
  const float sx = std::fabs(py) < 0.7f ? px + std::sqrt(0.49f - py * py) : px;
  return Max(x, sx);
}

float GT_speed_utils::calc_spottingspeed(Vector pos, float t, float& cycles, int addcycle) {
  const float dist = pos.dist(Vector(t, 0));
  if (kick_area > dist) {
    cycles = 0;
    return ClientParam::infinite_speed;
  }
  // A player that cannot run never gets there: any ball that reaches t in
  // time will do, which is the limit of infinitely many cycles.
  cycles = max_speed > 0 ? (dist - kick_area) / max_speed + static_cast<float>(addcycle) : INFINITY;
  const float reach = 1.0f - decayPow(cycles);
  // Arriving at once (or earlier) cannot be beaten by any ball.
  if (!(reach > 0.0f)) return ClientParam::infinite_speed;
  return Min((1.0f - ServerParam::ball_decay) * t / reach, ClientParam::infinite_speed);
}

float GT_speed_utils::calc_spottingspeed(Vector pos, float t, int addcycle) {
  float cycles = 0;
  return calc_spottingspeed(pos, t, cycles, addcycle);
}

float GT_speed_utils::calc_goingthroughspeed(Vector pos, float t) {
  const float p = calc_peakpoint(pos);
  if (t > p) return Max(calc_spottingspeed(pos, t, 1), calc_spottingspeed(pos, p, 1));
  return calc_spottingspeed(pos, t, 1);
}

float GT_speed_utils::calc_goalie_spottingspeed(Vector pos, float t) {
  const float dist = pos.dist(Vector(t, 0));
  const float run = max_speed > 0 ? Max((dist - kick_area) / max_speed, 0.0f) : INFINITY;
  const float cycles = run + 0.01f + 1.0f;
  return Min((1.0f - ServerParam::ball_decay) * t / (1.0f - decayPow(cycles)), ClientParam::infinite_speed);
}

float GT_speed_utils::calc_goalie_goingthroughspeed(Vector pos, float t) {
  const float p = calc_peakpoint(pos);
  if (t > p) return Max(calc_goalie_spottingspeed(pos, t), calc_goalie_spottingspeed(pos, p));
  return calc_goalie_spottingspeed(pos, t);
}

// ---------------------------------------------------------------------------
// Interception solutions.

std::uint8_t GT_speed_utils::calc_interception_solution(const Vector& startpoint, float ballspeed, Vector* inf,
                                                        bool onlyclosest) {
  const float x0 = startpoint.x;
  const float y0 = startpoint.y;
  const float ay = std::fabs(y0);
  const float s = ballspeed;
  const float d = ServerParam::ball_decay;
  const float k = kick_area;
  // A player that cannot run is given a crawl, so the cycle counts stay
  // numbers (very large ones) instead of infinities.
  const float v = max_speed > 1e-4f ? max_speed : 1e-4f;
  const float slope = s * static_cast<float>(log_ball_decay) / (1.0f - d);
  std::uint8_t bits = 0;

  // Whether the player reaches the course line before the ball has passed
  // its x.
  bool testok = false;
  if (x0 >= 0) {
    const float testz = (ay - k) / v;
    testok = testz < 0 || x0 > ballTravel(s, testz);
  }

  // A length used as the least number of cycles.
  const float minz = Max(0.0f, ay - k + 0.2f);
  float z = (k + minz) / v;
  float x = 0;
  float f = 1.0f;
  // The ball after z cycles (whole, for its distance) against the near
  // (side -1) or far (side +1) edge of the player's reach on the course:
  // x its distance, f the gap, r the half-chord, ball_slope the ball's part
  // of df/dz. False, with only x set, when the reach does not get to the
  // course at z.
  const auto edgeAt = [&](float side, float& r, float& ball_slope) {
    x = ballTravel(s, std::trunc(z));
    ball_slope = decayPow(std::trunc(z)) * slope;
    if (!halfChord(v * z + k, y0, r)) return false;
    f = x0 + side * r - x;
    return true;
  };
  float r = 0;
  float ball_slope = 0;
  float step = 0;

  if (std::sqrt(x0 * x0 + y0 * y0) < k) {
    inf[0] = Vector(0, 0);
    bits |= kClosestBit;
  } else if (testok) {
    // The ball at the near edge of the player's reach.
    for (int it = 0; it < 5 && std::fabs(f) > 0.05f; ++it) {
      if (!edgeAt(-1, r, ball_slope) || !newtonStep(f, -v * (v * z + k) / r + ball_slope, step)) break;
      z = Max(z - step, minz);
    }
    inf[0] = Vector(x, z);
    bits |= kClosestBit;
  }
  if (onlyclosest && bits != 0) return bits;

  // The last solution: the ball at the far edge of the reach, the player
  // running behind it.
  z = Max(z, 30.0f);
  const int limit = testok ? 5 : 10;
  f = 1.0f;
  for (int it = 0; it < limit && std::fabs(f) > 0.05f; ++it) {
    if (!edgeAt(+1, r, ball_slope) || !newtonStep(f, v * (v * z + k) / r + ball_slope, step)) break;
    z -= step;
    if (z < minz) {
      if (testok) break;
      z = minz;
    }
  }
  // Once reached from ahead, a ball that never escapes has no last solution.
  if (testok && !(std::fabs(f) < 0.05f)) return bits;
  inf[2] = Vector(x, z);
  bits |= kLastBit;

  if (testok) {
    // The middle solution: the ball leaves the reach ahead of the player.
    z = minz;
    f = 1.0f;
    for (int it = 0; it < 5 && f > 0.05f; ++it) {
      if (!edgeAt(+1, r, ball_slope) || !newtonStep(f, v + ball_slope, step)) break;
      z -= step;
      if (z < minz) break;
    }
    inf[1] = Vector(x, z);
    bits |= kMiddleBit;
  } else {
    // A meeting near the peak point, tried at two whole cycles.
    const float p = calc_peakpoint(startpoint);
    if (p < 20 && p >= x0 && p < inf[2].x) {
      const float first = std::trunc(Max(1.0f, (std::sqrt((x0 - p) * (x0 - p) + y0 * y0) - k) / v));
      for (int trial = 0; trial < 2; ++trial) {
        const float n = first + static_cast<float>(trial);
        const float bx = ballTravel(s, n);
        if (Vector(bx, 0).dist(startpoint) <= n * v + k) {
          inf[1] = Vector(bx, n);
          bits |= kMiddleBit;
          break;
        }
      }
    }
  }

  if (onlyclosest) inf[0] = (bits & kMiddleBit) ? inf[1] : inf[2];
  return bits;
}

Vector GT_speed_utils::calc_closest_it_cycles(const Vector& startpoint, float ballspeed) {
  Vector infs[3];
  calc_interception_solution(startpoint, ballspeed, infs, true);
  return infs[0];
}

int GT_speed_utils::get_closest_it_index(std::uint8_t state) {
  if (state & kClosestBit) return 0;
  if (state & kMiddleBit) return 1;
  if (state & kLastBit) return 2;
  return 0;
}

// ---------------------------------------------------------------------------
// Forms nothing in the player calls.

float GT_speed_utils::calc_goingthroughspeed(Ray& ballcourse, const Vector& opp, const Line& pline) {
  ballcourse.Normalize();
  const Line course(ballcourse);
  if (course.SameSlope(pline)) return course.dist(opp) > pline.dist(opp) ? 0.0f : ClientParam::infinite_speed;
  const float t = ballcourse.intersection(pline);
  if (!(t >= 0)) return ClientParam::infinite_speed;
  const Vector rpos = Polar2Vector(ballcourse.DistanceFromOrigin(opp), ballcourse.StrechAngle(opp));
  return Min(calc_goingthroughspeed(rpos, t), ClientParam::infinite_speed);
}

float GT_speed_utils::calc_peakpoint_criver(Vector pos) {
  const float px = pos.x;
  if (px <= 0) return 100.0f;
  const float py = pos.y == 0.0f ? 0.0001f : pos.y;
  const float logd = static_cast<float>(log_ball_decay);
  float x = px;
  float F = 0;
  float dF = 0;
  int iterations = 0;
  do {
    const float q = std::sqrt((x - px) * (x - px) + py * py);
    const float h = (x - px) / q;
    const float e = std::pow(ServerParam::ball_decay, q);
    F = 1.0f - (1.0f - logd * x * h) * e;
    dF = logd * (h * (F - 1.0f) + e * (q * (2.0f * x - px) - h * x * (x - px)) / (q * q));
    if (F < 0 && dF > 0) {
      x = (px + x) / 2;
    } else {
      float step = 0;
      if (!newtonStep(F, dF, step)) break;
      x -= step;
    }
    ++iterations;
  } while (std::fabs(F) > 0.05f && (dF < 0 || F < 0) && iterations < 5);
  if (!(std::fabs(F) <= 0.05f)) return ServerParam::pitch_diameter;
  return x;
}

bool GT_speed_utils::calc_interception_solution(Vector startpoint, float ballspeed, Vector& inf_sup) {
  constexpr float kOpen = 1000.0f;
  const float v = max_speed > 1e-4f ? max_speed : 1e-4f;
  float t_inf = 0;
  float t_sup = kOpen;
  float t = Max(0.0f, startpoint.x);
  int iterations = 0;
  while (iterations < 9 && t_sup > t_inf + 2) {
    ++iterations;
    const float cycles = startpoint.dist(Vector(t, 0)) / v;
    const float ball = ballTravel(ballspeed, cycles);
    if (ball >= t) {
      // The ball gets there first: the meeting lies beyond.
      t_inf = t;
      t = t_sup == kOpen ? ball + 3.0f * ballspeed * decayPow(cycles) : (t_inf + t_sup) / 2;
    } else {
      t_sup = t;
      t = (t_inf + t_sup) / 2;
    }
  }
  inf_sup = Vector(t_inf, t_sup);
  return t_sup > t_inf && t_sup != kOpen && iterations < 9;
}
