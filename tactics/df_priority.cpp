// The priorities of a defence job: a small trained network per job kind,
// fed with the threat of the defendee and two normalised distances, then
// shaped by hand rules on positions, ball control, roles and numbers.
#include <cmath>

#include "learning/bpn.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "tactics/df_arrangement.h"
#include "worldmodel/wm.h"

namespace {

bool isAgent(UNum number) { return number == Agent::MyNumber; }

// A distance as the priority networks see it. A non-positive scale (an
// option set to 0) leaves the distance unscaled rather than divide by it.
double normalised(float distance) {
  const float scale = ClientParam::deviation_max;
  return scale > 0 ? distance / scale : distance;
}

// One output of a priority network of the planner that plans. A network
// that is not loaded, or made for other sizes, yields 0, so every planner
// on every team-mate still comes to the same answer.
double evaluate(BPN& net, double threat, double deviation, double dist) {
  const REAL in[3] = {threat, deviation, dist};
  REAL out = 0;
  net.SimulateNet(in, 3, &out, 1);
  return out;
}

// A forward defends where he would attack: his value leans on the
// opponent's offensive sensitivity.
float forwardLean(float value, Player& opp) { return (opp.GetOffsensitivity() + value) / 4 + 0.5f; }

// The mark value near the defendee: the threat less a tenth of the way,
// brought up from below 0 and down into (0.99, 1] in steps of 0.01. Only a
// network far outside its trained range gives a value the steps would take
// long to bring down; such a value is taken as 1.
double nearValue(float threat, float pos_dist) {
  constexpr int kMaxSteps = 1000;
  double o = threat + 1.0 - pos_dist / 10.0;
  if (o < 0) o += 0.5;
  for (int i = 0; o > 1 && i < kMaxSteps; ++i) o -= 0.01;
  if (o > 1) o = 1;
  return o;
}

}  // namespace

void DF_Arrangement::setdfinfo() {
  const Player& def = wm::MyPlayer(defender);
  fm_pos = wm::formation.GetDefensivePoint(def.attackness, def.leftness, wm::situation.NextControlBallPos());
  threat = df_type == DF_Formation ? wm::FieldInfo.GetDefensiveSensitivity(df_point)
                                   : wm::FieldInfo.CalcThreat(defendee);
  setpriority();
}

void DF_Arrangement::setpriority() {
  switch (df_type) {
    case DF_Mark:
      markpriority = getmarkpriority();
      priority = markpriority;
      break;
    case DF_Block:
      blockpriority = getblockpriority();
      priority = blockpriority;
      break;
    case DF_Formation:
      formationpriority = getformationpriority();
      priority = formationpriority;
      break;
    case DF_Press:
      presspriority = wm::FieldInfo.IsBlocked(defendee) ? getblockpriority() : getpresspriority();
      blockpriority = getblockpriority();
      priority = blockpriority;
      break;
  }
}

float DF_Arrangement::getformationpriority() {
  const Player& def = wm::MyPlayer(defender);
  pos_dist = def.pos.dist(df_point);
  deviation_dist = df_point.dist(fm_pos);
  const REAL in = wm::FieldInfo.GetDefensiveSensitivity(fm_pos);
  REAL out = 0;
  Agent::positioning.FM_Priority_Net.SimulateNet(&in, 1, &out, 1);
  return static_cast<float>(out);
}

float DF_Arrangement::getmarkpriority() {
  const Player& def = wm::MyPlayer(defender);
  pos_dist = def.pos.dist(df_point);
  deviation_dist = df_point.dist(fm_pos);
  const double o = evaluate(Agent::positioning.Mark_Net, threat, normalised(deviation_dist), normalised(pos_dist));
  double value = Adjustmarkpriority(o);
  const MySelf& me = wm::Self;
  if (wm::situation.playmode != PM_Play_On && me.pos.x < -15) value += 0.7;
  if (me.IsMidFielder() && me.pos.x < 0) value += 0.2;
  return static_cast<float>((value - 0.1) * 1.25);
}

float DF_Arrangement::getblockpriority() {
  Player& opp = wm::TheirPlayer(defendee);
  const Player& def = wm::MyPlayer(defender);
  const MySelf& me = wm::Self;
  const Vector ball = wm::ball.pos;
  const Situation& situation = wm::situation;

  pos_dist = opp.pos.dist(def.pos) / 1.2f;
  // An opponent behind the defender is farther than he looks, the more so
  // the wider he is.
  if (opp.pos.x < def.pos.x) {
    const float ay = std::fabs(opp.pos.y);
    const float f = ay < 5.5f ? 1.3f + 0.3f * ay / 5.5f : 1.6f + 8.4f * ay / 20;
    pos_dist += std::fabs((opp.pos.x - def.pos.x) / f);
  }
  deviation_dist = Min(opp.pos.dist(fm_pos), df_point.dist(fm_pos)) / 1.2f;

  const double o = evaluate(Agent::positioning.Block_Net, threat, normalised(deviation_dist), normalised(pos_dist));
  float value = static_cast<float>((o - 0.1) * 1.25);
  if (def.IsForward()) value = forwardLean(value, opp);

  const PlayMode mode = situation.playmode;
  if ((mode == PM_Their_Corner_Kick || mode == PM_Their_Kick_In) && opp.pos.dist(ball) <= 9.5f) return value * 0.2f;

  if (!isAgent(defender) && def.pos.x > ball.x + 2) {
    value *= 0.7f;
    if (me.pos.x > ball.x + 2 && std::fabs(def.pos.x - me.pos.x) < 2 && me.pos.dist(ball) > def.pos.dist(ball))
      value += 0.9f;
    return value;
  }

  const bool onBall = situation.IsControllerOrFutureController(defendee);
  const bool nearest = defendee == wm::FieldInfo.NOoftheirplayercloseme(0);
  if (def.pos.x > ball.x && onBall && nearest) return value * 1.3f;

  if (ball.x > def.pos.x && nearest && onBall) value += (me.pos.dist(ball) < 5 || me.pos.x > ball.x - 4) ? 0.3f : 0.15f;
  const float ahead = opp.pos.x - me.pos.x;
  if (std::fabs(me.pos.y - opp.pos.y) <= 5.5f && ahead > 4 && ahead < 15) value += 1;
  const int number = Agent::MyNumber;
  if ((number == 2 && ball.y > 9 && me.pos.y > 9) || (number == 4 && ball.y < -9 && me.pos.y < -9)) value += 0.7f;
  return value;
}

float DF_Arrangement::getpresspriority() {
  Player& opp = wm::TheirPlayer(defendee);
  const Player& def = wm::MyPlayer(defender);
  pos_dist = opp.pos.dist(def.pos);
  deviation_dist = Min(opp.pos.dist(fm_pos), df_point.dist(fm_pos));
  const double o = evaluate(Agent::positioning.Press_Net, threat, normalised(deviation_dist), normalised(pos_dist));
  float value = static_cast<float>((o - 0.1) * 1.25);
  if (def.IsForward()) value = forwardLean(value, opp);
  return value;
}

double DF_Arrangement::Adjustmarkpriority(double o) {
  const MySelf& me = wm::Self;
  const Player& opp = wm::TheirPlayer(defendee);
  const Player& def = wm::MyPlayer(defender);

  if (MyP_Close2_Defendee(defendee) == defender) {
    o = me.pos.x > -34 && o > 0.7 ? nearValue(threat, pos_dist) : 1.1;
    if (pos_dist > 10) o = 0.2;
    return o;
  }

  Situation& situation = wm::situation;
  const Vector ball = wm::ball.pos;
  const UNum controller = situation.ballcontroller;
  const bool controls = defendee == controller;
  if (situation.JudgeGameState() == GS_Their_PlaceKick && controls) return 0;
  if (defendee == wm::FieldInfo.NOoftheirplayercloseme(0) && controls && def.IsBack() && isAgent(defender))
    return 1.1;
  if (controls && ball.x >= 0 && isAgent(defender) &&
      ((me.IsBackRight() && ball.y < -12) || (me.IsBackLeft() && ball.y > 12) ||
       (me.IsBackMidLeft() && ball.y >= 0 && ball.y <= 12) || (me.IsBackMidRight() && ball.y >= -12 && ball.y <= 0)))
    return 1.1;

  if (isAgent(defender) && me.pos.x < opp.pos.x && std::fabs(opp.pos.y) < 16) o += 0.2;
  if (std::fabs(opp.pos.y) > 20 && !controls) o -= 0.2;
  if (std::fabs(opp.pos.y - def.pos.y) > 5 && !controls) {
    if (opp.pos.y > Min(me.pos.y, ball.y) && opp.pos.y < Max(me.pos.y, ball.y))
      o += 0.1;
    else if (!isAgent(defender))
      o -= 0.3;
  }
  const float apart = def.pos.dist(opp.pos);
  if (std::fabs(opp.pos.y - def.pos.y) < 3 || apart <= 5) o += apart <= 4 ? 0.3 : 0.2;
  if (opp.pos.x >= 0) {
    if (opp.pos.x >= 5)
      o -= 0.4;
    else if (!(controls && defendee == situation.most_promising_controller))
      o -= 0.2;
  }
  if (!isAgent(defender) && AngleDif(def.global_vel.Angle(), (opp.pos - def.pos).Angle()) > 100) o -= 0.3;
  if (o > 0.7 && me.pos.x > -34) o = nearValue(threat, pos_dist);
  if (o >= 1.1) o -= 0.05;
  if (pos_dist > 10 && std::fabs(def.pos.y - opp.pos.y) > 7) o = 0.2;
  if (me.IsMidFielder() && me.pos.x < 0 && wm::FieldInfo.NumTeammatesWithin(5.0f, opp.pos) == 0 &&
      std::fabs(def.pos.y - opp.pos.y) < 7 && opp.pos.x > -36) {
    const float behind = opp.pos.x + 36;
    if (behind < 9)
      o += 0.4;
    else if (behind < 18)
      o += 0.2;
    else if (behind < 27)
      o += 0.05;
  }
  return o;
}

int DF_Arrangement::MyP_Close2_Defendee(int defendee) {
  const Field& field = wm::FieldInfo;
  const Vector target = wm::TheirPlayer(defendee).pos;
  UNum best = 0;
  float bestDist = 0;
  for (int i = 0; i < field.Num_MyVisiblePlayers() && i < Field::kTeamList; ++i) {
    const UNum mate = field.MyPlayer_Close2Me2(i);
    const float d = wm::MyPlayer(mate).pos.dist(target);
    // A later team-mate takes over only when strictly nearer.
    if (i == 0 || d < bestDist) {
      best = mate;
      bestDist = d;
    }
  }
  if (bestDist > 2 && wm::Self.pos.x < -38) return 0;
  return best;
}

void DF_Arrangement::resetpress() { priority = getblockpriority(); }
