#pragma once

#include <cstdint>

#include "base/ray.h"
#include "base/utils.h"
#include "base/vector.h"
#include "learning/bpn.h"
#include "protocol/command.h"
#include "skills/intercept_util.h"
#include "skills/interception_info.h"

class Player;

// The result of turning a plan into a command.
enum IT_mode {
  IT_closeball = 0,
  IT_turn = 1,
  IT_dash = 2,
};

// The interception module. Once per cycle while the ball is free it
// estimates every visible player's interception plan (IT_inf), sorts
// team-mates and opponents by their cycles, works out the agent's own plan
// with the most care, and publishes the most promising controller, the next
// interception point and the own side's chance to control the ball in the
// game situation. It then decides whether the agent goes for the ball.
//
// It is also the calculator the other deciders load a player into
// (SetGTPlayer, SetGTPlayerInfo) before their own estimates; what they load
// holds until the next load.
class Interception : public Intercept_util {
 public:
  // Predicted ball cycles 0..kBallCycles.
  static constexpr int kBallCycles = 20;
  static constexpr int kListSize = 22;

  // The smart meeting point further upfield is sought this cycle.
  bool Is_smartit_needed = false;
  // Kept for the module's layout; no operation uses them.
  InterceptionInfo self_closest_it_info;
  InterceptionInfo self_smart_it_info;
  // The cycle of the chosen smart meeting point.
  int best_IT_cycle = 0;
  Vector ball_pos[kBallCycles + 1];
  Vector ball_vel[kBallCycles + 1];
  Vector player_pos[3];
  Vector player_vel[3];
  float ball_speed[kBallCycles + 1] = {};
  Ray ballcourse;
  Ray playercourse;
  float ballangle = 0;
  // From the ball along its course to the field's border.
  float dist_2_bounder = 0;
  // How far the ball can still usefully move.
  float max_ballmove = 0;
  float bodyfacing = 0;
  BPN ControlBallNet;
  BPN TackleNet;
  float my_min_cycles = 1000;
  float their_min_cycles = 1000;
  float self_cycles = 1000;
  // Consecutive cycles of the fast-dribble chase.
  int usedcycles = 0;
  // Visible team-mates and opponents sorted by ascending interception
  // cycles; only the first counts of the field analysis are meaningful.
  UNum MyPlayers_Interception[kListSize] = {};
  UNum TheirPlayers_Interception[kListSize] = {};

  // ---- The per-cycle estimate ---------------------------------------------

  // reset: the first cycle of a free ball, or a kick was seen.
  void SetInterceptionInfo(bool reset);
  // Keeps the ball-controller history in the game situation.
  void SetLast();
  // The agent's own plan for a ball state.
  void smart_self_intercept(const Vector& ballpos, const Vector& ballvel, const Vector& startpoint,
                            const Vector& selfvel, float bodyfacing, InterceptionInfo& inf);
  // The prediction tables and courses for a ball state.
  void prepare_intercept_info(const Vector& ballpos, const Vector& ballvel, const Vector& startpoint,
                              const Vector& selfvel, float bodyfacing);
  // Whether a meeting point further on is worth more; sets best_IT_cycle.
  bool Is_smart_intercept(Vector* it_infs, std::uint8_t it_state);
  int smart_intercept(int bestcycle, InterceptionInfo& inf);

  // ---- Loading a player --------------------------------------------------

  // The reach parameters of p with the capped speeds of a guess.
  void SetGTPlayer(Player* p);
  // SetGTPlayer, then the calculus' class-wide values.
  void SetGTPlayerInfo(Player* p);
  // The reach parameters of p with its own top speed.
  void SetITPlayer(Player* p);
  // The agent's own parameters.
  void SetSelfIT();
  void setsmartit(bool v) { Is_smartit_needed = v; }

  // The chance that the own side gets the ball from the two sides' cycles;
  // exactly 1000 means unreachable.
  float calculatecontrol(float my_cycles, float their_cycles);
  // The player at position i of the sorted lists; the placeholder player
  // outside them.
  Player* MyPlayer_CtrlOfBall(int i);
  Player* TheirPlayer_CtrlOfBall(int i);

  // ---- The decisions -----------------------------------------------------

  // Goes for the ball when it judges so; whether a command was enrolled.
  bool SmartInterception();
  // The chase after the agent's own fast dribble or dribble; whether a
  // command was enrolled.
  bool DofastdrIntercept();
  // Enrols the command of the plan as an interception; whether it was.
  bool Do_Intercept(InterceptionInfo& inf);
  // The command of a plan (reset first).
  IT_mode intercept(InterceptionInfo& inf, Command& command);
  // The same, enrolled; nothing in the player calls it.
  IT_mode intercept(InterceptionInfo& inf);
  // The control chance of a pair of plans; against an opponent a close-ball
  // plan of the agent counts the opponent two cycles slower.
  float calculatecontrol(InterceptionInfo& myinf, InterceptionInfo& theirinf, bool is_teammate);
  // A goalkeeper goes for the ball only inside the opponents' penalty area.
  bool WouldIntercept(char side, int No);
  // Team-mate player1 has priority over player2: its formation point is
  // nearer the next ball-control position, or only its role is known.
  bool Is_IT_Priored(int player1, int player2);

  // ---- Estimates the deciders share ----------------------------------------

  // Cycles for p to turn toward pos (opponents: see the rules in the source).
  float calc_turncycles(Player* p, Vector pos, bool csdoppbdfc);
  float calc_turncycles(Player* p, float targetang);
  // Whether point lies ahead of the agent in the corridor of width
  // 2 x 0.96 x its kickable area along its body direction.
  bool IsInTrace(Vector point);
  // p's position in the frame of a course of direction ang from the ball.
  Vector EstimatePos(Player* p, float ang);
  // The distance the agent covers in cycles, dashing from the second on.
  float ReliableDashDist(Player* p, int cycles);
  // The cycles p needs to cover dist dashing along its body direction;
  // angle is not used, and the count stops at kMaxDashCycles.
  int GetITCycles(float dist, float angle, Player* p, int maxcycles);
  // The loaded player's cycles to come within reach of targetpos.
  float calc_itycles(Player* p, Vector targetpos);
  // Where the perpendicular bisector of (0, 0) and rpos meets the x axis.
  float calc_miduprightpoint(Vector rpos);
  // Other forms of the decision that nothing in the player calls.
  bool SmartInterception2();
  bool SmartInterceptionextra();

  // A player that cannot gain speed never covers a distance: its dash
  // count stops here.
  static constexpr int kMaxDashCycles = 100;

 private:
  // Loads p's reach; capped for a guess (SetGTPlayer) or not (SetITPlayer).
  void loadPlayer(Player* p, bool guess);
  // The far-ball estimate of a player from a position and velocity.
  void estimatePlayer(Player* p, const Vector& ballpos, const Vector& ballvel, const Vector& pos,
                      const Vector& vel);
  // The sorted list by an exchange sort on IT_cycles.
  void sortList(UNum* list, int n);
  // Which side promises to get the ball first, and the situation's
  // controller, point and cycles from it.
  void publishController();
  // The ball's travel from ball_speed[0] in n cycles.
  float ballTravelFromNow(float n) const;
  // A ball-table index from a count of cycles, within the tables.
  static int ballIndex(float cycles);
  // The decision's common steps: the far non-forward, the ball knowledge,
  // the team-mate and opponent scans and the point out of the field.
  bool farFromPlay() const;
  bool ballKnown() const;
  // The opponent scan; stop gets the index at which it stopped (the count
  // when it ran through).
  bool opponentsLetMeGo(int& stop);
  bool teammatesLetMeGo();
  // Whether the ball leaves the expanded field before the agent gets to it.
  bool ballOutFirst() const;
  // A slow-down before a long turn, else the turn toward the plan's angle.
  void slowOrTurn(InterceptionInfo& inf, Command& command);
  // A go-to step with a forward dash raised to full power when raise.
  static void pressTo(const Vector& target, bool raise, Command& command);
};
