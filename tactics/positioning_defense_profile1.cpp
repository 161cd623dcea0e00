// The defence layer for opponent profile 1. That profile attacks through
// three named forwards: opponent 9 (player number 20) on the side of our
// number 4, opponent 11 (22) on the side of number 2 and opponent 10 (21) in
// the centre. The wide backs (and number 6 once) cover them; every rule is
// tested on its own and each that fires enrols one command.
#include <cmath>

#include "runtime/agent.h"
#include "tactics/positioning.h"
#include "tactics/positioning_rules.h"
#include "worldmodel/wm.h"

namespace {

using posrules::opp;
using posrules::yd;

}  // namespace

void Positioning::Roboballextra() {
  const Situation& situation = wm::situation;
  const Vector my = wm::Self.pos;
  const Vector b = wm::ball.pos;
  const int n = Agent::MyNumber;
  const UNum holder = situation.ballcontroller;
  const UNum next = situation.most_promising_controller;
  const DF_Type type = arrangement.df_type;
  const UNum defendee = arrangement.defendee;
  Vector& point = arrangement.df_point;
  const Vector o9 = opp(9);
  const Vector o10 = opp(10);
  const Vector o11 = opp(11);
  const auto either = [&](UNum who) { return holder == who || next == who; };
  const bool markOrBlock = type == DF_Mark || type == DF_Block;
  // A move toward the target at speed 1.2 (unless said), enrolled as a
  // position check.
  const auto cover = [](const Vector& target, float priority, float speed = 1.2f) {
    goTo(target, speed, Action_CheckPosition, priority);
  };

  // 1, 2: a blocking wide back behind the ball drops goal-side of the wide
  // forward while someone else has the ball.
  if (n == 2 && Player::IsTheirPlayer(next) && my.x > o11.x && b.x >= my.x && type == DF_Block && next != 22) {
    cover(Vector(o11.x - 3, yd(my, o11) > 4 ? o11.y : my.y), 2.1f);
  }
  if (n == 4 && Player::IsTheirPlayer(next) && my.x > o9.x && b.x > my.x && type == DF_Block && next != 20) {
    cover(Vector(o9.x - 3, yd(my, o9) > 4 ? o9.y : my.y), 2.1f);
  }
  // 3: opponent 11 on the ball beyond the point: level with him.
  if (n == 2 && either(22) && b.y > point.y && type == DF_Formation) {
    point.y = o11.y;
    cover(point, 1.5f);
  }
  // 4, 5: the ball ahead in the own half: goal-side and inside the wide
  // forward.
  if (n == 4 && holder != 20 && b.x < 0 && my.x > -36 && b.x > my.x + 2 && type == DF_Formation &&
      (my.x > o9.x || (o9.x > my.x && yd(my, o9) > 4))) {
    cover(Vector(o9.x - 3, o9.y + 2.5f), 1.3f);
  }
  if (n == 2 && holder != 22 && b.x < 0 && my.x > -36 && b.x > my.x + 2 && type == DF_Formation &&
      (my.x > o11.x || (o11.x > my.x && yd(my, o11) > 4))) {
    cover(Vector(o11.x - 3, o11.y - 2.5f), 1.3f);
  }
  // 6, 7: blocking someone inside the wide forward while the ball is
  // upfield: take the forward.
  const Vector D = opp(defendee);
  if (n == 4 && b.x > my.x && b.x >= -10 && type == DF_Block && defendee != 20 && D.y > o9.y) cover(o9, 1.2f);
  if (n == 2 && b.x > my.x && b.x >= -10 && type == DF_Block && defendee != 22 && D.y < o9.y) cover(o11, 1.2f);
  // 8, 9: opponent 10 on the ball and my forward marked: back off in front
  // of him.
  if (n == 2 && either(21) && b.x < 0 && type == DF_Mark && defendee == 22 && my.dist(o11) > 3 && my.x >= o11.x) {
    Agent::motion.go_to_back(Vector(o11.x - 10, my.y), 1.2f);
  }
  if (n == 4 && either(21) && b.x < 0 && type == DF_Mark && defendee == 20 && my.x > -36 && my.dist(o9) > 3 &&
      my.x >= o9.x) {
    Agent::motion.go_to_back(Vector(o9.x - 10, my.y), 1.2f);
  }
  // 10, 11: the centre has the ball and my forward stands level beside me:
  // a step goal-side of him.
  if (n == 2 && (holder == 21 || holder == 20 || next == 21) && defendee == 22 && my.x > -33 && my.x < 0 &&
      my.x > o11.x - 3 && markOrBlock && yd(my, o11) < 3 && my.y > b.y) {
    cover(Vector(o11.x - 4, my.y), 2.3f);
  }
  if (n == 4 && (holder == 21 || holder == 22 || next == 21) && defendee == 20 && my.x > -33 && my.x < 0 &&
      my.x > o9.x - 3 && markOrBlock && yd(my, o9) < 3 && b.y > my.y) {
    cover(Vector(o9.x - 4, my.y), 2.3f);
  }
  // 12, 13: marking the wide forward while the ball is upfield and not
  // his: stay deeper than the far forward.
  if (n == 2 && my.x < 0 && type == DF_Mark && defendee == 22 && b.x > -15 && !(holder == 22 && next == 22) &&
      my.x > o11.x - 2) {
    cover(Vector(o9.x - 3, point.y), 1.3f);
  }
  if (n == 4 && my.x < 0 && type == DF_Mark && defendee == 20 && b.x > -15 && !(holder == 20 && next == 20) &&
      my.x > o9.x - 2) {
    cover(Vector(o9.x - 3, point.y), 1.3f);
  }
  // 14, 15: the centre forward on the ball: the block holds the wide
  // back's own y.
  if (n == 4 && holder == 21 && type == DF_Block && std::fabs(o9.y) >= std::fabs(my.y) && my.x > -30 && my.x < 0 &&
      yd(my, o10) < 8 && my.y < o10.y) {
    point.y = my.y;
    cover(point, 1.1f);
  }
  if (n == 2 && holder == 21 && type == DF_Block && std::fabs(o11.y) >= std::fabs(my.y) && my.x > -30 && my.x < 0 &&
      yd(my, o10) < 8 && my.y > o10.y) {
    point.y = my.y;
    cover(point, 1.1f);
  }
  // 16, 17: a wide forward on the ball deep in the own half: guard the
  // near post.
  if (n == 2 && type == DF_Formation && my.x >= b.x && my.x < -20 && either(22) && o11.y > 9.2f && o11.x > -47) {
    cover(Vector(-47, 9.2f), 1.1f);
  }
  if (n == 4 && type == DF_Formation && my.x >= b.x && my.x < -20 && either(20) && o9.y < -9.2f && o9.x > -47) {
    cover(Vector(-47, -9.2f), 1.1f);
  }
  // 18: our number 8 will have the ball: stay behind opponent 11.
  if (n == 2 && b.x > -5 && my.x > -10 && my.x < 0 && type == DF_Block && next == 8 && o11.y > my.y) {
    cover(Vector(o11.x - 5, o11.y), 1.1f, 1.0f);
  }
  // 19 to 21: a wide forward on the ball past the defence: back to the
  // post.
  if (n == 2 && holder == 22 && my.x > b.x && my.x < 0 && type == DF_Formation && my.y > o11.y && o11.y > 9) {
    cover(Vector(-47, 9.5f), 1.1f);
  }
  const Vector nearestMate = wm::FieldInfo.MyPlayer_Close2Ball(0).pos;
  if (n == 2 && holder == 22 && o11.x <= nearestMate.x && my.x < 0 && my.y > o11.y && type == DF_Formation) {
    goTo(Vector(-47, 9), 1.2f, Action_goto, 1.2f);
  }
  if (n == 4 && holder == 20 && o9.x <= nearestMate.x && my.x < 0 && o9.y > my.y && type == DF_Formation) {
    goTo(Vector(-47, -9), 1.2f, Action_goto, 1.2f);
  }
  // 22: number 6 fills the goal mouth behind a wide forward deep.
  if (n == 6 && b.x < -35 && type == DF_Formation && (holder == 22 || holder == 20) && my.x < -33) {
    cover(Vector(-47, 0), 1.3f);
  }
  // 23: opponent 9 on the ball inside number 4: level with him.
  if (n == 4 && holder == 20 && o9.y > my.y && b.x > -38 && my.x >= point.x && my.y >= point.y) {
    point.y = o9.y;
    cover(point, 1.05f);
  }
  // 24: number 2 marking deep while opponent 9 has the ball upfield:
  // level with the ball.
  if (n == 2 && my.x <= -33 && holder == 20 && o11.y >= 9 && b.x > my.x && my.x > o11.x && type == DF_Mark) {
    cover(Vector(b.x, o11.y >= my.y ? my.y : 8.5f), 1.5f);
  }
}
