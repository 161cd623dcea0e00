/*
 * Builds the dribble tests' scene on top of the decision scene. StartDribbleScene starts a
 * decision and fixes the turn threshold and defensive sensitivity, then the ball and opponents are
 * placed with the cached values the dribble code reads. Place the agent first, then the ball, then
 * the opponents.
 */
#include "tests/support/dribble_scene.h"

#include "runtime/client_param.h"
#include "runtime/server_param.h"
#include "worldmodel/wm.h"

namespace testsupport {

void StartDribbleScene(int my_number, Time cycle) {
  StartDecision(my_number, cycle);
  ClientParam::turnball_radius_threshold =
      ServerParam::ball_size + ServerParam::player_size + ClientParam::collision_buffer;
  wm::Self.defsensitivity.Setdata(0, cycle);
}

void PlaceDribbleBall(const Vector& pos, const Vector& vel) {
  Ball& ball = wm::ball;
  ball.global_vel = vel;
  ball.speed = vel.mod();
  ball.vel_angle = vel.Angle();
  ball.speed_conf = 1;
  PlaceBall(pos);
  // Evaluated after PlaceBall so ball.distance is already measured from the agent's current
  // position.
  ball.kick_able = ball.distance <= wm::Self.kickable_area;
}

Player& PlaceDribbleOpponent(int number, const Someone& who, float max_speed) {
  Player& p = PlaceOpponent(number, who);
  // Opponents are numbered after the own team, so opponent 4 becomes 4 + kTeamSize.
  p.InsideNO = number + wm::kTeamSize;
  // Taken against the ball already placed, so the ball must be placed before the opponent.
  p.rel_pos_2_ball = p.pos - wm::ball.pos;
  p.max_speed = max_speed;
  return p;
}

}  // namespace testsupport
