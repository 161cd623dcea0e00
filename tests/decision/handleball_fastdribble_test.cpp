/*
 * Tests two parts of Handleball's fast-dribble logic: H_fastdribble, the quick option that enrolls
 * at most one fast-dribble kick, and DoFastDribbleDecision, which picks one plan from those stored
 * in hb.dribble. The fixture makes number 9 a fast forward, and each case then reshapes the scene:
 * position, facing, opponents and the offside line. SetArounds is called after every scene change
 * so the derived neighbour lists match before the code under test runs. quickKick recovers the
 * enrolled kick's speed by rebuilding candidate kicks with smartkick and comparing them to the
 * queued command. offer fills the plan array in list order, so tests control exactly what the
 * choice sees.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>

#include "decision/handleball.h"
#include "runtime/agent.h"
#include "skills/skill.h"
#include "tests/support/dribble_scene.h"
#include "worldmodel/wm.h"

namespace {

using testsupport::Someone;

constexpr Time kNow = 100;

// Number 9, a centre forward of a fast type (top speed 1.2), every
// direction seen.
class FastDribbleOption : public ::testing::Test {
 protected:
  // Loops that add opponents call ResetScene for each case, so players from an earlier case do not
  // carry over; the other tests reuse this scene.
  void SetUp() override {
    testsupport::StartDribbleScene(9, kNow);
    testsupport::SetAllDirConf(1);
  }
  void TearDown() override { testsupport::EndDecision(); }

  // Me at pos facing `facing`, the ball `ball_dist` away at `ball_dir`
  // relative to my body.
  static void forward(const Vector& pos, AngleDeg facing = 0, float ball_dist = 0.5f, AngleDeg ball_dir = 0) {
    testsupport::PlaceSelf(pos);
    testsupport::SetBody(facing);
    testsupport::PlaceDribbleBall(pos + Polar2Vector(ball_dist, facing + ball_dir));
    // The role and speed fields are set after placement, so every call restores a fast forward; a
    // case that changes one of them does so in its scene lambda after forward.
    MySelf& self = wm::Self;
    self.attackness = 0.9f;
    self.leftness = 0.5f;
    self.player_speed_max = 1.2f;
    self.max_speed = 1.2f;
  }

  static Player& opponent(int no, const Vector& at) { return testsupport::PlaceDribbleOpponent(no, Someone(at)); }

  static void offsideLine(float x) { wm::FieldInfo.offsideline.Setdata(x, kNow); }

  // The quick fast dribble run alone: the speed of the kick it enrolled, 0
  // when it enrolled nothing.
  float quickKick() {
    const testsupport::Decision d = testsupport::RunDecider([this] { answer = hb.H_fastdribble(); }, false);
    // The option's return value and dohfastdribble must agree, so a mismatch between what it
    // answers and what it records fails here.
    EXPECT_EQ(answer, hb.dohfastdribble);
    // An empty queue yields 0, which no rung of the ladder uses, so callers can test for a kick
    // with "> 0".
    if (d.queue.empty()) return 0;
    EXPECT_EQ(d.queue.size(), 1u);
    EXPECT_EQ(d.queue[0].action, Action_fastdribble);
    // A kick is enrolled with raw priority 3, and the stored priority must match it.
    EXPECT_NEAR(d.queue[0].raw, 3.0f, 1e-5f);
    EXPECT_EQ(hb.hfastdribblepriority, 3.0f);
    EXPECT_TRUE(answer);
    // The kick of which speed along my body it is.
    for (const float speed : {1.3f, 1.2f, 1.0f, 0.8f, 0.6f}) {
      Command kick;
      Skill::kick.smartkick(speed, wm::Self.bodyfacing, kick, KK_fast);
      if (kick.GetCMDType() == d.queue[0].type && std::fabs(kick.GetPower() - d.queue[0].power) < 1e-3f &&
          std::fabs(kick.angle - d.queue[0].angle) < 1e-3f)
        return speed;
    }
    // -1 marks a kick of no known speed, so both the gate checks and the speed checks fail on it.
    ADD_FAILURE() << "a kick of no speed of the ladder";
    return -1;
  }

  // Plans offered to the choice, in list order: direction, speed, kind.
  struct Offer {
    AngleDeg angle;
    float speed;
    FastDribbleType type = FD_Kick;
  };
  void offer(std::initializer_list<Offer> offers) {
    Dribble& d = hb.dribble;
    // The count is reset and each entry is reassigned from a default FastDribbleInfo, so no field
    // from an earlier case survives.
    d.num_fddrinfo = 0;
    for (const Offer& o : offers) {
      FastDribbleInfo& p = d.fastdribbleInfo[d.num_fddrinfo++];
      p = FastDribbleInfo();
      p.fd_angle = o.angle;
      p.fd_speed = o.speed;
      p.fd_type = o.type;
    }
  }

  Handleball& hb = Agent::handleball;
  bool answer = false;
};

// Every case starts from a forward at (25, 0) facing along x, which kicks, and changes one thing,
// so a false answer pins the gate that changed. Boundaries come in pairs: y 18.9 against 19, and a
// ball 1.0 against 0.9 away at 45 degrees.
TEST_F(FastDribbleOption, QuickKickGates) {
  struct Case {
    std::function<void()> scene;
    bool kicks;
    const char* what;
  };
  const Case cases[] = {
      {[] { forward({9.9f, 0}); }, false, "x 9.9"},
      {[] { forward({15, 18.9f}); }, false, "near the middle short of x 20"},
      {[] { forward({15, 19}); }, true, "y 19 passes that gate"},
      {[] { testsupport::SetNumbers(8, 8); }, false, "number 8"},
      {[] { wm::Self.max_speed = 1.19f; }, false, "a type slower than 1.2"},
      {[] { wm::Self.attackness = 0.7f; }, false, "a midfielder"},
      {[] { forward({36.5f, 0}); }, false, "me and the ball beyond x 36"},
      {[] { testsupport::SetDirConf(0, 0.5f); }, false, "the view along my body is not trusted"},
      {[] { forward({25, 0}, 90); }, false, "facing the touch line"},
      {[] { forward({25, 0}, 0, 1.0f, 45); }, false, "the ball 45 degrees aside, 1.0 away"},
      {[] { forward({25, 0}, 0, 0.9f, 45); }, true, "0.9 away it is close enough"},
  };
  for (const Case& c : cases) {
    testsupport::ResetScene(9, kNow);
    testsupport::SetAllDirConf(1);
    forward({25, 0});
    c.scene();
    wm::FieldInfo.SetArounds();
    // The outputs are seeded so a decline is visible: dohfastdribble must be cleared and the
    // priority must stay at -1.
    hb.dohfastdribble = true;
    hb.hfastdribblepriority = -1;
    EXPECT_EQ(quickKick() > 0, c.kicks) << c.what;
    if (!c.kicks) {
      EXPECT_FALSE(hb.dohfastdribble) << c.what;
      EXPECT_EQ(hb.hfastdribblepriority, -1.0f) << c.what;
    }
  }
}

// The speed depends on the field region and on the room ahead. Open regions give 1.3 or 1.0. An
// opponent straight ahead lowers the rung: in field 2, one 22 ahead gives 1.2 and one 9 ahead
// gives 0.6. A speed of 0 means no rung was free.
TEST_F(FastDribbleOption, QuickKickSpeedLadder) {
  struct Case {
    Vector me;
    AngleDeg facing;
    std::function<void()> scene;
    float speed;
    const char* what;
  };
  const Case cases[] = {
      {{25, 0}, 0, [] {}, 1.3f, "field 2 open"},
      {{15, 25}, -20, [] {}, 1.3f, "field 3 open"},
      {{34, 0}, 0, [] {}, 1.0f, "shoot field open"},
      {{30, -25}, 50, [] {}, 1.0f, "field 4 open"},
      {{25, 0}, 0, [] { opponent(4, {47, 0}); }, 1.2f, "field 2, 22 ahead"},
      {{25, 0}, 0, [] { opponent(4, {34, 0}); }, 0.6f, "field 2, 9 ahead"},
      {{30, -25}, 50, [] { opponent(4, Vector(30, -25) + Polar2Vector(12, 50)); }, 0.8f, "field 4, 12 ahead"},
      {{30, -25}, 50, [] { opponent(4, Vector(30, -25) + Polar2Vector(9, 50)); }, 0, "field 4, 9 ahead: no rung"},
      {{34, 0}, 0, [] { opponent(4, {43, 0}); }, 0.6f, "shoot field, 9 ahead: the wider cone of rung 3 is free"},
      {{34, 0},
       0,
       [] {
         opponent(4, {43, 0});
         opponent(5, Vector(34, 0) + Polar2Vector(7, 85));
       },
       0,
       "shoot field, 9 ahead and one 7 away 85 off: rung 3 fails too"},
      {{25, 0},
       0,
       [] {
         opponent(4, Vector(25, 0) + Polar2Vector(5, 75));
         offsideLine(29);
       },
       0.8f,
       "field 2 pressed, 4 short of the offside line with 10 m clear in 60 degrees"},
      {{25, 0},
       20,
       [] {
         // Rungs 1 to 7 fail: an opponent 5 away 75 off my body, the
         // offside line 6 ahead. Their goalkeeper stands foremost, so the
         // one beside me is the foremost field player, and I am level with
         // him.
         opponent(4, Vector(25, 0) + Polar2Vector(5, 95));
         testsupport::PlaceDribbleOpponent(1, Someone({50, 0}).Goalie());
         wm::FieldInfo.theirgoalie = 1;
         offsideLine(31);
       },
       1.0f,
       "field 2, past the foremost field player"},
      {{25, 0},
       20,
       [] {
         opponent(4, Vector(25, 0) + Polar2Vector(5, 95));
         // Without Goalie() or theirgoalie, opponent 1 counts as a field player, so he is the
         // foremost field player and the last rung stays closed.
         opponent(1, {50, 0});
         offsideLine(31);
       },
       0,
       "the same with a field player foremost: no rung"},
  };
  for (const Case& c : cases) {
    testsupport::ResetScene(9, kNow);
    testsupport::SetAllDirConf(1);
    forward(c.me, c.facing);
    c.scene();
    wm::FieldInfo.SetArounds();
    EXPECT_EQ(quickKick(), c.speed) << c.what;
  }
}

// In the shoot field and in field 4, the option stands down for a shot or for a pass of priority
// at least 0.8. pass_priority counts only when passable is set, and in field 2 neither flag
// matters.
TEST_F(FastDribbleOption, NearTheGoalAShotOrAGoodPassComesFirst) {
  struct Case {
    Vector me;
    AngleDeg facing;
    bool shootable, passable;
    float pass_priority;
    bool kicks;
    const char* what;
  };
  const Case cases[] = {
      {{34, 0}, 0, false, true, 0.8f, false, "shoot field: a pass of exactly 0.8"},
      {{34, 0}, 0, false, true, 0.79f, true, "shoot field: a weaker pass"},
      {{34, 0}, 0, false, false, 0.9f, true, "shoot field: no pass, its priority aside"},
      {{34, 0}, 0, true, false, 0, false, "shoot field: a shot"},
      {{30, -25}, 50, false, true, 0.8f, false, "field 4: a pass of exactly 0.8"},
      {{25, 0}, 0, true, true, 0.9f, true, "field 2: shot and pass do not matter"},
  };
  for (const Case& c : cases) {
    forward(c.me, c.facing);
    wm::FieldInfo.SetArounds();
    // The flags are set directly on hb after SetArounds, because the option reads them as already
    // decided.
    hb.shootable = c.shootable;
    hb.passable = c.passable;
    hb.pass_priority = c.pass_priority;
    EXPECT_EQ(quickKick() > 0, c.kicks) << c.what;
  }
}

// The offside line is always 4 ahead of me. The choice refuses at x 9 and at x 15 with |y| 15, and
// accepts at x 15 with |y| 16 and at x 25.
TEST_F(FastDribbleOption, ChoiceGateFarBehindTheOffsideLine) {
  struct Case {
    Vector me;
    bool chosen;
    const char* what;
  };
  const Case cases[] = {
      {{9, 0}, false, "x 9"},
      {{15, 15}, false, "x 15, |y| 15"},
      {{15, -16}, true, "x 15, |y| 16"},
      {{25, 0}, true, "x 25"},
  };
  for (const Case& c : cases) {
    forward(c.me);
    offsideLine(c.me.x + 4);
    offer({{0, 1.0f}});
    hb.logfddribble = FastDribbleInfo();
    EXPECT_EQ(hb.DoFastDribbleDecision(), c.chosen) << c.what;
  }
}

// A lone plan is copied whole into logfddribble. This includes an angle of 60, outside the
// corridor the multi-plan choice uses, its zero speed with the offside line only 1 ahead, and
// unrelated fields such as most_danger_opp.
TEST_F(FastDribbleOption, ASinglePlanIsTakenAsItIs) {
  forward({25, 0});
  offsideLine(26);
  wm::FieldInfo.SetArounds();
  offer({{60, 0, FD_Turn}});
  hb.dribble.fastdribbleInfo[0].most_danger_opp = 17;
  ASSERT_TRUE(hb.DoFastDribbleDecision());
  EXPECT_EQ(hb.logfddribble.fd_angle, 60.0f) << "outside my corridor";
  EXPECT_EQ(hb.logfddribble.fd_speed, 0.0f) << "not raised near the offside line";
  EXPECT_EQ(hb.logfddribble.fd_type, FD_Turn);
  EXPECT_EQ(hb.logfddribble.most_danger_opp, 17);
}

// fd_speed is preset to 0.5, so a case that takes nothing can be seen to leave it unchanged. With
// equal distance to the target the later plan wins, and a repeated direction is skipped after its
// first plan.
TEST_F(FastDribbleOption, ChoiceAmongPlans) {
  struct Case {
    std::initializer_list<Offer> offers;
    bool chosen;
    float speed;  // of the plan chosen
    const char* what;
  };
  const Case cases[] = {
      {{{2, 1.0f}, {2, 1.1f}}, true, 1.0f, "the same direction twice: the second is not looked at"},
      {{{2, 1.0f}, {-2, 1.1f}}, true, 1.1f, "equally near the target: the later"},
      {{{3, 1.0f}, {0, 1.1f}, {-3, 1.2f}}, true, 1.1f, "the nearest the target"},
      {{{40, 1.0f}, {-40, 1.1f}}, false, 0.5f, "none in my corridor: nothing taken"},
  };
  for (const Case& c : cases) {
    forward({25, 0});
    offsideLine(40);
    wm::FieldInfo.SetArounds();
    offer(c.offers);
    hb.logfddribble = FastDribbleInfo();
    hb.logfddribble.fd_speed = 0.5f;
    EXPECT_EQ(hb.DoFastDribbleDecision(), c.chosen) << c.what;
    EXPECT_EQ(hb.logfddribble.fd_speed, c.speed) << c.what;
  }
}

TEST_F(FastDribbleOption, PlansThatLeaveTheBallGetAKickNearTheOffsideLine) {
  struct Case {
    float offside_ahead;
    bool chosen_before;  // logfddribble already held a still plan
    float speed;
    const char* what;
  };
  const Case cases[] = {
      {2, false, 1.0f, "2 short of the line: a dash plan kicks at 1.0"},
      {3, false, 0, "exactly 3 short: it stays"},
      {2, true, 1.0f, "also what was held before when no plan is taken"},
  };
  for (const Case& c : cases) {
    forward({25, 0});
    offsideLine(25 + c.offside_ahead);
    wm::FieldInfo.SetArounds();
    hb.logfddribble = FastDribbleInfo();
    if (c.chosen_before)
      offer({{40, 1.0f}, {-40, 1.0f}});
    else
      offer({{0, 0, FD_Dash}, {40, 1.0f}});
    // The return is true exactly when a plan was taken, which the ±40 pair never allows.
    EXPECT_EQ(hb.DoFastDribbleDecision(), !c.chosen_before) << c.what;
    EXPECT_EQ(hb.logfddribble.fd_speed, c.speed) << c.what;
  }
}

TEST_F(FastDribbleOption, AnOpponentAheadShortensTheCorridorLooked) {
  // The ball must stay in my corridor as far as the run looked at: the
  // plans at 14 and 15 degrees leave it 5 m ahead, not 2 m ahead.
  struct Case {
    float ahead;
    bool chosen;
    const char* what;
  };
  const Case cases[] = {
      {4, true, "4 ahead: half his distance, 2"},
      {3.9f, false, "3.9 ahead is ignored: the full run"},
  };
  for (const Case& c : cases) {
    testsupport::ResetScene(9, kNow);
    forward({25, 0});
    // At 4 ahead the corridor looked at shrinks to half his distance, 2 m; at 3.9 ahead he is
    // ignored and the full run is looked at.
    opponent(4, {25 + c.ahead, 0});
    offsideLine(40);
    wm::FieldInfo.SetArounds();
    // Two plans are offered so the multi-plan choice runs; a single plan would be copied as it is.
    offer({{15, 1.0f}, {14, 1.0f}});
    EXPECT_EQ(hb.DoFastDribbleDecision(), c.chosen) << c.what;
  }
}

TEST_F(FastDribbleOption, NearTheirGoalkeeperTheCorridorLookedIsFiveCyclesLong) {
  // At (30, 0) the free run looks 8 cycles ahead (7.6 m), where the plan at
  // 10 degrees has left my corridor; with their goalkeeper within twice
  // that it looks 5 cycles ahead (4.0 m), where the plan is still in it.
  struct Case {
    float keeper_conf;
    bool identified;
    bool chosen;
    const char* what;
  };
  const Case cases[] = {
      {1.0f, true, true, "their goalkeeper 6 ahead: the short run"},
      {0.65f, true, true, "the same, not seen for a while"},
      {1.0f, false, false, "a goalkeeper not identified: the full run"},
  };
  for (const Case& c : cases) {
    testsupport::ResetScene(9, kNow);
    forward({30, 0});
    // A confidence of 0.65 still counts as near. Without theirgoalie set, the same player is not
    // treated as their goalkeeper.
    testsupport::PlaceDribbleOpponent(1, Someone({36, 0}, c.keeper_conf).Goalie());
    if (c.identified) wm::FieldInfo.theirgoalie = 1;
    offsideLine(45);
    wm::FieldInfo.SetArounds();
    // The 40-degree plan never fits the corridor; it is there only so the choice runs instead of
    // the single-plan copy.
    offer({{10, 1.0f}, {40, 1.0f}});
    EXPECT_EQ(hb.DoFastDribbleDecision(), c.chosen) << c.what;
  }
}

// The choice aims at a target angle and takes the offered plan nearest it, from -6 to 9 in steps
// of 3. With both flanks occupied, the gap at 7 gives plan 6; one opponent on the left gives 9,
// one on the right gives -6, and none gives 0.
TEST_F(FastDribbleOption, TargetBetweenTheFlankingOpponents) {
  struct Case {
    std::function<void()> scene;
    AngleDeg chosen;
    const char* what;
  };
  const Case cases[] = {
      {[] {
         opponent(4, {29, -2});
         opponent(5, {29, 3});
       },
       6,
       "both sides: toward the gap between them (7 degrees)"},
      {[] { opponent(4, {29, -2}); }, 9, "only one on my left: to my right"},
      {[] { opponent(5, {29, 3}); }, -6, "only one on my right: to my left"},
      {[] {}, 0, "none, the ball on my body line: along my body"},
  };
  for (const Case& c : cases) {
    testsupport::ResetScene(9, kNow);
    forward({25, 0});
    c.scene();
    offsideLine(40);
    wm::FieldInfo.SetArounds();
    offer({{-6, 1}, {-3, 1}, {0, 1}, {3, 1}, {6, 1}, {9, 1}});
    ASSERT_TRUE(hb.DoFastDribbleDecision()) << c.what;
    EXPECT_EQ(hb.logfddribble.fd_angle, c.chosen) << c.what;
  }
}

}  // namespace
