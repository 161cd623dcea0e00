#pragma once

// The hand-designed functions that the player's ten networks are trained to
// reproduce, in the units their consumers think in (metres, cycles,
// probabilities, priorities). The trainer maps network inputs to these
// arguments and the results to network outputs; the tests map them the way
// the player does. tools/trainer/README.md states every formula.
namespace nettargets {

// Half the pitch length and width.
constexpr double kHalfLength = 52.5;
constexpr double kHalfWidth = 34.0;
// Half the goal width (goal_width 14.02).
constexpr double kHalfGoalWidth = 7.01;

// A formation point in the ball's frame: x along the pitch, y across it with
// the ball at y >= 0 and positive y pointing to the ball's side.
struct FramePoint {
  double x;
  double y;
};

// Where a player with this attackness and side value c (1 on the ball's
// flank, 0 on the far flank) stands while the opponents have the ball at
// (ball_x, ball_side_y), ball_side_y = |ball y| >= 0.
FramePoint DefensivePoint(double ball_x, double ball_side_y, double attackness, double c);
// The same while the own team has the ball: higher and wider.
FramePoint OffensivePoint(double ball_x, double ball_side_y, double attackness, double c);

// Opening angle (radians, 0 when the goal mouth cannot be seen from the
// front) of the goal on the line x = goal_x, seen from (x, y); points within
// kGoalLineStandOff of the line (or behind it) see it as from that distance.
double GoalOpeningAngle(double goal_x, double x, double y);
constexpr double kGoalLineStandOff = 3.0;

// Danger of a point for the opponents' goal: its opening angle relative to
// that at the penalty spot, at most 1.
double OffensiveSensitivity(double x, double y);
// The same for the own goal, at most kDefensiveCap.
double DefensiveSensitivity(double x, double y);
// Kept below 1 so that the fitted net never reaches 1: consumers take the
// square root of 1 - s.
constexpr double kDefensiveCap = 0.96;

// Tackle success probability with the ball at (vx, vy) in the tackler's body
// frame (vx ahead), by the server's rule with its default parameters.
double TackleProbability(double vx, double vy);
constexpr double kTackleDist = 2.0;
constexpr double kTackleBackDist = 0.0;
constexpr double kTackleWidth = 1.25;
constexpr double kTackleExponent = 6.0;
// What the tackle net is trained to: the server's rule, except that a ball
// less than kTackleMargin ahead counts as behind. The net's step from 0 to
// the full rate then lies just in front of the tackler, so a ball level
// with or behind him never reads as tackleable.
double TackleTarget(double vx, double vy);
constexpr double kTackleMargin = 0.05;

// Chance that the side that needs delta fewer cycles (delta >= 0) gets the
// ball when the faster side needs min_cycles.
double ControlChance(double delta, double min_cycles);
constexpr double kControlSigma0 = 1.0;
constexpr double kControlSigmaPerCycle = 0.2;

// Raw network outputs of the defence priorities. deviation and distance are
// the networks' second and third inputs times deviation_max (45), that is
// the distances as the consumer feeds them.
double MarkOutput(double threat, double deviation, double distance);
double BlockOutput(double threat, double deviation, double distance);
// The formation job's priority from the defensive sensitivity of the
// defender's formation point; used unscaled and never below kFormationFloor.
double FormationPriority(double sensitivity);
constexpr double kFormationFloor = 0.45;

}  // namespace nettargets
