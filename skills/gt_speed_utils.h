#pragma once

#include <cstdint>

#include "base/line.h"
#include "base/ray.h"
#include "base/vector.h"

// The ball-reach calculus: a kicked ball that slows down geometrically, and a
// player that runs at a constant top speed and touches the ball within a
// reach radius. A base without data whose operations work on two class-wide
// values, the reach radius and running speed of the player selected last
// (set_intercept_param); the interception calculator, the pass search, the
// shot evaluation and the goalkeeper inherit it to reach these operations.
//
// Positions are given in the frame of the ball's course: origin at the ball
// at the kick, x along its direction of motion, y the lateral offset (only
// |y| matters).
//
// With d the ball decay, s the ball's speed, v = max_speed, k = kick_area:
//   the ball's distance after n cycles  B(n) = s (1 - d^n) / (1 - d),
//   the player meets the ball after n cycles when it lies within v n + k.
class GT_speed_utils {
 public:
  // Bits of calc_interception_solution, and the entry each one fills.
  static constexpr std::uint8_t kClosestBit = 1;  // entry 0: the first meeting
  static constexpr std::uint8_t kMiddleBit = 2;   // entry 1: the ball escapes ahead
  static constexpr std::uint8_t kLastBit = 4;     // entry 2: caught for good from behind

  static float kick_area;
  static float max_speed;
  static double log_ball_decay;

  GT_speed_utils() = default;

  // The class-wide values from the parameters, once they are final.
  static void Initialize();
  static void set_intercept_param(float kickable_area, float player_max_speed);
  static float Player_Intercept_Speed();
  static float Player_kickable_area();

  // The course point past which the player is hardest to pass: 100 for a
  // player behind the kick point, ServerParam::pitch_diameter when the
  // iteration does not settle.
  static float calc_peakpoint(Vector pos);
  // The ball speed that brings the ball to t exactly when the player gets
  // there (a faster ball passes); ClientParam::infinite_speed caps it and is
  // the answer when the player is already there. cycles gets the player's
  // cycles (0 when already there).
  static float calc_spottingspeed(Vector pos, float t, float& cycles, int addcycle);
  static float calc_spottingspeed(Vector pos, float t, int addcycle);
  // The speed to get past the player up to course length t.
  static float calc_goingthroughspeed(Vector pos, float t);
  // The goalkeeper's forms: always at least 1.01 cycles, no within-reach case.
  static float calc_goalie_spottingspeed(Vector pos, float t);
  static float calc_goalie_goingthroughspeed(Vector pos, float t);

  // The moments the player can meet a ball of speed ballspeed; inf holds
  // three entries (x = ball distance along the course, y = cycles) and gets
  // those whose bit is in the result. With onlyclosest the search stops
  // after a closest solution, and otherwise entry 0 gets the best other one.
  static std::uint8_t calc_interception_solution(const Vector& startpoint, float ballspeed, Vector* inf,
                                                 bool onlyclosest);
  // (ball distance, cycles) of the closest usable solution.
  static Vector calc_closest_it_cycles(const Vector& startpoint, float ballspeed);
  // The entry of the first bit set, closest first; 0 when none.
  static int get_closest_it_index(std::uint8_t state);

  // The going-through speed along a course up to where it meets pline.
  static float calc_goingthroughspeed(Ray& ballcourse, const Vector& opp, const Line& pline);
  // The peak point when the ball's slow-down is d raised to the distance.
  static float calc_peakpoint_criver(Vector pos);
  // A bisection for the course interval in which the ball stops arriving
  // first; inf_sup gets (lower, upper).
  static bool calc_interception_solution(Vector startpoint, float ballspeed, Vector& inf_sup);

 protected:
  // B(n) for a possibly fractional n.
  static float ballTravel(float ballspeed, float cycles);
};
