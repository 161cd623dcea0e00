#include "tools/trainer/net_targets.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace nettargets {
namespace {

// A table of values over attackness, read by monotone cubic interpolation:
// smooth, and never overshooting between two rows, so a line of the
// formation never passes the next one.
struct Knot {
  double a;
  double v;
};

struct Table {
  const Knot* k;
  std::size_t n;

  template <std::size_t N>
  constexpr Table(const Knot (&knots)[N]) : k(knots), n(N) {}

  double at(double a) const {
    if (a <= k[0].a) return k[0].v;
    if (a >= k[n - 1].a) return k[n - 1].v;
    std::size_t i = 0;
    while (a > k[i + 1].a) ++i;
    auto secant = [&](std::size_t j) { return (k[j + 1].v - k[j].v) / (k[j + 1].a - k[j].a); };
    // Slopes at the knots: the harmonic mean of the neighbouring secants
    // where they agree in sign, zero at extrema and at the ends.
    auto slope = [&](std::size_t j) {
      if (j == 0 || j == n - 1) return 0.0;
      const double s0 = secant(j - 1);
      const double s1 = secant(j);
      if (s0 * s1 <= 0.0) return 0.0;
      return 2.0 / (1.0 / s0 + 1.0 / s1);
    };
    const double h = k[i + 1].a - k[i].a;
    const double t = (a - k[i].a) / h;
    const double t2 = t * t;
    const double t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * k[i].v + (t3 - 2 * t2 + t) * h * slope(i) + (-2 * t3 + 3 * t2) * k[i + 1].v +
           (t3 - t2) * h * slope(i + 1);
  }
};

// Minimum and maximum with a rounded corner of about `soft` metres, so that
// the targets stay smooth enough for a small net.
double softMin(double a, double b, double soft) {
  const double m = std::min(a, b);
  return m - soft * std::log(std::exp((m - a) / soft) + std::exp((m - b) / soft));
}
double softMax(double a, double b, double soft) { return -softMin(-a, -b, soft); }
double softClamp(double v, double lo, double hi, double soft) {
  return softMin(softMax(v, lo, soft), hi, soft);
}

// Pitch limits of every formation point.
constexpr double kMinX = -50.0;
constexpr double kMaxDefensiveX = 42.0;
constexpr double kMaxOffensiveX = 45.0;
constexpr double kMaxY = 32.0;

// Attackness of the roles: goalkeeper 0.05, centre backs 0.1, side backs
// 0.3, midfielders 0.55, forwards 0.8 to 0.9.
const Knot kDefensiveDepth[] = {{0.0, -49}, {0.05, -47}, {0.1, -31}, {0.3, -27},
                                {0.55, -14}, {0.8, -2},  {0.9, 1},   {1.0, 3}};
const Knot kDefensiveFollow[] = {{0.0, 0.04}, {0.05, 0.05}, {0.1, 0.4}, {0.3, 0.42},
                                 {0.55, 0.5}, {0.8, 0.55},  {1.0, 0.55}};
// How far ahead of the ball a role may stand: backs stay goal-side of it
// (4 m up to attackness 0.45, about 2 m at 0.5), midfielders may be a
// little ahead, forwards up to 13 or 14 m.
const Knot kDefensiveLead[] = {{0.0, -4}, {0.45, -4}, {0.6, 4}, {0.8, 13}, {1.0, 14}};
const Knot kDefensiveSpread[] = {{0.0, 6}, {0.05, 8}, {0.1, 44}, {0.3, 44}, {0.55, 40}, {1.0, 40}};
const Knot kDefensiveShift[] = {{0.0, 0.1}, {0.05, 0.12}, {0.1, 0.35}, {0.3, 0.35},
                                {0.55, 0.5}, {0.8, 0.45},  {1.0, 0.45}};

const Knot kOffensiveDepth[] = {{0.0, -48}, {0.05, -46}, {0.1, -22}, {0.3, -15},
                                {0.55, -2}, {0.8, 15},   {0.9, 18},  {1.0, 20}};
const Knot kOffensiveFollow[] = {{0.0, 0.04}, {0.05, 0.05}, {0.1, 0.45}, {0.3, 0.5},
                                 {0.55, 0.55}, {0.8, 0.6},  {1.0, 0.6}};
// How far ahead of the ball a role may stand. The forwards stay up, near
// the opponents' offside line, as outlets for a forward pass even while the
// ball is deep in our half (within 15 m of the ball, they stood 18 m behind
// the line on average while we had the ball).
const Knot kOffensiveLead[] = {{0.0, 5}, {0.1, 5}, {0.3, 8}, {0.55, 11}, {0.8, 40}, {1.0, 42}};
const Knot kOffensiveSpread[] = {{0.0, 6}, {0.05, 8}, {0.1, 48}, {0.3, 54}, {0.55, 50}, {1.0, 50}};
const Knot kOffensiveShift[] = {{0.0, 0.1}, {0.1, 0.2}, {0.55, 0.3}, {1.0, 0.3}};

// One formation: the depth of each line with the ball at the centre, how
// much it follows the ball, how far ahead of the ball it may stand, the
// spread of the lanes, their shift toward the ball's flank, how much they
// draw together as the ball goes wide, and the highest point.
struct Shape {
  Table depth, follow, lead, spread, shift;
  double squeeze;
  double max_x;
};
const Shape kDefence{kDefensiveDepth, kDefensiveFollow, kDefensiveLead, kDefensiveSpread, kDefensiveShift,
                     0.3, kMaxDefensiveX};
const Shape kAttack{kOffensiveDepth, kOffensiveFollow, kOffensiveLead, kOffensiveSpread, kOffensiveShift,
                    0.15, kMaxOffensiveX};

FramePoint pointOf(const Shape& shape, double ball_x, double ball_side_y, double a, double c) {
  double x = shape.depth.at(a) + shape.follow.at(a) * ball_x;
  x = softMin(x, ball_x + shape.lead.at(a), 3.0);
  x = softClamp(x, kMinX, shape.max_x, 2.0);
  const double lane = shape.spread.at(a) * (c - 0.5);
  const double squeeze = 1.0 - shape.squeeze * ball_side_y / kHalfWidth;
  double y = lane * squeeze + shape.shift.at(a) * ball_side_y;
  y = softClamp(y, -kMaxY, kMaxY, 2.0);
  return {x, y};
}

}  // namespace

FramePoint DefensivePoint(double ball_x, double ball_side_y, double attackness, double c) {
  return pointOf(kDefence, ball_x, ball_side_y, attackness, c);
}

FramePoint OffensivePoint(double ball_x, double ball_side_y, double attackness, double c) {
  return pointOf(kAttack, ball_x, ball_side_y, attackness, c);
}

double GoalOpeningAngle(double goal_x, double x, double y) {
  // Distance in front of the goal line, toward the pitch.
  const double toward = goal_x > 0 ? goal_x - x : x - goal_x;
  const double d = std::max(toward, kGoalLineStandOff);
  const double a1 = std::atan2(kHalfGoalWidth - y, d);
  const double a2 = std::atan2(-kHalfGoalWidth - y, d);
  return a1 - a2;
}

double OffensiveSensitivity(double x, double y) {
  const double spot = GoalOpeningAngle(kHalfLength, kHalfLength - 11.0, 0.0);
  return std::min(GoalOpeningAngle(kHalfLength, x, y) / spot, 1.0);
}

double DefensiveSensitivity(double x, double y) {
  const double spot = GoalOpeningAngle(-kHalfLength, -kHalfLength + 11.0, 0.0);
  return std::min(GoalOpeningAngle(-kHalfLength, x, y) / spot, kDefensiveCap);
}

double TackleProbability(double vx, double vy) {
  const double reach = vx > 0 ? kTackleDist : kTackleBackDist;
  if (reach <= 0) return 0.0;
  const double fail =
      std::pow(std::fabs(vx) / reach, kTackleExponent) + std::pow(std::fabs(vy) / kTackleWidth, kTackleExponent);
  return std::max(0.0, 1.0 - fail);
}

double TackleTarget(double vx, double vy) { return vx < kTackleMargin ? 0.0 : TackleProbability(vx, vy); }

double ControlChance(double delta, double min_cycles) {
  const double z = delta / (kControlSigma0 + kControlSigmaPerCycle * min_cycles);
  return 0.5 * std::erfc(-z / std::sqrt(2.0));
}

double MarkOutput(double threat, double deviation, double distance) {
  const double o = 0.1 + threat * std::exp(-deviation / 15.0) * std::exp(-distance / 10.0);
  return std::min(o, 1.1);
}

double BlockOutput(double threat, double deviation, double distance) {
  const double closeness = std::exp(-distance / 9.0);
  const double danger = 0.7 + 0.3 * threat;
  const double spot = 0.5 + 0.5 * std::exp(-deviation / 20.0);
  return 0.1 + 0.8 * closeness * danger * spot;
}

double FormationPriority(double sensitivity) {
  return kFormationFloor + 0.35 * std::clamp(sensitivity, 0.0, 1.0);
}

}  // namespace nettargets
