/*
 * Builds one defence job for a defender. The constructor calls Arrange_DF_for, which picks mark,
 * block or formation by ordered rules and hands off to that kind's builder. Each builder computes
 * df_point from world-model state and then calls setdfinfo, one of the priority members, so
 * df_point is always set first. Mark points blend the opponent's next position toward the goal and
 * toward a side offset. Block points solve for where the defender meets the opponent's path to the
 * goal. Formation points take the formation's spot and adjust it for backs.
 */
#include "tactics/df_arrangement.h"

#include <cmath>

#include "base/line.h"
#include "base/ray.h"
#include "base/rect.h"
#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/server_param.h"
#include "worldmodel/wm.h"

namespace {

bool isAgent(UNum number) { return number == Agent::MyNumber; }

// A team-mate (or the agent) whose role values are all known.
bool isKnownMate(UNum number) { return Player::IsMyPlayer(number) && wm::MyPlayer(number).IsRoleKnown(); }

// The unit vector from `from` toward `to`; zero when they coincide.
Vector unitToward(const Vector& from, const Vector& to) {
  Vector v = to - from;
  v.Normalize();
  return v;
}

}  // namespace

DF_Arrangement::DF_Arrangement() : DF_Arrangement(-1, -1) {}

DF_Arrangement::DF_Arrangement(int defender, int defendee)
    : df_size(ClientParam::defense_area_length, ClientParam::defense_area_width) {
  valid = Arrange_DF_for(defender, defendee);
}

bool DF_Arrangement::byAgent() const { return isAgent(defender); }

// ---------------------------------------------------------------------------
// Type decision: the first rule that matches wins.

bool DF_Arrangement::Arrange_DF_for(int defender, int defendee) {
  // This returns before defender and defendee are stored, so a rejected pair keeps the -1 defaults
  // from the delegating constructor.
  if (!isKnownMate(defender)) return false;
  this->defender = defender;
  this->defendee = defendee;
  // The formation sentinel skips every opponent test below.
  if (defendee == -11) {
    df_type = DF_Formation;
    return Arrange_DF_Formation_for(defender);
  }
  if (!Player::IsTheirPlayer(defendee)) return false;

  const Player& opp = wm::TheirPlayer(defendee);
  const Player& def = wm::MyPlayer(defender);
  // The opponent must lie inside the Rect built from the defender's position and df_size;
  // otherwise no job is made.
  if (!Rect(def.pos, df_size).IsWithin(opp.pos)) return false;

  const Situation& situation = wm::situation;
  const bool playOn = situation.playmode == PM_Play_On;
  // A block needs play-on, the opponent controlling or about to control the ball, and a distance
  // under 11. Every other case becomes a mark or falls through.
  if (playOn && situation.IsControllerOrFutureController(situation.TheirSide, defendee) &&
      def.pos.dist(opp.pos) < 11.0f) {
    df_type = DF_Block;
    return Arrange_DF_Block_for(defender, defendee);
  }
  df_type = DF_Mark;
  // Outside play-on, any opponent inside the area is marked without further tests.
  if (!playOn) return Arrange_DF_Mark_for(defender, defendee);

  // The zones test the agent, whoever the defender is.
  const MySelf& me = wm::Self;
  const Vector ball = wm::ball.pos;
  const int number = Agent::MyNumber;
  const float y = me.pos.y;
  // Each of numbers 2, 5, 3 and 4 owns a y band of the agent's own position; for example number 5
  // at y = 6 matches. A matching agent marks only opponents at x <= 0.
  if ((number == 2 && y > 12) || (number == 5 && y > 0 && y < 12) || (number == 3 && y > -12 && y < 0) ||
      (number == 4 && y < -12)) {
    if (opp.pos.x > 0) return false;
    return Arrange_DF_Mark_for(defender, defendee);
  }
  // The job is a mark when the opponent is at x <= -2, is not more than 6 past the ball while the
  // ball is beyond -28, and is at most 4 behind the defender in x. For example, opponent x = -10
  // with ball x = -20 is excluded, since -10 > -14 and -20 > -28.
  if (opp.pos.x <= -2 && !(opp.pos.x > ball.x + 6 && ball.x > -28) && def.pos.x - opp.pos.x <= 4)
    return Arrange_DF_Mark_for(defender, defendee);

  const bool profile3 = Perceptron::TheirTeamid == 3;
  // When no opponent is within 5 of the agent, profile3 still marks. Otherwise the job switches to
  // formation.
  if (wm::FieldInfo.NumOpponentsWithin(5.0f, me.pos) == 0) {
    if (profile3) return Arrange_DF_Mark_for(defender, defendee);
    // The job keeps the opponent as its defendee.
    df_type = DF_Formation;
    return Arrange_DF_Formation_for(defender);
  }
  if (wm::FieldInfo.NumTeammatesWithin(5.0f, opp.pos) == 0 && opp.pos.x < me.pos.x &&
      std::fabs(opp.pos.y - me.pos.y) < 7 && number > 5 && me.pos.x < 0)
    return Arrange_DF_Mark_for(defender, defendee);
  if (profile3 && number >= 6 && number <= 8) return Arrange_DF_Mark_for(defender, defendee);
  // Nothing matched, so the pair stays invalid.
  return false;
}

bool DF_Arrangement::Arrange_DF_Mark_for(int defender, int defendee) {
  // The mark is built around the next ball-control position, the same point later used as N inside
  // getmarkposition.
  if (!getmarkposition(defender, defendee, wm::situation.NextControlBallPos(), df_point)) return false;
  setdfinfo();
  return true;
}

bool DF_Arrangement::Arrange_DF_Block_for(int defender, int defendee) {
  // The block construction always yields a point.
  getblockposition(defender, defendee, df_point);
  setdfinfo();
  return true;
}

bool DF_Arrangement::Arrange_DF_Formation_for(int defender) {
  // The check is repeated because this public member can be called without Arrange_DF_for.
  if (!isKnownMate(defender)) return false;
  const Player& def = wm::MyPlayer(defender);
  const Vector p =
      wm::formation.GetDefensivePoint(def.attackness, def.leftness, wm::situation.NextControlBallPos());
  df_point = adjusted_defensivepoint(p, defender);
  setdfinfo();
  return true;
}

// Press jobs fill defender, defendee and type here, since Arrange_DF_for never reaches this
// builder.
bool DF_Arrangement::Arrange_DF_Press_for(int defender, int defendee) {
  this->defender = defender;
  this->defendee = defendee;
  df_type = DF_Press;
  if (!getpressposition(defender, defendee, df_point)) return false;
  setdfinfo();
  return true;
}

// ---------------------------------------------------------------------------
// Mark point: goal-side of the opponent's next position, pulled toward the
// ball or the goal by how dangerous his place is.

bool DF_Arrangement::getmarkposition(int defender, int defendee, Vector ballpos, Vector& markpos) {
  if (!Player::IsTheirPlayer(defendee) || !Player::IsMyPlayer(defender)) return false;
  const Player& opp = wm::TheirPlayer(defendee);
  const Player& def = wm::MyPlayer(defender);
  const MySelf& me = wm::Self;
  const Pitch& pitch = wm::PitchInfo;

  // P is the opponent one cycle ahead (position plus velocity), and G is the goalpost on the
  // ball's side of y = 0.
  const Vector P = opp.pos + opp.global_vel;
  const Vector G = ballpos.y > 0 ? pitch.r_mygoalpost : pitch.l_mygoalpost;

  // r grows by 1 when the agent lies more than 90 degrees around G from P, and is then passed to
  // pose_limitation with bounds 0 and 5.
  float r = opp.ActiveRadius(wm::situation.CurrentTime) + opp.max_speed;
  if (AngleDif((me.pos - G).Angle(), (P - G).Angle()) > 90) r += 1;
  pose_limitation(r, 0.0f, 5.0f);

  // s rescales sensitivity 0.5..1 to 0..1. k runs piecewise and continuous: s = 0.05 gives 0.2, s
  // = 0.375 gives 0.35, s = 0.7 gives 0.5, and s = 0.9 gives 0.7.
  const float s = (wm::FieldInfo.GetDefensiveSensitivity(P) - 0.5f) * 2;
  float k;
  if (s < 0.05f)
    k = 0.2f;
  else if (s < 0.7f)
    k = (s - 0.05f) * 0.3f / 0.65f + 0.2f;
  else if (s < 0.9f)
    k = s - 0.7f + 0.5f;
  else
    k = s - 0.9f + 0.7f;
  pose_limitation(k, 0.0f, 1.0f);

  // A sits (1 - k) r from P toward G, so a dangerous opponent (high k) is shadowed closer. For
  // example, r = 4 and k = 0.5 put A 2 from P.
  const Vector A = P + unitToward(P, G) * ((1 - k) * r);
  const float side = std::sqrt(r);
  // B is offset sqrt(r) in y, upward when P is above the agent and downward otherwise; r = 4 gives
  // 2.
  const Vector B = P + (P.y > me.pos.y ? Vector(0, side) : Vector(0, -side));

  const Vector N = wm::situation.NextControlBallPos();
  const Line lineNA = Line::LineFromTwoPoints(N, A);
  const Line lineNB = Line::LineFromTwoPoints(N, B);
  // Each weight is the agent's distance to a line from N, minus 1 and floored at 0.1. For example,
  // d1 = 3 and d2 = 1 give Q = P + 0.75(A - P) + 0.25(B - P); with d2 = 0, Q is exactly A.
  float d1 = lineNA.dist(me.pos) - 1;
  float d2 = lineNB.dist(me.pos) - 1;
  if (d1 <= 0.1f) d1 = 0.1f;
  if (d2 <= 0.1f) d2 = 0.1f;
  if (!lineNB.InBetween(me.pos, P, N)) d2 = 0;
  // d1 is at least 0.1, so the weights never sum to zero.
  const Vector Q = P + ((A - P) * d1 + (B - P) * d2) / (d1 + d2);

  // dir points toward the ball. For a known-role defender with aggressiveness below 0.7, it is
  // half that and half toward the goal, with the two weighted by k and 1 - k. It is then
  // normalized to length mark_dist.
  const Vector u = unitToward(Q, ballpos) * k;
  const Vector w = unitToward(Q, pitch.mygoal) * (1 - k);
  Vector dir = u;
  if (def.IsRoleKnown() && def.aggressiveness < 0.7f) dir = w * 0.5f + u * 0.5f;
  dir.Normalize();
  dir *= ClientParam::mark_dist;

  if (isAgent(defender)) {
    // A mark the agent reaches along its body line needs no turn.
    Vector X;
    // The crossing replaces dir when it lies within 0.5 of the intended mark or within 20% of the
    // agent's distance to Q; at 10 away, that allows up to 2.
    if (Ray(Q, dir).intersection(Ray(me.pos, me.bodyfacing), X)) {
      const float off = (X - Q).dist(dir);
      if (off < 0.5f || off < 0.2f * me.pos.dist(Q)) dir = X - Q;
    }
  }
  markpos = Q + dir;
  return true;
}

// ---------------------------------------------------------------------------
// Block point: on the opponent's way from where he gets the ball toward the
// own goal, where the defender gets in first.

bool DF_Arrangement::getblockposition(int defender, int defendee, Vector& blockpos) {
  if (!Player::IsTheirPlayer(defendee) || !Player::IsMyPlayer(defender)) return false;
  const Player& opp = wm::TheirPlayer(defendee);
  const Player& def = wm::MyPlayer(defender);
  const Ball& ball = wm::ball;
  const bool free = wm::situation.BallFree;

  Vector O;
  float cycles = 0;
  if (free) {
    // When the ball is free, the opponent's interception point and cycles are used. Otherwise the
    // start is the ball when his position confidence is below 0.94 and the ball is outside his
    // kickable area, else his own position, with cycles 0.
    O = opp.IT_inf.IT_point;
    cycles = opp.IT_inf.IT_cycles;
  } else {
    O = (opp.pos_conf < 0.94f && ball.pos.dist(opp.pos) > opp.kickable_area) ? ball.pos : opp.pos;
  }
  const float mine = ServerParam::player_speed_max;
  // The opponent is assumed slower when he is not chasing a free ball: 0.8 of the maximum speed.
  const float theirs = free ? 1.2f : 0.8f * ServerParam::player_speed_max;
  getblockpoint(O, def.pos, cycles, mine, theirs, blockpos);

  if (isAgent(defender)) {
    const MySelf& me = wm::Self;
    // Within 25 degrees of the body line, the point moves onto that line, 2 beyond the distance,
    // so the agent can run without turning.
    if (AngleDif((blockpos - me.pos).Angle(), me.bodyfacing) < 25)
      blockpos = Ray(me.pos, me.bodyfacing).GetPoint(me.pos.dist(blockpos) + 2);
  }
  return true;
}

bool DF_Arrangement::getblockpoint(Vector opppos, Vector mypos, float cycles, float myspeed, float theirspeed,
                                   Vector& blockpos) {
  const float margin = ClientParam::block_margin;
  // h is the defender's head start: the distance covered in cycles, at least block_margin. With
  // cycles 0 it equals the margin.
  const float h = Max(myspeed * cycles, margin);
  const Pitch& pitch = wm::PitchInfo;
  const float dl = opppos.dist(pitch.l_mygoalpost);
  const float dr = opppos.dist(pitch.r_mygoalpost);
  // Posts that coincide (a goal width of 0) leave no side to prefer.
  const float share = dl + dr > 0 ? dl / (dl + dr) : 0.5f;
  const Vector T(-ServerParam::pitch_length / 2, (share - 0.5f) * ServerParam::goal_width);
  const Vector S = opppos + unitToward(opppos, T) * margin;

  // The block is placed at S when the head start already covers S, or when the opponent is nearly
  // still; the second case also keeps the speed ratio below from dividing by a near-zero speed.
  if (h >= mypos.dist(S) || theirspeed < 0.01f) {
    blockpos = S;
    return true;
  }
  return getsubpoint(T, S, mypos, myspeed / theirspeed, h, blockpos);
}

// The first point X = S + x unit(T - S) on the opponent's path for which the
// defender's distance to X equals ratio_speed x + predis.
bool DF_Arrangement::getsubpoint(Vector target, Vector start, Vector mypos, float ratio_speed, float predis,
                                 Vector& point) {
  // The solver uses the law of cosines: |mypos - X|^2 = D^2 + x^2 - 2Dx cos(theta) = (ratio x +
  // h)^2. This gives a x^2 - b x + c = 0 with the coefficients below.
  const float D = mypos.dist(start);
  const float theta = (mypos - start).Angle() - (target - start).Angle();
  const float h = predis;
  const float a = 1 - ratio_speed * ratio_speed;
  const float c = D * D - h * h;

  bool solved = false;
  float x = 0;
  // At a speed ratio near 1, the square term vanishes and x = c / (2f). That needs f > 0.01.
  if (std::fabs(a) < 0.01f) {
    const float f = D * Cos(theta) + h;
    if (f > 0.01f) {
      x = c * 0.5f / f;
      solved = true;
    }
  } else {
    const float b = 2 * h * ratio_speed + 2 * D * Cos(theta);
    const float z = b * b - 4 * a * c;
    if (z >= 0) {
      const float x1 = (b - std::sqrt(z)) * 0.5f / a;
      const float x2 = (b + std::sqrt(z)) * 0.5f / a;
      if (!(x1 < 0 && x2 < 0)) {
        // With two positive roots the earlier meeting is taken; with one positive root, that root.
        x = (x1 > 0 && x2 > 0) ? Min(x1, x2) : Max(x1, x2);
        solved = true;
      }
    }
  }
  const float dST = start.dist(target);
  // A meeting beyond T is rejected. The fallback is the midpoint of S and T, returned as false.
  if (solved && x >= dST + 0.01f) solved = false;
  if (!solved) {
    point = (start + target) / 2.0f;
    return false;
  }
  // A path of no length (S on T) has only its start to offer.
  const float t = dST > 0 ? x / dST : 0.0f;
  // t is the fraction of the path from S to T; for example, dST = 20 and x = 5 give t = 0.25.
  point = target * t + start * (1 - t);
  return true;
}

// ---------------------------------------------------------------------------
// Formation point of a back, adjusted by the agent's own role and place.

Vector DF_Arrangement::adjusted_defensivepoint(Vector p, int defender) {
  // Only known-mate backs are adjusted; every other defender keeps the formation point unchanged.
  if (!isKnownMate(defender) || !wm::MyPlayer(defender).IsBack()) return p;
  const MySelf& me = wm::Self;
  const Vector ball = wm::ball.pos;

  // p.y is pulled toward the middle by half of |p.y|, capped at 1.5, or at 3.5 when the agent is
  // at x <= -36. For example, p.y = 10 with the agent at -40 becomes 6.5.
  const float a = Min(std::fabs(p.y) / 2, me.pos.x <= -36 ? 3.5f : 1.5f);
  p.y = p.y > 0 ? p.y - a : p.y + a;
  // The point is kept 3 behind the ball unless the ball is past -47.
  if (p.x > ball.x - 3 && ball.x >= -47) p.x = ball.x - 3;
  if (me.IsBackRight() && ball.y >= 0 && ball.x < -36 && me.pos.x <= -44) p = Vector(-51, -4);
  if (me.IsBackLeft() && ball.y <= 0 && ball.x < -36 && me.pos.x <= -44) p = Vector(-51, 4);
  if (me.IsBackLeft() && ball.y >= 0 && p.y < -7) p.y = -7;
  if (me.IsBackRight() && ball.y <= 0 && p.y > 7) p.y = 7;
  // Within 3 of the ball's y, the point lines up on the ball. If the ball is also more than 5
  // ahead of the agent, x becomes the agent's own x.
  if (std::fabs(p.y - ball.y) <= 3) {
    if (ball.x > me.pos.x + 5) p.x = me.pos.x;
    p.y = ball.y;
  }
  return p;
}

// ---------------------------------------------------------------------------
// The press builders, which no rule uses.

bool DF_Arrangement::getpressposition(int defender, int defendee, Vector& presspos) {
  if (!Player::IsTheirPlayer(defendee) || !Player::IsMyPlayer(defender)) return false;
  if (wm::FieldInfo.IsBlocked(defendee)) {
    presspos = wm::situation.NextControlBallPos();
    return true;
  }
  const Pitch& pitch = wm::PitchInfo;
  const Vector opp = wm::TheirPlayer(defendee).pos;
  const Vector def = wm::MyPlayer(defender).pos;
  // The post nearer the defender is chosen by squared distance, which gives the same choice
  // without roots.
  const Vector post =
      def.dist2(pitch.l_mygoalpost) <= def.dist2(pitch.r_mygoalpost) ? pitch.l_mygoalpost : pitch.r_mygoalpost;
  const Line path = Line::LineFromTwoPoints(opp, pitch.mygoal);
  const Line cover = Line::LineFromTwoPoints(def, post);
  // Parallel lines never cross.
  if (path.SameSlope(cover)) return false;
  const Vector p = path.intersection(cover);
  if (!pitch.WithInField(p)) return false;
  presspos = p;
  return true;
}

float DF_Arrangement::MinDist2(int defender) {
  const Field& field = wm::FieldInfo;
  const Vector def = wm::MyPlayer(defender).pos;
  float best = kNoOpponentDist;
  // The loop is bounded by both the visible count and the list size. An empty list returns the
  // start value.
  for (int i = 0; i < field.Num_TheirVisiblePlayers() && i < Field::kTeamList; ++i)
    best = Min(best, wm::GetPlayer(field.TheirVisiblePlayers[i]).pos.dist(def));
  return best;
}

// ---------------------------------------------------------------------------

float DF_Arrangement::QueryPriority(bool block_applied) const {
  // && binds tighter than ?:, so presspriority is used only for a press job once a block is
  // applied.
  return df_type == DF_Press && block_applied ? presspriority : priority;
}

bool DF_Arrangement::IsMutex(const DF_Arrangement& other) const {
  // Only this job's type is tested, so a formation job and another job on the same defendee
  // conflict one way but not the other. Do_arranging asks only the earlier position.
  return defender == other.defender || (defendee == other.defendee && df_type != DF_Formation);
}
