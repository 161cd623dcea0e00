#include "skills/behaviors.h"

#include <cmath>

#include "base/line.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/server_param.h"
#include "skills/charge_geometry.h"
#include "skills/skill.h"
#include "worldmodel/wm.h"

namespace {

// Desired body facing of a stay that has no wish.
constexpr float kNoFacingWish = 360.0f;
// Beyond this distance a go-to step may be this far off before it turns;
// nearer the point it must aim closer.
constexpr float kGotoTurnFar = 15.0f;
constexpr float kGotoTurnNear = 8.0f;
constexpr float kDetourTurnFar = 10.0f;
constexpr float kDetourTurnNear = 5.0f;
// How far the detour bends around a player and around the ball.
constexpr float kPlayerDetour = 45.0f;
constexpr float kBallDetour = 30.0f;
// What counts as a confident sighting of an obstacle.
constexpr float kMateConf = 0.8f;
constexpr float kBallConf = 0.8f;
// Backing up needs the agent, the ball and the point all this deep in the
// opponents' end, and the point this close to the ball in x.
constexpr float kBackDepth = 30.0f;
constexpr float kBackBallGap = 15.0f;
constexpr float kBackFacingTolerance = 15.0f;
constexpr float kBackPriority = 3.0f;
// Above every priority a decider enrols, in any band.
constexpr float kDirectBodyHold = 1.0e6f;
// Closing in on a player: the room left between the two bodies, and how
// near behind a point is still reached backwards.
constexpr float kCloseInRoom = 0.1f;
constexpr float kBackStepReach = 1.0f;
// The stand for a tackle on a holder lies this far from the ball: well
// inside the tackle area ahead of a body that faces it, clear of the ball.
constexpr float kStandToBall = 0.8f;
// The stand is sought round the ball in steps of this many degrees.
constexpr float kStandSearchStep = 5.0f;
// Past him the way turns on a ring round him at least this far at a time,
// so that a step begun close to him still gains ground round him.
constexpr float kRoundStep = 60.0f;

// How far from his centre a player of body size him_size, of any type, can
// kick the ball.
float widestReach(float him_size) {
  return him_size + ServerParam::kickable_margin + ServerParam::kickable_margin_delta_max + ServerParam::ball_size;
}

// The holder's body as the tackle decision sees it: his direction when his
// body was seen this cycle (not guessed), else unknown (false).
bool holderBody(const Vector& him, AngleDeg& body) {
  constexpr float kSameHolder = 0.5f;
  const Situation& situation = wm::situation;
  if (!Player::IsTheirPlayer(situation.ballcontroller)) return false;
  const Player& holder = wm::GetPlayer(situation.ballcontroller);
  if (holder.PredictPos(1).dist(him) > kSameHolder) return false;
  if (!holder.IsBodyfacingSeen(situation.CurrentTime)) return false;
  body = holder.bodyfacing;
  return true;
}

// Whether a tackle from stand on the holder at him would be no charge, as
// the tackle decision will judge it (his body as seen, or any direction when
// it is not), with the tackle's own margin widened by how far off the stand
// a go-to step may stop.
bool chargeFree(const Vector& stand, const Vector& him, float him_size, const Vector& ball, bool body_known,
                AngleDeg body) {
  ChargeScene scene;
  scene.tackler = stand;
  scene.tackler_size = wm::Self.player_size;
  scene.ball = ball;
  scene.opponent = him;
  scene.opponent_size = him_size;
  scene.opponent_reach = widestReach(him_size);
  scene.opponent_body = body;
  scene.body_known = body_known;
  return !IsChargeGeometry(scene, kChargeMargin + ClientParam::goto_allowed_error);
}

// The stand for a tackle on the holder at him: kStandToBall from the ball,
// on the pitch, clear of his body by edge, and no charge. It is sought round
// the ball from the agent's own side, first turning away from him, so that
// the nearest such stand is taken. False when there is none.
bool tackleStand(const Vector& him, float him_size, float edge, const Vector& ball, bool body_known, AngleDeg body,
                 Vector& stand) {
  const MySelf& self = wm::Self;
  const Vector mine = self.pos - ball;
  const AngleDeg from = mine.mod() > 1e-3f ? mine.Angle() : NormalizeAngle(self.bodyfacing + 180.0f);
  const float away = NormalizeAngle(from - (him - ball).Angle()) >= 0 ? 1.0f : -1.0f;
  for (float turn = 0; turn <= 180.0f; turn += kStandSearchStep) {
    for (const float side : {away, -away}) {
      const Vector s = ball + Polar2Vector(kStandToBall, from + side * turn);
      if (wm::PitchInfo.WithInField(s) && s.dist(him) >= edge && chargeFree(s, him, him_size, ball, body_known, body)) {
        stand = s;
        return true;
      }
    }
  }
  return false;
}

// Where a step from `from` toward pos heads: pos itself while the straight
// way keeps clear of his body by clear, else a point on a ring round him
// just wider, on pos's side, past which the way goes on.
Vector wayPast(const Vector& from, const Vector& pos, const Vector& him, float clear) {
  const Vector way = pos - from;
  const Vector to_him = him - from;
  float t = way.mod2() > 0 ? (to_him.x * way.x + to_him.y * way.y) / way.mod2() : 0.0f;
  pose_limitation(t, 0.0f, 1.0f);
  if ((from + way * t).dist(him) >= clear) return pos;
  const Vector out = from - him;
  const Vector onward = pos - him;
  const float ring = clear + kCloseInRoom;
  const float reach = out.mod();
  const AngleDeg round = Max(reach > ring ? ACos(ring / reach) : 0.0f, kRoundStep);
  const float side = out.x * onward.y - out.y * onward.x >= 0 ? 1.0f : -1.0f;
  const AngleDeg along = reach > 1e-3f ? out.Angle() : NormalizeAngle(wm::Self.bodyfacing + 180.0f);
  return him + Polar2Vector(ring, along + side * round);
}

// The largest angle a go-to step may be off at the way's length.
float offThreshold(float far, float near, float way) { return far - near * std::exp(-0.2f * way); }

// Fills a fresh command with `fill`, enrols it and returns what `fill`
// returned; the mediator refuses a command left empty.
template <class Fill>
auto enrolled(ActionType type, float priority, Fill fill) {
  Command command;
  const auto result = fill(command);
  Agent::mediator.enroll(command, type, priority);
  return result;
}

// The first player of `count` in the list `at` (sorted by distance to the
// agent) that stands confidently within `clearance` of the point one step
// along `a` bends `a` by the player detour, to the side away from him.
template <class At>
void detourAround(int count, At at, const Line& march, float rapidness, float clearance, AngleDeg& a) {
  for (int i = 0; i < count; ++i) {
    const Player& p = at(i);
    const Vector step = wm::Self.pos + Polar2Vector(rapidness, a);
    if (p.pos_conf >= kMateConf && p.pos.dist(step) < clearance) {
      a = NormalizeAngle(a + (march.HalfPlaneTest(p.pos) ? -kPlayerDetour : kPlayerDetour));
      return;
    }
  }
}

}  // namespace

bool Behaviors::donothing(Command& command) {
  command.donothing();
  return true;
}

bool Behaviors::donothing() {
  return enrolled(Action_other, 1.0f, [this](Command& c) { return donothing(c); });
}

bool Behaviors::holdbody(ActionType type) {
  return enrolled(type, kDirectBodyHold, [this](Command& c) { return donothing(c); });
}

bool Behaviors::stay(Command& command) {
  command.stay(kNoFacingWish);
  return true;
}

bool Behaviors::stay() {
  return enrolled(Action_stay, 1.0f, [this](Command& c) { return stay(c); });
}

bool Behaviors::run(float rapidness, Command& command) {
  command.Reset();
  const float rate = Skill::action.Dashrate();
  // A body whose dash moves nothing has no power that reaches the speed.
  if (!(rate > 0)) return false;
  const MySelf& self = wm::Self;
  const bool along = std::fabs(NormalizeAngle(self.vel_angle - self.bodyfacing)) < 90.0f;
  float power = (along ? rapidness - self.speed : self.speed + rapidness) / rate;
  pose_limitation(power, ServerParam::min_power, ServerParam::max_power);
  command.dash(power);
  return true;
}

bool Behaviors::run(float rapidness) {
  return enrolled(Action_run, 1.0f, [this, rapidness](Command& c) { return run(rapidness, c); });
}

float Behaviors::turn_neck_to(float ang, Command& command) {
  return turn_neck_to(ang, wm::Self.bodyfacing, command);
}

float Behaviors::turn_neck_to(float ang, float bdfy, Command& command) {
  command.Reset();
  float neck = NormalizeAngle(ang - bdfy);
  pose_limitation(neck, ServerParam::min_neck_angle, ServerParam::max_neck_angle);
  float moment = neck - wm::Self.head_angle;
  pose_limitation(moment, ServerParam::min_neck_moment, ServerParam::max_neck_moment);
  command.turn_neck(moment);
  return moment;
}

float Behaviors::turn_neck_to(float ang) {
  return enrolled(Action_turnneckto, 1.0f, [this, ang](Command& c) { return turn_neck_to(ang, c); });
}

bool Behaviors::smartturn(float ang, Command& command) {
  float moment = ang / Skill::action.Turnrate();
  pose_limitation(moment, ServerParam::min_moment, ServerParam::max_moment);
  command.turn(moment);
  return true;
}

bool Behaviors::smartturn(float ang) {
  return enrolled(Action_smartturn, 1.0f, [this, ang](Command& c) { return smartturn(ang, c); });
}

float Behaviors::turn_to(float ang, Command& command) {
  command.Reset();
  float turn = NormalizeAngle(ang - wm::Self.bodyfacing);
  pose_limitation(turn, Skill::action.Min_TurnAng(), Skill::action.Max_TurnAng());
  smartturn(turn, command);
  return turn;
}

float Behaviors::turn_to(const Vector& pos, Command& command) {
  return turn_to((pos - wm::Self.pos).Angle(), command);
}

float Behaviors::turn_to(float ang) {
  return enrolled(Action_turnto, 1.0f, [this, ang](Command& c) { return turn_to(ang, c); });
}

float Behaviors::turn_to(const Vector& pos) {
  return enrolled(Action_turnto, 1.0f, [this, &pos](Command& c) { return turn_to(pos, c); });
}

bool Behaviors::wayTo(const Vector& pos, Vector& gap) {
  if (!wm::PitchInfo.WithInMarginField(pos)) return false;
  gap = pos - wm::Self.PredictPos(1);
  const float allowed = ClientParam::goto_allowed_error;
  return gap.mod2() >= allowed * allowed;
}

bool Behaviors::turnOrRun(float off, float threshold, float rapidness, Command& command) {
  if (std::fabs(off) > threshold) return smartturn(off, command);
  return run(rapidness, command);
}

bool Behaviors::go_to(const Vector& pos, float rapidness, Command& command) {
  command.Reset();
  Vector gap;
  if (!wayTo(pos, gap)) return false;
  AngleDeg a = gap.Angle();
  if (rapidness < 0) a += 180.0f;  // backwards: the back faces the point
  const float off = NormalizeAngle(a - wm::Self.bodyfacing);
  if (wm::situation.playmode != PM_Play_On && wm::Self.pos.dist(pos) < 0.5f) {
    // At its place before a restart the agent turns its back to the ball.
    turn_to((wm::Self.pos - wm::ball.pos).Angle(), command);
    return true;
  }
  return turnOrRun(off, offThreshold(kGotoTurnFar, kGotoTurnNear, gap.mod()), rapidness, command);
}

bool Behaviors::go_to(const Vector& pos, float rapidness) {
  return enrolled(Action_goto, 1.0f,
                  [this, &pos, rapidness](Command& c) { return go_to(pos, rapidness, c); });
}

bool Behaviors::circumambulate(const Vector& pos, float rapidness, Command& command) {
  command.Reset();
  Vector gap;
  if (!wayTo(pos, gap)) return false;
  AngleDeg a = gap.Angle();
  const Line march = Line::LineFromRay(wm::Self.pos, a);
  const float clearance = 2 * ServerParam::player_size;
  const auto mate = [](int i) -> Player& { return wm::FieldInfo.MyPlayer_Close2Me(i); };
  const auto opponent = [](int i) -> Player& { return wm::FieldInfo.TheirPlayer_Close2Me(i); };
  detourAround(wm::FieldInfo.Num_MyVisiblePlayers(), mate, march, rapidness, clearance, a);
  detourAround(wm::FieldInfo.Num_TheirVisiblePlayers(), opponent, march, rapidness, clearance, a);
  const Ball& ball = wm::ball;
  const Vector step = wm::Self.pos + Polar2Vector(rapidness, a);
  if (ball.pos_conf > kBallConf && ball.pos.dist(step) < ServerParam::ball_size + ServerParam::player_size) {
    a = NormalizeAngle(a + (march.HalfPlaneTest(ball.pos) ? kBallDetour : -kBallDetour));
  }
  const float turn = NormalizeAngle((rapidness < 0 ? a + 180.0f : a) - wm::Self.bodyfacing);
  return turnOrRun(turn, offThreshold(kDetourTurnFar, kDetourTurnNear, gap.mod()), rapidness, command);
}

bool Behaviors::circumambulate(const Vector& pos, float rapidness) {
  // Enrols a plain go-to step: the detour is only taken through smartgoto.
  return enrolled(Action_goto, 1.0f,
                  [this, &pos, rapidness](Command& c) { return go_to(pos, rapidness, c); });
}

bool Behaviors::smartgoto(const Vector& pos, float speed, Command& command) {
  return circumambulate(pos, speed, command);
}

bool Behaviors::smartgoto(const Vector& pos, float speed) {
  return enrolled(Action_positioning_setplay, 1.0f,
                  [this, &pos, speed](Command& c) { return circumambulate(pos, speed, c); });
}

bool Behaviors::close_in(Vector pos, const Vector& him, float him_size, float rapidness, Command& command) {
  command.Reset();
  const MySelf& self = wm::Self;
  const float edge = self.player_size + him_size + kCloseInRoom;
  // A point inside his body cannot be reached: the dash toward it ends in a
  // collision that throws the agent back, and the next step finds the point
  // aside or behind and turns round. The edge of his body on the agent's
  // side serves instead.
  Vector stop = pos;
  if (pos.dist(him) < edge) {
    Vector out = self.pos - him;
    if (out.mod() < 1e-3f) out = Polar2Vector(1, self.bodyfacing + 180.0f);
    stop = him + out * (edge / out.mod());
  }
  // With the ball at his feet, a tackle from behind him (his back toward the
  // agent along the line to the ball, or his body not seen) is a charge
  // whenever he dashes: where the stop would be one, the stand lies on the
  // ball's side instead, where he is no nearer than the ball or off the line
  // to it by more than the bodies.
  const Vector ball = wm::ball.PredictPos(1);
  if (ball.dist(him) <= widestReach(him_size) + kChargeMargin) {
    AngleDeg body = 0;
    const bool body_known = holderBody(him, body);
    if (!chargeFree(stop, him, him_size, ball, body_known, body)) {
      tackleStand(him, him_size, edge, ball, body_known, body, stop);
    }
  }
  pos = stop;
  if (!wm::PitchInfo.WithInMarginField(pos)) return false;
  // At the point, unless the drift still carries the agent into him.
  const Vector drift = self.PredictPos(1);
  if (drift.dist(pos) < ClientParam::goto_allowed_error && drift.dist(him) >= self.player_size + him_size) {
    turn_to(wm::ball.pos, command);
    return true;
  }
  const float rate = Skill::action.Dashrate();
  if (!(rate > 0)) return false;
  // A straight way through him runs into him: it bends round him instead,
  // and the way left is the length round.
  const Vector via = wayPast(drift, pos, him, edge);
  const Vector gap = via - drift;
  const float to_via = Max(via.dist(self.pos), 1e-3f);
  const float way = via == pos ? gap.mod() : gap.mod() + via.dist(pos);
  const AngleDeg off = NormalizeAngle(gap.Angle() - self.bodyfacing);
  const bool backwards = std::fabs(off) > 90.0f && way < kBackStepReach;
  const AngleDeg aim = backwards ? NormalizeAngle(off + 180.0f) : off;
  if (std::fabs(aim) > offThreshold(kGotoTurnFar, kGotoTurnNear, way)) return smartturn(aim, command);
  // The dash leaves the speed along the body at which the agent, drifting
  // on to rest, stops on the point (the speed's decay series covers the way
  // left), at most the speed asked: the last metres slow down instead of
  // running past the point or on into him.
  const Vector body = Polar2Vector(1, self.bodyfacing);
  const float along = self.global_vel.x * body.x + self.global_vel.y * body.y;
  const Vector left = via == pos ? pos - self.pos : (via - self.pos) * ((to_via + via.dist(pos)) / to_via);
  const float settle = self.player_decay < 1 ? 1 - self.player_decay : 1;
  const float speed = std::fabs(rapidness);
  float wanted = settle * (left.x * body.x + left.y * body.y);
  pose_limitation(wanted, -speed, speed);
  float power = (wanted - along) / rate;
  if (power < 0 && ServerParam::back_dash_rate > 0) power /= ServerParam::back_dash_rate;
  pose_limitation(power, ServerParam::min_power, ServerParam::max_power);
  command.dash(power);
  return true;
}

bool Behaviors::go_to_back(const Vector& pos, float speed) {
  const MySelf& self = wm::Self;
  const Ball& ball = wm::ball;
  const Vector gap = pos - self.PredictPos(1);
  if (std::fabs(pos.x - ball.pos.x) > kBackBallGap || ball.pos.x < kBackDepth || pos.x < kBackDepth ||
      self.pos.x < kBackDepth) {
    enrolled(Action_goto, kBackPriority, [this, &pos, speed](Command& c) { return go_to(pos, speed, c); });
    return true;
  }
  if (gap.mod() < ball.distance / 20) return false;
  const float reach = 0.6f * (gap + self.global_vel).mod();
  speed = speed > 0 ? Min(speed, reach) : Max(speed, -reach);
  AngleDeg way;
  if (speed < 0) {
    way = NormalizeAngle(gap.Angle() + 180.0f);
  } else {
    speed = -speed;
    way = gap.Angle();
  }
  const AngleDeg facing = NormalizeAngle(way + 180.0f);
  enrolled(Action_goto, kBackPriority, [this, facing, speed](Command& c) {
    if (std::fabs(NormalizeAngle(facing - wm::Self.bodyfacing)) > kBackFacingTolerance) {
      turn_to(facing, c);
      return true;
    }
    return run(speed, c);
  });
  return true;
}

bool Behaviors::look_goto(const Vector& pos, float look_angle, float visual_width, float rapidness,
                          float reverse_raipdness, Command& command) {
  command.Reset();
  Vector gap;
  if (!wayTo(pos, gap)) return false;
  AngleDeg a = gap.Angle();
  float speed = rapidness;
  if (std::fabs(NormalizeAngle(a - look_angle)) > visual_width) {
    a += 180.0f;
    speed = -reverse_raipdness;
  }
  const float off = NormalizeAngle(a - wm::Self.bodyfacing);
  return turnOrRun(off, offThreshold(kGotoTurnFar, kGotoTurnNear, gap.mod()), speed, command);
}

bool Behaviors::look_goto(const Vector& pos, float look_angle, float visual_width, float rapidness,
                          float reverse_raipdness) {
  Command command;
  const bool filled = look_goto(pos, look_angle, visual_width, rapidness, reverse_raipdness, command);
  Skill::action.execute(command);
  return filled;
}
