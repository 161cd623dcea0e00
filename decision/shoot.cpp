#include "decision/shoot.h"

#include "base/ray.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "worldmodel/wm.h"

#include <cmath>

namespace {

// The opponents' goalkeeper object; the placeholder player while he is not
// identified.
Player& theirGoalie() { return wm::TheirPlayer(wm::FieldInfo.theirgoalie); }

// Course length from `from` along `angle` to the opponents' goal line; not
// finite when the course runs parallel to it.
float toGoalLine(const Vector& from, float angle) {
  return Ray(from, angle).intersection(wm::PitchInfo.SideLines[SL_Right]);
}

// Open directions within this many degrees of a post are followed in steps
// of 1 degree, the rest of the window in the coarse step.
constexpr float kNearPost = 6.0f;
constexpr float kNearPostStep = 1.0f;

}  // namespace

// ---------------------------------------------------------------------------
// Preparing a scan.

void Shoot::Initballpos(Vector pos, bool Reverse) {
  goalie_exist = false;
  num_consider_opp = 0;
  num_checkpos = 0;
  reverse = Reverse;
  ballpos = pos;
  if (reverse) ballpos.x = -ballpos.x;

  // The goal mouth narrowed at both ends by the kick noise over the
  // distance to each post.
  const Pitch& pitch = wm::PitchInfo;
  const float rand_l = ballpos.dist(pitch.l_theirgoalpost) * wm::Self.kick_rand;
  const float rand_r = ballpos.dist(pitch.r_theirgoalpost) * wm::Self.kick_rand;
  leftangle = (Vector(pitch.l_theirgoalpost.x, pitch.l_theirgoalpost.y + rand_l + 0.05f) - ballpos).Angle();
  rightangle = (Vector(pitch.r_theirgoalpost.x, pitch.r_theirgoalpost.y - rand_r - 0.05f) - ballpos).Angle();
  search_angle = Max(AngleDif(leftangle, rightangle) / 50 + 0.15f, 1.0f);
  goalieangle = (theirGoalie().pos - ballpos).Angle();
}

void Shoot::Setgoaliepos(Vector relpos) {
  goaliepos = relpos;
  if (reverse) goaliepos.x = -goaliepos.x;
  goalie_exist = true;
}

void Shoot::Setgoalieradius(float radius) {
  if (!goalie_exist) return;
  checkpos[0] = Supposegoalie(ballpos + goaliepos, radius) - ballpos;
  num_checkpos = 1;
}

// The goalkeeper's ideal point lies on the bisector of the aim window, two
// thirds of the way to the goal line; from pos he gets at most radius
// toward it.
Vector Shoot::Supposegoalie(Vector pos, float radius) {
  if (reverse) pos.x = -pos.x;
  const float bisector = (leftangle + rightangle) / 2;
  const Vector ideal = ballpos + Polar2Vector(0.66f * toGoalLine(ballpos, bisector), bisector);
  Vector at = ideal;
  const Vector toIdeal = ideal - pos;
  if (toIdeal.mod() > radius) at = pos + Polar2Vector(radius, toIdeal.Angle());
  if (reverse) at.x = -at.x;
  return at;
}

void Shoot::Addopponent(Vector relpos, int no) {
  if (num_consider_opp >= kMaxOpponents) return;
  Opp_rpos& opp = Opp_relpos[num_consider_opp++];
  opp.pos = relpos;
  if (reverse) opp.pos.x = -opp.pos.x;
  opp.no = no;
}

bool Shoot::SmartShoot() {
  const Ball& ball = wm::ball;
  if (!ball.shootable()) return false;
  Initballpos(ball.pos, false);

  Field& field = wm::FieldInfo;
  if (field.IsValidtheirgoalie()) {
    const Player& goalie = theirGoalie();
    Setgoaliepos(goalie.rel_pos_2_ball);
    // The longer he was not seen, the farther he may have moved.
    float radius = static_cast<float>(wm::situation.CurrentTime - goalie.original_postime);
    pose_limitation(radius, 1, 3);
    Setgoalieradius(radius);
  }
  // The opponents in front, most advanced first; past the fourth only those
  // no more than 5 behind the ball.
  for (int i = 0; i < field.Num_TheirVisiblePlayers(); ++i) {
    const Player& opp = field.TheirPlayer_InFront(i);
    if (opp.Is_goalie) continue;
    if (i > 3 && opp.rel_pos_2_ball.x < -5) break;
    Addopponent(opp.rel_pos_2_ball, field.TheirPlayers_InFront[i]);
  }
  return GetShootInfo();
}

// ---------------------------------------------------------------------------
// The scan.

bool Shoot::GetShootInfo() {
  num_shootinfo = 0;
  spreadangle = 0;
  float a = leftangle;
  bool stretch = false;
  float last = 0;
  // The step is at least 1 degree and a not-a-number window ends the loop
  // at once, so the scan is bounded by the window.
  do {
    if (GetShootInfo(a)) {
      if (stretch) spreadangle += a - last;
      stretch = true;
      last = a;
      const bool nearPost = std::fabs(a - leftangle) <= kNearPost || std::fabs(a - rightangle) <= kNearPost;
      a += nearPost ? kNearPostStep : search_angle;
    } else {
      a += search_angle;
      stretch = false;
    }
  } while (rightangle > a && num_shootinfo < kMaxShots);
  return num_shootinfo > 0;
}

bool Shoot::GetShootInfo(float shoot_angle) {
  // A course that does not meet the goal line ahead within the pitch's
  // length, or whose length is not a number, is no shot.
  const float t = toGoalLine(ballpos, shoot_angle);
  if (!(t >= 0 && std::fabs(t) <= ServerParam::pitch_length)) return false;

  const float top = ServerParam::ball_speed_max;
  float speed = (1 - ServerParam::ball_decay) * t;
  int failures = 0;
  Interception& calc = Skill::interception;
  if (goalie_exist) {
    Player& goalie = theirGoalie();
    calc.SetGTPlayerInfo(&goalie);
    const Vector X = calc.EstimatePos(&goalie, shoot_angle);
    float pk = calc_peakpoint(X);
    if (pk == ServerParam::pitch_diameter && std::fabs(X.y) / std::fabs(X.x) < 0.5f) pk = std::fabs(X.x);
    const float g =
        t > pk ? Max(calc_goalie_spottingspeed(X, t), calc_goalie_spottingspeed(X, pk)) : calc_goalie_spottingspeed(X, t);
    speed = AgainstGoalie(speed, g);
    for (int k = 0; k < num_checkpos; ++k) {
      if (calc_goalie_goingthroughspeed(checkpos[k].Rotate(-shoot_angle), t) >= top) ++failures;
    }
  }
  if (!(speed < top)) return false;

  for (int i = 0; i < num_consider_opp; ++i) {
    Player& opp = wm::TheirPlayer(Opp_relpos[i].no);
    calc.SetGTPlayerInfo(&opp);
    speed = Max(calc_goalie_spottingspeed(calc.EstimatePos(&opp, shoot_angle), t), speed);
    if (!(speed < top)) return false;
  }
  if (num_shootinfo >= kMaxShots) return false;
  AddShootInfo(speed, shoot_angle, failures * ClientParam::shoot_avoidgoalie / (num_checkpos + 1));
  return true;
}

void Shoot::AddShootInfo(float min_shootspeed, float shootangle, float goaliefail) {
  if (num_shootinfo >= kMaxShots) return;
  ShootInfo& info = shootinfo[num_shootinfo++];
  info.shootangle = shootangle;
  info.min_shootspeed = min_shootspeed;
  info.prob_goaliefail = goaliefail;
  info.angdif2goalie = AngleDif(goalieangle, shootangle);
  info.prob_postfail = Getprob_post(shootangle - leftangle) + Getprob_post(rightangle - shootangle);
}

float Shoot::Getprob_post(float tolerance) { return 0.5f * Max(0.0f, 1 - tolerance / 6); }

// The goalkeeper's spotting speed at the goal line is never below the speed
// that reaches it, so in a scan the first rule stays idle.
float Shoot::AgainstGoalie(float reach_speed, float goalie_speed) {
  const float top = ServerParam::ball_speed_max;
  if (reach_speed >= top && reach_speed > goalie_speed) reach_speed = top - 0.1f;
  return Max(reach_speed, goalie_speed);
}

// ---------------------------------------------------------------------------
// Choosing and kicking.

bool Shoot::GetBestShoot(ShootInfo& info) {
  if (num_shootinfo <= 0) return false;
  const int n = Min(num_shootinfo, kMaxShots);
  // Farthest from the goalkeeper first; a later candidate moves ahead only
  // when strictly farther.
  for (int i = 0; i < n - 1; ++i) {
    for (int j = i + 1; j < n; ++j) {
      if (shootinfo[j].angdif2goalie > shootinfo[i].angdif2goalie) Swap(shootinfo[i], shootinfo[j]);
    }
  }
  if (n == 1) {
    info = shootinfo[0];
    return true;
  }
  // The second, unless it goes wide of the goal while I stand in front of
  // it and nobody asked for a pass, or it comes close to a post: then the
  // third, when there is one.
  const ShootInfo& second = shootinfo[1];
  const Vector ball = wm::ball.pos;
  const float yAt52 = ball.y + (52 - ball.x) * std::tan(Deg2Rad(second.shootangle));
  const Handleball& hb = Agent::handleball;
  const bool passRequested = hb.heardnewtactics && hb.usetactics == TACTICS_PASSREQUEST;
  const bool wide = std::fabs(yAt52) > 7.55f && std::fabs(wm::Self.pos.y) < 7 && !passRequested;
  const bool third = wide || second.prob_postfail >= 0.41f;
  info = third && n > 2 ? shootinfo[2] : second;
  return true;
}

KT_Res Shoot::shoot(ShootInfo& shootinf, Command& command) {
  command.Reset();
  return Skill::kick.oakick(shootinf.MinShootSpeed(), shootinf.ShootAngle(), command, KK_fast);
}

// ---------------------------------------------------------------------------
// The open width of the goal from a point.

float Shoot::GuessShoot(Vector pos, int cycles) {
  Field& field = wm::FieldInfo;
  if (!field.WithInShootableArea(pos)) return 0;
  Initballpos(pos, false);
  // The goalkeeper, or else the most advanced opponent, where he can be
  // after `cycles`; the scan itself measures the goalkeeper object.
  const float radius = static_cast<float>(cycles);
  if (field.IsValidtheirgoalie()) {
    Setgoaliepos(Supposegoalie(theirGoalie().pos, radius) - pos);
  } else if (field.Num_TheirVisiblePlayers() > 0) {
    Setgoaliepos(Supposegoalie(field.TheirPlayer_InFront(0).pos, radius) - pos);
  }
  GetShootInfo();
  return spreadangle;
}

float Shoot::GetShootWidth() const { return spreadangle; }

// A form the decision does not use: the slowest speed up to the top speed
// at which the ball passes p at sidedist along the shot.
float Shoot::CheckShootSpeed(float speed, float angle, float peak_point, float sidedist, Player* p) {
  if (p == nullptr || peak_point > sidedist) return speed;
  const float top = ServerParam::ball_speed_max;
  const Vector point = ballpos + Polar2Vector(sidedist, angle);
  const float turn = std::trunc(Skill::interception.calc_turncycles(p, point, false));
  const float playerCycles = std::floor((p->pos.dist(point) - ServerParam::catch_area_l) / 0.6f + turn + 0.5f);
  // The whole cycles a ball kicked at s needs to cover sidedist, up to 20.
  const auto ballCycles = [sidedist](float s) {
    float covered = 0;
    int n = 0;
    while (covered < sidedist && n < 20) {
      covered += s;
      s *= ServerParam::ball_decay;
      ++n;
    }
    return static_cast<float>(n);
  };
  const auto beats = [&](float s) { return ballCycles(s) <= playerCycles; };
  if (beats(speed)) return speed;
  if (top - speed <= 0.2f) return beats(top - 0.01f) ? top - 0.01f : top + 0.1f;
  float slow = speed;
  float fast = top;
  for (int i = 0; i < 10; ++i) {
    const float mid = (slow + fast) / 2;
    if (beats(mid))
      fast = mid;
    else
      slow = mid;
  }
  return fast;
}
