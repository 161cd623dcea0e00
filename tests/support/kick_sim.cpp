/*
 * Models the server's kick and motion for one body and ball without noise, and writes that state
 * into the world model. KickSim::Step applies a kick only when the ball is kickable, then drifts
 * the ball and the body. ToModel copies the body into wm::Self and the ball into wm::ball through
 * PlaceSelf and then PlaceBall, so the ball is measured from the agent's new spot. AddOpponent and
 * ResetKick prepare the rest of a kick scene.
 */
#include "tests/support/kick_sim.h"

#include "protocol/command.h"
#include "runtime/server_param.h"
#include "skills/kick.h"
#include "tests/support/field_scene.h"
#include "worldmodel/wm.h"

#include <cmath>
#include <limits>

namespace testsupport {

// The position moves by the undecayed velocity: with decay 0.5, vel (2, 0) moves pos by 2 and
// leaves (1, 0).
void Drift(Vector& pos, Vector& vel, float decay) {
  pos += vel;
  vel *= decay;
}

namespace {

Vector capped(const Vector& v, float max) {
  const float len = v.mod();
  // A longer vector is scaled down to max, keeping its direction.
  return len > max ? v * (max / len) : v;
}

}  // namespace

bool KickSim::Kickable() const {
  return ball.pos.dist(body.pos) <= body.player_size + ServerParam::ball_size + body.kickable_margin;
}

float KickSim::PowerRate() const {
  const Vector rel = ball.pos - body.pos;
  const float dir_diff = std::fabs(NormalizeAngle(rel.Angle() - body.body));
  const float dist = rel.mod() - body.player_size - ServerParam::ball_size;
  // The factor falls by 0.25 for the angle off the body and by 0.25 for the gap across the margin.
  // With the ball straight ahead and touching, it is the full kick_power_rate; directly behind at
  // the margin's far edge, it is half.
  return ServerParam::kick_power_rate * (1 - 0.25f * dir_diff / 180 - 0.25f * dist / body.kickable_margin);
}

Vector KickSim::Accel(float power, float dir) const {
  float p = power;
  if (p > ServerParam::max_power) p = ServerParam::max_power;
  if (p < ServerParam::min_power) p = ServerParam::min_power;
  // dir is relative to the body, so the global direction is dir plus the body facing.
  const Vector accel = Polar2Vector(p * PowerRate(), NormalizeAngle(dir) + body.body);
  return capped(accel, ServerParam::baccel_max);
}

Vector KickSim::KickedVel(float power, float dir) const {
  // The kick adds to the ball's current velocity before the top-speed cap.
  return capped(ball.vel + Accel(power, dir), ServerParam::ball_speed_max);
}

bool KickSim::Step(const Command& command) {
  // Any other command, or a ball out of reach, leaves the ball's velocity unchanged.
  const bool kicked = command.type == CMD_kick && Kickable();
  if (kicked) ball.vel = KickedVel(command.power, command.angle);
  Drift(ball.pos, ball.vel, ServerParam::ball_decay);
  Drift(body.pos, body.vel, body.decay);
  return kicked;
}

void KickSim::ToModel(int cycle) const {
  wm::situation.CurrentTime = cycle;
  MySelf& self = wm::Self;
  self.player_size = body.player_size;
  self.kickable_margin = body.kickable_margin;
  // The same sum Kickable tests, so the model's kickable area matches the simulator.
  self.kickable_area = body.player_size + body.kickable_margin + ServerParam::ball_size;
  self.player_decay = body.decay;
  self.speed_decay = body.decay;
  self.effort = 1;
  self.bodyfacing = body.body;
  self.global_vel = body.vel;
  self.speed = body.vel.mod();
  self.vel_angle = body.vel.Angle();
  PlaceSelf(body.pos);

  Ball& b = wm::ball;
  b.set_speed_param(ServerParam::ball_speed_max, ServerParam::ball_decay);
  b.global_vel = ball.vel;
  b.speed = ball.vel.mod();
  b.vel_angle = ball.vel.Angle();
  b.speed_conf = 1;
  PlaceBall(ball.pos);
  // Set after PlaceBall, from the simulator's own test rather than the model's distance.
  b.kick_able = Kickable();
}

void AddOpponent(int number, const Vector& pos, float conf) {
  PlacePlayer(wm::TheirPlayer(number), pos, conf);
  Field& field = wm::FieldInfo;
  // Appends only while the list has room; further opponents are placed but not listed.
  if (field.num_their_visible_players < Field::kTeamList) {
    field.TheirPlayers_Close2Me[field.num_their_visible_players++] = number;
  }
}

void ResetKick(Kick& kick) {
  for (MyOA* planner : {&kick.KickOAlast, &kick.KickOA2_5, &kick.KickOA2_0, &kick.KickOA1_5}) {
    planner->Initvpos(nullptr);
  }
  // The minimum Time so the obstacle data never counts as computed for any cycle.
  kick.oainf_time = std::numeric_limits<Time>::min();
  kick.oainf_allenabled = false;
}

}  // namespace testsupport
