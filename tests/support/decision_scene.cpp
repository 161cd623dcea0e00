/*
 * Sets up the global world model, the agent's body, the perception state and the decision objects
 * for one decision, runs the full decision or a single decider, and copies the mediator's queues
 * and the effector's sends into a Decision. StartDecision builds on StartScene and EndDecision
 * ends with EndScene, so the two enclose each test; the setters between them write straight into
 * wm, Perceptron, Agent and ClientParam statics. ReadDecision turns mapped priorities back into
 * enrolled ones with RawPriority and reads the effector's command ring from the position recorded
 * before the decision.
 */
#include "tests/support/decision_scene.h"

#include <new>

#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/network.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "worldmodel/wm.h"

namespace testsupport {

namespace {

// Back to the state of static construction.
template <class T>
void renew(T& object) {
  // The object is destroyed and rebuilt in the same storage, so references to it held elsewhere
  // reach the fresh object.
  object.~T();
  new (&object) T();
}

void renewDecisionObjects() {
  renew(Agent::mediator);
  renew(Skill::action);
  renew(Agent::setplay);
  renew(Agent::handleball);
}

Player& place(Player& player, const Someone& who) {
  PlacePlayer(player, who.pos, who.conf);
  player.attackness = who.attackness;
  player.leftness = who.leftness;
  player.Is_goalie = who.goalie;
  player.ChangeType(who.type);
  player.bodyfacing = who.facing;
  player.global_vel = who.vel;
  player.speed = who.vel.mod();
  player.vel_angle = who.vel.Angle();
  return player;
}

}  // namespace

void StartDecision(int my_number, int cycle, PlayMode mode) {
  StartScene(my_number, cycle);
  wm::situation.playmode = mode;
  MySelf& self = wm::Self;
  // Only the PlayerType part of the agent gets default values; MobileUpdate keeps its own
  // max_speed and speed_decay, so these are copied from the reset type values next.
  static_cast<PlayerType&>(self) = PlayerType();
  self.MobileUpdate::max_speed = self.player_speed_max;
  self.MobileUpdate::speed_decay = self.player_decay;
  self.effort = 1.0f;
  self.stamina = ServerParam::stamina_max;
  self.stmn = {};
  self.IT_inf = InterceptionInfo();
  ClientParam::Number = my_number;
  SetBody(0);
  // The next sight falls due in this very cycle, with the normal width.
  SetNextSight(cycle, VW_Normal);
  Perceptron::sensory.SetDesireView(VW_Normal, VQ_High);
  renewDecisionObjects();
  // A null socket keeps the effector's commands off the network; ReadDecision reads them from the
  // effector's own ring.
  Network::sock = nullptr;
}

void EndDecision() {
  renewDecisionObjects();
  SetNextSight(0, VW_Normal);
  Perceptron::sensory.SetDesireView(VW_Normal, VQ_High);
  EndScene();
}

void SetBody(AngleDeg facing, AngleDeg neck, const Vector& vel) {
  MySelf& self = wm::Self;
  self.bodyfacing = facing;
  self.head_angle = neck;
  self.headfacing = NormalizeAngle(facing + neck);
  self.global_vel = vel;
  self.speed = vel.mod();
  self.vel_angle = vel.Angle();
}

void MakeRestartTaker(PlayMode restart, bool dashed) {
  Situation& s = wm::situation;
  Sensory& sensory = Perceptron::sensory;
  // A body sense of an earlier test at the same cycle would not be replaced.
  sensory.RestoreInitialState();
  const auto sense = [&s, &sensory](int kicks, int dashes) {
    // Kick and dash counts are running totals, so going from 0 to 1 between two senses reports one
    // kick in the cycle between them.
    sensory.SetMySensedInfo(VW_Normal, VQ_High, wm::Self.stamina, 1, 0, 0, 0, kicks, dashes, 0, 0, 0, s.CurrentTime);
    s.UpdateMode();
    s.JudgeSituation();
  };
  s.HearMode(restart);
  sense(0, 0);
  // The clock moves on so the next sense belongs to a new cycle.
  ++s.CurrentTime;
  // At a goal kick the referee keeps the mode, so no play on is heard.
  if (restart != PM_My_Goal_Kick) s.HearMode(PM_Play_On);
  sense(1, 0);
  if (!dashed) return;
  ++s.CurrentTime;
  sense(1, 1);
}

void SetNumbers(int my_number, int configured) {
  Agent::MyNumber = my_number;
  ClientParam::Number = configured;
}

void SetOpponentProfile(int id) { Perceptron::TheirTeamid = id; }

void SetStamina(float stamina, Time at) {
  wm::Self.stmn.Setdata(stamina, at);
  // A stamina for an earlier cycle goes only into the history; only the current cycle's also sets
  // the stamina now.
  if (at == wm::situation.CurrentTime) wm::Self.stamina = stamina;
}

void SetBallKickable(bool kickable) { wm::ball.kick_able = kickable; }

void SetInterception(Player& player, float cycles, const Vector& point, AngleDeg angle, bool closeball) {
  InterceptionInfo& it = player.IT_inf;
  it.IT_cycles = cycles;
  it.IT_point = point;
  it.IT_angle = angle;
  it.IT_is_closeball = closeball;
  it.IT_valid = true;
}

Player& PlaceMate(int number, const Someone& who) { return place(wm::MyPlayer(number), who); }

Player& PlaceOpponent(int number, const Someone& who) { return place(wm::TheirPlayer(number), who); }

void SetDirConf(AngleDeg dir, float conf) { wm::FieldInfo.dir_conf[DirectionDanger::SectorOf(dir)] = conf; }

void SetAllDirConf(float conf) {
  for (int i = 0; i < DirectionDanger::NumSectors(); ++i) wm::FieldInfo.dir_conf[i] = conf;
}

void SetNextSight(Time cycle, VIEWWIDTH width) {
  wm::Self.NextViewCycle = cycle;
  Perceptron::sensory.NextViewWidth = width;
}

float RawPriority(ActionType type, float mapped) {
  // Each band undoes its own mapping: an interception mapped to 0.8 gives (0.8 - 0.4) / 0.4 = 1.0,
  // a pass wait at 0.9 gives (0.9 - 0.8) / 0.2 = 0.5, and a look at 0.2 gives 0.5.
  if (type >= Action_interception && type <= Action_press) return (mapped - 0.4f) / 0.4f;
  if (type >= Action_passwait && type <= Action_clear) return (mapped - 0.8f) / 0.2f;
  if (type == Action_visual) return mapped / 0.4f;
  return mapped;
}

Decision ReadDecision(int from) {
  Decision d;
  Mediator& m = Agent::mediator;
  // The queue is a linked list over slots, walked from its head until Next gives -1.
  for (int p = m.ac_queue.ActualHead(); p != -1; p = m.ac_queue.Next(p)) {
    const PrioredCommand& c = m.ac_queue.GetData(p);
    d.queue.push_back(
        {c.actiontype, c.type, c.power, c.angle, RawPriority(c.actiontype, c.priority), c.priority});
  }
  for (int p = m.vr_queue.ActualHead(); p != -1; p = m.vr_queue.Next(p)) {
    const VisualRequest& r = m.vr_queue.GetData(p);
    d.looks.push_back({r.angle, RawPriority(Action_visual, r.priority), r.priority});
  }
  const Actions& effector = Skill::action;
  // The ring runs from `from` up to the effector's latest slot and wraps modulo kRing: with from
  // at kRing - 1 and latest at 1 it reads slots kRing - 1 and 0, and with from equal to latest
  // nothing was sent.
  for (int i = from; i != effector.latest; i = (i + 1) % Actions::kRing)
    d.sent.push_back(effector.commands[i]);
  d.desired_view = Perceptron::sensory.desire_viewidth.load();
  return d;
}

Decision RunDecision() {
  // The ring position is taken before the decision, so only what this cycle sent is read back.
  const int from = Skill::action.latest;
  Agent::behave();
  Decision d = ReadDecision(from);
  // Building the windows again gives the one the mediation looked at.
  d.window = Agent::mediator.SetVisualRequests();
  return d;
}

Decision RunDecider(const std::function<void()>& decide, bool mediate) {
  const int from = Skill::action.latest;
  // Buffers are cleared first so the queues hold only what decide() enrolls.
  Agent::mediator.ResetBuffer();
  decide();
  // Without mediation nothing is sent and window stays -1.
  if (!mediate) return ReadDecision(from);
  Agent::mediator.mediation();
  Decision d = ReadDecision(from);
  d.window = Agent::mediator.SetVisualRequests();
  return d;
}

}  // namespace testsupport
