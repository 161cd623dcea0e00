#pragma once

#include "base/utils.h"
#include "base/vector.h"
#include "protocol/command.h"
#include "skills/my_oa.h"

#include <array>
#include <limits>

// The result of a kick operation.
enum KT_Res {
  KT_turnball = 0,
  KT_lostball = 1,
  KT_stopball = 2,
  KT_kickaway = 3,
  KT_success = 4,
  KT_adjustball = 5,
  KT_accelerate = 6,
};

enum KK_Mode {
  KK_fast = 0,
  KK_slow = 1,
};

// The side of a ball turn; the turn angle is multiplied by it.
enum TurnDir {
  Turn_none = 0,
  Turn_cw = 1,
  Turn_ccw = -1,
  Turn_avoid = 2,
};

// What a filled kick command is meant to give the ball: the ball's speed
// and global direction right after it, with the command's values to find
// the wish again when the command is sent.
struct KickWish {
  Time cycle = -1;
  float power = 0;
  float angle = 0;
  float speed = 0;
  AngleDeg direction = 0;
};

// The kick executor: turns a wish (the ball should leave with a given speed
// in a given global direction) into this cycle's kick command. The filling
// forms write the command; the forms without a command enrol it with the
// mediator at priority 1.0.
class Kick {
 public:
  static constexpr int kIncAngles = 19;
  static constexpr int kMaxObstacles = 3;

  float speedinc[kIncAngles] = {};
  // The turn of the ball around the body that gains the most speed, for
  // ball directions 0, 10, ..., 180 degrees off the kick direction.
  AngleDeg maxinc_angle[kIncAngles] = {0,       5.7296f,  11.4592f, 17.7617f, 24.0642f, 30.9397f, 38.3882f,
                                       46.4096f, 55.0039f, 64.7442f, 75.0575f, 83.0789f, 83.0789f, 83.0789f,
                                       83.0789f, 83.0789f, 83.0789f, 83.0789f, 83.0789f};
  // No cycle of a game is this one, so the first kick of a game computes
  // the obstacles afresh.
  Time oainf_time = std::numeric_limits<Time>::min();
  bool oainf_allenabled = false;
  float oainf_Maxy = 0;
  float oainf_Miny = 0;
  float oainf_Minx = 0;
  float oainf_Maxx = 0;
  bool line_limit = false;
  int pos_limit = 0;
  Vector oainf_pos[kMaxObstacles];
  float oainf_radius[kMaxObstacles] = {};
  MyOA KickOAlast;
  MyOA KickOA2_5;
  MyOA KickOA2_0;
  MyOA KickOA1_5;
  // The wishes of the kicks filled lately, while kicks are traced (option
  // "kick_trace"): a cycle's deciders fill more kicks than one, and only
  // the command sent shows which wish counts.
  static constexpr int kWishes = 32;
  std::array<KickWish, kWishes> wishes{};
  int next_wish = 0;

  Kick();

  // The wish of the kick command just filled, kept while kicks are traced.
  void RecordWish(const Command& command, float speed, AngleDeg direction);
  // The wish of a kick with these values (as sent: power clamped to the
  // server's range, angle normalised) filled in cycle t, the latest first;
  // false when none is kept.
  bool FindWish(Time t, float power, float angle, KickWish& wish) const;

  // The one kick that comes closest to the wish; returns the ball speed
  // expected after it, 0 with an empty command when the ball is not
  // kickable.
  float smartkick(float kickspeed, float kickangle, Command& command, KK_Mode mode);
  float smartkick(float kickspeed, float kickangle, KK_Mode mode);
  bool stopball(Command& command);
  bool stopball();
  KT_Res turn_ball(TurnDir dir, float turn_angle, Command& command, float turnball_radius, KK_Mode mode);
  KT_Res turn_ball(TurnDir dir, float turn_angle, float turnball_radius, KK_Mode mode);
  // The sign of turn_angle gives the side; the mode has no effect.
  KT_Res turn_ball(float turn_angle, Command& command, float turnball_radius, KK_Mode mode);
  KT_Res turn_ball(float turn_angle, float turnball_radius, KK_Mode mode);
  KT_Res wisekick(float kickspeed, float kickangle, Command& command, KK_Mode mode);
  KT_Res wisekick(float kickspeed, float kickangle, KK_Mode mode);
  KT_Res oakick(float kickspeed, float kickangle, Command& command, KK_Mode mode);
  KT_Res oakick(float kickspeed, float kickangle, KK_Mode mode);

  // A ball placement relative to the moving body as a global velocity.
  void CorrectForMyVel(float& kickspeed, float& kickangle) const;
  // Whether the ball's next place stays clear of the body.
  bool CanKickOut(Vector ballrelpos, float speed, float angle) const;
  AngleDeg getmaxincangle(float startangle) const;
  float getspeedinc(float startangle, float turnangle) const;
  void SetOainf();
  void Oa_limitpos(float rel_angle);
  void Enablepos(int disidx, int aglidx);
  void Disablepos(int disidx, int aglidx);
  void Enableall();
};
