#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "decision/handleball.h"
#include "decision/variant.h"
#include "runtime/agent.h"
#include "skills/skill.h"
#include "tests/support/dribble_scene.h"
#include "tests/support/handleball_scene.h"
#include "worldmodel/wm.h"

namespace {

using testsupport::PlaceDribbleOpponent;
using testsupport::PlaceMate;
using testsupport::Playing;
using testsupport::QueuedCommand;
using testsupport::Someone;

class Road : public testsupport::HandleballTest {
 protected:
  // The next cycle of the same scene.
  static void nextCycle(Time t) {
    wm::situation.CurrentTime = t;
    wm::Self.defsensitivity.Setdata(0, t);
  }

  static testsupport::Decision tryhandle() {
    return testsupport::RunDecider([] { Agent::handleball.Tryhandle(); }, false);
  }
  // The road alone, on options set by the test as the entry would have
  // gathered them.
  static testsupport::Decision road() {
    return testsupport::RunDecider([] { Agent::handleball.DoHandleballDecision(); }, false);
  }

};

// ---------------------------------------------------------------------------
// Entry and state across cycles.

TEST_F(Road, YieldsToAHigherNumberedTeamMateInControl) {
  struct Case {
    int controller;
    bool yields;
    const char* what;
  };
  const Case cases[] = {
      {9, true, "number 9 above my 7: run to the ball + (3, 3), no option gathered"},
      {5, false, "number 5 below: the decision goes on"},
  };
  for (const Case& c : cases) {
    Fresh({0, 0}, kMid);
    PlaceMate(c.controller, Playing({1, 1}, kMid));
    wm::situation.ballcontroller = c.controller;
    wm::FieldInfo.SetArounds();
    const testsupport::Decision d = tryhandle();
    ASSERT_FALSE(d.queue.empty()) << c.what;
    EXPECT_EQ(d.queue.size() == 1 && d.queue[0].action == Action_goto && d.queue[0].raw == 1.0f, c.yields)
        << c.what;
    // Only a decision that went on keeps the action run.
    EXPECT_EQ(hb.lastaction != Action_none, !c.yields) << c.what;
  }
}

TEST_F(Road, PossessionFlagAndActionRunAcrossCycles) {
  // An opponent ahead on my right keeps the decision on the same dribble
  // every cycle. The ball leaves in cycle 103, when no decision with the
  // ball runs, and comes back in 104: a new possession.
  PlaceDribbleOpponent(4, Someone({1.5f, -1.2f}));
  wm::FieldInfo.SetArounds();
  struct Step {
    Time cycle;
    bool with_ball;
    Time startime;
    Time action_times;
  };
  const Step steps[] = {{100, true, 100, 1}, {101, true, 100, 2}, {102, true, 100, 3},
                        {103, false, 100, 3}, {104, true, 104, 1}, {105, true, 104, 2}};
  ActionType first = Action_none;
  for (const Step& s : steps) {
    nextCycle(s.cycle);
    if (s.with_ball) {
      tryhandle();
      if (first == Action_none) first = hb.lastaction;
      EXPECT_EQ(hb.lastaction, first) << s.cycle;
    }
    hb.lastaction = Action_holdball;  // what the view control asks about
    EXPECT_EQ(hb.IsHandleable(), s.with_ball) << s.cycle;
    EXPECT_EQ(hb.WaitPassLook(), s.with_ball) << s.cycle;
    hb.lastaction = first;
    EXPECT_EQ(hb.startime, s.startime) << s.cycle;
    EXPECT_EQ(hb.action_times, s.action_times) << s.cycle;
  }
  EXPECT_NE(first, Action_none);
}

TEST_F(Road, EscapeDribbleForNineDecisionsAfterAHold) {
  // An opponent 1.2 ahead and 1.2 below me: after an executed hold the
  // countdown starts at 10; the escape dribble (priority 5, up, the ball
  // being above him) is there while it is 9 down to 1.
  PlaceDribbleOpponent(4, Someone({1.5f, -1.2f}));
  wm::FieldInfo.SetArounds();
  Agent::mediator.lastactiontype = Action_holdball;
  for (int i = 0; i < 12; ++i) {
    nextCycle(kNow + i);
    const testsupport::Decision d = tryhandle();
    const Time expected = Max(9 - i, 0);
    EXPECT_EQ(hb.HoldTime, expected) << "decision " << i + 1;
    EXPECT_EQ(!testsupport::QueuedWithPriority(d, 5).empty(), expected > 0) << "decision " << i + 1;
    Agent::mediator.lastactiontype = Action_dribble;
  }
}

TEST_F(Road, SidewaysTurnStoredInOneCycleDribbledInTheNext) {
  // An opponent 1.6 straight ahead beyond x 10 leaves no spot for the ball
  // along the dribble: the sideways direction is stored, then dribbled at
  // the dribble's priority + 0.1 in the next decision, and so on by turns.
  Fresh({12, 0}, kMid);
  PlaceDribbleOpponent(4, Someone({13.9f, 0}));
  wm::FieldInfo.SetArounds();
  for (int i = 0; i < 4; ++i) {
    nextCycle(kNow + i);
    const testsupport::Decision d = tryhandle();
    const bool stores = i % 2 == 0;
    EXPECT_EQ(hb.lastturn[0], stores) << i;
    EXPECT_EQ(hb.lastturn[1], !stores) << i;
    EXPECT_EQ(std::fabs(hb.lastang[0]), 90.0f) << i;
    EXPECT_EQ(testsupport::QueuedWithPriority(d, hb.dribble_priority + 0.1f).size(), stores ? 0u : 1u) << i;
  }
}

// ---------------------------------------------------------------------------
// Execution.

TEST_F(Road, ClearsAgainstOpponentProfileTwo) {
  // Numbers 2 to 8, tired, near the own corners and wings: a hard kick at
  // 4.1 toward a touch line, the own goal line or the centre spot.
  struct Case {
    int number;
    Vector me;
    float stamina;
    std::vector<Vector> targets;
    const char* what;
  };
  const std::vector<Case> cases = {
      {4, {-40, -25}, 3000, {{-40, -34}}, "corner band, touch line nearer (12.5 > 9)"},
      {4, {-50, -30}, 3000, {{-52.5f, -30}}, "goal line nearer"},
      {4, {-45.5f, 27}, 3000, {{0, 0}}, "both as near: the centre spot"},
      {4, {-49, 15}, 3000, {{-52.5f, 15}}, "beside the goal area"},
      {4, {-30, 25}, 1700, {{-30, 34}}, "wing, very tired"},
      {4, {-35, -25}, 1700, {{-35, -34}, {-35, -34}}, "both the corner and the wing rule"},
      {4, {-30, 25}, 1900, {}, "wing, not tired enough"},
      {9, {-40, -25}, 3000, {}, "number 9: no clears"},
  };
  for (const Case& c : cases) {
    Fresh(c.me, kBack, c.number);
    testsupport::SetOpponentProfile(2);
    testsupport::SetStamina(c.stamina, kNow);
    wm::FieldInfo.SetArounds();
    const std::vector<QueuedCommand> clears = testsupport::QueuedWithPriority(tryhandle(), 4.1f);
    ASSERT_EQ(clears.size(), c.targets.size()) << c.what;
    for (std::size_t i = 0; i < clears.size(); ++i) {
      EXPECT_EQ(clears[i].action, Action_smartkick) << c.what;
      EXPECT_LT(AngleDif(clears[i].angle, (c.targets[i] - c.me).Angle()), 0.05f) << c.what;
    }
  }
}

TEST_F(Road, PassExecution) {
  // One pass candidate, straight at the receiver 15 ahead, who stands 1
  // beyond the point where the ball meets him. The wing forwards 9 and 11
  // keep the pass against the free dribble; 10 loses it. A receiver beyond
  // the offside line gets the pass at priority 0.
  struct Case {
    int receiver;
    bool defender;  // an opponent at (30, 20) holds the offside line
    bool passed;
    float priority;
    const char* what;
  };
  const Case cases[] = {
      {9, false, true, 0, "9 beyond the line (the ball's x without defenders): priority 0"},
      {11, true, true, 1, "11 behind the line: the scaled priority"},
      {10, true, false, 0, "10: the free dribble wins"},
  };
  for (const Case& c : cases) {
    Fresh({10, 0}, kMid);
    PlaceMate(c.receiver, Playing({25, 0}, kForward));
    if (c.defender) PlaceDribbleOpponent(2, Someone({30, 20}));
    wm::FieldInfo.SetArounds();
    Pass& ps = hb.pass;
    ps.passinfo[0] = PassInfo(c.receiver, 2.0f, 0, 10, 1000, -1, Vector(24, 0));
    ps.num_passinfo = 1;
    hb.passable = true;
    const testsupport::Decision d = road();
    const QueuedCommand* pass = testsupport::FindQueued(d, Action_pass);
    ASSERT_EQ(pass != nullptr, c.passed) << c.what;
    if (!c.passed) continue;
    EXPECT_FLOAT_EQ(pass->raw, c.priority) << c.what;
    EXPECT_TRUE(Agent::mediator.PassOut.data) << c.what;
    EXPECT_EQ(hb.lastpassinf[0].receiver, c.receiver) << c.what;
  }

  // The history keeps the last two passes, newest first.
  Fresh({10, 0}, kMid);
  PlaceMate(9, Playing({25, 0}, kForward));
  PlaceMate(11, Playing({25, 1}, kForward));
  wm::FieldInfo.SetArounds();
  for (const auto& [cycle, receiver] : {std::pair<Time, int>{100, 9}, {103, 11}}) {
    nextCycle(cycle);
    hb.pass.passinfo[0] = PassInfo(receiver, 2.0f, (wm::MyPlayer(receiver).pos - wm::Self.pos).Angle(), 10, 1000,
                                   -1, Vector(24, 0));
    hb.pass.num_passinfo = 1;
    hb.passable = true;
    road();
  }
  EXPECT_EQ(hb.GoStartTime[0], 103);
  EXPECT_EQ(hb.GoStartTime[1], 100);
  EXPECT_EQ(hb.lastpassinf[0].receiver, 11);
  EXPECT_EQ(hb.lastpassinf[1].receiver, 9);
}

TEST_F(Road, CloseRangeShotIsKickedAndSaysSo) {
  // Straight before the goal with only their goalkeeper, off the middle:
  // the shot is committed, enrolled at 1, and its first kick gives the ball
  // the shot, which the mediator's out-flag tells.
  Fresh({45, 0}, kForward, 9);
  PlaceDribbleOpponent(1, Someone({51, 3}).Goalie());
  wm::FieldInfo.theirgoalie = 1;
  wm::FieldInfo.SetArounds();
  const testsupport::Decision d = tryhandle();
  const QueuedCommand* shot = testsupport::FindQueued(d, Action_shoot);
  ASSERT_NE(shot, nullptr);
  EXPECT_FLOAT_EQ(shot->raw, 1.0f);
  EXPECT_EQ(d.queue.size(), 1u) << "committing empties the queue";
  EXPECT_TRUE(Agent::mediator.ShootOut.data);
}

TEST_F(Road, EmergencyClearDirectionByProfile) {
  // Before my own goal with an opponent 1.8 from the ball and no pass: a
  // hard kick at 4.0 along the profile's clearing direction.
  struct Case {
    int profile;
    Vector me;
    bool sideways;  // get_clearangle rather than Get_pclear_Angle1
    const char* what;
  };
  const Case cases[] = {
      {0, {-40, 5}, false, "no profile"},
      {1, {-40, 5}, true, "profile 1"},
      {2, {-40, 5}, false, "profile 2 above x -46"},
      {2, {-47, 5}, true, "profile 2 at x -47"},
  };
  for (const Case& c : cases) {
    Fresh(c.me, kMid, 9);
    testsupport::SetOpponentProfile(c.profile);
    PlaceDribbleOpponent(2, Someone(wm::ball.pos + Vector(1.5f, 1)));
    wm::FieldInfo.SetArounds();
    const float direction = c.sideways ? hb.get_clearangle() : hb.Get_pclear_Angle1();
    const std::vector<QueuedCommand> clears = testsupport::QueuedWithPriority(tryhandle(), 4.0f);
    ASSERT_EQ(clears.size(), 1u) << c.what;
    EXPECT_EQ(clears[0].action, Action_smartkick) << c.what;
    EXPECT_LT(AngleDif(clears[0].angle, direction), 0.05f) << c.what;
  }
}

TEST_F(Road, TiredForwardOnTheWingStopsTheBall) {
  Fresh({20, 25}, kForward, 9);
  testsupport::SetStamina(1100, kNow);
  wm::FieldInfo.SetArounds();
  const testsupport::Decision d = tryhandle();
  ASSERT_NE(testsupport::FindQueued(d, Action_stopball), nullptr);
  EXPECT_FLOAT_EQ(testsupport::FindQueued(d, Action_stopball)->raw, 20);
  EXPECT_NE(testsupport::FindQueued(d, Action_stay), nullptr);
}

TEST_F(Road, PlannedFastDribbleTurnedIntoADribble) {
  // At x -10 the selection does not run and the offside line (0) is 10
  // ahead: the main program dribbles instead, at the fast dribble's
  // priority; the alternate program and profile 3 keep the fast dribble,
  // whose kick sets the mediator's out-flag.
  struct Case {
    const Variant* variant;
    int profile;
    bool dribble_before;
    bool turned;
    float dribble_priority;
    const char* what;
  };
  const Case cases[] = {
      {&kMainVariant, 0, false, true, 0.9f, "main: a dribble at 0.9"},
      {&kMainVariant, 0, true, true, 1.0f, "main, a dribble already in play keeps its own priority"},
      {&kMainVariant, 3, false, false, 0, "main against profile 3"},
      {&kAlternateVariant, 0, false, false, 0, "alternate"},
  };
  for (const Case& c : cases) {
    const ScopedVariant variant(*c.variant);
    Fresh({-10, 0}, kMid);
    testsupport::SetOpponentProfile(c.profile);
    wm::FieldInfo.SetArounds();
    hb.fastdribblable = true;
    hb.fastdribble_priority = 0.9f;
    hb.logfddribble.fd_type = FD_Kick;
    hb.logfddribble.fd_angle = 0;
    hb.logfddribble.fd_speed = 1.0f;
    hb.dribblable = c.dribble_before;
    const testsupport::Decision d = road();
    EXPECT_EQ(testsupport::FindQueued(d, Action_fastdribble) != nullptr, !c.turned) << c.what;
    EXPECT_EQ(hb.dribblable, c.turned) << c.what;
    if (c.turned) {
      EXPECT_FLOAT_EQ(hb.dribble_priority, c.dribble_priority) << c.what;
      EXPECT_FLOAT_EQ(hb.fastdribble_priority, 0) << c.what;
    } else {
      EXPECT_FLOAT_EQ(testsupport::FindQueued(d, Action_fastdribble)->raw, 0.9f) << c.what;
      EXPECT_TRUE(Agent::mediator.FastDrOut.data) << c.what;
    }
  }
}

TEST_F(Road, PlannedFastDribbleThatDoesNotKickGivesWayToTheKickDribble) {
  // A fast forward wide before their goal with the ball 0.7 along his body;
  // the fast dribble planned is a turn toward the zone direction. With a
  // kick-dribble found before the scoring (the body within 20 degrees of
  // it), the kick-dribble's kick is enrolled at the fast dribble's priority
  // + 0.1 instead of the turn; without one (the body 10 degrees round) the
  // turn stands.
  struct Case {
    AngleDeg facing;
    bool kick_dribble_before;
    const char* what;
  };
  const Case cases[] = {
      {25, true, "a kick-dribble existed: it takes over"},
      {10, false, "none existed: the turn"},
  };
  for (const Case& c : cases) {
    Fresh({38, -25}, kForward, 9);
    testsupport::SetBody(c.facing);
    wm::Self.player_speed_max = 1.2f;
    wm::Self.max_speed = 1.2f;
    testsupport::PlaceDribbleBall(Vector(38, -25) + Polar2Vector(0.7f, c.facing));
    PlaceDribbleOpponent(4, Someone({39, -4}));
    wm::FieldInfo.SetArounds();
    const testsupport::Decision d = tryhandle();
    ASSERT_EQ(hb.logfddribble.fd_type, FD_Turn) << c.what;
    EXPECT_EQ(hb.dribblable2_bk, c.kick_dribble_before) << c.what;
    const QueuedCommand* kick = testsupport::FindQueued(d, Action_fastdribble);
    const QueuedCommand* turn = testsupport::FindQueued(d, Action_turnto);
    ASSERT_EQ(kick != nullptr, c.kick_dribble_before) << c.what;
    EXPECT_EQ(turn != nullptr, !c.kick_dribble_before) << c.what;
    if (kick != nullptr) {
      EXPECT_EQ(kick->type, CMD_kick) << c.what;
      EXPECT_NEAR(kick->raw, hb.fastdribble_priority + 0.1f, 1e-4f) << c.what;
    } else {
      EXPECT_FLOAT_EQ(turn->raw, hb.fastdribble_priority) << c.what;
      EXPECT_FALSE(Agent::mediator.FastDrOut.data) << c.what;
    }
  }
}

// ---------------------------------------------------------------------------
// The overrides and the last resort.

TEST_F(Road, PassDroppedForAFreeDribbleInMidfield) {
  // Receiver at (25, 0), the ball meets him at (24, 0); the dribble along 0.
  struct Case {
    Vector me;
    testsupport::RoleValues role;
    int receiver;
    Vector receive_point;
    Vector opponent;  // (0, 0): none
    bool dropped;
    const char* what;
  };
  const Case cases[] = {
      {{10, 0}, kMid, 10, {24, 0}, {}, true, "10: dropped"},
      {{10, 0}, kMid, 9, {24, 0}, {}, false, "9 keeps it"},
      {{10, 0}, kMid, 11, {24, 0}, {}, false, "11 keeps it"},
      {{10, 0}, kMid, 10, {26, 0}, {}, false, "the receiver must come back for it"},
      {{10, 0}, kMid, 10, {24, 0}, {14, 1}, false, "an opponent in the dribble's cone"},
      {{10, 0}, kMid, 10, {24, 0}, {9, -3.5f}, false, "an opponent within 4 of me"},
      {{0, 0}, kBack, 10, {24, 0}, {}, false, "a back beyond x -6 keeps passing"},
      {{-10, 0}, kBack, 10, {24, 0}, {}, true, "a back at x -10 drops it"},
  };
  for (const Case& c : cases) {
    Fresh(c.me, c.role);
    PlaceMate(c.receiver, Playing({25, 0}, kForward));
    if (c.opponent != Vector(0, 0)) PlaceDribbleOpponent(2, Someone(c.opponent));
    wm::FieldInfo.SetArounds();
    hb.passable = hb.dribblable = true;
    hb.logdribble = 0;
    hb.logpass = PassInfo(c.receiver, 2.0f, 0, 10, 1000, -1, c.receive_point);
    hb.DoPassDecision3();
    EXPECT_EQ(hb.passable, !c.dropped) << c.what;
  }
}

TEST_F(Road, SaferPassWhenTheChosenOneLandsBeyondTheOffsideLine) {
  // Me at (40, 0); a defender holds the line at 42; receivers 10 at
  // (43, -8), 9 at (44, -5), 11 at (44, 5).
  struct Case {
    float chosen_point_x;
    std::vector<PassInfo> candidates;
    int replaced_by;  // index, -1: logpass kept
    const char* what;
  };
  const std::vector<Case> cases = {
      {45, {PassInfo(9, 2.5f, -20, 0, 0, 0, {46, -5}), PassInfo(10, 2.5f, -30, 0, 0, 0, {44, -8})}, 1,
       "the first that meets its receiver by 1.5"},
      {45, {PassInfo(10, 1.5f, -30, 0, 0, 0, {44, -8})}, -1, "too slow"},
      {43, {PassInfo(10, 2.5f, -30, 0, 0, 0, {44, -8})}, -1, "the chosen pass lands only 1 beyond"},
      {45,
       {PassInfo(11, 2.5f, 20, 0, 0, 0, {44, 5}), PassInfo(10, 2.5f, -30, 0, 0, 0, {44, -8}),
        PassInfo(9, 2.5f, -20, 0, 0, 0, {44, -5})},
       2, "a receiver above me jumps to the last candidate"},
  };
  for (const Case& c : cases) {
    Fresh({40, 0}, kForward);
    PlaceDribbleOpponent(2, Someone({42, 10}));
    PlaceMate(10, Playing({43, -8}, kForward));
    PlaceMate(9, Playing({44, -5}, kForward));
    PlaceMate(11, Playing({44, 5}, kForward));
    wm::FieldInfo.SetArounds();
    const PassInfo chosen(9, 1.0f, 5, 0, 0, 0, {c.chosen_point_x, 0});
    hb.logpass = chosen;
    for (std::size_t i = 0; i < c.candidates.size(); ++i) hb.pass.passinfo[i] = c.candidates[i];
    hb.pass.num_passinfo = static_cast<int>(c.candidates.size());
    hb.GetBestPassinfo();
    const PassInfo& expected = c.replaced_by < 0 ? chosen : c.candidates[c.replaced_by];
    EXPECT_EQ(hb.logpass.receiver, expected.receiver) << c.what;
    EXPECT_EQ(hb.logpass.PS_angle, expected.PS_angle) << c.what;
  }
}

TEST_F(Road, WingForwardsFastDribbleOnTheirSideOfTheBody) {
  struct Case {
    int number;
    Vector me;
    float body, angle;
    bool crowded;  // an opponent 10 ahead along the direction
    float result;
    const char* what;
  };
  const Case cases[] = {
      {9, {10, 0}, 0, -30, true, -2, "9 turning below his body: kept 2 below it"},
      {9, {10, 0}, -40, -30, true, -30, "9 already turning above his body"},
      {11, {10, 0}, 0, 30, true, 2, "11 turning above: 2 above"},
      {10, {10, 0}, 0, -30, true, -30, "10: no limit"},
      {9, {10, 0}, 0, -30, false, -30, "nobody in the way"},
      {9, {30, 0}, 0, -30, true, -30, "x 30"},
  };
  for (const Case& c : cases) {
    Fresh(c.me, kForward, c.number);
    testsupport::SetBody(c.body);
    if (c.crowded) PlaceDribbleOpponent(2, Someone(c.me + Polar2Vector(10, c.angle)));
    wm::FieldInfo.SetArounds();
    AngleDeg a = c.angle;
    EXPECT_FLOAT_EQ(hb.GetFastDribbleangle(a), c.result) << c.what;
    EXPECT_FLOAT_EQ(a, c.result) << c.what;
  }
}

TEST_F(Road, LastResortIsTheShotOrTheDribble) {
  // The dribble along 0; the first opponent nearest the ball who is not
  // behind it along the dribble decides.
  struct Case {
    Vector me;
    std::vector<Vector> opponents;
    bool shot;
    const char* what;
  };
  const std::vector<Case> cases = {
      {{40, 0}, {}, false, "nobody: the dribble"},
      {{40, 0}, {{47.3f, 1}}, true, "one 7 ahead of the ball: the shot"},
      {{40, 0}, {{39, 0}, {50, 0}}, true, "the one behind is skipped"},
      {{40, 0}, {{39, 0}, {38, 2}}, false, "all behind: the last counts"},
      {{36, 0}, {{47.3f, 1}}, false, "x 36"},
      {{40, 8}, {{47.3f, 9}}, false, "|y| 8"},
  };
  for (const Case& c : cases) {
    Fresh(c.me, kForward);
    int no = 2;
    for (const Vector& o : c.opponents) PlaceDribbleOpponent(no++, Someone(o));
    wm::FieldInfo.SetArounds();
    hb.logdribble = 0;
    hb.shoot_priority = 0.3f;
    hb.NoActiondecision();
    EXPECT_EQ(hb.shootable, c.shot) << c.what;
    EXPECT_EQ(hb.dribblable, !c.shot) << c.what;
    EXPECT_FLOAT_EQ(c.shot ? hb.shoot_priority : hb.dribble_priority, c.shot ? 0.3f : 1.0f) << c.what;
  }
}

TEST_F(Road, ExtraDribbleBeforeAKeeperOnHisLine) {
  struct Case {
    Vector me;
    Vector keeper;
    bool pass;
    bool extra;
    const char* what;
  };
  const Case cases[] = {
      {{40, 0}, {51, 0}, false, true, "only the shot, keeper on his line"},
      {{40, 0}, {49, 0}, false, false, "keeper off his line"},
      {{40, 0}, {51, 0}, true, false, "a pass in play"},
      {{44, 0}, {51, 0}, false, false, "x 44"},
  };
  for (const Case& c : cases) {
    Fresh(c.me, kForward, 9);
    PlaceDribbleOpponent(1, Someone(c.keeper).Goalie());
    wm::FieldInfo.SetArounds();
    hb.shootable = true;
    hb.passable = c.pass;
    EXPECT_EQ(hb.DoCheckDecision(), c.extra) << c.what;
    if (c.extra) {
      EXPECT_TRUE(hb.dribblable) << c.what;
      EXPECT_FLOAT_EQ(hb.dribble_priority, 2.0f) << c.what;
    }
  }
}

}  // namespace
