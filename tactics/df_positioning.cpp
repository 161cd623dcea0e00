/*
 * Plans the team's defence each cycle. MakeDefenseDecision clears the counts and offers candidates
 * for the agent and for nearby visible team-mates. Do_arranging then runs the rules, sorts the
 * survivors by priority through an index array, builds the conflict table, and searches for the
 * highest-priority set with one job per defender. GetAssignment must follow MakeDefenseDecision,
 * since it reads optimal_scheme and flag1 from that run. arrangements3 holds the raw candidates,
 * and arrangements2 the block candidates that set the nearest-block distance.
 */
#include "tactics/df_positioning.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "worldmodel/wm.h"

namespace {

// Non-block candidates below this priority are dropped; block candidates need it only to enter the
// block list.
constexpr float kAcceptPriority = 0.4f;
constexpr UNum kHoldFormation = -11;

// The defence log, opened by printout_defenseactions.
bool Is_defenseaction_file_opened = false;
// This is file-scope state, shared by every planner object in the process.
std::FILE* fp_defenseaction_file = nullptr;

}  // namespace

// Only the counts are reset; entries beyond them keep old contents and are never read.
void DF_positioning::ResetBuffer() {
  num_arrangements2 = 0;
  num_arrangements3 = 0;
  num_arrangements = 0;
  max_nonmutexs = 0;
  num_scheme_members = 0;
  block_applied_count = 0;
  flag1 = false;
}

DF_Arrangement* DF_positioning::Arrangement(int p) {
  // The double modulo keeps negative p in range: -1 maps to 99.
  const int slot = ((p % kMaxArrangements) + kMaxArrangements) % kMaxArrangements;
  return &arrangements[Order_of_arrangements[slot]];
}

void DF_positioning::AddDF_Arrangement(const DF_Arrangement& job) {
  if (!job.valid) return;
  const bool block = job.df_type == DF_Block;
  // A block job skips the priority test for the candidate list, so a low-priority block still
  // reaches the rules. Jobs beyond capacity are dropped silently.
  if (job.priority < kAcceptPriority && !block) return;
  if (num_arrangements3 < kMaxArrangements) arrangements3[num_arrangements3++] = job;
  if (block && job.priority >= kAcceptPriority && num_arrangements2 < kMaxArrangements)
    arrangements2[num_arrangements2++] = job;
}

// The job is built immediately against the current world model, inside the DF_Arrangement
// constructor.
void DF_positioning::offer(UNum defender, UNum defendee) { AddDF_Arrangement(DF_Arrangement(defender, defendee)); }

// ---------------------------------------------------------------------------
// Offering candidates.

bool DF_positioning::MakeDefenseDecision() {
  ResetBuffer();
  Field& field = wm::FieldInfo;
  const Situation& situation = wm::situation;
  const MySelf& me = wm::Self;
  const Vector ball = wm::ball.pos;
  const UNum number = Agent::MyNumber;
  // Counts are capped at kTeamList so the closeness indexes stay inside the field's lists.
  const int opponents = Min(field.Num_TheirVisiblePlayers(), static_cast<int>(Field::kTeamList));
  const int mates = Min(field.Num_MyVisiblePlayers(), static_cast<int>(Field::kTeamList));

  if (!me.IsForward()) {
    for (int i = 0; i < opponents; ++i) {
      const UNum o = field.NOoftheirplayercloseme(i);
      const Player& opp = field.TheirPlayer_Close2Me(i);
      const bool onBall = situation.IsControllerOrFutureController(o);
      // On their place kick, opponents within 10 of the ball get no candidate.
      if (situation.gamestate == GS_Their_PlaceKick && opp.pos.dist(ball) < 10) continue;
      // A side back keeps an opponent who ran past him only on the ball's
      // side of the pitch; he is offered twice then.
      if ((number == 2 || number == 4) && me.pos.x > ball.x && opp.pos.x - me.pos.x > 3 && !onBall) {
        if (!((number == 2 && ball.y < -5.5f) || (number == 4 && ball.y > 5.5f))) continue;
        offer(number, o);
      }
      // When the ball is more than 9 ahead of the agent, opponents behind him who are not on the
      // ball get no further offer.
      if (ball.x - me.pos.x > 9 && opp.pos.x < me.pos.x && !onBall) continue;
      offer(number, o);
    }
  }
  // The formation candidate is offered even for a forward agent, so the agent always has one.
  offer(number, kHoldFormation);

  if (!me.IsForward()) {
    for (int i = 0; i < mates; ++i) {
      const UNum m = field.MyPlayer_Close2Me2(i);
      const Player& mate = field.MyPlayer_Close2Me(i);
      if (mate.Is_goalie || !mate.IsRoleKnown() || mate.IsForward()) continue;
      for (int j = 0; j < opponents; ++j) {
        // A mate gets candidates only for opponents within 10 of him, taken in order of closeness
        // to the agent.
        if (mate.pos.dist(field.TheirPlayer_Close2Me(j).pos) > 10) continue;
        offer(m, field.NOoftheirplayercloseme(j));
      }
      offer(m, kHoldFormation);
    }
  }
  // With no candidates flag1 stays false and max_nonmutexs stays 0, so GetAssignment returns
  // Arrangement(0) marked invalid.
  if (num_arrangements3 == 0) return false;
  return Do_arranging();
}

// ---------------------------------------------------------------------------
// The rules step: candidates into the working list.

void DF_positioning::Do_arranging2() {
  num_arrangements = 0;
  const MySelf& me = wm::Self;
  const Vector ball = wm::ball.pos;
  const UNum number = Agent::MyNumber;
  const bool profile3 = Perceptron::TheirTeamid == 3;
  const bool playOn = wm::situation.playmode == PM_Play_On;

  // Without a block candidate no block job is nearest.
  float m = std::numeric_limits<float>::max();
  for (int i = 0; i < num_arrangements2; ++i) m = Min(m, arrangements2[i].pos_dist);

  // raise revalidates a candidate as well as boosting it, so it can undo an earlier invalidation.
  const auto raise = [](DF_Arrangement& c) {
    c.priority += 1;
    c.threat += 0.2f;
    c.valid = true;
  };

  for (int i = 0; i < num_arrangements3; ++i) {
    DF_Arrangement& c = arrangements3[i];
    const Player& D = wm::GetPlayer(c.defender);
    const Player& E = wm::GetPlayer(c.defendee);
    const bool block = c.df_type == DF_Block;

    // Exact equality holds for the nearest block, because the same job value was copied into both
    // lists.
    if (block && c.defender == number && c.pos_dist == m) c.priority += 1;
    // Skipped candidates never reach the working list, whatever their validity.
    if (!playOn && c.defendee > 22) continue;

    if (std::fabs(D.pos.y) < 20 && block) {
      // twin relies on offer order, which keeps a defender's candidates next to each other.
      const bool twin = (i > 0 && arrangements3[i - 1].defender == c.defender) ||
                        (i + 1 < num_arrangements3 && arrangements3[i + 1].defender == c.defender);
      if (std::fabs(c.pos_dist - m) > 1.5f && twin) {
        if (i == 0 && num_arrangements2 == 0) {
          raise(c);
        } else if (profile3) {
          if (c.defender == 2 || c.defender == 4) {
            if (me.bodyfacing < 85 && std::fabs(me.pos.y) < 15) c.valid = false;
          } else if (std::fabs(me.bodyfacing) > 85) {
            raise(c);
          }
        } else {
          c.valid = false;
        }
      } else if (std::fabs(c.pos_dist - m) <= 1.5f && num_arrangements2 == 1) {
        c.priority += 1;
        c.threat += 0.2f;
      }
      // Near the ball in the middle, a block ahead of the agent is revalidated when the agent
      // reaches the ball within 3 cycles of the defendee.
      if (me.pos.dist(ball) < 8 && std::fabs(me.pos.y) < 7.5f && c.df_point.x < me.pos.x &&
          me.IT_inf.IT_cycles - wm::TheirPlayer(c.defendee).IT_inf.IT_cycles < 3)
        c.valid = true;
      if (profile3 && (number == 2 || number == 4) && c.defender == number && me.pos.x > c.df_point.x) raise(c);
    }
    if (std::fabs(D.pos.y) < 20 && !block) {
      if (Player::IsTheirPlayer(c.defendee) && E.pos.x < -40 && std::fabs(E.pos.y) < 10 && D.pos.x < -43 &&
          c.defender >= 2 && c.defender <= 5 && c.df_type != DF_Mark && c.defendee > 25)
        c.valid = false;
    }
    // Order starts as identity, so position p maps to entry p until the sort permutes it.
    if (c.valid && num_arrangements < kMaxArrangements) {
      arrangements[num_arrangements] = c;
      Order_of_arrangements[num_arrangements] = num_arrangements;
      ++num_arrangements;
    }
  }
}

// The exchange sort: every later position that holds a strictly greater
// priority swaps with the current one. Its handling of equal priorities is
// part of the plan, and every team-mate must sort alike to come to the same
// plan, so no library sort takes its place.
void DF_positioning::SortArrangements() {
  // For example, priorities [1, 3, 2] become [3, 1, 2] at p = 0 and [3, 2, 1] at p = 1.
  for (int p = 0; p + 1 < num_arrangements; ++p) {
    for (int q = p + 1; q < num_arrangements; ++q) {
      if (*Arrangement(q) > *Arrangement(p)) Swap(Order_of_arrangements[p], Order_of_arrangements[q]);
    }
  }
}

bool DF_positioning::Do_arranging() {
  Do_arranging2();
  SortArrangements();
  // The 10% boost to the top block comes after sorting, so the order stands but the search reads
  // the raised priority.
  if (num_arrangements > 0 && Arrangement(0)->df_type == DF_Block) Arrangement(0)->priority *= 1.1f;

  max_nonmutexs = 0;
  // The scheme size counts distinct defenders. Each defender's own jobs conflict with each other,
  // so a complete scheme holds exactly one job per defender.
  for (int p = 0; p < num_arrangements; ++p) {
    bool seen = false;
    for (int q = 0; q < p && !seen; ++q) seen = Arrangement(q)->defender == Arrangement(p)->defender;
    if (!seen) ++max_nonmutexs;
  }
  // Only the counts are cleared; the row entries are overwritten as pairs are found.
  num_mutexs.fill(0);
  for (int p = 0; p < num_arrangements; ++p) {
    for (int q = p + 1; q < num_arrangements; ++q) {
      if (!Arrangement(p)->IsMutex(*Arrangement(q))) continue;
      // The pair is stored both ways, so either member can find the other.
      mutexs[p][num_mutexs[p]++] = q;
      mutexs[q][num_mutexs[q]++] = p;
    }
  }

  num_scheme_members = 0;
  block_applied_count = 0;
  max_priority_sum = 0;
  Searchfor_Scheme(0);
  // max_priority_sum stays 0 when no complete scheme with positive total exists. flag1 then sends
  // GetAssignment to its fallback.
  if (max_priority_sum == 0) {
    flag1 = true;
    return false;
  }

  for (int k = 0; k < max_nonmutexs; ++k) {
    const DF_Arrangement& job = *Arrangement(optimal_scheme[k]);
    const int n = job.defender;
    // Only defenders 2 to 8 have history rows. The newest job enters at [0] and the oldest drops
    // out.
    if (n < 2 || n > 8) continue;
    auto& history = lastdefendee[n - 2];
    nowdefendee[n - 2] = job;
    history[2] = history[1];
    history[1] = history[0];
    history[0] = job;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Branch and bound over the sorted working list. The partial scheme holds
// ascending positions; a member's conflicting jobs after it are switched off
// while it stays in, and switched on again when it leaves, so the jobs come
// out of the search as they went in.

void DF_positioning::Searchfor_Scheme(float sum) {
  // The search reads the jobs' validity, kind and priority through small
  // arrays of its own.
  for (int p = 0; p < num_arrangements; ++p) {
    const DF_Arrangement& job = *Arrangement(p);
    // The search works on these snapshots, so switching jobs off never changes the jobs' own valid
    // flags.
    open_[p] = job.valid;
    block_[p] = job.df_type == DF_Block;
    priority_[0][p] = job.QueryPriority(false);
    priority_[1][p] = job.QueryPriority(true);
  }
  search(sum);
}

void DF_positioning::search(float sum) {
  if (num_scheme_members >= max_nonmutexs) return;
  // Starting after the last member keeps members ascending. last leaves room for the members still
  // needed; for example, 10 jobs, 3 needed and none chosen give last = 7.
  const int s = num_scheme_members > 0 ? scheme_members[num_scheme_members - 1] + 1 : 0;
  const int last = num_arrangements + num_scheme_members - max_nonmutexs;

  for (int p = s; p <= last; ++p) {
    if (!open_[p]) continue;
    scheme_members[num_scheme_members] = p;
    // Row 1 is read once a block is in the partial scheme.
    const auto& priority = priority_[block_applied_count > 0 ? 1 : 0];

    if (num_scheme_members + 1 == max_nonmutexs) {
      // The list is sorted, so the first valid job completes the best scheme
      // of this level.
      sum += priority[p];
      // Only a strictly greater total replaces the best, so ties keep the earlier scheme.
      if (sum > max_priority_sum) {
        max_priority_sum = sum;
        for (int k = 0; k < max_nonmutexs; ++k) optimal_scheme[k] = scheme_members[k];
      }
      return;
    }

    // Bound: the best that the remaining members can add is the sum of the
    // next jobs in priority order.
    if (max_priority_sum > sum) {
      // The bound is applied only when a best scheme already exists. Because the list is sorted,
      // the next k priorities are the most the remaining members can add.
      float bound = sum;
      const int k = max_nonmutexs - num_scheme_members;
      for (int j = 0; j < k; ++j) bound += priority[p + j];
      if (max_priority_sum > bound) return;
    }

    ++num_scheme_members;
    // Only the jobs this member closed are recorded, so jobs closed by earlier members stay
    // closed.
    std::array<int, kMaxArrangements> switchedOff;
    int numSwitchedOff = 0;
    for (int e = 0; e < num_mutexs[p]; ++e) {
      const int q = mutexs[p][e];
      if (q > p && open_[q]) {
        open_[q] = false;
        switchedOff[numSwitchedOff++] = q;
      }
    }
    // The block count rises before recursing and falls after, mirroring membership.
    if (block_[p]) ++block_applied_count;
    search(sum + priority_[block_applied_count > 0 ? 1 : 0][p]);

    // Jobs are reopened in the reverse step of the loop above, restoring the state before this
    // member joined.
    for (int e = 0; e < numSwitchedOff; ++e) open_[switchedOff[e]] = true;
    if (block_[p]) --block_applied_count;
    --num_scheme_members;
  }
}

// ---------------------------------------------------------------------------

DF_Arrangement* DF_positioning::GetAssignment() {
  const UNum number = Agent::MyNumber;
  // A found scheme without an agent job yields Arrangement(0) marked invalid, which changes that
  // working-list entry in place.
  if (!flag1) {
    for (int k = 0; k < max_nonmutexs; ++k) {
      DF_Arrangement* job = Arrangement(optimal_scheme[k]);
      if (job->defender == number) return job;
    }
    DF_Arrangement* first = Arrangement(0);
    first->valid = false;
    return first;
  }
  // No scheme: only the agent's own first candidate can stand, and only as
  // holding its formation spot.
  DF_Arrangement& first = arrangements3[0];
  // In the fallback, the first candidate is valid only when it is the agent holding its formation
  // spot.
  first.valid = first.defender == number && first.defendee == kHoldFormation;
  return &first;
}

// ---------------------------------------------------------------------------
// Members nothing in the player calls.

float DF_positioning::Getmarkpriority(double threat, double deviation, double dist) {
  const float scale = ClientParam::deviation_max;
  // When deviation_max is not positive, a unit of 1 is used so the division stays defined.
  const double unit = scale > 0 ? scale : 1.0;
  const REAL in[3] = {threat, deviation / unit, dist / unit};
  REAL out = 0;
  // The network of Agent::positioning is run, not necessarily this object's.
  Agent::positioning.Mark_Net.SimulateNet(in, 3, &out, 1);
  // The output is rescaled so that 0.1 maps to 0 and 0.9 to 1.0.
  return static_cast<float>((out - 0.1) * 1.25);
}

void DF_positioning::ResetPressPriority() {
  for (int i = 0; i + 1 < num_arrangements3; ++i) {
    if (arrangements3[i].df_type == DF_Press) arrangements3[i].resetpress();
  }
}

void DF_positioning::printout_defenseactions() {
  const Time now = wm::situation.CurrentTime;
  const MySelf& me = wm::Self;
  // The file opens once inside the window. A failed open leaves it closed, and the next call tries
  // again.
  if (!Is_defenseaction_file_opened && now >= 1680 && now <= 1800) {
    char name[64];
    std::snprintf(name, sizeof(name), "DefenseActionpool_%d", Agent::MyNumber);
    fp_defenseaction_file = std::fopen(name, "w");
    if (fp_defenseaction_file == nullptr) return;
    Is_defenseaction_file_opened = true;
    std::fprintf(fp_defenseaction_file, "Defender %d\n", Agent::MyNumber);
  }
  // Past the window the file is closed and the state reset, so later cycles write nothing.
  if (now > 1800 && Is_defenseaction_file_opened) {
    std::fclose(fp_defenseaction_file);
    fp_defenseaction_file = nullptr;
    Is_defenseaction_file_opened = false;
  }
  if (!Is_defenseaction_file_opened) return;

  std::FILE* f = fp_defenseaction_file;
  std::fprintf(f, "----------------------------------------------\n");
  std::fprintf(f, "Cycle %d at (%.2f %.2f) facing %.2f\n", now, me.pos.x, me.pos.y, me.bodyfacing);
  for (int p = 0; p < num_arrangements; ++p) {
    const DF_Arrangement& job = *Arrangement(p);
    // Positions up to 9 are zero-padded to two digits.
    std::fprintf(f, p <= 9 ? "0%d: " : "%d: ", p);
    std::fprintf(f, "defender %d ", job.defender);
    switch (job.df_type) {
      case DF_Block:
        std::fprintf(f, "dftype %s ", "block");
        break;
      case DF_Formation:
        std::fprintf(f, "dftype %s ", "formation   ");
        break;
      case DF_Mark:
        std::fprintf(f, "dftype %s ", "mark ");
        break;
      default:
        std::fprintf(f, "bug?");
        break;
    }
    std::fprintf(f, "priority %.4f dfpoint (%2.2f,%2.2f) ", job.priority, job.df_point.x, job.df_point.y);
    if (job.df_type != DF_Formation) std::fprintf(f, "against %2d", job.defendee - 11);
    std::fprintf(f, "\n");
  }
  std::fprintf(f, "Optimal Scheme: ");
  for (int k = 0; k < max_nonmutexs; ++k) std::fprintf(f, "%d ", optimal_scheme[k]);
  std::fprintf(f, "\n");
}
