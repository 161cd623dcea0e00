#pragma once

#include "base/ray.h"
#include "base/vector.h"
#include "skills/gt_speed_utils.h"
#include "skills/interception_info.h"

// Results of the no-turn crossing test.
enum IT_test_res {
  IT_test_beyond = 0,       // the player does not meet the ball where the courses cross
  IT_test_ok = 1,           // it does; the record holds the plan
  IT_test_not_desired = 2,  // the ball is still too far: waiting would be better
};

// The interception calculator: the reach parameters of one player at a time
// (loaded by the interception module before each estimate) and the
// estimates that fill that player's interception record from the ball's and
// the player's positions and velocities:
//   - the far-ball estimate (getinterceptioninfo): one cycle of look-ahead,
//     then the closest meeting of the ball-reach calculus, in whole cycles;
//   - the close-ball search (getcloseballinterceptioninfo): a cycle by cycle
//     simulation of the server's movement over at most five cycles, dashing
//     straight on, backwards, or after one turn;
//   - the no-turn crossing test (interception_test).
// Vectors are global field coordinates, angles degrees.
//
// The far-ball estimate reduces kickarea in place by the dash it expects to
// miss, and the value stays reduced until the next load: each estimate must
// follow its own load.
class Intercept_util : public GT_speed_utils {
 public:
  // Velocity gained per unit of dash power (dash power rate times effort).
  float dash_rate = 0.01f;
  // The dash power of a plain run, used for the first dash toward a crossing.
  float rundash_power = 100;
  // The loaded player's top speed, metres per cycle. Named apart from the
  // calculus' class-wide max_speed, which it would otherwise hide.
  float it_max_speed = 1.0f;
  float player_decay = 0.4f;
  // The largest velocity one dash can add.
  float maxdash_effect = 0.6f;
  // Reach radius: the kickable area, or the catch area of a goalkeeper.
  float kickarea = 1.085f;
  // The reach used in test mode.
  float reliable_kickarea = 1.0f;
  // Declared for the calculator's layout; nothing reads or writes it.
  float turn_rate = 0;
  // The last one-cycle check: how far from the player the ball is when got.
  float getball_dist = 0;
  // The opponents' best cycles; a three-cycle turn plan must beat them.
  int adversary_cycles = 100;
  // Plans that take the ball at the edge of the reach are improved.
  bool safecloseit = false;
  // When a forward dash plan just misses the horizon, the cycle (6 or 7) at
  // which the ball arrives on the body line; -1 otherwise.
  int noturn_cycles = -1;

  // Far-ball estimate with turning.
  void getinterceptioninfo(const Vector& ballpos, const Vector& ballvel, const Vector& startpoint,
                           const Vector& selfvel, InterceptionInfo& inf);
  // Far-ball estimate that meets the ball without turning when the player
  // already runs toward it along bdfacing; otherwise the former.
  void getinterceptioninfo(const Vector& ballpos, const Vector& ballvel, const Vector& startpoint,
                           const Vector& selfvel, float bdfacing, InterceptionInfo& inf);

  // The close-ball search: a dash-only plan forward, then backward, then one
  // turn followed by dashes. True when a plan was written to inf.
  bool getcloseballinterceptioninfo(Vector selfpos, Vector ballpos, Vector selfvel, Vector ballvel,
                                    float selffacing, InterceptionInfo& inf, bool testonly);
  // Cycles of a plan of dashes along selfbodyfacing, or -1 (none); -2 and -3
  // when the ball would arrive one or two cycles after maxcycles.
  int OnlyDashIntercept(int maxcycles, Vector selfpos, Vector ballpos, Vector selfvel, Vector ballvel,
                        float selfbodyfacing, float& dashpow, bool testonly);
  // Dash cycles after one turn (the record holds them plus one), or -1.
  int TurnDashIntercept(int maxcycles, Vector selfpos, Vector ballpos, Vector selfvel, Vector ballvel,
                        float selfbodyfacing, InterceptionInfo& inf, bool test);
  // Whether one dash gets the ball within reach next cycle; sets dashpow and
  // getball_dist.
  bool OneCycleIntercept(Vector selfpos, Vector ballpos, Vector selfvel, Vector ballvel, float selfbodyfacing,
                         float& dashpow, bool testonly);
  // The approach to the ball's line in at most maxcycles; cycles or -1.
  int Close_to_ball_line_intercept(Vector selfpos, Vector ballpos, Vector selfvel, Vector ballvel,
                                   float selfbodyfacing, float dist_player, float dist_ball, float& dashpow,
                                   int maxcycles, bool testonly);
  // Lowers a first dash so that the player does not run into the ball.
  float TwoCycleAvoidEnemy_Adjust(Vector selfpos, Vector ballpos, Vector selfvel, Vector ballvel,
                                  float selfbodyfacing);
  // One cycle of the server's movement: a dash of dashpow along bodyfacing
  // (0 for a turn cycle), the speed cap, the moves and the decays.
  void simulate_one_dash_step(Vector& selfpos, Vector& ballpos, Vector& selfvel, Vector& ballvel,
                              float bodyfacing, float dashpow);

  // The no-turn crossing test: whether the player, running along its body
  // direction, meets the ball where the two courses cross.
  IT_test_res interception_test(Ray& ballcourse, Ray& playercourse, float ballspeed, float selffacing,
                                float& distball, InterceptionInfo& inf);
  // Unreachable counts (beyond 1000 either way, negative, not a number)
  // become exactly 1000.
  void InfCycleProcess(float& cycles);

  // A further estimator that nothing in the player calls.
  void getinterceptioninfo_new(Vector ballpos, Vector ballvel, Vector selfpos, Vector selfvel, float selffacing,
                               InterceptionInfo& inf, bool testonly);

 protected:
  // The dash power that adds dist to the speed; a player without a dash
  // rate gets the full power in that direction.
  float powerFor(float dist) const;
  // The ball's travel in n cycles from speed s.
  static float travel(float s, float n) { return ballTravel(s, n); }
};
