// The support of an own free kick or kick-in by the players who do not take
// it: fixed spots near the ball or in front of their goal.

#include <cmath>

#include "protocol/command.h"
#include "runtime/agent.h"
#include "tactics/positioning.h"
#include "worldmodel/wm.h"

namespace {

// Within this distance of a spot the player stands on it.
constexpr float kOnSpot = 1.0f;

// A turn toward the ball, enrolled as a position check.
void faceBall() {
  Command command;
  Agent::motion.turn_to(wm::ball.pos, command);
  Agent::mediator.enroll(command, Action_CheckPosition, 1.0f);
}

}  // namespace

bool Positioning::reach(const Vector& P, float speed) {
  if (wm::Self.pos.dist(P) < kOnSpot) {
    faceBall();
  } else {
    goTo(P, speed, actiontype, priority);
  }
  return true;
}

bool Positioning::hold(const Vector& W) {
  const MySelf& me = wm::Self;
  if (me.pos.dist(W) >= kOnSpot) {
    goTo(W, 0.5f, actiontype, priority);
  } else if (me.pos.dist(wm::FieldInfo.TheirPlayer_Close2Me(0).pos) < 3 && me.stamina > 3500) {
    // Marked on the spot: step off it, laying the support points around it.
    goTo(TrianglePoint(W), 0.6f, actiontype, priority);
  } else {
    faceBall();
  }
  return true;
}

bool Positioning::AssitGo() {
  const MySelf& me = wm::Self;
  const Situation& situation = wm::situation;
  const Vector b = wm::ball.pos;
  const int n = Agent::MyNumber;
  const int since = std::abs(situation.ModeChangedTime - situation.CurrentTime);

  if (b.dist(Vector(36, 20)) <= 1 || b.dist(Vector(36, -20)) <= 1) return Set_free_kick();

  const bool forward = me.IsForward();
  // Wide at first, closer once the restart drags on.
  const float o = since < 55 ? 9.0f : 4.5f;
  const auto clampBeyondGoalLine = [&](Vector& F) {
    if (F.x > 52.5f) F.x = b.x - 9;
  };
  if (forward && b.x >= -15 && b.y <= -19) {
    if (me.IsLeft()) {
      Vector F(b.x + o, b.y + o);
      clampBeyondGoalLine(F);
      return reach(F, 0.6f);
    }
    if (b.x >= 35) {
      if (me.IsMid()) return hold(Vector(36, -16));
      if (me.IsRight()) return hold(Vector(41, 0));
    }
  }
  if (forward && b.x >= -15 && b.y >= 19) {
    if (me.IsRight()) {
      Vector F(b.x + o, b.y - o);
      clampBeyondGoalLine(F);
      return reach(F, 0.6f);
    }
    if (b.x >= 35) {
      if (me.IsMid()) return hold(Vector(36, 16));
      if (me.IsLeft()) return hold(Vector(41, 0));
    }
  }

  const float near = since < 30 ? 9.0f : 4.5f;
  if (n == 8 && b.x < -15 && b.y < -20) {
    Vector F(b.x + near, b.y + near);
    if (b.y > -32.5f) F.y = b.y;
    return reach(F, 0.6f);
  }
  if (n == 7 && b.x < -15 && b.y > 20) {
    Vector F(b.x + near, b.y - near);
    if (b.y < 32.5f) F.y = b.y;
    return reach(F, 0.6f);
  }

  const UNum taker = situation.ballcontroller;
  if (taker >= 1 && taker <= 11 && wm::FieldInfo.MyPlayer_Close2Me2(0) == taker && !me.IsBack()) {
    const Vector F(b.x + 6, b.y > me.pos.y ? b.y + 6 : b.y - 6);
    goTo(F, 0.5f, actiontype, priority);
    return true;
  }
  return false;
}

bool Positioning::Set_free_kick() {
  const MySelf& me = wm::Self;
  if (!me.IsForward()) return false;
  const bool above = wm::ball.pos.y > 0;
  Vector S;
  if (me.IsMid()) {
    S = Vector(36, above ? 7 : -7);
  } else if (me.IsRight()) {
    S = Vector(42, above ? 15 : 0);
  } else {
    S = Vector(42, above ? 0 : -15);
  }
  const float OL = wm::FieldInfo.GetOffsideLine();
  if (S.x > OL) S.x = OL;
  return reach(S, 1.0f);
}

Vector Positioning::TrianglePoint(Vector p) {
  offensepoint[0] = p;
  offensepoint[1] = p;
  offensepoint[2] = wm::Self.pos.y > wm::ball.pos.y ? Vector(p.x, p.y - 4) : Vector(p.x, p.y + 4);
  offensepoint[3] = Vector(p.x - 4, p.y);
  return Vector(p.x - 4, p.y);
}
