#include "tactics/position_action.h"

#include <cmath>

#include "base/line.h"
#include "protocol/command.h"
#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/server_param.h"
#include "worldmodel/wm.h"

namespace {

// Within this distance of the request the agent counts as standing on it.
constexpr float kReached = 1.0f;
// A back's move speed once the ball is in the opponents' half.
constexpr float kBackCalmSpeed = 0.4f;
constexpr float kBallInTheirHalf = 15.0f;
// The body may look this far off the ball before a standing player checks
// around with a half turn.
constexpr float kFacingBall = 22.5f;
// A standing player whose ball lies beyond this direction (toward a side
// line) keeps his body this far off it, on the pitch side.
constexpr float kSideLineBall = 70.0f;
constexpr float kSideLineLook = 45.0f;
// A block point within this distance of an opponent holding the ball is a
// point at him: the blocker closes in on him there.
constexpr float kBlockAtHolder = 2.0f;

// Who a placement row is for.
enum class Who {
  kBackLeft,
  kBackRight,
  kBackMidLeft,
  kBackMidRight,
  kNumber,           // the uniform number of the server's reply
  kNumberInPenalty,  // that number, standing inside the own penalty area
  kNumberProfile1,   // that number, against opponent profile 1
  kConfigured,       // the configured uniform number
};

// One row of the goalkeeper-restart placements: a target with a radius
// within which the player only turns to the ball. A coordinate marked kept
// is the agent's own.
struct GoalRow {
  Who who;
  int number;
  float x, y;
  bool keepX, keepY;
  float radius;
  bool raised;  // priority 10 instead of the request's
};

constexpr float kRaisedPriority = 10.0f;

// Own goal kick, ball at y < 0.
constexpr GoalRow kGoalKickLeft[] = {
    {Who::kBackLeft, 0, -33, 5, false, false, 2, false},
    {Who::kBackRight, 0, -43, -24, false, false, 2, false},
    {Who::kBackMidLeft, 0, -33, -8, false, false, 2, false},
    {Who::kBackMidRight, 0, -35, -16, false, false, 2, false},
    {Who::kNumberInPenalty, 6, -32, 0, false, true, 1, false},
    {Who::kNumberInPenalty, 7, 0, 24, true, false, 1, false},
    {Who::kNumberProfile1, 8, -29, -28, false, false, 1, true},
    {Who::kNumber, 8, -29, -24, false, false, 1, false},
};
// Own goal kick, ball at y >= 0.
constexpr GoalRow kGoalKickRight[] = {
    {Who::kBackLeft, 0, -42, 24, false, false, 2, false},
    {Who::kBackRight, 0, -33, -5, false, false, 2, false},
    {Who::kBackMidLeft, 0, -35, 16, false, false, 2, false},
    {Who::kBackMidRight, 0, -33, 8, false, false, 2, false},
    {Who::kNumberInPenalty, 6, -32, 0, false, true, 1, false},
    {Who::kNumberProfile1, 7, -29, 29, false, false, 1, true},
    {Who::kNumber, 7, -29, 21, false, false, 1, false},
    {Who::kNumberInPenalty, 8, 0, -24, true, false, 1, false},
};
// Every other restart of the goalkeeper.
constexpr GoalRow kGoalieRestart[] = {
    {Who::kBackLeft, 0, -32, 28, false, false, 2, false},
    {Who::kBackRight, 0, -33, -28, false, false, 2, false},
    {Who::kBackMidLeft, 0, -30, 10, false, false, 2, false},
    {Who::kBackMidRight, 0, -30, -10, false, false, 2, false},
    {Who::kNumberInPenalty, 6, -32, 0, false, false, 2, false},
    {Who::kConfigured, 7, -21, 24, false, false, 2, false},
    {Who::kNumber, 8, -21, -24, false, false, 2, false},
};

bool rowHolds(const GoalRow& row) {
  const MySelf& me = wm::Self;
  switch (row.who) {
    case Who::kBackLeft: return me.IsBackLeft();
    case Who::kBackRight: return me.IsBackRight();
    case Who::kBackMidLeft: return me.IsBackMidLeft();
    case Who::kBackMidRight: return me.IsBackMidRight();
    case Who::kNumber: return Agent::MyNumber == row.number;
    case Who::kNumberInPenalty:
      return Agent::MyNumber == row.number && wm::PitchInfo.WithInPenaltyfield(me.pos);
    case Who::kNumberProfile1: return Agent::MyNumber == row.number && Perceptron::TheirTeamid == 1;
    case Who::kConfigured: return ClientParam::Number == row.number;
  }
  return false;
}

template <std::size_t N>
const GoalRow* firstRow(const GoalRow (&rows)[N]) {
  for (const GoalRow& row : rows) {
    if (rowHolds(row)) return &row;
  }
  return nullptr;
}

// The own corner kick: one place per role, by the ball's side and by
// whether the mode changed less than 55 cycles ago.
struct CornerPlaces {
  Vector rightEarly, rightLater, leftEarly, leftLater;  // ball y > 0 / y <= 0
};
constexpr Time kCornerEarly = 55;

const CornerPlaces* cornerPlaces() {
  static const CornerPlaces kMidRight{{45, 25}, {45, 25}, {29, -6}, {29, -6}};
  static const CornerPlaces kMidMid{{36, 20}, {36, 20}, {36, -20}, {36, -20}};
  static const CornerPlaces kMidLeft{{29, 6}, {29, 6}, {45, -25}, {45, -25}};
  static const CornerPlaces kForwardMid{{43, 13}, {43, 13}, {43, -13}, {43, -13}};
  static const CornerPlaces kForwardLeft{{41, 3}, {41, 3}, {45, -25}, {42, -27}};
  static const CornerPlaces kForwardRight{{45, 25}, {42, 27}, {45, -3}, {45, -3}};
  const MySelf& me = wm::Self;
  if (me.IsMidFielder()) {
    if (me.IsRight()) return &kMidRight;
    if (me.IsMid()) return &kMidMid;
    if (me.IsLeft()) return &kMidLeft;
  } else if (me.IsForward()) {
    if (me.IsMid()) return &kForwardMid;
    if (me.IsLeft()) return &kForwardLeft;
    if (me.IsRight()) return &kForwardRight;
  }
  return nullptr;
}

}  // namespace

void PositionAction::SetPositioningInfo(Vector point_, float rapidness_, float max_deviation_,
                                        float priority_, ActionType actiontype_) {
  point = point_;
  rapidness = rapidness_;
  max_deviation = max_deviation_;
  priority = priority_;
  actiontype = actiontype_;
}

void PositionAction::getpoint(Vector& point_) { point_ = point; }

void PositionAction::getspeed(float& speed) { speed = rapidness; }

void PositionAction::goTo(const Vector& target, float speed, ActionType type, float prio) {
  Command command;
  Agent::motion.go_to(target, speed, command);
  Agent::mediator.enroll(command, type, prio);
}

void PositionAction::turnToBall(ActionType type, float prio) {
  Command command;
  Agent::motion.turn_to(wm::ball.pos, command);
  Agent::mediator.enroll(command, type, prio);
}

void PositionAction::lookAround(float prio) { Perceptron::visualsystem.DoSeekLMRBaseFace(prio); }

bool PositionAction::blocking() const {
  const int n = Agent::MyNumber;
  if (n < 2 || n > 8) return false;
  const DF_Arrangement& job = Agent::positioning.nowdefendee[n - 2];
  return job.valid && job.df_type == DF_Block;
}

void PositionAction::position() {
  const MySelf& me = wm::Self;
  const Situation& situation = wm::situation;
  const Vector ball = wm::ball.pos;
  const Vector my = me.pos;
  // This call moves at the speed it was asked for; only later readers see
  // a back slowed down while the ball is away in the opponents' half.
  const float v = rapidness;
  if (ball.x > kBallInTheirHalf && me.IsBack()) rapidness = kBackCalmSpeed;

  if (blocking()) {
    // A block point at an opponent who holds the ball, in his body or a
    // step from it: a plain go-to there runs into him, is thrown back and
    // turns round for as long as he keeps the ball, or stands where the
    // ball lies behind him. The close-in step takes the stand on the ball's
    // side from which a tackle is no charge and there faces the ball.
    if (!situation.BallFree && Player::IsTheirPlayer(situation.ballcontroller)) {
      const Player& holder = wm::GetPlayer(situation.ballcontroller);
      const Vector him = holder.PredictPos(1);
      Command command;
      if (point.dist(him) < kBlockAtHolder && Agent::motion.close_in(point, him, holder.player_size, v, command)) {
        Agent::mediator.enroll(command, actiontype, priority);
        return;
      }
    }
    goTo(point, v, actiontype, priority);
    return;
  }

  // Just after asking for the ball, step forward and off its line so the
  // pass can reach.
  const Time said = Perceptron::auditorysystem.SayPassRequestTime[0];
  const Time now = situation.CurrentTime;
  if ((said + 1 == now || said + 2 == now) && situation.playmode == PM_Play_On &&
      situation.ballcontroller == -1) {
    point = Vector(my.x + (me.speed > 0.35f ? 2.5f : 1.0f), my.y > ball.y ? my.y - 1 : my.y + 1);
    goTo(point, v, Action_positioning_offense, 1.0f);
    return;
  }

  if (point.dist(my) <= kReached) {
    if (me.IsBack() && my.x > -32 && ball.x - my.x > 3 && me.stamina < 3000) {
      turnToBall(Action_positioning_defense, 1.0f);
      return;
    }
    const float bf = me.bodyfacing;
    const AngleDeg toBall = (ball - my).Angle();
    const bool watched = wm::ball.pos_conf > 0.95f && !situation.BallFree;
    if (std::fabs(bf - toBall) < kFacingBall && watched && std::fabs(bf) > kSideLineBall) {
      // Facing the ball along a side line: a half turn shows the pitch.
      Command command;
      Agent::motion.turn_to(bf < 0 ? bf + kSideLineLook : bf - kSideLineLook, command);
      Agent::mediator.enroll(command, Action_CheckPosition, 2.0f);
      return;
    }
    if (me.IsForward() && my.x < 36) {
      goTo(point, 0.4f, actiontype, priority);
      return;
    }
    if (me.IsForward() && my.x > 36 && my.x < 45) {
      goTo(point, 0.2f, actiontype, priority);
      lookAround(5);
      return;
    }
    if (watched && std::fabs(toBall) > kSideLineBall) {
      // Turned square to a ball along a side line the body would swing back
      // off it by the half turn above in the next cycle, and back again
      // after: it goes straight to the facing that half turn leaves, and
      // stays there.
      Command command;
      Agent::motion.turn_to(toBall > 0 ? toBall - kSideLineLook : toBall + kSideLineLook, command);
      Agent::mediator.enroll(command, Action_CheckPosition, 2.0f);
      return;
    }
    turnToBall(Action_CheckPosition, 2.0f);
    return;
  }

  const bool between = (ball.y > my.y && my.y > point.y) || (ball.y < my.y && my.y < point.y);
  if (situation.playmode == PM_My_Corner_Kick) {
    SetCornerball();
    return;
  }
  const UNum controller = situation.ballcontroller;
  if (situation.playmode == PM_Play_On && Player::IsMyPlayer(controller) &&
      std::fabs(wm::MyPlayer(controller).pos.y) > 32) {
    Agent::motion.go_to_back(point, 0.6f);
    return;
  }
  if (actiontype == Action_positioning_offense && wm::PitchInfo.WithInShootField(my) && ball.x >= my.x &&
      my.x > point.x && between) {
    Agent::motion.go_to_back(point, 1.2f);
    return;
  }
  if (actiontype == Action_positioning_offside && my.x > point.x && my.x - point.x < 1.5f) {
    Agent::motion.go_to_back(point, 0.6f);
    return;
  }
  const AngleDeg toBall = (ball - my).Angle();
  if (between && AngleDif(toBall, (point - my).Angle()) > 120 && ClientParam::Number > 8 && my.x > 36 &&
      std::fabs(toBall) > 60 && std::fabs(toBall) < 120) {
    // A wing forward deep in their end keeps inside the far post's line
    // while the ball is on the other wing.
    const int n = Agent::MyNumber;
    if (n == 9 && ball.y < -6 && ball.x > 30 && point.y > 7) {
      point.y = 7;
      goTo(point, v, actiontype, priority);
    } else if (n == 11 && ball.y > 6 && ball.x > 30 && point.y < -7) {
      point.y = -7;
      goTo(point, v, actiontype, priority);
    } else {
      Agent::motion.go_to_back(point, 0.6f);
    }
    return;
  }
  goTo(point, v, actiontype, priority);
}

void PositionAction::SetCornerball() {
  const CornerPlaces* places = cornerPlaces();
  if (places == nullptr) return;
  const Situation& situation = wm::situation;
  const bool early = std::abs(situation.ModeChangedTime - situation.CurrentTime) < kCornerEarly;
  const Vector q = wm::ball.pos.y > 0 ? (early ? places->rightEarly : places->rightLater)
                                      : (early ? places->leftEarly : places->leftLater);
  // On the spot only the turn is usable: the go-to there comes out empty.
  if (wm::Self.pos.dist(q) <= kReached) turnToBall(Action_CheckPosition, 1.0f);
  goTo(q, ServerParam::player_speed_max, actiontype, priority);
}

void PositionAction::Setgoalpoint() {
  const MySelf& me = wm::Self;
  if (me.stamina < 3500) {
    Agent::motion.stay();
    return;
  }
  const GoalRow* row = nullptr;
  if (wm::situation.playmode == PM_My_Goal_Kick) {
    row = wm::ball.pos.y < 0 ? firstRow(kGoalKickLeft) : firstRow(kGoalKickRight);
  } else {
    row = firstRow(kGoalieRestart);
  }
  if (row == nullptr) return;
  const Vector q(row->keepX ? me.pos.x : row->x, row->keepY ? me.pos.y : row->y);
  if (me.pos.dist(q) < row->radius) {
    turnToBall(Action_CheckPosition, 1.0f);
  } else {
    goTo(q, 0.6f, actiontype, row->raised ? kRaisedPriority : priority);
  }
}

bool PositionAction::InvalidZoneAdjust(Vector& target) {
  if (!wm::FieldInfo.IsInvalidZone(target)) return true;
  const Vector ball = wm::ball.pos;
  const float d = ServerParam::free_kick_buffer + 0.5f;
  const auto awayFromBall = [&](const Vector& toward) { return ball + Polar2Vector(d, (toward - ball).Angle()); };
  switch (wm::situation.playmode) {
    case PM_Their_Kick_In:
      target = awayFromBall(target);
      return true;
    case PM_Their_Corner_Kick:
    case PM_Their_Free_Kick:
    case PM_Their_Offside_Kick: {
      const Vector my = wm::Self.pos;
      const Line way = Line::LineFromTwoPoints(my, target);
      if (!way.InBetween(ball, my, target)) {
        target = awayFromBall(target);
        return true;
      }
      const Vector foot = way.ProjectPoint(ball);
      if (foot.dist(ball) > 0.001f) {
        target = awayFromBall(foot);
      } else {
        // The way runs through the ball: go round it square to the way.
        target = ball + Polar2Vector(d, NormalizeAngle((target - ball).Angle() + 90));
      }
      return true;
    }
    case PM_Their_Goal_Kick:
      target.x = ServerParam::semi_pitch_length - ServerParam::penalty_area_length - 1;
      return true;
    default:
      return false;
  }
}

void PositionAction::SetOrientationball() {
  // Its role tests exclude one another: no player is ever placed here.
}
