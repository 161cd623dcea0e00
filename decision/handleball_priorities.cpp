// The priorities the ball-handling decision compares its options by: the
// shot from its failure risks, the dribble from the opponents near its lane,
// a quick pass score and the full pass score that picks the pass among the
// candidates of the pass search. Directions are compared by their plain
// difference unless AngleDif is named.

#include "decision/handleball.h"

#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/server_param.h"
#include "worldmodel/wm.h"

#include <cmath>
#include <initializer_list>

namespace {

enum class RoleKind { kBack, kMidfielder, kForward, kNone };

RoleKind kindOf(const Role& role) {
  if (role.IsBack()) return RoleKind::kBack;
  if (role.IsMidFielder()) return RoleKind::kMidfielder;
  if (role.IsForward()) return RoleKind::kForward;
  return RoleKind::kNone;
}

// How many of the thresholds v reaches from below (v <= t) or from above
// (v >= t).
int countAtMost(float v, std::initializer_list<float> thresholds) {
  int n = 0;
  for (const float t : thresholds) n += v <= t ? 1 : 0;
  return n;
}
int countAtLeast(float v, std::initializer_list<float> thresholds) {
  int n = 0;
  for (const float t : thresholds) n += v >= t ? 1 : 0;
  return n;
}
// How many of the thresholds v lies strictly below.
int countBelow(float v, std::initializer_list<float> thresholds) {
  int n = 0;
  for (const float t : thresholds) n += v < t ? 1 : 0;
  return n;
}

// The own restarts in which a pass may go backwards and must be reachable
// with one kick.
bool isOwnRestartKick(PlayMode mode) {
  return mode == PM_My_Corner_Kick || mode == PM_My_Free_Kick || mode == PM_My_Kick_In;
}

// A player the number lookups gave for a number that names none.
bool isPlaceholder(const Player& p) { return &p == &wm::NULLPLAYER; }

// Where a pass decision starts the run of ever slower short passes.
constexpr float kShortRunStart = 3.0f;

// The role term of a pass: my role and whether I play central, the
// receiver's role and whether he does, and where he stands.
float rolePairTerm(const Role& me, const Role& him, const Vector& my_pos, const Vector& his_pos, float effort) {
  const bool iAmCentral = me.IsMid();
  const bool c = him.IsMid();
  const RoleKind his = kindOf(him);
  switch (kindOf(me)) {
    case RoleKind::kBack:
      if (!iAmCentral) {
        if (his == RoleKind::kBack) return 0.1f;
        if (his == RoleKind::kMidfielder) return effort + (c ? 0.4f : 0.6f);
        if (his == RoleKind::kForward) return effort + (c ? 0.6f : 0.8f);
      } else {
        if (his == RoleKind::kBack) return effort + 0.1f;
        if (his == RoleKind::kMidfielder) return effort + (c ? 0.3f : 0.6f);
        if (his == RoleKind::kForward) return effort + (c ? 0.7f : 0.6f);
      }
      return effort;
    case RoleKind::kMidfielder:
      if (his == RoleKind::kMidfielder) return effort + 0.5f;
      if (his == RoleKind::kForward) {
        if (!iAmCentral) return effort + (c ? 0.7f : 0.9f);
        if (!c) return effort + 0.7f;
        return effort + (wm::ball.pos.x > 20 ? 0.9f : 0.8f);
      }
      return effort;
    case RoleKind::kForward:
      if (his == RoleKind::kMidfielder) {
        if (his_pos.x >= my_pos.x) return effort + (iAmCentral ? (c ? 0.7f : 0.5f) : (c ? 0.3f : 0.1f));
        if (my_pos.x > 49) return effort + (c ? 0.7f : 0.5f);
      }
      if (his == RoleKind::kForward) return effort + (iAmCentral ? (c ? 0.9f : 0.5f) : (c ? 0.9f : 0.7f));
      return effort;
    case RoleKind::kNone:
      break;
  }
  return effort;
}

// The direction fit of a pass along a_P to a receiver in direction a_R:
// the bonus added to effort (which it may also set to 0) and the largest
// difference g still allowed.
float directionFit(const Player& him, const Vector& my_pos, AngleDeg a_R, AngleDeg a_P, float effort, float& g) {
  g = 30;
  if (std::fabs(a_R) < 45) {
    g = 20;
    return effort + 0.1f * countAtMost(std::fabs(a_R - a_P), {20, 16, 12, 8, 3});
  }
  float v = a_R - a_P;
  if (my_pos.y > him.pos.y) v = -v;
  const bool restart = isOwnRestartKick(wm::situation.playmode);
  const float backward = 0.1f * countAtLeast(v, {-25, -20, -10, -5});
  switch (kindOf(him)) {
    case RoleKind::kBack:
      if (v >= 0) {
        g = 15;
        return effort + 0.1f * countAtMost(v, {15, 11, 7, 3});
      }
      g = -13;
      return effort + 0.025f * countAtLeast(v, {-13, -8, -3});
    case RoleKind::kMidfielder:
      if (v >= 0) {
        g = 20;
        return effort + 0.1f * countAtMost(v, {20, 16, 12, 7, 3});
      }
      g = -15;
      return effort + 0.03f * countAtLeast(v, {-15, -10, -6, -3});
    case RoleKind::kForward:
      if (him.pos.x <= 32) {
        if (v < 0) {
          if (!restart) return 0;
          g = -30;
          return effort + backward;
        }
        if (v >= 5 && him.speed < 0.4f) effort += 0.1f;
        effort += 0.1f * countAtLeast(v, {10, 20});
        g = 25;
        if (my_pos.x > 10) {
          effort += 0.1f * countAtLeast(v, {25, 30});
          g = 30;
        }
        if (him.pos.x <= my_pos.x) {
          effort += 0.1f * countAtLeast(v, {35, 40});
          g = 40;
        }
        return effort;
      }
      if (him.pos.x <= 41) {
        if (v < 0) {
          if (!restart) return v <= -5 ? 0 : effort;
          g = -25;
          return effort + backward;
        }
        if (v >= 5 && him.speed < 0.6f) effort += 0.1f;
        g = 20;
        return effort + 0.1f * countAtLeast(v, {10, 15, 20});
      }
      if (v < 0) {
        if (restart) {
          g = -30;
          return effort + backward;
        }
        g = 15;
        return effort + 0.1f * countAtMost(std::fabs(v), {15, 11, 7, 3});
      }
      g = 20;
      if (him.speed > 0.6f) return effort + 0.2f * countAtLeast(v, {10, 15}) - (v >= 20 ? 0.2f : 0.0f);
      return effort + 0.2f * countAtMost(v, {20, 15, 10, 5});
    case RoleKind::kNone:
      break;
  }
  return effort;
}

// Near the own goal only passes toward the own side line are allowed.
bool refusedNearOwnGoal(const Vector& my_pos, AngleDeg a_P) {
  if (my_pos.x >= -30) return false;
  const float y = my_pos.y;
  const float ay = std::fabs(y);
  if (ay < 12) return (y > 0 && (a_P < 30 || a_P > 90)) || (y < 0 && (a_P > -30 || a_P < -90));
  if (ay < 20) return (y > 0 && (a_P < 0 || a_P > 100)) || (y < 0 && (a_P > 0 || a_P < -100));
  return (y > 0 && (a_P < -30 || a_P > 100)) || (y < 0 && (a_P > 30 || a_P < -100));
}

// Before their goal a pass must not go out toward the far side.
bool refusedBeforeTheirGoal(const Vector& my_pos, const Vector& his_pos) {
  if (my_pos.x <= 36) return false;
  const float y = my_pos.y;
  if (y > 0) return y < 10 ? his_pos.y > 15 : his_pos.y > y;
  return y > -10 ? his_pos.y < -15 : his_pos.y < y;
}

}  // namespace

float Handleball::GetShootPriority(ShootInfo& shoot) {
  const float q = (1 - shoot.prob_postfail) * (1 - shoot.prob_goaliefail);
  const Player& goalie = wm::TheirPlayer(wm::FieldInfo.theirgoalie);
  if (shoot.prob_postfail + shoot.prob_goaliefail > 0.7f && goalie.pos.dist(wm::Self.pos) < 3.4f) shootable = false;
  if (q > 0.9f) return 4 - shoot.min_shootspeed;
  return q + 0.1f - 0.01f * shoot.min_shootspeed;
}

float Handleball::GetDribblePriority(AngleDeg) {
  const MySelf& me = wm::Self;
  const int n = wm::FieldInfo.Num_TheirVisiblePlayers();
  const auto coneHits = [this](std::initializer_list<Vector> cones) {
    int hits = 0;
    for (const Vector& c : cones) hits += IsOpponentAtAngle(logdribble, c.x, c.y) ? 1 : 0;
    return hits;
  };
  // Cones are (range, half-width); an opponent nearer than each distance
  // of `near` costs 0.1, nearer than 2 and than 1 another 0.2 each.
  const auto nearCost = [n](std::initializer_list<float> near) {
    float cost = 0;
    for (int i = 0; i < n; ++i) {
      const float d = wm::FieldInfo.TheirPlayer_Close2Me(i).distance;
      cost += 0.1f * countBelow(d, near) + 0.2f * countBelow(d, {2, 1});
    }
    return cost;
  };
  float priority = 1.0f;
  switch (kindOf(me)) {
    case RoleKind::kBack:
      if (me.pos.x > 0) priority -= 0.1f;
      if (me.pos.x > 10) priority -= 0.2f;
      // The back's two cone tests do not depend on the opponent: they cost
      // once per visible opponent.
      priority -= n * 0.1f * coneHits({{8, 45}, {7, 45}});
      priority -= nearCost({6, 5, 4, 3});
      break;
    case RoleKind::kMidfielder:
      priority -= 0.1f * coneHits({{7, 45}, {6, 45}, {5, 45}});
      priority -= nearCost({4, 3});
      break;
    case RoleKind::kForward:
      priority -= 0.1f * coneHits({{6, 45}, {5, 45}, {4, 60}});
      priority -= nearCost({3});
      break;
    case RoleKind::kNone:
      break;
  }
  return priority;
}

float Handleball::GetPassPriority2(PassInfo& passinf) {
  Field& field = wm::FieldInfo;
  const Vector receiver = wm::MyPlayer(passinf.receiver).pos;
  float priority = 1.1f;
  for (int i = 0; i < field.Num_TheirVisiblePlayers(); ++i) {
    const float d = field.TheirPlayer_Close2Me(i).pos.dist(receiver);
    priority -= 0.1f * countBelow(d, {5, 4, 3}) + 0.2f * countBelow(d, {2});
  }
  if (receiver.dist(wm::ball.pos) > 20) priority -= 0.2f;
  return priority;
}

float Handleball::GetPassPriority(PassInfo& passinf) {
  Field& field = wm::FieldInfo;
  const MySelf& me = wm::Self;
  const Vector my_pos = me.pos;
  const Player& him = wm::MyPlayer(passinf.receiver);
  const Vector R = him.pos;
  const Vector toHim = R - my_pos;
  const float r = toHim.mod();
  const AngleDeg a_R = toHim.Angle();
  const AngleDeg a_P = passinf.PS_angle;
  const PlayMode mode = wm::situation.playmode;

  // 1. Neither the receiver nor the pass direction seen well enough.
  const float receiver_conf = wm::GetPlayer(passinf.receiver).pos_conf;
  if (receiver_conf <= 0.75f) return -1;
  const float c = Perceptron::visualsystem.Predictconf(a_P);
  if (c < (my_pos.x > 32 ? 0.9f : 0.7f)) return -1;

  // 2, 3. Who passes to whom.
  float effort = 0;
  if (Agent::MyNumber == 1) {
    const bool central = him.IsMid();
    switch (kindOf(him)) {
      case RoleKind::kBack:
        effort += central ? 0.1f : 0.3f;
        break;
      case RoleKind::kMidfielder:
        effort += central ? 0.3f : 0.5f;
        break;
      case RoleKind::kForward:
        effort += central ? 0.5f : 0.7f;
        break;
      case RoleKind::kNone:
        break;
    }
  }
  effort = rolePairTerm(me, him, my_pos, R, effort);

  // 4, 5. Opponents near the receiver, and the length of the pass.
  for (int i = 0; i < field.Num_TheirVisiblePlayers(); ++i) {
    const float d = field.TheirPlayer_Close2Me(i).pos.dist(R);
    if (d < 5 || (r > 10 && d < 6)) effort -= 0.25f;
  }
  if (r > 20 && my_pos.x < 35) effort -= 0.25f;
  if (r > 35) effort = 0;

  // 6. A short pass near the own goal that lands offside or out.
  const Vector point = passinf.receive_ball_point;
  if (r < 5 && wm::ball.pos.x < 10) {
    if ((mode == PM_Play_On && R.x > field.GetOffsideLine()) || std::fabs(point.x) > 50 ||
        std::fabs(point.y) > 32 || (std::fabs(R.y) > 32 && std::fabs(a_P) > 30)) {
      effort = 0;
    }
  }

  // 7. The opponent nearest me reaches the ball right after the kick (only
  // while one is visible).
  if (field.Num_TheirVisiblePlayers() > 0) {
    const Vector next_ball = wm::ball.pos + Polar2Vector(passinf.PS_rapidness, a_P);
    if (field.TheirPlayer_Close2Me(0).pos.dist(next_ball) < ClientParam::kickable_area) effort = 0;
  }

  // 8. A long pass in the own half that the most dangerous opponent gets to
  // first (only when the search named one).
  if (r > 15) {
    const Player& danger = wm::TheirPlayer(passinf.most_danger_opponent);
    if (!isPlaceholder(danger) && danger.pos.dist(point) < R.dist(point) + r / 20 && my_pos.x < 0) effort = 0;
  }

  // 9, 10. A team-mate not yet identified.
  if (passinf.receiver > 11) effort -= 0.25f;
  if (effort == 0) return 0;
  effort *= 10;

  // 11. The pass direction against the direction to the receiver.
  float g = 30;
  effort = directionFit(him, my_pos, a_R, a_P, effort, g);
  if (std::fabs(a_R - a_P) > std::fabs(g)) effort = 0;

  // 12 to 15. Directions refused near either goal, out of the shoot field,
  // and lanes an opponent blocks.
  if (refusedNearOwnGoal(my_pos, a_P) || refusedBeforeTheirGoal(my_pos, R)) effort = 0;
  const Pitch& pitch = wm::PitchInfo;
  const bool heInShootField = pitch.WithInShootField(R);
  if (pitch.WithInShootField(my_pos) && !heInShootField) effort = 0;
  if (IsOpponentAtAngle(a_P, r + 2, heInShootField ? 15.0f : 20.0f)) effort = 0;

  // 16.
  if (effort == 0) return 0;
  effort = 10 * (receiver_conf + c / 2 + effort);

  // 17. Runs of candidates along one direction: ever faster long passes,
  // ever slower short ones, each step worth more. Both start again at 0
  // when the direction changes.
  const float speed = passinf.PS_rapidness;
  const bool changed = lastpass_angle != a_P;
  if (r > 8) {
    if (changed) {
      logpassspeed = 0;
      pass_speed_count = 0;
    }
    if (speed > logpassspeed) {
      logpassspeed = speed;
      effort += 0.1f * ++pass_speed_count;
    }
  } else {
    if (changed) {
      logpassspeed2 = 0;
      pass_speed_count = 0;
    }
    if (speed < logpassspeed2) {
      logpassspeed2 = speed;
      effort += 0.1f * ++pass_speed_count;
    }
  }

  // 18. A restart kick that one kick cannot give.
  if (isOwnRestartKick(mode) && !Canreachvel(wm::ball.pos - my_pos, wm::ball.Vel(wm::situation.CurrentTime),
                                             me.bodyfacing, Polar2Vector(speed, a_P))) {
    effort = 0;
  }

  lastpass_angle = a_P;
  return effort;
}

bool Handleball::DoPassDecision() {
  logpassspeed = 0;
  pass_speed_count = 0;
  lastpass_angle = 360;
  logpassspeed2 = kShortRunStart;
  float best = 0;
  const int n = Min(Max(pass.num_passinfo, 0), Pass::kMaxPassInfo);
  for (int i = 0; i < n; ++i) {
    const float score = GetPassPriority(pass.passinfo[i]);
    if (score > best) {
      best = score;
      logpass = pass.passinfo[i];
    }
  }
  // At a corner kick the pass goes at most 15 degrees off the receiver.
  if (wm::situation.playmode == PM_My_Corner_Kick) {
    const AngleDeg a_B = (wm::MyPlayer(logpass.receiver).pos - wm::ball.pos).Angle();
    if (std::fabs(logpass.PS_angle - a_B) >= 20) logpass.PS_angle = logpass.PS_angle >= a_B ? a_B + 15 : a_B - 15;
  }
  return best > 0;
}

bool Handleball::Canreachvel(Vector bpos, Vector bvel, float bdfacing, Vector next_bvel) {
  const MySelf& me = wm::Self;
  const float beyond = bpos.mod() - me.player_size - ServerParam::ball_size;
  if (beyond > me.kickable_margin) return false;
  const float dir = Deg2Rad(std::fabs(NormalizeAngle(bpos.Angle() - bdfacing)));
  const float reach = ServerParam::max_power * ServerParam::kick_power_rate *
                      (1 - 0.25f * dir / 3.14159f - 0.25f * beyond / me.kickable_margin);
  return (next_bvel - bvel).mod() <= reach;
}
