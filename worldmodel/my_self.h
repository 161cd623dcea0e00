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
  Vector RepositoryPos[16][5][2];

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

  float Stamina(Time t) const;
  float Effort(Time t) const;
  float Speed(Time t) const;
  AngleDeg SpeedAngle(Time t) const;
  float MyViewWidth(VIEWWIDTH width) const;
  float MyViewAngle(VIEWWIDTH width) const;
  float MyViewWidth(VWTime when) const;
  float MyViewAngle(VWTime when) const;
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

  bool InitRepositoryPos(const char* filename, int team_id);
  void getdata(char* str);
};
