/*
 * Tests the motion primitives of Behaviors through the shared Agent::motion, on a world model that
 * the support helpers build in the wm globals for each test. Some forms fill a Command given to
 * them and return whether they made one; fill and expectFilled check those, starting from a stale
 * command. Forms without a command enrol an action into the decision instead: RunDecider runs them
 * and reports what was queued and what was sent at once. The close-in tests drive the primitive
 * through a cycle-by-cycle simulation of motion and collisions (StandOff). They then judge where
 * the agent ends with the referee's charge geometry.
 */
#include "skills/behaviors.h"

#include <gtest/gtest.h>

#include <functional>

#include "runtime/agent.h"
#include "runtime/server_param.h"
#include "skills/charge_geometry.h"
#include "tests/support/decision_scene.h"
#include "tests/support/motion_sim.h"
#include "tests/support/stand_off.h"
#include "worldmodel/wm.h"

namespace {

using testsupport::Someone;

constexpr int kMe = 7;
constexpr Time kNow = 100;
// The default player type's dash rate at effort 1.
constexpr float kDashRate = 0.006f;

// A command filled by a primitive: whether it produced one, its kind and
// its value (the power of a dash, the moment or angle of the others).
struct Filled {
  bool made;
  CMDType type;
  float value;
};

// The stale turn of 123 makes a primitive that declines show whether it reset the command to
// CMD_none. The value is the power for a dash and the angle for every other kind.
Filled fill(const std::function<bool(Command&)>& primitive) {
  Command c;
  c.turn(123);  // a stale command the primitive must reset
  const bool made = primitive(c);
  return {made, c.type, c.type == CMD_dash ? c.power : c.angle};
}

void expectFilled(const Filled& got, const Filled& expected, const char* what) {
  EXPECT_EQ(got.made, expected.made) << what;
  EXPECT_EQ(got.type, expected.type) << what;
  // A declined command carries no meaningful value, so only its kind is compared.
  if (expected.type != CMD_none) {
    EXPECT_NEAR(got.value, expected.value, 1e-2f) << what;
  }
}

class Primitives : public ::testing::Test {
 protected:
  // StartDecision and EndDecision bracket every test, because the primitives read and write the
  // global world model.
  void SetUp() override { testsupport::StartDecision(kMe, kNow); }
  void TearDown() override { testsupport::EndDecision(); }

  Behaviors& motion = Agent::motion;
};

TEST_F(Primitives, GoToTurnsOrDashesOrDeclines) {
  struct Case {
    PlayMode mode;
    Vector target;
    float rapidness;
    AngleDeg facing;
    Filled expected;
    const char* what;
  };
  // At 20 m, a 10 degree error still lets the dash reach near the point, so full power is used; at
  // 1 m the same error needs a 10 degree turn first. In the restart case the ball at (5, 5) lies
  // at 45 degrees, so the back faces it at -135; from a body at 90 that takes a turn of 135. In
  // play on, the agent instead turns -90 from 90 to face the point at 0.
  const Case cases[] = {
      {PM_Play_On, {0.05f, 0}, 1, 0, {false, CMD_none, 0}, "already within the allowed error"},
      {PM_Play_On, {70, 0}, 1, 0, {false, CMD_none, 0}, "outside the field's margin"},
      {PM_Play_On, Polar2Vector(20, 10), 1, 0, {true, CMD_dash, 100}, "10 degrees off at 20 m: dash"},
      {PM_Play_On, Polar2Vector(1, 10), 1, 0, {true, CMD_turn, 10}, "10 degrees off at 1 m: turn"},
      {PM_Play_On, {-20, 0}, -1, 0, {true, CMD_dash, -30}, "backwards: the back faces the point"},
      {PM_Play_On, {0.3f, 0}, 1, 90, {true, CMD_turn, -90}, "near the point in play on: a normal step"},
      {PM_My_Free_Kick,
       {0.3f, 0},
       1,
       90,
       {true, CMD_turn, 135},
       "near the point at a restart: back to the ball"},
  };
  for (const Case& c : cases) {
    wm::situation.playmode = c.mode;
    // The ball is placed at (5, 5) in every case, but only the restart case reads it.
    testsupport::PlaceBall({5, 5});
    testsupport::SetBody(c.facing);
    expectFilled(fill([&](Command& cmd) { return motion.go_to(c.target, c.rapidness, cmd); }), c.expected,
                 c.what);
  }
}

TEST_F(Primitives, RunAimsAtTheSpeedAlongTheBody) {
  struct Case {
    Vector vel;
    float rapidness;
    float effort;
    Filled expected;
    const char* what;
  };
  // Forward at 0.6 below the top speed of 1, the dash adds 0.4, so the power is 0.4 / 0.006 ≈
  // 66.7. Backward it must add 1.6, i.e. 1.6 / 0.006 ≈ 267, clamped to 100. With no effort the
  // primitive declines.
  const Case cases[] = {
      {{0.6f, 0}, 1, 1, {true, CMD_dash, 0.4f / kDashRate}, "moving forward at 0.6"},
      {{-0.6f, 0}, 1, 1, {true, CMD_dash, 100}, "moving backward at 0.6: 1.6 / rate, clamped"},
      {{}, -1, 1, {true, CMD_dash, -30}, "backwards from rest: the smallest power"},
      {{0.6f, 0}, 1, 0, {false, CMD_none, 0}, "a body without effort cannot dash"},
  };
  for (const Case& c : cases) {
    testsupport::SetBody(0, 0, c.vel);
    wm::Self.effort = c.effort;
    expectFilled(fill([&](Command& cmd) { return motion.run(c.rapidness, cmd); }), c.expected, c.what);
  }
}

TEST_F(Primitives, NeckTurnsClampAngleThenMoment) {
  struct Case {
    AngleDeg head;
    AngleDeg target;
    AngleDeg from;  // the body facing to look from
    float max_moment;
    float moment;
    const char* what;
  };
  // With the neck at 30 and a target of -120, the neck can only reach -90, a moment of -90 - 30 =
  // -120, or -60 when that is the moment limit. From a body facing 60, the target 120 lies 60 off
  // the body, and from a neck at 0 that is a moment of 60.
  const Case cases[] = {
      {30, -120, 0, 180, -120, "120 left: the neck stops at -90"},
      {30, -120, 0, 60, -60, "and the moment at its limit"},
      {-90, 120, 0, 180, 180, "from one neck limit to the other"},
      {0, 120, 60, 180, 60, "seen from a predicted facing"},
  };
  for (const Case& c : cases) {
    testsupport::SetBody(0, c.head);
    ServerParam::max_neck_moment = c.max_moment;
    ServerParam::min_neck_moment = -c.max_moment;
    Command cmd;
    EXPECT_FLOAT_EQ(motion.turn_neck_to(c.target, c.from, cmd), c.moment) << c.what;
    EXPECT_EQ(cmd.type, CMD_turn_neck) << c.what;
    EXPECT_FLOAT_EQ(cmd.angle, c.moment) << c.what;
  }
}

TEST_F(Primitives, TurnToReachesAsFarAsOneTurnGoes) {
  struct Case {
    float speed;
    AngleDeg target;
    float turned, moment;
    const char* what;
  };
  // At speed 1 one turn covers a sixth of the moment: the full 180 moment gives 30 degrees. A
  // target of -170 is reached by turning the negative way.
  const Case cases[] = {
      {0, 90, 90, 90, "at rest the whole way"},
      {1, 90, 30, 180, "at speed 1 a sixth of the moment"},
      {1, -170, -30, -180, "the short way round"},
  };
  for (const Case& c : cases) {
    testsupport::SetBody(0, 0, Vector(c.speed, 0));
    Command cmd;
    EXPECT_FLOAT_EQ(motion.turn_to(c.target, cmd), c.turned) << c.what;
    EXPECT_NEAR(cmd.angle, c.moment, 1e-3f) << c.what;
  }
  Command cmd;
  testsupport::SetBody(0);
  // The point (0, 10) from the origin lies at 90 degrees.
  EXPECT_NEAR(motion.turn_to(Vector(0, 10), cmd), 90, 1e-4f) << "toward a point";
}

TEST_F(Primitives, CircumambulateDetoursAroundTheFirstCloseObstacle) {
  // The agent at the origin facing 0 walks to (10, 0); one step ahead is
  // (1, 0), and 2 player sizes (0.6) from it counts as in the way.
  struct Case {
    Vector mate;
    float mate_conf;
    Vector opponent;
    Vector ball;
    Filled expected;
    const char* what;
  };
  const Vector away(-30, 30);
  const Case cases[] = {
      {{1, 0.1f}, 0.9f, away, away, {true, CMD_turn, -45}, "a team-mate left of the way"},
      {{1, -0.1f}, 0.9f, away, away, {true, CMD_turn, 45}, "a team-mate right of the way"},
      {{1, 0.1f}, 0.7f, away, away, {true, CMD_dash, 100}, "an uncertain team-mate is ignored"},
      {away, 0.9f, {1, 0.1f}, away, {true, CMD_turn, -45}, "an opponent"},
      {away, 0.9f, away, {1, 0.05f}, {true, CMD_turn, 30}, "the ball bends the way less, the other side"},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh scene, so placements from earlier cases do not linger.
    // SetArounds runs after all placements.
    testsupport::ResetScene(kMe, kNow);
    wm::situation.playmode = PM_Play_On;
    testsupport::PlaceMate(2, Someone(c.mate, c.mate_conf));
    testsupport::PlaceOpponent(5, Someone(c.opponent));
    testsupport::PlaceBall(c.ball, 0.9f);
    wm::FieldInfo.SetArounds();
    expectFilled(fill([&](Command& cmd) { return motion.circumambulate(Vector(10, 0), 1, cmd); }), c.expected,
                 c.what);
  }
}

TEST_F(Primitives, EnrollingFormsUseTheirTypeAndPriority) {
  // A team-mate in the way: only the detouring forms bend around it.
  testsupport::PlaceMate(2, Someone({1, 0.1f}, 0.9f));
  testsupport::PlaceBall({25, 0});
  wm::FieldInfo.SetArounds();
  const Vector target(10, 0);
  struct Case {
    std::function<void()> enrol;
    ActionType type;
    float raw;
    CMDType cmd;
    float value;
    const char* what;
  };
  // smartgoto enrols as a set-play positioning and detours around the team-mate with a -45 turn.
  // circumambulate, when enrolled, queues a plain go-to dash of 100 without the detour. go_to_back
  // enrols with a raw value of 3 where the others use 1.
  const Case cases[] = {
      {[this] { motion.donothing(); }, Action_other, 1, CMD_donothing, 0, "do nothing"},
      {[this] { motion.stay(); }, Action_stay, 1, CMD_stay, 360, "stay, no facing wish"},
      {[this] { motion.run(1); }, Action_run, 1, CMD_dash, 100, "run"},
      {[this] { motion.turn_neck_to(30.0f); }, Action_turnneckto, 1, CMD_turn_neck, 30, "neck"},
      {[this] { motion.smartturn(20); }, Action_smartturn, 1, CMD_turn, 20, "smart turn"},
      {[this] { motion.turn_to(45.0f); }, Action_turnto, 1, CMD_turn, 45, "turn to a direction"},
      {[this] { motion.turn_to(Vector(0, -3)); }, Action_turnto, 1, CMD_turn, -90, "turn to a point"},
      {[&] { motion.go_to(target, 1); }, Action_goto, 1, CMD_dash, 100, "go to"},
      {[&] { motion.smartgoto(target, 1); }, Action_positioning_setplay, 1, CMD_turn, -45,
       "smart go-to detours"},
      {[&] { motion.circumambulate(target, 1); }, Action_goto, 1, CMD_dash, 100, "enrols a plain go-to"},
      {[&] { motion.go_to_back(target, 1); }, Action_goto, 3, CMD_dash, 100,
       "backing outside the end: a go-to"},
  };
  for (const Case& c : cases) {
    const testsupport::Decision d = testsupport::RunDecider(c.enrol, false);
    ASSERT_EQ(d.queue.size(), 1u) << c.what;
    EXPECT_EQ(d.queue[0].action, c.type) << c.what;
    EXPECT_NEAR(d.queue[0].raw, c.raw, 1e-5f) << c.what;
    EXPECT_EQ(d.queue[0].type, c.cmd) << c.what;
    // A do-nothing entry has no power or angle to compare.
    if (c.cmd != CMD_donothing) {
      EXPECT_NEAR(c.cmd == CMD_dash ? d.queue[0].power : d.queue[0].angle, c.value, 1e-3f) << c.what;
    }
  }
  // (0.1, 0) is close enough that go_to makes no command, and then nothing is enrolled.
  const testsupport::Decision none =
      testsupport::RunDecider([&] { motion.go_to(Vector(0.1f, 0), 1); }, false);
  EXPECT_TRUE(none.queue.empty()) << "nothing to do is refused";
}

TEST_F(Primitives, GoToBackBacksIntoTheOpponentsEnd) {
  struct Case {
    Vector self;
    AngleDeg facing;
    bool enrolled;
    CMDType cmd;
    float value;
    const char* what;
  };
  // From (35, 0) facing 0, the point (45, 0) lies ahead, so the agent first turns -180 to put its
  // back to it; facing 180 it then dashes backward at -30. At (44.9, 0) it is near enough and
  // declines; the return value is then false.
  const Case cases[] = {
      {{35, 0}, 0, true, CMD_turn, -180, "first the back to the point"},
      {{35, 0}, 180, true, CMD_dash, -30, "then backward dashes"},
      {{44.9f, 0}, 180, false, CMD_none, 0, "near enough for the ball's distance"},
  };
  for (const Case& c : cases) {
    testsupport::PlaceSelf(c.self);
    testsupport::SetBody(c.facing);
    testsupport::PlaceBall({40, 0});
    bool result = false;
    const testsupport::Decision d =
        testsupport::RunDecider([&] { result = motion.go_to_back(Vector(45, 0), 1); }, false);
    EXPECT_EQ(result, c.enrolled) << c.what;
    ASSERT_EQ(d.queue.size(), c.enrolled ? 1u : 0u) << c.what;
    // A declined call leaves no queue entry to inspect.
    if (!c.enrolled) continue;
    EXPECT_EQ(d.queue[0].action, Action_goto) << c.what;
    EXPECT_FLOAT_EQ(d.queue[0].raw, 3) << c.what;
    EXPECT_EQ(d.queue[0].type, c.cmd) << c.what;
    EXPECT_NEAR(c.cmd == CMD_dash ? d.queue[0].power : d.queue[0].angle, c.value, 1e-3f) << c.what;
  }
}

TEST_F(Primitives, LookGotoWalksBackwardsToKeepTheLookAndSendsAtOnce) {
  // Facing 180, the point (10, 0) lies behind the agent, so look_goto keeps the body and dashes
  // backward at -30. That command goes straight to the sent list rather than the queue.
  testsupport::SetBody(180);
  bool filled = false;
  const testsupport::Decision d =
      testsupport::RunDecider([&] { filled = motion.look_goto(Vector(10, 0), 180, 90, 1, 0.5f); }, false);
  EXPECT_TRUE(filled);
  EXPECT_TRUE(d.queue.empty());
  ASSERT_EQ(d.sent.size(), 1u);
  EXPECT_EQ(d.sent[0].type, CMD_dash);
  EXPECT_FLOAT_EQ(d.sent[0].power, -30);
}

// Closing in on a holder who keeps the ball at his feet, cycle after cycle
// through the server's motion and collisions, from wherever the agent
// comes: he ends where a tackle would take the ball and is no charge, his
// body turned to the ball, on the pitch, without running into the holder or
// turning round on the way. With no such stand on the pitch he stops at the
// edge of the holder's body on his own side.
TEST_F(Primitives, CloseInEndsWhereATackleIsNoCharge) {
  struct Case {
    Vector me;
    AngleDeg facing;
    Vector holder, ball;
    bool stand;
    const char* what;
  };
  const Case cases[] = {
      {{-3, 0}, 0, {0, 0}, {0.6f, 0}, true, "from straight behind him, the ball straight beyond"},
      {{-3, 0.4f}, 0, {0, 0}, {0.5f, -0.3f}, true, "from behind, the ball beyond on the other side"},
      {{10, 2.5f}, 90, {10, 5}, {10.6f, 5.3f}, true, "from beside him, facing him"},
      {{12, 4}, 180, {10, 5}, {10.4f, 5.6f}, true, "from beside the ball, facing away"},
      {{3, 0.5f}, 180, {0, 0}, {0.7f, 0.2f}, true, "from in front, beyond the ball"},
      {{18, -31}, -60, {20, -33.1f}, {20.3f, -33.8f}, true, "the ball on his outside at the touch line"},
      {{-49.5f, -31.5f}, -135, {-51.9f, -33.5f}, {-52.4f, -33.95f}, false,
       "in the corner, the ball outside him: no stand on the pitch"},
  };
  for (const Case& c : cases) {
    testsupport::SimPlayer me(c.me, {}, c.facing);
    testsupport::SimPlayer him(c.holder, {}, 0);
    testsupport::StandOff loop;
    for (int cycle = 0; cycle < 30; ++cycle) {
      loop.Place(me, c.ball);
      Command command;
      // The holder's position is passed twice and his body size is player_size; the call runs once
      // per simulated cycle with a fresh command.
      motion.close_in(c.holder, c.holder, ServerParam::player_size, 1.0f, command);
      const testsupport::QueuedCommand sent{Action_robball, command.type, command.power, command.angle, 1, 1};
      // A CMD_none result is played as no command at all, so the agent only drifts that cycle.
      loop.Play(me, him, c.holder, command.type == CMD_none ? nullptr : &sent);
    }
    EXPECT_EQ(loop.collisions, 0) << c.what;
    EXPECT_LE(loop.turnRounds, 1) << c.what;
    EXPECT_TRUE(wm::PitchInfo.WithInField(me.pos)) << c.what;
    if (c.stand) {
      EXPECT_TRUE(testsupport::TackleAllowed(me, c.holder, c.ball)) << c.what;
      EXPECT_LT(AngleDif(me.body, (c.ball - me.pos).Angle()), 15) << c.what << ": facing the ball";
    } else {
      // Without a legal stand, the agent should end 2 * player_size + 0.1 from the holder, within
      // 0.2.
      EXPECT_NEAR(me.pos.dist(c.holder), 2 * ServerParam::player_size + 0.1f, 0.2f) << c.what << ": at his edge";
    }
  }
}

// With the holder's body seen, the stand is judged as the tackle will be:
// the agent comes from behind him, the ball beyond him. Facing the agent,
// the near edge of his body is no charge (a tackle from his front) and the
// agent stops there instead of going round him; with his back to the agent
// it is one, and the agent goes round to a stand that is none.
TEST_F(Primitives, CloseInJudgesTheStandByTheHoldersSeenBody) {
  struct Case {
    AngleDeg his_body;
    bool at_near_edge;
    const char* what;
  };
  const Case cases[] = {
      {180, true, "facing the agent: the near edge serves"},
      {0, false, "his back to the agent: round to the ball's side"},
  };
  const Vector holder(0, 0), ball(0.6f, 0.1f), start(-3, 0);
  // The point on the line from the holder toward the start, 2 * player_size + 0.1 from the holder;
  // from (-3, 0) it lies on the x axis, left of the holder.
  const Vector near_edge = holder + (start - holder) * ((2 * ServerParam::player_size + 0.1f) / start.dist(holder));
  for (const Case& c : cases) {
    testsupport::SimPlayer me(start, {}, 0);
    testsupport::SimPlayer him(holder, {}, c.his_body);
    testsupport::StandOff loop;
    for (int cycle = 0; cycle < 30; ++cycle) {
      loop.Place(me, ball);
      // Each cycle, after Place, the holder is put back as opponent 3, with his body seen at the
      // current time and the ball under his control, so close_in can judge the stand by his body.
      Player& p = testsupport::PlaceOpponent(3, Someone(holder).Facing(c.his_body));
      p.bodyfc.Setdata(c.his_body, wm::situation.CurrentTime);
      p.Iscontrolball = true;
      wm::situation.BallFree = false;
      wm::situation.ballcontroller = 14;
      Command command;
      motion.close_in(holder, holder, ServerParam::player_size, 1.0f, command);
      const testsupport::QueuedCommand sent{Action_robball, command.type, command.power, command.angle, 1, 1};
      loop.Play(me, him, holder, command.type == CMD_none ? nullptr : &sent);
    }
    EXPECT_EQ(loop.collisions, 0) << c.what;
    // The end position is judged as the referee would, with the holder's reach taken from a
    // default PlayerType.
    ChargeScene scene;
    scene.tackler = me.pos;
    scene.tackler_size = ServerParam::player_size;
    scene.ball = ball;
    scene.opponent = holder;
    scene.opponent_size = ServerParam::player_size;
    scene.opponent_reach = PlayerType().kickable_area;
    scene.opponent_body = c.his_body;
    EXPECT_FALSE(IsChargeGeometry(scene, kChargeMargin)) << c.what << ": from (" << me.pos.x << ", " << me.pos.y << ")";
    EXPECT_EQ(me.pos.dist(near_edge) < 0.3f, c.at_near_edge) << c.what << ": at (" << me.pos.x << ", " << me.pos.y << ")";
  }
}

}  // namespace
