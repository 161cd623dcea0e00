/*
 * Simulates the server's deterministic ball and player motion. Each player function applies its
 * command first (an acceleration for a dash, a body turn for a turn), then movePlayer caps the
 * velocity, moves and decays it. Limits come from ServerParam and each player's PlayerType, read
 * at every call. RecordedPlayerTypes loads both from a recording and leaves the recorded server
 * parameters in ServerParam.
 */
#include "tests/support/motion_sim.h"

#include <cmath>

#include "protocol/parse_param_v8.h"
#include "runtime/server_param.h"
#include "tests/support/recording_lines.h"
#include "worldmodel/wm.h"

namespace testsupport {

namespace {

Vector capped(const Vector& v, float max) {
  const float len = v.mod();
  // A zero vector is returned unchanged.
  return len > max && len > 0 ? v * (max / len) : v;
}

float clamped(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The move every player makes at the end of a cycle.
void movePlayer(SimPlayer& p) {
  // The cap comes before the move: with top speed 1, a velocity of 1.2 moves the player by 1, and
  // that 1 then decays.
  p.vel = capped(p.vel, p.type.player_speed_max);
  p.pos += p.vel;
  p.vel *= p.type.player_decay;
}

}  // namespace

void MoveBall(SimBall& ball) {
  ball.vel = capped(ball.vel, ServerParam::ball_speed_max);
  ball.pos += ball.vel;
  ball.vel *= ServerParam::ball_decay;
}

void SetBallVelocity(SimBall& ball, const Vector& vel) { ball.vel = capped(vel, ServerParam::ball_speed_max); }

void DashPlayer(SimPlayer& p, float power) {
  power = clamped(power, ServerParam::min_power, ServerParam::max_power);
  // The push lies along the body; a negative power points it backwards. Power 100 with a rate of
  // 0.006 and effort 1 adds 0.6.
  p.vel += Polar2Vector(power * p.type.dash_power_rate * p.effort, p.body);
  movePlayer(p);
}

void TurnPlayer(SimPlayer& p, float moment) {
  moment = clamped(moment, ServerParam::min_moment, ServerParam::max_moment);
  // The turn shrinks with speed: moment 90, inertia 5 and speed 0.2 turn the body 90 / 2 = 45
  // degrees.
  p.body = NormalizeAngle(p.body + moment / (1.0f + p.type.inertia_moment * p.vel.mod()));
  movePlayer(p);
}

void DriftPlayer(SimPlayer& p) { movePlayer(p); }

void PlayBodyCommand(SimPlayer& p, CMDType type, float power, float angle) {
  if (type == CMD_dash) {
    DashPlayer(p, power);
  } else if (type == CMD_turn) {
    TurnPlayer(p, angle);
  } else {
    DriftPlayer(p);
  }
}

float MomentFor(const SimPlayer& p, float angle) {
  // The inverse of TurnPlayer at the same speed: 45 degrees at that speed needs 90. The result is
  // not clamped, so it can exceed max_moment.
  return NormalizeAngle(angle) * (1.0f + p.type.inertia_moment * p.vel.mod());
}

void RunToward(SimPlayer& p, const Vector& point) {
  const float left = p.pos.dist(point);
  // The current velocity projected on the body direction.
  const float along = p.vel.x * Cos(p.body) + p.vel.y * Sin(p.body);
  const float wanted = left < p.type.player_speed_max ? left : p.type.player_speed_max;
  // The dash that lifts the speed along the body to the wanted speed. With a rate of 0.006, effort
  // 1, 0.4 along and 1 wanted, that is power 100; DashPlayer clamps the result.
  DashPlayer(p, (wanted - along) / (p.type.dash_power_rate * p.effort));
}

bool SeparatePlayers(SimPlayer& a, SimPlayer& b) {
  const float reach = a.type.player_size + b.type.player_size;
  const Vector apart = a.pos - b.pos;
  // Bodies exactly the sum of their sizes apart do not collide.
  if (apart.mod() >= reach) return false;
  const Vector mid = (a.pos + b.pos) / 2;
  // Bodies on top of each other part along x; the server picks a random
  // direction, which no test relies on.
  const Vector dir = apart.mod() > 0 ? apart / apart.mod() : Vector(1, 0);
  a.pos = mid + dir * (reach / 2);
  b.pos = mid - dir * (reach / 2);
  a.vel *= -0.1f;
  b.vel *= -0.1f;
  return true;
}

float KickableArea(const SimPlayer& p) {
  return p.type.player_size + p.type.kickable_margin + ServerParam::ball_size;
}

bool Kickable(const SimPlayer& p, const SimBall& ball) { return p.pos.dist(ball.pos) <= KickableArea(p); }

std::vector<PlayerType> RecordedPlayerTypes() {
  const std::string file = "v9.45-player-startup.txt";
  ParseParamV8 parser;
  const std::string server = FirstRecordingText(file, "(server_param");
  const std::string player = FirstRecordingText(file, "(player_param");
  // Empty unless both parameter messages are found.
  if (server.empty() || player.empty()) return {};
  // The parser takes the text after the message's name.
  parser.Parse_ServerParams(server.c_str() + 13);
  parser.Parse_PlayerParams(player.c_str() + 13);
  for (const std::string& m : RecordingTexts(file, "(player_type")) parser.Parse_PlayerTypes(m.c_str() + 12);

  std::vector<PlayerType> types;
  // Bounded by both the parsed count and the table size.
  for (int i = 0; i < ServerParam::player_types && i < ServerParam::kMaxPlayerTypes; ++i) {
    PlayerType t;
    // Copies the parsed type at index i, and its id is set to that index.
    t.CopyType(i);
    t.id = i;
    types.push_back(t);
  }
  return types;
}

}  // namespace testsupport
