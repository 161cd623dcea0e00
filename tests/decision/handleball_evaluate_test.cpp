/*
 * Drives the handleball's Evaluate, ExtraEvaluate and Evaluate2 on a prepared scene, then checks
 * the commands they queue and the flags and priorities they leave behind. Every case calls Fresh,
 * places players, runs SetArounds, then writes the handleball fields the method reads, so those
 * seeded values are what the call sees. Evaluate is exercised for the quick kicks and the scoring
 * by zone, which either end the evaluation or let it reach the kick-dribble. ExtraEvaluate is
 * exercised for the selection among shot, pass and dribble, including commitment, ties, scaling
 * and a pending quick kick. Evaluate2 is exercised for the older scoring family.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "decision/handleball.h"
#include "decision/variant.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "skills/skill.h"
#include "tests/support/handleball_scene.h"
#include "worldmodel/wm.h"

namespace {

using testsupport::PlaceMate;
using testsupport::PlaceOpponent;
using testsupport::Playing;
using testsupport::QueuedCommand;
using testsupport::Someone;

// The scene of handleball_scene.h: every kick asked for here is within one
// kick's reach, so an enrolled kick's direction is the wanted one and its
// power times the kick rate the wanted speed.
class Options : public testsupport::HandleballTest {
 protected:
  // Their goalkeeper, opponent 1, known to the field analysis.
  static void theirKeeper(const Vector& at, float conf = 1.0f) {
    // Opponent 1 is placed as a goalkeeper with the given confidence and named in theirgoalie.
    PlaceOpponent(1, Someone(at, conf).Goalie());
    wm::FieldInfo.theirgoalie = 1;
  }

  // evaluate and select run Evaluate and ExtraEvaluate through RunDecider and return its Decision,
  // whose queue the tests search.
  static testsupport::Decision evaluate() {
    return testsupport::RunDecider([] { Agent::handleball.Evaluate(); }, false);
  }
  static testsupport::Decision select() {
    return testsupport::RunDecider([] { Agent::handleball.ExtraEvaluate(); }, false);
  }

  // Turns the queued power back into a ball speed so it can be compared with the asked speed, such
  // as 2.7 for a hard pass.
  static float kickSpeed(const QueuedCommand& c) { return c.power * Skill::action.Kickrate(); }
};

// ---------------------------------------------------------------------------
// The quick kicks.

TEST_F(Options, ContestedBallIsKickedAwayAtOnce) {
  // An opponent 1.1 from the ball contests it. The rules run in order; a
  // kick that ends the evaluation leaves the priorities unscored (the
  // kick-dribble's fixed 2.5 is not set).
  struct Case {
    Vector me;
    bool shootable;
    float shoot_priority;  // as the previous decision left it
    bool passable;
    bool mate_with_lane;   // a team-mate at x 40 with a free lane, an opponent near him
    bool kicked;
    float direction, speed;
    bool ends;
    const char* what;
  };
  const Case cases[] = {
      {{10, 0}, true, 0.35f, true, false, true, 10, 2.7f, true, "a shot left above 0.3: along it"},
      {{10, 0}, true, 0.2f, true, false, true, -30, 1.8f, true, "a shot left at 0.2: the pass, at its speed"},
      {{-45, 0}, false, 0, true, false, true, -30, 2.7f, true, "the pass from my own penalty area: hard"},
      {{33, 0}, false, 0, false, false, false, 0, 0, false, "x 33, no lane to anyone: nothing, and on"},
      {{33, 0}, false, 0, false, true, true, 55.0f, 2.0f, false, "x 33, a lane to the nearest: 2.0, and on"},
  };
  for (const Case& c : cases) {
    Fresh(c.me, kMid);
    theirKeeper({51, 0});
    // The offset (-0.5, -1) puts the opponent sqrt(0.25 + 1), about 1.12, from the ball.
    PlaceOpponent(2, Someone(wm::ball.pos + Vector(-0.5f, -1.0f)));
    if (c.mate_with_lane) {
      PlaceMate(9, Playing({40, 10}, kForward));
      PlaceOpponent(3, Someone({41.5f, 14.5f}));
    }
    wm::FieldInfo.SetArounds();
    hb.shootable = c.shootable;
    hb.shoot_priority = c.shoot_priority;
    hb.logshoot.shootangle = 10;
    hb.passable = c.passable;
    hb.logpass = PassInfo(9, 1.8f, -30);
    const testsupport::Decision d = evaluate();
    // The 8 matches the raw value that a quick smart kick is enrolled with in
    // PendingQuickKickFollowsTheChoice.
    const QueuedCommand* kick = testsupport::FindQueued(d, Action_smartkick, 8);
    ASSERT_EQ(kick != nullptr, c.kicked) << c.what;
    if (c.kicked) {
      EXPECT_NEAR(kick->angle, c.direction, 0.05f) << c.what;
      EXPECT_NEAR(kickSpeed(*kick), c.speed, 1e-3f) << c.what;
    }
    // dribble_priority2 at 2.5 shows the evaluation reached the kick-dribble. A kick that ends the
    // evaluation leaves it unset.
    EXPECT_EQ(hb.dribble_priority2 == 2.5f, !c.ends) << c.what;
  }
}

TEST_F(Options, KickBehindTheOffsideLineAimsAtTheWing) {
  // No opponent: the offside line is the ball's x, 0.3 ahead of me.
  struct Case {
    Vector me;
    bool kicked;
    Vector target;
    const char* what;
  };
  const Case cases[] = {
      {{10, 5}, true, {36, 20}, "above the middle: the upper wing"},
      {{10, -5}, true, {36, -20}, "below it: the lower wing"},
      {{4, 5}, false, {}, "x 5 or less: no kick"},
  };
  for (const Case& c : cases) {
    Fresh(c.me, kMid);
    wm::FieldInfo.SetArounds();
    const testsupport::Decision d = evaluate();
    const QueuedCommand* kick = testsupport::FindQueued(d, Action_offsidekick, 8);
    ASSERT_EQ(kick != nullptr, c.kicked) << c.what;
    if (!c.kicked) continue;
    // The kick's direction is compared with the angle from me to the wing target, and its speed
    // with 2.0.
    EXPECT_NEAR(kick->angle, (c.target - c.me).Angle(), 0.05f) << c.what;
    EXPECT_NEAR(kickSpeed(*kick), 2.0f, 1e-3f) << c.what;
  }
}

TEST_F(Options, ATeamMateWithAHigherConfiguredNumberClaimsTheBall) {
  struct Case {
    int reply_number, configured;
    bool claimed;
    const char* what;
  };
  const Case cases[] = {
      {7, 7, true, "controller 9 above my 7"},
      {7, 10, false, "the configured number counts, not the server's"},
  };
  for (const Case& c : cases) {
    Fresh({0, 0}, kMid);
    // The first argument is the server's number, the second the configured one. Controller 9 is
    // above configured 7, so a go-to is queued. Configured 10 is above 9, and nothing is queued.
    testsupport::SetNumbers(c.reply_number, c.configured);
    PlaceMate(9, Playing({3, 3}, kForward));
    wm::situation.ballcontroller = 9;
    wm::FieldInfo.SetArounds();
    const testsupport::Decision d = evaluate();
    EXPECT_EQ(testsupport::FindQueued(d, Action_goto, 5) != nullptr, c.claimed) << c.what;
  }
}

TEST_F(Options, BackwardPassRefusedForFiveDecisionsThenAllowedOnce) {
  // Receiver at x 0 behind me, the pass at 120 degrees.
  PlaceMate(9, Playing({0, 10}, kForward));
  testsupport::PlaceSelf({10, 0});
  testsupport::PlaceBall({10.3f, 0});
  wm::FieldInfo.SetArounds();
  hb.logpass = PassInfo(9, 1.5f, 120);
  // The refusals are counted in decisions from startime.
  hb.startime = kNow;
  // Evaluate clears passable for decisions 1 to 5, lets the sixth through and clears the seventh
  // again.
  const bool expected[] = {false, false, false, false, false, true, false};
  // Each decision advances CurrentTime by one cycle and seeds passable again, since Evaluate may
  // have cleared it.
  for (int i = 0; i < 7; ++i) {
    wm::situation.CurrentTime = kNow + i;
    hb.passable = true;
    hb.Evaluate();
    EXPECT_EQ(hb.passable, expected[i]) << "decision " << i + 1;
  }
  // A new possession starts the count again.
  EXPECT_EQ(hb.canceltimes, 1);
  // A new startime at kNow + 7 refuses again, and canceltimes stays 1.
  wm::situation.CurrentTime = kNow + 7;
  hb.startime = kNow + 7;
  hb.passable = true;
  hb.Evaluate();
  EXPECT_FALSE(hb.passable);
  EXPECT_EQ(hb.canceltimes, 1);
}

TEST_F(Options, ScoringByZone) {
  // The shot stays an option only in the field before their goal; a pass
  // to a receiver in the middle before their goal is raised by how good it
  // is (1.1 less 0.1 per opponent band near him).
  struct Case {
    Vector me;
    Vector receiver;
    float opponent_from_receiver;  // 0: none
    bool shootable;
    float pass_priority;
    const char* what;
  };
  const Case cases[] = {
      {{35, 0}, {41, 5}, 0, true, 3.1f, "1.1 in the middle: + 2.0"},
      {{35, 0}, {41, 5}, 3.5f, true, 2.9f, "0.9: + 2.0"},
      {{35, 0}, {41, 5}, 2.5f, true, 1.3f, "0.8: + 0.5"},
      {{35, 0}, {41, 5}, 1.5f, true, 0.8f, "0.6: + 0.2"},
      {{35, 0}, {41, 9}, 0, true, 1.1f, "|y| 9 is not the middle"},
      {{30, 0}, {20, 0}, 0, false, 1.6f, "outside the shoot field: no shot; free receiver + 0.5"},
  };
  for (const Case& c : cases) {
    Fresh(c.me, kMid);
    PlaceMate(9, Playing(c.receiver, kForward));
    if (c.opponent_from_receiver > 0) PlaceOpponent(2, Someone(c.receiver + Vector(0, c.opponent_from_receiver)));
    wm::FieldInfo.SetArounds();
    hb.shootable = true;
    hb.passable = true;
    // The pass angle is the receiver's direction from me, so its lane is the one toward him.
    hb.logpass = PassInfo(9, 1.5f, (c.receiver - c.me).Angle());
    evaluate();
    EXPECT_EQ(hb.shootable, c.shootable) << c.what;
    EXPECT_NEAR(hb.pass_priority, c.pass_priority, 1e-4f) << c.what;
  }
}

TEST_F(Options, ClearsNearTheOwnGoalEndTheEvaluation) {
  struct Case {
    Vector me;
    testsupport::RoleValues role;
    float opponent_from_ball;
    bool cleared;
    const char* what;
  };
  const Case cases[] = {
      {{-20, 10}, kBack, 1.9f, true, "a back below x -15, opponent within 2"},
      {{-10, 10}, kBack, 1.9f, false, "above x -15 the opponent must be within 1.5"},
      {{-20, 10}, kMid, 1.9f, false, "not a back"},
      {{-45, 5}, kMid, 1.9f, true, "own penalty area, middle: within 2"},
      {{-45, 14}, kMid, 1.9f, false, "own penalty area, side: within 1.5"},
  };
  for (const Case& c : cases) {
    Fresh(c.me, c.role);
    PlaceOpponent(2, Someone(wm::ball.pos + Vector(c.opponent_from_ball, 0)));
    wm::FieldInfo.SetArounds();
    const testsupport::Decision d = evaluate();
    bool clear = false;
    for (const QueuedCommand& q : d.queue) clear = clear || q.action == Action_clear;
    EXPECT_EQ(clear, c.cleared) << c.what;
    // When a clear is queued, the evaluation ends before dribble_priority2 is set to 2.5.
    EXPECT_EQ(hb.dribble_priority2 == 2.5f, !c.cleared) << c.what;
  }
}

TEST_F(Options, ShotAtThePostWithoutASearch) {
  struct Case {
    Vector me;
    float keeper_y;
    bool kicked;
    Vector post;
    const char* what;
  };
  // A post shot is queued only beyond x 41, at y -6.9 or 6.9 on x 52.5. The keeper at y 0 sends me
  // at y 0 or below to -6.9 and gives me at y 3 nothing. The keeper at y -1 sends me at y 3 to
  // 6.9.
  const Case cases[] = {
      {{42, -3}, 0, true, {52.5f, -6.9f}, "keeper on y 0, me below: the left post"},
      {{42, 0}, 0, true, {52.5f, -6.9f}, "me on y 0 too"},
      {{42, 3}, 0, false, {}, "keeper on y 0, me above: nothing"},
      {{42, 3}, -1, true, {52.5f, 6.9f}, "keeper below, me above: the right post"},
      {{40, -3}, 0, false, {}, "x 41 or less: nothing"},
  };
  for (const Case& c : cases) {
    Fresh(c.me, kForward);
    theirKeeper({51, c.keeper_y});
    wm::FieldInfo.SetArounds();
    const testsupport::Decision d = evaluate();
    const QueuedCommand* kick = testsupport::FindQueued(d, Action_shoot, 15);
    ASSERT_EQ(kick != nullptr, c.kicked) << c.what;
    if (c.kicked) {
      EXPECT_NEAR(kick->angle, (c.post - c.me).Angle(), 0.05f) << c.what;
    }
  }
}

// ---------------------------------------------------------------------------
// The selection.

TEST_F(Options, ShotCommittedAtCloseRange) {
  // Committing empties the queue (the go-to queued before is gone) and
  // drops every other option.
  for (const float priority : {0.65f, 0.6499f}) {
    Fresh({43, 3}, kForward);
    PlaceOpponent(2, Someone({50, 5}));  // blocks the free-lane raise
    wm::FieldInfo.SetArounds();
    hb.shootable = hb.dribblable = true;
    hb.shoot_priority = priority;
    hb.dribble_priority = 0.1f;
    hb.logshoot.shootangle = 10;
    const testsupport::Decision d = testsupport::RunDecider(
        [this] {
          // The go-to is queued first so an emptied queue shows that the commitment cleared it.
          Agent::motion.go_to(Vector(0, 0), 1.0f);
          hb.ExtraEvaluate();
        },
        false);
    const bool committed = priority >= 0.65f;
    EXPECT_EQ(d.queue.empty(), committed) << priority;
    // Commitment shows as shoot_priority 1.0 with dribblable cleared.
    EXPECT_EQ(hb.shoot_priority == 1.0f && !hb.dribblable, committed) << priority;
  }
}

TEST_F(Options, NearGoalShotRuleOfEachProgram) {
  // The shot along 20 degrees, a pass at 0.9 beside it, their goalkeeper
  // seen (0.9) off his line and out of the shot's 45-degree cone. A shot
  // raised to 20 is taken (committed at once, or chosen and scaled to 1);
  // one left at its priority loses to the pass.
  struct Case {
    const Variant* variant;
    Vector me;
    float shoot_priority;
    Vector opponent;  // (0, 0): none
    bool raised;
    const char* what;
  };
  const Case cases[] = {
      {&kMainVariant, {35, 0}, 0.7f, {}, true, "main: not clear (< 0.73), but no one within 45 degrees"},
      {&kAlternateVariant, {35, 0}, 0.7f, {}, true, "alternate: clear (0.7 >= 0.65)"},
      {&kMainVariant, {35, 0}, 0.7f, {43, 2}, false, "main: someone within 30 degrees"},
      {&kAlternateVariant, {35, 0}, 0.7f, {43, 2}, true, "alternate: clear all the same"},
      {&kMainVariant, {40, 0}, 0.45f, {36.5f, 0}, true, "main: 0.45 is clear (>= 0.41), opponent 3.5 behind"},
      {&kAlternateVariant, {40, 0}, 0.45f, {36.5f, 0}, false, "alternate: 0.45 < 0.51, no lane raise"},
  };
  for (const Case& c : cases) {
    const ScopedVariant variant(*c.variant);
    Fresh(c.me, kForward);
    // The keeper at (48, -9) has confidence 0.9 and stands outside the cone of a shot along 20.
    theirKeeper({48, -9}, 0.9f);
    if (c.opponent != Vector(0, 0)) PlaceOpponent(2, Someone(c.opponent));
    wm::FieldInfo.SetArounds();
    hb.shootable = hb.passable = true;
    hb.shoot_priority = c.shoot_priority;
    hb.pass_priority = 0.9f;
    hb.logshoot.shootangle = 20;
    hb.logpass = PassInfo(9, 1.5f, 40);
    select();
    // A raised shot keeps shootable and clears passable. A shot left at its own priority loses to
    // the pass at 0.9.
    EXPECT_EQ(hb.shootable, c.raised) << c.what;
    EXPECT_EQ(hb.passable, !c.raised) << c.what;
    if (c.raised) {
      EXPECT_FLOAT_EQ(hb.shoot_priority, 1.0f) << c.what;
    }
  }
}

TEST_F(Options, ShotCommittedWhenTheKeeperIsNotAheadOnlyInTheMainProgram) {
  // The keeper stands behind the ball along the shot: the main program
  // commits (the queue emptied), the alternate one goes on to the
  // selection.
  for (const Variant* v : {&kMainVariant, &kAlternateVariant}) {
    const ScopedVariant variant(*v);
    Fresh({30, 0}, kForward);
    // The keeper at (28, 2) stands behind me at x 30 along a shot at angle 0.
    theirKeeper({28, 2});
    wm::FieldInfo.SetArounds();
    hb.shootable = true;
    hb.shoot_priority = 0.5f;
    hb.logshoot.shootangle = 0;
    const testsupport::Decision d = testsupport::RunDecider(
        [this] {
          Agent::motion.go_to(Vector(0, 0), 1.0f);
          hb.ExtraEvaluate();
        },
        false);
    // Only the main program empties the queue, and the go-to is emptied with it.
    EXPECT_EQ(d.queue.empty(), v == &kMainVariant) << v->name;
  }
}

TEST_F(Options, TiesInTheTwoSelections) {
  // Number 4 plans no fast dribble, and no competition rule holds for him
  // at x 0.
  struct Case {
    bool shot;
    bool kept_shot, kept_pass, kept_dribble;
    const char* what;
  };
  const Case cases[] = {
      {true, true, false, false, "shot and dribble equal: the shot"},
      {false, false, true, false, "pass and dribble equal: the dribble first, then the pass"},
  };
  for (const Case& c : cases) {
    Fresh({0, 0}, kBack, 4);
    wm::FieldInfo.SetArounds();
    hb.shootable = c.shot;
    hb.passable = !c.shot;
    hb.dribblable = true;
    hb.passable_bk = hb.passable;
    // With all three at 0.8, the shot wins its tie with the dribble. In the pass-dribble tie only
    // the pass is still flagged afterwards.
    hb.shoot_priority = hb.pass_priority = hb.dribble_priority = 0.8f;
    select();
    EXPECT_EQ(hb.shootable, c.kept_shot) << c.what;
    EXPECT_EQ(hb.passable, c.kept_pass) << c.what;
    EXPECT_EQ(hb.dribblable, c.kept_dribble) << c.what;
  }
}

TEST_F(Options, NoOptionLeftTurnsOnTheDribble) {
  wm::FieldInfo.SetArounds();
  // With no option flagged, ExtraEvaluate turns on the dribble at 1.0 and queues nothing.
  const testsupport::Decision d = select();
  EXPECT_TRUE(hb.dribblable);
  EXPECT_FLOAT_EQ(hb.dribble_priority, 1.0f);
  EXPECT_FALSE(hb.shootable || hb.passable);
  EXPECT_TRUE(d.queue.empty());
}

TEST_F(Options, PendingQuickKickFollowsTheChoice) {
  // A quick kick heads the queue: a chosen shot turns it into a kick along
  // the shot at 1.0; a chosen dribble leaves it and drops every option.
  struct Case {
    bool shot;
    const char* what;
  };
  for (const Case& c : {Case{true, "shot"}, Case{false, "dribble"}}) {
    Fresh({0, 0}, kMid, 4);
    wm::FieldInfo.SetArounds();
    hb.shootable = c.shot;
    hb.dribblable = true;
    hb.shoot_priority = 0.9f;
    hb.dribble_priority = 0.5f;
    hb.logshoot.shootangle = 30;
    const testsupport::Decision d = testsupport::RunDecider(
        [this] {
          Command quick;
          // A fast smart kick at 1.0 toward -40, enrolled with 8.0, heads the queue before
          // ExtraEvaluate runs.
          Skill::kick.smartkick(1.0f, -40, quick, KK_fast);
          Agent::mediator.enroll(quick, Action_smartkick, 8.0f);
          hb.ExtraEvaluate();
        },
        false);
    ASSERT_EQ(d.queue.size(), 1u) << c.what;
    EXPECT_TRUE(hb.smartkicked) << c.what;
    if (c.shot) {
      // The chosen shot rewrites the queued kick: raw 1.0 and the shot's 30 degrees replace 8.0
      // and -40.
      EXPECT_FLOAT_EQ(d.queue[0].raw, 1.0f);
      EXPECT_NEAR(d.queue[0].angle, 30, 0.05f);
      EXPECT_TRUE(hb.shootable);
    } else {
      EXPECT_FLOAT_EQ(d.queue[0].raw, 8.0f);
      EXPECT_FALSE(hb.shootable || hb.passable || hb.dribblable || hb.dribblable2 || hb.dohfastdribble ||
                   hb.fastdribblable);
    }
  }
}

TEST_F(Options, ScalingLeavesTheFastDribbleOptionPriority) {
  wm::FieldInfo.SetArounds();
  hb.shootable = hb.passable = hb.dohfastdribble = true;
  hb.shoot_priority = 20;
  hb.pass_priority = 0.9f;
  hb.hfastdribblepriority = 3;
  select();
  // Scaling divides by the largest priority. The shot at 20 becomes 1.0, the pass becomes 0.9 / 20
  // = 0.045, and hfastdribblepriority keeps its 3.
  EXPECT_FLOAT_EQ(hb.shoot_priority, 1.0f);
  EXPECT_NEAR(hb.pass_priority, 0.045f, 1e-6f);
  EXPECT_FLOAT_EQ(hb.hfastdribblepriority, 3.0f);
}

TEST_F(Options, KickDribbleOnlyAlongTheBodyAndFastEnough) {
  struct Case {
    float angle, speed;
    bool kept;
    const char* what;
  };
  const Case cases[] = {
      {15, 0.8f, true, "15 off the body at 0.8"},
      {16, 0.8f, false, "16 off the body"},
      {-15, 0.79f, false, "too slow"},
  };
  for (const Case& c : cases) {
    Fresh({0, 0}, kBack, 4);
    wm::FieldInfo.SetArounds();
    hb.dribblable2 = true;
    hb.dribble_priority2 = 2.5f;
    hb.dribble.k_d_angle = c.angle;
    hb.dribble.k_d_speed = c.speed;
    select();
    EXPECT_EQ(hb.dribblable2, c.kept) << c.what;
  }
}

// ---------------------------------------------------------------------------
// The older scoring family.

TEST_F(Options, OlderFamilyNamesTheCombinationAndLiftsTheFastDribble) {
  struct Case {
    bool s, p, f, d;
    HaveActions state;
    float shot, fast, pass, dribble;  // after Evaluate2 at x 10
  };
  // Evaluate2 at x 10 gives the shot 1.0, the fast dribble 1.1 (or 0.9 when it is the only
  // option), the pass 0.8 and the dribble 0.7. Every option not flagged is set to -1.
  const Case cases[] = {
      {true, true, true, true, ShootPassFdribDrib, 1.0f, 1.1f, 0.8f, 0.7f},
      {true, true, true, false, ShootPassFdrib, 1.0f, 1.1f, 0.8f, -1},
      {false, true, false, true, PassDrib, -1, -1, 0.8f, 0.7f},
      {true, false, false, true, ShootDrib, 1.0f, -1, -1, 0.7f},
      {false, false, true, false, FDribOnly, -1, 0.9f, -1, -1},
      {false, false, false, true, DribOnly, -1, -1, -1, 0.7f},
      {false, false, false, false, NoAction, -1, -1, -1, -1},
  };
  for (const Case& c : cases) {
    Fresh({10, 0}, kMid);
    wm::FieldInfo.SetArounds();
    hb.shootable = c.s;
    hb.passable = c.p;
    hb.fastdribblable = c.f;
    hb.dribblable = c.d;
    EXPECT_EQ(hb.GetHaveActions(), c.state);
    hb.Evaluate2();
    EXPECT_FLOAT_EQ(hb.shoot_priority, c.shot) << c.state;
    EXPECT_FLOAT_EQ(hb.fastdribble_priority, c.fast) << c.state;
    EXPECT_FLOAT_EQ(hb.pass_priority, c.pass) << c.state;
    EXPECT_FLOAT_EQ(hb.dribble_priority, c.dribble) << c.state;
  }
}

}  // namespace
