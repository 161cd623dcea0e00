// The dribble's look-ahead: the ball and the agent stepped cycle by cycle
// with the server's motion model, before every kick, dash or turn.

#include "decision/dribble.h"

#include <cmath>

#include "runtime/client_param.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "worldmodel/wm.h"

namespace {

void stepBall(Vector& pos, Vector& vel) {
  pos += vel;
  vel *= ServerParam::ball_decay;
}

// The agent's step: the dash added, the speed capped, the move, the decay.
void stepAgent(Vector& pos, Vector& vel, const Vector& dash, float speed_limit) {
  vel += dash;
  const float speed = vel.mod();
  if (speed > speed_limit && speed > 0) vel *= speed_limit / speed;
  pos += vel;
  vel *= ServerParam::player_decay;
}

// The dash of one step at a fraction of full power, never above it.
Vector cappedDash(float rapidness, AngleDeg direction) {
  return Polar2Vector(Skill::action.Dashrate() * Min(ServerParam::max_power, ServerParam::max_power * rapidness),
                      direction);
}

// The velocity after one dash, cut to the agent's top speed.
Vector dashedVelocity(const Vector& vel, const Vector& dash) {
  Vector v = vel + dash;
  const float speed = v.mod();
  if (speed > wm::Self.max_speed && speed > 0) v *= wm::Self.max_speed / speed;
  return v;
}

// Steps the ball and the drifting (or, from the second step on, dashing)
// agent; the count of steps in reach before the first one out of it, -1
// when the ball is out of reach at the start.
int stepsInReach(Vector ballpos, Vector ballvel, Vector selfpos, Vector selfvel, const Vector& dash, float reach,
                 int recovercycle) {
  int count = -1;
  for (int t = 0; t < recovercycle; ++t) {
    if (ballpos.dist(selfpos) >= reach) return count;
    ++count;
    stepBall(ballpos, ballvel);
    stepAgent(selfpos, selfvel, t == 0 ? Vector() : dash, wm::Self.max_speed);
  }
  return count;
}

}  // namespace

int Dribble::TryIntercept(float dribble_angle, Vector ballpos, Vector ballvel, Vector Selfpos, Vector Selfvel,
                          float rapidness, int recovercycle) {
  // A ball running across the dribble line is harder to keep on it.
  const float allowance = 0.8f - 0.1f * std::fabs(ballvel.Rotate(-dribble_angle).y);
  const Vector dash = Polar2Vector(Skill::action.Dashrate() * ServerParam::max_power * rapidness, dribble_angle);
  for (int c = 0; c <= recovercycle; ++c) {
    const Vector rel = ballpos - Selfpos;
    const float dist = rel.mod();
    if (dist < ClientParam::reliable_kickarea &&
        dist * std::fabs(Sin(rel.Angle() - dribble_angle)) < allowance)
      return c;
    stepBall(ballpos, ballvel);
    stepAgent(Selfpos, Selfvel, dash, ServerParam::player_speed_max);
  }
  return -1;
}

bool Dribble::BallInTrace(float bodyfacing, Vector ballpos, Vector ballvel, Vector playerpos, Vector playervel,
                          float ball_angle, float rapidness, int IT_cycle) {
  const Vector vel = dashedVelocity(playervel, Polar2Vector(Skill::action.Max_DashEffect(), bodyfacing));
  const Vector next = playerpos + vel;
  const Vector rel = ballpos + ballvel - next;
  const AngleDeg a = NormalizeAngle(rel.Angle() - bodyfacing);

  // Off the wanted angle the ball is accepted only on the same side and no
  // wider.
  const bool opposite = (a < 0 && ball_angle > 0) || (a > 0 && ball_angle < 0);
  if (AngleDif(a, ball_angle) > 15.0f && (std::fabs(a) > std::fabs(ball_angle) || opposite)) return false;
  const float dist = rel.mod();
  if (std::fabs(a) > 90.0f && dist > ClientParam::reliable_kickarea) return false;
  if (dist < ClientParam::turnball_radius_threshold) return false;
  return TryIntercept(bodyfacing, ballpos + ballvel, ballvel * ServerParam::ball_decay, next,
                      vel * wm::Self.speed_decay, rapidness, IT_cycle) != -1;
}

bool Dribble::Covcycles(Vector curballpos, Vector curballvel, Vector curSelfpos, Vector curSelfvel, float rapidness,
                        int& precovercycle, int& uncovercycle, int& endcovercycle, int recovercycle) {
  precovercycle = -1;
  uncovercycle = 0;
  endcovercycle = 0;
  const float reach = 0.95f * wm::Self.kickable_area;
  const Vector dash = cappedDash(rapidness, wm::Self.bodyfacing);
  for (int t = 0; t <= recovercycle; ++t) {
    if (curballpos.dist(curSelfpos) < reach) {
      if (uncovercycle != 0)
        ++endcovercycle;
      else
        ++precovercycle;
    } else {
      // Regained and lost again: the run ends here.
      if (endcovercycle > 0 && uncovercycle != 0) return true;
      ++uncovercycle;
    }
    stepBall(curballpos, curballvel);
    stepAgent(curSelfpos, curSelfvel, t == 0 ? Vector() : dash, wm::Self.max_speed);
  }
  return precovercycle > 0 || endcovercycle != 0;
}

int Dribble::GetCovCycles(float, Vector curballpos, Vector curballvel, Vector curSelfpos, Vector curSelfvel, float,
                          int recovercycle) {
  return stepsInReach(curballpos, curballvel, curSelfpos, curSelfvel, Vector(), 0.98f * wm::Self.kickable_area,
                      recovercycle);
}

int Dribble::Covcycles(float dash_angle, Vector curballpos, Vector curballvel, Vector curSelfpos, Vector curSelfvel,
                       float rapidness, int recovercycle) {
  return stepsInReach(curballpos, curballvel, curSelfpos, curSelfvel, cappedDash(rapidness, dash_angle),
                      0.9f * wm::Self.kickable_area, recovercycle);
}

bool Dribble::BallInChannel(float bodyfacing, Vector ballpos, Vector ballvel, Vector playerpos, Vector playervel,
                            float ball_angle, float rapidness) {
  const Vector next = playerpos + dashedVelocity(playervel, cappedDash(rapidness, bodyfacing));
  Vector ball = ballpos + ballvel;
  const Vector rel = ball - next;
  if (std::fabs(rel.Rotate(-bodyfacing).Angle()) > ball_angle) return false;
  if (!Skill::interception.IsInTrace(ball)) return false;
  const float dist = rel.mod();
  if (dist < ClientParam::turnball_radius_threshold) return false;
  if (dist > 0.9f * wm::Self.kickable_area) {
    // Toward the edge of my reach: it must still run in the corridor a
    // cycle later.
    ball += ballvel * ServerParam::ball_decay;
    if (!Skill::interception.IsInTrace(ball)) return false;
  }
  return true;
}

bool Dribble::GetCV_speed(int coveredcycles, float fd_maxspeed, float fd_minspeed, float maxspeed, float explore_ang,
                          float& findspeed) {
  constexpr int kHorizon = 10;
  constexpr int kMaxHalvings = 10;
  constexpr float kAccuracy = 0.05f;
  const MySelf& self = wm::Self;
  const auto covered = [&](float speed) {
    return Covcycles(self.bodyfacing, wm::ball.pos, Polar2Vector(speed, explore_ang), self.pos, self.global_vel,
                     self.max_speed, kHorizon) >= coveredcycles;
  };
  float low = fd_minspeed;
  float high = Min(maxspeed, fd_maxspeed);
  if (!(high >= low) || !covered(low)) return false;
  // The fastest kick before the count falls below coveredcycles.
  findspeed = low;
  for (int i = 0; i < kMaxHalvings && high - low > kAccuracy; ++i) {
    const float mid = (low + high) / 2;
    if (covered(mid)) {
      findspeed = mid;
      low = mid;
    } else {
      high = mid;
    }
  }
  return true;
}
