// The target formulas the networks are trained to: the shape the player's
// consumers rely on.
#include "tools/trainer/net_targets.h"

#include <gtest/gtest.h>

#include <cmath>

#include "runtime/field_param.h"

namespace {

using namespace nettargets;

// Ball positions of the formation checks in the ball's frame (y >= 0).
template <class F>
void ForBalls(F f) {
  for (double bx = -52.5; bx <= 52.51; bx += 3.5) {
    for (double by = 0; by <= 34.01; by += 3.4) f(bx, by);
  }
}

TEST(FormationTargets, LinesFollowTheBallInsideThePitch) {
  ForBalls([](double bx, double by) {
    for (double att = 0; att <= 1.0001; att += 0.05) {
      for (double c = 0; c <= 1.0001; c += 0.1) {
        const FramePoint d = DefensivePoint(bx, by, att, c);
        const FramePoint o = OffensivePoint(bx, by, att, c);
        EXPECT_LE(std::fabs(d.x), 50.0);
        EXPECT_LE(std::fabs(d.y), 32.0);
        EXPECT_LE(std::fabs(o.x), 50.0);
        EXPECT_LE(std::fabs(o.y), 32.0);
        // Nobody beyond 45; backs and midfielders not far ahead of the
        // ball, forwards at most 42 m (they wait up front as outlets).
        EXPECT_LE(o.x, 45.0);
        EXPECT_LE(o.x, bx + 42.0);
        if (att <= 0.55) EXPECT_LE(o.x, bx + 16.0) << att << " " << bx;
        // Backs keep goal-side of the ball while it is on the pitch.
        if (att <= 0.45 && bx > -45) {
          EXPECT_LT(d.x, bx) << att << " " << bx;
        }
        // Higher lines and lanes nearer the ball's flank further up and out.
        const FramePoint d_up = DefensivePoint(bx, by, att + 0.05, c);
        const FramePoint d_out = DefensivePoint(bx, by, att, c + 0.1);
        EXPECT_GE(d_up.x, d.x - 0.1);
        EXPECT_GT(d_out.y, d.y);
        const FramePoint o_out = OffensivePoint(bx, by, att, c + 0.1);
        EXPECT_GT(o_out.y, o.y);
      }
    }
  });
}

TEST(FormationTargets, TheTeamShiftsWithTheBallAndAttacksHigherAndWider) {
  const float* att = FieldParam::FP_attackness433;
  const float* left = FieldParam::FP_leftness433;
  ForBalls([&](double bx, double by) {
    double def_spread_lo = 1e9, def_spread_hi = -1e9, off_spread_lo = 1e9, off_spread_hi = -1e9;
    for (int i = 1; i < FieldParam::kPlayers; ++i) {  // field players
      const double c = 1.0 - left[i];                 // ball on the side y > 0
      const FramePoint d = DefensivePoint(bx, by, att[i], c);
      const FramePoint o = OffensivePoint(bx, by, att[i], c);
      // Further up with the ball, toward the ball's flank as it goes wide.
      EXPECT_GT(DefensivePoint(bx + 3, by, att[i], c).x, d.x);
      EXPECT_GT(DefensivePoint(bx, by + 3, att[i], c).y, d.y);
      EXPECT_GT(OffensivePoint(bx, by + 3, att[i], c).y, o.y);
      // Attack stands higher than defence.
      EXPECT_GT(o.x, d.x - 0.5) << i + 1 << " " << bx << " " << by;
      def_spread_lo = std::min(def_spread_lo, d.y);
      def_spread_hi = std::max(def_spread_hi, d.y);
      off_spread_lo = std::min(off_spread_lo, o.y);
      off_spread_hi = std::max(off_spread_hi, o.y);
    }
    EXPECT_GT(off_spread_hi - off_spread_lo, def_spread_hi - def_spread_lo) << bx << " " << by;
  });
  // The goalkeeper stays at its goal.
  ForBalls([&](double bx, double by) {
    EXPECT_LT(DefensivePoint(bx, by, att[0], 0.5).x, -44.0);
    EXPECT_LT(std::fabs(DefensivePoint(bx, by, att[0], 0.5).y), 7.0);
  });
}

TEST(SensitivityTargets, OpeningAngleAtTheLandmarks) {
  struct Case {
    double x, y, def, off;
    const char* what;
  };
  // Own goal at x = -52.5, the opponents' at 52.5.
  const Case cases[] = {
      {-41.5, 0, kDefensiveCap, 0.131, "own penalty spot: capped"},
      {-36, 0, 0.708, 0.139, "top of the own box, centre"},
      {0, 0, 0.234, 0.234, "centre spot"},
      {41.5, 0, 0.131, 1.0, "their penalty spot"},
      {36, 0, 0.139, 0.708, "top of their box, centre"},
      {-52.5, 10, 0.540, 0.116, "own goal line beside the post, seen from 3 m out"},
      {52.5, 34, 0.106, 0.033, "their corner"},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(DefensiveSensitivity(c.x, c.y), c.def, 0.002) << c.what;
    EXPECT_NEAR(OffensiveSensitivity(c.x, c.y), c.off, 0.002) << c.what;
    EXPECT_DOUBLE_EQ(DefensiveSensitivity(c.x, -c.y), DefensiveSensitivity(c.x, c.y)) << c.what;
  }
  // Rising toward the goal, falling toward the wings.
  for (double x = -52.5; x < 49.5; x += 1.5) {
    EXPECT_GT(OffensiveSensitivity(x + 1.5, 0), OffensiveSensitivity(x, 0) - 1e-12);
    EXPECT_LT(DefensiveSensitivity(x + 1.5, 0), DefensiveSensitivity(x, 0) + 1e-12);
    for (double y = 0; y < 34; y += 2) {
      EXPECT_LE(OffensiveSensitivity(x, y + 2), OffensiveSensitivity(x, y) + 1e-12);
      EXPECT_LE(DefensiveSensitivity(x, y + 2), DefensiveSensitivity(x, y) + 1e-12);
    }
  }
}

TEST(TackleTargets, TheServersRule) {
  struct Case {
    double vx, vy, rule, trained;
    const char* what;
  };
  const Case cases[] = {
      {1, 0, 1 - std::pow(0.5, 6), 1 - std::pow(0.5, 6), "one metre ahead"},
      {0.5, 1, 1 - std::pow(0.25, 6) - std::pow(0.8, 6), 1 - std::pow(0.25, 6) - std::pow(0.8, 6),
       "ahead and aside"},
      {2.1, 0, 0, 0, "beyond the reach"},
      {1, 1.3, 0, 0, "beyond the width"},
      {-0.5, 0, 0, 0, "behind: no back reach"},
      {0.03, 0, 1 - std::pow(0.015, 6), 0, "within the margin: trained as behind"},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(TackleProbability(c.vx, c.vy), c.rule, 1e-12) << c.what;
    EXPECT_NEAR(TackleTarget(c.vx, c.vy), c.trained, 1e-12) << c.what;
  }
}

TEST(ControlTargets, FasterSideWinsMoreSurelyWhenTheBallIsNear) {
  EXPECT_DOUBLE_EQ(ControlChance(0, 0), 0.5);
  EXPECT_DOUBLE_EQ(ControlChance(0, 30), 0.5);
  EXPECT_NEAR(ControlChance(1, 0), 0.841345, 1e-6);  // one sigma
  EXPECT_NEAR(ControlChance(2, 5), 0.841345, 1e-6);  // sigma 2 at five cycles
  EXPECT_GT(ControlChance(3, 2), ControlChance(3, 20));
  EXPECT_GT(ControlChance(4, 10), ControlChance(2, 10));
}

TEST(PriorityTargets, MarkBlockAndFormationWorkTogether) {
  auto priority = [](double o) { return (o - 0.1) * 1.25; };
  // Holding the formation is never dropped (jobs below 0.4 are).
  for (double s = -0.2; s <= 1.2; s += 0.01) {
    EXPECT_GE(FormationPriority(s), kFormationFloor);
    EXPECT_LE(FormationPriority(s), 0.8 + 1e-12);
  }
  // A threatening opponent close to a defender near his spot is worth
  // marking rather than holding a middling spot; a far one is dropped.
  EXPECT_GT(priority(MarkOutput(0.9, 3, 2)), FormationPriority(0.5));
  EXPECT_LT(priority(MarkOutput(0.9, 3, 15)), 0.4);
  EXPECT_LT(priority(MarkOutput(0.9, 25, 2)), 0.4);
  EXPECT_LE(MarkOutput(1.2, 0, 0), 1.1);
  // Blocking is about closeness: a harmless controller a metre away beats a
  // dangerous one five metres away, and the nearest blocker joins the block
  // list (0.4) even with no threat.
  EXPECT_GT(BlockOutput(0, 5, 1), BlockOutput(1, 5, 5));
  EXPECT_GE(priority(BlockOutput(0, 5, 1)), 0.4);
  EXPECT_LT(priority(BlockOutput(1, 5, 10)), 0.4);
}

}  // namespace
