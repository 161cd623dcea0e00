#pragma once

#include <array>

#include "learning/bpn.h"
#include "tactics/df_arrangement.h"

// The defence planner. Every agent plans the defensive assignment of itself
// and the visible team-mates who are neither goalie nor forward, and takes
// its own job from the plan: candidate jobs (defender, defendee) are offered,
// a row of rules keeps or changes them, and a branch-and-bound search finds
// the set of compatible jobs, one per defender, with the highest total
// priority. It also owns the four priority networks the jobs evaluate.
class DF_positioning {
 public:
  // Capacity of each list and of a scheme.
  static constexpr int kMaxArrangements = 100;
  // Defenders 2 to 8 keep a job history.
  static constexpr int kHistoryDefenders = 7;
  static constexpr int kHistoryDepth = 3;

  // The working list: the jobs that survived the rules of this cycle, in
  // arrival order; Order_of_arrangements is its order (position p of the
  // working list is arrangements[Order_of_arrangements[p]]).
  std::array<DF_Arrangement, kMaxArrangements> arrangements;
  std::array<int, kMaxArrangements> Order_of_arrangements{};
  int num_arrangements = 0;
  // The partial scheme of the search: working-list positions, ascending.
  std::array<int, kMaxArrangements> scheme_members{};
  int num_scheme_members = 0;
  // For working-list position p, the positions of the jobs that conflict
  // with it. A row holds every other job of the list, so no conflict is
  // ever dropped.
  std::array<std::array<int, kMaxArrangements>, kMaxArrangements> mutexs{};
  std::array<int, kMaxArrangements> num_mutexs{};
  // Size of a complete scheme: the distinct defenders of the working list.
  int max_nonmutexs = 0;
  float max_priority_sum = 0;
  std::array<int, kMaxArrangements> optimal_scheme{};
  // Block jobs in the partial scheme.
  int block_applied_count = 0;
  // This cycle's search found no scheme.
  bool flag1 = false;
  // The block list: block candidates with priority at least 0.4.
  std::array<DF_Arrangement, kMaxArrangements> arrangements2;
  // The candidate list, in the order offered; the rules change entries in
  // place.
  std::array<DF_Arrangement, kMaxArrangements> arrangements3;
  int num_arrangements2 = 0;
  int num_arrangements3 = 0;
  // Released in reverse order: Press_Net first, Mark_Net last.
  BPN Mark_Net;
  BPN Block_Net;
  BPN FM_Priority_Net;
  BPN Press_Net;
  // Per defender n = 2..8 (row n - 2): the last three jobs a best scheme
  // gave n, newest first, and the latest one.
  std::array<std::array<DF_Arrangement, kHistoryDepth>, kHistoryDefenders> lastdefendee;
  std::array<DF_Arrangement, kHistoryDefenders> nowdefendee;

  DF_positioning() = default;
  DF_positioning(const DF_positioning&) = delete;
  DF_positioning& operator=(const DF_positioning&) = delete;

  // Plans this cycle; true when a best scheme was found.
  bool MakeDefenseDecision();
  // The agent's job after planning; never null. The caller copies it.
  DF_Arrangement* GetAssignment();
  void ResetBuffer();
  // The job at working-list position p (p taken modulo the capacity).
  DF_Arrangement* Arrangement(int p);
  // Offers a candidate; a full list takes no more.
  void AddDF_Arrangement(const DF_Arrangement& job);
  // The rules, the order and the search.
  bool Do_arranging();
  void Do_arranging2();
  void SortArrangements();
  void Searchfor_Scheme(float sum);

  // Members nothing in the player calls.
  float Getmarkpriority(double threat, double deviation, double dist);
  void ResetPressPriority();
  // Writes the defence log of cycles 1680 to 1800 into the file
  // "DefenseActionpool_<number>" of the working directory.
  void printout_defenseactions();

 private:
  void offer(UNum defender, UNum defendee);
  // One level of the search.
  void search(float sum);

  // What the search reads of each working-list position: whether the job
  // is still open (valid and not switched off by a member), whether it is a
  // block job, and its priority without and with a block in the scheme.
  std::array<bool, kMaxArrangements> open_{};
  std::array<bool, kMaxArrangements> block_{};
  std::array<std::array<float, kMaxArrangements>, 2> priority_{};
};
