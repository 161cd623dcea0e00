/*
 * Sets up goalkeeper decision scenes and steps the keeper through the motion simulator.
 * StartGoalie makes agent number 1 the goalkeeper with the ball free, and PlaceKeeper and
 * PlaceMovingBall put objects into the model. StepKeeper applies a decision's body command to a
 * SimPlayer and copies the result back into the model for the next decision. BodyCommand and
 * BodyCommands pick the body commands out of a Decision's sent list.
 */
#include "tests/support/goalie_scene.h"

#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "worldmodel/wm.h"

namespace testsupport {

namespace {

// These six types count as body commands; any other type does not.
bool isBody(CMDType type) {
  switch (type) {
    case CMD_dash:
    case CMD_turn:
    case CMD_kick:
    case CMD_catch:
    case CMD_tackle:
    case CMD_move:
      return true;
    default:
      return false;
  }
}

}  // namespace

void StartGoalie(int cycle) {
  StartDecision(1, cycle);
  wm::Self.Is_goalie = true;
  wm::situation.BallFree = true;
  // -1 means no player controls the ball.
  wm::situation.ballcontroller = -1;
  Agent::goalie = Goalie();
  // The ball last kicked by an opponent: the catch is allowed unless a test
  // says otherwise.
  wm::situation.lastkicker = Situation::LastKicker::kOther;
  // A sight predicted by an earlier decision would count directions as seen.
  Perceptron::visualsystem.Reset();
}

void PlaceKeeper(const Vector& pos, AngleDeg facing, const Vector& vel) {
  PlaceSelf(pos);
  SetBody(facing, 0, vel);
}

void PlaceMovingBall(const Vector& pos, const Vector& vel, bool kickable) {
  // The ball is placed first; its velocity and kickable flag are set afterwards, and the flag is
  // taken as given rather than derived from distance.
  PlaceBall(pos);
  Ball& ball = wm::ball;
  ball.global_vel = vel;
  ball.speed = vel.mod();
  ball.vel_angle = vel.Angle();
  ball.speed_conf = 1.0f;
  ball.kick_able = kickable;
}

void StepKeeper(SimPlayer& keeper, const Command& body) {
  // A kick, catch, tackle or move has no effect in the simulator, so the keeper drifts.
  if (body.type == CMD_dash) {
    DashPlayer(keeper, body.power);
  } else if (body.type == CMD_turn) {
    TurnPlayer(keeper, body.angle);
  } else {
    DriftPlayer(keeper);
  }
  // The simulated state is written back so the next decision sees the server's answer.
  PlaceKeeper(keeper.pos, keeper.body, keeper.vel);
}

Command BodyCommand(const Decision& d) {
  for (const Command& c : d.sent) {
    if (isBody(c.type)) return c;
  }
  // Returns a default Command when nothing sent is a body command.
  return Command();
}

int BodyCommands(const Decision& d) {
  int n = 0;
  // A count above 1 means the decision sent more than one body command in a cycle.
  for (const Command& c : d.sent) n += isBody(c.type) ? 1 : 0;
  return n;
}

}  // namespace testsupport
