#pragma once

// A scene for tests of the deciders, the movement primitives and the
// mediator, on top of field_scene.h: the world set directly (the agent's
// body and stamina history, the ball, players with roles, types and
// interception records, the field lists, direction confidences, the play
// mode, both uniform numbers, the opponent profile), one decision (or one
// decider) run, and read
// back: the whole command queue (action type, raw and mapped priority), the
// look requests, the window looked at, the view asked for, and the commands
// the command effector sent in the cycle. Nothing goes to a socket:
// Network::sock stays null and the effector's own record of what it sent is
// read back.
//
//   testsupport::StartDecision(/*my_number=*/7, /*cycle=*/100);   // play on
//   testsupport::SetBody(/*facing=*/90);
//   testsupport::PlaceBall({5, 0});
//   testsupport::PlaceMate(8, testsupport::Someone({3, 1}).Role(0.5f, 0.2f));
//   wm::FieldInfo.SetArounds();
//   const testsupport::Decision d = testsupport::RunDecider([] {
//     Agent::motion.go_to(Vector(10, 0), 1.0f);
//     Agent::mediator.SetViewRange();
//     Agent::mediator.enroll(1.0f, 30.0f);          // a look request
//   });
//   d.queue[0].action == Action_goto, d.queue[0].raw == 1.0f
//   d.sent[0].type == CMD_turn, d.sent[1].type == CMD_turn_neck
//   testsupport::EndDecision();

#include <functional>
#include <vector>

#include "base/vector.h"
#include "protocol/command.h"
#include "protocol/view_width.h"
#include "skills/action_type.h"
#include "tests/support/field_scene.h"
#include "worldmodel/play_mode.h"

class Player;

namespace testsupport {

// StartScene(my_number, cycle), then: the play mode; the configured number
// (ClientParam::Number) equal to my_number; the agent at rest at the origin
// facing 0 with its neck straight, of the default player type with effort 1
// and full stamina, no stamina history and no interception record; the next
// sight due now, normal (so no sight is still to come with another width);
// the mediator, the command effector, the ball-handling object and the own
// set plays new; no socket.
void StartDecision(int my_number, int cycle, PlayMode mode = PM_Play_On);
// The mediator, the effector, the ball-handling object and the set plays new
// again, the next sight and the desired view back to normal, then EndScene.
void EndDecision();

// The number in the server's reply (Agent::MyNumber, the agent's own
// object) and the configured one (ClientParam::Number) apart.
void SetNumbers(int my_number, int configured);

// The agent made the taker of an own restart for the referee, as the model
// learns it: the referee's word for `restart`, the agent's kick counted by
// the next body sense together with the referee's play on (none at a goal
// kick, which the referee keeps while the ball is in the area), and, when
// `dashed`, a dash of its own counted by the sense after that. The game
// situation is judged at each of these cycles, so the rest of a scene comes
// after; the cycle ends two or three on, the play mode play on (or the goal
// kick).
void MakeRestartTaker(PlayMode restart, bool dashed);

// The opponent profile (Perceptron::TheirTeamid, 0 none, 1 to 3).
void SetOpponentProfile(int id);

// The agent's stamina as sensed in cycle `at` (MySelf::Stamina(at)); in the
// current cycle also its stamina now.
void SetStamina(float stamina, Time at);

// Whether the ball counts as kickable for the agent this cycle.
void SetBallKickable(bool kickable);

// A player's interception record (the agent's too): cycles to the ball
// (1000 unreachable), where and in which direction, valid.
void SetInterception(Player& player, float cycles, const Vector& point = Vector(), AngleDeg angle = 0,
                     bool closeball = false);

// The agent's body: global body facing, neck angle relative to the body and
// velocity (its speed and direction follow).
void SetBody(AngleDeg facing, AngleDeg neck = 0, const Vector& vel = Vector());

// A player to place: position and confidence, and what the setters add:
// role values (-1 unknown), goalkeeper flag, player type, body facing and
// velocity.
//   testsupport::Someone(Vector(3, 1)).Role(0.5f, 0.2f).Type(2).Vel(Vector(0.3f, 0))
struct Someone {
  explicit Someone(const Vector& at, float confidence = 1.0f) : pos(at), conf(confidence) {}
  Someone& Role(float attack, float left) {
    attackness = attack;
    leftness = left;
    return *this;
  }
  Someone& Goalie() {
    goalie = true;
    return *this;
  }
  Someone& Type(int t) {
    type = t;
    return *this;
  }
  Someone& Facing(AngleDeg f) {
    facing = f;
    return *this;
  }
  Someone& Vel(const Vector& v) {
    vel = v;
    return *this;
  }

  Vector pos;
  float conf;
  float attackness = -1;
  float leftness = -1;
  bool goalie = false;
  int type = 0;
  AngleDeg facing = 0;
  Vector vel;
};
// Team-mate or opponent by uniform number 1 to 11 (PlacePlayer of
// field_scene.h with the rest of the description); returns the player.
Player& PlaceMate(int number, const Someone& who);
Player& PlaceOpponent(int number, const Someone& who);

// The view confidence of the direction sector that holds dir, or of all.
void SetDirConf(AngleDeg dir, float conf);
void SetAllDirConf(float conf);

// The next sight: its cycle and the view width it is taken with.
void SetNextSight(Time cycle, VIEWWIDTH width);

// One queued body command, best first.
struct QueuedCommand {
  ActionType action;
  CMDType type;
  float power;
  float angle;
  float raw;     // the priority as enrolled
  float mapped;  // the priority it competes with
};

// One queued look request, in ascending angle.
struct QueuedLook {
  AngleDeg angle;
  float raw;
  float mapped;
};

struct Decision {
  std::vector<QueuedCommand> queue;
  std::vector<QueuedLook> looks;
  // What the command effector sent in the cycle, in order (stays and
  // do-nothings are not sent).
  std::vector<Command> sent;
  // The window looked at (-1: none) and the view width asked for.
  int window = -1;
  VIEWWIDTH desired_view = VW_Normal;
};

// The whole decision of the cycle (Agent::behave).
Decision RunDecision();
// The mediator's buffers cleared, decide() run, then the mediation unless
// mediate is false (then nothing is sent and window stays -1).
Decision RunDecider(const std::function<void()>& decide, bool mediate = true);
// The mediator's queues and the effector's record of this cycle as they
// stand, with sends counted from the effector's position `from`.
Decision ReadDecision(int from);

// The priority enrolled for a type, from the priority it was mapped to.
float RawPriority(ActionType type, float mapped);

}  // namespace testsupport
