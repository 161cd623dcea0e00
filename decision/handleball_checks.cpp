// The off-ball checks that run after positioning has enrolled the cycle's
// move: corrections of the position by number, role and zone, and the
// stamina check that lets a tired player stand and watch or wait at a line.
// Each reads the best command enrolled so far and the standing positioning
// request, and may enrol one further command that wins only where its
// priority is higher.

#include "decision/handleball.h"

#include "base/rect.h"
#include "decision/variant.h"
#include "runtime/agent.h"
#include "worldmodel/wm.h"

#include <cmath>

namespace {

ActionType bestActionType() {
  PrioredCommand best;
  Agent::mediator.Getbestaction(best);
  return best.GetActionType();
}

// A go-to step toward target at speed, enrolled. A target already reached
// or off the pitch gives no command, which the mediator refuses.
void goTo(const Vector& target, float speed, ActionType type, float priority) {
  Command command;
  Agent::motion.go_to(target, speed, command);
  Agent::mediator.enroll(command, type, priority);
}

void turnToBall(ActionType type, float priority) {
  Command command;
  Agent::motion.turn_to(wm::ball.pos, command);
  Agent::mediator.enroll(command, type, priority);
}

Vector standingPoint() {
  Vector point;
  Agent::positioning.getpoint(point);
  return point;
}

float standingSpeed() {
  float speed = 0;
  Agent::positioning.getspeed(speed);
  return speed;
}

// The field lists hold team-mates other than me, so as long as they do this
// never names the agent.
bool amNearestTwoToBall() {
  Field& field = wm::FieldInfo;
  return field.MyPlayer_Close2Ball(0).InsideNO == Agent::MyNumber ||
         field.MyPlayer_Close2Ball(1).InsideNO == Agent::MyNumber;
}

// The target y for numbers 9 and 11 near their goal while our side
// attacks, from the first row that holds; false when none does. t is
// team-mate 10's position. The rows are number 9's, on the left; number 11
// takes them mirrored.
bool finalThirdY(UNum N, const Vector& ball, const Vector& t, float& Y) {
  if (N != 9 && N != 11) return false;
  enum Mate { kLevel, kBehind, kAnywhere };
  struct Row {
    float ball_y_below;
    float mate_y_below;  // kLevel only
    Mate mate;
    float y;
  };
  static constexpr Row kRows[] = {
      {-7, -7, kLevel, -2}, {-4, -4, kLevel, 3}, {-7, 0, kBehind, -2}, {-4, 0, kBehind, 3}, {0, 0, kAnywhere, 7},
  };
  const float side = N == 9 ? 1.0f : -1.0f;
  const float by = side * ball.y;
  const float ty = side * t.y;
  for (const Row& row : kRows) {
    if (!(by < row.ball_y_below)) continue;
    if (row.mate == kLevel && !(ty < row.mate_y_below && std::fabs(t.x - ball.x) < 5)) continue;
    if (row.mate == kBehind && !(ball.x - t.x > 7)) continue;
    Y = side * row.y;
    return true;
  }
  return false;
}

// The first three opponents by x, smallest first. Entries past the visible
// count are missing: they are never central and never covered.
struct FrontThree {
  Vector p[3];
  int present = 0;

  FrontThree() {
    Field& field = wm::FieldInfo;
    present = Min(3, field.Num_TheirVisiblePlayers());
    for (int i = 0; i < present; ++i) p[i] = field.TheirPlayer_InBehind(i).pos;
  }

  // k of the central cover: the number in the central box, 4 when all three
  // are there and two of them stand closer than 7.
  int centralCount() const {
    int k = 0;
    for (int i = 0; i < present; ++i) {
      if (p[i].x > -20 && p[i].x < 0 && p[i].y > -15 && p[i].y < 15) ++k;
    }
    if (k == 3 && (p[0].dist(p[1]) < 7 || p[0].dist(p[2]) < 7 || p[1].dist(p[2]) < 7)) k = 4;
    return k;
  }

  // The y the central cover of number N takes: the largest for number 2,
  // the smallest for 4, for 3 and 5 the nearest the x axis on their own
  // side, with the first kept unless another is strictly better.
  float centralY(UNum N) const {
    float target = p[0].y;
    for (const Vector& q : p) {
      const bool better = (N == 2 && q.y > target) || (N == 4 && q.y < target) ||
                          (N == 3 && q.y >= 0 && std::fabs(q.y) < std::fabs(target)) ||
                          (N == 5 && q.y <= 0 && std::fabs(q.y) < std::fabs(target));
      if (better) target = q.y;
    }
    return target;
  }

  // The one of the second and third to cover on the wing (the first is not
  // considered): the larger y for the left (number 2), the smaller for the
  // right, ties to the third. -1 when neither is there.
  int wingIndex(bool left) const {
    if (present < 2) return -1;
    if (present < 3) return 1;
    const bool second = left ? p[1].y > p[2].y : p[2].y > p[1].y;
    return second ? 1 : 2;
  }
};

}  // namespace

int Handleball::CheckPosition() {
  const MySelf& me = wm::Self;
  const Situation& situation = wm::situation;
  const Vector ball = wm::ball.pos;
  const float x = me.pos.x;
  const float y = me.pos.y;
  const UNum N = Agent::MyNumber;
  const Vector P = standingPoint();
  const float v = standingSpeed();
  Field& field = wm::FieldInfo;

  if (me.IsMidForward() && std::fabs(y) > 9) return 0;
  const ActionType B = bestActionType();

  if (!wm::PitchInfo.WithInField(me.pos)) {
    goTo(Vector(0, 0), 0.8f, Action_CheckPosition, 1.0f);
    return 1;
  }
  if (me.IsMidForward() && x > 41 && std::fabs(y) < 20 && B == Action_positioning_offense) {
    const float toBall = std::fabs((ball - me.pos).Angle());
    if (toBall > 80 && toBall < 100) {
      Command command;
      Agent::motion.turn_to(0.0f, command);
      Agent::mediator.enroll(command, Action_CheckPosition, 1.0f);
      return 1;
    }
  }
  // A loose ball near our goal: the wide backs and the nearest go for it
  // while no opponent is within 5 of it.
  if (!situation.myside_c && ball.x < -34 && N >= 2 && N <= 4) {
    const bool free = field.NumOpponentsInConePlain(ball, 0, 5, 361) == 0;
    if (ball.y > 4 && N == 2 && free) {
      goTo(ball + Vector(-0.5f, -0.5f), 1.2f, Action_CheckPosition, 3.0f);
      return 1;
    }
    if (ball.y < -4 && N == 4 && free) {
      goTo(ball + Vector(-0.5f, 0.5f), 1.2f, Action_CheckPosition, 3.0f);
      return 1;
    }
    if (free && amNearestTwoToBall()) {
      goTo(ball, 1.2f, Action_CheckPosition, 3.0f);
      return 1;
    }
  }
  const float L = field.GetOffsideLine();
  const float Lo = field.getOppOffsideLine();
  if (situation.myside_c && ball.x > 0 && B == Action_positioning_offense && L > Lo && P.x > L &&
      std::fabs(L - x) < 1.5f) {
    goTo(P, 0.1f, Action_CheckPosition, 1.0f);
    return 1;
  }
  if (situation.myside_c && ball.x > 30 && B == Action_positioning_offense && (N == 9 || N == 11)) {
    const float L1 = field.Getoffsideline1();
    float Y = 0;
    if (L1 > Lo && P.x > L1 && finalThirdY(N, ball, wm::MyPlayer(10).pos, Y)) {
      goTo(Vector(P.x, Y), 1.0f, Action_CheckPosition, 1.0f);
      return 1;
    }
  }
  if (B == Action_positioning_defense) {
    const float d = me.balldist;
    if (!situation.myside_c && N > 5 && d < 15 && ball.x > -35 && amNearestTwoToBall()) {
      goTo(ball, d < 5 ? 1.2f : (d < 10 ? 0.9f : 0.5f), Action_CheckPosition, 3.0f);
      return 1;
    }
    // The wide backs stay behind the central ones while the ball is ahead.
    if ((N == 2 || N == 4) && ball.x > -10 && x > -15 && field.NumOpponentsWithin(7) == 0) {
      const float m = Min(wm::MyPlayer(3).pos.x, wm::MyPlayer(4).pos.x);
      if (m + 1 > P.x) {
        goTo(Vector(P.x - 1, P.y), 1.2f, Action_CheckPosition, 3.0f);
        return 1;
      }
    }
  }
  {
    const Player& holder = wm::TheirPlayer(situation.ballcontroller);
    const Vector c = holder.pos;
    const bool inside = std::fabs(c.y) > std::fabs(y);
    if (N >= 2 && N <= 4 && (inside || me.balldist < kTackleReach) &&
        (c.x > ball.x || std::fabs(ball.y) > std::fabs(c.y)) && std::fabs(ball.y) > 8 && c.x <= -49 &&
        B == Action_positioning_block && me.balldist < 3.5f) {
      // Up against the holder on the goal line from inside him: round him,
      // not into him, to the stand at the ball from which a tackle is no
      // charge, and kept once there.
      Command command;
      Agent::motion.close_in(c, holder.PredictPos(1), holder.player_size, 1.2f, command);
      Agent::mediator.enroll(command, Action_robball, 7.0f);
      return 1;
    }
  }
  if (B == Action_positioning_offense && situation.playmode == PM_Play_On && N > 5 && x > Lo + 0.5f &&
      situation.myside_c && std::fabs(ball.x - x) < 2) {
    const Vector target(L - 0.2f, P.y);
    if (x <= L - 0.2f) {
      goTo(target, v, Action_CheckPosition, 3.0f);
    } else {
      Agent::motion.go_to_back(target, v);
    }
    return 1;
  }
  return 0;
}

bool Handleball::AnalyseOppVanguard(float& myoffline) {
  if (Agent::MyNumber != 2 && Agent::MyNumber != 4) {
    myoffline = 0;
    return false;
  }
  myoffline = Min(wm::MyPlayer(3).pos.x, wm::MyPlayer(5).pos.x);
  return true;
}

int Handleball::CheckDefPosition() {
  const UNum N = Agent::MyNumber;
  if (N < 2 || N > 5) return 0;
  const MySelf& me = wm::Self;
  const Vector ball = wm::ball.pos;
  const float x = me.pos.x;
  const float y = me.pos.y;
  Field& field = wm::FieldInfo;

  bool needDefence = false;
  if (N == 2) {
    needDefence = ball.y < 8 && field.NumOppWithin(Rect(-52, 13, 8, 34)) == 0;
  } else if (N == 4) {
    needDefence = ball.y > -8 && field.NumOppWithin(Rect(-52, 13, -34, -8)) == 0;
  } else {
    needDefence = ball.x > 5;
  }
  const FrontThree front;
  const int k = front.centralCount();

  const ActionType B = bestActionType();
  if (x > -24 && ball.x > -10 && ball.x > x && B == Action_positioning_defense && needDefence && k == 4) {
    float lineX = -24.5f;
    if (N == 2 || N == 4) {
      AnalyseOppVanguard(lineX);
      lineX += 2;
    }
    const Vector target(lineX, front.centralY(N));
    const float gap = target.dist(me.pos);
    goTo(target, gap < 5 ? 0.4f : (gap < 10 ? 0.8f : 1.0f), Action_CheckPosition, 6.0f);
    return 1;
  }

  if ((N == 2 || N == 4) && ball.x - x > 10 && B == Action_positioning_defense) {
    const Vector G = wm::formation.GetDefensivePoint(me.attackness, me.leftness, ball);
    const Rect wing = N == 2 ? Rect(-52, x, y, 34) : Rect(-52, x, -34, y);
    if (field.NumOppWithin(wing) != 0) return 0;
    const int j = front.wingIndex(N == 2);
    if (j < 0) return 0;
    const Vector& covered = front.p[j];
    if (G.dist(covered) < 10) {
      goTo(Vector(Min(G.x, -1.0f), covered.y), 0.4f, Action_CheckPosition, 6.0f);
      return 1;
    }
  }
  return 0;
}

int Handleball::CheckDefPosition2() {
  const UNum N = Agent::MyNumber;
  const MySelf& me = wm::Self;
  const Vector ball = wm::ball.pos;
  const float S = me.Stamina(wm::situation.CurrentTime);
  const ActionType B = bestActionType();
  const Vector c = wm::TheirPlayer(wm::situation.ballcontroller).pos;
  if ((N == 2 || N == 4) && S < 1600 && (B == Action_positioning_block || B == Action_positioning_mark) &&
      ball.x > me.pos.x && me.balldist > 7 && std::fabs(c.y) > std::fabs(me.pos.y) + 3) {
    const float retreatY = N == 2 ? (ball.y + 9) / 2 : (ball.y - 9) / 2;
    goTo(Vector(-47, retreatY), 0.5f, Action_goto, 1.2f);
  }
  return 0;
}

int Handleball::CheckDefPositionNum3() {
  const Vector spot(-13.5f, -3);
  if (wm::Self.pos.dist(spot) > 1) {
    goTo(spot, 0.3f, Action_CheckPosition, 6.0f);
  } else {
    turnToBall(Action_CheckPosition, 1.0f);
  }
  return 1;
}

int Handleball::CheckStamina() {
  const MySelf& me = wm::Self;
  Situation& situation = wm::situation;
  const Vector ball = wm::ball.pos;
  const PlayMode mode = situation.playmode;
  const float x = me.pos.x;
  const float y = me.pos.y;
  const float d = me.balldist;
  const float D = wm::ball.distance;
  const UNum N = Agent::MyNumber;
  // S is this cycle's entry of the stamina history, s the stamina field;
  // they can differ when the body sense of the cycle is missing.
  const float S = me.Stamina(situation.CurrentTime);
  const float s = me.stamina;
  const ActionType B = bestActionType();
  const auto notExecutor = [N] { return Agent::setplay.newsetplay.JudgeExecutor() != N; };

  // The taker of an own restart goes to the ball and kicks however tired it
  // is: held back to rest, it would leave the ball to the referee's drop.
  if (IsOwnRestart(mode) && !notExecutor()) return 0;
  if ((mode == PM_My_Kick_In || mode == PM_My_Corner_Kick) && S < 3000) {
    turnToBall(Action_positioning_offense, 6.0f);
    return 1;
  }
  if (mode == PM_My_Free_Kick && ball.x > 15 && ((S < 3000 && N > 5 && ball.x < 27) || (S < 1800 && N <= 5))) {
    turnToBall(Action_positioning_offense, 6.0f);
    return 1;
  }
  if (mode == PM_My_Goal_Kick && S < 2500) {
    turnToBall(Action_positioning_offense, 4.0f);
    return 1;
  }
  // Behind the kick-in rule above, which takes every stamina below 3000.
  if (me.IsForward() && mode == PM_My_Kick_In && D > 15 && S < 2500) {
    turnToBall(Action_positioning_offense, 4.0f);
    return 1;
  }
  if (me.IsForward() && B == Action_positioning_offense && ball.x > 0 &&
      !(CurrentVariant().tired_forward_checks_stamina && s < 2500 && wiatflag && D > 15 && ball.x < 30))
    return 0;
  if (ball.x < -32 && (mode == PM_Play_On || situation.JudgeGameState() == GS_Their_PlaceKick) && x < -32) return 0;
  if (s < 1000) {
    if (d < 10 && ball.x < -20) return 0;
    wiatflag = true;
    turnToBall(Action_wait, 4.0f);
    return 1;
  }
  if (s >= 1000 && s < 3000 && wiatflag) {
    if (d < 10 && ball.x < -20) return 0;
    if (me.IsForward() && notExecutor()) {
      if (S > 2700) {
        goTo(Vector(wm::FieldInfo.GetOffsideLine(), y), 0.4f, Action_goto, 4.0f);
      } else {
        turnToBall(Action_wait, 4.0f);
      }
      return 1;
    }
  }
  if (d > 15 && ball.x > -20 && s <= 1500) {
    turnToBall(Action_wait, 4.0f);
    return 1;
  }
  if (d > 15 && ball.x - x > 10 && s <= 2200) {
    wiatflag = true;
    if (me.IsForward() && notExecutor()) {
      goTo(Vector(wm::FieldInfo.GetOffsideLine(), y), 0.2f, Action_goto, 4.0f);
      return 1;
    }
    if (me.IsMidFielder() && notExecutor()) {
      const float L = wm::FieldInfo.GetOffsideLine();
      if (x > L) {
        goTo(Vector(L - 6, y), 0.2f, Action_goto, 4.0f);
        return 1;
      }
    }
  }
  if (N == 2 || N == 4) {
    // These enrol their move and let the check run on to its end.
    if (ball.x > 0 && situation.myside_c && s <= 3000 && x > -23) {
      if (bestActionType() == Action_positioning_defense) goTo(standingPoint(), 0.3f, Action_CheckPosition, 4.0f);
    } else if (std::fabs(ball.y) > 26 && s <= 1300 && mode != PM_Play_On) {
      if (bestActionType() == Action_positioning_defense) goTo(standingPoint(), 0.1f, Action_CheckPosition, 1.2f);
    }
  }
  wiatflag = false;
  return 0;
}
