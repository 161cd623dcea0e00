// The point corrections of the defence step: the back line's adjustment by
// the goalkeeper, the ball's side, the nearest opponent and the jobs the
// planner gave the neighbours, and the layer for opponent profile 3.
#include <algorithm>
#include <cmath>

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
using posrules::yd;

// Above this position confidence a player counts as seen where he is.
constexpr float kSure = 0.97f;
// The deepest x a back's point takes in most corrections.
constexpr float kDeepest = -45.0f;

// The latest job the planner's best scheme gave team-mate n (2 to 8); the
// planner's initial, invalid job for anyone else.
const DF_Arrangement& jobOf(int n) {
  static const DF_Arrangement kNone;
  const Positioning& p = Agent::positioning;
  return isOneOf(n, 2, DF_positioning::kHistoryDefenders + 1) ? p.nowdefendee[n - 2] : kNone;
}

bool mateOnBall() {
  const Situation& s = wm::situation;
  return wm::GetPlayer(s.ballcontroller).IsMyside() && wm::GetPlayer(s.most_promising_controller).IsMyside();
}

Vector defensivePoint() {
  const MySelf& me = wm::Self;
  return wm::formation.GetDefensivePoint(me.attackness, me.leftness, wm::situation.NextControlBallPos());
}

// y capped at `near` while the agent faces up the pitch, at `far` while he
// faces back toward his goal (sign -1 floors at minus those).
float capY(float y, float near, float far, float sign, float facingLimit) {
  const float cap = std::fabs(wm::Self.bodyfacing) < facingLimit ? near : far;
  return sign > 0 ? std::min(y, cap) : std::max(y, -cap);
}

}  // namespace

Vector Positioning::Ajust_Defense_Formation(Vector P) {
  const Situation& situation = wm::situation;
  const MySelf& me = wm::Self;
  const Vector my = me.pos;
  const Vector b = wm::ball.pos;
  const int n = Agent::MyNumber;
  const bool playOn = situation.playmode == PM_Play_On;

  if (situation.playmode == PM_Their_Kick_In && P.dist(b) < 9.5f) return my;
  if ((n == 2 || n == 4) && P.x < -48 && arrangement.df_type == DF_Formation) P.x = -47;
  if (my.x <= -32 || n > 5) return P;

  // A wide back who blocked last cycle beside a blocking neighbour goes on
  // blocking: the first of the planner's block jobs for him behind him.
  if ((n == 2 || n == 4) && arrangement.df_type == DF_Formation && my.x > b.x &&
      Agent::mediator.LastActionType() == Action_positioning_block && jobOf(n == 2 ? 5 : 3).df_type == DF_Block &&
      my.x > -40 && (n == 2 ? my.y > 7 : my.y < -7)) {
    for (int i = 0; i < num_arrangements2; ++i) {
      if (arrangements2[i].defender == n && arrangements2[i].df_point.x < my.x) {
        arrangement = arrangements2[i];
        break;
      }
    }
  }

  if (arrangement.df_type == DF_Formation) {
    const Player& keeper = wm::MyPlayer(1);
    if (P.dist(keeper.pos) < 3 && keeper.pos_conf > kSure) P.x = keeper.pos.x - 3;
    if (std::fabs(b.y) > 20 && P.x < -44) P.x = -44;
  }
  if (arrangement.df_type != DF_Formation) return P;
  // A central back does not cover for a wide neighbour he cannot see.
  if (n == 5 && wm::MyPlayer(2).pos_conf < kSure && b.y > my.y) return P;
  if (n == 3 && wm::MyPlayer(4).pos_conf < kSure && my.y > b.y) return P;

  const float predictedY = me.PredictPos(1).y;
  if (playOn && me.IsBack() && std::fabs(my.y) < 10 && std::fabs(b.y) > 10) {
    P.x = std::max(P.x, kDeepest);
    if ((yd(my, b) >= 10 && std::fabs(my.y) < 5) || std::fabs(P.y) > 10) {
      if (!((n == 2 || n == 4) && std::fabs(P.y - my.y) > 5)) P.y = my.y;
    }
  }
  if (playOn && my.x > b.x &&
      ((n == 2 && b.y < 0 && b.y < my.y) || (n == 4 && b.y > 0 && b.y > my.y) ||
       ((n == 3 || n == 5) && my.dist(b) < 8))) {
    P.y = predictedY;
  }

  const Player& near = wm::FieldInfo.TheirPlayer_Close2Me(0);
  if (playOn && (n == 2 || n == 4)) {
    // The wide back on the ball's far side steps up level with a distant
    // ball; on its near side he watches the opponent closest to him.
    const bool farSide = n == 2 ? b.y < 0 : b.y > 0;
    if (farSide && my.dist(b) > 20 && b.x > -36) {
      if (b.x < 0) {
        P.x = b.x - 10;
        if (P.x <= kDeepest) P.x = kDeepest;
      }
      if (n == 2 && std::fabs(P.y - my.y) < 5) P.y = predictedY;
    } else if (n == 2 ? (b.y > -16 && b.y < -8) : (b.y > 8 && b.y < 16)) {
      if (near.pos_conf > kSure && near.pos.x < -36) {
        P = Vector(b.x - 3, near.pos.y);
        P.x = std::max(P.x, kDeepest);
        if (n == 2 ? P.y < 0 : P.y > 0) P.y = 3;
      } else {
        P.y = 5;
      }
    }
  }

  if (P.x <= -50 && b.x > -49) {
    if (n == 2 || n == 4) {
      P.x = b.x - 4;
    } else if (n == 3 || n == 5) {
      P = Vector(near.pos.x - 1, near.pos.y);
    }
    P.x = std::max(P.x, kDeepest);
  }

  if (!mateOnBall()) {
    if (n == 4 && b.y >= 6.5f && b.x < -30) P = Vector(-45, -5);
    if (n == 2 && b.y <= -6.5f && b.x < -30) P = Vector(-45, 5);
  }

  // The opponent next to a wide back, inside him toward a central
  // neighbour, is his unless the neighbour marks or blocks him.
  const int inner = n == 4 ? 3 : 5;
  const bool covers = n == 4 ? (b.y > my.y && mate(3).y > my.y && near.pos.y < mate(3).y)
                             : (my.y > b.y && my.y > mate(5).y && near.pos.y > mate(5).y);
  if ((n == 2 || n == 4) && covers && b.x < -36) {
    const UNum nearNo = wm::FieldInfo.NOoftheirplayercloseme(0);
    const DF_Arrangement& innerJob = jobOf(inner);
    if (nearNo != innerJob.defendee || innerJob.df_type == DF_Formation) {
      P = Vector(near.pos.x, near.pos.y - 1);
      if (near.pos.dist(my) < 1) P.x = b.x;
      for (int i = 0; i < num_arrangements3; ++i) {
        if (arrangements3[i].defendee == nearNo && arrangements3[i].defender == n) {
          P = arrangements3[i].df_point;
          break;
        }
      }
    } else {
      const float fy = defensivePoint().y;
      const float fiveY = jobOf(5).df_point.y;
      const bool keep = n == 4 ? (innerJob.df_point.y - fy > 6 && fiveY > -3) : (fy - fiveY > 6 && fiveY < 3);
      if (!keep) P = innerJob.df_point;
    }
  }
  return P;
}

Vector Positioning::ToPelund(Vector P) {
  if (Perceptron::TheirTeamid != 3) return P;
  const Situation& situation = wm::situation;
  MySelf& me = wm::Self;
  const Vector my = me.pos;
  const Vector b = wm::ball.pos;
  const int n = Agent::MyNumber;
  const UNum controller = situation.ballcontroller;
  const bool block = arrangement.df_type == DF_Block;

  Perceptron::visualsystem.doBlockLook(50.0f);
  if (isOneOf(n, 6, 8) && P.x > 6 && !block) P.x = 6;
  // The wide backs swap to the flank of the profile's wide forwards when
  // those come inside; the role keeps the new side.
  if (n == 2 && opp(8).y < 12) {
    me.leftness = 0.3f;
  } else if (n == 4 && opp(11).y < 12) {
    me.leftness = 0.7f;
  }
  if ((n == 3 || n == 5) && my.x > -46 && controller != -1) {
    if (n == 3) P = b.y > 0 ? Vector(-46, -1) : Vector(-43, -1);
    if (n == 5) P = b.y < 0 ? Vector(-46, -1) : Vector(-43, 1);
  }

  if (!block && situation.playmode == PM_Play_On) {
    if (isOneOf(n, 6, 8)) {
      if (my.x < mate(3).x) P.x = mate(3).x;
    } else if (isOneOf(controller, 2, 5) && my.x > P.x) {
      // A back-line team-mate has the ball: face up the pitch where I stand.
      Command command;
      Agent::motion.turn_to(0.0f, command);
      Agent::mediator.enroll(command, Action_turnto, 50.0f);
      return my;
    }
    const Player& near = wm::FieldInfo.TheirPlayer_Close2Me(0);
    const float body = std::fabs(me.bodyfacing);
    if (controller == -1 || isOneOf(controller, 12, 22)) {
      if (my.dist(b) > 16 && ((my.x > -38 && my.x < 1) || (b.x > -35 && my.x < -35))) {
        if (n <= 5 && P.x < -1) {
          P.x = b.x - 6;
        } else if (n > 5 && b.x < 0) {
          P.x = b.x - 3;
        }
        if (my.x > -1) P.x = -1;
        if (n == 2 && my.y > opp(8).y) {
          P.y = capY(P.y, 10, 8, 1, 90);
        } else if (n == 4 && opp(10).y > my.y) {
          P.y = capY(P.y, 10, 8, -1, 90);
        } else if (n == 5 && body > 90) {
          P.y = near.pos.y < my.y && my.y > b.y ? 0 : 5;
        } else if (n == 3 && body > 90) {
          P.y = near.pos.y > my.y && b.y > my.y ? 0 : -5;
        } else if (n == 7 && body < 100) {
          P.y = std::min(P.y, 15.0f);
        } else if (n == 8 && body < 100) {
          P.y = std::max(P.y, -15.0f);
        }
      } else {
        P = Ajust_Defense_Formation(P);
        if (n == 2 && my.y > opp(8).y) {
          P.y = capY(P.y, 10, 8, 1, 90);
        } else if (n == 4 && opp(10).y > my.y) {
          P.y = capY(P.y, 10, 8, -1, 90);
        }
      }
    } else if (b.x > 0) {
      if (n == 2) P.y = body < 100 ? 10 : 8;
      if (n == 4) P.y = body < 100 ? -10 : -8;
    } else {
      P = Ajust_Defense_Formation(P);
    }
  }

  if (situation.playmode == PM_Their_Corner_Kick && b.y < 0 && n == 8) {
    P = Vector(-36, -20);
  } else if (situation.playmode == PM_Their_Corner_Kick && b.y > 0 && n == 7) {
    P = Vector(-36, 20);
  } else if (n == 7 && my.x > -2 && opp(8).x > -1) {
    P = opp(8);
  } else if (n == 8 && my.x > -2 && opp(8).x > -1) {
    P = opp(10);
  }

  if (my.x > P.x && arrangement.df_type == DF_Formation) {
    const UNum nearest = wm::FieldInfo.TheirPlayer_Close2Ball(0).InsideNO;
    if (n == 4 && nearest == 21) {
      P.y = -7.2f;
    } else if (n == 2 && nearest == 19) {
      P.y = 7.2f;
    }
  }
  if (situation.playmode == PM_My_Free_Kick && controller == 1) {
    if (n == 7) P = Vector(-23, 19);
    if (n == 8) P = Vector(-23, -19);
  }
  if (n > 8 && b.x < -24) P.x = -15;
  return P;
}

Vector Positioning::Ajust_Defense_Formation_new(Vector P) {
  flag11 = flag2 = flag3 = false;
  const Situation& situation = wm::situation;
  const MySelf& me = wm::Self;
  const Vector my = me.pos;
  const Vector b = wm::ball.pos;
  const int n = Agent::MyNumber;

  if (situation.playmode == PM_Their_Kick_In) {
    if (P.dist(b) < 9.5f) return my;
    // Against profile 1 the wide players take its throw-in receivers man
    // to man while they have the legs for it.
    if (Perceptron::TheirTeamid == 1 && me.Stamina(situation.CurrentTime) > 3200) {
      const int marked = n == 4 ? 9 : n == 2 ? 11 : n == 8 ? 6 : n == 7 ? 8 : 0;
      if (marked != 0) {
        flag11 = true;
        return opp(marked);
      }
    }
  }
  if (my.x <= -32 || !isOneOf(n, 2, 8)) return P;

  // A mark on an opponent whom another defender's latest plans already
  // held is left to him: the agent keeps his formation point.
  if (situation.playmode == PM_Play_On && arrangement.df_type == DF_Mark) {
    for (int k = 2; k <= 8 && !flag2; ++k) {
      if (k == n) continue;
      for (const DF_Arrangement& past : lastdefendee[k - 2]) {
        if (past.valid && past.df_type == DF_Mark && past.defendee == arrangement.defendee) {
          flag2 = true;
          P = defensivePoint();
          break;
        }
      }
    }
  }

  // The wide backs with a formation job close the near post's side of a
  // deep ball, or hold wider while it is on the far side.
  if ((n == 2 || n == 4) && arrangement.df_type == DF_Formation && b.x < -30) {
    const float side = n == 2 ? 1.0f : -1.0f;
    const bool nearSide = side * b.y > 0;
    P = Vector(-40, side * (nearSide ? 7.5f : 12.0f));
    flag3 = true;
  }

  if (my.dist(P) < 1) {
    Command command;
    Agent::motion.turn_to(b, command);
    Agent::mediator.enroll(command, Action_CheckPosition, 1.0f);
  }
  return P;
}
