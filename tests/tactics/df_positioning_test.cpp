/*
 * Tests the defensive positioning planner DF_positioning. Each test builds a pitch with the
 * testsupport helpers (TeamScene, then ViewScene from one agent's view) and either runs the whole
 * MakeDefenseDecision or feeds hand-made jobs through ResetBuffer, AddDF_Arrangement and one of
 * Do_arranging2 or Do_arranging. It then compares candidate lists, kept jobs, the chosen scheme
 * and the per-defender history with expected values. A brute-force search, bestByExhaustion, gives
 * the optimum that expectOptimal holds the planner's scheme to, on random job lists and random
 * scenes. The cases in one test share the fixture's planner and world-model globals
 * (wm::situation, wm::Self, Perceptron::TheirTeamid), so each case sets them again after its
 * ViewScene.
 */
#include "tactics/df_positioning.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "base/line.h"

#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "tests/support/defence_scene.h"
#include "tests/support/field_scene.h"
#include "tests/support/test_paths.h"
#include "worldmodel/wm.h"

namespace {

using testsupport::HandMadeJob;
using testsupport::kBack;
using testsupport::kForward;
using testsupport::kMid;
using testsupport::RoleValues;
using testsupport::TeamScene;

using Pair = std::pair<UNum, UNum>;  // (defender, defendee)
using Pairs = std::vector<Pair>;


// Copies the (defender, defendee) of each entry of the candidate list arrangements3, up to
// num_arrangements3 and in the planner's order, so that a whole list can be compared with == and
// duplicates count.
Pairs candidates(const DF_positioning& planner) {
  Pairs out;
  for (int i = 0; i < planner.num_arrangements3; ++i)
    out.emplace_back(planner.arrangements3[i].defender, planner.arrangements3[i].defendee);
  return out;
}

// gtest builds a new fixture for every TEST_F, so each test starts with its own planner; the loops
// over cases inside one test reuse it, which is why they call ResetBuffer or a full decision each
// time.
class DefencePlannerTest : public testsupport::DefenceTest {
 protected:
  std::unique_ptr<DF_positioning> planner = std::make_unique<DF_positioning>();
};

// The best total over every complete scheme of the planner's working list
// (one job per defender, no two in conflict by the exclusion table), found
// by trying them all; 0 when no complete scheme has a positive total.
float bestByExhaustion(DF_positioning& planner) {
  // Reads the working list (num_arrangements and Arrangement), not the candidate list
  // arrangements3.
  const int n = planner.num_arrangements;
  std::vector<UNum> defenders;
  std::vector<std::vector<int>> jobs;  // positions per defender
  // Groups the working positions by defender, with defenders in order of first appearance; jobs[k]
  // holds the positions of defenders[k].
  for (int p = 0; p < n; ++p) {
    const UNum d = planner.Arrangement(p)->defender;
    size_t k = 0;
    while (k < defenders.size() && defenders[k] != d) ++k;
    if (k == defenders.size()) {
      defenders.push_back(d);
      jobs.emplace_back();
    }
    jobs[k].push_back(p);
  }
  // Reads only row p of the exclusion table, so p and q count as conflicting when q is listed
  // among p's num_mutexs[p] entries.
  const auto conflict = [&](int p, int q) {
    for (int e = 0; e < planner.num_mutexs[p]; ++e)
      if (planner.mutexs[p][e] == q) return true;
    return false;
  };
  // Starting at 0 means a scheme counts only if its total is positive, so a list whose every
  // complete scheme sums to 0 or less returns 0.
  float best = 0;
  std::vector<int> chosen;
  // A generic lambda passed to itself, since a lambda cannot name itself for recursion; k is the
  // index of the defender whose job is chosen next.
  const auto walk = [&](auto&& self, size_t k) -> void {
    if (k == defenders.size()) {
      // Sums in ascending position order, the same order in which expectOptimal sums
      // optimal_scheme.
      std::vector<int> sorted = chosen;
      std::sort(sorted.begin(), sorted.end());
      float sum = 0;
      for (int p : sorted) sum += planner.Arrangement(p)->priority;
      if (sum > best) best = sum;
      return;
    }
    // When no job of defender k is free of conflict with those already chosen, this branch ends
    // without scoring. For example, two defenders whose only jobs are on opponent 15 and conflict
    // never reach a complete scheme, and the result stays 0.
    for (int p : jobs[k]) {
      bool ok = true;
      for (int q : chosen) ok = ok && !conflict(p, q);
      if (!ok) continue;
      chosen.push_back(p);
      self(self, k + 1);
      chosen.pop_back();
    }
  };
  walk(walk, 0);
  return best;
}

// The planner's best scheme is complete and consistent, and as good as the
// exhaustive optimum.
void expectOptimal(DF_positioning& planner, bool found, const char* what) {
  const float best = bestByExhaustion(planner);
  // The planner must report success exactly when some complete scheme has a positive total; ASSERT
  // stops the checks here, because the scheme checks below would not mean anything otherwise.
  ASSERT_EQ(found, best > 0) << what;
  // flag1 is expected to be set exactly when no scheme was found.
  EXPECT_EQ(planner.flag1, !found) << what;
  if (!found) return;
  // Compared within 1e-4, because the planner and the exhaustive search may add the same
  // priorities in different orders.
  EXPECT_NEAR(planner.max_priority_sum, best, 1e-4) << what;
  float sum = 0;
  for (int k = 0; k < planner.max_nonmutexs; ++k) {
    const int p = planner.optimal_scheme[k];
    const DF_Arrangement& job = *planner.Arrangement(p);
    EXPECT_TRUE(job.valid) << what << ": the search leaves every job as it found it";
    if (k > 0) {
      // Strictly increasing positions also rule out one job appearing twice in the scheme.
      EXPECT_GT(p, planner.optimal_scheme[k - 1]) << what;
    }
    for (int j = 0; j < k; ++j)
      EXPECT_FALSE(planner.Arrangement(planner.optimal_scheme[j])->IsMutex(job)) << what;
    sum += job.priority;
  }
  // The scheme's own total must match max_priority_sum to within a few units in the last place.
  EXPECT_FLOAT_EQ(sum, planner.max_priority_sum) << what;
}

// ---------------------------------------------------------------------------
// Offering candidates.

TEST_F(DefencePlannerTest, OffersOfTheAgent) {
  struct Case {
    int agent;
    Vector me;
    RoleValues role;
    Vector opp9, opp10, ball;
    GameState state;
    Pairs want;
    const char* what;
    // When true, the controller is set to 20, the ball holder's number for opponent 9 (the pairs
    // use opponent number plus 11).
    bool opp9_on_ball = false;
  };
  // An opponent here is expected to fall outside every defender's area, so he gets no candidate.
  const Vector kAway(40, 30);  // out of everyone's area
  const Case cases[] = {
      {9, {-20, 0}, kForward, {-15, 2}, {-18, -3}, {0, 0}, GS_Playing, {{9, -11}},
       "a forward offers only his own spot, none for his team-mates"},
      {6, {-20, 0}, kMid, {-15, 2}, kAway, {0, 0}, GS_Playing, {{6, 20}, {6, -11}, {7, 20}, {7, -11}},
       "goalie, forward and unknown role are left out; opponent 10 is beyond every area"},
      {6, {-20, 0}, kMid, {-15, 2}, kAway, {-14, 0}, GS_Their_PlaceKick, {{6, -11}, {7, 20}, {7, -11}},
       "at their restart the agent leaves whoever is within 10 of the ball"},
      {6, {-20, 0}, kMid, {-25, 2}, kAway, {-5, 0}, GS_Playing, {{6, -11}, {7, 20}, {7, -11}},
       "an opponent behind the agent with the ball far ahead"},
      {6, {-20, 0}, kMid, {-25, 2}, kAway, {-5, 0}, GS_Playing, {{6, 20}, {6, -11}, {7, 20}, {7, -11}},
       "the same opponent when he gets the ball", true},
      {2, {-30, -10}, kBack, {-25, -8}, kAway, {-35, -20}, GS_Playing, {{2, 20}, {2, 20}, {2, -11}},
       "side back: an opponent past him on the ball's side is offered twice"},
      {2, {-30, -10}, kBack, {-25, -8}, kAway, {-35, -3}, GS_Playing, {{2, -11}},
       "side back: the same opponent with the ball on the other side"},
  };
  // Every scene has the goalie 1, and a forward 9 unless the agent is 9. For agent 6 it adds
  // midfielder 7 and number 8 with default role values, which stands for the unknown role.
  for (const Case& c : cases) {
    TeamScene scene;
    scene.Mate(c.agent, c.me, c.role);
    scene.Mate(1, {-50, 0}, kBack);
    if (c.agent != 9) scene.Mate(9, {0, 0}, kForward);
    if (c.agent == 6) {
      scene.Mate(7, {-20, 10}, kMid);
      scene.Mate(8, {-20, -10}, RoleValues{});
    }
    scene.Opponent(9, c.opp9);
    scene.Opponent(10, c.opp10);
    scene.ball = c.ball;
    // -1 means no player controls the ball.
    scene.controller = c.opp9_on_ball ? 20 : -1;
    testsupport::ViewScene(scene, c.agent);
    wm::situation.gamestate = c.state;

    // Candidates are compared in order, so the side-back case expects the pair (2, 20) twice.
    EXPECT_TRUE(planner->MakeDefenseDecision()) << c.what;
    EXPECT_EQ(candidates(*planner), c.want) << c.what;
  }
}

TEST_F(DefencePlannerTest, AloneTheAgentHoldsItsSpot) {
  TeamScene scene;
  scene.Mate(3, {-30, 0}, kBack);
  scene.ball = {0, 0};
  testsupport::ViewScene(scene, 3);
  ASSERT_TRUE(planner->MakeDefenseDecision());
  // With no opponent and no team-mate, the only candidate is -11, the agent holding his spot, and
  // the scheme is that single job.
  EXPECT_EQ(candidates(*planner), (Pairs{{3, -11}}));
  EXPECT_EQ(planner->max_nonmutexs, 1);
  const DF_Arrangement job = *planner->GetAssignment();
  EXPECT_TRUE(job.valid);
  EXPECT_EQ(Pair(job.defender, job.defendee), Pair(3, -11));
}

TEST_F(DefencePlannerTest, TwinCandidatesGiveOneJob) {
  TeamScene scene;
  scene.Mate(2, {-30, -10}, kBack);
  scene.Opponent(9, {-25, -8});
  scene.ball = {-35, -20};
  testsupport::ViewScene(scene, 2);
  ASSERT_TRUE(planner->MakeDefenseDecision());
  // The same pair offered twice still yields a scheme of one job, because a defender can take only
  // one job.
  ASSERT_EQ(candidates(*planner), (Pairs{{2, 20}, {2, 20}, {2, -11}}));
  EXPECT_EQ(planner->max_nonmutexs, 1) << "one defender";
  const DF_Arrangement job = *planner->GetAssignment();
  EXPECT_EQ(Pair(job.defender, job.defendee), Pair(2, 20));
}

// ---------------------------------------------------------------------------
// The rules step. Agent 3 at (-30, 0), team-mate 2 at (-30, 10), team-mate 4
// on the wing at (-30, 25); the ball far away unless a case moves it.

TEST_F(DefencePlannerTest, RulesStep) {
  struct Job {
    UNum defender, defendee;
    DF_Type type;
    float priority, pos_dist;
  };
  // Priorities are compared within 1e-5, so a priority raised by 1 (0.3 to 1.3) still compares
  // equal.
  struct Kept {
    UNum defender, defendee;
    float priority;
    bool operator==(const Kept& o) const {
      return defender == o.defender && defendee == o.defendee && std::fabs(priority - o.priority) < 1e-5f;
    }
  };
  struct Case {
    std::vector<Job> offered;
    std::vector<Kept> want;
    const char* what;
    // Profile is written to Perceptron::TheirTeamid; facing is the agent's body direction; the
    // default ball at (20, 0) is far from every defender.
    int profile = 0;
    AngleDeg facing = 0;
    PlayMode mode = PM_Play_On;
    Vector ball{20, 0};
  };
  const Case cases[] = {
      {{{2, 20, DF_Block, 0.5f, 3}}, {{2, 20, 1.5f}}, "the only block candidate: + 1"},
      {{{2, 20, DF_Block, 0.3f, 3}, {2, -11, DF_Formation, 0.6f, 0}},
       {{2, 20, 1.3f}, {2, -11, 0.6f}},
       "a weak block first of its defender's jobs, no block list: + 1"},
      {{{2, -11, DF_Formation, 0.6f, 0}, {2, 20, DF_Block, 0.3f, 3}},
       {{2, -11, 0.6f}},
       "the same block after his other job is dropped"},
      {{{4, -11, DF_Formation, 0.6f, 0}, {4, 21, DF_Block, 0.3f, 3}},
       {{4, -11, 0.6f}, {4, 21, 0.3f}},
       "a defender on the wing passes unchanged"},
      {{{3, 20, DF_Block, 0.5f, 2}, {2, 20, DF_Block, 0.5f, 4}},
       {{3, 20, 1.5f}, {2, 20, 0.5f}},
       "the agent's nearest block: + 1"},
      {{{2, -11, DF_Formation, 0.6f, 0}, {2, 20, DF_Block, 0.3f, 3}},
       {{2, -11, 0.6f}},
       "profile 3: number 2's block goes while the agent faces forward in the middle",
       3, 0},
      {{{3, -11, DF_Formation, 0.6f, 0}, {3, 20, DF_Block, 0.3f, 3}},
       {{3, -11, 0.6f}, {3, 20, 1.3f}},
       "profile 3: another defender's block is raised while the agent faces back",
       3, 120},
      {{{2, -11, DF_Formation, 0.6f, 0}, {2, 20, DF_Block, 0.3f, 3}},
       {{2, -11, 0.6f}, {2, 20, 0.3f}},
       "near the ball the block stays when the agent gets there in time",
       0, 0, PM_Play_On, {-28, 0}},
      {{{2, 50, DF_Formation, 0.6f, 0}, {2, -11, DF_Formation, 0.6f, 0}},
       {{2, -11, 0.6f}},
       "outside play-on no job on an unidentified opponent",
       0, 0, PM_Their_Free_Kick},
      {{{2, 50, DF_Formation, 0.6f, 0}, {2, -11, DF_Formation, 0.6f, 0}},
       {{2, 50, 0.6f}, {2, -11, 0.6f}},
       "in play-on it stays"},
  };
  for (const Case& c : cases) {
    TeamScene scene;
    scene.Mate(3, {-30, 0}, kBack);
    scene.Mate(2, {-30, 10}, kBack);
    scene.Mate(4, {-30, 25}, kBack);
    scene.Opponent(9, {-25, 5});
    scene.Opponent(10, {-25, 24});
    scene.ball = c.ball;
    scene.mode = c.mode;
    testsupport::ViewScene(scene, 3);
    Perceptron::TheirTeamid = c.profile;
    wm::Self.bodyfacing = c.facing;

    // Clears the previous case's jobs, because the planner is shared by all cases.
    planner->ResetBuffer();
    for (const Job& j : c.offered) {
      DF_Arrangement job = HandMadeJob(j.defender, j.defendee, j.type, j.priority, j.pos_dist);
      // Every hand-made job gets the same point, (-35, 0), so only the job fields set by each case
      // differ.
      job.df_point = Vector(-35, 0);
      planner->AddDF_Arrangement(job);
    }
    // The rules step rewrites the working list in place. The result is read from Arrangement(p) up
    // to num_arrangements. For example, the first case's lone block of 0.5 comes back as 1.5.
    planner->Do_arranging2();
    std::vector<Kept> got;
    for (int p = 0; p < planner->num_arrangements; ++p) {
      const DF_Arrangement& job = *planner->Arrangement(p);
      got.push_back({job.defender, job.defendee, job.priority});
    }
    EXPECT_EQ(got, c.want) << c.what;
  }
}

TEST_F(DefencePlannerTest, DeepUnidentifiedOpponentIsNoFormationJob) {
  TeamScene scene;
  scene.Mate(3, {-30, 0}, kBack);
  scene.Mate(5, {-45, 5}, kBack);
  scene.ball = {-20, 0};
  testsupport::ViewScene(scene, 3);
  // A stack player placed as an unidentified opponent in slot 0 of the global list; the two lines
  // at the end reset the list, so it does not keep pointing at this local after the test.
  Player unknown;
  testsupport::PlacePlayer(unknown, {-42, 3});
  wm::UnknownTheirPlayerList.List[0] = &unknown;
  wm::UnknownTheirPlayerList.numplayers = 1;

  planner->ResetBuffer();
  planner->AddDF_Arrangement(HandMadeJob(5, 45, DF_Formation, 0.6f));
  planner->AddDF_Arrangement(HandMadeJob(5, 45, DF_Mark, 0.6f));
  planner->Do_arranging2();
  // The formation job on 45 is expected to be dropped and the mark kept.
  ASSERT_EQ(planner->num_arrangements, 1);
  EXPECT_EQ(planner->Arrangement(0)->df_type, DF_Mark) << "a mark on him stays";
  // The dropped formation job, first in the candidate list, is expected to be left there marked
  // not valid.
  EXPECT_FALSE(planner->arrangements3[0].valid) << "the change stays in the candidate list";
  wm::UnknownTheirPlayerList.List[0] = nullptr;
  wm::UnknownTheirPlayerList.numplayers = 0;
}

// ---------------------------------------------------------------------------
// Order and search, on jobs of defenders standing on the wing, which the
// rules leave alone.

class DefenceSearchTest : public DefencePlannerTest {
 protected:
  // Agent 11 is a forward at (0, 0), and backs 2 to 8 stand on the wing at x = -30 + n (from -28
  // up to -22), y = 25. The ball is far away at (20, 0).
  void SetUp() override {
    DefencePlannerTest::SetUp();
    TeamScene scene;
    scene.Mate(11, {0, 0}, kForward);
    for (int n = 2; n <= 8; ++n) scene.Mate(n, {-30.0f + n, 25}, kBack);
    scene.ball = {20, 0};
    testsupport::ViewScene(scene, 11);
  }

  // Runs Do_arranging rather than Do_arranging2 on a freshly cleared planner, and returns whether
  // a scheme was found.
  bool plan(const std::vector<DF_Arrangement>& jobs) {
    planner->ResetBuffer();
    for (const DF_Arrangement& job : jobs) planner->AddDF_Arrangement(job);
    return planner->Do_arranging();
  }
};

TEST_F(DefenceSearchTest, ExchangeSortOrderOfEqualPriorities) {
  // Priorities 1, 1, 2, 1 for defenders 2, 4, 5, 6: only defender 5's 2.0 exceeds the first job's
  // priority, so it swaps with defender 2, and the order becomes 5, 4, 2, 6.
  ASSERT_TRUE(plan({HandMadeJob(2, 15, DF_Mark, 1.0f), HandMadeJob(4, 16, DF_Mark, 1.0f), HandMadeJob(5, 17, DF_Mark, 2.0f),
                    HandMadeJob(6, 18, DF_Mark, 1.0f)}));
  Pairs order;
  for (int p = 0; p < planner->num_arrangements; ++p)
    order.emplace_back(planner->Arrangement(p)->defender, planner->Arrangement(p)->defendee);
  // The later greater job swaps with the first; equal ones never swap, and
  // are not put back into arrival order either.
  EXPECT_EQ(order, (Pairs{{5, 17}, {4, 16}, {2, 15}, {6, 18}}));

  ASSERT_TRUE(plan({HandMadeJob(2, 15, DF_Mark, 1.0f), HandMadeJob(4, 16, DF_Block, 2.0f)}));
  // The block of 2.0 outranks the mark of 1.0, so it comes first and is raised to 2.0 x 1.1 = 2.2.
  EXPECT_FLOAT_EQ(planner->Arrangement(0)->priority, 2.2f) << "a block on top counts 1.1 times";
}

TEST_F(DefenceSearchTest, NoCompleteScheme) {
  struct Case {
    std::vector<DF_Arrangement> jobs;
    const char* what;
  };
  // First case: no priority is positive, so no scheme has a positive total. Second case: both jobs
  // are on opponent 15 and conflict, so no scheme covers both defenders.
  const Case cases[] = {
      {{HandMadeJob(2, 15, DF_Block, 0.0f), HandMadeJob(4, 16, DF_Block, -0.3f)}, "only blocks of priority 0 or less"},
      {{HandMadeJob(2, 15, DF_Mark, 1.0f), HandMadeJob(4, 15, DF_Mark, 1.2f)},
       "two defenders with jobs on one opponent only"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(plan(c.jobs)) << c.what;
    EXPECT_TRUE(planner->flag1) << c.what;
  }
  // The agent's job without a scheme: its first candidate, valid only as
  // holding its spot.
  ASSERT_FALSE(plan({HandMadeJob(11, -11, DF_Formation, 0.6f), HandMadeJob(4, 15, DF_Mark, 1.0f),
                     HandMadeJob(5, 15, DF_Mark, 1.0f)}));
  // The returned job is the address of the first candidate, the agent's formation job, and it
  // stays valid.
  EXPECT_TRUE(planner->GetAssignment()->valid);
  EXPECT_EQ(planner->GetAssignment(), &planner->arrangements3[0]);
  // Here the agent's first candidate is a block of negative priority, so the returned job is
  // expected not to be valid.
  ASSERT_FALSE(plan({HandMadeJob(11, 15, DF_Block, -0.5f), HandMadeJob(4, 15, DF_Mark, 1.0f)}));
  EXPECT_FALSE(planner->GetAssignment()->valid);

  // The next cycle's scheme is used again.
  ASSERT_TRUE(plan({HandMadeJob(11, -11, DF_Formation, 0.6f), HandMadeJob(4, 15, DF_Mark, 1.0f)}));
  // A successful plan clears flag1 and gives the agent its formation job from the new scheme.
  EXPECT_FALSE(planner->flag1);
  EXPECT_EQ(planner->GetAssignment()->defendee, -11);
}

TEST_F(DefenceSearchTest, AgentWithoutAJobInTheScheme) {
  ASSERT_TRUE(plan({HandMadeJob(4, 15, DF_Mark, 1.0f)}));
  const DF_Arrangement* job = planner->GetAssignment();
  // Agent 11 has no job in the list; the expected answer is the working list's first slot, and it
  // is not valid.
  EXPECT_EQ(job, planner->Arrangement(0));
  EXPECT_FALSE(job->valid);

  planner->ResetBuffer();
  // After ResetBuffer, with nothing planned, the returned job is also expected not to be valid.
  EXPECT_FALSE(planner->GetAssignment()->valid) << "nothing planned";
}

TEST_F(DefenceSearchTest, OptimumOfRandomLists) {
  // A fixed seed makes each round repeatable, and the round number in the failure message
  // identifies it.
  std::mt19937 rng(20240611u);
  std::uniform_real_distribution<float> priority(-0.3f, 2.0f);
  for (int round = 0; round < 400; ++round) {
    // From 1 to 6 defenders, numbered 2 to 7, and from 1 to 5 opponents, numbered 12 to 16.
    const int defenders = 1 + static_cast<int>(rng() % 6);
    const int opponents = 1 + static_cast<int>(rng() % 5);
    std::vector<DF_Arrangement> jobs;
    for (int d = 2; d < 2 + defenders; ++d) {
      // A formation job in about three rounds of four per defender; each opponent pair is skipped
      // one time in three.
      if (rng() % 4 != 0) jobs.push_back(HandMadeJob(d, -11, DF_Formation, priority(rng)));
      for (int o = 12; o < 12 + opponents; ++o) {
        if (rng() % 3 == 0) continue;
        // Mark appears twice among the four entries, so about half the non-formation jobs are
        // marks.
        static constexpr DF_Type kTypes[] = {DF_Mark, DF_Block, DF_Mark, DF_Formation};
        jobs.push_back(HandMadeJob(d, o, kTypes[rng() % 4], priority(rng)));
      }
    }
    // Ties are frequent in play (the same rule values); make some.
    for (DF_Arrangement& job : jobs)
      if (rng() % 5 == 0) job.priority = 1.0f;
    const bool found = plan(jobs);
    const std::string what = "round " + std::to_string(round);
    expectOptimal(*planner, found, what.c_str());
  }
}

TEST_F(DefenceSearchTest, FullListsStayInBounds) {
  // One defender with more jobs than the lists hold: every exclusion row
  // holds all the others.
  std::vector<DF_Arrangement> jobs;
  // 120 marks for defender 2 on 11 opponents. The priority 0.5 + 0.01 x (i % 37) peaks at 0.86,
  // first when i = 36, which the check on max_priority_sum expects.
  for (int i = 0; i < 120; ++i) jobs.push_back(HandMadeJob(2, 12 + i % 11, DF_Mark, 0.5f + 0.01f * (i % 37)));
  ASSERT_TRUE(plan(jobs));
  EXPECT_EQ(planner->num_arrangements3, DF_positioning::kMaxArrangements) << "the surplus is dropped";
  // All kept jobs belong to defender 2 and exclude each other, so the first row lists every other
  // kept job.
  EXPECT_EQ(planner->num_mutexs[0], DF_positioning::kMaxArrangements - 1);
  EXPECT_EQ(planner->max_nonmutexs, 1);
  EXPECT_FLOAT_EQ(planner->max_priority_sum, 0.5f + 0.01f * 36);

  // Many defenders on few opponents.
  jobs.clear();
  for (int d = 2; d <= 8; ++d) {
    // 7 defenders x (5 marks + 1 formation) = 42 jobs. For example, d = 2 and o = 12 give (24 %
    // 13) = 11, so priority 0.4 + 0.55 = 0.95.
    for (int o = 12; o <= 16; ++o) jobs.push_back(HandMadeJob(d, o, DF_Mark, 0.4f + 0.05f * ((d * o) % 13)));
    jobs.push_back(HandMadeJob(d, -11, DF_Formation, 0.45f));
  }
  expectOptimal(*planner, plan(jobs), "seven defenders, five opponents");
}

TEST_F(DefenceSearchTest, HistoryOfDefendersTwoToEight) {
  // Defender 9 is outside the tracked range of 2 to 8.
  ASSERT_TRUE(plan({HandMadeJob(2, 15, DF_Mark, 1.0f), HandMadeJob(9, 16, DF_Mark, 1.0f)}));
  ASSERT_TRUE(plan({HandMadeJob(2, 17, DF_Mark, 1.0f), HandMadeJob(4, -11, DF_Formation, 0.6f)}));
  // lastdefendee[0] is defender 2's history with the newest entry first; nowdefendee[d - 2] holds
  // defender d's current job. The reference sees later plans.
  const auto& two = planner->lastdefendee[0];
  EXPECT_EQ(planner->nowdefendee[0].defendee, 17);
  EXPECT_EQ(two[0].defendee, 17);
  EXPECT_EQ(two[1].defendee, 15);
  EXPECT_FALSE(two[2].valid) << "still the constructed job";
  // A new job shifts the history: 18, then 17, then 15.
  ASSERT_TRUE(plan({HandMadeJob(2, 18, DF_Mark, 1.0f)}));
  EXPECT_EQ(two[0].defendee, 18);
  EXPECT_EQ(two[1].defendee, 17);
  EXPECT_EQ(two[2].defendee, 15);
  // Defender 4 gets no job in the third plan, yet nowdefendee[2] still holds his -11 from the
  // second.
  EXPECT_EQ(planner->nowdefendee[2].defendee, -11);
  EXPECT_FALSE(planner->nowdefendee[1].valid) << "number 3 was never planned";
}

// ---------------------------------------------------------------------------
// Whole scenes.

// Networks that depend on their inputs, so that priorities vary with the
// distances and the danger.
testsupport::DefenceNets graded() {
  // Designated initializers fill the net set, one linear net per job kind; each weight list's
  // length differs by net (three, one or two entries).
  return {.mark = testsupport::LinearNet(0.9, {0.3, -0.5, -0.8}),
          .block = testsupport::LinearNet(0.8, {0.2, -0.3, -0.6}),
          .formation = testsupport::LinearNet(0.3, {0.6}),
          .press = testsupport::LinearNet(0.6, {0.2, -0.3, -0.6}),
          .danger = testsupport::LinearNet(0.5, {-0.4, -0.3}),
          .positions = testsupport::FormationNet(-40, 30, 50)};
}

TEST_F(DefencePlannerTest, OptimumOfRandomScenes) {
  ASSERT_TRUE(testsupport::LoadDefenceNets(graded()));
  std::mt19937 rng(7u);
  std::uniform_real_distribution<float> x(-50, 0), y(-30, 30);
  // Roles for numbers 2 to 11: four backs, three midfielders and three forwards.
  const RoleValues roles[] = {kBack, kBack, kBack, kBack, kMid, kMid, kMid, kForward, kForward, kForward};
  int planned = 0;
  for (int round = 0; round < 150; ++round) {
    TeamScene scene;
    for (int n = 2; n <= 11; ++n)
      if (rng() % 5 != 0) scene.Mate(n, {x(rng), y(rng)}, roles[n - 2]);
    const int agent = 2 + static_cast<int>(rng() % 7);
    scene.Mate(agent, {x(rng), y(rng)}, roles[agent - 2]);
    // Opponents appear with a chance of two in three, shifted 5 forward in x; the ball is shifted
    // 10 forward.
    for (int o = 1; o <= 11; ++o)
      if (rng() % 3 != 0) scene.Opponent(o, {x(rng) + 5, y(rng)});
    scene.ball = {x(rng) + 10, y(rng)};
    const int holder = 1 + static_cast<int>(rng() % 11);
    // The ball has a holder only when the drawn opponent is present, and then on a coin flip; the
    // holder is numbered opponent + 11.
    scene.controller = scene.opp_present[holder - 1] && rng() % 2 ? holder + 11 : -1;
    scene.mode = rng() % 4 == 0 ? PM_Their_Free_Kick : PM_Play_On;
    testsupport::ViewScene(scene, agent);
    Perceptron::TheirTeamid = rng() % 4 == 0 ? 3 : 0;
    wm::Self.bodyfacing = static_cast<float>(rng() % 360) - 180;

    const bool found = planner->MakeDefenseDecision();
    // Scenes with no candidate are skipped, and the final check needs more than 100 planned
    // scenes, so the test cannot pass with nothing checked.
    if (planner->num_arrangements3 == 0) continue;
    ++planned;
    const std::string what = "scene " + std::to_string(round);
    expectOptimal(*planner, found, what.c_str());
  }
  EXPECT_GT(planned, 100);
}

// Four backs each with an attacker in front of him, the ball with an
// opponent midfielder before number 6.
TeamScene defendingTeam() {
  TeamScene scene;
  scene.Mate(1, {-50, 0}, RoleValues{0.05f, 0.5f, 0.1f});
  scene.Mate(2, {-35, 15}, RoleValues{0.3f, 0.1f, 0.6f});
  scene.Mate(5, {-35, 5}, RoleValues{0.1f, 0.4f, 0.4f});
  scene.Mate(3, {-35, -5}, RoleValues{0.1f, 0.6f, 0.4f});
  scene.Mate(4, {-35, -15}, RoleValues{0.3f, 0.9f, 0.6f});
  scene.Mate(6, {-20, 0}, RoleValues{0.55f, 0.5f, 0.5f});
  scene.Mate(7, {-20, 12}, RoleValues{0.55f, 0.3f, 0.7f});
  scene.Mate(8, {-20, -12}, RoleValues{0.55f, 0.7f, 0.7f});
  scene.Mate(9, {-5, 12}, kForward);
  scene.Mate(10, {-5, 0}, kForward);
  scene.Mate(11, {-5, -12}, kForward);
  scene.Opponent(9, {-31, 15});
  scene.Opponent(10, {-31, 5});
  scene.Opponent(11, {-31, -5});
  scene.Opponent(7, {-31, -15});
  scene.Opponent(6, {-15, 0});
  scene.Opponent(8, {-15, 16});
  scene.ball = {-14, 0};
  // 17 is opponent 6, at (-15, 0) next to the ball at (-14, 0).
  scene.controller = 17;
  return scene;
}

// The job each of the defenders 2 to 8 takes when it plans alone from its
// own view.
std::vector<UNum> ownJobs(const TeamScene& scene, DF_positioning& planner, const char* nets) {
  // Jobs are stored in order of defender, so own[d - 2] is defender d's defendee.
  std::vector<UNum> own;
  for (int n = 2; n <= 8; ++n) {
    testsupport::ViewScene(scene, n);
    EXPECT_TRUE(planner.MakeDefenseDecision()) << nets << ", defender " << n;
    const DF_Arrangement job = *planner.GetAssignment();
    EXPECT_TRUE(job.valid && job.defender == n) << nets << ", defender " << n;
    own.push_back(job.defendee);
  }
  for (size_t i = 0; i < own.size(); ++i) {
    for (size_t j = 0; j < i; ++j) {
      // Only opponents must be unique; several defenders holding their spots (-11) may repeat.
      if (own[i] > 0) {
        EXPECT_NE(own[i], own[j]) << nets << ": defenders " << i + 2 << " and " << j + 2 << " on one opponent";
      }
    }
  }
  return own;
}

TEST_F(DefencePlannerTest, DefendersAgreeOnOneScene) {
  ASSERT_TRUE(testsupport::LoadDefenceNets(graded()));
  const TeamScene scene = defendingTeam();
  const std::vector<UNum> own = ownJobs(scene, *planner, "graded networks");
  // Defender 2 at (-35, 15) takes opponent 9 at (-31, 15), which is 20; defenders 3, 4 and 5 take
  // 22, 18 and 21 in the same way; 6 takes 17, the holder; 7 takes 19, opponent 8; 8 holds his
  // spot.
  EXPECT_EQ(own, (std::vector<UNum>{20, 22, 18, 21, 17, 19, -11}))
      << "each back on his attacker, 6 on the ball, 7 on the free midfielder";
  // Every defender's plan gives each of the others the job he takes.
  for (int n = 2; n <= 8; ++n) {
    testsupport::ViewScene(scene, n);
    ASSERT_TRUE(planner->MakeDefenseDecision());
    // Seven jobs: one for each of defenders 2 to 8.
    ASSERT_EQ(planner->max_nonmutexs, 7) << "the plan of " << n;
    for (int k = 0; k < planner->max_nonmutexs; ++k) {
      const DF_Arrangement& job = *planner->Arrangement(planner->optimal_scheme[k]);
      EXPECT_EQ(job.defendee, own[job.defender - 2]) << "the plan of " << n << " for " << job.defender;
    }
  }
}

TEST_F(DefencePlannerTest, ShippedWeightsMarkTheAttackers) {
  ASSERT_TRUE(testsupport::LoadShippedDefenceNets());
  const TeamScene scene = defendingTeam();
  const std::vector<UNum> own = ownJobs(scene, *planner, "shipped weight files");
  // Only the backs' jobs are fixed for the shipped weights.
  EXPECT_EQ(std::vector<UNum>(own.begin(), own.begin() + 4), (std::vector<UNum>{20, 22, 18, 21}))
      << "each back on the attacker in front of him";

  // Number 5 and the attacker just in front of him.
  testsupport::ViewScene(scene, 5);
  // The constructor computes the job for defender 5 on defendee 21 (opponent 10 at (-31, 5)) from
  // the view set just above.
  const DF_Arrangement mark(5, 21);
  ASSERT_TRUE(mark.valid);
  EXPECT_EQ(mark.df_type, DF_Mark);
  // With the own goal at negative x, a point below -31 lies between the attacker and the goal.
  EXPECT_LT(mark.df_point.x, -31) << "goal side of him";
  EXPECT_LT(mark.df_point.dist(Vector(-31, 5)), 5.0f);
  const DF_Arrangement hold(5, -11);
  ASSERT_TRUE(hold.valid);
  EXPECT_GT(mark.priority, hold.priority) << "marking the attacker comes before holding the spot";
  EXPECT_GT(hold.priority, 0.4f);
}

// ---------------------------------------------------------------------------
// Members nothing in the player calls.

TEST_F(DefencePlannerTest, PressMembers) {
  TeamScene scene;
  scene.Mate(3, {-40, 1}, kBack);
  scene.Mate(5, {-20, -20}, kBack);
  scene.Opponent(9, {-20, 10});
  scene.ball = {-20, 10};
  testsupport::ViewScene(scene, 3);

  DF_Arrangement press;
  // Press on opponent 9 (20), who stands on the ball at (-20, 10).
  ASSERT_TRUE(press.Arrange_DF_Press_for(3, 20));
  EXPECT_EQ(press.df_type, DF_Press);
  // Not blocked: where his way to the goal crosses the line from the
  // defender through the near post.
  const Line path = Line::LineFromTwoPoints(Vector(-20, 10), wm::PitchInfo.mygoal);
  const Line cover = Line::LineFromTwoPoints(Vector(-40, 1), wm::PitchInfo.r_mygoalpost);
  EXPECT_NEAR(path.dist(press.df_point), 0, 1e-3);
  EXPECT_NEAR(cover.dist(press.df_point), 0, 1e-3);
  EXPECT_NEAR(press.presspriority, 0.5f, 1e-5) << "(0.5 - 0.1) x 1.25";
  EXPECT_NEAR(press.priority, press.blockpriority, 1e-6);

  // Team-mate 5 in his way to the goal: he is blocked and pressed at the ball.
  testsupport::PlacePlayer(wm::MyPlayer(5), {-23, 9.1f});
  // Refreshes the field data after the team-mate is moved, before the next press is computed.
  wm::FieldInfo.SetArounds();
  DF_Arrangement blocked;
  ASSERT_TRUE(blocked.Arrange_DF_Press_for(3, 20));
  EXPECT_EQ(blocked.df_point, Vector(-20, 10));
  // Defender 3 runs from (-40, 1) to the ball: the square root of 400 + 81, about 21.93.
  EXPECT_NEAR(blocked.MinDist2(3), Vector(-40, 1).dist(Vector(-20, 10)), 1e-4);
  // Team-mate 5 runs from (-23, 9.1) to the ball: the square root of 9 + 0.81, about 3.13.
  EXPECT_NEAR(blocked.MinDist2(5), Vector(-23, 9.1f).dist(Vector(-20, 10)), 1e-5);

  planner->ResetBuffer();
  for (int i = 0; i < 2; ++i) {
    DF_Arrangement job = press;
    job.priority = 7;
    // Fills the candidate list directly, bypassing AddDF_Arrangement, so both copies keep the
    // priority of 7.
    planner->arrangements3[planner->num_arrangements3++] = job;
  }
  planner->ResetPressPriority();
  EXPECT_NEAR(planner->arrangements3[0].priority, press.blockpriority, 1e-5) << "its block priority";
  EXPECT_EQ(planner->arrangements3[1].priority, 7) << "the last one is left as it is";

  // Expected (0.9 - 0.1) x 1.25 = 1.0.
  EXPECT_NEAR(planner->Getmarkpriority(0.3, 10, 20), (0.9 - 0.1) * 1.25, 1e-6);
}

// The working folder changed to a new folder of the test framework's
// temporary folder for one scope, and back, with the folder removed, however
// the scope ends.
class InNewFolder {
 public:
  explicit InNewFolder(const char* stem) : dir_(testsupport::UniqueTempPath(stem)) {
    // made_ is set only when creating the folder, saving the current folder and changing into the
    // new one all succeed; the calls short-circuit in that order.
    made_ = mkdir(dir_.c_str(), 0700) == 0 && getcwd(cwd_, sizeof cwd_) != nullptr && chdir(dir_.c_str()) == 0;
  }
  // Returns to the saved folder before removing the new one, so the folder being removed is not
  // the working folder; the folder is removed even when changing into it failed.
  ~InNewFolder() {
    if (made_) {
      EXPECT_EQ(chdir(cwd_), 0);
    }
    std::filesystem::remove_all(dir_);
  }
  // Copying is deleted so that only one object returns from and removes the folder.
  InNewFolder(const InNewFolder&) = delete;
  InNewFolder& operator=(const InNewFolder&) = delete;

  bool Entered() const { return made_; }
  const std::string& Dir() const { return dir_; }

 private:
  std::string dir_;
  // Holds the working folder to return to; stays empty unless getcwd succeeded.
  char cwd_[4096] = {};
  bool made_ = false;
};

TEST_F(DefencePlannerTest, DefenceLogOnlyWhenAsked) {
  const InNewFolder folder("defence_log");
  ASSERT_TRUE(folder.Entered()) << folder.Dir();
  const std::string dir = folder.Dir();

  TeamScene scene;
  scene.Mate(3, {-30, 0}, kBack);
  scene.Opponent(9, {-28, 1});
  scene.ball = {-10, 0};
  // Cycle 1679 is one short of the 1680 the log waits for.
  testsupport::ViewScene(scene, 3, 1679);
  ASSERT_TRUE(planner->MakeDefenseDecision());
  planner->printout_defenseactions();
  // The log file is named after the agent's number and is written in the working folder, which is
  // the new temporary folder.
  const std::string name = std::string(dir) + "/DefenseActionpool_3";
  EXPECT_TRUE(testsupport::ReadFile(name).empty()) << "before cycle 1680 nothing is written";

  wm::situation.CurrentTime = 1700;
  planner->printout_defenseactions();
  // Two calls at 1700 and 1801; the checks below search only for the 1700 entry.
  wm::situation.CurrentTime = 1801;
  planner->printout_defenseactions();
  const std::string log = testsupport::ReadFile(name);
  // rfind from position 0 checks that the log starts with the header.
  EXPECT_EQ(log.rfind("Defender 3\n---", 0), 0u) << log;
  EXPECT_NE(log.find("Cycle 1700 at (-30.00 0.00) facing 0.00\n"), std::string::npos) << log;
  EXPECT_NE(log.find("00: defender 3 dftype mark  priority"), std::string::npos) << log;
  // The candidate list of the decision made at 1679 is printed: mark against opponent 9 at
  // position 00, the formation job at 01, and a scheme made of position 0.
  EXPECT_NE(log.find("against  9\n01: defender 3 dftype formation    priority"), std::string::npos) << log;
  EXPECT_NE(log.find("Optimal Scheme: 0 \n"), std::string::npos) << log;

}

}  // namespace
