#pragma once

#include <atomic>

#include "base/timed_data.h"
#include "base/utils.h"
#include "base/vector.h"
#include "protocol/sense_body_info.h"
#include "protocol/view_width.h"
#include "worldmodel/player.h"
#include "worldmodel/role.h"

// The agent itself: body sense, view, facing and self-localisation.
class MySelf : public Player {
 public:
  // Opponent profiles and rows of the positions file.
  static constexpr int kProfiles = 16;
  static constexpr int kRepositoryRows = 5;

  TimedDataArray<float, 8> stmn;
  TimedDataArray<float, 8> efft;
  TimedDataArray<float, 8> spd;
  TimedDataArray<float, 8> spdang;
  TimedDataArray<bool, 8> selfcoll;
  TimedData<bool> selfmove;
  TimedDataArray<int, 3> FocusPlayers;
  Time updated_sight_time = -1;
  // The predicted cycle of the next sight; written by the receiver thread's
  // view-mode choice and by the control thread's view changes.
  std::atomic<Time> NextViewCycle{0};
  TimedDataArray<Vector, 8> pos_gap;
  TimedDataArray<VIEWWIDTH, 3> viewwidth;
  TimedDataArray<VIEWQUALITY, 3> viewqual;
  UNum Focus = -1;
  bool IsOutOfField = false;
  Time Res_seentime = -1;
  bool IsUpdatebodyFacing = false;
  bool IsUpdatebodyPos = false;
  AngleDeg last_headang = 0;
  AngleDeg last_turneffect = 0;
  int hearreceiver = -1;
  int heardcontroller = -1;
  bool selfRBneed = false;
  Role_Type mybasicrole = Role_Goalie;
  float attackness_bk = 0;
  float leftness_bk = 0;
  float aggressiveness_bk = 0;
  float creativeness_bk = 0;
  // Positions per opponent profile, (0, 0) unless loaded.
  Vector RepositoryPos[kProfiles][kRepositoryRows][2];

  MySelf();

  void estimate_pos(int time) override;

  void update(Time time);
  void update_from_senseinfo(SenseBodyInfo& info);
  void update_seen_facing(Time time);
  void estimate_facing(Time time);
  void update_vel(Time time);
  void update_seen_pos(Time time);
  void estimate_headangle(Time time);
  void estimate_stamina(Time time);
  void estimate_effort(Time time);
  // While the agent, as goalkeeper, holds the ball (cycle t): what the
  // server does to him that no sight of this cycle shows yet. At his catch
  // (caught) it steps him up to the ball and turns him toward it; his move
  // puts him at its point.
  void TakeHoldingSteps(Time t, bool caught);

  float Stamina(Time t) const;
  float Effort(Time t) const;
  float Speed(Time t) const;
  AngleDeg SpeedAngle(Time t) const;
  float MyViewWidth(VIEWWIDTH width) const;
  float MyViewAngle(VIEWWIDTH width) const;
  float MyViewWidth(VWTime when) const;
  float MyViewAngle(VWTime when) const;
  // The view width the body sense of cycle t reported, else the one in
  // force.
  VIEWWIDTH ViewWidthAt(Time t) const;
  bool IsMoved(Time start, Time end) const;
  bool SelfColl(Time prevtime, Time lastime) const;
  Vector SummarizePosGap(Time prev, Time last) const;
  Vector SummarizeVelPos(Time prev, Time last) const;
  bool Is_Rec_Sight_Info(Time t) const;
  void setResSeeMarkerTime(Time time);
  void RestoreValid();

  Vector PredictPos(int cycles) const;
  Vector PredictPos(float dash_pow, int cycles) const;
  Vector PredictPos(AngleDeg facing, float dash_pow, int cycles) const;
  Vector PredictPosWithTurnDash(AngleDeg angle, float dash_pow) const;

  // Reads the positions of team_id's line into the current opponent
  // profile; false when the file, the line or a number is missing.
  bool InitRepositoryPos(const char* filename, int team_id);
  // Ten numbers, five points (x, y) in turn; row r of the current opponent
  // profile holds point r and point r + 1. False when a number is missing or
  // the profile has no row.
  bool getdata(const char* str);

 private:
  enum HeadSource { kNone, kStop, kFromLine, kFromFlags };

  // The head direction a sight of cycle t shows: from the farthest line, or
  // from the first two flags. kStop when lines were named but none with a
  // distance.
  HeadSource seenHeadDirection(Time t, AngleDeg& head);
  // The sight cycles not yet used, at most the three the parser keeps;
  // false when there is none.
  bool sightCycles(Time time, Time& first, Time& last) const;
  // A sighting placing the agent farther than this from where it expected
  // to be is taken as a move, and contradicts a guessed flag name.
  static constexpr float kMaxPlacementGap = 4.0f;

  // Places the agent from the closest flag of the sight of cycle t.
  void localise(Time t);
  // The agent's position by the sighting of one flag at cycle t.
  Vector fixFrom(int marker, Time t);
  bool inViewCone(int marker, Time t) const;
  // The nearest flag of the sight of cycle t seen with distance inside the
  // view cone; No_Marker when none.
  int nearestFlagInView(Time t) const;
};
