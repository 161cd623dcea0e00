#pragma once

#include "base/utils.h"
#include "base/vector.h"

// The kind of a defence job. No rule produces press jobs; the kind and its
// operations exist for the press builders.
enum DF_Type {
  DF_Mark = 0,
  DF_Block = 1,
  DF_Formation = 2,
  DF_Press = 3,
};

// One defence job: what a defender (a team-mate or the agent) does against
// one opponent in a cycle of defensive positioning, with the job's point and
// priority. A plain value, copied whole between the planner's lists and the
// positioning object.
class DF_Arrangement {
 public:
  // The defender's area (defense_area_length x defense_area_width).
  Vector df_size;
  // The defender's defensive formation point for the next ball-control
  // position.
  Vector fm_pos;
  // The priority of each kind; only the job's own kind is filled.
  float presspriority = 0;
  float blockpriority = 0;
  float markpriority = 0;
  float formationpriority = 0;
  DF_Type df_type = DF_Formation;
  bool valid = false;
  // The opponent to defend; -11 means the defender holds its formation spot.
  UNum defendee = -1;
  UNum defender = -1;
  Vector df_point;
  // How far the job takes the defender from its formation point.
  float deviation_dist = 0;
  // How far the defender is from the job.
  float pos_dist = 0;
  // Defensive sensitivity of the defendee, or of the point of a formation
  // job.
  float threat = 0;
  float priority = 0;

  // The invalid job of the pair (-1, -1).
  DF_Arrangement();
  DF_Arrangement(int defender, int defendee);

  // Decides the type and builds the job; false for an impossible job.
  bool Arrange_DF_for(int defender, int defendee);
  bool Arrange_DF_Mark_for(int defender, int defendee);
  bool Arrange_DF_Block_for(int defender, int defendee);
  bool Arrange_DF_Formation_for(int defender);
  bool Arrange_DF_Press_for(int defender, int defendee);

  // The point constructions.
  bool getmarkposition(int defender, int defendee, Vector ballpos, Vector& markpos);
  bool getblockposition(int defender, int defendee, Vector& blockpos);
  bool getblockpoint(Vector opppos, Vector mypos, float cycles, float myspeed, float theirspeed,
                     Vector& blockpos);
  bool getsubpoint(Vector target, Vector start, Vector mypos, float ratio_speed, float predis,
                   Vector& point);
  Vector adjusted_defensivepoint(Vector point, int defender);
  bool getpressposition(int defender, int defendee, Vector& presspos);
  // The defender's distance to the nearest visible opponent; kNoOpponentDist
  // when none is visible.
  float MinDist2(int defender);
  static constexpr float kNoOpponentDist = 1000.0f;

  // The priorities (in the job-priority source).
  void setdfinfo();
  void setpriority();
  float getformationpriority();
  float getmarkpriority();
  float getblockpriority();
  float getpresspriority();
  double Adjustmarkpriority(double o);
  int MyP_Close2_Defendee(int defendee);
  void resetpress();

  // presspriority for a press job once a block is in the scheme, else
  // priority.
  float QueryPriority(bool block_applied) const;
  // Same defender, or same defendee unless this job holds the formation.
  bool IsMutex(const DF_Arrangement& other) const;

  bool operator>(const DF_Arrangement& other) const { return priority > other.priority; }
  bool operator==(const DF_Arrangement& other) const { return priority == other.priority; }
  bool operator>=(const DF_Arrangement& other) const { return priority >= other.priority; }
  bool operator<(const DF_Arrangement& other) const { return priority < other.priority; }
  bool operator<=(const DF_Arrangement& other) const { return priority <= other.priority; }

 private:
  // The defender is the player running the code.
  bool byAgent() const;
};
