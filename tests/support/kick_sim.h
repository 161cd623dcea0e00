#pragma once

// The server's kick model for tests of the kick skills: the kick power rate
// by the ball's distance and direction relative to the body, the
// acceleration a kick command gives (power and direction clamped as the
// server does, the acceleration capped), the ball speed cap and the decay.
// The server's parameters are read from ServerParam when a step runs, and
// there is no noise.
//
//   testsupport::KickSim sim;
//   sim.body.body = 90;
//   sim.ball.pos = {0.6f, 0};
//   sim.ToModel(100);                  // the world model sees this state
//   Skill::kick.smartkick(2.0f, 0, cmd, KK_fast);
//   sim.Step(cmd);                     // the server's cycle
//   sim.ball.vel ...

#include "base/vector.h"

class Command;
class Kick;

namespace testsupport {

// One cycle of motion without acceleration.
void Drift(Vector& pos, Vector& vel, float decay);

struct KickBody {
  Vector pos;
  Vector vel;
  float body = 0;  // body facing, degrees
  float player_size = 0.3f;
  float kickable_margin = 0.7f;
  float decay = 0.4f;
};

struct KickBall {
  Vector pos;
  Vector vel;
};

class KickSim {
 public:
  KickBody body;
  KickBall ball;

  bool Kickable() const;
  // The acceleration per unit of power with the ball where it is.
  float PowerRate() const;
  // The acceleration a kick (power, direction relative to the body) gives.
  Vector Accel(float power, float dir) const;
  // The ball's velocity right after that kick, capped at the top speed.
  Vector KickedVel(float power, float dir) const;
  // One server cycle: a kick command takes effect when the ball is
  // kickable, then the ball and the body move and decay. Returns whether a
  // kick took effect.
  bool Step(const Command& command);

  // The world model as the model update would leave it at cycle `cycle`
  // from a perfect sight of this state: the agent, its player type, the
  // ball with a valid velocity and the kickable flag. Call after
  // testsupport::StartScene.
  void ToModel(int cycle) const;
};

// An opponent at pos with confidence conf, appended to the field
// analysis' visible opponents by distance to the agent (add the nearest
// first).
void AddOpponent(int number, const Vector& pos, float conf = 1.0f);

// The kick executor as the start-up leaves it without planner files: the
// four planners' grids built, the obstacle data never computed.
void ResetKick(Kick& kick);

}  // namespace testsupport
