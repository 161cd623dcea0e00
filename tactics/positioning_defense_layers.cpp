// The extra defence layers that run after the defence step of the cycle,
// and the layer for opponent profile 2. Each rule that moves the player
// enrols one more command beside the positioning request; the mediator
// executes the best of them.
#include <algorithm>
#include <cmath>
#include <limits>

#include "decision/handleball.h"
#include "protocol/command.h"
#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "tactics/positioning.h"
#include "tactics/positioning_rules.h"
#include "worldmodel/wm.h"

namespace {

using posrules::isOneOf;
using posrules::mate;
using posrules::opp;

// The player the ball controller's number names among the opponents.
const Player& holder() { return wm::TheirPlayer(wm::situation.ballcontroller); }

// Interception cycles as a whole number; a record that holds no number
// counts as unreachable.
int wholeCycles(float cycles) {
  constexpr float kUnreachable = 1000.0f;
  if (!std::isfinite(cycles) || cycles > kUnreachable) return static_cast<int>(kUnreachable);
  return static_cast<int>(std::max(cycles, -kUnreachable));
}

}  // namespace

void Positioning::Defense1() {
  if (Perceptron::TheirTeamid != 2) return;
  const int n = Agent::MyNumber;
  if (n != 2 && n != 4) return;
  const Vector my = wm::Self.pos;
  const Vector h = holder().pos;
  // A wide back blocking inside a holder out on the wing holds his line in
  // x rather than chase him outward.
  if (std::fabs(h.y) > std::fabs(my.y) && arrangement.df_type == DF_Block && my.dist(h) > 4.5f && my.x > -44 &&
      my.x <= -17 && std::fabs(arrangement.df_point.y) > std::fabs(my.y)) {
    const Vector target = h.x >= my.x ? my : Vector(h.x, my.y);
    goTo(target, 1.2f, Action_goto, 1.5f);
  }
}

void Positioning::Defense2() {
  // Its rules concern only kinds of job the defence planner never hands
  // out, so for every job it meets it does nothing.
}

void Positioning::Defense3() {
  const Situation& situation = wm::situation;
  const MySelf& me = wm::Self;
  const Vector my = me.pos;
  const Vector b = wm::ball.pos;
  const int n = Agent::MyNumber;
  const DF_Type type = arrangement.df_type;

  // The central backs fill the goal mouth while the ball is deep and
  // central.
  if ((n == 3 || n == 5) && type == DF_Formation && my.x < -36 && std::fabs(my.y) < 9 && b.x < -36 &&
      (std::fabs(b.y) < 9 || std::fabs(wm::TheirPlayer(situation.most_promising_controller).pos.y) < 12)) {
    const Vector mouth(-47.4f, 0);
    if (b.x > my.x && my.x < -41 && std::fabs(my.y) < 9 && b.y * my.y >= 0 && std::fabs(b.y) > std::fabs(my.y)) {
      Agent::motion.go_to_back(mouth, -0.8f);
    } else {
      goTo(mouth, 1.0f, Action_goto, 1.2f);
    }
  }

  // A marked opponent in front of goal who will get the ball just before
  // me: cut in between him and where the ball will be.
  const Player& controller = wm::GetPlayer(situation.most_promising_controller);
  const int c = wholeCycles(controller.IT_inf.IT_cycles);
  const int m = wholeCycles(me.IT_inf.IT_cycles);
  const Player& D = wm::TheirPlayer(arrangement.defendee);
  if ((n == 2 || n == 4) && type == DF_Mark && D.pos.x < -41.8f && std::fabs(D.pos.y) < 5 && my.x <= D.pos.x &&
      &D == &controller && c <= 2 && c < m && m - c < c) {
    const Vector ball = wm::ball.PredictPos(c);
    goTo(Vector((ball.x + my.x) / 2, ball.y), 1.0f, Action_goto, 8.0f);
  }

  // A holder on the goal line inside a blocking back, shielding the ball on
  // his outside: the back closes in on him. From inside him a tackle would
  // be a charge, so the close-in step takes him round to a stand at the
  // ball, which lies outside him; once there (within a tackle's reach of the
  // ball) he keeps it, facing the ball. The steps stop on the stand instead
  // of running past it, turning round and running past it again for as long
  // as the holder waits.
  const Player& H = holder();
  const Vector h = H.pos;
  const bool inside = std::fabs(h.y) > std::fabs(my.y);
  if (me.IsBack() && type == DF_Block && h.x <= -46 && std::fabs(b.y) > std::fabs(h.y) + 0.2f &&
      (inside || me.balldist < kTackleReach) && my.dist(D.pos) < 3 && std::fabs(my.y) > 10) {
    const Vector target(h.x, my.y);
    const float body = std::fabs(me.bodyfacing);
    const bool forward = (body > 90 && my.x >= h.x) || (body < 90 && h.x >= my.x);
    const bool backward = (body > 90 && h.x > my.x) || (body < 90 && my.x > h.x);
    if (forward || backward) {
      Command command;
      Agent::motion.close_in(target, H.PredictPos(1), H.player_size, 1.0f, command);
      if (forward) {
        Agent::mediator.enroll(command, Action_CheckPosition, 1.3f);
      } else {
        Agent::mediator.enroll(command, Action_goto, 3.0f);
      }
    }
  }
}

void Positioning::DoDefendTavoro() {
  const Situation& situation = wm::situation;
  const MySelf& me = wm::Self;
  const Vector my = me.pos;
  const Vector b = wm::ball.pos;
  const int n = Agent::MyNumber;
  const DF_Type type = arrangement.df_type;
  const bool formation = type == DF_Formation;
  Vector& point = arrangement.df_point;
  float line = std::numeric_limits<float>::max();
  for (int k = 2; k <= 5; ++k) line = std::min(line, mate(k).x);

  // The midfield drops onto the back line.
  if (isOneOf(n, 6, 8) && (formation || (type == DF_Mark && opp(arrangement.defendee).x >= -36)) && my.x > -39) {
    point.x = line;
    goTo(point, b.x > my.x ? 0.4f : 1.2f, Action_positioning_defense, 1.1f);
    if (my.x > -36 && my.x < line && me.Stamina(situation.CurrentTime) < 2800 && formation && b.x > my.x) {
      Command command;
      Agent::motion.stay(command);
      Agent::mediator.enroll(command, Action_stay, 1.5f);
    }
  }
  if (isOneOf(n, 6, 8) && line > b.x && my.x > b.x && b.x <= -25 && my.x > -48 && formation) {
    point.x = b.x - 1;
    goTo(point, 1.2f, Action_positioning_defense, 1.6f);
  }
  if ((n == 7 || n == 8) && my.x > b.x && formation && my.x > -47 && my.x < -32) {
    point.x = b.x - 2;
    goTo(point, 1.2f, Action_CheckPosition, 1.2f);
  }

  // The forwards wait at midfield for the clearance.
  if (me.IsForward() && formation) {
    if ((n == 9 && b.y > 0 && b.x < -30) || (n == 11 && b.y <= 0 && b.x <= -30) || (n == 10 && b.x < -30)) {
      point.x = n == 10 ? -20 : -24;
      goTo(point, 0.8f, Action_CheckPosition, 1.2f);
    }
    if (b.x < -15) {
      if (n == 9) point.y = mate(10).y + 2;
      goTo(point, 0.8f, Action_positioning_defense, 1.2f);
    }
  }

  // The wide backs guard the posts against a wide unnumbered threat.
  const Vector D = opp(arrangement.defendee);
  if (((n == 2 && D.y > 12) || (n == 4 && D.y < -12)) && formation && my.x >= b.x && b.x < -20 && my.dist(b) > 7.5f) {
    point = Vector(-47, n == 2 ? 9 : -9);
    goTo(point, 1.2f, Action_CheckPosition, 1.3f);
  }

  // A holder taking on a wide back: the midfielder behind drops inside
  // him.
  const Vector h = holder().pos;
  if (((n == 7 && h.dist(mate(2)) < 3) || (n == 8 && h.dist(mate(4)) < 3)) && b.x < -20 && formation &&
      std::fabs(b.y) > 10 && my.x > -37) {
    point = Vector(h.x - 5, n == 7 ? b.y - 2 : b.y + 2);
    goTo(point, 1.2f, Action_CheckPosition, 1.3f);
  }
}

void Positioning::DoDefendPostion7_8() {
  const Situation& situation = wm::situation;
  const Vector my = wm::Self.pos;
  const Vector b = wm::ball.pos;
  const int n = Agent::MyNumber;
  const bool onMySide = (n == 7 && b.y > 19) || (n == 8 && b.y < -19);
  if (!onMySide || my.x >= b.x || my.x >= -20) return;
  if (arrangement.df_type != DF_Mark || arrangement.defendee == situation.ballcontroller) return;

  Field& field = wm::FieldInfo;
  const Vector D = opp(arrangement.defendee);
  for (int i = 1; i < field.Num_TheirVisiblePlayers(); ++i) {
    const UNum no = field.NoOfTheirPlayerClose2Ball(i);
    if (no == arrangement.defendee || !field.opplayerfree(no)) continue;
    // The first free opponent near the ball is the one to take.
    const Vector free = wm::TheirPlayer(no).pos;
    if ((D.x > free.x && D.x > -34) || arrangement.df_point.x > my.x) {
      goTo(free, 1.2f, Action_CheckPosition, 2.0f);
    }
    return;
  }
}
