#include "tactics/positioning.h"

#include <algorithm>
#include <cmath>

#include "base/line.h"
#include "base/ray.h"
#include "base/rect.h"
#include "protocol/command.h"
#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/field_param.h"
#include "runtime/server_param.h"
#include "tactics/positioning_rules.h"
#include "worldmodel/wm.h"

namespace {

// Above this defensive sensitivity of the next ball-control point a back
// stays in defence even while the team attacks.
constexpr float kBackStaysHome = 0.7f;
// Within this distance of a point the player stands on it.
constexpr float kOnPoint = 1.0f;
// The most a point may lie right of the defensive formation point before it
// is pulled half-way back.
constexpr float kFormationDrift = 6.0f;
// How far inside the touch and goal lines a defence point off the pitch is
// brought.
constexpr float kInsideLines = 1.0f;
// Slower than this the ball of a goal kick lies still.
constexpr float kGoalKickStill = 0.2f;

using posrules::isOneOf;
using posrules::mate;
using posrules::opp;

// The spacing puts a point beside a team-mate near the touch line (or
// beside one not seen, at his stored position, or at the agent's own y while
// he stands off the pitch) beyond the line, and the free-kick distance can
// push a point out over it. There the move refuses to go, or the player
// turns on his spot off the pitch: such a point comes a step inside the
// line. A point on the pitch stays where it is, however near a line.
void bringInside(float& v, float line) {
  if (v > line) v = line - kInsideLines;
  if (v < -line) v = -line + kInsideLines;
}

void keepOnPitch(Vector& point) {
  bringInside(point.x, ServerParam::semi_pitch_length);
  bringInside(point.y, ServerParam::semi_pitch_width);
}

// Where the referee places the ball of the own goal kick, the goal area's
// corner on the ball's side, with a metre's room for a near sight.
Rect goalKickSpot(float ball_y) { return ball_y < 0 ? Rect(-48, -46, -11, -8) : Rect(-48, -46, 8, 11); }

// The ball of the own goal kick, seen in this cycle, shows the kick: the
// sight puts it off the spot by more than the sight's error, or shows it
// moving faster than the error of the seen motion. The server quantises a
// seen distance in steps that grow with it, so a sight of the ball at rest
// on the spot from the centre circle is off by a metre and a half; and a
// motion estimated before the ball was placed tells nothing of a kick.
bool seenPlayed(const Ball& ball, const Rect& spot) {
  const Time now = wm::situation.CurrentTime;
  const Vector error = ball.posgap.ChkData(now);
  const Rect reach(spot.LeftX() - error.x, spot.RightX() + error.x, spot.TopY() - error.y,
                   spot.BottomY() + error.y);
  if (!reach.IsWithin(ball.pos)) return true;
  return ball.IsSeenMoving(now) && ball.speed > kGoalKickStill + ball.velgap.ChkData(now).mod();
}

// The referee keeps the goal kick until the ball has left the penalty area,
// and a kick inside it makes its player the taker, who may not dash and kick
// again: the ball is played once it has left the area, or once it lies still
// in the area off the goalkeeper's spot after his kick fell short (he may
// not go after it). A ball at rest counts as kicked only on evidence of the
// kick: a far player's sight of the ball still on the spot is off by metres.
void switchOnGoalKickTaken() {
  Situation& situation = wm::situation;
  const Ball& ball = wm::ball;
  Newsetplay& setplay = Agent::setplay.newsetplay;
  const Rect spot = goalKickSpot(ball.pos.y);
  const bool seen = ball.pos_conf == 1.0f;
  if (seen && seenPlayed(ball, spot)) setplay.NoteBallPlayed();

  const AuditoryProcessV8& hearing = Perceptron::auditorysystem;
  if (situation.CurrentTime - situation.ModeChangedTime <= 5 || !(seen || (hearing.heardpass && hearing.heardnewinfo)))
    return;
  const bool left = !wm::PitchInfo.my_penaltyarea.IsWithin(ball.pos);
  const bool passHeard = ball.heardpass.data && ball.heardpass.time > situation.ModeChangedTime;
  const bool played = setplay.BallPlayed() || passHeard;
  if (!spot.IsWithin(ball.pos) && ((ball.speed > 0.5f && left) || (ball.speed < kGoalKickStill && played))) {
    situation.SetPlayMode(PM_Play_On);
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// The entry.

int Positioning::Position() {
  Situation& situation = wm::situation;
  const PlayMode mode = situation.playmode;
  const MySelf& me = wm::Self;
  const Ball& ball = wm::ball;

  // The goalkeeper restarts from the goal area: the team takes its fixed
  // places, and a goal kick seen or heard on its way counts as taken.
  if (mode == PM_My_Goal_Kick || mode == PM_My_Goalie_Free_Kick ||
      (mode == PM_My_Free_Kick && situation.ballcontroller == 1) ||
      (mode == PM_My_Offside_Kick && wm::PitchInfo.my_penaltyarea.IsWithin(ball.pos))) {
    if (mode == PM_My_Goal_Kick) switchOnGoalKickTaken();
    Setgoalpoint();
    return 0;
  }

  bool attack = situation.IsAttack &&
                !(me.IsBack() && wm::FieldInfo.GetDefensiveSensitivity(situation.NextControlBallPos()) > kBackStaysHome);

  if ((mode == PM_My_Free_Kick || mode == PM_My_Kick_In) && situation.ballcontroller != FieldParam::FP_goalie_number &&
      AssitGo()) {
    return 0;
  }

  const int configured = ClientParam::Number;
  const Vector my = me.pos;
  const Vector b = ball.pos;
  if (configured > 8 && (mode == PM_My_Free_Kick || mode == PM_My_Kick_In)) attack = true;
  if (configured > 8 && my.x > 10 && b.x > 10) attack = true;
  if (!attack && (me.balldist < 25 || b.x > 35 || b.x - my.x > 10) &&
      situation.CurrentTime - situation.lastballctrlinfo.endtime <= 11 &&
      situation.lastballinfo[0].lastballcontroller <= 11 &&
      ((b.x > my.x && my.x > 12) || (my.x > 35 && b.x > 35)) && configured > 5) {
    attack = true;
  }

  if (b.x > -30 && mode == PM_Play_On && b.x > my.x && wm::FieldInfo.NumOpponentsWithin(2.0f, b) == 0) {
    if (situation.myside_c) attack = true;
  } else if (situation.gamestate == GS_Their_PlaceKick && b.x > 16) {
    attack = true;
  }

  const int n = Agent::MyNumber;
  const int profile = Perceptron::TheirTeamid;
  if (b.x < -36 && isOneOf(n, 6, 8)) attack = false;
  if (profile == 3 && isOneOf(n, 2, 8) && my.x < 16) attack = false;

  if (attack) {
    Offense();
    if (profile == 2) DoOffenseTavoro();
    return 0;
  }
  Defense();
  if (profile == 3) return 0;
  Defense1();
  Defense2();
  Defense3();
  if (profile == 1) {
    Roboballextra();
  } else if (profile == 2) {
    DoDefendTavoro();
  }
  return 0;
}

void Positioning::Offense() {
  if (wm::Self.attackness <= 0.3f && wm::situation.playmode == PM_Play_On) {
    DefensiveFormation();
  } else {
    OffensiveFormation();
  }
}

void Positioning::DefensiveFormation() {
  const MySelf& me = wm::Self;
  if (wm::ball.pos_conf < 0.8f) return;
  float speed = me.stamina < 2000 ? 0.2f : 0.4f;
  Vector target = wm::formation.GetDefensivePoint(me.attackness, me.leftness, wm::situation.NextControlBallPos());

  // The back line keeps its spacing on the job's point, ready for when the
  // ball is lost.
  spaceBackLine(arrangement.df_point, false);
  pullTowardFormation(arrangement.df_point);

  if (Agent::MyNumber <= 5 && target.x > 2) {
    target.x = 0;
    speed = 0.8f;
  }
  if (me.IsBack() && me.pos.x < -25) {
    for (int k = 2; k <= 5; ++k) {
      if (mate(k).x - me.pos.x > 5) {
        speed = 1.0f;  // left behind by the line: catch up
        break;
      }
    }
  }
  SetPositioningInfo(target, speed, ClientParam::pos_deviation_max, 0.8f, Action_positioning_defense);
  position();
}

void Positioning::DoOffenseTavoro() {
  const int n = Agent::MyNumber;
  if (!isOneOf(n, 2, 8)) return;
  const MySelf& me = wm::Self;
  const Vector b = wm::ball.pos;
  const float stamina = me.Stamina(wm::situation.CurrentTime);
  if (wm::situation.playmode == PM_Play_On && b.x > 10 && me.pos.x < 0 && stamina < 3500) {
    turnToBall(Action_CheckPosition, 10.0f);
  }
  if (b.x > me.pos.x && std::fabs(me.pos.x - b.x) > 10 && stamina < 3000) {
    Command command;
    Agent::motion.stay(command);
    Agent::mediator.enroll(command, Action_stay, 3.2f);
  }
}

// ---------------------------------------------------------------------------
// Shared by the attacking and the defending placements of the back line.

void Positioning::spaceBackLine(Vector& point, bool againstPoint) const {
  const Vector my = wm::Self.pos;
  const Vector b = wm::ball.pos;
  const auto y = [](int k) { return mate(k).y; };
  // The agent, or with againstPoint its point, more than 10 across from k.
  const auto far = [&](int k) {
    return std::fabs(my.y - y(k)) > 10 || (againstPoint && std::fabs(point.y - y(k)) > 10);
  };
  const auto close = [&](int k) {
    return std::fabs(my.y - y(k)) < 5 || (againstPoint && std::fabs(point.y - y(k)) > 10);
  };
  switch (Agent::MyNumber) {
    case 2:
      if (b.y < y(5) && far(5)) {
        point.y = y(5) + 10;
      } else if (b.y < y(3) && close(5)) {
        point.y = y(5) + 6;
      } else if (my.x < -37 && my.y <= 6 && (my.y - y(6) < 5 || (againstPoint && point.y - y(6) < 5))) {
        point.y = y(6) + 5;
      }
      break;
    case 4:
      if (b.y > y(3) && far(3)) {
        point.y = y(3) - 10;
      } else if (b.y > y(5) && close(3)) {
        point.y = y(3) - 6;
      } else if (my.x < -37 && my.y > -6 && (y(6) - my.y < 5 || (againstPoint && y(6) - point.y < 5))) {
        point.y = y(6) - 5;
      }
      break;
    case 3:
      if (b.y > y(5) && far(5)) {
        point.y = y(5) - 10;
      } else if (b.y < y(4) && far(4) && y(4) > -22) {
        point.y = y(4) + 10;
      }
      if (againstPoint && point.y - y(4) < 6 && my.y < -3) point.y = my.y;
      break;
    case 5:
      if (b.y < y(3) && far(3)) {
        point.y = y(3) + 10;
      } else if (b.y > y(2) && far(2) && y(2) < 22) {
        point.y = y(2) - 10;
      }
      if (againstPoint && y(2) - point.y < 6 && my.y > 3) point.y = my.y;
      break;
    default:
      break;
  }
}

void Positioning::pullTowardFormation(Vector& point) {
  const MySelf& me = wm::Self;
  const Vector f = wm::formation.GetDefensivePoint(me.attackness, me.leftness, wm::situation.NextControlBallPos());
  if (point.y - f.y > kFormationDrift) point.y = (point.y + f.y) / 2;
}

void Positioning::guardStep(const Vector& target, float speed, float turnPriority, ActionType moveType,
                            float movePriority) {
  if (wm::Self.pos.dist(target) < kOnPoint) {
    turnToBall(Action_CheckPosition, turnPriority);
  } else {
    goTo(target, speed, moveType, movePriority);
  }
}

// ---------------------------------------------------------------------------
// Defence.

int Positioning::Defense() {
  Situation& situation = wm::situation;
  const PlayMode mode = situation.playmode;
  const MySelf& me = wm::Self;
  const int n = Agent::MyNumber;
  const int profile = Perceptron::TheirTeamid;

  if ((mode == PM_My_Goal_Kick || mode == PM_My_Goalie_Free_Kick ||
       (mode == PM_My_Free_Kick &&
        (situation.ballcontroller == 1 || Agent::setplay.newsetplay.JudgeExecutor() == 1))) &&
      me.IsBack()) {
    Setgoalpoint();
    return 0;
  }
  if (AdjustStamina()) return 0;
  if (mode == PM_Their_Goal_Kick && Adjustheirgoalkick()) return 0;
  if (!me.IsBack() && !wm::ball.pos_valid()) return 0;
  if (!chooseJob()) return 0;
  if (!arrangement.valid) return 0;

  const Vector b = wm::ball.pos;
  const Vector my = me.pos;
  Vector& point = arrangement.df_point;
  if (mode == PM_Their_Goal_Kick && me.IsForward() && std::fabs(point.x) <= 35) point.x = point.x < 0 ? -35 : 35;
  if (mode == PM_Their_Corner_Kick && me.IsBack() && point.x <= -50) point.x = -50;
  if (mode == PM_Their_Kick_Off && b.mod() < 0.5f && Their_kick_offadjust()) return 0;
  // An opponent seen without his number cannot be marked by number.
  if (arrangement.defendee > 22) arrangement.df_type = DF_Formation;

  ActionType type = Action_goto;
  switch (arrangement.df_type) {
    case DF_Mark: type = Action_positioning_mark; break;
    case DF_Block:
      type = Action_positioning_block;
      CloseBlock(arrangement);
      break;
    case DF_Formation: type = Action_positioning_defense; break;
    case DF_Press: type = Action_press; break;
  }

  const Vector S = point;
  // Of a back's adjustment only a switch to one of the planner's block jobs
  // counts here; the point comes from the profile layer.
  if (me.IsBack()) Ajust_Defense_Formation(S);
  point = ToPelund(S);

  if (arrangement.df_type != DF_Block && my.x > -36) {
    spaceBackLine(point, true);
    if (arrangement.df_type == DF_Formation || arrangement.df_type == DF_Press) pullTowardFormation(point);
  }
  if ((n == 3 || n == 5) && profile != 1) takeOverBlock();
  pointOnHolder(point);
  keepOnPitch(point);

  const float toPoint = my.dist(point);
  if (toPoint < kOnPoint && my.x > -32 && b.x - my.x > 3) {
    turnToBall(Action_positioning_defense, 1.0f);
    return 0;
  }
  if (mode != PM_Play_On && toPoint < kOnPoint) {
    Command command;
    Agent::motion.turn_to(b, command);
    lookAround(5.0f);
    Agent::mediator.enroll(command, Action_positioning_defense, 1.0f);
    return 0;
  }

  if (mode == PM_Their_Free_Kick) {
    const float buffer = 10.0f;
    if (point.dist(b) < buffer) point = Ray(b, (point - b).Angle()).GetPoint(buffer);
    // Free kicks from the corners of the own penalty area: the near back
    // guards the near post, the central one the goal area's edge.
    const auto guard = [&](const Vector& at) {
      point = at;
      guardStep(point, 0.6f, 10.0f, Action_positioning_defense, 10.0f);
    };
    if (b.dist(Vector(-36, -20)) < 2) {
      if (n == 2 && std::fabs(point.y + 20) < 3) {
        guard(Vector(-46.5f, -13.8f));
      } else if (n == 3 && point.x > -36) {
        guard(Vector(-44, -6));
      }
    }
    if (b.dist(Vector(-36, 20)) < 2) {
      if (n == 4 && std::fabs(point.y - 20) < 3) {
        guard(Vector(-46.5f, 13.8f));
      } else if (n == 5 && point.x > -36) {
        guard(Vector(-44, 6));
      }
    }
  }

  if (profile != 2 && mode == PM_Play_On && isOneOf(n, 6, 8) && my.x <= -24) {
    const bool formation = arrangement.df_type == DF_Formation && b.x < -34.5f && my.x > b.x;
    const bool mark = arrangement.df_type == DF_Mark && b.x < -35 && opp(arrangement.defendee).x > -34 &&
                      my.x > b.x;
    if (formation || mark) {
      // The midfield drops level with a ball deep in the own half.
      point.x = b.x;
      goTo(point, 1.2f, Action_positioning_defense, 1.1f);
    }
  }

  if (profile == 1 && std::fabs(b.y) > 18) profile1Corrections(point);
  if (profile == 2) profile2Corrections(point, S);

  keepOnPitch(point);
  SetPositioningInfo(point, GetDefenseSpeed(arrangement), 0.5f, 1.0f, type);
  position();
  return 0;
}

bool Positioning::chooseJob() {
  const MySelf& me = wm::Self;
  Field& field = wm::FieldInfo;
  const int n = Agent::MyNumber;
  if (me.IsForward() && field.IsOffside()) {
    Vector point(field.GetOffsideLine() - 2, me.pos.y);
    if (wm::situation.playmode == PM_Their_Kick_In) {
      const Vector b = wm::ball.pos;
      if (b.y < -32) {
        if (n == 8) {
          point = Vector(b.x, b.y + 9);
        } else if (n == 11) {
          point.y = b.y + 9;
        }
      } else if (b.y > 32) {
        if (n == 7) {
          point = Vector(b.x, b.y - 9);
        } else if (n == 9) {
          point.y = b.y - 9;
        }
      }
      if (me.stamina < 2700) point = me.PredictPos(1);
    }
    arrangement.df_point = point;
  } else if (me.IsForward() && field.Maybeoffside()) {
    arrangement.df_point = Vector(me.pos.x - 2, me.pos.y);
  } else {
    if (!MakeDefenseDecision() && flag1) return false;
    ToPelund(Vector(0, 0));  // for its effects only
    arrangement = *GetAssignment();
    return true;
  }
  // A forward's own formation job: he is its defender and holds a spot.
  arrangement.df_type = DF_Formation;
  arrangement.defender = n;
  arrangement.defendee = -11;
  arrangement.valid = true;
  return true;
}

void Positioning::takeOverBlock() {
  const Situation& situation = wm::situation;
  const int n = Agent::MyNumber;
  const Vector b = wm::ball.pos;
  const Vector my = wm::Self.pos;
  const int neighbour = n == 3 ? 4 : 2;
  const float gap = n == 3 ? b.y - mate(4).y : mate(2).y - b.y;
  const bool side = n == 3 ? (my.y > b.y && b.y > mate(4).y) : (mate(2).y > b.y && b.y > my.y);
  const UNum controller = situation.ballcontroller;
  const bool mateOnBall =
      wm::GetPlayer(situation.most_promising_controller).IsMyside() && wm::GetPlayer(controller).IsMyside();
  if (mateOnBall && !(gap > 4 && controller == -1)) return;
  if (!(gap > 4.5f && b.x > -36 && b.x < -7 && side)) return;
  const UNum nearest = wm::FieldInfo.TheirPlayer_Close2Ball(0).InsideNO;
  for (int i = 0; i < num_arrangements3; ++i) {
    const DF_Arrangement& job = arrangements3[i];
    if (job.df_type == DF_Block && (job.defendee == controller || job.defendee == nearest) &&
        (job.defender == n || job.defender == neighbour)) {
      arrangement = job;
      return;
    }
  }
}

void Positioning::pointOnHolder(Vector& point) {
  const UNum controller = wm::situation.ballcontroller;
  const Vector b = wm::ball.pos;
  const Vector my = wm::Self.pos;
  const int n = Agent::MyNumber;
  if (arrangement.defendee == controller || arrangement.defendee > 22 || std::fabs(b.y) >= 8 || b.x <= -32 ||
      wm::FieldInfo.NumTeammatesWithin(3.5f, wm::TheirPlayer(controller).pos) != 0 ||
      controller == -1 || b.x - my.x < -3) {
    return;
  }
  if ((n == 5 && b.y > 0 && b.y < my.y) || (n == 3 && b.y < 1 && b.y > my.y)) {
    for (int i = 0; i < num_arrangements3; ++i) {
      if (arrangements3[i].defendee == controller) {
        point = arrangements3[i].df_point;
        return;
      }
    }
  }
}

void Positioning::profile1Corrections(Vector& point) {
  const Situation& situation = wm::situation;
  const MySelf& me = wm::Self;
  const Vector my = me.pos;
  const Vector b = wm::ball.pos;
  const int n = Agent::MyNumber;
  const UNum controller = situation.ballcontroller;

  if (arrangement.df_type == DF_Block && (n == 2 || n == 4)) {
    const Vector past = Agent::memory.GetBallPos(situation.CurrentTime - 2);
    const bool bearing = AngleDif((point - my).Angle(), (past - b).Angle()) > 30;
    const bool behind = bearing && my.y - point.y > 4 && my.x > point.x;
    const bool acts = n == 2 ? ((b.y - my.y > 3 || my.y - b.y < 1) && my.x > b.x && my.y > 18) || behind
                             : ((my.y - b.y > 3 || b.y - my.y < 1) && my.x > b.x && my.y < -18) || behind;
    if (acts) {
      // Hold the line from the ball to the own goal, level with where the
      // agent will be.
      const Vector q = me.PredictPos(1);
      const Vector next = b + wm::ball.global_vel;
      Vector t(Line::LineFromTwoPoints(b, Vector(-52, 0)).get_x(q.y), q.y);
      if (n == 2 && next.y > my.y && my.y - point.y > 5) point.y = q.y;
      if (n == 4 && my.y > next.y && point.y - my.y > 5) point.y = q.y;
      if (my.x < -40) {
        t.x = wm::FieldInfo.TheirPlayer_Close2Ball(0).pos.x;
        if (n == 2 && b.y - my.y > 3) t.y = my.y + 1;
        if (n == 4 && my.y - b.y > 3) t.y = my.y - 1;
      }
      if (wm::FieldInfo.BallInCone(my, me.bodyfacing, 15, 30) && my.x >= t.x && b.x > t.x) point = t;
    }
  }

  if (situation.playmode == PM_Their_Corner_Kick) {
    if (b.y > 0) {
      if (n == 6) point = Vector(-42.5f, 20);
      if (n == 8) point = Vector(-36, 10);
    } else if (b.y < 0) {
      if (n == 6) point = Vector(-42.5f, -20);
      if (n == 7) point = Vector(-36, -10);
    }
  }
  if (situation.playmode == PM_Their_Kick_In && b.x <= -15) {
    if (n == 4 && b.y < 0 && b.x > opp(9).x && controller != 20) {
      point = Vector(b.x + 0.85f * (opp(9).x - b.x), opp(9).y + 2);
    } else if (n == 2 && b.y > 0 && b.x > opp(11).x && controller != 22) {
      point = Vector(b.x + 0.85f * (opp(11).x - b.x), opp(11).y - 2);
    } else if (n == 8 && controller == 20) {
      point = Vector(opp(6).x - 2, opp(6).y - 1.5f);
    }
  }
}

void Positioning::profile2Corrections(Vector& point, const Vector& S) {
  const Situation& situation = wm::situation;
  const MySelf& me = wm::Self;
  const Vector b = wm::ball.pos;
  const int n = Agent::MyNumber;
  switch (situation.playmode) {
    case PM_Their_Corner_Kick: {
      if ((n == 7 && b.y <= 0) || (n == 8 && b.y >= 0)) point = Vector(-47.5f, 0);
      if (isOneOf(n, 6, 8) && point.x > -36) point.x = -36;
      if ((n == 2 && b.y > 0) || (n == 4 && b.y < 0)) {
        point.x = -50.5f;
        guardStep(point, 0.6f, 10.0f, Action_positioning_defense, 10.0f);
      }
      const bool fresh = me.Stamina(situation.CurrentTime) > 3000;
      // The forwards wait for the clearance on the far side of midfield.
      if (b.y > 0 && fresh && (n == 9 || n == 10)) {
        point = n == 9 ? Vector(-20, 20) : Vector(-14, 12);
        guardStep(point, 0.6f, 10.0f, Action_positioning_defense, 10.0f);
      } else if (b.y < 0 && fresh && (n == 11 || n == 10)) {
        point = n == 11 ? Vector(-20, -20) : Vector(-14, -12);
        guardStep(point, 0.6f, 10.0f, Action_positioning_defense, 10.0f);
      }
      break;
    }
    case PM_Their_Kick_In:
      if (b.x < -36 && (n == 6 || n == 7) && point.x > -36) point.x = -36;
      if (b.x > 0 && point.x > 0) {
        if (me.IsMidFielder()) point.x = 0;
        guardStep(point, 0.4f, 10.0f, Action_positioning_defense, 10.0f);
      }
      if (b.x > -36 && b.x < -15) {
        if (n == 4 && b.y < 0) guardStep(Vector(-45, -20), 0.5f, 1.3f, Action_goto, 1.2f);
        if (n == 2 && b.y > 0) guardStep(Vector(-45, 20), 0.5f, 1.3f, Action_goto, 1.2f);
      }
      if (b.x > -36 && b.x < 0 && me.IsMidFielder()) point.x = std::min(mate(3).x, mate(5).x) + 1.5f;
      break;
    case PM_Their_Free_Kick:
      if (isOneOf(n, 6, 8) && point.x > 0 && b.x > 10 && me.stamina > 3000) {
        point = S;
        goTo(point, 0.6f, Action_goto, 1.2f);
      }
      break;
    default:
      break;
  }
}

bool Positioning::AdjustStamina() {
  const MySelf& me = wm::Self;
  const Situation& situation = wm::situation;
  const PlayMode mode = situation.playmode;
  const Vector my = me.pos;
  const Vector b = wm::ball.pos;
  const int n = Agent::MyNumber;
  const float stamina = me.Stamina(situation.CurrentTime);
  const auto rest = [] {
    turnToBall(Action_CheckPosition, 1.0f);
    return true;
  };

  if (me.IsBack()) {
    // Left behind by the back line: no rest.
    for (int k = 2; k <= 5; ++k) {
      if (mate(k).x - my.x > 4) return false;
    }
  }
  if (isOneOf(n, 6, 8) && me.stamina < 3000 && mode != PM_Play_On) {
    lookAround(5.0f);
    return true;
  }
  if (me.IsForward()) {
    const bool restart = mode == PM_My_Kick_In || mode == PM_Their_Kick_In || mode == PM_Their_Corner_Kick ||
                         mode == PM_Their_Free_Kick || mode == PM_Their_Goalie_Free_Kick ||
                         mode == PM_Their_Offside_Kick;
    if (ClientParam::Number > 8 && stamina <= 3200 && restart) return rest();
    if ((stamina <= 3500 && me.balldist >= 40) || (stamina <= 2000 && me.balldist >= 20)) return rest();
    if ((stamina < 3500 && b.x <= -10) || (my.x <= 0 && b.x <= -10 && stamina <= 3500)) return rest();
  }
  if (me.IsBack() &&
      ((stamina < 3500 && b.x >= 10 && wm::ball.pos_conf > 0.9f) || (my.x > 8 && b.x > 10 && stamina <= 3500))) {
    if ((n == 2 || n == 4) && my.x > b.x) return false;
    if (stamina > 2500 && my.x < -23) {
      if (b.x > 28 && stamina < 3900) return rest();
      // A deep back rests by walking up with the line.
      goTo(Vector(my.x + 3, 0), 0.4f, Action_positioning_defense, 1.0f);
      return true;
    }
    turnToBall(Action_CheckPosition, 1.0f);
  }
  if (!me.IsForward() && ((stamina <= 3500 && me.balldist >= 40 && b.x - my.x > 13) ||
                          (stamina <= 2000 && me.balldist >= 20 && !wm::PitchInfo.WithInPenaltyfield(b)))) {
    return rest();
  }
  return false;
}

bool Positioning::Their_kick_offadjust() {
  const MySelf& me = wm::Self;
  const float x = me.pos.x;
  const bool settled = me.IsBack() ? x >= -14 : (me.IsMid() ? x >= -10 : x >= -1);
  if (!settled) return false;
  turnToBall(Action_CheckPosition, 1.0f);
  return true;
}

void Positioning::CloseBlock(DF_Arrangement& job) {
  const Player& d = wm::TheirPlayer(job.defendee);
  const Vector my = wm::Self.pos;
  if (d.distance > ClientParam::block_dist) return;
  if (d.ActiveRadius(wm::situation.CurrentTime) > 0.6f) return;
  if (my.x > d.pos.x - 0.1f) return;
  const Line line = Line::LineFromTwoPoints(my, d.pos);
  if (line.dist(wm::ball.pos) > 0.6f) return;
  const Vector goalLine = line.intersection(wm::PitchInfo.SideLines[SL_Left]);
  if (goalLine.x > 0.01f - ServerParam::semi_pitch_length || std::fabs(goalLine.y) > ServerParam::goal_width / 2) {
    return;
  }
  job.df_point = my + Polar2Vector(0.7f, (d.pos - my).Angle());
}

float Positioning::GetDefenseSpeed(const DF_Arrangement& job) {
  const MySelf& me = wm::Self;
  const Vector my = me.pos;
  const Vector b = wm::ball.pos;
  if (wm::situation.playmode != PM_Play_On) {
    if (my.dist(job.df_point) < kOnPoint) {
      lookAround(1.0f);
      return 0.1f;
    }
    return 0.4f;
  }
  const int n = Agent::MyNumber;
  switch (job.df_type) {
    case DF_Block:
      if (b.x > my.x && my.dist(Vector(b.x, 0)) > 3.5f && std::fabs(b.y) > std::fabs(my.y) &&
          std::fabs(my.y - b.y) < 1.5f && (n == 2 || n == 4)) {
        return 0.8f;
      }
      return 1.2f;
    case DF_Formation: {
      if (wm::situation.ballcontroller != n && my.x >= b.x && me.IsBack()) return 1.2f;
      const Player& defender = wm::MyPlayer(job.defender);
      if (defender.IsBack()) {
        // Slower forward than back: the line steps up carefully and drops
        // quickly.
        Vector way = job.df_point - my;
        way.Normalize();
        if (way.x > 0) {
          way.x *= 0.6f;
        } else {
          way = way * 0.85f;
        }
        return 1.2f * way.mod();
      }
      if (defender.IsMidFielder()) return 0.8f;
      return wm::FieldInfo.IsOffside() ? 1.2f : 0.4f;
    }
    default:
      return 1.2f;
  }
}
