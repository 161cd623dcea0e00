// The step dribble: one cycle at a time the agent turns toward the dribble
// direction, dashes after a ball that is still well placed, or kicks the
// ball to a spot beside its running path from where it is reached again.

#include "decision/dribble.h"

#include <cmath>

#include "decision/handleball.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "worldmodel/wm.h"

namespace {

// The speed cap of the dash simulation of the forward kick.
Vector capSpeed(Vector v) {
  const float speed = v.mod();
  // The speed > 0 test keeps a zero vector out of the division; any faster vector keeps its
  // direction and is scaled to exactly player_speed_max.
  if (speed > ServerParam::player_speed_max && speed > 0) v *= ServerParam::player_speed_max / speed;
  return v;
}

Vector unit(Vector v) {
  v.Normalize();
  return v;
}

// Every field of the account is overwritten, so a record always describes one plan: the command,
// its kind, the ball's position next cycle, the cycles until the ball is back in reach and where
// that happens.
void record(DribbleAccount& account, const Command& command, DribbleAction action, const Vector& next_ball,
            int retain_cycle, const Vector& retain_pos, bool critical) {
  account.NextCmd = command;
  account.draction = action;
  account.NextBallPos = next_ball;
  account.RetainCycle = retain_cycle;
  account.RetainPos = retain_pos;
  account.IsCriticalAction = critical;
}

// The self-enrolling forms: a fresh command filled by `fill`, enrolled as a
// dribble whatever the result.
template <class Fill>
bool enrolledAsDribble(float priority, Fill fill) {
  Command command;
  const bool planned = fill(command);
  Agent::mediator.enroll(command, Action_dribble, priority);
  return planned;
}

}  // namespace

// Callers multiply the unit direction by the returned value to get the ball's real first-cycle
// step, so the plan rests on what the kick can actually give.
float Dribble::kickBall(const Vector& k, Command& command) {
  return Skill::kick.smartkick(k.mod(), k.Angle(), command, KK_slow);
}

// A planned step is enrolled only when both its next ball spot and its regain spot lie inside the
// pitch. Close opponents may then override it with an avoiding kick, and when nothing is planned
// the ball is held.
void Dribble::DoDribble(float dribble_angle, float priority) {
  Field& field = wm::FieldInfo;
  const Time now = wm::situation.CurrentTime;
  // With no safe spot the ball goes straight ahead (360 becomes 0).
  const float ball_angle = NormalizeAngle(GetBallAngle(dribble_angle, true));
  Vector watch = wm::ball.PredictPos(1);
  const float rapidness = wm::Self.max_speed;

  DribbleAccount account;
  Command command;
  if (k_StepDribble(dribble_angle, ball_angle, rapidness, account, command)) {
    if (wm::PitchInfo.WithInField(account.NextBallPos) && wm::PitchInfo.WithInField(account.RetainPos)) {
      if (account.draction == DR_Turn) {
        // Only turns are remembered here; TurnKick keeps its own turn times.
        lastdribbleangle[0] = dribble_angle;
        lastturntime[0] = now;
      }
      if (field.Num_TheirVisiblePlayers() > 0) {
        const Player& nearest = field.TheirPlayer_Close2Me(0);
        // The bonus applies only when the ball is past the nearest visible opponent in x and that
        // opponent's InsideNO is not theirgoalie + 11.
        if (wm::ball.pos.x > nearest.pos.x && nearest.InsideNO != field.theirgoalie + 11) priority += 0.1f;
      }
      Agent::mediator.enroll(command, Action_dribble, priority);
      watch = account.NextBallPos;
    } else {
      // A plan whose ball would leave the pitch is dropped, and the hold fallback below runs.
      Hold = true;
      account.draction = DR_NoAction;
    }
  }

  bool avoid = false;
  const float sensitivity = wm::Self.GetDefsensitivity();
  for (int i = 0; i < field.Num_TheirVisiblePlayers() && !avoid; ++i) {
    const Player& opp = field.TheirPlayer_Close2Me(i);
    // The break relies on TheirPlayer_Close2Me giving opponents nearest first, so every later one
    // is farther.
    if (opp.distance > (opp.Is_goalie ? 5.0f : 3.5f)) break;
    avoid = Covered(watch, field.NOoftheirplayercloseme(i), now + 1, sensitivity);
  }
  // Covered is judged on the ball's spot next cycle, either where the plan sends it or where it
  // drifts. The avoiding kick enrolls just above the dribble's priority.
  if (avoid) {
    if (DribbleAvoidEnemy(account, command))
      Agent::mediator.enroll(command, Action_avoidenemy, priority + 0.001f);
    else
      account.draction = DR_NoAction;
  }
  // Reached with no plan, with a plan leaving the pitch, or with a failed avoidance.
  if (account.draction == DR_NoAction && holdball(command)) Agent::mediator.enroll(command, Action_holdball, priority);
}

bool Dribble::k_StepDribble(float dribble_angle, float ball_angle, float rapidness, DribbleAccount& draccount,
                            Command& command) {
  // Reset first, so a false return never leaves a stale action in the account.
  draccount.draction = DR_NoAction;
  if (ball_angle == kNoAngle) return false;
  const MySelf& self = wm::Self;
  const Ball& ball = wm::ball;
  const float bf = self.bodyfacing;
  const float threshold = ClientParam::turnball_radius_threshold;
  const Vector ball1 = ball.PredictPos(1);
  const Vector self1 = self.PredictPos(1);

  if (AngleDif(bf, dribble_angle) > 15.0f) {
    // One turn is enough when a full-moment turn covers the difference. For example, with 60
    // degrees per turn, a 40 degree gap gives t = 1 and a 70 degree gap gives t = 2; larger gaps
    // still count as 2.
    const int t = Skill::action.Turnrate() * ServerParam::max_moment > AngleDif(dribble_angle, bf) ? 1 : 2;
    const int c = TryIntercept(dribble_angle, ball.PredictPos(t),
                               ball.global_vel * Exp(ServerParam::ball_decay, static_cast<float>(t)),
                               self.PredictPos(t),
                               self.global_vel * Exp(ServerParam::player_decay, static_cast<float>(t)), rapidness, 1);
    // A ball that would touch my body next cycle rules out a pure turn even when it stays
    // reachable.
    if (c != -1 && ball1.dist(self1) > threshold) {
      Agent::motion.turn_to(dribble_angle, command);
      record(draccount, command, DR_Turn, ball1, t + c, ball.PredictPos(t + c), true);
      return true;
    }
    return TurnKick(dribble_angle, ball_angle, rapidness, draccount, command, t);
  }

  if (BallInTrace(bf, ball.pos, ball.global_vel, self.pos, self.global_vel, ball_angle, rapidness, 3)) {
    command.dash(ServerParam::max_power * rapidness);
    // Counted from the current state, so the regain position is the ball's free path that many
    // cycles ahead.
    const int retain = TryIntercept(bf, ball.pos, ball.global_vel, self.pos, self.global_vel, rapidness, 3);
    record(draccount, command, DR_Dash, ball1, retain, ball.PredictPos(retain), false);
    return true;
  }

  // Kick forward.
  if (!ball.kickable()) return false;
  // The target sits at the dribble radius from where one full dash after this cycle puts me, on
  // the side ball_angle asks for.
  const Vector dash = Polar2Vector(Skill::action.Max_DashEffect() * rapidness, bf);
  // Where I will be after this cycle's kick and one dash in the next.
  Vector vel = capSpeed(dash + self.global_vel * self.speed_decay);
  const Vector after_dash = self1 + vel;
  Vector target = after_dash + Polar2Vector(GetDribbleRadius(ball_angle), bf + ball_angle);

  // The side of a collision-free fallback spot: ahead when nobody is in
  // front, else away from an opponent at a side.
  float side = ball_angle > 0 ? 90.0f : -90.0f;
  // The later checks override the earlier: an opponent at bf + 90 moves the spot to -90, and one
  // at bf - 90 moves it to +90.
  if (!Handleball::IsOpponentAtAngle(bf, 5, 45))
    side = 0;
  else if (Handleball::IsOpponentAtAngle(bf + 90.0f, 4, 45))
    side = -90.0f;
  else if (Handleball::IsOpponentAtAngle(bf - 90.0f, 4, 45))
    side = 90.0f;
  // 1.2 times the turn threshold keeps the fallback spot clear of my body.
  Vector fallback = after_dash + Polar2Vector(1.2f * threshold, bf + side);
  Vector u = fallback - ball.pos;
  Vector u_body = u.Rotate(-bf);
  // Only the forward part is cut; the sideways part of the kick stays.
  if (u_body.x < 0) {
    // Never kick the ball back behind the body line.
    u_body.x = 0;
    u = u_body.Rotate(bf);
    fallback = ball.pos + u;
  }
  // The fallback is usable only when one kick can make the velocity change. Larger changes need a
  // tighter margin, so a change of 1.0 shrinks the reliable area by 0.1.
  const float change = (u - ball.global_vel).mod();
  const bool canchangetarget =
      change <= Skill::action.Max_KickEffect() &&
      (BallInTrace(bf, fallback, u * ball.speed_decay, self1, self.global_vel * self.speed_decay, ball_angle,
                   rapidness, 3) ||
       fallback.dist(self1) < ClientParam::reliable_kickarea - 0.1f * change);

  // The kick that brings the ball to the target in two cycles; lengthened
  // while the ball still lies close to me in the next cycle, up to three
  // cycles of dashing ahead.
  const float decay = ServerParam::ball_decay;
  const float close = 0.95f * ClientParam::reliable_kickarea;
  // Over two cycles the ball moves k + k*decay. With decay 0.9, a target 3.8 m away gives a 2 m
  // first step.
  Vector k = (target - ball.pos) / (1 + decay);
  Vector best = k;
  int n = 1;
  float gap = (ball.pos + k).dist(self1);
  while (gap < close && n <= 2) {
    ++n;
    vel = capSpeed(vel * ServerParam::player_decay + dash);
    // The target moves on by one more cycle of my capped run.
    target += vel;
    // Approximates 1 + d + ... + d^n by (n+1)(2-(1-d)n)/2, which is exact for n = 1. For n = 2 it
    // gives 3d.
    k = (target - ball.pos) * 2 / ((n + 1) * (2 - (1 - decay) * n));
    gap = (ball.pos + k).dist(self1);
    // best holds only kicks whose next spot stays close to me; a failed lengthening ends the loop
    // with the earlier best.
    if (gap < close)
      best = k;
    else
      --n;
  }

  k = unit(best) * kickBall(best, command);
  const Vector kicked_next = ball.pos + k;
  // The kick is checked again as executed: off the trace or into my body, it falls back to the
  // spot beside me, or else to an adjusting kick that replaces the command.
  if (!BallInTrace(bf, kicked_next, k * ball.speed_decay, self1, self.global_vel * self.speed_decay, ball_angle,
                   rapidness, 3) ||
      kicked_next.dist(self1) < threshold) {
    if (!canchangetarget) return KickAdjust(bf, ball_angle, rapidness, draccount, command);
    k = fallback - ball.pos;
    k = unit(k) * kickBall(k, command);
  }
  const Vector next_ball = ball.pos + k;
  // A ball still in reliable reach next cycle counts as regained in one cycle; otherwise in two,
  // at the target.
  if (next_ball.dist(self1) < ClientParam::reliable_kickarea)
    record(draccount, command, DR_KickForward, next_ball, 1, next_ball, false);
  else
    record(draccount, command, DR_KickForward, next_ball, 2, target, false);
  return true;
}

bool Dribble::k_StepDribble(float dribble_angle, float ball_angle, float rapidness, DribbleAccount& draccount) {
  // Priority 2.0; the command is enrolled even when the plan fails.
  return enrolledAsDribble(2.0f, [&](Command& command) {
    return k_StepDribble(dribble_angle, ball_angle, rapidness, draccount, command);
  });
}

bool Dribble::k_StepDribble(float dribble_angle, float ball_angle, float rapidness) {
  // The account is local, so this form returns only success.
  DribbleAccount account;
  return k_StepDribble(dribble_angle, ball_angle, rapidness, account);
}

bool Dribble::TurnKick(float dribble_angle, float ball_angle, float rapidness, DribbleAccount& draccount,
                       Command& command, int Turncycle) {
  // The turn history shifts on every call, even when no kick follows.
  lastturntime[1] = lastturntime[0];
  // A sideways dribble puts the ball fully on that side; the clamp below then keeps any ball angle
  // within plus or minus 90.
  if (std::fabs(dribble_angle - 90.0f) < 1.0f) ball_angle = 90.0f;
  if (std::fabs(dribble_angle + 90.0f) < 1.0f) ball_angle = -90.0f;
  if (!wm::ball.kickable()) return false;
  const Vector ball = wm::ball.pos;
  // Where I will be after the turn and one dash along the new direction.
  const Vector after = wm::Self.PredictPos(Turncycle) +
                       Polar2Vector(Skill::action.Dashrate() * ServerParam::max_power * rapidness, dribble_angle);
  pose_limitation(ball_angle, -90.0f, 90.0f);
  // The distance is split evenly over the turn cycles plus one, with no allowance for decay.
  const Vector k =
      (after + Polar2Vector(GetDribbleRadius(ball_angle), dribble_angle + ball_angle) - ball) / (Turncycle + 1.0f);
  // A kick that would bring the ball within the turn threshold of my next position is replaced by
  // an adjusting kick.
  if ((ball + k).dist(wm::Self.PredictPos(1)) < ClientParam::turnball_radius_threshold)
    return KickAdjust(dribble_angle, ball_angle, rapidness, draccount, command);
  kickBall(k, command);
  record(draccount, command, DR_KickTurn, ball + k, Turncycle + 1,
         after + Polar2Vector(ClientParam::turnball_radius_threshold, dribble_angle + ball_angle), false);
  // Set only on success, after the history shift above.
  lastturntime[0] = wm::situation.CurrentTime;
  return true;
}

bool Dribble::KickAdjust(float dribble_angle, float ball_angle, float, DribbleAccount& draccount, Command& command) {
  // kNoAngle means no spot was found, so nothing is planned.
  if (ball_angle == kNoAngle) return false;
  const Ball& ball = wm::ball;
  const float desired = ClientParam::desired_kickarea;
  const Vector me_next = wm::Self.PredictPos(1);
  const AngleDeg wanted_dir = dribble_angle + ball_angle;
  // The ball should end at the desired kick distance from my next position, in direction
  // dribble_angle + ball_angle.
  Vector k = me_next + Polar2Vector(desired, wanted_dir) - ball.pos;
  const float reach = Skill::action.Kickrate() * ServerParam::max_power;
  const float change = (ball.global_vel - k).mod();
  // A velocity change above 1.8 marks the action critical; it is always critical when one kick
  // cannot reach the spot.
  bool critical = change > 1.8f;

  if (change > reach) {
    // Out of one kick's reach: the spots a kick can reach form the circle
    // of radius `reach` round the ball's free next position; take where it
    // meets the circle of the desired distance round my next position.
    const Vector b = ball.PredictPos(1) - me_next;
    const float d = b.mod();
    // Circles round one centre meet nowhere, or everywhere.
    if (!(d > 0)) return false;
    // The foot of the common chord lies (d^2 + desired^2 - reach^2) / (2d) from me toward the
    // ball's free spot; m is that value negated, so it is applied at b's angle + 180.
    const float m = (reach * reach - desired * desired - d * d) / (2 * d);
    const Vector foot = me_next + Polar2Vector(m, b.Angle() + 180.0f);
    const Line chord = Line::LineFromRay(foot, b.Angle() + 90.0f);
    Vector t1;
    Vector t2;
    if (chord.CircleIntersect(desired, me_next, t1, t2) == 0) return false;
    const AngleDeg a1 = NormalizeAngle((t1 - me_next).Angle() - wanted_dir);
    const AngleDeg a2 = NormalizeAngle((t2 - me_next).Angle() - wanted_dir);
    Vector chosen;
    // A meeting point more than 15 degrees off the wanted direction gives way to the other. When
    // both are off, t2 is taken; when both are within 15 degrees, the one nearer the dribble angle
    // wins.
    if (std::fabs(a1) > 15.0f) {
      chosen = t2;
    } else if (std::fabs(a2) > 15.0f) {
      chosen = t1;
    } else {
      const AngleDeg d1 = NormalizeAngle((t1 - me_next).Angle() - dribble_angle);
      const AngleDeg d2 = NormalizeAngle((t2 - me_next).Angle() - dribble_angle);
      chosen = std::fabs(d2) > std::fabs(d1) ? t1 : t2;
    }
    k = chosen - ball.pos;
    critical = true;
  }
  kickBall(k, command);
  // A ball out of kick reach leaves the command empty: nothing was planned.
  if (command.GetCMDType() == CMD_none) return false;
  record(draccount, command, DR_KickAdjust, ball.pos + k, 1, ball.pos + k, critical);
  return true;
}

bool Dribble::DribbleAvoidEnemy(DribbleAccount& draccount, Command& command) {
  draccount.draction = DR_NoAction;
  // With exactly one opponent within 3 m, not IsBack and no kickable ball, there is no avoiding
  // move.
  if (wm::FieldInfo.NumOpponentsWithin(3) == 1 && !wm::Self.IsBack() && !wm::ball.kickable()) return false;
  const float away = AvoidEnemyAngle();
  float direction = 0;
  // The side at away + 90 is tried first; the other side only when the first has no ball spot.
  const float right = GetBallAngle(away + 90.0f, false);
  if (right != kNoAngle) {
    direction = NormalizeAngle(away + 90.0f + right);
  } else {
    const float left = GetBallAngle(away - 90.0f, false);
    if (left == kNoAngle) return false;
    direction = NormalizeAngle(away - 90.0f + left);
  }
  // With dribble_angle 0, direction acts as a global angle.
  if (!KickAdjust(0, direction, 0, draccount, command)) return false;
  if (wm::PitchInfo.WithInField(draccount.NextBallPos)) return true;
  draccount.draction = DR_NoAction;
  return false;
}

bool Dribble::DribbleAvoidEnemy(DribbleAccount& draccount) {
  // Priority 1.0, enrolled whatever the result.
  return enrolledAsDribble(1.0f, [&](Command& command) { return DribbleAvoidEnemy(draccount, command); });
}

bool Dribble::holdball(Command& command) {
  Field& field = wm::FieldInfo;
  if (field.Num_TheirVisiblePlayers() > 0 && field.TheirPlayer_Close2Ball(0).balldist < 3.0f) {
    DribbleAccount scratch;
    // When this adjustment succeeds, the power and distance test decides alone and stopball is not
    // tried.
    if (KickAdjust(0, AvoidEnemyAngle(), 0, scratch, command)) {
      // A ball already lying where it should needs no kick.
      return command.GetPower() > 0.1f * ServerParam::max_power ||
             wm::ball.distance > 0.9f * ClientParam::reliable_kickarea;
    }
  }
  // Reached with no opponent within 3 m of the ball, or when the adjustment fails.
  return Skill::kick.stopball(command);
}

float Dribble::GetturnkickAngle(int turncycle, float dir_angle) {
  const MySelf& self = wm::Self;
  Field& field = wm::FieldInfo;
  if (field.Num_TheirVisiblePlayers() == 0 || field.TheirPlayer_Close2Me(0).distance > 1.5f)
    return (self.PredictPos(turncycle) + Polar2Vector(0.9f * self.kickable_area, dir_angle) - self.pos).Angle();
  // The range is the body facing plus or minus 100 degrees; the bounds are put in order after
  // normalizing and before the clamp.
  float away = NormalizeAngle(field.TheirPlayer_Close2Me(0).global_angle + 180.0f);
  float low = NormalizeAngle(self.bodyfacing - 100.0f);
  float high = NormalizeAngle(self.bodyfacing + 100.0f);
  if (low > high) Swap(low, high);
  pose_limitation(away, low, high);
  return away;
}

float Dribble::GetturnkickSpeed(int turncycle, float) {
  // The start is the length of (0.001, 0.001), about 0.0014. Dividing by the decay once per turn
  // cycle gives a speed that decays back to that value after turncycle cycles; two cycles give
  // 0.0014 / d^2.
  float speed = Vector(0.001f, 0.001f).mod();
  for (int i = 0; i < turncycle; ++i) speed /= ServerParam::ball_decay;
  return speed;
}
