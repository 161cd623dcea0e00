#include "tools/trainer/net_catalogue.h"

#include <cstring>
#include <vector>

#include "base/utils.h"
#include "tools/trainer/net_targets.h"

namespace {

using nettargets::kHalfLength;
using nettargets::kHalfWidth;

double uniform(double lo, double hi) { return lo + (hi - lo) * random0_1(); }

// Half of the draws take the values the role tables use, so the fit is best
// where the players are.
double roleAttackness() {
  static const double kRoles[] = {0.05, 0.1, 0.2, 0.3, 0.45, 0.55, 0.7, 0.8, 0.9};
  if (random0_1() < 0.5) return kRoles[static_cast<int>(random0_1() * 9) % 9];
  return uniform(-0.03, 1.03);
}
double roleSide() {
  if (random0_1() < 0.5) return 0.1 * (1 + static_cast<int>(random0_1() * 9) % 9);
  return uniform(-0.03, 1.03);
}

// Every input is drawn a little beyond the range the player gives it, so
// that no value the player uses (a ball on the middle line, equal cycles, a
// distance of zero) lies on the edge of what the fit has seen.
//
// Formation inputs: the ball's x / L within +-x_reach, its side coordinate
// from y_from to y_to, attackness, side.
void drawFormation(double* in, double x_reach, double y_from, double y_to) {
  in[0] = uniform(-x_reach, x_reach);
  in[1] = uniform(y_from, y_to);
  in[2] = roleAttackness();
  in[3] = roleSide();
}

// The defensive net sees the ball clamped to the pitch, in the frame where
// it lies at y >= 0: inputs (x / L, |y| / W, attackness, side).
void drawDefense(double* in) { drawFormation(in, 1.05, -0.05, 1.05); }
void wantDefense(const double* in, double* out) {
  const auto p = nettargets::DefensivePoint(in[0] * kHalfLength, in[1] * kHalfWidth, in[2], in[3]);
  out[0] = p.x / kHalfLength;
  out[1] = p.y / kHalfWidth;
}

// The offensive net sees the ball unclamped, in the frame where it lies at
// y <= 0 and negative y points to the ball's side: inputs (x / L, -|y| / W,
// attackness, side).
void drawOffense(double* in) { drawFormation(in, 1.1, -1.1, 0.05); }
void wantOffense(const double* in, double* out) {
  const auto p = nettargets::OffensivePoint(in[0] * kHalfLength, -in[1] * kHalfWidth, in[2], in[3]);
  out[0] = p.x / kHalfLength;
  out[1] = -p.y / kHalfWidth;
}

// Sensitivities: a third of the draws near the goal that matters (x from
// near_from to near_to), where the value changes fastest.
void drawSensitivity(double* in, double near_from, double near_to, double y_scale) {
  if (random0_1() < 0.33) {
    in[0] = uniform(near_from, near_to) / 52.5;
    in[1] = uniform(-2.0, 25.0) / y_scale;
  } else {
    in[0] = uniform(-1.05, 1.05);
    in[1] = uniform(-0.05, 1.05);
  }
}
void drawOffSensitivity(double* in) { drawSensitivity(in, 25.0, 55.0, 35.0); }
void drawDefSensitivity(double* in) { drawSensitivity(in, -55.0, -25.0, 34.0); }

// The player reads s = o * 0.5 * 1.111 + 0.5.
void wantOffSensitivity(const double* in, double* out) {
  const double s = nettargets::OffensiveSensitivity(in[0] * 52.5, in[1] * 35.0);
  out[0] = (s - 0.5) / (0.5 * 1.111);
}

// The player reads s = (o - 0.1) * 1.25.
void wantDefSensitivity(const double* in, double* out) {
  const double s = nettargets::DefensiveSensitivity(in[0] * 52.5, in[1] * 34.0);
  out[0] = s / 1.25 + 0.1;
}

// Tackle: inputs ((vx + 3) / 6, (vy + 3) / 6), most draws where the ball can
// be tackled or just behind.
void drawTackle(double* in) {
  double vx, vy;
  if (random0_1() < 0.6) {
    vx = uniform(-0.6, 2.4);
    vy = uniform(-1.6, 1.6);
  } else {
    vx = uniform(-3.3, 3.3);
    vy = uniform(-3.3, 3.3);
  }
  in[0] = (vx + 3.0) / 6.0;
  in[1] = (vy + 3.0) / 6.0;
}
void wantTackle(const double* in, double* out) {
  out[0] = nettargets::TackleTarget(in[0] * 6.0 - 3.0, in[1] * 6.0 - 3.0);
}
// The rate has sharp edges: it drops to zero as the ball passes behind the
// tackler, and falls steeply near the reach ahead and to the sides. The
// first four hidden units start as those edges (a box that the fit then
// rounds); the other units start small.
void setEdge(BPN& net, int unit, int input, double at, double steepness) {
  // tanh(steepness * (v - at)) with v = 6 * in - 3; a negative steepness
  // falls at the edge.
  std::vector<REAL>& w = net.Layers[1].Weight[unit];
  w.assign(w.size(), 0.0);
  w[0] = -steepness * (3.0 + at);
  w[1 + input] = 6.0 * steepness;
}
void prepareTackle(BPN& net) {
  setEdge(net, 1, 0, nettargets::kTackleMargin, 25.0);
  setEdge(net, 2, 0, 1.8, -6.0);
  setEdge(net, 3, 1, 1.1, -8.0);
  setEdge(net, 4, 1, -1.1, 8.0);
  // The second layer's first unit is their conjunction: inside all four
  // edges its sum is 16 - 12 = 4, outside one it is -4.
  std::vector<REAL>& inside = net.Layers[2].Weight[1];
  inside.assign(inside.size(), 0.0);
  inside[0] = -12.0;
  for (int unit = 1; unit <= 4; ++unit) inside[unit] = 4.0;
  std::vector<REAL>& out = net.Layers[3].Weight[1];
  out[0] = 0.0;
  out[1] = 5.0;
}

// Ball control: inputs (|my - their| / 10, min(my, their) / 10), denser at
// few cycles.
void drawControl(double* in) {
  const double u = random0_1();
  const double v = random0_1();
  in[0] = 6.05 * u * u - 0.05;
  in[1] = 12.05 * v * v - 0.05;
}
void wantControl(const double* in, double* out) {
  out[0] = nettargets::ControlChance(in[0] * 10.0, in[1] * 10.0);
}

// Defence priorities: inputs (threat, deviation / 45, distance / 45).
void drawPriority(double* in) {
  const double u = random0_1();
  const double v = random0_1();
  in[0] = uniform(-0.1, 1.1);
  in[1] = 1.22 * u * u - 0.02;
  in[2] = 1.22 * v * v - 0.02;
}
void wantMark(const double* in, double* out) {
  out[0] = nettargets::MarkOutput(in[0], in[1] * 45.0, in[2] * 45.0);
}
void wantBlock(const double* in, double* out) {
  out[0] = nettargets::BlockOutput(in[0], in[1] * 45.0, in[2] * 45.0);
}

// Formation priority: one input, the defensive sensitivity, which the
// player can only produce within (-0.125, 1.125).
void drawFormationPriority(double* in) { in[0] = uniform(-0.3, 1.3); }
void wantFormationPriority(const double* in, double* out) {
  out[0] = nettargets::FormationPriority(in[0]);
}

}  // namespace

// file, layers, units, activations, seed, samples, starts, iterations,
// first weight range, weight penalty, draw, want, prepare
const NetSpec kNetCatalogue[kNumNets] = {
    {"FMDefenseweight", 4, {4, 14, 6, 2}, {tansig, tansig, tansig}, 101, 1200, 3, 180, 1.0, 3e-5,
     drawDefense, wantDefense, nullptr},
    {"FMOffenseweight", 4, {4, 14, 6, 2}, {tansig, tansig, tansig}, 102, 1200, 3, 180, 1.0, 3e-5,
     drawOffense, wantOffense, nullptr},
    {"OffSenweight", 4, {2, 14, 8, 1}, {tansig, tansig, tansig}, 103, 1400, 3, 180, 2.0, 3e-5,
     drawOffSensitivity, wantOffSensitivity, nullptr},
    {"DF_Senweight", 4, {2, 14, 8, 1}, {tansig, tansig, tansig}, 104, 1400, 3, 180, 2.0, 3e-5,
     drawDefSensitivity, wantDefSensitivity, nullptr},
    {"tracklesuccrateweights", 4, {2, 14, 8, 1}, {tansig, tansig, logsig}, 105, 1800, 1, 200, 0.5, 1e-6,
     drawTackle, wantTackle, prepareTackle},
    {"CBweight", 3, {2, 20, 1}, {tansig, logsig}, 106, 1200, 2, 150, 2.0, 1e-6, drawControl, wantControl,
     nullptr},
    {"Mark_weight", 3, {3, 20, 1}, {tansig, purelin}, 107, 1500, 2, 200, 2.0, 1e-6, drawPriority, wantMark,
     nullptr},
    {"Block_weight", 3, {3, 20, 1}, {tansig, logsig}, 108, 1500, 2, 200, 2.0, 1e-6, drawPriority, wantBlock,
     nullptr},
    {"fmpriority", 3, {1, 12, 1}, {tansig, logsig}, 109, 400, 2, 150, 2.0, 1e-6, drawFormationPriority,
     wantFormationPriority, nullptr},
    {"presspriorityweights", 3, {3, 20, 1}, {tansig, logsig}, 110, 1500, 2, 200, 2.0, 1e-6, drawPriority,
     wantBlock, nullptr},
};

const NetSpec* FindNet(const char* file) {
  for (const NetSpec& entry : kNetCatalogue) {
    if (std::strcmp(entry.file, file) == 0) return &entry;
  }
  return nullptr;
}
