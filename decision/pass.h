#pragma once

#include "base/line.h"
#include "base/ray.h"
#include "base/timed_data.h"
#include "base/utils.h"
#include "base/vector.h"
#include "decision/pass_info.h"
#include "learning/bpn.h"
#include "protocol/command.h"
#include "skills/double_linked_soft_list.h"
#include "skills/gt_speed_utils.h"
#include "skills/kick.h"
#include "skills/ordered_soft_queue.h"

class Player;

// The pass search: with the ball at the agent's feet it lists every pass
// it could play now. A fan of kick directions (the routes) is laid around
// and between the directions of the visible team-mates; along each route
// the course is cut into the stretches that each considered player would
// reach first (the controllers of the route, cut by the bisectors of their
// positions relative to the ball); every team-mate among them gets the
// range of kick speeds that beats each interceptor before him and still
// reaches him inside his own stretch. Each kick of that range that our side
// is judged to win becomes a PassInfo. The search lists, it does not
// choose.
//
// About 80 KB of fixed arrays: the object lives in static storage (the
// member `pass` of the ball-handling object) and is never built on a stack.
class Pass : public GT_speed_utils {
 public:
  static constexpr int kMaxPassInfo = 500;
  static constexpr int kMaxRoutes = 100;
  // The agent and the visible players nearest the ball; also the node
  // count of the controller list.
  static constexpr int kMaxConsidered = 27;
  static constexpr int kMaxReceivers = 11;

  // Bisector of every pair of considered players, once per cycle.
  TimedDataTri2DArray<Line, kMaxConsidered> pline;
  // The agent first, then the visible players nearest the ball first.
  UNum Players_considered[kMaxConsidered] = {};
  int num_players_considered = 0;
  // The routes while they are generated: descending angle, equal angles in
  // order of arrival.
  Ordered_Soft_Queue<float, kMaxRoutes> routes_queue;
  // A queue of considered players by value; the search keeps it but ranks
  // its players through the controller lists instead.
  Ordered_Soft_Queue<float, 100> playerininfo_queue;
  AngleDeg Routes_considered[kMaxRoutes] = {};
  int num_routes_considered = 0;
  // Per route, its controllers in order along the course (indices into
  // Players_considered), how many, stamped with the cycle the route was
  // explored in, and where each controller's stretch ends.
  int controllers_of_line[kMaxRoutes][kMaxConsidered] = {};
  TimedData<int> num_controllers[kMaxRoutes];
  float deliminator[kMaxRoutes][kMaxConsidered] = {};
  // The slowest and the fastest kick of a pass to that controller.
  float speed_inf[kMaxRoutes][kMaxConsidered] = {};
  float speed_sup[kMaxRoutes][kMaxConsidered] = {};
  // The route being explored: node k stands for considered player k and
  // holds the end of his stretch; the head holds the course length inside
  // the field.
  DoubleLinked_Soft_List<float, kMaxConsidered> ctrl_list;
  // That route's course relative to the ball: origin (0, 0), unit direction.
  Ray ballcourse;
  // The options found and their distinct receivers in order of first
  // appearance.
  PassInfo passinfo[kMaxPassInfo];
  int passableplayer[kMaxReceivers] = {};
  int num_passableplayer = 0;
  int num_passinfo = 0;
  // Built empty; never restored or evaluated.
  BPN PassNet;
  // A team-mate asked for a pass, and where he wants the ball (written by
  // the reader of team messages).
  bool passrequest = false;
  Vector desirepos;

  Pass() = default;
  Pass(const Pass&) = delete;
  Pass& operator=(const Pass&) = delete;

  // The whole search; true when at least one option was found. The
  // argument is not read.
  bool SmartPass(AngleDeg seekAngle);
  // Fills command with the first kick of a planned kick of the option;
  // enrols nothing.
  KT_Res pass(PassInfo& passinf, Command& command);
  // The same, enrolled as a pass with priority 1.0.
  KT_Res pass(PassInfo& passinf);
  // A single kick of the option; KT_success whatever the kick reached.
  KT_Res fastpass(PassInfo& passinf, Command& command, KK_Mode mode);

  void ResetPassInfo();
  void SetConsideredRoutes();
  void SetConsideredPlayers();
  // False for an index that names no route of this search.
  bool Explore(int routeidx);
  // False when the route is not explored this cycle.
  bool GetGT_speedinfo(int routeidx);
  bool CalcPassinfos(float min_speed, float max_speed, AngleDeg passangle, UNum No);
  // Whether the option was built and kept; `passable` has no effect.
  bool AddPassInfo(UNum receiver, AngleDeg PS_angle, float PS_speed, bool passable);
  bool getpassinfo(UNum receiver, AngleDeg PS_angle, float PS_rapidness, PassInfo& passinf);
  // Appends the option (dropped once 500 are held) and lists its receiver.
  bool AddPassInfo(const PassInfo& passinf, bool passable);

  // False (nothing queued) when 100 routes are queued.
  bool AddRoutes(AngleDeg angle);
  void ResetRoutesBuffer();
  bool IsExplored(int idx) const;
  // The explored route angularly nearest route routeidx; -1 when none.
  int GetNearestExploredRoute(int routeidx) const;
  // Inserts considered player p into the controller list from the node
  // `begin` on; see the source for the rules.
  bool AddtoCtrlList(int p, int& begin);
  Line Pline(int idx1, int idx2);
  // Ray parameter where the course meets the bisector of the two players;
  // ServerParam::pitch_diameter for an index that names no considered
  // player.
  float getdeliminator(const Ray& course, int idx1, int idx2);
  Player* GetPlayer_considered(int idx);

  static float PASSWeightByDistance(float distance);
  float get_pass_confidence(PassInfo& passinf);
  bool Is_Angle_Passable(AngleDeg a);
  // Formats the controllers of the route nearest `angle` into a local text
  // that goes nowhere.
  void LogPass(float angle);

 private:
  // Considered player idx is a team-mate (never the agent at index 0).
  bool isTeammate(int idx);
  // The gap routes between a taken team-mate direction c and the previous
  // one p.
  void addGapRoutes(AngleDeg c, AngleDeg p, bool in_shoot_area);
};
