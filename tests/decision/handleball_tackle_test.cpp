/*
 * Checks the tackle and press decisions of the agent's Handleball against tables of cases. The
 * Tackling fixture builds a scene (role, numbers, my place facing 0, the ball, a tackle network
 * with a fixed answer) and asks Trytackle, ShootTackle, TryClearballTackle, CanShootTackle or
 * Tackle for a verdict. The Pressing fixture runs Robball inside RunDecider, optionally after a
 * positioning command has been enrolled, and reads the press off the resulting command queue. All
 * cases share the global world model, so each loop sets again, before its call, every field its
 * verdict reads.
 */
#include <gtest/gtest.h>

#include "decision/handleball.h"
#include "runtime/agent.h"
#include "tests/decision/offball_scene.h"
#include "tests/support/decision_scene.h"
#include "tests/support/motion_sim.h"
#include "tests/support/stand_off.h"
#include "worldmodel/wm.h"

namespace {

using namespace offball;
using testsupport::PlaceMate;
using testsupport::PlaceOpponent;
using testsupport::Someone;

class Tackling : public Scene {
 protected:
  // Each test starts from the scene's start(7); the cases below mostly keep number 7 through
  // scene().
  void SetUp() override { start(7); }

  // Me with role and number at pos facing forward, the ball 1 m ahead of
  // me (seen this cycle), the tackle network answering out.
  static void scene(RoleValues role, int number, const Vector& pos, double out) {
    // Role and numbers come first. The body is set to 0 so that the ball at pos + (1, 0) lies
    // straight ahead along the body, which the ladders below treat as the "ahead" case.
    SetRole(role);
    testsupport::SetNumbers(number, number);
    testsupport::SetBody(0);
    testsupport::PlaceSelf(pos);
    testsupport::PlaceBall(pos + Vector(1, 0));
    // Fixing the network's answer leaves only the thresholds and the geometry under test.
    TackleNetAnswers(out);
  }

  // An alias of the agent's own Handleball, so flags set on it directly (passable, shootable) are
  // the ones its decisions read.
  Handleball& hb = Agent::handleball;
};

TEST_F(Tackling, FreeBallLadder) {
  struct Case {
    RoleValues role;
    int number;
    Vector me;
    double out;
    int profile;
    Vector ball;  // relative to me
    bool tackle;
    const char* what;
  };
  // One metre along the body, given facing 0 from scene().
  const Vector ahead(1, 0);
  // The bars, read from the cases: 0.95 upfield, 0.9 for a back in front of his goal, and 0.75
  // deep in the own half. Each bar is strict, so an answer of exactly 0.75 fails. An answer up to
  // 1.3 counts as a rate and anything above counts as 0. The ball must be within 2 m, or within
  // 1.85 m for a back.
  const Case cases[] = {
      {kMid, 7, {0, 0}, 0.96, 0, ahead, true, "upfield the bar is 0.95"},
      {kBack, 7, {-40, 10}, 0.91, 0, ahead, true, "a back in front of his goal: 0.9"},
      {kBack, 7, {-40, 10}, 0.89, 0, ahead, false, "a back in front of his goal below 0.9"},
      {kBack, 7, {-40, 25}, 0.76, 0, ahead, true, "a back on the wing deep in his half: 0.75"},
      {kMid, 7, {-40, 10}, 0.76, 0, ahead, true, "anyone else deep in his half: 0.75"},
      {kMid, 7, {-40, 10}, 0.75, 0, ahead, false, "0.75 itself is not enough"},
      {kMid, 7, {-40, 25}, 0.9, 1, ahead, false, "profile 1 on the wing with the ball ahead: 0.95"},
      {kMid, 7, {-40, 25}, 0.9, 1, {-1, 0}, true, "profile 1 with the ball behind: 0.75"},
      {kMid, 7, {0, 0}, 1.3, 0, ahead, true, "up to 1.3 it is a rate"},
      {kMid, 7, {0, 0}, 1.35, 0, ahead, false, "above 1.3 counts as 0"},
      {kMid, 7, {0, 0}, 0.99, 0, {2.1f, 0}, false, "beyond 2 m"},
      {kMid, 7, {0, 0}, 0.99, 0, {1.9f, 0}, true, "1.9 m away"},
      {kBack, 7, {0, 0}, 0.99, 0, {1.9f, 0}, false, "a back only within 1.85 m"},
      {kMid, 3, {-11, 0}, 0.99, 0, ahead, false, "number 3 behind x -10"},
      {kMid, 5, {-11, 0}, 0.99, 0, ahead, false, "number 5 behind x -10"},
      {kMid, 4, {-11, 0}, 0.99, 0, ahead, true, "number 4 there does"},
  };
  for (const Case& c : cases) {
    scene(c.role, c.number, c.me, c.out);
    testsupport::SetOpponentProfile(c.profile);
    // Replaces the ball scene() put at (1, 0), so the ball column alone decides the distance and
    // whether the ball is ahead or behind.
    testsupport::PlaceBall(c.me + c.ball);
    wm::situation.BallFree = true;
    // 14 and 15 are opponents: a free ball is only tackled when both the coming and the last
    // controller are theirs, as the next test checks.
    wm::situation.most_promising_controller = 14;
    wm::situation.lastballctrlinfo.lastballcontroller = 15;
    EXPECT_EQ(hb.Trytackle(), c.tackle) << c.what;
  }
}

TEST_F(Tackling, FreeBallOnlyWhenOpponentsHadAndWillHaveIt) {
  struct Case {
    UNum promising, last;
    float ball_conf;
    bool tackle;
    const char* what;
  };
  // 8 is a team-mate and -1 nobody. With confidence 0.95 the case counts the ball as seen a cycle
  // ago, and no tackle is made.
  const Case cases[] = {
      {14, 15, 1.0f, true, "both opponents"},
      {8, 15, 1.0f, false, "a team-mate will get it"},
      {14, 8, 1.0f, false, "a team-mate had it"},
      {14, -1, 1.0f, false, "nobody had it"},
      {14, 15, 0.95f, false, "the ball seen a cycle ago"},
  };
  for (const Case& c : cases) {
    scene(kMid, 7, {0, 0}, 0.99);
    testsupport::PlaceBall({1, 0}, c.ball_conf);
    wm::situation.most_promising_controller = c.promising;
    wm::situation.lastballctrlinfo.lastballcontroller = c.last;
    EXPECT_EQ(hb.Trytackle(), c.tackle) << c.what;
  }
}

TEST_F(Tackling, ControlledBallLadder) {
  struct Case {
    RoleValues role;
    Vector me;
    AngleDeg facing;
    Vector ball;  // relative to me
    double out;
    UNum controller;
    bool tackle;
    const char* what;
  };
  const Vector ahead(1, 0);
  const Vector behind(-1, 0);
  // A back at (-40, 10) facing forward with the ball ahead is refused, while the same back turned
  // to 60, or out on the wing at y 25, may tackle.
  const Case cases[] = {
      {kMid, {0, 0}, 0, ahead, 0.76, 14, true, "an opponent's ball: 0.75"},
      {kMid, {0, 0}, 0, ahead, 0.75, 14, false, "0.75 is not enough"},
      {kMid, {0, 0}, 0, ahead, 1.35, 14, false, "above 1.3 counts as 0"},
      {kMid, {0, 0}, 0, ahead, 0.99, 8, false, "a team-mate's ball"},
      {kMid, {0, 0}, 0, ahead, 0.99, 7, false, "my own ball"},
      {kBack, {-30, 0}, 180, behind, 0.91, 14, true, "a back: 0.9"},
      {kBack, {-30, 0}, 180, behind, 0.89, 14, false, "a back below 0.9"},
      {kBack, {-20, 0}, 0, ahead, 0.99, 14, false, "a back beyond -26 with the ball ahead"},
      {kBack, {-40, 10}, 0, ahead, 0.99, 14, false, "a back before his goal facing forward, ball ahead"},
      {kBack, {-40, 10}, 60, Polar2Vector(1, 60), 0.99, 14, true, "facing 60 he may"},
      {kBack, {-40, 25}, 0, ahead, 0.99, 14, true, "on the wing he may"},
      {kMid, {40, 0}, 0, ahead, 0.99, 14, true, "in their shoot field facing their goal"},
      {kMid, {40, 0}, 90, Polar2Vector(1, 90), 0.99, 14, false, "there facing away from it"},
  };
  for (const Case& c : cases) {
    scene(c.role, 7, c.me, c.out);
    testsupport::SetBody(c.facing);
    testsupport::PlaceBall(c.me + c.ball);
    // The holder and the last controller are the same opponent, and he has held the ball 5 cycles.
    // This keeps the history rules of ControlledBallHistory out of these cases.
    wm::situation.BallFree = false;
    wm::situation.ballcontroller = c.controller;
    wm::situation.lastballctrlinfo.lastballcontroller = c.controller;
    wm::situation.lastballctrlinfo.starttime = kNow - 5;
    EXPECT_EQ(hb.Trytackle(), c.tackle) << c.what;
  }
}

TEST_F(Tackling, ControlledBallHistory) {
  struct Case {
    RoleValues role;
    bool kickable;
    UNum before;
    Time since;
    bool tackle;
    const char* what;
  };
  // Only a kickable ball makes the earlier holder matter: taken from a team-mate or from me, it is
  // left alone. A forward waits one cycle after an opponent gets the ball, and a midfielder does
  // not wait.
  const Case cases[] = {
      {kMid, true, 8, kNow - 5, false, "kickable, taken from a team-mate"},
      {kMid, true, 7, kNow - 5, false, "kickable, taken from me"},
      {kMid, true, 16, kNow - 5, true, "kickable, an opponent had it before"},
      {kMid, false, 8, kNow - 5, true, "not kickable: the history does not matter"},
      {kForward, false, 16, kNow, false, "a forward leaves an opponent who got it this cycle"},
      {kForward, false, 16, kNow - 1, true, "a forward, got it a cycle ago"},
      {kMid, false, 16, kNow, true, "a midfielder tackles at once"},
  };
  for (const Case& c : cases) {
    scene(c.role, 7, {0, 0}, 0.99);
    testsupport::SetBallKickable(c.kickable);
    wm::situation.BallFree = false;
    wm::situation.ballcontroller = 14;
    // Opponent 14 holds the ball since c.since, and lastballinfo[0] records c.before as the holder
    // before him, up to that same cycle.
    wm::situation.lastballctrlinfo = {14, c.since, kNow};
    wm::situation.lastballinfo[0] = {c.before, kNow - 20, c.since};
    EXPECT_EQ(hb.Trytackle(), c.tackle) << c.what;
  }
}

// The network sees the ball in the body frame: ahead along the body as its
// first input, across to the right as its second; the clearing tackle sees
// it unturned.
TEST_F(Tackling, NetworkInputFrames) {
  struct Case {
    AngleDeg facing;
    Vector ball;  // relative to me
    double a, b;  // the network answers a*in1 + b*in2
    bool shoot_tackle, clear_tackle;
    const char* what;
  };
  // in = (v + 3) / 6: 3*in - 1 is 0.5 v + 0.5, 1.0 for v = 1 and 0 for -1.
  const Case cases[] = {
      {90, {0, 1}, 3, 0, true, false, "facing +y a ball at +y lies ahead"},
      {0, {1, 0}, 3, 0, true, true, "facing +x both frames agree"},
      {180, {1, 0}, 3, 0, false, true, "facing back the ball lies behind"},
      {90, {-1, 0}, 0, 3, true, false, "facing +y a ball at -x lies to the right"},
      {90, {0, 1}, 0, 3, false, true, "across the body is not across the pitch"},
  };
  for (const Case& c : cases) {
    scene(kMid, 7, {0, 0}, 0);
    // Example: facing 180 with the ball at (1, 0), the body frame gives v = -1 ahead, so the shot
    // network answers 0 and no shot tackle is made. The unturned clearing frame sees v = +1 and
    // answers 1.0, so the clearing tackle is made.
    TackleNetLinear(c.a, c.b, -(c.a + c.b) / 3);
    testsupport::SetBody(c.facing);
    testsupport::PlaceBall(c.ball);
    // The clearing tackle needs the ball kickable, so every case here sets it.
    testsupport::SetBallKickable(true);
    EXPECT_EQ(hb.ShootTackle(), c.shoot_tackle) << c.what;
    EXPECT_EQ(hb.TryClearballTackle(), c.clear_tackle) << c.what;
  }
}

TEST_F(Tackling, ClearingTackleNeedsTheBallAtMyFeet) {
  struct Case {
    RoleValues role;
    bool kickable;
    double out;
    bool tackle;
  };
  // The clearing bars: 0.75 for a midfielder and 0.85 for a back, with nothing above 1.3 and
  // nothing when the ball is not at my feet.
  const Case cases[] = {
      {kMid, true, 0.76, true}, {kMid, true, 1.31, false}, {kBack, true, 0.84, false},
      {kBack, true, 0.86, true}, {kMid, false, 0.99, false},
  };
  for (const Case& c : cases) {
    scene(c.role, 7, {0, 0}, c.out);
    testsupport::SetBallKickable(c.kickable);
    EXPECT_EQ(hb.TryClearballTackle(), c.tackle) << c.role.attack << " " << c.kickable << " " << c.out;
  }
}

TEST_F(Tackling, DirectionByFacingAndNearOwnGoal) {
  struct Case {
    Vector me;
    AngleDeg facing;
    float power;
    const char* what;
  };
  // Away from the own goal the split is at 90 degrees: 90 still pushes forward, while 120 and -91
  // push back. Behind x -20 and off to one side of the own goal, the side and the facing decide
  // instead, and some facings push forward whatever the angle.
  const Case cases[] = {
      {{-30, 0}, 120, -100, "facing away from their goal pushes backwards"},
      {{-30, 0}, 90, 100, "facing 90 still pushes forward"},
      {{0, 0}, -91, -100, "-91 pushes backwards"},
      {{-25, -10}, 40, -100, "left of our goal, facing 40"},
      {{-25, -10}, 20, 100, "left of our goal, facing 20"},
      {{-25, -10}, -150, 100, "left of our goal even facing -150"},
      {{-25, 10}, -40, -100, "right of our goal, facing -40"},
      {{-25, 10}, 150, 100, "right of our goal even facing 150"},
      {{-15, -10}, 120, -100, "beyond x -20 the plain split"},
  };
  // Only my place and body change here. Tackle is expected to return 1 and to enrol a single
  // tackle command.
  for (const Case& c : cases) {
    testsupport::PlaceSelf(c.me);
    testsupport::SetBody(c.facing);
    const testsupport::Decision d = testsupport::RunDecider([this] { EXPECT_EQ(hb.Tackle(), 1); }, false);
    ASSERT_EQ(d.queue.size(), 1u) << c.what;
    EXPECT_EQ(d.queue[0].type, CMD_tackle) << c.what;
    EXPECT_EQ(d.queue[0].action, Action_tackle) << c.what;
    // The tackle is always enrolled at 5. The power's sign gives the direction: +100 forward, -100
    // backward.
    EXPECT_FLOAT_EQ(d.queue[0].raw, 5.0f) << c.what;
    EXPECT_FLOAT_EQ(d.queue[0].power, c.power) << c.what;
  }
}

TEST_F(Tackling, ShotTackle) {
  struct Case {
    Vector me;
    AngleDeg facing;
    double out;
    bool passable, shootable;
    Vector opponent;  // none when at the origin
    bool tackle;
    const char* what;
  };
  // 1.5 ahead and 1 across from me at (40, 0), close enough to count as the nearest opponent. The
  // case at (42.5, 0), 2.5 away, is not.
  const Vector near(41.5f, 1);
  const Case cases[] = {
      {{40, 0}, 0, 0.95, false, false, near, true, "in their shoot field, facing the goal"},
      {{40, 0}, 0, 0.89, false, false, near, false, "below 0.9"},
      {{40, 0}, 0, 1.31, false, false, near, false, "above 1.3"},
      {{40, 0}, 30, 0.95, false, false, near, false, "facing past the post"},
      {{40, 0}, 0, 0.95, true, false, near, false, "a pass is open"},
      {{40, 0}, 0, 0.95, false, true, near, false, "a shot is open"},
      {{40, 0}, 0, 0.95, false, false, {42.5f, 0}, false, "nearest opponent 2.5 away"},
      {{40, 0}, 0, 0.95, false, false, {39.8f, 1}, false, "the opponent at the ball is behind me"},
      {{40, 0}, 0, 0.95, false, false, {}, false, "no opponent visible"},
      {{30, 0}, 0, 0.95, false, false, {31.5f, 1}, false, "outside the shoot field"},
  };
  for (const Case& c : cases) {
    scene(kMid, 7, c.me, c.out);
    testsupport::SetBody(c.facing);
    // The ball 1 m along my body, whatever the facing, so facing 30 also turns the ball away from
    // the goal.
    testsupport::PlaceBall(c.me + Polar2Vector(1, c.facing));
    // Slot 4 is reset to a bare opponent each case, so a case without an opponent does not inherit
    // the previous case's player.
    wm::TheirTeam[4] = Player();
    wm::TheirTeam[4].set_side(Side_Opp);
    if (c.opponent != Vector()) PlaceOpponent(5, Someone(c.opponent));
    wm::FieldInfo.SetArounds();
    // The shot tackle is taken only when neither a pass nor a shot is open, so both flags are
    // forced per case.
    hb.passable = c.passable;
    hb.shootable = c.shootable;
    EXPECT_EQ(hb.CanShootTackle(), c.tackle) << c.what;
  }
}

// The tackle rules give way to the charge test: with an opponent who can
// kick the ball standing between me and it, back toward me, no tackle is
// made (neither on a controlled nor on a free ball, nor toward the goal),
// while the same tackle without him, or with him facing me or beside the
// line, is made.
TEST_F(Tackling, NotThroughTheBackOfAnOpponentAtTheBall) {
  // Controlled ball and free ball go through Trytackle, and toward goal goes through
  // CanShootTackle. Toward goal uses me at (40, 0) and the lower answer 0.95.
  enum Rule { kControlled, kFree, kTowardGoal };
  struct Case {
    Rule rule;
    Vector opponent;  // relative to me; none at the origin
    AngleDeg body;
    bool seen_facing;
    bool tackle;
    const char* what;
  };
  const Case cases[] = {
      {kControlled, {}, 0, true, true, "no opponent at the ball"},
      {kControlled, {0.7f, 0.1f}, 10, true, false, "his back toward me"},
      {kControlled, {0.7f, 0.1f}, 170, true, true, "facing me"},
      {kControlled, {0.7f, 0.1f}, 170, false, false, "his facing not seen"},
      {kControlled, {0.7f, 0.9f}, 10, true, true, "beside the line to the ball"},
      {kControlled, {2.2f, 0.3f}, 10, true, true, "beyond the ball"},
      {kFree, {}, 0, true, true, "a free ball, no opponent"},
      {kFree, {0.7f, -0.2f}, -20, true, false, "a free ball at his feet, his back toward me"},
      {kTowardGoal, {1.5f, 1.2f}, 0, true, true, "toward goal, the opponent aside"},
      {kTowardGoal, {0.6f, 0.2f}, 0, true, false, "toward goal through his back"},
  };
  for (const Case& c : cases) {
    const Vector me = c.rule == kTowardGoal ? Vector(40, 0) : Vector(0, 0);
    scene(kMid, 7, me, c.rule == kTowardGoal ? 0.95 : 0.99);
    // The ball is 1.4 ahead, so an opponent at x 0.7 stands between me and it, while one at x 2.2
    // stands beyond it.
    testsupport::PlaceBall(me + Vector(1.4f, 0));
    wm::TheirTeam[4] = Player();
    wm::TheirTeam[4].set_side(Side_Opp);
    // Opponent 16 is named as holder, coming controller and last controller below, so each rule
    // sees an opponent's ball.
    wm::TheirTeam[4].InsideNO = 16;
    if (c.opponent != Vector()) {
      Player& p = PlaceOpponent(5, Someone(me + c.opponent).Facing(c.body));
      // Only a facing seen this cycle spares the tackle. A guessed facing, even toward me, still
      // blocks it.
      if (c.seen_facing) p.bodyfc.Setdata(c.body, kNow);
      p.bodyfc_guessed = !c.seen_facing;
    }
    wm::FieldInfo.SetArounds();
    // A free ball has no controller, -1. Otherwise opponent 16 holds it.
    wm::situation.BallFree = c.rule == kFree;
    wm::situation.ballcontroller = c.rule == kFree ? -1 : 16;
    wm::situation.most_promising_controller = 16;
    wm::situation.lastballctrlinfo = {16, kNow - 5, kNow};
    if (c.rule == kTowardGoal) {
      EXPECT_EQ(hb.CanShootTackle(), c.tackle) << c.what;
    } else {
      EXPECT_EQ(hb.Trytackle(), c.tackle) << c.what;
    }
  }
}

class Pressing : public Scene {
 protected:
  void SetUp() override { start(7); }

  // Robball after positioning enrolled a command of type `seed`
  // (Action_none: nothing enrolled); the queue afterwards.
  testsupport::Decision press(ActionType seed, int* result = nullptr) {
    // SetArounds runs before the decider, so the placements made by each case are in place when
    // Robball reads them.
    wm::FieldInfo.SetArounds();
    return testsupport::RunDecider(
        [&] {
          // The seed is enrolled inside the same decider run, so Robball sees it as what
          // positioning asked for this cycle.
          if (seed != Action_none) Seed(seed);
          const int r = Agent::handleball.Robball();
          if (result != nullptr) *result = r;
        },
        false);
  }

  // The press the queue holds, or nullptr.
  static const testsupport::QueuedCommand* pressOf(const testsupport::Decision& d) {
    for (const auto& q : d.queue) {
      // Only the first press in the queue is returned.
      if (q.action == Action_robball) return &q;
    }
    return nullptr;
  }

  // A press enrolled at priority, or none for priority 0.
  static void expectPress(const testsupport::Decision& d, float priority, const char* what) {
    const auto* q = pressOf(d);
    // Priority 0 in a case means no press is expected at all.
    if (priority == 0) {
      EXPECT_EQ(q, nullptr) << what;
    } else if (q == nullptr) {
      ADD_FAILURE() << what << ": no press";
    } else {
      EXPECT_FLOAT_EQ(q->raw, priority) << what;
    }
  }
};

TEST_F(Pressing, RulesInOrder) {
  struct Case {
    int number;
    RoleValues role;
    Vector me, ball;
    ActionType seed;
    float priority;  // 0: no press
    const char* what;
    // Defaults shared by the short cases: fresh stamina, the ball not ours and no opponent
    // profile.
    float stamina = 8000;
    bool ours = false;
    int profile = 0;
  };
  const Case cases[] = {
      {7, kMid, {0, 0}, {3, 0}, Action_none, 5.0f, "the ball near and nothing enrolled"},
      {7, kMid, {0, 0}, {3, 0}, Action_none, 0, "too tired", 900},
      {7, kMid, {0, 0}, {3, 0}, Action_none, 0, "our side has the ball", 8000, true},
      {7, kMid, {0, 0}, {3, 0}, Action_positioning_offense, 0, "positioning asked for an attack"},
      {7, kMid, {0, 0}, {3, 0}, Action_positioning_defense, 5.0f, "defending with the ball within 4"},
      {7, kMid, {-30, 0}, {-27, 0}, Action_positioning_defense, 0, "defending behind x -20: only a race decides"},
      {7, kMid, {0, 0}, {3, 0}, Action_positioning_mark, 5.0f, "marking with the ball ahead beyond -14"},
      {7, kMid, {0, 0}, {-3, 0}, Action_positioning_mark, 0, "marking with the ball behind"},
      {7, kBack, {-30, 0}, {-26, 6}, Action_none, 0, "a back, the ball ahead off his line from our goal"},
      {7, kBack, {-30, 5}, {-26, 6}, Action_none, 5.0f, "a back, the ball ahead on his line"},
      {7, kBack, {-10, 0}, {-3, 0}, Action_none, 0, "a back beyond -20 with the ball far ahead"},
      {7, kBack, {6, 0}, {8, 0}, Action_none, 0, "a back beyond x 5"},
      {2, kBack, {-30, 20}, {-28, 20}, Action_none, 0, "number 2 with a team-mate at the ball"},
      {2, kBack, {-40, 20}, {-38, 20}, Action_none, 5.0f, "number 2 deep in his half with one there"},
      {6, kMid, {-40, 0}, {-38, 0}, Action_positioning_defense, 1.5f, "profile 2: 6 to 8 at their goal", 8000,
       false, 2},
      {6, kMid, {-40, 0}, {-38, 0}, Action_positioning_defense, 0, "no profile", 8000, false, 0},
      {3, kBack, {-40, 10}, {-42, 12}, Action_positioning_defense, 1.5f, "profile 2: 2 to 4 in front of goal", 8000,
       false, 2},
  };
  for (const Case& c : cases) {
    testsupport::SetNumbers(c.number, c.number);
    SetRole(c.role);
    testsupport::PlaceSelf(c.me);
    testsupport::PlaceBall(c.ball);
    testsupport::SetOpponentProfile(c.profile);
    wm::Self.stamina = c.stamina;
    wm::situation.myside_c = c.ours;
    // Every team-mate is hidden, so only the mate placed beside the ball for number 2 counts.
    for (Player& p : wm::MyTeam) p.pos_conf = 0;
    // Number 2's mate stands 1 m off the ball in each axis, the "team-mate at the ball" of those
    // cases.
    if (c.number == 2) PlaceMate(8, Someone(c.ball + Vector(1, 1)));
    const testsupport::Decision d = press(c.seed);
    expectPress(d, c.priority, c.what);
  }
}

// With a defensive move enrolled and the ball a little ahead, the press
// depends on the race for the ball, and when the race is lost no later rule
// is tried, not even number 2's wing press.
TEST_F(Pressing, RaceForTheBallEndsTheRules) {
  struct Case {
    float their_cycles;
    bool near;  // the ball within 8 (the race rule applies)
    float priority;
    const char* what;
  };
  const Case cases[] = {
      {6.5f, true, 5.0f, "the opponent less than 3 cycles slower"},
      {7.5f, true, 0, "3.5 cycles slower: nothing, and no wing press"},
      {7.5f, false, 26.0f, "with the ball farther the wing press stands"},
  };
  for (const Case& c : cases) {
    testsupport::SetNumbers(2, 2);
    SetRole(kBack);
    testsupport::PlaceSelf({-20, 20});
    testsupport::PlaceBall(c.near ? Vector(-15, 24) : Vector(-14, 26));
    PlaceOpponent(9, Someone(c.near ? Vector(-12, 26) : Vector(-10, 28)));
    wm::situation.most_promising_controller = 20;
    testsupport::SetInterception(wm::TheirTeam[8], c.their_cycles);
    testsupport::SetInterception(wm::Self, 4);
    // The same 20 as the most promising controller, so the ranking and the situation agree on the
    // opponent racing me.
    Skill::interception.TheirPlayers_Interception[0] = 20;
    const testsupport::Decision d = press(Action_positioning_defense);
    expectPress(d, c.priority, c.what);
  }
}

// Number 2 on the wing presses a free ball beside him at 26, which beats
// every ordinary positioning command.
TEST_F(Pressing, WingPressOfNumberTwo) {
  struct Case {
    Vector ball;
    float their_balldist_extra;  // the first opponent at the ball: my distance plus this
    float their_cycles;          // against my 10
    bool press;
    const char* what;
  };
  const Case cases[] = {
      {{-9, 25}, 1, 10, true, "the ball ahead, nearer the touch line"},
      {{-15, 19}, 1, 10, true, "the ball behind, 1 m nearer the middle"},
      {{-15, 16.5f}, 1, 10, true, "3.5 m nearer the middle, the race even"},
      {{-15, 16.5f}, 1, 16, false, "3.5 m nearer the middle, the race 6 cycles apart"},
      {{-15, 16.5f}, 6, 10, false, "the opponent 6 m farther from the ball"},
      {{-15, 15.5f}, 1, 10, false, "the ball not beyond y 16"},
  };
  for (const Case& c : cases) {
    testsupport::SetNumbers(2, 2);
    SetRole(kBack);
    testsupport::PlaceSelf({-10, 20});
    testsupport::PlaceBall(c.ball);
    const float mine = wm::Self.balldist;
    // The opponent stands straight off the ball in y, at my ball distance plus the extra, so his
    // ball distance exceeds mine by exactly that amount.
    PlaceOpponent(9, Someone(c.ball + Vector(0, mine + c.their_balldist_extra)));
    wm::situation.most_promising_controller = 20;
    testsupport::SetInterception(wm::TheirTeam[8], c.their_cycles);
    testsupport::SetInterception(wm::Self, 10);
    Skill::interception.TheirPlayers_Interception[0] = 20;
    int result = -1;
    const testsupport::Decision d = press(Action_positioning_defense, &result);
    const auto* q = pressOf(d);
    EXPECT_EQ(q != nullptr, c.press) << c.what;
    // Robball returns 1 when it presses and 0 when it does not.
    EXPECT_EQ(result, c.press ? 1 : 0) << c.what;
    if (q != nullptr) {
      EXPECT_FLOAT_EQ(q->raw, 26.0f) << c.what;
      // At 26 the press heads the queue ahead of the seeded positioning command.
      EXPECT_EQ(&d.queue[0], q) << c.what << ": the press is the best command";
    }
  }
}

// The target is the ball next cycle, or half-way to its holder when an
// opponent has it.
TEST_F(Pressing, TargetFollowsTheHolder) {
  struct Case {
    UNum controller;
    Vector target;
    const char* what;
  };
  const Case cases[] = {
      {-1, {2, 2.5f}, "a free ball: where it will be"},
      {14, {2, 3.25f}, "an opponent's ball: half-way to him"},
      {8, {2, 2.5f}, "a team-mate's ball: where it will be"},
  };
  for (const Case& c : cases) {
    testsupport::PlaceBall({2, 2});
    // The ball at (2, 2) moving 0.5 per cycle reaches (2, 2.5) next cycle. Half-way from there to
    // the holder at (2, 4) is (2, 3.25).
    wm::ball.global_vel = Vector(0, 0.5f);
    PlaceOpponent(3, Someone({2, 4}));
    // A team-mate stands at the same spot, to show that only an opponent's hold moves the target.
    PlaceMate(8, Someone({2, 4}));
    wm::situation.BallFree = c.controller == -1;
    wm::situation.ballcontroller = c.controller;
    const testsupport::Decision d = press(Action_none);
    ASSERT_EQ(d.queue.size(), 1u) << c.what;
    // The go-to target is accepted within 1.2 of the expected point.
    EXPECT_TRUE(IsGoTo(d.queue[0], c.target, 1.2f)) << c.what;
  }
}

// The press on a holder, cycle after cycle, its commands played through the
// server's motion and collisions, the holder standing with the ball at his
// feet: the presser closes in to where a tackle would take the ball and is
// no charge, turns to the ball and stays, without running into him and
// without turning round.
TEST_F(Pressing, StaysAtTheHolder) {
  struct Case {
    Vector me;
    AngleDeg facing;
    Vector holder, ball;
    const char* what;
  };
  const Case cases[] = {
      {{0, 0}, 0, {2, 0.2f}, {2.5f, 0.1f}, "from behind him, the ball beyond him"},
      {{0, 0}, 0, {2, 0.5f}, {2.1f, -0.3f}, "from behind him, the ball at his side"},
      {{0, 0}, 90, {0.3f, 2}, {-0.3f, 2.4f}, "from his side, facing him"},
      {{0, 0}, 180, {-2, 0.2f}, {-2.7f, 0.6f}, "from behind him, facing away"},
  };
  for (const Case& c : cases) {
    testsupport::SimPlayer me(c.me, {}, c.facing);
    testsupport::SimPlayer him(c.holder, {}, 0);
    testsupport::StandOff loop;
    // Thirty cycles: each cycle puts the world model back on the simulated state, runs the press
    // and plays its command against the holder.
    for (int cycle = 0; cycle < 30; ++cycle) {
      loop.Place(me, c.ball);
      PlaceOpponent(3, Someone(him.pos));
      wm::situation.BallFree = false;
      wm::situation.ballcontroller = 14;
      const testsupport::Decision d = press(Action_none);
      loop.Play(me, him, c.holder, pressOf(d));
    }
    // At most one turn round is allowed over the run, and no collision at all.
    EXPECT_LE(loop.turnRounds, 1) << c.what;
    EXPECT_EQ(loop.collisions, 0) << c.what;
    // The end position must lie where a tackle on this holder and ball is allowed.
    EXPECT_TRUE(testsupport::TackleAllowed(me, c.holder, c.ball)) << c.what;
    EXPECT_LT(AngleDif(me.body, (c.ball - me.pos).Angle()), 15) << c.what << ": facing the ball";
    // Where the press ends the tackle decision takes the tackle.
    testsupport::PlaceSelf(me.pos);
    testsupport::SetBody(me.body);
    wm::FieldInfo.SetArounds();
    // A high answer, so only the charge test could still refuse the tackle.
    TackleNetAnswers(0.99);
    EXPECT_TRUE(Agent::handleball.Trytackle()) << c.what;
  }
}

}  // namespace
