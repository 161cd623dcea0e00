// The attacking place of a field player without the ball: the base target
// by the offside state and the formation, the runs after the own pass and
// the link-up runs of the forwards, and the refinements near their goal and
// in midfield.

#include <cmath>

#include "base/line.h"
#include "protocol/command.h"
#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/field_param.h"
#include "tactics/positioning.h"
#include "worldmodel/wm.h"

namespace {

const Vector& mate(int number) { return wm::MyPlayer(number).pos; }

// Inclusive range test: isOneOf(n, 6, 8) holds for 6, 7 and 8 only.
bool isOneOf(int n, int lo, int hi) { return n >= lo && n <= hi; }

// The ball controller or the one expected to get the ball is k.
bool holder(UNum k) {
  // True for the player in control now and also for the one the world model expects to get the
  // ball next, so a run can start before the pass arrives.
  return wm::situation.ballcontroller == k || wm::situation.most_promising_controller == k;
}

// The controller is k, or the team-mate nearest the ball is.
bool carrier(UNum k) {
  // Unlike holder(), this looks at the team-mate nearest the ball rather than the predicted next
  // controller.
  return wm::situation.ballcontroller == k || wm::FieldInfo.MyPlayer_Close2Ball(0).InsideNO == k;
}

// The team-mate nearest the ball is ahead in x of the opponent nearest it.
bool mateAheadOnBall() {
  // Compares only the two nearest-to-ball players in x, so it says nothing about who actually
  // controls the ball.
  return wm::FieldInfo.MyPlayer_Close2Ball(0).pos.x > wm::FieldInfo.TheirPlayer_Close2Ball(0).pos.x;
}

// Team-mates other than the goalkeeper in the cone ahead of the team-mate
// nearest the ball, leaving him out: standing at the cone's apex he would
// always count himself.
int matesAheadOfBallMate(float dist, float width) {
  Field& field = wm::FieldInfo;
  const Player& m = field.MyPlayer_Close2Ball(0);
  // The cone starts at the ball team-mate's own position and points along angle 0, the +x
  // direction toward their goal.
  int n = field.NumNoneGoalieTeammatesInConePlain(m.pos, 0, dist, width);
  // The one subtracted is the team-mate himself. It is taken off only when team-mates are visible,
  // he is not the goalkeeper and the count is above zero, so the result never goes negative.
  // Example: a count of 2 with him inside becomes 1.
  if (field.Num_MyVisiblePlayers() > 0 && m.InsideNO != FieldParam::FP_goalie_number && n > 0) --n;
  return n;
}

// The speed of a link-up run: standing beyond the line, close behind it,
// farther behind it.
float runSpeed(float OL, float beyond, float close, float behind) {
  const float x = wm::Self.pos.x;
  if (x > OL) return beyond;
  // Example with OL 30: x 31 gives beyond, x 28 (2 behind) gives close, x 25 gives behind.
  return OL - x < 3 ? close : behind;
}

}  // namespace

// The locals of one attacking placement.
struct Positioning::Attack {
  // The target that every stage reads and may overwrite. The last value that reaches
  // SetPositioningInfo is the one requested.
  Vector T;
  float v = 0;
  // The deviation of the request, by the base target's case.
  float deviation = 0;
  // The offside line, read once per cycle so that every stage uses the same value.
  float OL = 0;
  int number = 0;      // the server's
  int configured = 0;  // ClientParam::Number
};

void Positioning::OffensiveFormation() {
  Attack a;
  a.OL = wm::FieldInfo.GetOffsideLine();
  a.number = Agent::MyNumber;
  a.configured = ClientParam::Number;
  // Each stage from here on rewrites the positioning request made by the one before. A false from
  // offensiveBase means nothing was requested this cycle.
  if (!offensiveBase(a)) return;
  followOwnPass(a);
  linkUpRuns(a);
  // The target after the pass and link-up stages is saved here, so markedAttack can fall back to
  // it later.
  oripos = a.T;
  // False means a refinement stage has already enrolled its own command. The final request and
  // position() are then skipped.
  if (!refineAttack(a)) return;
  SetPositioningInfo(a.T, a.v, a.deviation, 3.0f, Action_positioning_offense);
  position();
}

bool Positioning::offensiveBase(Attack& a) {
  const MySelf& me = wm::Self;
  const Ball& ball = wm::ball;
  Situation& situation = wm::situation;
  Field& field = wm::FieldInfo;
  const bool playOn = situation.playmode == PM_Play_On;
  const Vector my = me.pos;
  const Vector b = ball.pos;
  const float OL = a.OL;
  const int n = a.number;
  const int N = a.configured;
  Vector& T = a.T;
  float& v = a.v;

  if (!ball.pos_valid()) {
    // With no valid ball position, the view is widened every third cycle and no target is set.
    if (situation.CurrentTime % 3 == 0) Agent::mediator.SetViewWidth(VW_Wide);
    return false;
  }
  if (ball.Isforgot() && !playOn) return false;

  // Close to the ball the target keeps 5 across from it on the own side.
  const auto besideBall = [&] {
    if (me.balldist < 10 && std::fabs(b.y - my.y) < 5) T.y = my.y > b.y ? b.y + 5 : b.y - 5;
  };

  // Offside in play-on only counts while the player is level with or beyond the ball. He then aims
  // 2 short of the line at his own y.
  if (field.IsOffside() && playOn && my.x >= b.x) {
    a.deviation = 0.5f;
    T = Vector(OL - 2, my.y);
    v = me.stamina < 3200 ? 0.8f : 1.2f;
    besideBall();
    // Forwards more than 15 from the ball also spread across, but only while the ball is short of
    // x 23. Number 11 goes to y -15, 9 to 15, and 10 to the centre once he is more than 4.5 off
    // it.
    if (n > 8 && me.balldist > 15) {
      if (n == 11 && my.y > -12 && b.x < 23) {
        T.y = -15;
      } else if (n == 9 && my.y < 12 && b.x < 23) {
        T.y = 15;
      } else if (n == 10 && std::fabs(my.y) > 4.5f && b.x < 23) {
        T.y = 0;
      }
    }
    // Returning true lets the later stages still reshape this offside target.
    SetPositioningInfo(T, v, a.deviation, 0.8f, Action_positioning_offside);
    return true;
  }

  if (field.Willoffside()) {
    a.deviation = 1.0f;
    const Player& q = field.TheirPlayer_Close2Me(0);
    // The nearest opponent's facing decides the step: under 90 degrees moves 1 forward, otherwise
    // 2 back.
    if (q.bodyfc_guessed && my.x < 36) {
      // An opponent turned toward the own goal (or so guessed) may step up:
      // drop back from the line as the other cases do.
      T = Vector(q.bodyfacing < 90 ? my.x + 1 : my.x - 2, my.y);
    } else if (mateAheadOnBall() && b.x > my.x && my.x < 36) {
      // Only a creep of 0.5 while a team-mate on the ball is ahead of the nearest opponent and the
      // ball is ahead of me.
      T = Vector(my.x + 0.5f, my.y);
    } else {
      T = Vector(my.x - 2, my.y);
    }
    v = 0.4f;
    if (me.balldist < 10 && std::fabs(b.y - my.y) < 5) {
      besideBall();
    } else if (n > 8 && me.balldist > 15) {
      T.x = OL - 0.5f;
      // The wide forward stays wide when the lane inside him is free.
      const bool free = field.NumOpponentsWithin(3.0f, Vector(my.y, 0)) == 0;
      if (playOn) {
        if (n == 11 && my.y > -12 && b.x < 23) {
          T.y = (b.y - my.y > 10 && b.y - my.y < 25 && free) ? my.y : -15;
        } else if (n == 9 && my.y < 12 && b.x < 23) {
          T.y = (my.y - b.y > 10 && my.y - b.y < 25 && free) ? my.y : 15;
        } else if (n == 10 && std::fabs(my.y) > 4.5f && b.x < 23) {
          T.y = 0;
        }
      }
    }
    SetPositioningInfo(T, 0.4f, a.deviation, 0.8f, Action_positioning_offense);
    return true;
  }

  a.deviation = ClientParam::pos_deviation_max;
  // In play-on the formation is built around where the ball is predicted to be controlled next; in
  // set plays, around where it lies now.
  T = wm::formation.GetOffensivePoint(me.attackness, me.leftness, playOn ? situation.NextControlBallPos() : b);
  if (T.x > OL) {
    // A target past the line is pulled back along the straight way from me to it. Example: me
    // (20,0), T (40,10), OL 30 gives T (29.5, 4.75).
    const Line way = Line::LineFromTwoPoints(my, T);
    T = Vector(OL - 0.5f, way.get_y(OL - 0.5f));
  }
  if (!playOn) {
    // In set plays the pace is 0.1 when tired and 0.4 otherwise. In play-on more attacking players
    // get 1.2, 0.6 or 0.4.
    v = me.Stamina(situation.CurrentTime) < 3000 ? 0.1f : 0.4f;
  } else if (me.attackness >= 0.8f) {
    v = 1.2f;
  } else {
    v = me.attackness > 0.5f ? 0.6f : 0.4f;
  }
  const bool forward = me.IsForward();
  // A forward whose target is more than 3 behind him walks back at no more than 0.4.
  if (forward && v > 0.4f && T.x < my.x - 3) v = 0.4f;
  if (forward && playOn) T = AdjustOffensiveFormation(T);
  if (forward && std::fabs(my.y) < 12 && (my.x >= 45 || T.x > 45)) T.x = 45;

  // The wide forwards keep a lane across from a ball beyond x 10.
  const auto keepLane = [&] {
    const float mine = std::fabs(my.y - b.y);
    if (mine > 10 && mine < std::fabs(T.y - b.y)) T.y = my.y;
  };
  if (N == 11 && b.x > 10) {
    // The bands set how far across from the ball number 11 stands. Example: ball y 17 gives T.y
    // -3. A ball at y 5 or less leaves the formation y.
    if (b.y > 20) {
      T.y = b.y - 30;
    } else if (b.y > 15) {
      T.y = b.y - 20;
    } else if (b.y > 10) {
      T.y = b.y - 15;
    } else if (b.y > 5) {
      T.y = b.y - 12;
    }
    keepLane();
  }
  if (N == 9 && b.x > 10) {
    if (b.y < -20) {
      T.y = b.y + 30;
    } else if (b.y < -15) {
      T.y = b.y + 20;
    } else if (b.y < -10) {
      T.y = b.y + 15;
    } else if (b.y < -5) {
      T.y = b.y + 12;
    }
    keepLane();
  }
  if (N == 6 && b.x > 0 && b.x < 35 && holder(10) && me.balldist < 5 && b.x > my.x && std::fabs(my.y - b.y) < 5) {
    T.y = b.y < 20 ? b.y + 6 : b.y - 6;
  }
  if (N == 6 && T.x > 38) T.x = 38;
  // When the ball is deep (x below -10) or more than 25 behind me, a forward within 10 of his
  // target stays where he is.
  if (N > 8 && (b.x < -10 || my.x - b.x > 25) && my.dist(T) < 10) T = my;

  if (playOn && N > 8 && T.x > b.x) {
    const LastBallCtrlInfo& last = situation.lastballinfo[0];
    // The last controller stood more than 3 ahead of the ball when he lost it, so the ball came
    // back toward our side.
    if (wm::GetPlayer(last.lastballcontroller).Pos(last.endtime).x - b.x > 3) {
      // The ball was played back: come toward it, off its line.
      T.x -= 4;
      T.y += T.y > b.y ? 4 : -4;
      v = 1.2f;
    }
  }
  // When our nearest player is more than 2 farther from the ball than theirs, the forwards slow to
  // 0.4.
  if (!situation.myside_c && N > 8 &&
      field.MyPlayer_Close2Ball(0).balldist - field.TheirPlayer_Close2Ball(0).balldist > 2) {
    v = 0.4f;
  }
  // Deep beyond x 32, with a free ball ahead and a target ahead, a forward sprints.
  if (my.x > 32 && b.x > my.x && situation.BallFree && T.x > my.x && forward) v = 1.2f;
  SetPositioningInfo(T, v, a.deviation, 0.8f, Action_positioning_offense);
  return true;
}

void Positioning::followOwnPass(Attack& a) {
  const float maxSpeed = wm::Self.max_speed;
  const bool short34 = wm::Self.pos.x < 34;
  const Vector S = a.T;
  const auto follow = [&](bool moved, int number) {
    // The pass helper runs for every player. The request is reissued at full speed only when it
    // reports a move, the player's number matches and he stands short of x 34.
    if (moved && a.number == number && short34) {
      SetPositioningInfo(a.T, maxSpeed, a.deviation, 3.0f, Action_positioning_offense);
    }
  };
  follow(Tenpassto11(a.T), 10);
  follow(Tenpassto9(a.T), 10);
  follow(Ninepassto10(a.T), 9);
  follow(Elevenpassto10(a.T), 11);
  // S is the target as this stage found it, before any of the four helpers ran.
  if (S.x > a.T.x) {
    // Never fall back behind the target the formation gave.
    a.T = S;
    SetPositioningInfo(a.T, maxSpeed, a.deviation, 3.0f, Action_positioning_offense);
  }
}

void Positioning::linkUpRuns(Attack& a) {
  if (wm::situation.playmode != PM_Play_On) return;
  const Vector my = wm::Self.pos;
  const Vector b = wm::ball.pos;
  const float OL = a.OL;
  const float X = OL > my.x ? 40 : OL;
  const int n = a.number;
  // A player already past the line is given speed 0 for these late runs.
  const float beyond = my.x > OL ? 0.0f : 1.2f;
  bool applied = false;
  const auto run = [&](const Vector& target, float speed) {
    a.T = target;
    a.v = speed;
    applied = true;
  };
  if (n == 9 && holder(11) && b.x < 40) {
    if (my.y >= 5 && b.x < 34) {
      run(Vector(X, 4.5f), runSpeed(OL, 0, 0.8f, 1.2f));
    } else if (b.x > 36 && mate(10).y > -9 && mate(10).y < -3) {
      run(Vector(X, mate(10).y + 8), beyond);
    }
  } else if (n == 11 && holder(9)) {
    if (my.y < -5 && b.x < 34) {
      run(Vector(X, -4.5f), runSpeed(OL, 0, 1.0f, 1.2f));
    } else if (b.x > 36 && mate(10).y > 3 && mate(10).y < 9) {
      run(Vector(X, mate(10).y - 8), beyond);
    }
  } else if (n == 11 && holder(10) && b.x < 32 && b.y > 8.5f) {
    if (my.y < -6) run(Vector(X, -5.5f), runSpeed(OL, 0, 0.8f, 1.2f));
  } else if (n == 9 && holder(10) && b.x < 32 && b.y < -8.5f) {
    if (my.y > 6) run(Vector(X, 5.5f), runSpeed(OL, 0, 0.8f, 1.2f));
  }
  // The request is reissued only when one of the runs was chosen; otherwise the earlier target
  // stands.
  if (applied) SetPositioningInfo(a.T, a.v, a.deviation, 3.0f, Action_positioning_offense);
}

bool Positioning::refineAttack(Attack& a) {
  if (!markedAttack(a)) return false;
  midfieldSupport(a);
  if (a.T.x > 45) a.T.x = 45;
  if (!waitInFront(a)) return false;
  // waitInFront must run before the pace rules, since it may stop the cycle with a stay command.
  forwardsPace(a);
  midfieldAndRest(a);
  return true;
}

bool Positioning::markedAttack(Attack& a) {
  const MySelf& me = wm::Self;
  const Situation& situation = wm::situation;
  Field& field = wm::FieldInfo;
  const Time now = situation.CurrentTime;
  const Vector my = me.pos;
  const Vector b = wm::ball.pos;
  const int n = a.number;
  Vector& T = a.T;

  const bool marked = SelfIsMarked();
  if (!((marked || now - postiontime[0] <= 10) && my.x > 34 && situation.playmode == PM_Play_On && b.x > 34)) {
    return true;
  }

  // The line as it stood a cycle ago smooths a jump of the line.
  float L = a.OL;
  const float previous = field.offsideline.Data(now - 1);
  // Example: 40 a cycle ago and 34 now differ by 6, more than 3, so L is 37.
  if (std::fabs(previous - L) > 3) L = (previous + L) / 2;
  const auto G = [&] { return Getoffensepoint(offensepoint[0]); };
  const auto behindLine = [&] {
    if (T.x > L) T.x = L - 1;
  };
  const float toBall = me.balldist;
  const float to10 = my.dist(mate(10));

  // A wide forward on the ball: 10 comes to the free point beside him, the
  // other wide forward too when far from both.
  const auto wideCarrier = [&](int other) {
    // Number 10 goes to the offense point once more than 8 from the ball. The other wide forward
    // goes only when more than 15 from the ball and more than 10 from 10.
    if ((n == 10 && toBall > 8) || (n == other && toBall > 15 && to10 > 10)) T = G();
    behindLine();
  };
  if (carrier(9)) wideCarrier(11);
  if (carrier(11)) wideCarrier(9);
  if (carrier(10)) {
    if ((n == 11 || n == 9) && toBall > 10 && to10 > 10) T = G();
    behindLine();
  }
  // Between 8 and 9 from the ball, the offense point is used. It drops 5 when the ball is 2 or
  // more ahead, and shifts 3 in y away from the ball's side.
  if (toBall > 8 && toBall < 9) {
    T = G();
    if (b.x - my.x > 2) T.x -= 5;
    T.y += b.y > my.y ? -3 : 3;
  }
  // Number 10 returns to the saved target instead of standing within 8.5 across from the ball.
  if (n == 10 && std::fabs(T.y - b.y) < 8.5f) T = oripos;

  // A wide forward does not drift outside his formation target; he holds
  // his x while the lane there is free and the ball is at rest.
  const auto inside = [&](float limit, bool below) {
    // A wide forward whose target has drifted past the saved one, on his side of the centre, is
    // pulled back to the limit.
    const bool beyond = below ? (T.y < -2 && oripos.y > T.y) : (T.y > 2 && T.y > oripos.y);
    if (beyond) T.y = limit;
    // Holding x needs no opponent within 2.5 of the spot, me short of the line and the controller
    // moving slower than 0.3.
    const bool hold = field.NumOpponentsWithin(2.5f, Vector(my.x, T.y)) == 0 && my.x < a.OL &&
                      wm::GetPlayer(situation.ballcontroller).speed < 0.3f;
    if (hold) T.x = my.x;
  };
  if (n == 9 && b.y < -9) {
    inside(-2, true);
  } else if (n == 9 && b.y > -9 && b.y < 0) {
    inside(0, true);
  } else if (n == 11 && b.y > 9) {
    inside(2, false);
  } else if (n == 11 && b.y > 0 && b.y < 9) {
    inside(0, false);
  }

  const auto toCentre = [&] {
    T.y = 0;
    // Moves to the centre, keeping his x when nobody is within 2.5 of the centre spot and he is
    // short of the line.
    if (field.NumOpponentsWithin(2.5f, Vector(my.x, 0)) == 0 && my.x < a.OL) T.x = my.x;
  };
  if (a.configured == 6 && T.x > 38) {
    T.x = 38;
  } else if (n == 10 && std::fabs(b.y) > 19 && my.x > 36 && b.x > 36 && std::fabs(my.y - b.y) > 13) {
    // The ball's position one step ahead, used to tell whether it is heading farther out.
    const Vector next = b + wm::ball.global_vel;
    if (std::fabs(next.y) > std::fabs(b.y) && std::fabs(my.y) > std::fabs(T.y)) {
      T.y = b.y < 0 ? my.y - 1 : my.y + 1;
    }
  } else if (n == 10 && std::fabs(b.y) < 21 && my.x > 39 && b.x > 40 && std::fabs(my.y - b.y) < 10 &&
             std::fabs(my.y) > 10) {
    // Number 10 keeps 12 across from the ball on his own side of it. Standing exactly level in y,
    // he changes nothing.
    if (my.y > b.y) {
      T.y = b.y + 12;
    } else if (my.y < b.y) {
      T.y = b.y - 12;
    }
  } else if (n == 9 && mate(10).y <= -10 && my.y > 0 && my.x > 36) {
    toCentre();
  } else if (n == 11 && my.y > 0 && my.x > 36) {
    toCentre();
  }

  // A position check enrolled last cycle while still beyond x 40 ends this cycle with a move 4
  // back toward the centre, and no request.
  if (Agent::mediator.LastActionType() == Action_CheckPosition && my.x > 40) {
    // Checked the position last cycle and still deep: back out of the crowd.
    Agent::motion.go_to(Vector(my.x - 4, 0), -1.2f);
    return false;
  }
  a.v = me.max_speed;
  SetPositioningInfo(T, a.v, a.deviation, 3.0f, Action_positioning_offense);
  return true;
}

void Positioning::midfieldSupport(Attack& a) {
  const Situation& situation = wm::situation;
  const Vector my = wm::Self.pos;
  const Vector b = wm::ball.pos;
  const int n = a.number;
  Vector& T = a.T;

  if (n == 6 && b.x > 38) {
    // Number 6 keeps at least 5.5 in y off number 9 on one side and number 11 on the other.
    if (my.y > b.y && T.y - mate(9).y < 5.5f) {
      T.y += 5.5f;
    } else if (b.y > my.y && mate(11).y - T.y < 5.5f) {
      T.y -= 5.5f;
    }
    // Behind a wide number 10 the 6 takes the other half of the middle.
    const auto behind10 = [&](float spot, float marked) {
      T.y = spot;
      // When marked, he moves 2 wider, unless an opponent already stands within 1 of that spot.
      if (SelfIsMarked()) {
        T.y = marked;
        if (wm::FieldInfo.NumOpponentsWithin(1.0f, T) > 0) T.y = spot;
      }
    };
    if (mate(10).y >= 9) {
      behind10(6, 8);
    } else if (mate(10).y <= -9) {
      behind10(-6, -8);
    }
    // With the ball deep and 10 forward, a deeper 6 holds x 36.5 behind them.
    if (b.x > 41.5f && mate(10).x > 40 && my.x < 36) T.x = 36.5f;
    return;
  }
  if (n != 7 && n != 8) return;
  if (b.x > 41.5f && std::fabs(b.y) > 10 && my.x < 36 && !situation.BallFree) T.x = 36.5f;
  if (n == 8 && (holder(10) || holder(11))) {
    // Example: 10 at (40,0) and 11 at (38,-10) put T at (37,-5), between the two forwards and 2
    // behind.
    T = (mate(11) + mate(10)) * 0.5f;
    T.x -= 2;
  } else if (n == 7 && (holder(9) || holder(10))) {
    T = (mate(9) + mate(10)) * 0.5f;
    T.x -= 2;
  }
  // Keeps at least 4 in y off the forward when within 7 of him.
  if (n == 7 && T.y - mate(9).y < 4 && my.dist(mate(9)) < 7) {
    T.y = mate(9).y + 4;
  } else if (n == 8 && mate(11).y - T.y < 4 && my.dist(mate(11)) < 7) {
    T.y = mate(11).y - 4;
  }
}

bool Positioning::waitInFront(Attack& a) {
  const MySelf& me = wm::Self;
  Field& field = wm::FieldInfo;
  const Vector my = me.pos;
  const Vector b = wm::ball.pos;
  const int n = a.number;
  // Only a player still short of the offside line may wait in front of goal.
  if (my.x >= a.OL) return true;

  // A 360-degree cone of radius 3 counts every opponent close by in any direction.
  const bool alone = field.NumOpponentsInConePlain(my, 0, 3, 360) == 0;
  const auto faceGoalAndWait = [] {
    Perceptron::visualsystem.DoSeekLMRBaseFace(3.0f);
    Command command;
    Agent::motion.turn_to(0.0f, command);
    // Priority 8 lets this stay outrank the ordinary requests. The lambda returns false so that
    // refineAttack stops.
    Agent::mediator.enroll(command, Action_stay, 8.0f);
    return false;
  };
  if (alone && my.x > 38.5f && n > 8 && std::fabs(my.y) < 11) {
    // Forwards on their own side of the centre, or past x 44.5, keep the current request instead
    // of waiting.
    if ((n == 9 && my.y < -1) || my.x > 44.5f || (n == 11 && my.y > 1)) {
      SetPositioningInfo(a.T, a.v, a.deviation, 0.8f, Action_positioning_offense);
    } else if (std::fabs(my.y - b.y) < 15 &&
               field.NumNoneGoalieOpponentsInConePlain(my, (b - my).Angle(), me.balldist, 20) == 0) {
      return faceGoalAndWait();
    }
    return true;
  }
  if (alone && my.x > 36 && isOneOf(n, 6, 8) && std::fabs(my.y) < 11 && std::fabs(my.y - b.y) < 15) {
    return faceGoalAndWait();
  }
  return true;
}

void Positioning::forwardsPace(Attack& a) {
  const MySelf& me = wm::Self;
  Field& field = wm::FieldInfo;
  const Vector my = me.pos;
  const Vector b = wm::ball.pos;
  const float OL = a.OL;
  const int n = a.number;
  Vector& T = a.T;
  float& v = a.v;
  if (n <= 8) return;

  if (b.x < -24) {
    v = 0.6f;
  } else if (me.stamina < 2400 && b.x < -17 && my.x > 5) {
    v = 0.4f;
  } else if (me.balldist > 25 && me.stamina < 2400) {
    v = 0.4f;
  }
  if (my.x > 0 && my.x < 12 && my.x >= b.x && T.x > my.x && OL < 12) v = 0.8f;
  // Nobody in the 8-long, 90-degree cone ahead of the team-mate on the ball.
  if (mateAheadOnBall() && matesAheadOfBallMate(8, 90) == 0) {
    // The team-mate on the ball has nobody in front: go with him.
    v = 1.2f;
    if (T.x < OL && me.balldist > 15) {
      // Moves up to the line. Once within 1.5 beyond it, the pace drops to 0.6.
      T.x = OL - 0.5f;
      if (my.x - OL < 1.5f) v = 0.6f;
    }
  }
  if (my.x > b.x && my.x < OL && T.x < my.x &&
      field.NumTeammatesInConePlain(my, (T - my).Angle(), my.dist(T), 45) > 0) {
    T.x = my.x - 0.5f;
  }
  // This applies when 10 is nearest the ball, ahead of the nearest opponent, with no non-goalie
  // opponent within 4 in the 40-degree cone ahead of him. A wide forward on the far side from the
  // ball, still short of the line, then cuts in to x 40.
  if (mateAheadOnBall() && field.NumNoneGoalieOpponentsInConePlain(field.MyPlayer_Close2Ball(0).pos, 0, 4, 40) == 0 &&
      field.MyPlayers_Close2Ball[0] == 10) {
    if (n == 11 && T.y < -4.5f && b.y > 0 && my.x < OL) {
      T = Vector(40, -5.5f);
    } else if (n == 9 && T.y > 4.5f && b.y < 0 && my.x < OL) {
      T = Vector(40, -5.5f);
    }
  }
}

void Positioning::midfieldAndRest(Attack& a) {
  const MySelf& me = wm::Self;
  Field& field = wm::FieldInfo;
  const Vector my = me.pos;
  const Vector b = wm::ball.pos;
  const float OL = a.OL;
  const int n = a.number;
  Vector& T = a.T;

  // A player numbered 8 or lower who is beyond halfway with stamina under 2800 slows to 0.4.
  if (n <= 8 && my.x > 0 && me.stamina < 2800) a.v = 0.4f;

  // Trailing the forward ahead by 8.
  const auto trail = [&](int k) {
    const Player& m = wm::MyPlayer(k);
    // The position of the forward ahead counts only when his confidence is above 0.95.
    return (T.x - m.pos.x < 8 || my.x - m.pos.x < 8) && m.pos_conf > 0.95f;
  };
  if (n == 7 && b.y > 0 && b.x > -5 && b.x < 30 && trail(9)) {
    T.x = mate(9).x - 8;
  } else if (n == 8 && b.y < 0 && b.x > -5 && b.x < 30 && trail(11)) {
    T.x = mate(11).x - 8;
  } else if (n == 6 && trail(10)) {
    T.x = mate(10).x - 8;
  }

  if (my.x > -10 && my.x < 34 &&
      ((field.NumNoneGoalieOpponentsInConePlain(my, 0, 3, 360) > 0 && my.x > b.x && my.x < OL) ||
       field.NumNoneGoalieOpponentsInConePlain(T, 0, 3, 360) > 0)) {
    T = ChangeOffensePOsY(T, false);
  }

  // A forward with nobody within 3, on the side where num_frontballinleft or num_frontballinright
  // is at most 2, keeps his y. This happens when the target would take him wider from the ball and
  // he stands more than 11 across from 10.
  if (((my.y > b.y && field.num_frontballinleft <= 2) || (b.y > my.y && field.num_frontballinright <= 2)) &&
      field.NumOpponentsWithin(3.0f, my) == 0 && n > 8 && std::fabs(T.y - b.y) > std::fabs(my.y - b.y)) {
    const bool apartFrom10 = std::fabs(my.y - mate(10).y) > 11;
    if (n == 9 && T.y > my.y && my.y > 7 && my.x < 36 && apartFrom10) {
      T.y = my.y;
    } else if (n == 11 && T.y < my.y && my.y < -7 && my.x < 36 && apartFrom10) {
      T.y = my.y;
    }
  }

  // At our own kick-in, midfielders who are not taking it stand 5 behind the line.
  if (wm::situation.playmode == PM_My_Kick_In && me.IsMidFielder() &&
      Agent::setplay.newsetplay.JudgeExecutor() != n) {
    T.x = OL - 5;
  }
  // An opponent within 6 in a 20-degree cone toward the target moves the target once more.
  if (my.x < 34 && field.NumNoneGoalieOpponentsInConePlain(my, (T - my).Angle(), 6, 20) > 0) {
    T = ChangeOffensePOsY(T, true);
  }
}
