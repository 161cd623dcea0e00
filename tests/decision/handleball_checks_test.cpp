/*
 * Table-driven gtest cases for the Handleball position, defensive-cover, vanguard and stamina
 * checks. Each case rebuilds its scene through Checks::start and me() and sets world-model flags.
 * It then calls run, which resets the set-play instance and calls the check inside
 * testsupport::RunDecider, optionally after seeding a positioning command. expect compares the
 * queue, minus that seed, against a Want describing the single command the check should add. The
 * standing request in Agent::positioning and the state on Agent::handleball outlive a case, so
 * start, the tear-downs and the StaminaCheck helper set them explicitly before or after each
 * check.
 */
#include <gtest/gtest.h>

#include <functional>
#include <new>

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

// What a check should leave in the queue beside the seeded command.
struct Want {
  // Kind picks how expect judges the one added command. kGoTo and kCloseIn compare it with a step
  // toward target at speed, kTurnToBall with a turn toward wm::ball.pos, and kTurnTo0 with a turn
  // to body angle 0. kNothing demands that nothing besides the seed was added.
  enum Kind { kNothing, kGoTo, kTurnToBall, kTurnTo0, kCloseIn } kind = kNothing;
  ActionType action = Action_none;
  // Compared with the queued command's raw value by EXPECT_FLOAT_EQ for every kind except
  // kNothing.
  float raw = 0;
  // Read only by kGoTo and kCloseIn; the turn kinds leave target and speed at their defaults.
  Vector target;
  float speed = 0;
};
// The default Want has kind kNothing, so expect then requires the queue to hold nothing but the
// seed.
Want nothing() { return {}; }
Want goTo(ActionType a, float raw, Vector target, float speed) { return {Want::kGoTo, a, raw, target, speed}; }
// No target is stored: the turn is checked against wherever the ball is when expect runs.
Want turnToBall(ActionType a, float raw) { return {Want::kTurnToBall, a, raw, {}, 0}; }
// The close-in step on a holder of the default size standing at target.
Want closeIn(ActionType a, float raw, Vector target, float speed) { return {Want::kCloseIn, a, raw, target, speed}; }

// The request positioning left standing this cycle.
void StandingRequest(const Vector& point, float speed, ActionType type = Action_positioning_defense) {
  // Only point, speed and type vary between calls here; the two other arguments are passed the
  // same every time.
  Agent::positioning.SetPositioningInfo(point, speed, 2.0f, 1.0f, type);
}

// Two opponents make the offside line 25 and their last-defender line 10
// (opponent 1 counts as their goalkeeper and is left out).
void lines() {
  // Both opponents must be placed before SetArounds so the rebuilt field lists contain them.
  PlaceOpponent(2, Someone({25, -10}));
  PlaceOpponent(3, Someone({10, 10}));
  wm::FieldInfo.SetArounds();
}

// Fixture shared by all the check tests; the derived fixtures add their own tear-down or helpers.
class Checks : public Scene {
 protected:
  // Every test starts as number 7 in play on; table tests call start again for each case.
  void SetUp() override { start(7); }
  void TearDown() override {
    // Puts the standing request back to the origin with Action_none before the base tear-down, so
    // a request set by the last case does not outlive the test.
    StandingRequest(Vector(), 0, Action_none);
    Scene::TearDown();
  }

  // A scene as Scene::start makes it, the positioning request standing at
  // the origin.
  void start(int me, PlayMode mode = PM_Play_On) {
    Scene::start(me, mode);
    // Done after Scene::start so every case begins from the same standing request, whatever the
    // previous case left in Agent::positioning.
    StandingRequest(Vector(), 0, Action_none);
  }

  // Me as number N with role at pos, the ball at ball, the field lists
  // rebuilt.
  static void me(int N, RoleValues role, const Vector& pos, const Vector& ball) {
    testsupport::SetNumbers(N, N);
    SetRole(role);
    testsupport::PlaceSelf(pos);
    testsupport::PlaceBall(ball);
    // Must come last: the lists are rebuilt from the self and ball just placed and from any
    // opponents or mates placed before the call.
    wm::FieldInfo.SetArounds();
  }

  // The check run after positioning enrolled a command of type seed
  // (Action_none: none); its result and the queue.
  static testsupport::Decision run(ActionType seed, const std::function<int()>& check, int& result) {
    // The set-play taker is judged once a cycle; every case judges anew.
    Agent::setplay.~SetPlayInstance();
    // The explicit destructor plus placement new rebuild Agent::setplay in place as a default
    // object. Nothing may touch it between these two lines.
    new (&Agent::setplay) SetPlayInstance();
    return testsupport::RunDecider(
        [&] {
          // The seed is enrolled inside the decider callback before the check, so the check runs
          // with that command already queued.
          if (seed != Action_none) Seed(seed);
          // result is written through the reference; callers start it at -1 so a check that never
          // ran shows as a mismatch.
          result = check();
        },
        false);
  }

  // The queue holds the seed (if any) and what want says.
  static void expect(const testsupport::Decision& d, ActionType seed, const Want& want, const char* what) {
    const testsupport::QueuedCommand* added = nullptr;
    int others = 0;
    bool seen_seed = false;
    for (const auto& q : d.queue) {
      // expect takes the seed to be a dash of power 30 with the seed's action. Only the first such
      // command is skipped, so a second identical one counts as added.
      if (!seen_seed && seed != Action_none && q.action == seed && q.type == CMD_dash && q.power == 30) {
        seen_seed = true;
        continue;
      }
      // added ends pointing at the last non-seed command, which is the only one once others is
      // checked to be 1.
      added = &q;
      ++others;
    }
    if (want.kind == Want::kNothing) {
      // The failure message names the action of the last stray command, or 0 if there was none.
      EXPECT_EQ(others, 0) << what << ": enrolled " << (added ? added->action : 0);
      return;
    }
    // ASSERT returns from expect on failure, so added is dereferenced below only when exactly one
    // other command exists.
    ASSERT_EQ(others, 1) << what;
    EXPECT_EQ(added->action, want.action) << what;
    EXPECT_FLOAT_EQ(added->raw, want.raw) << what;
    switch (want.kind) {
      case Want::kGoTo:
        EXPECT_TRUE(IsGoTo(*added, want.target, want.speed)) << what;
        break;
      case Want::kTurnToBall:
        EXPECT_TRUE(IsTurnTo(*added, wm::ball.pos)) << what;
        break;
      case Want::kTurnTo0: {
        Command turn;
        // The reference turn comes from the same motion helper and the agent's current state, so
        // the comparison tracks the motion layer rather than a fixed angle.
        Agent::motion.turn_to(0.0f, turn);
        EXPECT_EQ(added->type, CMD_turn) << what;
        EXPECT_NEAR(added->angle, turn.angle, 1e-3f) << what;
        break;
      }
      case Want::kCloseIn: {
        Command step;
        // The step is recomputed with target as both positions and ServerParam::player_size as the
        // size; type, power and angle must then match within 1e-3.
        Agent::motion.close_in(want.target, want.target, ServerParam::player_size, want.speed, step);
        EXPECT_EQ(added->type, step.type) << what;
        EXPECT_NEAR(added->power, step.power, 1e-3f) << what;
        EXPECT_NEAR(added->angle, step.angle, 1e-3f) << what;
        break;
      }
      case Want::kNothing:
        break;
    }
  }

  // A reference to the single Agent::handleball, so fields set on it, such as wiatflag, persist
  // from one case to the next unless a case sets them.
  Handleball& hb = Agent::handleball;
};

// Each case restarts as number 7 and its scene lambda then sets its own number, role and positions
// before CheckPosition runs.
TEST_F(Checks, PositionCorrections) {
  struct Case {
    const char* what;
    std::function<void()> scene;
    ActionType seed;
    int result;
    Want want;
  };
  const Case cases[] = {
      {"a centre forward wide of the middle: nothing, even off the pitch",
       [] { me(9, kMidForward, {0, 36}, {0, 30}); }, Action_none, 0, nothing()},
      {"anyone else off the pitch walks back to the centre", [] { me(7, kMid, {0, 36}, {0, 30}); }, Action_none, 1,
       goTo(Action_CheckPosition, 1.0f, {0, 0}, 0.8f)},
      {"a centre forward near their goal with the ball square turns to face it",
       [] {
         // Body 120 with the ball 10 to his side along y: the want expects a turn to body angle 0,
         // with raw 1.
         me(10, kMidForward, {42, 5}, {42, 15});
         testsupport::SetBody(120);
       },
       Action_positioning_offense, 1, {Want::kTurnTo0, Action_CheckPosition, 1.0f, {}, 0}},
      {"not with the ball ahead of him",
       [] {
         // Same body, the ball 5 ahead along x instead: result 0 and nothing added.
         me(10, kMidForward, {42, 5}, {47, 5});
         testsupport::SetBody(120);
       },
       Action_positioning_offense, 0, nothing()},
      {"number 2 to a loose ball on his side near our goal", [] { me(2, kBack, {-44, 10}, {-38, 6}); },
       Action_none, 1, goTo(Action_CheckPosition, 3.0f, {-38.5f, 5.5f}, 1.2f)},
      {"number 4 on the other side", [] { me(4, kBack, {-44, -10}, {-38, -6}); }, Action_none, 1,
       goTo(Action_CheckPosition, 3.0f, {-38.5f, -5.5f}, 1.2f)},
      {"not while an opponent is within 5 of it",
       [] {
         // The opponent is 4.5 from the ball at (-38, 6), inside the 5 named in the case.
         PlaceOpponent(6, Someone({-38, 10.5f}));
         me(2, kBack, {-44, 10}, {-38, 6});
       },
       Action_none, 0, nothing()},
      {"level with the offside line while attacking: hold still",
       [] {
         // With the offside line at 25, me at x 24 stands 1 short of it; the expected go-to keeps
         // the requested point (30, 0) at speed 0.1.
         lines();
         me(7, kMid, {24, 0}, {15, 0});
         wm::situation.myside_c = true;
         StandingRequest({30, 0}, 1.0f, Action_positioning_offense);
       },
       Action_positioning_offense, 1, goTo(Action_CheckPosition, 1.0f, {30, 0}, 0.1f)},
      {"a wide back stays behind the central backs",
       [] {
         // The expected target moves the standing request from x -14 back to -15, keeping y 12,
         // with raw 3 and speed 1.2.
         PlaceMate(3, Someone({-12, 0}));
         PlaceMate(4, Someone({-11, -10}));
         me(2, kBack, {-10, 10}, {0, 0});
         StandingRequest({-14, 12}, 1.0f);
       },
       Action_positioning_defense, 1, goTo(Action_CheckPosition, 3.0f, {-15, 12}, 1.2f)},
      {"a wide back already behind them",
       [] {
         PlaceMate(3, Someone({-12, 0}));
         PlaceMate(4, Someone({-11, -10}));
         me(2, kBack, {-10, 10}, {0, 0});
         StandingRequest({-10, 10}, 1.0f);
       },
       Action_positioning_defense, 0, nothing()},
      {"a back blocking goes at the holder on our goal line",
       [] {
         // The ball is held, with controller 14. The expected close-in step targets opponent 3's
         // spot (-49.5, 12) with action Action_robball and raw 7.
         PlaceOpponent(3, Someone({-49.5f, 12}));
         me(3, kBack, {-49, 9}, {-50, 11.5f});
         wm::situation.BallFree = false;
         wm::situation.ballcontroller = 14;
       },
       Action_positioning_block, 1, closeIn(Action_robball, 7.0f, {-49.5f, 12}, 1.2f)},
      {"waiting onside at the offside line",
       [] {
         lines();
         // Me at x 15 with the line at 25: the expected target is x 24.8, 0.2 short of the line.
         // It keeps y 8 and speed 0.7 from the standing request.
         me(7, kMid, {15, 5}, {16, 0});
         wm::situation.myside_c = true;
         StandingRequest({20, 8}, 0.7f, Action_positioning_offense);
       },
       Action_positioning_offense, 1, goTo(Action_CheckPosition, 3.0f, {24.8f, 8}, 0.7f)},
      {"past the line: backing to it",
       [] {
         lines();
         // At x 25.5, past the line, the target is the same (24.8, 8) but the action is
         // Action_goto instead of Action_CheckPosition.
         me(7, kMid, {25.5f, 5}, {25, 0});
         wm::situation.myside_c = true;
         StandingRequest({20, 8}, 0.7f, Action_positioning_offense);
       },
       Action_positioning_offense, 1, goTo(Action_goto, 3.0f, {24.8f, 8}, 0.7f)},
  };
  for (const Case& c : cases) {
    start(7);
    c.scene();
    int result = -1;
    // The lambda captures this to reach hb; run invokes it inside the decider.
    const testsupport::Decision d = run(c.seed, [this] { return hb.CheckPosition(); }, result);
    EXPECT_EQ(result, c.result) << c.what;
    expect(d, c.seed, c.want, c.what);
  }
}

// The blocking back who goes at the holder on our goal line, cycle after
// cycle through the server's motion and collisions: he goes round the
// holder and stops where a tackle would take the ball and is no charge,
// facing the ball, instead of running into him again and again.
TEST_F(Checks, BlockingBackStaysAtTheHolderOnOurGoalLine) {
  struct Case {
    Vector me;
    AngleDeg facing;
    const char* what;
  };
  const Case cases[] = {
      {{-49.3f, 10.9f}, 100, "a metre from him, facing him"},
      {{-48.5f, 9.5f}, 0, "three metres away, facing upfield"},
  };
  const Vector holder(-49.5f, 12);
  const Vector ball(-50, 12.6f);
  for (const Case& c : cases) {
    start(3);
    // Both players start at rest. The holder faces 90 and stands at holder, where opponent 3 is
    // placed each cycle.
    testsupport::SimPlayer back(c.me, {}, c.facing);
    testsupport::SimPlayer him(holder, {}, 90);
    testsupport::StandOff loop;
    // Twenty cycles; each one rebuilds the world model from the simulated players, so the check
    // reacts to where the previous step left them.
    for (int cycle = 0; cycle < 20; ++cycle) {
      // Re-placed every cycle because the simulation can move the holder after a collision.
      PlaceOpponent(3, Someone(him.pos));
      // The simulated heading and velocity go into the world model, so the check sees the motion
      // the server model produced.
      testsupport::SetBody(back.body, 0, back.vel);
      me(3, kBack, back.pos, ball);
      wm::situation.BallFree = false;
      wm::situation.ballcontroller = 14;
      int result = -1;
      const testsupport::Decision d = run(Action_positioning_block, [this] { return hb.CheckPosition(); }, result);
      const testsupport::QueuedCommand* step = nullptr;
      for (const auto& q : d.queue) {
        // The last Action_robball command in the queue, or null when the check added none.
        // loop.Play then advances both players with it.
        if (q.action == Action_robball) step = &q;
      }
      loop.Play(back, him, holder, step);
    }
    // After 20 cycles: no collision, at most one turn round the holder, a position from which a
    // tackle is allowed, and a body within 15 degrees of the ball's direction.
    EXPECT_EQ(loop.collisions, 0) << c.what;
    EXPECT_LE(loop.turnRounds, 1) << c.what;
    EXPECT_TRUE(testsupport::TackleAllowed(back, holder, ball)) << c.what;
    EXPECT_LT(AngleDif(back.body, (ball - back.pos).Angle()), 15) << c.what << ": facing the ball";
  }
}

// Numbers 9 and 11 take a y by the rows of their side when the ball is
// beyond the second-last defender near their goal; with no row holding, the
// later rules are tried.
TEST_F(Checks, FinalThirdRowsOfNineAndEleven) {
  struct Case {
    int number;
    Vector ball;
    Vector mate10;
    bool row;
    float y;
    const char* what;
  };
  // For number 9, a ball at y -8 gives y -2, -5 gives 3 and -1 gives 7, whether mate 10 is level
  // or far behind. A ball at 0.5 gives no row. Number 11 mirrors this, with 5 giving -3 and 8
  // giving 2.
  const Case cases[] = {
      {9, {35, -8}, {34, -8}, true, -2, "9: wide ball, 10 level and wide"},
      {9, {35, -5}, {35, -5}, true, 3, "9: ball at -5, 10 level at -5: the second row"},
      {9, {35, -8}, {20, 0}, true, -2, "9: wide ball, 10 far behind"},
      {9, {35, -5}, {20, 0}, true, 3, "9: ball at -5, 10 far behind"},
      {9, {35, -1}, {35, -10}, true, 7, "9: the ball left of the middle"},
      {9, {35, 0.5f}, {35, -10}, false, 0, "9: the ball right of the middle: no row"},
      {11, {35, 5}, {35, 5}, true, -3, "11: mirrored second row"},
      {11, {35, 8}, {20, 0}, true, 2, "11: mirrored third row"},
      {11, {35, -0.5f}, {35, 10}, false, 0, "11: the ball left of the middle: no row"},
  };
  for (const Case& c : cases) {
    start(7);
    // Their last-defender line 30; the offside line by the ball 35 beyond it.
    PlaceOpponent(2, Someone({45, 0}));
    PlaceOpponent(3, Someone({30, 5}));
    // Mate 10's position varies per case to show whether it changes the chosen row.
    PlaceMate(10, Someone(c.mate10));
    me(c.number, kForward, {38, -10}, c.ball);
    wm::situation.myside_c = true;
    // The expected target keeps this request's x 40 and speed 1.0 and takes only its y from the
    // row.
    StandingRequest({40, -10}, 1.0f, Action_positioning_offense);
    int result = -1;
    const testsupport::Decision d = run(Action_positioning_offense, [this] { return hb.CheckPosition(); }, result);
    // Without a row the check returns 0 and adds nothing, matching the fall-through to the later
    // rules named above.
    EXPECT_EQ(result, c.row ? 1 : 0) << c.what;
    expect(d, Action_positioning_offense, c.row ? goTo(Action_CheckPosition, 1.0f, {40, c.y}, 1.0f) : nothing(),
           c.what);
  }
}

class DefensiveCover : public Checks {
 protected:
  // WingCover loads a net into FMDefenseNet; destroying it and rebuilding it in place leaves a
  // default net for whatever runs next.
  void TearDown() override {
    BPN& net = wm::formation.FMDefenseNet;
    net.~BPN();
    new (&net) BPN();
    Checks::TearDown();
  }

  // Opponents are numbered from 2 up in list order; number 1 is never placed here.
  static void opponents(std::initializer_list<Vector> at) {
    int no = 2;
    for (const Vector& p : at) PlaceOpponent(no++, Someone(p));
  }
};

// Three opponents bunched in front of our box: the back line covers them,
// each back at his own one, at a speed by the distance to go.
TEST_F(DefensiveCover, CentralCover) {
  struct Case {
    int number;
    Vector me;
    std::initializer_list<Vector> opponents;
    Vector target;
    float speed;
    const char* what;
  };
  const std::initializer_list<Vector> bunch = {{-15, -6}, {-12, 4}, {-10, 1}};
  const Vector at(-18, 10);
  const Case cases[] = {
      {2, at, bunch, {-20, 4}, 0.8f, "2: the largest y, 2 in front of the central backs, 6 m to go"},
      {2, {-20, 7}, bunch, {-20, 4}, 0.4f, "2: 3 m to go"},
      {4, at, bunch, {-20, -6}, 1.0f, "4: the smallest y, 16 m to go"},
      {3, at, bunch, {-24.5f, 1}, 1.0f, "3: nearest the middle on its side"},
      {5, at, bunch, {-24.5f, -6}, 1.0f, "5: none on its side nearer the middle"},
      {3, at, {{-15, -1}, {-12, 4}, {-10, 6}}, {-24.5f, -1}, 1.0f, "3 keeps the first when none beats it"},
      {3, at, {{-18, -12}, {-10, 0}, {-2, 12}}, {}, 0, "spread out: no cover"},
      {3, at, {{-15, -6}, {-12, -2}}, {}, 0, "two opponents, however close: no cover"},
  };
  for (const Case& c : cases) {
    start(7);
    opponents(c.opponents);
    // The central backs 3 and 5 sit at x -22 and -21, behind which the expected targets for
    // numbers 2 and 4 lie at x -20.
    PlaceMate(3, Someone({-22, -3}));
    PlaceMate(5, Someone({-21, 3}));
    me(c.number, kBack, c.me, {6, 0});
    // The body is turned toward the expected target only in the cases where cover is expected.
    if (c.speed > 0) testsupport::SetBody((c.target - wm::Self.pos).Angle());
    int result = -1;
    const testsupport::Decision d =
        run(Action_positioning_defense, [this] { return hb.CheckDefPosition(); }, result);
    // A positive speed in the table marks that cover is expected; such cases also expect raw 6.
    EXPECT_EQ(result, c.speed > 0 ? 1 : 0) << c.what;
    expect(d, Action_positioning_defense,
           c.speed > 0 ? goTo(Action_CheckPosition, 6.0f, c.target, c.speed) : nothing(), c.what);
  }
}

// With the ball well ahead a wide back covers the wing opponent nearest his
// formation point, chosen from the second and third by x, never the first.
TEST_F(DefensiveCover, WingCover) {
  struct Case {
    int number;
    Vector me, ball;  // the formation point is the ball's position
    std::initializer_list<Vector> opponents;
    float y;  // 0: no cover
    const char* what;
  };
  const Case cases[] = {
      {2, {-30, 10}, {-15, 20}, {{-22, 26}, {-20, 22}, {-10, 18}}, 22, "2: the larger y of the second and third"},
      {4, {-30, -10}, {-15, -20}, {{-22, -26}, {-20, -22}, {-10, -18}}, -22, "4: the smaller y of them"},
      {2, {-30, 10}, {-15, 20}, {{-22, 26}, {-20, 22}, {-4, 22}}, 0, "a tie goes to the third, too far away"},
      {2, {-30, 10}, {-15, 20}, {{-35, 15}, {-22, 26}, {-20, 22}}, 0, "an opponent on my wing behind me"},
      {2, {-30, 10}, {-15, 20}, {{-22, 26}, {-20, 22}}, 22, "two visible: the second"},
      {2, {-30, 10}, {-15, 20}, {{-20, 22}}, 0, "one visible: nobody to cover"},
      {2, {-30, 10}, {-21, 20}, {{-22, 26}, {-20, 22}, {-10, 18}}, 0, "the ball not 10 ahead"},
  };
  for (const Case& c : cases) {
    start(7);
    // The formation point echoes the ball.
    ASSERT_TRUE(wm::formation.FMDefenseNet.RestoreNetFromString("2\n4 2\n0 0\n1 0\n0 1\n0 0\n0 0\npurelin\n"));
    opponents(c.opponents);
    me(c.number, kBack, c.me, c.ball);
    // The expected target's x is the ball's x capped at -1; a ball at x -15 gives x -15, and the
    // table's y gives the rest.
    const Vector target(Min(c.ball.x, -1.0f), c.y);
    testsupport::SetBody((target - c.me).Angle());
    int result = -1;
    const testsupport::Decision d =
        run(Action_positioning_defense, [this] { return hb.CheckDefPosition(); }, result);
    EXPECT_EQ(result, c.y != 0 ? 1 : 0) << c.what;
    // Every covering case expects raw 6 and speed 0.4.
    expect(d, Action_positioning_defense, c.y != 0 ? goTo(Action_CheckPosition, 6.0f, target, 0.4f) : nothing(),
           c.what);
  }
}

TEST_F(Checks, VanguardLineOfTheWideBacks) {
  // Central backs at x -20 and -25: numbers 2 and 4 get line -25, the smaller x.
  PlaceMate(3, Someone({-20, -5}));
  PlaceMate(5, Someone({-25, 5}));
  struct Case {
    int number;
    bool result;
    float line;
  };
  // Numbers 3 and 7 expect false and a line of 0, so the call is expected to overwrite the 99 even
  // when it returns false.
  for (const Case& c : {Case{2, true, -25}, Case{4, true, -25}, Case{3, false, 0}, Case{7, false, 0}}) {
    testsupport::SetNumbers(c.number, c.number);
    float line = 99;
    EXPECT_EQ(hb.AnalyseOppVanguard(line), c.result) << c.number;
    EXPECT_EQ(line, c.line) << c.number;
  }
}

// A tired wide back falls back toward the goal when his man is wide; the
// check says false whatever it did.
TEST_F(Checks, TiredWingBackRetreats) {
  struct Case {
    int number;
    float S, s;
    ActionType seed;
    Vector ball, holder;
    bool retreat;
    const char* what;
  };
  const Case cases[] = {
      {2, 1500, 8000, Action_positioning_block, {-20, 15}, {-20, 16}, true, "2 blocking, tired this cycle"},
      {2, 1700, 1000, Action_positioning_block, {-20, 15}, {-20, 16}, false, "the stamina of the cycle decides"},
      {4, 1500, 8000, Action_positioning_mark, {-20, 15}, {-20, 16}, true, "4 marking"},
      {2, 1500, 8000, Action_positioning_defense, {-20, 15}, {-20, 16}, false, "not in a plain defensive move"},
      {2, 1500, 8000, Action_positioning_block, {-20, 15}, {-20, 7}, false, "the holder not wide of me"},
      {3, 1500, 8000, Action_positioning_block, {-20, 15}, {-20, 16}, false, "number 3"},
  };
  for (const Case& c : cases) {
    start(7);
    PlaceOpponent(3, Someone(c.holder));
    me(c.number, kBack, {-30, 5}, c.ball);
    wm::situation.BallFree = false;
    wm::situation.ballcontroller = 14;
    // S goes into this cycle's stamina history and s into the field. A case with S 1700 and s 1000
    // does not retreat while S 1500 with s 8000 does, so the cycle's reading decides.
    testsupport::SetStamina(c.S, kNow);
    wm::Self.stamina = c.s;
    int result = -1;
    const testsupport::Decision d = run(c.seed, [this] { return hb.CheckDefPosition2(); }, result);
    EXPECT_EQ(result, 0) << c.what;
    // The expected y is halfway between the ball's y and 9 for number 2, or -9 otherwise. With the
    // ball at y 15 that is 12 for number 2 and 3 for number 4; x is -47.
    const float y = c.number == 2 ? (c.ball.y + 9) / 2 : (c.ball.y - 9) / 2;
    expect(d, c.seed, c.retreat ? goTo(Action_goto, 1.2f, {-47, y}, 0.5f) : nothing(), c.what);
  }
}

TEST_F(Checks, NumberThreeAtTheirKickOff) {
  struct Case {
    Vector me;
    Want want;
    const char* what;
  };
  const Case cases[] = {
      {{-10, 0}, goTo(Action_CheckPosition, 6.0f, {-13.5f, -3}, 0.3f), "away from the spot"},
      {{-13, -3.5f}, turnToBall(Action_CheckPosition, 1.0f), "on the spot: watch the ball"},
  };
  for (const Case& c : cases) {
    start(7, PM_Their_Kick_Off);
    me(3, kBack, c.me, {0, 0});
    testsupport::SetBody(90);
    int result = -1;
    const testsupport::Decision d = run(Action_none, [this] { return hb.CheckDefPositionNum3(); }, result);
    EXPECT_EQ(result, 1) << c.what;
    expect(d, Action_none, c.want, c.what);
  }
}

class StaminaCheck : public Checks {
 protected:
  // Me, the ball, the two stamina readings (S this cycle's history entry, s
  // the field) and the waiting flag; the check's result, the queue and the
  // flag afterwards.
  struct Outcome {
    int result;
    testsupport::Decision d;
    bool flag;
  };
  // Sets both stamina readings and the flag, runs CheckStamina and returns its result, the queue
  // and the flag read back after the check.
  Outcome check(ActionType seed, float S, float s, bool flag) {
    // The history entry is keyed to CurrentTime, so it is the reading of the cycle the check runs
    // in.
    testsupport::SetStamina(S, wm::situation.CurrentTime);
    wm::Self.stamina = s;
    hb.wiatflag = flag;
    int result = -1;
    testsupport::Decision d = run(seed, [this] { return hb.CheckStamina(); }, result);
    return {result, d, hb.wiatflag};
  }
};

TEST_F(StaminaCheck, Rules) {
  struct Case {
    const char* what;
    PlayMode mode;
    int number;
    RoleValues role;
    Vector me, ball;
    float S, s;
    bool flag_before;
    ActionType seed;
    int result;
    Want want;
    bool flag_after;
  };
  const Case cases[] = {
      {"own kick-in, tired this cycle: watch", PM_My_Kick_In, 6, kMid, {0, 0}, {10, 34}, 2900, 8000, false,
       Action_none, 1, turnToBall(Action_positioning_offense, 6.0f), false},
      {"own kick-in, the field low but the cycle's reading fresh", PM_My_Kick_In, 6, kMid, {0, 0}, {10, 34}, 3100,
       900, false, Action_none, 1, turnToBall(Action_wait, 4.0f), true},
      {"own kick-in, its taker (7 on the right) tired: goes on to the ball", PM_My_Kick_In, 7, kMid, {0, 0},
       {10, 34}, 2900, 900, false, Action_none, 0, nothing(), false},
      {"own corner kick", PM_My_Corner_Kick, 6, kMid, {30, 0}, {52, 34}, 2900, 8000, false, Action_none, 1,
       turnToBall(Action_positioning_offense, 6.0f), false},
      {"own corner kick, its taker tired", PM_My_Corner_Kick, 7, kMid, {30, 0}, {52, 34}, 2900, 8000, false,
       Action_none, 0, nothing(), false},
      {"own free kick ahead, 6 and up below 3000", PM_My_Free_Kick, 7, kMid, {10, 0}, {20, 0}, 2900, 8000, false,
       Action_none, 1, turnToBall(Action_positioning_offense, 6.0f), false},
      {"own free kick ahead, 5 and below need 1800", PM_My_Free_Kick, 4, kBack, {10, 0}, {20, 0}, 2900, 8000,
       false, Action_none, 0, nothing(), false},
      {"own free kick ahead, 4 below 1800", PM_My_Free_Kick, 4, kBack, {10, 0}, {20, 0}, 1700, 8000, false,
       Action_none, 1, turnToBall(Action_positioning_offense, 6.0f), false},
      {"own goal kick", PM_My_Goal_Kick, 7, kMid, {0, 0}, {-47, 9}, 2400, 8000, false, Action_none, 1,
       turnToBall(Action_positioning_offense, 4.0f), false},
      {"a forward attacking is left alone", PM_Play_On, 9, kForward, {0, 0}, {10, 0}, 8000, 900, false,
       Action_positioning_offense, 0, nothing(), false},
      {"deep in our half in play on", PM_Play_On, 7, kMid, {-34, 0}, {-35, 0}, 8000, 900, true, Action_none, 0,
       nothing(), true},
      {"deep in our half at their kick-in", PM_Their_Kick_In, 7, kMid, {-34, 0}, {-35, 30}, 8000, 900, false,
       Action_none, 0, nothing(), false},
      {"exhausted near the ball in our half: play on", PM_Play_On, 7, kMid, {-17, 0}, {-25, 0}, 8000, 900, true,
       Action_none, 0, nothing(), true},
      {"exhausted with the ball 8 away at -15: wait", PM_Play_On, 7, kMid, {-7, 0}, {-15, 0}, 8000, 900, false,
       Action_none, 1, turnToBall(Action_wait, 4.0f), true},
      {"tired, the ball far ahead: watch", PM_Play_On, 7, kMid, {0, 0}, {20, 0}, 8000, 1400, false, Action_none,
       1, turnToBall(Action_wait, 4.0f), false},
      {"a forward, tired, the ball far ahead: to the offside line", PM_Play_On, 9, kForward, {0, 5}, {20, 0}, 8000,
       2000, false, Action_none, 1, goTo(Action_goto, 4.0f, {20, 5}, 0.2f), true},
      {"a midfielder there starts waiting and stops again", PM_Play_On, 7, kMid, {0, 5}, {20, 0}, 8000, 2000,
       false, Action_none, 0, nothing(), false},
  };
  for (const Case& c : cases) {
    start(7, c.mode);
    // The mode changes in this very cycle, so every case sees a restart that has just begun.
    wm::situation.ModeChangedTime = wm::situation.CurrentTime;  // a restart has just begun
    me(c.number, c.role, c.me, c.ball);
    // Team-mate 8 has the ball, so he takes any restart no rule gives another.
    PlaceMate(8, Someone(c.ball + Vector(0.5f, 0)));
    wm::situation.ballcontroller = 8;
    wm::situation.BallFree = false;
    const Outcome o = check(c.seed, c.S, c.s, c.flag_before);
    EXPECT_EQ(o.result, c.result) << c.what;
    expect(o.d, c.seed, c.want, c.what);
    EXPECT_EQ(o.flag, c.flag_after) << c.what;
  }
}

// Numbers 2 and 4 step to the standing point and the check runs on to its
// end, which clears the waiting flag.
TEST_F(StaminaCheck, WideBacksEnrolAndRunOn) {
  struct Case {
    PlayMode mode;
    Vector me, ball;
    float s;
    bool ours;
    ActionType seed;
    Want want;
    const char* what;
  };
  const Vector P(-5, 20);
  const Case cases[] = {
      {PM_Play_On, {-10, 15}, {5, 10}, 2900, true, Action_positioning_defense,
       goTo(Action_CheckPosition, 4.0f, P, 0.3f), "our ball ahead, tiring"},
      {PM_Play_On, {-10, 15}, {5, 10}, 2900, true, Action_positioning_mark, nothing(), "not after a marking move"},
      {PM_Their_Kick_In, {-10, 20}, {-5, 34}, 1200, false, Action_positioning_defense,
       goTo(Action_CheckPosition, 1.2f, P, 0.1f), "their kick-in on my wing, very tired"},
      {PM_Play_On, {-10, 20}, {-5, 34}, 1200, false, Action_positioning_defense, nothing(), "the same in play on"},
  };
  for (const Case& c : cases) {
    start(7, c.mode);
    me(2, kBack, c.me, c.ball);
    wm::situation.myside_c = c.ours;
    StandingRequest(P, 1.0f);
    testsupport::SetBody((P - c.me).Angle());
    // S stays 8000 and the flag starts true; every case expects it false afterwards and a result
    // of 0.
    const Outcome o = check(c.seed, 8000, c.s, true);
    EXPECT_EQ(o.result, 0) << c.what;
    expect(o.d, c.seed, c.want, c.what);
    EXPECT_FALSE(o.flag) << c.what;
  }
}

// The waiting mode over several cycles of a forward who does not take the
// restart: set when exhausted, then waiting at the offside line or
// watching while stamina stays below 3000, until a check runs to its end.
TEST_F(StaminaCheck, WaitingModeAcrossCycles) {
  struct Cycle {
    float S, s;
    Want want;
    bool flag;
    const char* what;
  };
  const Vector line(20, 5);
  const Cycle cycles[] = {
      {8000, 900, turnToBall(Action_wait, 4.0f), true, "exhausted: starts waiting"},
      {2800, 2000, goTo(Action_goto, 4.0f, line, 0.4f), true, "recovering above 2700: to the offside line"},
      {2600, 2000, turnToBall(Action_wait, 4.0f), true, "below 2700: watching"},
      {3500, 3500, nothing(), false, "recovered: the check runs through and stops waiting"},
      {2800, 2000, nothing(), false, "no longer waiting"},
  };
  start(9);
  hb.wiatflag = false;
  // Time advances one per cycle, so each SetStamina writes a fresh history entry for the cycle
  // being checked.
  Time t = kNow;
  for (const Cycle& c : cycles) {
    wm::situation.CurrentTime = t++;
    me(9, kForward, {8, 5}, {20, 0});
    testsupport::SetBody((line - wm::Self.pos).Angle());
    PlaceMate(8, Someone({20.5f, 0}));
    wm::situation.ballcontroller = 8;
    wm::situation.BallFree = false;
    testsupport::SetStamina(c.S, wm::situation.CurrentTime);
    wm::Self.stamina = c.s;
    int result = -1;
    const testsupport::Decision d = run(Action_none, [this] { return hb.CheckStamina(); }, result);
    // Result 1 is expected exactly in the cycles where something is enrolled.
    EXPECT_EQ(result, c.want.kind == Want::kNothing ? 0 : 1) << c.what;
    expect(d, Action_none, c.want, c.what);
    EXPECT_EQ(hb.wiatflag, c.flag) << c.what;
  }
}

}  // namespace
