#pragma once

#include "base/vector.h"
#include "protocol/command.h"
#include "skills/gt_speed_utils.h"
#include "skills/kick.h"

class Player;

// One shot direction that beats the goalkeeper and the opponents taken into
// account.
struct ShootInfo {
  // Global direction of the shot.
  float shootangle = 0;
  // The slowest kick speed that still beats them.
  float min_shootspeed = 3.0f;
  // Never set by the evaluation.
  float check_shootspeed = 0;
  // Risk of missing by a post: the terms of both posts, 0 to 1.
  float prob_postfail = 0;
  // Share of the goalkeeper's supposed positions from which he still gets
  // to the ball: 0 or 0.5.
  float prob_goaliefail = 0;
  // |shot - direction from the ball to the goalkeeper|, normalised.
  float angdif2goalie = 0;

  float ShootAngle() const { return shootangle; }
  float MinShootSpeed() const { return min_shootspeed; }
};

// An opponent the shot must beat: his position relative to the ball and
// his player number.
struct Opp_rpos {
  Vector pos;
  int no = 0;
};

// The shot evaluation (the member shoot of Agent::handleball): scans the
// opponents' goal mouth from the ball in small steps and keeps every
// direction in which a kick of at most the ball's top speed reaches the goal
// line before the goalkeeper and the opponents in front get to its course.
// Every scan, GuessShoot included, replaces the candidates of the object.
class Shoot : public GT_speed_utils {
 public:
  static constexpr int kMaxShots = 50;
  static constexpr int kMaxOpponents = 11;
  static constexpr int kMaxCheckPos = 3;

  ShootInfo shootinfo[kMaxShots];
  int num_shootinfo = 0;
  // The ball position the scan is made from.
  Vector ballpos;
  // The goalkeeper relative to ballpos, and whether his terms apply.
  Vector goaliepos;
  bool goalie_exist = false;
  // Direction from ballpos to the opponents' goalkeeper object.
  float goalieangle = 0;
  Opp_rpos Opp_relpos[kMaxOpponents];
  int num_consider_opp = 0;
  // Open width of the goal found by the last scan, degrees.
  float spreadangle = 0;
  // The aim window: the first and the last direction of the scan.
  float leftangle = 0;
  float rightangle = 0;
  // Coarse step of the scan, degrees.
  float search_angle = 0;
  // Mirror x of every position (no caller asks for it).
  bool reverse = false;
  // Where the goalkeeper is supposed to be, relative to ballpos.
  Vector checkpos[kMaxCheckPos];
  int num_checkpos = 0;

  // The scan from the kickable ball with goalkeeper and opponents; whether
  // any direction is open.
  bool SmartShoot();
  // Chooses a candidate into info; false (info untouched) without one.
  bool GetBestShoot(ShootInfo& info);
  // Fills command with the first kick of the shot; enrols nothing.
  KT_Res shoot(ShootInfo& shootinf, Command& command);
  // The open width of the goal in degrees seen from pos against the
  // goalkeeper where he can be after cycles cycles; 0 outside the shootable
  // area.
  float GuessShoot(Vector pos, int cycles);
  float GetShootWidth() const;

  void Initballpos(Vector pos, bool Reverse);
  void Setgoaliepos(Vector relpos);
  void Setgoalieradius(float radius);
  Vector Supposegoalie(Vector pos, float radius);
  void Addopponent(Vector relpos, int no);
  bool GetShootInfo();
  bool GetShootInfo(float shoot_angle);
  void AddShootInfo(float min_shootspeed, float shootangle, float goaliefail);
  float Getprob_post(float tolerance);
  // The speed a direction needs against the goalkeeper, from the speed that
  // reaches the goal line and the goalkeeper's spotting speed: a far shot
  // that needs the top speed or more goes 0.1 below it when he is slower.
  static float AgainstGoalie(float reach_speed, float goalie_speed);
  float CheckShootSpeed(float speed, float angle, float peak_point, float sidedist, Player* p);
};
