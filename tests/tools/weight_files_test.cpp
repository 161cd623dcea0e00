// The committed weight files, loaded by the player's loader and read the
// way the player reads them, against their targets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "learning/bpn.h"
#include "runtime/field_param.h"
#include "tests/support/test_paths.h"
#include "tools/trainer/net_targets.h"
#include "worldmodel/field.h"
#include "worldmodel/formation.h"

namespace {

constexpr double L = 52.5;
constexpr double W = 34.0;

std::string DataFile(const char* name) { return testsupport::SourcePath(std::string("data/") + name); }

// Loads a committed file with the counts the player evaluates it with.
void Load(BPN& net, const char* name, int inputs, int outputs) {
  ASSERT_TRUE(net.RestoreNet(DataFile(name).c_str())) << name;
  ASSERT_EQ(net.INPUT_SIZE, inputs) << name;
  ASSERT_EQ(net.OUTPUT_SIZE, outputs) << name;
}

// One output of a net; not a number when the net refuses the counts.
double Eval(BPN& net, const double* in, int inputs) {
  double out = NAN;
  net.SimulateNet(in, inputs, &out, 1);
  return out;
}

// The largest error over a probe grid and where it occurred; printed so
// that a run shows how close each net comes to its bound.
struct Worst {
  explicit Worst(const char* w) : what(w) {}

  const char* what;
  double error = 0;
  std::string where;

  void Add(double e, const char* format, double a, double b, double c = 0, double d = 0) {
    if (!(e <= error)) {  // a not-a-number counts as worst
      error = e;
      char buf[128];
      std::snprintf(buf, sizeof buf, format, a, b, c, d);
      where = buf;
    }
  }
  void Report(double bound) const {
    std::printf("[ measured ] %-38s %.4f (bound %.4f) at %s\n", what, error, bound, where.c_str());
  }
};

// ---------------------------------------------------------------------------
// The player's reading of each net.

struct Point {
  double x, y;
};

// Defensive point: the ball clamped to the pitch; inputs x / L, |y| / W,
// attackness, leftness when y < 0 else 1 - leftness; result (o0 L, o1 W)
// when y > 0, else (o0 L, -o1 W).
Point DefensivePoint(BPN& net, double a, double leftness, double bx, double by) {
  bx = std::clamp(bx, -L, L);
  by = std::clamp(by, -W, W);
  const double in[4] = {bx / L, std::fabs(by) / W, a, by < 0 ? leftness : 1 - leftness};
  double out[2] = {NAN, NAN};
  net.SimulateNet(in, 4, out, 2);
  return {out[0] * L, by > 0 ? out[1] * W : -out[1] * W};
}

// Offensive point: the ball unclamped; inputs x / L, -|y| / W, attackness,
// leftness when y < 0 else 1 - leftness; o1 negated when y > 0; result
// (o0 L, o1 W).
Point OffensivePoint(BPN& net, double a, double leftness, double bx, double by) {
  const double in[4] = {bx / L, -std::fabs(by) / W, a, by < 0 ? leftness : 1 - leftness};
  double out[2] = {NAN, NAN};
  net.SimulateNet(in, 4, out, 2);
  if (by > 0) out[1] = -out[1];
  return {out[0] * L, out[1] * W};
}

// The targets in the same frame; the ball is off the middle line in every
// probe (a ball exactly on it is read inconsistently by the stated mapping).
Point DefensiveTarget(double a, double leftness, double bx, double by) {
  bx = std::clamp(bx, -L, L);
  by = std::clamp(by, -W, W);
  const auto p = nettargets::DefensivePoint(bx, std::fabs(by), a, by < 0 ? leftness : 1 - leftness);
  return {p.x, by < 0 ? -p.y : p.y};
}
Point OffensiveTarget(double a, double leftness, double bx, double by) {
  const auto p = nettargets::OffensivePoint(bx, std::fabs(by), a, by < 0 ? leftness : 1 - leftness);
  return {p.x, by < 0 ? -p.y : p.y};
}

double DefensiveSensitivity(BPN& net, double x, double y) {
  const double in[2] = {x / 52.5, std::fabs(y) / 34};
  return (Eval(net, in, 2) - 0.1) * 1.25;
}
double OffensiveSensitivity(BPN& net, double x, double y) {
  const double in[2] = {x / 52.5, std::fabs(y) / 35};
  return Eval(net, in, 2) * 0.5 * 1.111 + 0.5;
}

// Tackle success rate, the ball at v in the body frame.
double TackleRate(BPN& net, double vx, double vy) {
  const double in[2] = {(vx + 3) / 6, (vy + 3) / 6};
  return Eval(net, in, 2);
}

// The control chance of the side that needs fewer cycles: max(o, 0.5).
double ControlChance(BPN& net, double my, double their) {
  const double in[2] = {std::fabs(my - their) / 10, std::fabs(std::min(my, their)) / 10};
  return std::max(Eval(net, in, 2), 0.5);
}

// The defence priorities' raw outputs for (threat, deviation, distance).
double PriorityOutput(BPN& net, double threat, double deviation, double distance) {
  const double in[3] = {threat, deviation / 45, distance / 45};
  return Eval(net, in, 3);
}

// ---------------------------------------------------------------------------

TEST(WeightFiles, LoadWithThePlayersCountsAndFitTheLoader) {
  struct Case {
    const char* file;
    int inputs, outputs;
  };
  const Case cases[] = {
      {"FMDefenseweight", 4, 2}, {"FMOffenseweight", 4, 2},        {"OffSenweight", 2, 1},
      {"DF_Senweight", 2, 1},    {"tracklesuccrateweights", 2, 1}, {"CBweight", 2, 1},
      {"Mark_weight", 3, 1},     {"Block_weight", 3, 1},           {"fmpriority", 1, 1},
      {"presspriorityweights", 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_LE(testsupport::ReadFile(DataFile(c.file)).size(), 1999u);
    BPN net;
    Load(net, c.file, c.inputs, c.outputs);
    const double in[4] = {0.5, 0.5, 0.5, 0.5};
    double out[2] = {NAN, NAN};
    EXPECT_EQ(net.SimulateNet(in, c.inputs, out, c.outputs), c.outputs);
    for (int k = 0; k < c.outputs; ++k) EXPECT_TRUE(std::isfinite(out[k]));
  }
}

// Every (attackness, leftness) pair of the role tables.
std::vector<std::pair<double, double>> RolePairs() {
  const float* tables[][2] = {
      {FieldParam::FP_attackness433, FieldParam::FP_leftness433},
      {FieldParam::FP_attackness424, FieldParam::FP_leftness424},
      {FieldParam::FP_attackness424f, FieldParam::FP_leftness424f},
      {FieldParam::FP_attackness523, FieldParam::FP_leftness523},
      {FieldParam::FP_attackness703, FieldParam::FP_leftness703},
      {FieldParam::FP_attackness721, FieldParam::FP_leftness721},
      {FieldParam::FP_attackness1000, FieldParam::FP_leftness1000},
  };
  std::vector<std::pair<double, double>> pairs;
  for (const auto& t : tables) {
    for (int i = 0; i < FieldParam::kPlayers; ++i) {
      const std::pair<double, double> p{t[0][i], t[1][i]};
      if (std::find(pairs.begin(), pairs.end(), p) == pairs.end()) pairs.push_back(p);
    }
  }
  // The raised attackness of a midfielder near the ball.
  for (double l : {0.3, 0.5, 0.7}) pairs.emplace_back(0.8, l);
  return pairs;
}

TEST(WeightFiles, FormationPointsFollowTheirTargets) {
  BPN defense, offense;
  Load(defense, "FMDefenseweight", 4, 2);
  Load(offense, "FMOffenseweight", 4, 2);
  const auto roles = RolePairs();
  constexpr double kBound = 1.5;     // metres, the roles of the tables
  constexpr double kBoundAny = 2.5;  // metres, any attackness and leftness
  Worst def{"defensive formation (m)"}, off{"offensive formation (m)"};
  Worst def_any{"defensive formation, any role (m)"}, off_any{"offensive formation, any role (m)"};
  const char* at = "attackness %.2f leftness %.2f ball (%.2f, %.2f)";
  // Ball positions over and slightly beyond the pitch, never on y = 0.
  const double side_ys[] = {0.5, 3, 6, 10, 14, 18, 22, 26, 30, 34, 36};
  for (double bx = -55.125; bx <= 55.2; bx += 5.25) {
    for (double abs_y : side_ys) {
      for (double by : {-abs_y, abs_y}) {
        for (const auto& [a, l] : roles) {
          const Point d = DefensivePoint(defense, a, l, bx, by);
          const Point dt = DefensiveTarget(a, l, bx, by);
          const Point o = OffensivePoint(offense, a, l, bx, by);
          const Point ot = OffensiveTarget(a, l, bx, by);
          def.Add(std::hypot(d.x - dt.x, d.y - dt.y), at, a, l, bx, by);
          off.Add(std::hypot(o.x - ot.x, o.y - ot.y), at, a, l, bx, by);
        }
        for (double a = 0; a <= 1.0001; a += 0.05) {
          for (double l = 0; l <= 1.0001; l += 0.1) {
            const Point d = DefensivePoint(defense, a, l, bx, by);
            const Point dt = DefensiveTarget(a, l, bx, by);
            const Point o = OffensivePoint(offense, a, l, bx, by);
            const Point ot = OffensiveTarget(a, l, bx, by);
            def_any.Add(std::hypot(d.x - dt.x, d.y - dt.y), at, a, l, bx, by);
            off_any.Add(std::hypot(o.x - ot.x, o.y - ot.y), at, a, l, bx, by);
            for (const Point p : {d, o}) {
              EXPECT_LE(std::fabs(p.x), L) << a << " " << l << " " << bx << " " << by;
              EXPECT_LE(std::fabs(p.y), W) << a << " " << l << " " << bx << " " << by;
            }
          }
        }
      }
    }
  }
  def.Report(kBound);
  off.Report(kBound);
  def_any.Report(kBoundAny);
  off_any.Report(kBoundAny);
  EXPECT_LE(def.error, kBound);
  EXPECT_LE(off.error, kBound);
  EXPECT_LE(def_any.error, kBoundAny);
  EXPECT_LE(off_any.error, kBoundAny);
}

// How far the sensitivity networks may stray from the opening angle.
constexpr double kSensitivityBound = 0.05;

TEST(WeightFiles, SensitivitiesFollowTheOpeningAngle) {
  BPN def_net, off_net;
  Load(def_net, "DF_Senweight", 2, 1);
  Load(off_net, "OffSenweight", 2, 1);
  constexpr double kBound = kSensitivityBound;
  Worst def{"defensive sensitivity"}, off{"offensive sensitivity"}, highest{"defensive sensitivity, highest"};
  highest.error = -1;
  for (double x = -55; x <= 55.01; x += 0.5) {
    for (double y = -35; y <= 35.01; y += 0.5) {
      const double d = DefensiveSensitivity(def_net, x, y);
      const double o = OffensiveSensitivity(off_net, x, y);
      highest.Add(d, "(%.1f, %.1f)", x, y);
      if (std::fabs(x) > L || std::fabs(y) > W) continue;
      def.Add(std::fabs(d - nettargets::DefensiveSensitivity(x, y)), "(%.1f, %.1f)", x, y);
      off.Add(std::fabs(o - nettargets::OffensiveSensitivity(x, y)), "(%.1f, %.1f)", x, y);
    }
  }
  def.Report(kBound);
  off.Report(kBound);
  highest.Report(1.0);
  EXPECT_LE(def.error, kBound);
  EXPECT_LE(off.error, kBound);
  // Consumers take the square root of 1 - s, over and around the pitch.
  EXPECT_LT(highest.error, 1.0);
}

TEST(WeightFiles, TackleRateFollowsTheServerRule) {
  BPN net;
  Load(net, "tracklesuccrateweights", 2, 1);
  constexpr double kBound = 0.05;
  Worst rate{"tackle rate, |vx| >= 0.1"}, behind{"tackle rate, ball behind, highest"};
  for (double vx = -2.5; vx <= 2.501; vx += 0.025) {
    for (double vy = -2.5; vy <= 2.501; vy += 0.025) {
      const double r = TackleRate(net, vx, vy);
      if (vx <= 0) behind.Add(r, "v (%.3f, %.3f)", vx, vy);
      // The step where the ball passes behind the tackler.
      if (std::fabs(vx) < 0.1) continue;
      rate.Add(std::fabs(r - nettargets::TackleProbability(vx, vy)), "v (%.3f, %.3f)", vx, vy);
    }
  }
  rate.Report(kBound);
  behind.Report(0.5);
  EXPECT_LE(rate.error, kBound);
  // Below every tackle threshold of the player (0.75 and up).
  EXPECT_LT(behind.error, 0.5);
}

TEST(WeightFiles, ControlChanceFollowsItsTarget) {
  BPN net;
  Load(net, "CBweight", 2, 1);
  constexpr double kBound = 0.02;
  Worst chance{"control chance"};
  for (double my = 0; my <= 80; my += 0.5) {
    for (double their = 0; their <= 80; their += 0.5) {
      const double want = nettargets::ControlChance(std::fabs(my - their), std::min(my, their));
      chance.Add(std::fabs(ControlChance(net, my, their) - want), "cycles %.1f and %.1f", my, their);
    }
  }
  chance.Report(kBound);
  EXPECT_LE(chance.error, kBound);
}

TEST(WeightFiles, DefencePrioritiesFollowTheirTargets) {
  BPN mark_net, block_net, press_net, formation_net;
  Load(mark_net, "Mark_weight", 3, 1);
  Load(block_net, "Block_weight", 3, 1);
  Load(press_net, "presspriorityweights", 3, 1);
  Load(formation_net, "fmpriority", 1, 1);
  constexpr double kBound = 0.02;
  Worst mark{"mark output"}, block{"block output"}, press{"press output"};
  const char* at = "threat %.2f deviation %.0f distance %.0f";
  for (double t = 0; t <= 1.0001; t += 0.05) {
    for (double dev = 0; dev <= 50.01; dev += 1) {
      for (double dist = 0; dist <= 50.01; dist += 1) {
        const double b = nettargets::BlockOutput(t, dev, dist);
        mark.Add(std::fabs(PriorityOutput(mark_net, t, dev, dist) - nettargets::MarkOutput(t, dev, dist)), at, t,
                 dev, dist);
        block.Add(std::fabs(PriorityOutput(block_net, t, dev, dist) - b), at, t, dev, dist);
        press.Add(std::fabs(PriorityOutput(press_net, t, dev, dist) - b), at, t, dev, dist);
      }
    }
  }
  Worst formation{"formation priority"};
  double lowest = 1, lowest_at = 0;
  // The sensitivity (o - 0.1) * 1.25 of a logsig output lies in (-0.125, 1.125).
  for (double s = -0.125; s <= 1.1251; s += 0.005) {
    const double o = Eval(formation_net, &s, 1);
    formation.Add(std::fabs(o - nettargets::FormationPriority(s)), "sensitivity %.3f", s, 0);
    if (!(o >= lowest)) {
      lowest = o;
      lowest_at = s;
    }
  }
  mark.Report(kBound);
  block.Report(kBound);
  press.Report(kBound);
  formation.Report(kBound);
  std::printf("[ measured ] %-38s %.4f (bound 0.4200) at sensitivity %.3f\n", "formation priority, lowest", lowest,
              lowest_at);
  EXPECT_LE(mark.error, kBound);
  EXPECT_LE(block.error, kBound);
  EXPECT_LE(press.error, kBound);
  EXPECT_LE(formation.error, kBound);
  // Jobs below 0.4 are dropped; holding the formation is everyone's fallback.
  EXPECT_GE(lowest, 0.42);
}

// The player's own readers give what the readings above give, so the
// bounds hold for the player too.
TEST(WeightFiles, ThePlayersReadersAgree) {
  Formation formation;
  Load(formation.FMDefenseNet, "FMDefenseweight", 4, 2);
  Load(formation.FMOffenseNet, "FMOffenseweight", 4, 2);
  BPN defense, offense;
  Load(defense, "FMDefenseweight", 4, 2);
  Load(offense, "FMOffenseweight", 4, 2);
  Field field;
  Load(field.DF_SensitivityNet, "DF_Senweight", 2, 1);
  Load(field.OffSensitivityNet, "OffSenweight", 2, 1);
  constexpr double kFloat = 1e-3;  // the player computes in single precision
  for (double bx = -56; bx <= 56; bx += 7) {
    for (double by = -36.5; by <= 36.6; by += 7.3) {  // never on y = 0
      const Vector ball(static_cast<float>(bx), static_cast<float>(by));
      for (const auto& [a, l] : RolePairs()) {
        const Vector d = formation.GetDefensivePoint(static_cast<float>(a), static_cast<float>(l), ball);
        const Point dm = DefensivePoint(defense, static_cast<float>(a), static_cast<float>(l), ball.x, ball.y);
        EXPECT_NEAR(d.x, dm.x, kFloat);
        EXPECT_NEAR(d.y, dm.y, kFloat);
        const Vector o = formation.GetOffensivePoint(static_cast<float>(a), static_cast<float>(l), ball);
        const Point om = OffensivePoint(offense, static_cast<float>(a), static_cast<float>(l), ball.x, ball.y);
        EXPECT_NEAR(o.x, om.x, kFloat);
        EXPECT_NEAR(o.y, om.y, kFloat);
      }
      // The sensitivities as the player reads them, against the opening
      // angle they were trained to (not against a restatement of the
      // reader): within the fit's bound on the pitch, below 1 off it.
      const float def_s = field.GetDefensiveSensitivity(ball);
      const float off_s = field.GetOffensiveSensitivity(ball);
      if (std::fabs(bx) <= L && std::fabs(by) <= W) {
        EXPECT_NEAR(def_s, nettargets::DefensiveSensitivity(bx, by), kSensitivityBound + kFloat) << bx << " " << by;
        EXPECT_NEAR(off_s, nettargets::OffensiveSensitivity(bx, by), kSensitivityBound + kFloat) << bx << " " << by;
      }
      EXPECT_LT(def_s, 1.0f) << bx << " " << by;
    }
  }
}

}  // namespace
