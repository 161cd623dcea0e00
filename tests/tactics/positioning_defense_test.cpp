/*
 * Tests the defence layers of Positioning. These are the back line's adjustment, the layers kept
 * for opponent profiles 1, 2 and 3, the wide-midfield and fuller back-line layers, the Position
 * entry and the handling of the opponents' goal kick. DefenceLayerTest::scene builds each world,
 * loading the plain defence networks and marking the team sides. A test then places further
 * players, names the ball controllers and runs the field analysis. It sets the cycle's job with
 * job() before it calls one layer. Layers that return a point are called directly, and layers that
 * enrol commands run inside a decision and are searched with find and count.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "skills/skill.h"
#include "tactics/positioning.h"
#include "tests/support/decision_scene.h"
#include "tests/support/defence_scene.h"
#include "tests/support/motion_sim.h"
#include "tests/support/stand_off.h"
#include "tests/tactics/positioning_scene.h"
#include "worldmodel/wm.h"

namespace {

using namespace postest;
using testsupport::Decision;
using testsupport::QueuedCommand;
using testsupport::RunDecider;
using testsupport::Someone;

// Shorthand for the agent's one Positioning object, which every layer under test belongs to.
Positioning& positioning() { return Agent::positioning; }

// The first queued command of that type and enrolled priority; null when
// there is none.
const QueuedCommand* find(const Decision& d, ActionType action, float raw) {
  // Priorities are floats, so they match within 1e-4 rather than exactly.
  for (const QueuedCommand& c : d.queue) {
    if (c.action == action && std::fabs(c.raw - raw) < 1e-4f) return &c;
  }
  return nullptr;
}

// Counts every command matching both action type and priority; a move enrolled by two rules shows
// as 2.
int count(const Decision& d, ActionType action, float raw) {
  int n = 0;
  // The bool from the comparison adds 0 or 1.
  for (const QueuedCommand& c : d.queue) n += c.action == action && std::fabs(c.raw - raw) < 1e-4f;
  return n;
}

class DefenceLayerTest : public PositioningFrame {
 protected:
  // The loaded networks are cleared before the frame's own teardown runs.
  void TearDown() override {
    testsupport::ClearDefenceNets();
    PositioningFrame::TearDown();
  }

  // The agent `number` with `role` at `me` facing 0, the ball seen at
  // `ball`, the plain defence networks (every back's defensive formation
  // point at y 0). The field analysis is left to the test.
  void scene(int number, RoleValues role, Vector me, Vector ball, PlayMode mode = PM_Play_On, int profile = 0) {
    StartPositioning(number, mode);
    // ASSERT in a helper returns only from scene; the calling test goes on running in a world
    // without the networks.
    ASSERT_TRUE(testsupport::LoadDefenceNets(testsupport::PlainDefenceNets()));
    SetRole(role);
    testsupport::PlaceSelf(me);
    testsupport::PlaceBall(ball);
    // The profile the profile-dependent layers branch on; 0 is the plain case.
    testsupport::SetOpponentProfile(profile);
    // The sides as the world model's start-up marks them.
    for (int k = 1; k <= 11; ++k) {
      wm::MyTeam[k - 1].set_side(Side_My);
      wm::TheirTeam[k - 1].set_side(Side_Opp);
    }
  }

  // The job of the cycle, as the defence step would have left it.
  static void job(DF_Type type, UNum defendee, Vector point) {
    // The job is written straight into arrangement, which the layers read as this cycle's job.
    DF_Arrangement& a = positioning().arrangement;
    a = testsupport::HandMadeJob(Agent::MyNumber, defendee, type);
    // The point is set after HandMadeJob, so it overrides whatever point the hand-made job
    // carries.
    a.df_point = point;
  }

  // Opponents are named by number 11 + k, so 20 is opponent 9. The ball counts as free only when
  // there is no holder (-1).
  static void controllers(UNum holder, UNum next) {
    wm::situation.ballcontroller = holder;
    wm::situation.most_promising_controller = next;
    wm::situation.BallFree = holder == -1;
  }

  // Each test calls this after its last placement, so the analysis sees every player it placed.
  static void analyse() { wm::FieldInfo.SetArounds(); }

  // Calls the given layer on the agent's Positioning inside one decision, which collects the
  // commands it enrols.
  static Decision run(void (Positioning::*layer)()) {
    return RunDecider([layer] { (positioning().*layer)(); }, false);
  }
};

// ---------------------------------------------------------------------------
// The back line's adjustment.

TEST_F(DefenceLayerTest, BackLineAdjustment) {
  struct Case {
    int number;
    PlayMode mode;
    Vector me, ball;
    DF_Type type;
    Vector point;
    UNum holder;     // a team-mate placed on the ball when 1 to 11
    Vector nearest;  // the opponent nearest me (none at the origin)
    Vector result;
    const char* what;
  };
  // The first two cases bracket a distance from the ball at (-20, -34). The point (-20, -25) lies
  // 9 from it and gives the agent's own place. The point (-20, -24.5) lies 9.5 from it and is left
  // to the other rules.
  const Case cases[] = {
      {3, PM_Their_Kick_In, {-20, 5}, {-20, -34}, DF_Mark, {-20, -25}, -1, {}, {-20, 5},
       "their kick-in, the point 9 from the ball: my own place"},
      {3, PM_Their_Kick_In, {-20, 5}, {-20, -34}, DF_Mark, {-20, -24.5f}, -1, {}, {-20, -24.5f},
       "9.5 from the ball: the other rules"},
      {2, PM_Play_On, {-40, 10}, {-20, 0}, DF_Formation, {-49, 10}, -1, {}, {-47, 10},
       "2's formation point behind x -48 comes to -47"},
      {2, PM_Play_On, {-40, 10}, {-20, 0}, DF_Block, {-49, 10}, -1, {}, {-49, 10}, "a block keeps it"},
      {2, PM_Play_On, {-20, -20}, {-43, -12}, DF_Formation, {-30, -20}, 6, {-40, -9}, {-45, 3},
       "ball beyond 8 on the far side, the nearest opponent deep: ahead of him, on the own side of 0"},
      {2, PM_Play_On, {-20, -20}, {-43, -12}, DF_Formation, {-30, -20}, 6, {}, {-30, 5},
       "no opponent in sight there: y 5"},
      {4, PM_Play_On, {-20, -3}, {-10, -20}, DF_Formation, {-30, 4}, -1, {}, {-30, 4},
       "a central wide back keeps a point more than 5 across from him"},
      {3, PM_Play_On, {-20, -3}, {-10, -20}, DF_Formation, {-30, 4}, -1, {}, {-30, -3},
       "a central back takes his own y"},
      {4, PM_Play_On, {-20, -20}, {-35, 7}, DF_Formation, {-30, -20}, -1, {}, {-45, -5},
       "nobody of ours on a deep ball on the far side: 4 closes the far post"},
      {4, PM_Play_On, {-20, -20}, {-35, 7}, DF_Formation, {-30, -20}, 6, {}, {-45, -20},
       "a team-mate has it: 10 behind the ball at my own y"},
  };
  for (const Case& c : cases) {
    scene(c.number, kBack, c.me, c.ball, c.mode);
    // The other backs seen far out on the flanks, the keeper not seen.
    for (int k = 2; k <= 5; ++k) {
      // Even-numbered backs at y 30, odd ones at y -30, all with role (0.3, 0.5).
      if (k != c.number) testsupport::PlaceMate(k, Someone({-35, k % 2 == 0 ? 30.0f : -30.0f}).Role(0.3f, 0.5f));
    }
    // A team-mate holder is placed on the ball and named both holder and most promising
    // controller.
    if (c.holder > 0) {
      testsupport::PlaceMate(c.holder, Someone(c.ball));
      controllers(c.holder, c.holder);
    }
    // The origin stands for no opponent near the agent; otherwise opponent 5 is put there.
    if (c.nearest != Vector()) testsupport::PlaceOpponent(5, Someone(c.nearest));
    analyse();
    job(c.type, -11, c.point);
    // The adjusted point is returned; the input point is passed by value.
    const Vector P = positioning().Ajust_Defense_Formation(c.point);
    EXPECT_NEAR(P.x, c.result.x, 1e-4f) << c.what;
    EXPECT_NEAR(P.y, c.result.y, 1e-4f) << c.what;
  }
}

TEST_F(DefenceLayerTest, WideBackGoesOnBlockingBesideABlockingNeighbour) {
  struct Case {
    ActionType last;
    float my_y;
    DF_Type neighbour;
    bool switches;
    const char* what;
  };
  const Case cases[] = {
      {Action_positioning_block, 10, DF_Block, true, "blocked last cycle, 5 blocks too"},
      {Action_positioning_defense, 10, DF_Block, false, "did not block last cycle"},
      {Action_positioning_block, 7, DF_Block, false, "not wide enough (y 7)"},
      {Action_positioning_block, 10, DF_Mark, false, "5 marks"},
  };
  for (const Case& c : cases) {
    scene(2, kBack, {-30, c.my_y}, {-35, 0});
    analyse();
    job(DF_Formation, -11, {-30, c.my_y});
    // What the agent did last cycle; only a block last cycle lets him go on blocking.
    Agent::mediator.lastactiontype = c.last;
    // Agent 5's job on number 14, blocking or marking, is what the switch depends on.
    positioning().nowdefendee[5 - 2] = testsupport::HandMadeJob(5, 14, c.neighbour);
    // The planner's block jobs: another defender's, one of mine ahead of
    // me, one of mine behind me.
    const UNum defenders[] = {3, 2, 2};
    const float xs[] = {-40, -25, -33};
    for (int i = 0; i < 3; ++i) {
      // Jobs on numbers 13, 14 and 15 at x -40, -25 and -33, all at y 5. The switching case takes
      // the third: his own job, behind him at x -30, on number 15 at (-33, 5).
      positioning().arrangements2[i] = testsupport::HandMadeJob(defenders[i], 13 + i, DF_Block);
      positioning().arrangements2[i].df_point = Vector(xs[i], 5);
    }
    // Only the first three planned jobs are considered.
    positioning().num_arrangements2 = 3;
    // The returned point is ignored; the switch shows in arrangement.
    positioning().Ajust_Defense_Formation(Vector(-30, c.my_y));
    const DF_Arrangement& now = positioning().arrangement;
    EXPECT_EQ(now.df_type, c.switches ? DF_Block : DF_Formation) << c.what;
    if (c.switches) {
      EXPECT_EQ(now.defendee, 15) << c.what;
      EXPECT_EQ(now.df_point, Vector(-33, 5)) << c.what;
    }
  }
}

TEST_F(DefenceLayerTest, WideBackTakesTheOpponentInsideHimUnlessTheNeighbourHasHim) {
  // 4 at (-30, -15), the ball deep at (-40, -5), 3 inside him at y -5 and
  // opponent 3 (number 14) between them.
  struct Case {
    DF_Type neighbourJob;
    bool candidate;  // the planner offered 4 a job on number 14
    Vector result;
    const char* what;
  };
  const Case cases[] = {
      {DF_Formation, false, {-31, -13}, "3 holds his spot: a metre inside the opponent"},
      {DF_Formation, true, {-33, -12}, "the point of the planner's job on him"},
      {DF_Mark, false, {-32, -10}, "3 marks him: 3's point"},
  };
  for (const Case& c : cases) {
    scene(4, kBack, {-30, -15}, {-40, -5});
    testsupport::PlaceMate(3, Someone({-35, -5}).Role(0.3f, 0.5f));
    // Opponent 3, number 14, between the agent at y -15 and team-mate 3 at y -5.
    testsupport::PlaceOpponent(3, Someone({-31, -12}));
    analyse();
    job(DF_Formation, -11, {-30, -20});
    // Team-mate 3's job on the same opponent; its point (-32, -10) is what the marking case
    // expects.
    DF_Arrangement mark = testsupport::HandMadeJob(3, 14, c.neighbourJob);
    mark.df_point = Vector(-32, -10);
    positioning().nowdefendee[3 - 2] = mark;
    // The planner's offer of a mark on 14 for agent 4; when present, its point (-33, -12) is
    // taken.
    if (c.candidate) {
      positioning().arrangements3[0] = testsupport::HandMadeJob(4, 14, DF_Mark);
      positioning().arrangements3[0].df_point = Vector(-33, -12);
      positioning().num_arrangements3 = 1;
    }
    const Vector P = positioning().Ajust_Defense_Formation(Vector(-30, -20));
    EXPECT_NEAR(P.x, c.result.x, 1e-4f) << c.what;
    EXPECT_NEAR(P.y, c.result.y, 1e-4f) << c.what;
  }
}

// ---------------------------------------------------------------------------
// Opponent profile 3.

TEST_F(DefenceLayerTest, ProfileThreeLayerOnlyUnderProfileThree) {
  // Only profile 3 turns the layer on; profiles 0, 1, 2 and 4 must leave everything unchanged.
  for (int profile : {0, 1, 2, 3, 4}) {
    const bool on = profile == 3;
    // Under profile 3 a formation job's point moves from x 10 to 6, while a block job keeps 10.
    for (DF_Type type : {DF_Formation, DF_Block}) {
      scene(6, kMid, {-20, 0}, {0, 0}, PM_Their_Free_Kick, profile);
      analyse();
      job(type, -11, {10, 0});
      Vector P;
      const Decision d = RunDecider(
          [&] {
            // The look range is set first, as in the positioning entry, so that a look request
            // counts.
            Agent::mediator.SetViewRange();
            P = positioning().ToPelund(Vector(10, 0));
          },
          false);
      EXPECT_EQ(P, Vector(on && type != DF_Block ? 6 : 10, 0)) << profile << " " << type;
      EXPECT_EQ(!d.looks.empty(), on) << profile << ": a look at the ball";
      // This layer enrols no command in these scenes; its effects are the point and the look.
      EXPECT_TRUE(d.queue.empty()) << profile;
    }

    // 2 takes the left flank's role when their 8 comes inside.
    scene(2, {0.3f, 0.5f}, {-35, 0}, {0, 0}, PM_Their_Free_Kick, profile);
    testsupport::PlaceOpponent(8, Someone({0, 5}));
    analyse();
    job(DF_Formation, -11, {-30, 2});
    EXPECT_EQ(positioning().ToPelund(Vector(-30, 2)), Vector(-30, 2)) << profile;
    EXPECT_FLOAT_EQ(wm::Self.leftness, on ? 0.3f : 0.5f) << profile;
  }
}

TEST_F(DefenceLayerTest, ProfileThreePoints) {
  struct Case {
    int number;
    RoleValues role;
    PlayMode mode;
    Vector me, ball;
    UNum holder;
    Vector point, result;
    const char* what;
  };
  const Case cases[] = {
      {3, kBack, PM_Their_Free_Kick, {-40, 0}, {-20, 5}, 18, {-30, 0}, {-46, -1}, "3 deep while they have it right"},
      {3, kBack, PM_Their_Free_Kick, {-40, 0}, {-20, -5}, 18, {-30, 0}, {-43, -1}, "left: a little higher"},
      {5, kBack, PM_Their_Free_Kick, {-40, 0}, {-20, -5}, 18, {-30, 0}, {-46, -1}, "5 deep while they have it left"},
      {5, kBack, PM_Their_Free_Kick, {-40, 0}, {-20, 5}, 18, {-30, 0}, {-43, 1}, "right: a little higher"},
      {3, kBack, PM_Their_Free_Kick, {-47, 0}, {-20, 5}, 18, {-30, 0}, {-30, 0}, "already behind x -46"},
      {7, kMid, PM_Their_Corner_Kick, {-20, 0}, {-52.5f, 34}, 18, {-30, 0}, {-36, 20}, "7 at their corner"},
      {9, kForward, PM_Their_Free_Kick, {-20, 0}, {-25, 0}, 18, {-30, 0}, {-15, 0}, "a forward no deeper than -15"},
      {2, kBack, PM_Play_On, {-20, 10}, {-10, 0}, 3, {-25, 10}, {-20, 10},
       "3 has the ball: 2 turns upfield where he stands"},
  };
  for (const Case& c : cases) {
    scene(c.number, c.role, c.me, c.ball, c.mode, 3);
    // Their 8 wide right, their 10 and 11 wide left, in every case.
    testsupport::PlaceOpponent(8, Someone({-5, 30}));
    testsupport::PlaceOpponent(10, Someone({-5, -30}));
    testsupport::PlaceOpponent(11, Someone({-5, -30}));
    // Holder 18 is an opponent number, so no team-mate is put on the ball; only the last case has
    // team-mate 3 hold it.
    if (c.holder <= 11) testsupport::PlaceMate(c.holder, Someone(c.ball));
    controllers(c.holder, c.holder);
    analyse();
    job(DF_Formation, -11, c.point);
    Vector P;
    const Decision d = RunDecider([&] { P = positioning().ToPelund(c.point); }, false);
    EXPECT_EQ(P, c.result) << c.what;
    // Only while team-mate 3 holds the ball is a turn enrolled, as turnto at priority 50.
    const bool turns = c.holder == 3;
    ASSERT_EQ(d.queue.size(), turns ? 1u : 0u) << c.what;
    if (turns) {
      EXPECT_EQ(d.queue[0].action, Action_turnto) << c.what;
      EXPECT_FLOAT_EQ(d.queue[0].raw, 50.0f) << c.what;
    }
  }
}

// ---------------------------------------------------------------------------
// The extra layers.

TEST_F(DefenceLayerTest, WideBackHoldsHisLineAgainstAWideHolderUnderProfileTwo) {
  struct Case {
    int profile;
    Vector holder;
    bool moves;
    const char* what;
  };
  const Case cases[] = {
      {2, {-35, 12}, true, "the holder behind me: level with him in x"},
      {2, {-25, 12}, false, "the holder ahead: stay (my own place, nothing to enrol)"},
      {0, {-35, 12}, false, "no profile"},
      {1, {-35, 12}, false, "profile 1"},
      {3, {-35, 12}, false, "profile 3"},
      {4, {-35, 12}, false, "above 3"},
  };
  for (const Case& c : cases) {
    scene(2, kBack, {-30, 5}, c.holder, PM_Play_On, c.profile);
    testsupport::PlaceOpponent(9, Someone(c.holder));
    // The holder is opponent 9, number 20, placed at the case's holder position.
    controllers(20, 20);
    analyse();
    // A block job on the holder with point (-32, 8).
    job(DF_Block, 20, {-32, 8});
    const Decision d = run(&Positioning::Defense1);
    ASSERT_EQ(d.queue.size(), c.moves ? 1u : 0u) << c.what;
    if (c.moves) {
      EXPECT_EQ(d.queue[0].action, Action_goto) << c.what;
      EXPECT_FLOAT_EQ(d.queue[0].raw, 1.5f) << c.what;
      // Level with the holder in x at the agent's own y: (-35, 5) from holder x -35 and self y 5.
      ExpectHeadsFor(d.queue[0], Vector(-35, 5), c.what);
    }
  }
}

TEST_F(DefenceLayerTest, CutInOnAMarkedControllerOnlyOneCycleAhead) {
  // 2 marks opponent 1 (number 12) in front of goal, who will get the ball
  // in c cycles, the agent in m.
  struct Case {
    float c, m;
    bool cuts;
    const char* what;
  };
  // Read together, the cases cut in when his cycles c, counted whole, are at most 2. The agent's m
  // must be more than c, with m - c below c. For example, 2.9 and 3.5 count as 2 and 3 and cut in.
  const Case cases[] = {
      {2, 3, true, "two against three"},       {1, 2, false, "one against two: m - c is not below c"},
      {2, 2, false, "level"},                   {2, 5, false, "three cycles behind"},
      {3, 4, false, "more than two cycles away"}, {2.9f, 3.5f, true, "cycles count whole"},
      {NAN, 3, false, "no figure for him"},
  };
  for (const Case& c : cases) {
    scene(2, kBack, {-45, 3}, {-30, 0});
    // A rolling ball, so PredictPos(2) differs from its position.
    wm::ball.global_vel = Vector(-1, 0);
    Player& him = testsupport::PlaceOpponent(1, Someone({-42, 1}));
    testsupport::SetInterception(him, c.c);
    testsupport::SetInterception(wm::Self, c.m);
    // No holder; opponent 1, number 12, is the most promising controller.
    controllers(-1, 12);
    analyse();
    job(DF_Mark, 12, {-43, 1});
    const Decision d = run(&Positioning::Defense3);
    // The cut-in is the go-to enrolled at priority 8.
    const QueuedCommand* cut = find(d, Action_goto, 8.0f);
    ASSERT_EQ(cut != nullptr, c.cuts) << c.what;
    if (cut) {
      const Vector ball = wm::ball.PredictPos(2);
      // The target x is halfway between the ball's x two cycles ahead and the agent's own x -45,
      // at that ball's y.
      ExpectHeadsFor(*cut, Vector((ball.x - 45) / 2, ball.y), c.what);
    }
  }
}

TEST_F(DefenceLayerTest, CentralBackFillsTheGoalMouth) {
  struct Case {
    Vector ball;
    float raw;  // a back-move enrols itself at 3.0
    const char* what;
  };
  const Case cases[] = {
      {{-38, 4}, 3.0f, "ball ahead on my side, wider than me: back toward the mouth facing the ball"},
      {{-38, -4}, 1.2f, "ball on the other side: a plain move"},
      {{-38, 1}, 1.2f, "ball not wider than me"},
  };
  // Self at (-42, 2). The ball at y 4 is on his side and wider, giving the back move at 3.0. At y
  // -4 or y 1 the plain move at 1.2 is enrolled instead.
  for (const Case& c : cases) {
    scene(3, kBack, {-42, 2}, c.ball);
    analyse();
    job(DF_Formation, -11, {-40, 2});
    const Decision d = run(&Positioning::Defense3);
    ASSERT_EQ(d.queue.size(), 1u) << c.what;
    EXPECT_EQ(d.queue[0].action, Action_goto) << c.what;
    EXPECT_FLOAT_EQ(d.queue[0].raw, c.raw) << c.what;
  }
}

TEST_F(DefenceLayerTest, BlockerStepsLevelWithAHolderOnTheGoalLine) {
  // 2 blocks opponent 9, who holds the ball on the goal line; the agent
  // stands a metre inside him.
  struct Case {
    AngleDeg facing;
    ActionType action;
    float raw;
    const char* what;
  };
  const Case cases[] = {
      {180, Action_CheckPosition, 1.3f, "facing the own goal, the holder behind me: a step"},
      {0, Action_goto, 3.0f, "facing upfield: backwards"},
      {90, Action_none, 0, "facing across: nothing"},
  };
  for (const Case& c : cases) {
    scene(2, kBack, {-46, 13}, {-47.5f, 16});
    testsupport::SetBody(c.facing);
    // The holder at (-47, 15), behind and beside the agent at (-46, 13), the ball past him at
    // (-47.5, 16).
    testsupport::PlaceOpponent(9, Someone({-47, 15}));
    controllers(20, 20);
    analyse();
    job(DF_Block, 20, {-46, 14});
    const Decision d = run(&Positioning::Defense3);
    // Action_none marks the case that must enrol nothing.
    if (c.action == Action_none) {
      EXPECT_TRUE(d.queue.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(d.queue.size(), 1u) << c.what;
    EXPECT_EQ(d.queue[0].action, c.action) << c.what;
    EXPECT_FLOAT_EQ(d.queue[0].raw, c.raw) << c.what;
  }
}

// The same back a step inside a holder who shields the ball on the goal
// line, cycle after cycle, his commands played through the server's motion
// and collisions: he goes round the holder to where a tackle would take the
// ball and is no charge, turns to the ball and stays there. A full dash
// past the point, a turn round, a dash back past it again, for as long as
// the holder waits, is what he must not do.
TEST_F(DefenceLayerTest, BlockerClosesInOnAHolderOnTheGoalLine) {
  struct Case {
    Vector me;
    AngleDeg facing;
    const char* what;
  };
  const Case cases[] = {
      {{-51.0f, -23.0f}, 180, "a metre inside him, facing the goal line"},
      {{-51.4f, -23.0f}, 0, "half a metre inside him, facing upfield"},
      {{-52.3f, -22.8f}, 180, "beyond his x, facing the goal line"},
  };
  // The holder and ball stay fixed for every case; only the blocker's start differs.
  const Vector holder(-52.0f, -24.3f);
  const Vector ball(-52.2f, -25.0f);
  for (const Case& c : cases) {
    scene(4, kBack, c.me, ball);
    testsupport::SimPlayer me(c.me, {}, c.facing);
    // The holder is simulated facing -165 throughout.
    testsupport::SimPlayer him(holder, {}, -165);
    testsupport::StandOff loop;
    for (int cycle = 0; cycle < 40; ++cycle) {
      loop.Place(me, ball);
      testsupport::PlaceOpponent(9, Someone(him.pos).Facing(him.body));
      controllers(20, 20);
      analyse();
      // The block point follows the holder's simulated position each cycle.
      job(DF_Block, 20, him.pos);
      const Decision d = run(&Positioning::Defense3);
      loop.Play(me, him, holder, d.queue.empty() ? nullptr : &d.queue[0]);
    }
    EXPECT_LE(loop.turnRounds, 1) << c.what;
    EXPECT_EQ(loop.collisions, 0) << c.what;
    EXPECT_TRUE(testsupport::TackleAllowed(me, holder, ball)) << c.what;
    EXPECT_LT(AngleDif(me.body, (ball - me.pos).Angle()), 15) << c.what << ": facing the ball";
  }
}

// ---------------------------------------------------------------------------
// Opponent profile 2.

TEST_F(DefenceLayerTest, ProfileTwoMidfieldDropsOntoTheBackLine) {
  scene(6, kMid, {-30, 0}, {-10, 0}, PM_Play_On, 2);
  // The backs' x positions; the deepest, number 3 at x -35, sets the midfielder's drop to (-35, 5)
  // at the job's y.
  const float xs[] = {-30, -35, -28, -33};
  for (int k = 2; k <= 5; ++k) testsupport::PlaceMate(k, Someone({xs[k - 2], 0}));
  analyse();
  job(DF_Formation, -11, {-20, 5});
  const Decision d = run(&Positioning::DoDefendTavoro);
  EXPECT_EQ(positioning().arrangement.df_point, Vector(-35, 5));
  // The layer must not move the team-mates in the world model.
  for (int k = 2; k <= 5; ++k) EXPECT_FLOAT_EQ(wm::MyPlayer(k).pos.x, xs[k - 2]) << k;
  // The drop is enrolled as a defence move at priority 1.1.
  const QueuedCommand* drop = find(d, Action_positioning_defense, 1.1f);
  ASSERT_NE(drop, nullptr);
  ExpectHeadsFor(*drop, Vector(-35, 5));
}

TEST_F(DefenceLayerTest, ProfileTwoRules) {
  struct Case {
    int number;
    RoleValues role;
    Vector me, ball;
    Vector holder;  // opponent 9, the ball controller
    Vector point;
    ActionType action;
    float raw;
    Vector result;
    const char* what;
  };
  const Case cases[] = {
      {7, kMid, {-25, 10}, {-30, 15}, {-32, 18}, {-20, 10}, Action_CheckPosition, 1.3f, {-37, 13},
       "a holder 2 from our 2: 7 drops inside him"},
      {10, kForward, {-10, 0}, {-35, 5}, {-35, 5}, {-10, 0}, Action_CheckPosition, 1.2f, {-20, 0},
       "10 waits at x -20"},
      {9, kForward, {-10, 10}, {-35, 5}, {-35, 5}, {-10, 10}, Action_positioning_defense, 1.2f, {-24, 12},
       "9 at x -24, then beside 10"},
      {11, kForward, {-10, -10}, {-35, 5}, {-35, 5}, {-15, -10}, Action_positioning_defense, 1.2f, {-15, -10},
       "11 on the far side keeps his point"},
  };
  for (const Case& c : cases) {
    scene(c.number, c.role, c.me, c.ball, PM_Play_On, 2);
    // Team-mate 2 at (-32, 20); the first case's holder at (-32, 18) is 2 from him.
    testsupport::PlaceMate(2, Someone({-32, 20}));
    // Team-mate 10 at (-20, 10) in every case but his own, where 10 is the agent.
    if (c.number != 10) testsupport::PlaceMate(10, Someone({-20, 10}));
    testsupport::PlaceOpponent(9, Someone(c.holder));
    controllers(20, 20);
    analyse();
    job(DF_Formation, -11, c.point);
    const Decision d = run(&Positioning::DoDefendTavoro);
    // The rule rewrites the job's point, and the enrolled move must head for that same point.
    EXPECT_EQ(positioning().arrangement.df_point, c.result) << c.what;
    const QueuedCommand* move = find(d, c.action, c.raw);
    ASSERT_NE(move, nullptr) << c.what;
    ExpectHeadsFor(*move, c.result, c.what);
  }
}

// ---------------------------------------------------------------------------
// Opponent profile 1.

TEST_F(DefenceLayerTest, ProfileOneCoversItsNamedForwards) {
  struct Case {
    int number;
    Vector me, ball;
    UNum holder, next;
    DF_Type type;
    UNum defendee;
    Vector point;
    Vector o9, o11;
    ActionType action;
    float raw;
    int times;  // commands of that kind and priority
    Vector target;
    const char* what;
  };
  // Controllers 15, 20 and 22 are their 4, 9 and 11. The 9.2 and 9.3 cases bracket where a second
  // post rule joins the first, and 2 at 9.3 means both rules enrolled.
  const Case cases[] = {
      {2, {-30, 20}, {-20, 10}, 15, 15, DF_Block, 15, {-28, 15}, {0, -30}, {-33, 25}, Action_CheckPosition, 2.1f, 1,
       {-36, 25}, "rule of 2 blocking: goal-side of their 11, level with him"},
      {2, {-30, 20}, {-20, 10}, 15, 15, DF_Block, 15, {-28, 15}, {0, -30}, {-33, 22}, Action_CheckPosition, 2.1f, 1,
       {-36, 20}, "their 11 within 4 across: goal-side at my own y"},
      {2, {-30, 20}, {-20, 10}, 22, 22, DF_Block, 15, {-28, 15}, {0, -30}, {-33, 25}, Action_CheckPosition, 2.1f, 0,
       {}, "their 11 is the controller: not this rule"},
      {2, {-30, 12}, {-35, 9.2f}, 22, 22, DF_Formation, -11, {-30, 10}, {0, -30}, {-35, 9.2f}, Action_CheckPosition,
       1.1f, 1, {-47, 9.5f}, "their 11 on the ball at y 9.2: only the rule that allows 9.2 sends me to the post"},
      {2, {-30, 12}, {-35, 9.3f}, 22, 22, DF_Formation, -11, {-30, 10}, {0, -30}, {-35, 9.3f}, Action_CheckPosition,
       1.1f, 2, {-47, 9.2f}, "at 9.3 both post rules"},
      {2, {-30, 20}, {-20, 10}, 15, 15, DF_Block, 15, {-28, 15}, {0, -30}, {-57, 25}, Action_CheckPosition, 2.1f, 0,
       {}, "a target off the pitch: nothing enrolled"},
      {4, {-20, -10}, {-30, 0}, 20, 20, DF_Formation, -11, {-25, -12}, {-25, -5}, {0, 30}, Action_CheckPosition,
       1.05f, 1, {-25, -5}, "their 9 on the ball inside 4: level with him"},
  };
  for (const Case& c : cases) {
    scene(c.number, kBack, c.me, c.ball, PM_Play_On, 1);
    // Their 4 at (-10, 0) and 10 at (0, 0) are fixed; 9 and 11 move per case.
    testsupport::PlaceOpponent(4, Someone({-10, 0}));
    testsupport::PlaceOpponent(9, Someone(c.o9));
    testsupport::PlaceOpponent(10, Someone({0, 0}));
    testsupport::PlaceOpponent(11, Someone(c.o11));
    controllers(c.holder, c.next);
    analyse();
    job(c.type, c.defendee, c.point);
    const Decision d = run(&Positioning::Roboballextra);
    EXPECT_EQ(count(d, c.action, c.raw), c.times) << c.what;
    const QueuedCommand* move = find(d, c.action, c.raw);
    // find returns the first matching command, so with two post rules the first one must head for
    // the target.
    if (move && c.times > 0) ExpectHeadsFor(*move, c.target, c.what);
  }
}

// The uncalled layer of the wide midfielders: number 7 behind a wide ball
// on his side, marking someone else than the controller, takes the first
// free opponent near the ball after the nearest one. Number 8 mirrors him.
TEST_F(DefenceLayerTest, WideMidfielderTakesTheFreeOpponentNearTheBall) {
  struct Case {
    int number;
    Vector me;
    UNum holder;
    DF_Type type;
    Vector defendee, point;
    bool mate6Marks;  // a team-mate stands by opponent 4
    bool moves;
    Vector target;
    const char* what;
  };
  const Case cases[] = {
      {7, {-25, 22}, -1, DF_Mark, {-24, 15}, {-30, 15}, false, true, {-28, 19}, "the second nearest is free"},
      {8, {-25, 22}, -1, DF_Mark, {-24, 15}, {-30, 15}, false, true, {-28, 19}, "8 on the other wing"},
      {7, {-25, 22}, -1, DF_Mark, {-24, 15}, {-30, 15}, true, true, {-30, 10}, "a marked one is passed over"},
      {7, {-25, 22}, -1, DF_Mark, {-35, 15}, {-30, 15}, false, false, {}, "defendee deep, point behind me"},
      {7, {-25, 22}, -1, DF_Mark, {-35, 15}, {-20, 15}, false, true, {-28, 19}, "defendee deep, point ahead"},
      {7, {-25, 22}, 16, DF_Mark, {-24, 15}, {-30, 15}, false, false, {}, "he marks the controller"},
      {7, {-19, 22}, -1, DF_Mark, {-24, 15}, {-30, 15}, false, false, {}, "not deep enough"},
      {7, {-25, 22}, -1, DF_Formation, {-24, 15}, {-30, 15}, false, false, {}, "no mark job"},
  };
  for (const Case& c : cases) {
    // Number 8 plays the same scene on his wing (y mirrored).
    const float side = c.number == 8 ? -1.0f : 1.0f;
    // Mirrors y for number 8, so one table serves both wings.
    const auto at = [side](Vector v) { return Vector(v.x, side * v.y); };
    scene(c.number, kMid, at(c.me), at({-15, 25}));
    // Opponent 3 stands next to the ball, so opponent 4 at (-28, 19) is the next nearest and the
    // expected target. When team-mate 6 stands by opponent 4, opponent 6 at (-30, 10) is taken
    // instead.
    testsupport::PlaceOpponent(3, Someone(at({-15, 26})));
    testsupport::PlaceOpponent(4, Someone(at({-28, 19})));
    testsupport::PlaceOpponent(5, Someone(at(c.defendee)));
    testsupport::PlaceOpponent(6, Someone(at({-30, 10})));
    if (c.mate6Marks) testsupport::PlaceMate(6, Someone(at({-28, 20.5f})));
    controllers(c.holder, c.holder);
    analyse();
    // The job's defendee 16 is opponent 5, placed at the case's defendee position.
    job(c.type, 16, at(c.point));
    const Decision d = run(&Positioning::DoDefendPostion7_8);
    // The layer's move is a check-position at priority 2.0, enrolled once or not at all.
    ASSERT_EQ(count(d, Action_CheckPosition, 2.0f), c.moves ? 1 : 0) << c.what;
    if (c.moves) ExpectHeadsFor(*find(d, Action_CheckPosition, 2.0f), at(c.target), c.what);
  }
}

// The uncalled fuller form of the back line's adjustment.
TEST_F(DefenceLayerTest, FullerAdjustmentOfTheBackLine) {
  struct Case {
    int number;
    PlayMode mode;
    int profile;
    float stamina;
    Vector me, ball, P;
    DF_Type type;
    bool markHeld;  // mate 5's latest plan marked the same opponent
    Vector result;
    const char* what;
  };
  const Case cases[] = {
      {3, PM_Their_Kick_In, 0, 8000, {-20, 5}, {-10, 34}, {-12, 26}, DF_Formation, false, {-20, 5},
       "kick-in, point near the ball: my own position"},
      {4, PM_Their_Kick_In, 1, 3500, {-20, -5}, {-10, 34}, {-20, 0}, DF_Formation, false, {-12, 28},
       "profile 1 kick-in: onto their 9"},
      {4, PM_Their_Kick_In, 1, 3000, {-20, -5}, {-10, 34}, {-20, 0}, DF_Formation, false, {-20, 0},
       "profile 1 kick-in, tired: the point stays"},
      {4, PM_Their_Kick_In, 0, 3500, {-20, -5}, {-10, 34}, {-20, 0}, DF_Formation, false, {-20, 0},
       "kick-in, no profile: the point stays"},
      {3, PM_Play_On, 0, 8000, {-20, 5}, {-10, 10}, {-18, 9}, DF_Mark, true, {-9999, 0},
       "mark another defender planned: back to the formation point"},
      {3, PM_Play_On, 0, 8000, {-20, 5}, {-10, 10}, {-18, 9}, DF_Mark, false, {-18, 9}, "a mark of my own"},
      {2, PM_Play_On, 0, 8000, {-25, 10}, {-35, 5}, {-30, 3}, DF_Formation, false, {-40, 7.5f},
       "2, ball deep on his side: near post"},
      {2, PM_Play_On, 0, 8000, {-25, 10}, {-35, -5}, {-30, 3}, DF_Formation, false, {-40, 12},
       "2, ball deep on the far side: wider"},
      {4, PM_Play_On, 0, 8000, {-25, -10}, {-35, 5}, {-30, 3}, DF_Formation, false, {-40, -12},
       "4, ball deep on the far side: wider"},
      {2, PM_Play_On, 0, 8000, {-35, 10}, {-35, 5}, {-30, 3}, DF_Formation, false, {-30, 3}, "2 too deep already"},
  };
  for (const Case& c : cases) {
    scene(c.number, kBack, c.me, c.ball, c.mode, c.profile);
    // Their 9 at (-12, 28), the profile 1 kick-in target; their 5, number 16, at (-17, 9), the
    // defendee of every job here.
    testsupport::PlaceOpponent(9, Someone({-12, 28}));
    testsupport::PlaceOpponent(5, Someone({-17, 9}));
    testsupport::SetStamina(c.stamina, wm::situation.CurrentTime);
    controllers(-1, -1);
    analyse();
    job(c.type, 16, c.P);
    Positioning& pos = positioning();
    // Agent 5's latest plan marks 16, the same opponent, or 17.
    pos.lastdefendee[5 - 2][0] = testsupport::HandMadeJob(5, c.markHeld ? 16 : 17, DF_Mark);
    // All three flags start true, so the checks see which ones the call leaves set.
    pos.flag11 = pos.flag2 = pos.flag3 = true;
    Vector result;
    RunDecider([&] { result = pos.Ajust_Defense_Formation_new(c.P); }, false);
    // The formation point of the plain networks is at y 0 for every back.
    if (c.result.x == -9999) {
      EXPECT_FLOAT_EQ(result.y, 0) << c.what;
      EXPECT_TRUE(pos.flag2) << c.what;
    } else {
      EXPECT_FLOAT_EQ(result.x, c.result.x) << c.what;
      EXPECT_FLOAT_EQ(result.y, c.result.y) << c.what;
    }
    // flag11 stays set only under profile 1 with stamina above 3200; the 3500 and 3000 cases
    // bracket that.
    EXPECT_EQ(pos.flag11, c.profile == 1 && c.stamina > 3200) << c.what;
  }
}

// The layers follow the opponent profile in the positioning entry: number 6
// in front of his goal with opponent 9 on the ball there.
TEST_F(DefenceLayerTest, LayersFollowTheOpponentProfile) {
  for (int profile : {0, 1, 2, 3, 4}) {
    scene(6, kMid, {-34, 5}, {-40, 10}, PM_Play_On, profile);
    // The backs across the box at y -7.5, -2.5, 2.5 and 7.5 for numbers 2 to 5.
    for (int k = 2; k <= 5; ++k) testsupport::PlaceMate(k, Someone({-38, 5.0f * k - 17.5f}).Role(0.3f, 0.5f));
    controllers(20, 20);
    analyse();
    wm::situation.IsAttack = false;
    const Decision d = RunDecider(
        [] {
          Agent::mediator.SetViewRange();
          positioning().Position();
        },
        false);
    // ASSERT in the loop ends the remaining profiles if the job type differs.
    ASSERT_EQ(positioning().arrangement.df_type, DF_Formation) << profile;
    // Each profile leaves its own mark: a check-position at 1.3 for profile 1, a defence move at
    // 1.6 for 2, a look request for 3; 0 and 4 show none.
    EXPECT_EQ(find(d, Action_CheckPosition, 1.3f) != nullptr, profile == 1)
        << profile << ": the goal mouth against profile 1";
    EXPECT_EQ(find(d, Action_positioning_defense, 1.6f) != nullptr, profile == 2)
        << profile << ": the midfield behind the ball against profile 2";
    EXPECT_EQ(!d.looks.empty(), profile == 3) << profile << ": the ball watched against profile 3";
  }
}

// ---------------------------------------------------------------------------
// The opponents' goal kick.

TEST_F(DefenceLayerTest, GoalKickWaitingAndTheRunForTheBall) {
  constexpr RoleValues kLeftForward{0.9f, 0.8f}, kRightForward{0.9f, 0.2f}, kRightMid{0.6f, 0.2f};
  struct Case {
    int number;
    RoleValues role;
    int profile;
    Vector me, ball;
    bool free;
    bool acts;
    CMDType type;  // of the one command enrolled
    Vector target;
    const char* what;
  };
  const Case cases[] = {
      {6, kForward, 0, {30, 0}, {47, 9}, false, false, CMD_none, {}, "number 6: not his"},
      {7, kRightMid, 3, {30, 0}, {47, -9}, false, false, CMD_none, {}, "profile 3 keeps 7 and 8 out"},
      {9, kRightForward, 3, {30, 0}, {47, -9}, false, true, CMD_turn, {36, -5}, "profile 3: 9 still waits"},
      {9, kRightForward, 4, {30, 0}, {47, -9}, false, true, CMD_turn, {36, -5}, "profile above 3: as none"},
      {9, kLeftForward, 0, {30, 0}, {47, 0}, false, true, CMD_turn, {36, 5}, "ball at y 0: the rows for y >= 0"},
      {9, kLeftForward, 0, {30, 0}, {47, 9}, true, true, CMD_turn, {36, 5}, "free on the goal-area corner: not kicked"},
      {9, kRightForward, 0, {36, -4.2f}, {47, -9}, false, true, CMD_turn, {}, "0.8 from his point: faces the ball"},
      {9, kRightForward, 0, {36, -3.8f}, {47, -9}, false, true, CMD_turn, {36, -5}, "1.2 away: goes there"},
      {7, kRightMid, 0, {30, 0}, {47, -9}, false, true, CMD_turn, {35, 17}, "the right midfielder across the pitch"},
      {7, kRightMid, 0, {30, 0}, {47, 9}, false, false, CMD_none, {}, "ball right: no row for him"},
      {9, kMid, 0, {30, 0}, {47, 9}, false, false, CMD_none, {}, "a central midfielder waits nowhere"},
  };
  for (const Case& c : cases) {
    scene(c.number, c.role, c.me, c.ball, PM_Their_Goal_Kick, c.profile);
    wm::situation.BallFree = c.free;
    // The enrolled move must carry this standing request type.
    positioning().actiontype = Action_positioning_offense;
    analyse();
    bool acted = false;
    // The return value says whether the layer acted; it must agree with whether a command was
    // enrolled.
    const Decision d = RunDecider([&] { acted = positioning().Adjustheirgoalkick(); }, false);
    EXPECT_EQ(acted, c.acts) << c.what;
    ASSERT_EQ(d.queue.size(), c.acts ? 1u : 0u) << c.what;
    if (!c.acts) continue;
    EXPECT_EQ(d.queue[0].action, Action_positioning_offense) << c.what << ": the standing request's type";
    EXPECT_FLOAT_EQ(d.queue[0].raw, 3.0f) << c.what;
    // An empty target marks the cases where the agent already stands on his point and only turns
    // to the ball.
    if (c.target == Vector()) {
      ExpectHeadsFor(d.queue[0], c.ball, c.what);  // the turn to the ball
    } else {
      ExpectHeadsFor(d.queue[0], c.target, c.what);
    }
  }
}

TEST_F(DefenceLayerTest, GoalKickTakenTheNearestGoesAndTheBallGoesBackAtTheirGoal) {
  struct Case {
    RoleValues role;
    Vector me;
    Vector ball;
    bool kickable;
    Vector interception;
    Vector mate;  // the only team-mate in sight
    ActionType action;
    Vector target;
    const char* what;
  };
  const Case cases[] = {
      {kForward, {37, 0}, {37.5f, 0}, true, {}, {0, 30}, Action_pass, {34, 0}, "beyond 36.4: back toward the middle"},
      {kForward, {30, 5}, {30.5f, 5}, true, {}, {0, 30}, Action_pass, {52, -6}, "a forward on the right: far post"},
      {{0.6f, 0.2f}, {30, 5}, {30.5f, 5}, true, {}, {0, 30}, Action_pass, {52, 6}, "a midfielder: near post"},
      {kForward, {30, 0}, {45, 9}, false, {34, 8}, {0, 30}, Action_positioning_defense, {34, 8},
       "the ball kicked and free: the nearest runs to his interception point"},
      {kForward, {30, 0}, {45, 9}, false, {34, 8}, {35, 8}, Action_none, {}, "a team-mate nearer"},
      {kForward, {30, 0}, {40, 5}, false, {38, 5}, {0, 30}, Action_positioning_defense, {36, 5},
       "a point inside their area: where the ball comes out of it"},
  };
  for (const Case& c : cases) {
    scene(9, c.role, c.me, c.ball, PM_Their_Goal_Kick);
    wm::situation.BallFree = true;
    // The ball rolls toward our goal at one metre a cycle.
    wm::ball.global_vel = Vector(-1, 0);
    testsupport::SetBallKickable(c.kickable);
    // The agent's interception in 5 cycles at the case's point.
    testsupport::SetInterception(wm::Self, 5, c.interception);
    // Team-mate 10 is the only other player seen; at (35, 8) he is nearer the interception point
    // than the agent.
    testsupport::PlaceMate(10, Someone(c.mate));
    analyse();
    bool acted = false;
    const Decision d = RunDecider([&] { acted = positioning().Adjustheirgoalkick(); }, false);
    EXPECT_EQ(acted, c.action != Action_none) << c.what;
    if (c.action == Action_none) {
      EXPECT_TRUE(d.queue.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(d.queue.size(), 1u) << c.what;
    EXPECT_EQ(d.queue[0].action, c.action) << c.what;
    if (c.action == Action_pass) {
      // The kick that the obstacle-avoiding planner fills for that aim.
      Command expected;
      // The expected kick is built by the same planner call with power 2.7 toward the target, so
      // type, power and angle must match it exactly.
      Skill::kick.oakick(2.7f, (c.target - c.me).Angle(), expected, KK_slow);
      EXPECT_EQ(d.queue[0].type, expected.GetCMDType()) << c.what;
      EXPECT_FLOAT_EQ(d.queue[0].power, expected.GetPower()) << c.what;
      EXPECT_FLOAT_EQ(d.queue[0].angle, expected.angle) << c.what;
    } else {
      EXPECT_FLOAT_EQ(d.queue[0].raw, 3.0f) << c.what;
      ExpectHeadsFor(d.queue[0], c.target, c.what);
    }
  }
}

}  // namespace
