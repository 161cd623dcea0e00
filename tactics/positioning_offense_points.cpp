// The point corrections of the attacking placement, the marking memory,
// the free point beside the ball and the runs after the agent's own pass.

#include <algorithm>
#include <cmath>

#include "base/ray.h"
#include "base/rect.h"
#include "decision/handleball.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/server_param.h"
#include "tactics/positioning.h"
#include "worldmodel/wm.h"

namespace {

// True when k is the ball controller or the expected controller, so a number may match either of
// the two.
bool holder(UNum k) {
  return wm::situation.ballcontroller == k || wm::situation.most_promising_controller == k;
}

// Inclusive range test on both controllers; holderIn(9, 1000) is true for any controller numbered
// 9 or above.
bool holderIn(int lo, int hi) {
  const UNum c = wm::situation.ballcontroller;
  const UNum m = wm::situation.most_promising_controller;
  return (c >= lo && c <= hi) || (m >= lo && m <= hi);
}

// The ball controller or the expected one is a team-mate whose role passes
// the test.
template <class RoleTest>
bool mateOnBall(RoleTest test) {
  // The ball controller is checked first, then the expected controller; the first that is a
  // team-mate and passes the role test decides.
  for (const UNum k : {wm::situation.ballcontroller, wm::situation.most_promising_controller}) {
    if (Player::IsMyPlayer(k) && test(wm::GetPlayer(k))) return true;
  }
  return false;
}

// Within this distance of their goal's middle a free point is too crowded
// by their goalkeeper to wait on.
constexpr float kGoalMouthX = 47.5f;
constexpr float kGoalMouthY = 11.0f;

}  // namespace

// ---------------------------------------------------------------------------
// Corrections of an attacking target.

Vector Positioning::AdjustOffensiveFormation(Vector P) {
  // Early returns come first and win outright. After them, the target is shifted step by step, and
  // the checks below see the shifted P.
  const MySelf& me = wm::Self;
  const Situation& situation = wm::situation;
  const Vector my = me.pos;
  const Vector b = wm::ball.pos;
  const int N = ClientParam::Number;
  const bool forward = me.IsForward();

  // Ball deep in either end and the agent within 12 in x but wider than a ball already beyond y
  // 15: fall back 8 behind the ball on its line. For example, b=(40,20) and my=(35,24) give
  // (32,20).
  if (situation.playmode == PM_Play_On && N > 5 && std::fabs(b.x) > 38 && std::fabs(my.x - b.x) < 12 &&
      ((b.y > 15 && my.y > b.y) || (b.y < -15 && my.y < b.y))) {
    return Vector(b.x - 8, b.y);
  }
  // A wide forward near their goal line moves 3 inward, but not past y 8 or -8. For example,
  // leftness 0.3 and P.y 10 give 7, which is raised to 8. If the shifted target is still within 1
  // of the agent, it is set 3 from the agent's own y instead.
  if (forward && (me.IsRight() || me.IsLeft()) && (my.x >= 36 || (b.x >= 36 && situation.myside_c))) {
    if (me.leftness < 0.4f) {
      P.y -= 3;
      if (my.dist(P) < 1) P.y = my.y - 3;
      if (P.y <= 8) P.y = 8;
    } else {
      P.y += 3;
      if (my.dist(P) < 1) P.y = my.y + 3;
      if (P.y >= -8) P.y = -8;
    }
  }
  // When the ball is beyond the target and myside_c holds, the target is brought level with the
  // ball.
  if (b.x > P.x && situation.myside_c) P.x = b.x;
  // S keeps the target as it stands after the width and ball corrections, for the revert after the
  // midfielder run.
  const Vector S = P;

  // Mirrored cases for numbers 10 and 6. For example, b.y -27 gives y -11, and b.y -22 gives -12.
  if (N == 10 && holder(11) && b.x > 38 && b.y < -20) return Vector(P.x, b.y < -25 ? b.y + 16 : b.y + 10);
  if (N == 6 && holder(9) && b.x > 38 && b.y > 20) return Vector(P.x, b.y > 25 ? b.y - 16 : b.y - 10);
  if (holder(10) && b.x > 28) {
    if (N == 9 && b.y > 10) return Vector(b.x, b.y - 10);
    if (N == 11 && b.y < -10) return Vector(b.x, b.y + 10);
  }
  if (N == 10 && holderIn(6, 8) && b.x > 35 && std::fabs(my.y) > 12) {
    return Vector(P.x, b.y > 0 ? b.y - 8 : b.y + 8);
  }

  bool changed = false;
  // nC, nT and nB count team-mates 6 to 11 in the three penalty-centre zones, leaving out the
  // agent and both controllers.
  if ((N == 9 || N == 11 || N == 7 || N == 8) && b.x > 30) {
    const Pitch& pitch = wm::PitchInfo;
    int nC = 0, nT = 0, nB = 0;
    for (int k = 6; k <= 11; ++k) {
      if (k == N || k == situation.ballcontroller || k == situation.most_promising_controller) continue;
      const Vector m = wm::MyPlayer(k).pos;
      nC += pitch.fieldPenaltyCenter.IsWithin(m);
      nT += pitch.fieldPenaltyCenterTop.IsWithin(m);
      nB += pitch.fieldPenaltyCenterBot.IsWithin(m);
    }
    const LastBallCtrlInfo& last = situation.lastballinfo[0];
    const Player& previous = wm::GetPlayer(last.lastballcontroller);
    const Vector lastEnd = previous.Pos(last.endtime);
    // playedBack needs the previous controller's position at his end time to lie more than 3
    // beyond the ball in x, and lastballinfo[1] to name a number no higher than 11.
    const bool playedBack = situation.lastballinfo[1].lastballcontroller <= 11 && lastEnd.x - b.x > 3;
    // Only with stamina of at least 3000 does the agent move into an empty centre.
    const bool fresh = me.Stamina(situation.CurrentTime) >= 3000;

    if (nC == 0) {
      if (playedBack && b.x > 36 && ((N == 11 && lastEnd.y > 0) || (N == 9 && lastEnd.y < 0))) {
        return Vector(b.x, 0);
      }
      if (fresh) {
        changed = true;
        // The else branch clears changed, so only a branch that sets y counts as a change.
        if (N == 11 && b.y > 10) {
          P.y = 0;
        } else if (N == 11 && b.y > 0) {
          P.y = b.y - 10;
        } else if (N == 9 && b.y < -10) {
          P.y = 0;
        } else if (N == 9 && b.y <= 0) {
          P.y = b.y + 10;
        } else {
          changed = false;
        }
      }
    }
    // A free top zone pulls number 11 across to y -6, overriding the centre choice above.
    if (nT == 0 && b.y > 0 && N == 11) {
      P.y = -6;
      changed = true;
    }
    if (nB == 0 && b.y < 0 && N == 9) {
      P.y = 6;
      changed = true;
    }
    // Numbers 7 and 8 hold at x 35 when a team-mate already occupies the zone on their side.
    if ((nT > 0 && N == 8 && P.x > 35) || (nB > 0 && N == 7 && P.x > 35)) {
      P.x = 35;
      changed = true;
    }
    // Both tests can hold, and the second then overrides the first. For example, b=(45,-8) with
    // my.y 6 gives x 39, then 41.
    if (N == 9 && b.x > 41) {
      if (b.y < -7 && my.y > 3) {
        P.x = b.x - 6;
        changed = true;
      }
      if (b.y < 0 && my.y > 5) {
        P.x = b.x - 4;
        changed = true;
      }
    }
    if (N == 11 && b.x > 41) {
      if (b.y > 7 && my.y < -3) {
        P.x = b.x - 6;
        changed = true;
      }
      if (b.y > 0 && my.y < -5) {
        P.x = b.x - 4;
        changed = true;
      }
    }
    // After a ball played back, the striker goes level with the ball in x. y is set by which zone
    // is empty, then passed to pose_limitation, and the method returns at once.
    if (playedBack && b.x > 36 && ((N == 11 && previous.pos.y > 0) || (N == 9 && lastEnd.y < 0))) {
      P.x = b.x;
      if (nC == 0) {
        P.y = 0;
      } else if (nT == 0 && N == 11) {
        P.y = -3;
      } else if (nB == 0 && N == 9) {
        P.y = 3;
      }
      pose_limitation(P.y, -7.0f, 7.0f);
      return P;
    }
  }
  // Any change made in the block above skips all later corrections.
  if (changed) return P;

  // A forward ahead of the ball, near it and within 2.5 of its line, steps 4 (or 5 for number 10)
  // off that line, turning back inward near the touchlines.
  if (std::fabs(b.y - P.y) < 2.5f && me.balldist < 8 && my.x > b.x && forward) {
    if (N == 9) return Vector(P.x, b.y > 20 ? b.y - 4 : b.y + 4);
    if (N == 11) return Vector(P.x, b.y < -20 ? b.y + 4 : b.y - 4);
    if (N == 10) return Vector(P.x, b.y < -20 ? b.y + 5 : b.y - 5);
  }
  if (forward && mateOnBall([](const Player& p) { return p.IsMidFielder(); })) {
    // For example, b.x 30 gives x 38, while b.x 40 gives 45 because 50 exceeds 47.
    if (b.x + 10 > P.x) P.x = b.x + 10 <= 47 ? b.x + 8 : 45;
    // If the run leaves the target within 1 of the agent, it is dropped and S is restored for the
    // checks below.
    if (my.dist(P) > 1) return P;
    P = S;
  }
  if (forward && mateOnBall([](const Player& p) { return p.IsForward(); })) {
    // Close in y to a forward on the ball, the agent keeps at least 2 further out on its own side
    // and does not trail the ball in x.
    if (std::fabs(my.y - b.y) < 6) {
      if (my.y > b.y) {
        if (P.y <= my.y + 2) P.y = my.y + 2;
      } else if (P.y >= my.y - 2) {
        P.y = my.y - 2;
      }
      if (b.x > my.x) P.x = b.x;
    } else {
      const Vector Q = wm::FieldInfo.TheirPlayer_Close2Me(0).pos;
      const Vector H = wm::GetPlayer(situation.ballcontroller).pos;
      // between holds when the opponent nearest the agent lies strictly between the controller and
      // the agent in y.
      const bool between = (H.y < Q.y && Q.y < my.y) || (my.y < Q.y && Q.y < H.y);
      if (between && wm::PitchInfo.their_penaltyarea.IsWithin(my)) {
        if (std::fabs(my.y - Q.y) <= 1.5f) {
          if (std::fabs(P.y - Q.y) < 2) P.y = Q.y;
        } else if (std::fabs(my.x - Q.x) < 3 && std::fabs(P.x - Q.x) < 3) {
          // The agent steps 3 past Q if the offside line is at least 2 beyond Q, otherwise 3 short
          // of it.
          P.x = wm::FieldInfo.GetOffsideLine() >= Q.x + 2 ? Q.x + 3 : Q.x - 3;
        }
      }
    }
  }
  // Number 6 stays 3 behind the ball while a controller numbered 9 or higher has it in the middle
  // third.
  if (N == 6 && situation.myside_c && holderIn(9, 1000) && b.x > 8 && b.x < 34 && P.x > b.x - 3) P.x = b.x - 3;
  // A central forward never targets beyond x 45.
  if (forward && std::fabs(my.y) < 12 && (my.x >= 45 || P.x > 45)) P.x = 45;
  return P;
}

// Moves the target's y into a gap between opponents. Without strict, several tests return P
// unchanged when it is already usable.
Vector Positioning::ChangeOffensePOsY(Vector P, bool strict) {
  const MySelf& me = wm::Self;
  const Situation& situation = wm::situation;
  Field& field = wm::FieldInfo;
  const Vector my = me.pos;
  const Vector b = wm::ball.pos;
  const Player& nearest = field.TheirPlayer_Close2Me(0);

  // Past x 36, or outside play-on, P is always kept.
  if (my.x > 36 || situation.playmode != PM_Play_On) return P;
  if (!strict) {
    // Already more than 1 beyond the nearest opponent with a target not behind the agent: no
    // change.
    if (my.x - nearest.pos.x > 1 && P.x >= my.x) return P;
    const Vector onBall = field.MyPlayer_Close2Ball(0).pos;
    if (situation.IsAttack && situation.myside_c && field.NumOpponentsInConePlain(onBall, 0, 5, 70) == 0 &&
        field.MyPlayers_Close2Ball[0] > 8) {
      return P;
    }
    // P is free within 3, more than 3 off the nearest opponent in y, and has an open lane from the
    // ball.
    if (field.NumOpponentsWithin(3.0f, P) == 0 && std::fabs(P.y - nearest.pos.y) > 3 &&
        field.NumOpponentsInConePlain(my, (P - b).Angle(), b.dist(P), 20) == 0) {
      return P;
    }
    if (b.x - my.x > 2.5f && field.NumNoneGoalieOpponentsInConePlain(onBall, 0, 5, 90) == 0) return P;
  }

  // Into the gap between the nearest opponent and the next one ahead.
  for (int i = 1; i < field.num_frontofme; ++i) {
    // The first opponent after the nearest that is ahead of the agent in x sets y to the midpoint.
    // For example, y 4 and 10 give 7.
    const Player& next = field.TheirPlayer_Close2Me(i);
    if (next.pos.x > my.x) {
      P.y = (next.pos.y + nearest.pos.y) / 2;
      break;
    }
  }
  // Still within 5 of the ball's y: shift by 5, with the direction chosen by shirt number and by
  // the agent's side of the ball.
  if (std::fabs(P.y - b.y) < 5) {
    const int n = Agent::MyNumber;
    if (my.y > b.y) {
      P.y += (n == 9 || n == 10 || n == 6 || n == 7) ? 5 : -5;
    } else {
      P.y += (n == 11 || n == 10 || n == 6 || n == 8) ? -5 : 5;
    }
  }
  return P;
}

// ---------------------------------------------------------------------------
// The marking memory and the free point beside the ball.

bool Positioning::SelfIsMarked() {
  const Situation& situation = wm::situation;
  const Time now = situation.CurrentTime;
  // A marking seen within the last 10 cycles still counts.
  if (now - postiontime[0] <= 10) return true;
  const Vector my = wm::Self.pos;
  const Vector b = wm::ball.pos;
  // From the positions: the placeholder opponent of an empty list carries
  // no distance of its own.
  const float toMarker = my.dist(wm::FieldInfo.TheirPlayer_Close2Me(0).pos);
  // Beyond x 36 the agent is marked when an opponent is within 2.5, or within 3.8 once the ball is
  // more than 12 away.
  const bool marked = my.x > 36 && ((my.dist(b) > 12 && toMarker < 3.8f) || toMarker < 2.5f);
  if (!marked) return false;
  postiontime[0] = now;
  // offensepoint[1] holds the marked position, which position_point later circles. offensepoint[0]
  // holds the ball's next point or the controller's position.
  offensepoint[1] = my;
  offensepoint[0] = situation.BallFree ? b + wm::ball.global_vel : wm::GetPlayer(situation.ballcontroller).pos;
  return true;
}

Vector Positioning::Getoffensepoint(Vector O) {
  const Situation& situation = wm::situation;
  Field& field = wm::FieldInfo;
  const Vector my = wm::Self.pos;
  const Vector b = wm::ball.pos;
  const int n = Agent::MyNumber;

  Vector Z;
  float d;
  if (situation.BallFree) {
    Z = b;
    // The ray length is 1.5 short of the agent's distance to the ball, or to O when a player holds
    // it.
    d = b.dist(my) - 1.5f;
  } else {
    Z = wm::GetPlayer(situation.ballcontroller).pos;
    d = O.dist(my) - 1.5f;
  }
  // With the ball exactly level in y, no side can be chosen, so O is returned.
  if (b.y == my.y) return O;
  const bool ballAbove = b.y > my.y;
  constexpr float kDirections[6] = {45, 75, 90, 110, 120, 135};
  const float OL = field.GetOffsideLine();

  Ray ray;
  for (int i = 0; i < 6; ++i) {
    // The angles are negated when the ball is above, so every ray points away from the agent's
    // side. They are tried from 45 to 135 degrees, and the first free point wins.
    ray.SetValues(Z, ballAbove ? -kDirections[i] : kDirections[i]);
    Vector P = ray.GetPoint(d);
    // The wide forwards do not leave the inside of their own target.
    if (n == 9 && b.y < 0 && b.y != -9 && P.y < -2 && oripos.y > P.y) P.y = b.y < -9 ? -2 : 0;
    if (n == 11 && b.y > 0 && b.y != 9 && P.y > 2 && P.y > oripos.y) P.y = b.y > 9 ? 2 : 0;

    if (field.NumNoneGoalieOpponentsInConePlain(P, 0, 3, 360) == 0) {
      // Free points in front of the middle of their goal are skipped.
      if (P.x > kGoalMouthX && std::fabs(P.y) < kGoalMouthY) continue;
      // Only the first ray is cut back to the offside line. It is rejected if the cut point is
      // then within 10 degrees of square to the agent, or if an opponent is within 3 of it.
      if (i == 0 && P.x > OL) {
        P.x = OL;
        if (std::fabs(std::fabs((P - my).Angle()) - 90) < 10 || field.NumOpponentsWithin(3.0f, P) > 0) continue;
      }
      return P;
    }
    // Reached only when all six rays failed; O then moves 1 toward the ball's side in y.
    if (i == 5) O.y += ballAbove ? 1 : -1;
  }
  return O;
}

// ---------------------------------------------------------------------------
// Following the own pass.

bool Positioning::followsPass(Vector& T, UNum receiver, bool belowPlus95) {
  // Only while the controller's number is 11 or lower.
  if (wm::situation.ballcontroller > 11) return false;
  const Handleball& hb = Agent::handleball;
  const PassInfo& last = hb.lastpassinf[0];
  const bool direction = belowPlus95 ? last.PassAngle() < 95 : last.PassAngle() > -95;
  // The last pass must have gone to receiver, in the given direction, and started at most 10
  // cycles ago.
  if (last.Receiver() != receiver || !direction || wm::situation.CurrentTime - hb.GoStartTime[0] > 10) return false;
  // The run goes 3 beyond the ball while keeping the agent's predicted y for the next cycle.
  T = Vector(wm::ball.pos.x + 3, wm::Self.PredictPos(1).y);
  return true;
}

bool Positioning::Elevenpassto10(Vector& T) { return followsPass(T, 10, true); }
bool Positioning::Ninepassto10(Vector& T) { return followsPass(T, 10, false); }
bool Positioning::Tenpassto9(Vector& T) { return followsPass(T, 9, true); }
bool Positioning::Tenpassto11(Vector& T) { return followsPass(T, 11, false); }

// ---------------------------------------------------------------------------
// Point helpers nothing in the decision calls.

bool Positioning::failToBlock() { return false; }

bool Positioning::SelfInBallCore() {
  const Vector my = wm::Self.pos;
  const Vector b = wm::ball.pos;
  // Only for a ball more than 25 away and ahead of the agent, at an angle steeper than 35 degrees
  // on the side it lies.
  if (!(b.dist(my) > 25 && b.x > my.x)) return false;
  const AngleDeg dir = (b - my).Angle();
  return (dir > 35 && b.y > my.y) || (dir < -35 && b.y < my.y);
}

Vector Positioning::AdjustForwardofpos(Vector P, Player* p) {
  if (p == nullptr || !p->IsForward()) return P;
  const Player& c = wm::GetPlayer(wm::situation.most_promising_controller);
  const Vector at = wm::situation.BallFree ? c.IT_inf.IT_point : c.pos;
  // Half-spacing shrinks toward their goal. A ball at semi_pitch_length gives 7.1, and a ball 52.5
  // short of it gives 10.
  const float gap = ((ServerParam::semi_pitch_length - wm::ball.pos.x) * 5.8f / 52.5f + 14.2f) / 2;
  // The controller's side: by his role when known, else by where he is.
  const bool cLeft = c.IsRoleKnown() ? c.IsLeft() : at.y < -gap;
  const bool cRight = c.IsRoleKnown() ? c.IsRight() : at.y > gap;
  if (p->IsLeft()) {
    // The left forward goes left of the controller, or inside a controller
    // who is himself on the left; never over into the right half.
    P.y = cLeft ? at.y + gap : at.y - gap;
    if (P.y > 0) P.y = 0;
  } else if (p->IsRight()) {
    P.y = cRight ? at.y - gap : at.y + gap;
    if (P.y < 0) P.y = 0;
  } else {
    // The central forward stands gap inward of the controller.
    P.y = at.y < 0 ? at.y + gap : at.y - gap;
  }
  return P;
}

void Positioning::get_point_12(Vector P) {
  const float OL = wm::FieldInfo.GetOffsideLine();
  for (int i = 0; i < kCandidates; ++i) {
    // Points lie 5.5 around P at 15-degree steps, each kept 1 short of the offside line when
    // beyond it.
    Vector c = P + Polar2Vector(5.5f, 15.0f * i);
    if (c.x > OL) c.x = OL - 1;
    candidates[i] = c;
    candidate_x[i] = c.x;
    candidate_y[i] = c.y;
  }
  // The three arrays are sorted separately, so candidate_x[i] and candidate_y[i] need not come
  // from the same point. Only candidates, sorted by x descending, keeps whole points.
  std::sort(candidate_x, candidate_x + kCandidates, [](float l, float r) { return l > r; });
  std::sort(candidate_y, candidate_y + kCandidates, [](float l, float r) { return l > r; });
  std::sort(candidates, candidates + kCandidates, [](const Vector& l, const Vector& r) { return l.x > r.x; });
}

Vector Positioning::position_point() {
  get_point_12(offensepoint[1]);
  const MySelf& me = wm::Self;
  Field& field = wm::FieldInfo;
  const float OL = field.GetOffsideLine();
  // Outside scoring range every priority is 0 and best stays 0, giving the candidate with the
  // largest x.
  const bool score = me.pos.x > 36 && me.balldist > 8;
  int best = 0;
  for (int i = 0; i < kCandidates; ++i) {
    Tempos& t = tempos[i];
    t.tempos = candidates[i];
    t.priority_x = t.tempos.x;
    // Nearer the middle of their goal is better.
    t.priority_y = -std::fabs(t.tempos.y);
    t.priority = 0;
    if (score) {
      const bool crowded = field.NumOpponentsWithin(3.0f, t.tempos) > 0 || t.tempos.x > OL;
      // For example, (40,2) scores 80 - 2.2 = 77.8, while a crowded or offside point scores -1000.
      t.priority = crowded ? -1000.0f : 2 * t.priority_x + 1.1f * t.priority_y;
    }
    // A strict comparison, so ties keep the earlier candidate, which has the larger x.
    if (t.priority > tempos[best].priority) best = i;
  }
  return tempos[best].tempos;
}

Vector Positioning::AjustOffensiveFormation2(Vector P) {
  if (!SelfIsMarked()) return P;
  const float OL = wm::FieldInfo.GetOffsideLine();
  const float gap = OL - wm::Self.pos.x;
  // Well behind the line, the marked agent runs 1 beyond it; within 1 of it, the agent drops 5
  // back. Gaps from 1 to 3, or below -1, leave P unchanged.
  if (gap > 3) {
    P.x = OL + 1;
  } else if (std::fabs(gap) < 1) {
    P.x = OL - 5;
  }
  return P;
}
