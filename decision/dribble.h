#pragma once

#include "base/line.h"
#include "base/timed_data.h"
#include "base/utils.h"
#include "base/vector.h"
#include "decision/fast_dribble_info.h"
#include "learning/bpnii.h"
#include "protocol/command.h"
#include "skills/action_type.h"

// The kind of a planned dribble step.
enum DribbleAction {
  DR_NoAction = 0,
  DR_Turn = 1,        // turn toward the dribble direction, the ball left running
  DR_KickTurn = 2,    // kick the ball to where it is met after the turn
  DR_KickAdjust = 3,  // short kick to the wanted spot beside me next cycle
  DR_Dash = 4,        // dash after the ball
  DR_KickForward = 5, // kick the ball ahead along the running path
};

// One planned dribble step.
struct DribbleAccount {
  Command NextCmd;
  // Where the ball will be in the next cycle.
  Vector NextBallPos;
  DribbleAction draction = DR_NoAction;
  // A turn, or a kick that needs a large velocity change or cannot place
  // the ball at the wanted angle.
  bool IsCriticalAction = false;
  // Cycles until the ball is expected within reach again, and where.
  int RetainCycle = 0;
  Vector RetainPos;
};

// One kick-dribble candidate that passed the opponents' interception test.
struct K_DribbleInfo {
  AngleDeg kd_angle;
  float kd_speed;
  // The best opponent's interception cycles minus mine (never negative).
  float gap;
};

class Player;

// All dribbling: the direction choice, the step dribble, the kick-dribble
// option and the motion simulations they ask before every step. The one
// object is the member `dribble` of Agent::handleball. It never sends:
// every command goes to Agent::mediator.
class Dribble {
 public:
  static constexpr int kFastDribbles = 60;
  static constexpr int kDribbleAngles = 8;
  static constexpr int kDribbleAngles2 = 4;
  static constexpr int kKDribbles = 4;
  // Ten spots around my next position are tried for the ball.
  static constexpr int kBallSpots = 10;
  // Directions of the avoid-enemy scan, 15 degrees apart.
  static constexpr int kAvoidDirections = 24;
  // The value a direction query gives when it finds none.
  static constexpr float kNoAngle = 360.0f;

  // A reference direction of goingthrough_dribble; nothing sets it.
  AngleDeg dribble_angle = 0;
  // The chosen kick-dribble.
  float k_d_speed = 0;
  AngleDeg k_d_angle = 0;
  bool k_d_flag = false;
  // Fast-dribble planning state.
  float turn_anggap = 0;
  float fd_dashdist = 0;
  FastDribbleInfo fastdribbleInfo[kFastDribbles];
  TimedDataTri2DArray<Line, 23> pline;
  // Consecutive direction choices that turned aside for an opponent.
  int avoid_time = 0;
  int num_fddrinfo = 0;
  // A planned dribble step would have left the pitch.
  bool Hold = false;
  int num_dribble = 0;
  int num_dribble2 = 0;
  AngleDeg dribbleangle[kDribbleAngles] = {};
  AngleDeg dribbleangle2[kDribbleAngles2] = {};
  int num_kDribbleInfo = 0;
  K_DribbleInfo kDribbleInfo[kKDribbles] = {};
  int num_fastdribble = 0;
  AngleDeg fastdribbleangle[kFastDribbles] = {};
  DribbleAccount lastdraccount[2];
  // [0]: the direction of the last dribble step that was a turn.
  float lastdribbleangle[2] = {};
  Vector lastturnpos[2];
  Vector lastkickbel[2];
  // [0]: cycle of the last turn or turn-kick step; [1]: the value [0] had
  // before the last turn-kick.
  Time lastturntime[2] = {};
  int lastturncycle[2] = {};
  float avoidangle[2] = {};
  // Built with three layers and never restored or evaluated. The net draws
  // its weights from a generator of its own, so building it reseeds nothing
  // that another part of the player draws from.
  BPNII AvoidEnemyNet{3, nullptr, nullptr, true};

  // ---- Dribble options.
  // The plain-dribble direction into dribbleangle[0]; false when stamina is
  // short or the ball is not at my feet.
  bool SmartDribble();
  // Kick-dribble candidates into dribbleangle2 and kDribbleInfo; true when
  // at least one passed the opponents' interception.
  bool SmartDribble2();
  float KD_Angle() const { return k_d_angle; }
  float KD_Speed() const { return k_d_speed; }
  // The chosen kick-dribble, when there is one.
  void DoDribble2(float priority);
  // One kick-dribble kick, enrolled as a fast dribble; false when the body
  // is more than 30 degrees off the kick or the ball is not kickable.
  bool FastDribble(float speed, AngleDeg angle, float priority);

  // ---- Fast dribble planning.
  // Empties both candidate lists and plans: a dash after a ball already in
  // my channel, a turn (or turn-kick) toward the zone direction, or kicks
  // along the directions of my running corridor; true when a plan was made.
  bool SmartFastDribble();
  // A candidate direction whose ball lands in my corridor fd_dashdist
  // ahead, when it is new and the list has room.
  bool AddFDAngle(float ang);
  // Every candidate direction present at the start, evaluated into
  // fastdribbleInfo; true when a plan was stored.
  bool FastDribble();
  // How far along the course of direction angle the ball stays mine
  // against opponent p2 (pos: his estimated position in the course frame);
  // his cycles to that point in cycles.
  float GetReliablePt(Vector pos, Player* p1, Player* p2, float angle, float& cycles);
  // Stores one plan unless the kick would land within the opponent's reach
  // or run through my own body.
  bool AddFDInfo(Vector itpt, float itcl, float angle, float speed, float gap, int opp, FastDribbleType fd_type);
  // The perpendicular bisector of two points.
  Line Pline(Vector pos1, Vector pos2);
  // The bisector between two players' positions relative to the ball,
  // cached for the cycle.
  Line Pline(int idx1, int idx2);
  // Fills the step of a plan and the action type to enrol it with; true
  // when the step kicks the ball.
  bool fastdribble(FastDribbleInfo fddrinfo, ActionType& actiontype, Command& command);

  // ---- Direction choice.
  // The plain-dribble direction by field zone, turned aside for the
  // goalkeeper or an opponent in the way; always true.
  bool GetBestDribbleAngle(float& logdribble);
  // The zone direction alone, with opp the most dangerous opponent or -1.
  bool GetGlobalDribbleAngle(float& dribbleangle, int opp);
  // dribbleang turned just past opponent OppNo, away from his side.
  float GetAvoidAngle(float dribbleang, int OppNo);
  // The first kick-dribble candidate with a gap of a cycle or more; true
  // when it also lies within 20 degrees of my body (then k_d_flag is set).
  bool GetBestDribbleAngle2(float& log_k_d_angle);
  // A sideways direction, written back and returned (not normalised).
  float GetDribbleAngle3(float& dribbleangle);
  // The direction away from the opponents within 5 m; kNoAngle when none.
  float AvoidEnemyAngle();
  // The weight of an opponent at that distance, 0 to 1.
  float DRWeightByDistance(float distance);
  // The angle, relative to dribble_angle, at which the ball should lie next
  // cycle, in [-100, 100]; kNoAngle when no spot is safe.
  float GetBallAngle(float dribble_angle, bool dribbleforward);
  // How far from me the ball should lie at that relative angle.
  float GetDribbleRadius(float ball_angle);
  // Opponent opp can reach pos (time does not enter the test).
  bool Covered(Vector pos, int opp, int time, float buf_factor);
  bool CanDribble(float angle);
  // A direction between two opponents 4 to 6 m from me.
  bool goingthrough_dribble(float& go_ang);

  // ---- Step dribble.
  // One dribble cycle toward dribble_angle; enrols its commands.
  void DoDribble(float dribble_angle, float priority);
  // Plans and fills one step; false when none is possible.
  bool k_StepDribble(float dribble_angle, float ball_angle, float rapidness, DribbleAccount& draccount,
                     Command& command);
  // The same, enrolled as a dribble with priority 2.0 whatever the result.
  bool k_StepDribble(float dribble_angle, float ball_angle, float rapidness, DribbleAccount& draccount);
  bool k_StepDribble(float dribble_angle, float ball_angle, float rapidness);
  // The kick placed before a turn of Turncycle cycles.
  bool TurnKick(float dribble_angle, float ball_angle, float rapidness, DribbleAccount& draccount,
                Command& command, int Turncycle);
  // One kick that puts the ball desired_kickarea from my next position, at
  // the wanted angle or the nearest reachable spot on that circle.
  bool KickAdjust(float dribble_angle, float ball_angle, float rapidness, DribbleAccount& draccount,
                  Command& command);
  // A sidestep kick away from the opponents.
  bool DribbleAvoidEnemy(DribbleAccount& draccount, Command& command);
  // The same, enrolled as a dribble with priority 1.0 whatever the result.
  bool DribbleAvoidEnemy(DribbleAccount& draccount);
  // Keeps the ball away from a near opponent, else stops it.
  bool holdball(Command& command);
  float GetturnkickAngle(int turncycle, float dir_angle);
  float GetturnkickSpeed(int turncycle, float dir_angle);

  // ---- Motion simulations. Steps start from the states passed in (step 0
  // is that state itself) and change nothing.
  // The first step (0 to recovercycle) at which I, dashing along
  // dribble_angle, have the ball within reach; -1 if none.
  int TryIntercept(float dribble_angle, Vector ballpos, Vector ballvel, Vector Selfpos, Vector Selfvel,
                   float rapidness, int recovercycle);
  // After one full dash along bodyfacing the free ball lies where the
  // dribble wants it and stays reachable.
  bool BallInTrace(float bodyfacing, Vector ballpos, Vector ballvel, Vector playerpos, Vector playervel,
                   float ball_angle, float rapidness, int IT_cycle);
  // A kick and a run along my body: the steps the ball stays in reach after
  // the kick, the steps out of reach, the steps in reach again.
  bool Covcycles(Vector curballpos, Vector curballvel, Vector curSelfpos, Vector curSelfvel, float rapidness,
                 int& precovercycle, int& uncovercycle, int& endcovercycle, int recovercycle);
  // Further steps the ball stays within reach while I drift; -1 when it is
  // out of reach at the start.
  int GetCovCycles(float dribble_angle, Vector curballpos, Vector curballvel, Vector curSelfpos,
                   Vector curSelfvel, float rapidness, int recovercycle);
  // After one dash along bodyfacing the ball lies in my running corridor.
  bool BallInChannel(float bodyfacing, Vector ballpos, Vector ballvel, Vector playerpos, Vector playervel,
                     float ball_angle, float rapidness);
  // As GetCovCycles, dashing along dash_angle from the second step on.
  int Covcycles(float dash_angle, Vector curballpos, Vector curballvel, Vector curSelfpos, Vector curSelfvel,
                float rapidness, int recovercycle);
  // The fastest kick along explore_ang whose count still covers
  // coveredcycles; false when none does.
  bool GetCV_speed(int coveredcycles, float fd_maxspeed, float fd_minspeed, float maxspeed, float explore_ang,
                   float& findspeed);

 private:
  // The zone rule shared by the two direction choices: pressed by an
  // opponent, the forwards' lanes on the body line's goal-line crossing.
  AngleDeg zoneAngle(bool pressed, float right_low, float left_high) const;
  // Fills the kick that gives the ball the velocity k; returns the speed
  // the ball will really get.
  static float kickBall(const Vector& k, Command& command);
};
