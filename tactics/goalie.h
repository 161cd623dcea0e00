#pragma once

#include "base/line.h"
#include "base/ray.h"
#include "base/utils.h"
#include "base/vector.h"
#include "skills/gt_speed_utils.h"

// One way for the goalkeeper to take a free ball.
struct PassiveITInfo {
  // Metres per cycle to run toward the point; negative runs backwards,
  // facing away from it.
  float IT_rapidness = 0;
  Vector IT_point;
  // Cycles the goalkeeper could still wait before it must start; -1 for a
  // candidate taken over from the general interception plan.
  float IT_waitcycles = 0;
  // Cycles from now until the ball is taken at IT_point.
  float IT_cycles = 0;
  // The direction from the goalkeeper to the point; kNoTurnAngle for none.
  AngleDeg turnangle = 0;
};

// One threat to the goal: the ball or an opponent.
struct DefendInfo {
  Vector OppPos;
  // Cycles of slack before the threat can shoot or receive.
  float TolerantTime = 0;
  // Where the goalkeeper should stand against it.
  Vector DefendBase;
};

// The goalkeeper (Agent::goalie): catches, kicks the held ball away,
// intercepts with its own candidate list, and otherwise stands between the
// threat and the goal. Control thread only.
class Goalie : public GT_speed_utils {
 public:
  static constexpr int kMaxPIT = 60;
  static constexpr int kMaxDefend = 5;
  // The goalkeeper's own motion is predicted this many cycles ahead.
  static constexpr int CP_stational_cycles = 6;
  // A direction no normalised angle takes: no candidate.
  static constexpr AngleDeg kNoTurnAngle = 360.0f;

  float minITcycles = 1000;
  PassiveITInfo PIT_info[kMaxPIT];
  int num_PIT_infos = 0;
  // Just in front of the goal line: x = safecatch_width - semi_pitch_length.
  Line bottomline;
  // Entry 0 is the ball's threat, 1 to 4 opponents.
  DefendInfo DEF_info[kMaxDefend];
  int num_opp_considered = 0;
  float L_through_spd = 0;
  float R_through_spd = 0;
  Vector ballpoint;
  Vector closerpost;
  Ray Defendline;
  AngleDeg nextfacing = 0;
  // The interception candidate missed by the least; turnangle kNoTurnAngle
  // when there is none.
  PassiveITInfo mostpromisingIT{0, Vector(), 0, 0, kNoTurnAngle};
  // Set by the goalkeeper's own kick-out; no catch while it holds.
  bool GoalieJustKicked = false;

  // ---- Decision ------------------------------------------------------------
  int Smartgoalie();
  int GoalieDefense();
  bool Ifcare();
  bool CatchWait();
  void Catchball();
  void Kickaway();
  void Dawdle();
  Vector GetGuardPoint();
  bool IsShoot();
  bool IfOppkickmore();
  // Not called by any decision.
  bool IfOut();
  float dist_to_goal(Vector p);

  // ---- Interception --------------------------------------------------------
  bool GetInterceptionInfo(Vector ballpos, Vector ballvel, Vector Selfpos, Vector Selfvel, AngleDeg facing);
  bool OneCycleIT();
  bool GoalieIntercept();
  // Deviation degree 0 positions (false when already close enough); 1 and
  // 2 intercept with catching and kicking reach.
  bool GoalieRunto(Vector point, int deviationdegree, float speed);
  // Appends a copy; a full list keeps what it has.
  void AddPITinfo(PassiveITInfo& info);
  void proceedball(Vector& ballpos, Vector& ballvel, int cycles);
  float ballrollingtime(float orgspeed, float dist);
  float ballspeedrequired(float dist, int time);

  // ---- Shot and pass defence -----------------------------------------------
  void DefendMove();
  bool DefendShootOK();
  bool DefendShoot();
  bool DefendPass();
  void AdjustFacings();
  bool CheckShootSpeed(Vector BallPoint, Vector DefPos);
  float GetGothroughSpeed(Ray ballcourse, Vector Playerpos, Line pline);
  void CalcToleranceTime(DefendInfo& definf);
  bool BallInNarrowAngle();

 private:
  // Positioning steps stop within the ball's distance divided by this.
  static constexpr float kCloseEnoughDivisor = 20.0f;

  static bool inPenaltyArea(const Vector& p);
  // How near the keeper must come to a ball at p to take it: the catch's
  // reach in the own area unless the ball may not be caught there (a
  // team-mate's kick), the foot's elsewhere.
  static float reachAt(const Vector& p);
  // The nearest visible opponent's distance to the ball; far when none is
  // visible.
  static float nearestOpponentToBall();
  // The interception cycles of the opponent first to the ball; 1000 when
  // none is visible.
  static float fastestOpponentCycles();
  // The interception cycles of the i-th team-mate to the ball; 1000 past
  // the visible ones.
  static float mateCycles(int i);

  // The predicted own states of GetInterceptionInfo, free motion from the
  // position and velocity passed in.
  Vector predicted_pos[CP_stational_cycles + 1];
  Vector predicted_vel[CP_stational_cycles + 1];

  void setBottomline();
  // The cycles the goalkeeper turns before it faces target within margin,
  // from the start angle; angle gets what is left over. With moving, a
  // turn of more than 90 degrees is always finished.
  int turnCount(const Vector& target, float margin, AngleDeg& angle, bool moving) const;
  // Predicted own state of cycle k; the last one beyond the prediction.
  const Vector& predictedPos(int k) const;
  const Vector& predictedVel(int k) const;
  // One run toward the ball at b, reached at cycle r: forward, or with the
  // back to it; appended when it gets there in time, else it may become the
  // nearest miss (bestgap, metres short per cycle).
  void runCandidate(const Vector& b, const Vector& bv, int r, int i0, float margin, AngleDeg turnangle,
                    AngleDeg start_angle, bool backward, const Vector& orgballpos, float& bestgap);
  // Whether turning to run forward to point would leave the ball, now within
  // the catch range, behind the body.
  bool turnLosesBall(const Vector& point) const;
  // The speed of the run for a shot that no candidate reaches: negative to
  // run backwards toward a point behind the body.
  float shotRunSpeed(const Vector& point) const;
  // The candidate to run for in place of candidate i: its backward twin when
  // the forward run, without slack, would turn the back to the ball.
  int facingRun(int i) const;
  // The cone of team-mates that already cover the shot along Defendline.
  bool mateCoversShot(float length);
  // The point on Defendline at two thirds of the goalkeeper's projection
  // on it (no nearer than safecatch_width to the ball), brought back into
  // the penalty area when asked.
  Vector twoThirdsPoint(bool keep_in_penalty_area);
};
