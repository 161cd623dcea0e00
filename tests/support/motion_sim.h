#pragma once

// A small simulator of the server's ball and player motion, for tests that
// check the player's physics estimates against what the server would do
// rather than against their own formulas. No noise, no wind, no stamina,
// and collisions only when a test asks for them (SeparatePlayers): one step
// is exactly the server's deterministic movement.
//
// Each cycle the server first applies the players' commands (a turn changes
// the body direction at once, a dash or a kick adds an acceleration) and
// then moves every object: the velocity is capped at the object's top speed,
// the position moves by the velocity, the velocity decays.
//
// The parameters are read at every call from ServerParam (ball decay and top
// speed, power and moment limits, ball size) and from each player's
// PlayerType (dash power rate, top speed, decay, inertia moment, size,
// kickable margin); a test changes them there.
//
//   testsupport::SimBall ball{{0, 0}, {2, 0}};
//   testsupport::SimPlayer me{{10, 3}, {0, 0}, 180};
//   testsupport::DashPlayer(me, 100);   // me.vel gains 0.6 toward -x, moves
//   testsupport::MoveBall(ball);        // the same cycle for the ball
//   bool got = testsupport::Kickable(me, ball);
//
// The kick model lives apart (kick_sim.*); a kick in this file only sets the
// ball's velocity.

#include <string>
#include <vector>

#include "base/vector.h"
#include "protocol/command.h"
#include "worldmodel/player_type.h"

namespace testsupport {

struct SimBall {
  Vector pos;
  Vector vel;
};

struct SimPlayer {
  Vector pos;
  Vector vel;
  float body = 0;       // body direction, degrees
  PlayerType type;      // the physical type (the default type unless set)
  float effort = 1.0f;  // the stamina model's effort, kept fixed

  SimPlayer() = default;
  SimPlayer(const Vector& p, const Vector& v, float b) : pos(p), vel(v), body(b) {}
};

// The ball's move of one cycle: speed cap, move, decay.
void MoveBall(SimBall& ball);
// The ball given a velocity at once (what a kick leaves), capped at the
// ball's top speed.
void SetBallVelocity(SimBall& ball, const Vector& vel);

// The player's cycles. Powers and moments are clamped to the server's
// limits; a negative dash power dashes backwards.
void DashPlayer(SimPlayer& p, float power);
void TurnPlayer(SimPlayer& p, float moment);
// A cycle without a body command: the player drifts.
void DriftPlayer(SimPlayer& p);
// One cycle of the body command a decision sent: a dash of `power`, a
// turn by the moment `angle`; anything else (or no command) drifts.
void PlayBodyCommand(SimPlayer& p, CMDType type, float power, float angle);
// The moment a turn by angle needs at the player's current speed, without
// the clamp.
float MomentFor(const SimPlayer& p, float angle);
// One cycle of running for point along the body direction (the body is
// not turned): the dash that makes the speed along the body the top speed
// while far, and just what stops the player at the point when near.
void RunToward(SimPlayer& p, const Vector& point);

// The server's collision of two players whose bodies overlap at the end of
// a cycle's move: both are set apart to the sum of their sizes about their
// midpoint and their velocities are reversed to a tenth. Whether they
// collided.
bool SeparatePlayers(SimPlayer& a, SimPlayer& b);

// The server's kickable test: centres within player size + kickable margin
// + ball size.
float KickableArea(const SimPlayer& p);
bool Kickable(const SimPlayer& p, const SimBall& ball);

// The player types of the recorded real-server start-up (18 heterogeneous
// types) as the player's parser reads them; the recorded server parameters
// are left in ServerParam. Empty when the recording cannot be read.
std::vector<PlayerType> RecordedPlayerTypes();

}  // namespace testsupport
