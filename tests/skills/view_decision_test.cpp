// The view decision of a cycle: which looks it raises by the best command's
// action, by play mode for the goalkeeper, with the clock stopped and at
// restarts, and what comes of them in the mediation.
#include "skills/visual_system.h"

#include "skills/gt_speed_utils.h"
#include "tests/skills/view_decision_scene.h"
#include "tests/support/test_paths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <new>

namespace {

using viewtest::ExpectSame;
using viewtest::kNow;

// Degrees per radian. It turns the results of atan2 and asin into the degree angles the looks use.
constexpr float kDeg = 57.2958f;

using Patterns = std::function<void(VisualSystem&)>;

// Where a case stands: numbers, role, positions, the cycle.
struct Place {
  // The agent's own number, passed to ResetScene.
  UNum number = 7;
  // Written into ClientParam::Number. Cases set it apart from number to show which of the two a
  // branch reads: the interception corner cases go by the own number, and the goal-kick side looks
  // go by the configured one.
  int configured = 7;
  // The cases treat 0.8 as a forward, 0.75 and 0.6 as midfielders and 0.3 as a back.
  float attackness = 0.6f;  // a midfielder
  Vector me = Vector(0, 0);
  Vector ball = Vector(20, 10);
  // Passed to PlaceBall. A confidence of 0.3 sets off the ball search, and 0.89 or 0.91 select the
  // ball-unsure branches.
  float ball_conf = 1.0f;
  // Cases pick 99 (a multiple of three), 100 (even) or 101 (odd) to reach the looks that depend on
  // the cycle.
  Time cycle = kNow;
  AngleDeg facing = 0;
  // Written into Perceptron::TheirTeamid.
  int profile = 0;  // the opponent profile
};

// One row of a table: a label, the best command's action, where the case stands and the looks the
// decision is expected to raise.
struct Case {
  const char* what;
  ActionType best;
  Place place;
  Patterns patterns;
};

// A field player in play: every direction half seen, the ball's path to be
// confirmed at 10 degrees, an observed back ahead of the agent and a near
// opponent behind it (the one it marks), so that player looks show.
class ViewDecision : public viewtest::ViewDecisionScene {
 protected:
  void TearDown() override {
    // Arrange sets the defendee on a shared static, so it is reset here to keep it from reaching
    // later tests.
    Agent::positioning.arrangement.defendee = -1;
    ViewDecisionScene::TearDown();
  }

  // A fresh world for each case.
  void Arrange(const Place& p) {
    // Drops the state saved by the previous case, so that the Decide and Expect that follow both
    // start from this freshly arranged world.
    NextCase();
    testsupport::ResetScene(p.number, p.cycle);
    wm::situation.playmode = PM_Play_On;
    Perceptron::TheirTeamid = p.profile;
    wm::ball.set_speed_param(ServerParam::ball_speed_max, ServerParam::ball_decay);
    wm::ball.set_conf_param(ClientParam::conf_max, ClientParam::conf_decay, ClientParam::min_ball_valid_conf);
    ClientParam::Number = p.configured;
    wm::Self.attackness = p.attackness;
    SetCycle(p.cycle);
    testsupport::SetBody(p.facing);
    testsupport::SetAllDirConf(0.5f);
    vs.Reset();
    // Set after vs.Reset so the reset cannot overwrite it before the decision runs.
    vs.ITconfirmagl = 10;
    wm::situation.waitTime = 100;  // long after kick-off
    testsupport::PlaceSelf(p.me);
    testsupport::PlaceBall(p.ball, p.ball_conf);
    // Team-mate 8, or team-mate 6 when the agent itself is number 8, so the mate is never the
    // agent. It stands ahead and to the right with the attackness of a back.
    seen(wm::MyPlayer(p.number == 8 ? 6 : 8), p.me + Vector(10, -10), 0.6f).attackness = 0.3f;
    seen(wm::TheirPlayer(3), p.me + Vector(-8, 6), 0.7f);
    Agent::positioning.arrangement.defendee = 14;
    // Called after every placement so that the surroundings reflect all of them.
    wm::FieldInfo.SetArounds();
  }

  // Runs the decision, then the preparation followed by the case's patterns, both from the same
  // saved state, and compares looks, commands and width.
  void Check(const Case& c) {
    Arrange(c.place);
    const viewtest::Outcome got = Decide(c.best);
    const viewtest::Outcome want = Expect(c.best, [&] { c.patterns(vs); });
    ExpectSame(got, want, c.what);
  }

  static Player& seen(Player& p, const Vector& at, float conf) {
    testsupport::PlacePlayer(p, at, conf);
    // Dated two cycles back, so the player counts as observed but not as part of this cycle's
    // sight.
    p.original_postime = wm::situation.CurrentTime - 2;
    p.update_seen_time = p.original_postime;
    return p;
  }
};

// Nothing beyond what the preparation itself raises.
const Patterns kNothing = [](VisualSystem&) {};

TEST_F(ViewDecision, BallAndBodyActionsLookByTheirRow) {
  const Patterns pass = [](VisualSystem& v) { v.DoPassLook(1); };
  const Patterns step = [](VisualSystem& v) { v.DoSeekLMRBaseFace(1); };
  const Patterns ball = [](VisualSystem& v) { v.DoLookBall(1); };
  // The robbing cases put the ball at (3, 1), close to the agent at the origin, where the ball
  // look shows.
  const Place near_ball{.ball = {3, 1}};
  const Case cases[] = {
      {"pass", Action_pass, {}, pass},
      {"shoot", Action_shoot, {}, pass},
      {"dribble", Action_dribble, {}, pass},
      {"fast dribble", Action_fastdribble, {}, pass},
      {"smart kick", Action_smartkick, {}, pass},
      {"wait for a pass", Action_passwait, {}, step},
      {"hold the ball", Action_holdball, {}, step},
      {"avoid an opponent", Action_avoidenemy, {}, step},
      {"clear", Action_clear, {}, step},
      {"rob the ball", Action_robball, near_ball, ball},
      {"rob while intercepting", Action_interception_robball, near_ball, ball},
      {"tackle: no row", Action_tackle, {}, kNothing},
      {"turn: no row", Action_turnto, {}, kNothing},
      {"press: no row", Action_press, {}, kNothing},
      {"set-play positioning: no row", Action_positioning_setplay, {}, kNothing},
      {"other: no row", Action_other, {}, kNothing},
  };
  for (const auto& c : cases) Check(c);
}

// The step scan and the extended interception look depend on a forward's x against 30 and the
// ball's x against 20. Numbers 2 and 4 deep in a corner look at the ball on odd cycles and add
// nothing on even cycles. An x of -45 already counts as outside the corner, and only the own
// number matters here.
TEST_F(ViewDecision, InterceptionLooksByRoleNumberAndCorner) {
  const Patterns step = [](VisualSystem& v) { v.DoSeekLMRBaseFace(1); };
  const Patterns extend = [](VisualSystem& v) { v.DoExtendITLook(1); };
  const Patterns ball = [](VisualSystem& v) { v.DoLookBall(2); };
  const Case cases[] = {
      {"forward, the ball deep in the own half", Action_interception, {.attackness = 0.8f, .ball = {-10, 5}}, step},
      {"forward beyond 30, the ball short of 20", Action_interception,
       {.attackness = 0.8f, .me = {31, 0}, .ball = {19, 5}}, step},
      {"forward beyond 30, the ball at 20", Action_interception,
       {.attackness = 0.8f, .me = {31, 0}, .ball = {20, 5}}, extend},
      {"number 2 in the corner, odd cycle", Action_interception,
       {.number = 2, .me = {-46, -24}, .ball = {-30, -10}, .cycle = 101}, ball},
      {"number 2 in the corner, even cycle", Action_interception,
       {.number = 2, .me = {-46, -24}, .ball = {-30, -10}, .cycle = 100}, kNothing},
      {"number 4 in the far corner, odd cycle", Action_interception,
       {.number = 4, .me = {45.3f, 23}, .ball = {30, 10}, .cycle = 101}, ball},
      {"number 2 just out of the corner", Action_interception,
       {.number = 2, .me = {-45, -24}, .ball = {-30, -10}, .cycle = 101}, extend},
      {"number 3 in the corner", Action_interception,
       {.number = 3, .me = {-46, -24}, .ball = {-30, -10}, .cycle = 101}, extend},
      {"configured 2 but own number 3", Action_interception,
       {.number = 3, .configured = 2, .me = {-46, -24}, .ball = {-30, -10}, .cycle = 101}, extend},
  };
  for (const auto& c : cases) Check(c);
}

TEST_F(ViewDecision, PositionCheckLooksThenTheUnknownControllerAndTheCorner) {
  const Patterns step = [](VisualSystem& v) { v.DoSeekLMRBaseFace(1); };
  const Patterns offside = [](VisualSystem& v) { v.DoOffsideLook(1); };
  const Patterns ahead = [](VisualSystem& v) { v.DoSeek0_p30_n30(1, 0); };
  const Case cases[] = {
      {"forward in front of the goal, the ball in their half", Action_CheckPosition,
       {.attackness = 0.8f, .me = {29, 0}, .ball = {35, 5}}, step},
      {"forward in front of the goal, the ball at the centre line", Action_CheckPosition,
       {.number = 10, .attackness = 0.8f, .me = {29, 0}, .ball = {0, 5}}, offside},
      {"midfielder", Action_CheckPosition, {.number = 10, .attackness = 0.75f, .me = {30, 0}, .ball = {20, 5}}, offside},
      {"back", Action_CheckPosition, {.attackness = 0.3f, .me = {36, 0}, .ball = {40, 5}}, ahead},
      {"back in the corner, odd cycle", Action_CheckPosition,
       {.attackness = 0.3f, .me = {-46, 24}, .ball = {-30, 10}, .cycle = 101},
       [](VisualSystem& v) { v.DoLookBall(5.1f); }},
      {"back in the corner, even cycle", Action_CheckPosition,
       {.attackness = 0.3f, .me = {-46, 24}, .ball = {-30, 10}, .cycle = 100}, kNothing},
      {"midfielder in the corner, odd cycle", Action_CheckPosition,
       {.attackness = 0.75f, .me = {-46, 24}, .ball = {-30, 10}, .cycle = 101}, offside},
  };
  for (const auto& c : cases) Check(c);

  // A forward whose ball came back from a team-mate ahead of it looks at
  // the ball; from a team-mate behind it watches the offside line.
  struct Back { float mate_x; const char* what; };
  // The agent stands at x 10. A mate at x 15 is ahead of it and leads to a ball look at 2; a mate
  // at x 5 is behind it and leads to the offside look.
  for (const Back b : {Back{15, "back from a team-mate ahead"}, Back{5, "from a team-mate behind"}}) {
    Arrange({.number = 10, .attackness = 0.8f, .me = {10, 0}, .ball = {0, 5}});
    Player& mate = seen(wm::MyPlayer(9), Vector(b.mate_x, -5), 0.9f);
    mate.set_side(Side_My);
    // Names mate 9 as the last ball controller, so the branch that checks where the ball came from
    // is taken.
    wm::situation.lastballinfo[0].lastballcontroller = 9;
    ExpectSame(Decide(Action_CheckPosition), Expect(Action_CheckPosition, [&] {
                 b.mate_x > 10 ? vs.DoLookBall(2) : vs.DoOffsideLook(1);
               }),
               b.what);
  }

  // No controller known: the step scan at 5 follows whatever ran.
  for (bool promising : {true, false}) {
    Arrange({.attackness = 0.3f, .me = {36, 0}, .ball = {40, 5}});
    (promising ? wm::situation.most_promising_controller : wm::situation.ballcontroller) = -1;
    ExpectSame(Decide(Action_CheckPosition), Expect(Action_CheckPosition, [&] {
                 vs.DoSeek0_p30_n30(1, 0);
                 vs.DoSeekLMRBaseFace(5);
               }),
               promising ? "no promising controller" : "no ball controller");
  }
}

// A y of -10 against -9 marks the left-side edge for number 11. The configured 11 with own number
// 6 shows that the own number decides, and number 10 beyond x 36 gets no look.
TEST_F(ViewDecision, OffensiveLooksByForwardsNumberAndSide) {
  const Patterns side = [](VisualSystem& v) { v.DoSeekLR(1); };
  const Patterns offside = [](VisualSystem& v) { v.DoOffsideLook(1); };
  // Every third cycle, so the side look shows.
  const Case cases[] = {
      {"11 on the left, the ball on the right", Action_positioning_offense,
       {.number = 11, .attackness = 0.8f, .me = {10, -10}, .ball = {25, 15}, .cycle = 99}, side},
      {"8 on the left, the ball on the right", Action_positioning_offside,
       {.number = 8, .attackness = 0.8f, .me = {10, -10}, .ball = {25, 15}, .cycle = 99}, side},
      {"11 not far enough left", Action_positioning_offense,
       {.number = 11, .attackness = 0.8f, .me = {10, -9}, .ball = {25, 15}, .cycle = 99}, kNothing},
      {"configured 11, own number 6", Action_positioning_offense,
       {.number = 6, .configured = 11, .attackness = 0.8f, .me = {10, -10}, .ball = {25, 15}, .cycle = 99},
       kNothing},
      {"near the offside line", Action_positioning_offense,
       {.number = 6, .attackness = 0.8f, .me = {23, 0}, .ball = {25, 1}, .cycle = 99}, side},
      {"9 on the right, the ball on the left", Action_positioning_offense,
       {.number = 9, .attackness = 0.8f, .me = {10, 10}, .ball = {25, -15}, .cycle = 99}, side},
      {"7 on the right, the ball on the left", Action_positioning_offense,
       {.number = 7, .attackness = 0.8f, .me = {10, 10}, .ball = {25, -15}, .cycle = 99}, side},
      {"10, the ball wide", Action_positioning_offense,
       {.number = 10, .attackness = 0.8f, .me = {10, 0}, .ball = {25, 14}, .cycle = 99}, side},
      {"10 beyond 36", Action_positioning_offense,
       {.number = 10, .attackness = 0.8f, .me = {36, 0}, .ball = {45, 14}, .cycle = 99}, kNothing},
      {"midfielder, the ball ahead on the right", Action_positioning_offense,
       {.attackness = 0.75f, .me = {30, 0}, .ball = {35, 5}, .cycle = 99},
       [](VisualSystem& v) { v.DoSeekaheadLeft(1, 0); }},
      {"midfielder, the ball ahead on the left", Action_positioning_offense,
       {.attackness = 0.75f, .me = {30, 0}, .ball = {35, -5}, .cycle = 99},
       [](VisualSystem& v) { v.DoSeekaheadRight(1, 0); }},
      {"midfielder 10 ahead of the ball", Action_positioning_offense,
       {.number = 10, .attackness = 0.75f, .me = {30, 0}, .ball = {25, 0}, .cycle = 99}, offside},
  };
  for (const auto& c : cases) Check(c);
}

// A forward sure of the ball scans stepwise. A midfielder unsure of it (0.91) looks at the ball at
// 0.9. A back alternates by cycle: on cycle 99, a multiple of three, it uses the first defend
// look, and on cycle 100 the side look.
TEST_F(ViewDecision, DefensiveLooksByRoleProfileAndCycle) {
  const Case cases[] = {
      {"forward, the ball sure", Action_positioning_defense, {.attackness = 0.8f},
       [](VisualSystem& v) { v.DoSeekLMRBaseFace(1); }},
      {"midfielder, the ball unsure", Action_positioning_defense, {.ball_conf = 0.91f},
       [](VisualSystem& v) { v.DoLookBall(0.9f); }},
      {"back, third cycle", Action_positioning_defense, {.attackness = 0.3f, .cycle = 99},
       [](VisualSystem& v) { v.DoDefendLook1(1); }},
      {"back, other cycle", Action_positioning_defense, {.attackness = 0.3f, .cycle = 100},
       [](VisualSystem& v) { v.DoSeekLR(1); }},
  };
  for (const auto& c : cases) Check(c);

  // Against opponent profile 2 a midfielder watches more, then as usual.
  const Case profile2[] = {
      {"ball at -40, third and odd cycle", Action_positioning_defense,
       {.me = {-20, 0}, .ball = {-40, 5}, .cycle = 99, .profile = 2},
       [](VisualSystem& v) {
         // Cycle 99 is both a multiple of three and odd, so the defend look, the ball look and the
         // side look all come before the usual step scan.
         v.DoDefendLook1(1);
         v.DoLookBall(1.3f);
         v.DoSeekLR(1.1f);
         v.DoSeekLMRBaseFace(1);
       }},
      {"ball at -40, even cycle", Action_positioning_defense,
       {.me = {-20, 0}, .ball = {-40, 5}, .cycle = 100, .profile = 2},
       [](VisualSystem& v) {
         // On an even cycle the defend and side looks drop out, and two ball looks at different
         // weights come before the step scan.
         v.DoLookBall(1.3f);
         v.DoLookBall(1.15f);
         v.DoSeekLMRBaseFace(1);
       }},
      {"agent behind -36", Action_positioning_defense,
       {.me = {-37, 0}, .ball = {-20, 5}, .cycle = 100, .profile = 2},
       [](VisualSystem& v) { v.DoSeekLMRBaseFace(1); }},
  };
  for (const auto& c : profile2) Check(c);
  // The same place and cycle against profile 3 gives only the usual step scan, so the extra looks
  // belong to profile 2 alone.
  Check({"profile 3: the usual", Action_positioning_defense,
         {.me = {-20, 0}, .ball = {-40, 5}, .cycle = 99, .profile = 3},
         [](VisualSystem& v) { v.DoSeekLMRBaseFace(1); }});
}

// When blocking, the agent's x against the ball's x chooses between the step scan and the side
// look before the ball look. When marking, a back that is unsure of the ball looks at it first.
// When idle near their goal, the agent turns to face 0 before scanning. When going somewhere, the
// cycle or a y of 11 picks the look.
TEST_F(ViewDecision, BlockingMarkingIdleAndGoingLooks) {
  const Case cases[] = {
      {"blocking ahead of the ball", Action_positioning_block, {.me = {10, 0}, .ball = {4, 0}},
       [](VisualSystem& v) {
         v.DoSeekLMRBaseFace(1);
         v.DoLookBall(1);
       }},
      {"blocking far behind the ball", Action_positioning_block, {.ball = {16, 0}, .cycle = 99},
       [](VisualSystem& v) {
         v.DoSeekLR(1);
         v.DoLookBall(1);
       }},
      {"blocking behind the ball", Action_positioning_block, {.ball = {10, 0}},
       [](VisualSystem& v) { v.DoLookBall(1); }},
      {"marking as a back, the ball unsure in the own half", Action_positioning_mark,
       {.attackness = 0.3f, .me = {-20, 0}, .ball = {-10, 0}, .ball_conf = 0.89f},
       [](VisualSystem& v) {
         v.DoLookBall(2);
         v.DoDefendLook1(1);
       }},
      {"marking, the ball sure", Action_positioning_mark, {.attackness = 0.3f, .me = {-20, 0}, .ball = {-10, 0}},
       [](VisualSystem& v) { v.DoDefendLook1(1); }},
      {"marking as a midfielder", Action_positioning_mark,
       {.me = {-20, 0}, .ball = {-10, 0}, .ball_conf = 0.89f}, [](VisualSystem& v) { v.DoDefendLook1(1); }},
      {"idle ahead of the ball near their goal", Action_none, {.me = {36, 0}, .ball = {40, 5}, .facing = 30},
       [](VisualSystem& v) {
         Agent::motion.turn_to(0.0f);
         v.DoSeekLMRBaseFace(1);
       }},
      {"idle elsewhere", Action_none, {.me = {36, 20}, .ball = {40, 5}},
       [](VisualSystem& v) { v.DoDefendLook(0.5f); }},
      {"going, third cycle", Action_goto, {.me = {10, 5}, .cycle = 99},
       [](VisualSystem& v) { v.DoDefendLook1(1); }},
      {"going, other cycle", Action_goto,
       {.number = 10, .attackness = 0.75f, .me = {30, 5}, .ball = {25, 1}, .cycle = 100},
       [](VisualSystem& v) { v.DoSeekLR(1); }},
      {"going wide", Action_goto, {.me = {10, 11}}, [](VisualSystem& v) { v.DoDefendLook(0.7f); }},
  };
  for (const auto& c : cases) Check(c);

  // Blocking unsure of its own position: the ball look at 2.1.
  Arrange({.ball = {10, 0}});
  // Own-position confidence of 0.91 counts as unsure and raises the blocking ball look to 2.1.
  wm::Self.pos_conf = 0.91f;
  ExpectSame(Decide(Action_positioning_block), Expect(Action_positioning_block, [&] { vs.DoLookBall(2.1f); }),
             "blocking, own position unsure");
}

TEST_F(ViewDecision, GoalkeeperLooksByPlayMode) {
  // Turns the body to 0, then raises the route look at angle 0 with weight 1.
  const Patterns face = [](VisualSystem& v) {
    Agent::motion.turn_to(0.0f);
    v.Raise(VO_route, 0, 1.0f);
  };
  struct Row {
    const char* what;
    PlayMode mode;
    ActionType best;
    UNum controller;  // names the taker of an own restart
    bool going;
    float attackness;
    Patterns patterns;
  };
  const Row rows[] = {
      {"own goal kick, idle", PM_My_Goal_Kick, Action_none, 0, false, 0.1f, face},
      {"own goal kick, busy", PM_My_Goal_Kick, Action_goto, 0, false, 0.1f,
       [](VisualSystem& v) { v.Raise(VO_route, 0, 1.0f); }},
      {"own kick-in, taker preparing", PM_My_Kick_In, Action_goto, 1, false, 0.1f, face},
      {"own kick-in, taker going", PM_My_Kick_In, Action_goto, 1, true, 0.1f, kNothing},
      {"own free kick, another taker", PM_My_Free_Kick, Action_goto, 5, false, 0.1f,
       [](VisualSystem& v) { v.DoSeekLMRBaseFace(1); }},
      {"own offside kick, another taker, not a back", PM_My_Offside_Kick, Action_goto, 5, false, 0.6f,
       [](VisualSystem& v) { v.DoSeekahead(1, 0); }},
      {"their corner", PM_Their_Corner_Kick, Action_goto, 0, false, 0.1f,
       [](VisualSystem& v) { v.DoSeekLMRBaseFace(1); }},
      {"before kick-off", PM_Before_Kick_Off, Action_goto, 0, false, 0.1f, kNothing},
      {"in play", PM_Play_On, Action_goto, 0, false, 0.1f, [](VisualSystem& v) { v.DoLookBall(1); }},
      {"drop ball", PM_Drop_Ball, Action_goto, 0, false, 0.1f, [](VisualSystem& v) { v.DoLookBall(1); }},
  };
  for (const auto& r : rows) {
    // The goalkeeper at (-45, 0), with own and configured numbers both 1, so a controller of 1
    // makes it the taker.
    Arrange({.number = 1, .configured = 1, .attackness = r.attackness, .me = {-45, 0}, .ball = {-20, 10}});
    // Both the client's goalie flag and the agent's own flag are set, so either check treats the
    // agent as the goalkeeper.
    ClientParam::goalie = true;
    wm::Self.Is_goalie = true;
    wm::situation.playmode = r.mode;
    wm::situation.ballcontroller = r.controller;
    // Whether the taker of the set play is already going to the ball.
    Agent::setplay.newsetplay.executorgo = r.going;
    ExpectSame(Decide(r.best), Expect(r.best, [&] { r.patterns(vs); }), r.what);
  }
}

// With the clock stopped, the view is widened and the ball is looked at. For a field player in
// play this comes after its row's looks, and it also replaces the restart looks at their kick-in.
TEST_F(ViewDecision, StoppedClockGivesAWideViewOfTheBall) {
  const Patterns ball_look = [](VisualSystem& v) {
    Agent::mediator.SetViewWidth(VW_Wide);
    v.Raise(VO_ball, wm::ball.global_angle, 0, 1.0f);
  };
  struct Row { const char* what; bool goalie; PlayMode mode; ActionType best; Patterns patterns; };
  const Row rows[] = {
      {"goalkeeper before kick-off", true, PM_Before_Kick_Off, Action_none, ball_look},
      {"field player at their kick-in: no restart looks", false, PM_Their_Kick_In, Action_goto, ball_look},
      {"field player in play: its row first", false, PM_Play_On, Action_clear,
       [&](VisualSystem& v) {
         v.DoSeekLMRBaseFace(1);
         ball_look(v);
       }},
  };
  for (const auto& r : rows) {
    Arrange({});
    ClientParam::goalie = r.goalie;
    wm::situation.playmode = r.mode;
    wm::situation.ClockStopped = true;
    const viewtest::Outcome got = Decide(r.best);
    ExpectSame(got, Expect(r.best, [&] { r.patterns(vs); }), r.what);
    // Checks the designated width directly as well, beyond the comparison with the expected
    // patterns.
    EXPECT_EQ(got.width, VW_Wide) << r.what;
  }
}

TEST_F(ViewDecision, BallSearchTakesOverTheWholeCycle) {
  // A ball confidence of 0.3 sets off the ball search in the preparation.
  Arrange({.ball_conf = 0.3f});
  wm::situation.ClockStopped = true;
  const viewtest::Outcome got = Decide(Action_pass);
  EXPECT_EQ(got.width, VW_Wide);
  EXPECT_EQ(got.looks.size(), 9u) << "the twelve-direction scan where the neck reaches past a dash";
  // In the expected run, prepare returns false once FindBall takes over, so the failing lambda
  // must never run and the outcome is the search alone.
  ExpectSame(got, Expect(Action_pass, [] { ADD_FAILURE() << "no look after the search"; }),
             "nothing after the search, not even the stopped clock's");
}

TEST_F(ViewDecision, FeltBallSkipsTheAssuranceButNotTheRowLooks) {
  testsupport::SetAllDirConf(0.5f);
  // Run on the plain scene with no Arrange. The ball one metre away counts as felt, so prepare
  // skips AssureBall.
  testsupport::PlaceBall(Vector(1, 0));
  ClearMediator();
  Command dash;
  dash.dash(0);
  Agent::mediator.enroll(dash, Action_clear, 1.0f);
  vs.DoVisualDecision();
  viewtest::ExpectLooks(Looks(), {{67.5f, 1}}, "the step scan alone");
  // A single step-scan look at weight 1 leaves the narrow width designated.
  EXPECT_EQ(Designated(), VW_Narrow);
}

TEST_F(ViewDecision, FieldPlayerAtRestartsLooksByWhoTakesItAndWhatItIs) {
  // The field player's usual restart looks, in this order. Rows that are not one of the listed
  // restarts fall back to them.
  const Patterns standard = [](VisualSystem& v) {
    v.DoSeekLMRBaseFace(6);
    v.DoPassLook(0.5f);
    v.DoExtendITLook(0.6f);
    v.DoDefendLook(0.9f);
    v.DoOffsideLook(0.5f);
  };
  struct Row {
    const char* what;
    PlayMode mode;
    ActionType best;
    UNum controller;
    Place place;
    Patterns patterns;
  };
  const Row rows[] = {
      {"own kick-in, the taker", PM_My_Kick_In, Action_positioning_setplay, 7, {},
       [](VisualSystem& v) {
         // The taker of the own kick-in (the controller is 7, the agent's own number) scans and
         // asks for a wide view with no further look.
         v.DoSeekLMRBaseFace(6);
         Agent::mediator.SetViewWidth(VW_Wide);
       }},
      {"own kick-in, the taker idle: no turn", PM_My_Kick_In, Action_none, 7, {},
       [](VisualSystem& v) {
         v.DoSeekLMRBaseFace(6);
         Agent::mediator.SetViewWidth(VW_Wide);
       }},
      {"own kick-in, another taker", PM_My_Kick_In, Action_positioning_setplay, 5, {},
       [](VisualSystem& v) {
         v.DoSeekLMRBaseFace(6);
         v.DoExtendITLook(1);
       }},
      {"own goal kick, another taker, idle: faces the ball", PM_My_Goal_Kick, Action_none, 5, {},
       [](VisualSystem& v) {
         v.DoSeekLMRBaseFace(6);
         Agent::motion.turn_to(wm::ball.pos);
         v.DoExtendITLook(1);
       }},
      {"their goal kick, forward, the ball in the goal area", PM_Their_Goal_Kick, Action_positioning_setplay, 0,
       {.attackness = 0.8f, .me = {30, 0}, .ball = {47, 5}},
       [](VisualSystem& v) {
         // The ball at (47, 5) counts as inside their goal area, so the forward looks at the ball.
         // At (47, 10) it gets the extended interception look instead.
         v.DoSeekLMRBaseFace(6);
         v.DoLookBall(2);
       }},
      {"their goal kick, forward, the ball outside it", PM_Their_Goal_Kick, Action_positioning_setplay, 0,
       {.attackness = 0.8f, .me = {30, 0}, .ball = {47, 10}},
       [](VisualSystem& v) {
         v.DoSeekLMRBaseFace(6);
         v.DoExtendITLook(1);
       }},
      {"their goal kick, configured 7, the ball on the left", PM_Their_Goal_Kick, Action_positioning_setplay, 0,
       {.number = 6, .configured = 7, .me = {30, 0}, .ball = {47, -5}, .facing = 30},
       [](VisualSystem& v) {
         v.DoSeekLMRBaseFace(6);
         Agent::motion.turn_to(0.0f);
         // Configured 7 with the ball on the left turns to 0 and raises a route look toward (47,
         // -9). Configured 8 in the next row uses (47, 9). Own number 7 alone gives the standard
         // looks.
         v.Raise(VO_route, (Vector(47, -9) - wm::Self.pos).Angle(), 2);
       }},
      {"their goal kick, configured 8, the ball on the right", PM_Their_Goal_Kick, Action_positioning_setplay, 0,
       {.number = 6, .configured = 8, .me = {30, 0}, .ball = {47, 5}, .facing = 30},
       [](VisualSystem& v) {
         v.DoSeekLMRBaseFace(6);
         Agent::motion.turn_to(0.0f);
         v.Raise(VO_route, (Vector(47, 9) - wm::Self.pos).Angle(), 2);
       }},
      {"their goal kick, own number 7 only", PM_Their_Goal_Kick, Action_positioning_setplay, 0,
       {.number = 7, .configured = 6, .me = {30, 0}, .ball = {47, -5}}, standard},
      {"their free kick", PM_Their_Free_Kick, Action_positioning_setplay, 0, {}, standard},
      {"drop ball", PM_Drop_Ball, Action_positioning_setplay, 0, {}, standard},
      {"own catch-fault kick is no listed restart", PM_My_catchfault_kick, Action_positioning_setplay, 7, {},
       standard},
      {"idle at their kick-in: faces the ball", PM_Their_Kick_In, Action_none, 5, {.facing = 30},
       [&](VisualSystem& v) {
         Agent::motion.turn_to(wm::ball.pos);
         standard(v);
       }},
  };
  for (const auto& r : rows) {
    Arrange(r.place);
    wm::situation.playmode = r.mode;
    wm::situation.ballcontroller = r.controller;
    ExpectSame(Decide(r.best), Expect(r.best, [&] { r.patterns(vs); }), r.what);
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// A whole cycle: the per-cycle estimate, the interception decision, the view
// decision and the mediation.

// The agent, number 7, at rest at (20, 0) facing 0 with its neck straight,
// alone with a free ball at (40, 15) rolling toward it; every direction
// seen a moment ago except the opponents' goal (within 12 degrees of 0),
// half seen. The sight of this cycle has been taken in.
class ViewCycle : public viewtest::ViewScene {
 protected:
  void SetUp() override {
    ViewScene::SetUp();
    // Resets the shared speed tables before the decision uses them.
    GT_speed_utils::Initialize();
    for (Player& p : wm::MyTeam) p.set_side(Side_My);
    for (Player& p : wm::TheirTeam) p.set_side(Side_Opp);
    wm::Self.set_side(Side_My);
    // Loads the ball-control network weights from the data file. Without them setup fails here
    // instead of later in the decision.
    ASSERT_TRUE(Skill::interception.ControlBallNet.RestoreNet(testsupport::SourcePath("data/CBweight").c_str()));
    ClientParam::Number = 7;
    wm::situation.waitTime = 100;  // long after kick-off
    wm::situation.BallFree = true;
    testsupport::PlaceSelf(Vector(20, 0));
    wm::Self.updated_sight_time = kNow;
    testsupport::PlaceBall(Vector(40, 15));
    Ball& ball = wm::ball;
    // The ball moves mostly in -x, from (40, 15) toward the agent at (20, 0).
    ball.global_vel = Vector(-1, -0.3f);
    ball.speed_conf = 1.0f;
    ball.original_postime = kNow;
    ball.newpos = ball.newvel = true;
    testsupport::SetAllDirConf(1.0f);
    SetConf(-12, 12, 0.5f);
  }
  void TearDown() override {
    // Resets the shared speed tables again so the next test starts clean.
    GT_speed_utils::Initialize();
    // The global interception is destroyed and rebuilt in place, so the loaded network and any
    // state from the decision do not reach other tests.
    Skill::interception.~Interception();
    new (&Skill::interception) Interception();
    ViewScene::TearDown();
  }
};

TEST_F(ViewCycle, AnInterceptionLooksAtTheGoalAndTheBallAndTheNeckServesThem) {
  // Runs the per-cycle estimate, the interception decision, the view decision and the mediation,
  // and returns the queue, looks, desired width and commands sent.
  const testsupport::Decision d = testsupport::RunDecision();

  ASSERT_FALSE(d.queue.empty());
  EXPECT_EQ(d.queue[0].action, Action_interception) << "the agent goes for the ball";
  EXPECT_FALSE(vs.ITconfirm) << "the ball's path runs through well seen directions";

  // The ball where it was seen, 3 m of roll either side: three looks; the
  // goal points (52, 5.5), (52, 0) and (52, -5.5) half seen; the path's
  // confirmation at a quarter.
  const AngleDeg ball = std::atan2(15.0f, 20.0f) * kDeg;
  // The angular half-width of a roll at the maximum ball speed, seen from 25 metres away.
  const AngleDeg roll = std::asin(ServerParam::ball_speed_max / 25.001f) * kDeg;
  // The goal line is at x 52, 32 metres ahead of the agent, and the posts are 5.5 to either side.
  const AngleDeg post = std::atan2(5.5f, 32.0f) * kDeg;
  viewtest::ExpectLooks(d.looks,
                        {{-post, 0.45f}, {0, 0.45f}, {0, 0.25f}, {post, 0.45f},
                         {ball - roll, 0.4f}, {ball, 0.7f}, {ball + roll, 0.4f}},
                        "goal, confirmation and ball looks");

  // A narrow cone from 0 to the far side of the ball scores more than the
  // normal cone over all seven, so narrow is asked for; the next sight is
  // still taken normal, so the neck serves the normal window.
  EXPECT_EQ(d.desired_view, VW_Narrow);
  ASSERT_GE(d.sent.size(), 2u);
  ASSERT_EQ(d.sent[0].type, CMD_turn) << "the ball is off to the left: turn first";
  ASSERT_EQ(d.sent[1].type, CMD_turn_neck);
  // The body's new facing is the sent turn argument times the turn rate, normalized.
  const AngleDeg facing = NormalizeAngle(d.sent[0].angle * Skill::action.Turnrate());
  const AngleDeg window_middle = MidAngle(-post, ball + roll);
  // The neck angle is relative to the new body facing and aims at the middle of the window from
  // the far goal point to the far roll look.
  EXPECT_NEAR(d.sent[1].angle, NormalizeAngle(window_middle - facing), 0.01f);
}
