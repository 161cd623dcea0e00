/*
 * Checks three priority competitions of the handleball decision with case tables: fast dribble
 * against dribble, pass against fast dribble and dribble, and pass against dribble. Each case
 * builds its scene through the fixture's static helpers, seeds the three priorities, calls one
 * competition through a member pointer and compares all three priorities afterwards. Every case
 * goes through run, which resets the scene and reassigns the logged dribble, fast dribble, last
 * action and formation place before the case's own scene runs. SetUp and TearDown bracket a whole
 * test, saving and restoring the two formation outputs the cases overwrite. The last test checks
 * how a competition turns the kick angle of the chosen pass.
 */
#include <gtest/gtest.h>

#include <functional>

#include "decision/handleball.h"
#include "runtime/agent.h"
#include "tests/support/dribble_scene.h"
#include "worldmodel/wm.h"

namespace {

using testsupport::Someone;

// Cycle stamp shared by the scene start, every reset, the offside line's data and the back-time
// check at the end of the second test.
constexpr Time kNow = 100;

// Attack and left values written into my role or a team-mate's. Only attack differs among the
// three presets below, and left stays 0.5 in all of them.
struct RoleValues {
  float attack, left;
};
// The three presets are ordered by attack: 0.3 for a back, 0.6 for a midfielder and 0.9 for a
// forward. Several cases differ only in this value, for example the forward and the midfielder at
// (20, 0).
constexpr RoleValues kBack{0.3f, 0.5f};
constexpr RoleValues kMid{0.6f, 0.5f};
constexpr RoleValues kForward{0.9f, 0.5f};

// One situation: the scene, the three priorities before (pass, dribble,
// fast dribble) and after the competition.
struct Case {
  // Runs after the reset and before SetArounds, so everything it places is included when the
  // arounds are computed.
  std::function<void()> scene;
  // Priorities seeded into pass, dribble and fast dribble right before the competition is called.
  float p, d, f;
  // Expected pass, dribble and fast dribble priorities after the call, each compared within 1e-5.
  float P, D, F;
  // Streamed into every failing expectation so the failure names its case.
  const char* what;
};

// Every scene starts with the dribble and the planned fast dribble along
// 0, the offside line far ahead, the last executed action a dribble and
// the formation place straight ahead of me.
class Competitions : public ::testing::Test {
 protected:
  // Starts the dribble scene for number 7 at kNow, then saves formation outputs 0 and 1, because
  // formationPlace overwrites both in every case.
  void SetUp() override {
    testsupport::StartDribbleScene(7, kNow);
    saved_output[0] = wm::formation.output[0];
    saved_output[1] = wm::formation.output[1];
  }
  // Puts the saved formation outputs back before ending the decision, so the two global entries do
  // not carry a case's place into later tests.
  void TearDown() override {
    wm::formation.output[0] = saved_output[0];
    wm::formation.output[1] = saved_output[1];
    testsupport::EndDecision();
  }

  // Sets both the server and the configured number to `number`, copies the role values, places me,
  // turns body and neck, and lays the dribble ball beside me. Cases that need the two numbers to
  // differ call SetNumbers again afterwards, as in SetNumbers(5, 7).
  static void me(int number, RoleValues role, const Vector& pos, AngleDeg facing = 0, AngleDeg neck = 0) {
    testsupport::SetNumbers(number, number);
    wm::Self.attackness = role.attack;
    wm::Self.leftness = role.left;
    testsupport::PlaceSelf(pos);
    testsupport::SetBody(facing, neck);
    // The ball goes 0.5 along +x from my position, whatever the facing passed in.
    testsupport::PlaceDribbleBall(pos + Vector(0.5f, 0));
  }

  // Places team-mate `number` with the given role, then marks him as on my side with that inside
  // number. The reference is returned so pass can read his global angle.
  static Player& mate(int number, RoleValues role, const Vector& pos) {
    Player& p = testsupport::PlaceMate(number, Someone(pos).Role(role.attack, role.left));
    p.side = Side_My;
    p.InsideNO = number;
    return p;
  }

  // The chosen pass: to team-mate `number` at pos, kicked at him (or
  // `off` degrees wider), met where he stands.
  static void pass(int number, RoleValues role, const Vector& pos, AngleDeg off = 0) {
    const Player& him = mate(number, role, pos);
    // The pass record names the receiver and a speed of 2.0. Its kick angle is his global_angle
    // plus off, and pos is the last argument. The final test reads PS_rapidness back as 2.0.
    Agent::handleball.logpass = PassInfo(number, 2.0f, him.global_angle + off, 0, 0, -1, pos);
  }

  static void opponent(int number, const Vector& pos) { testsupport::PlaceDribbleOpponent(number, Someone(pos)); }

  // The ball came from team-mate `number` at pos.
  static void cameFrom(int number, const Vector& pos) {
    // The giver is always placed as a midfielder, and entry 0 of the last-ball record names him as
    // the last controller.
    mate(number, kMid, pos);
    wm::situation.lastballinfo[0].lastballcontroller = number;
  }

  // Stamps the line with kNow, so the IsDataKnown check in run finds it known and does not replace
  // it with the default of 60.
  static void offsideLine(float x) { wm::FieldInfo.offsideline.Setdata(x, kNow); }

  // The formation place at (x, y) of the pitch.
  static void formationPlace(float x, float y) {
    // The output is normalized by 52.5 in x and 34 in y. For example, formationPlace(52.5, 0)
    // stores (1, 0), and formationPlace(0, 0) stores (0, 0).
    wm::formation.output[0] = x / 52.5f;
    wm::formation.output[1] = y / 34;
  }

  // Prepares one case in a fixed order: reset, clear the logged dribble and fast dribble, mark a
  // dribble as the last action, set the formation place straight ahead, build the scene, compute
  // the arounds, then default the offside line.
  void run(void (Handleball::*competition)(), const Case& c) {
    testsupport::ResetScene(7, kNow);
    hb.logdribble = 0;
    hb.logfddribble = FastDribbleInfo();
    Agent::mediator.lastactiontype = Action_dribble;
    formationPlace(52.5f, 0);
    c.scene();
    // Runs after the scene so the arounds include every player the case placed.
    wm::FieldInfo.SetArounds();
    // Applies only when the scene set no line this cycle. The default of 60 lies beyond the 52.5
    // used as the half length in formationPlace, which keeps the line far ahead.
    if (!wm::FieldInfo.offsideline.IsDataKnown(kNow)) offsideLine(60);
    // The priorities are seeded last, after the scene and SetArounds, right before the call.
    hb.pass_priority = c.p;
    hb.dribble_priority = c.d;
    hb.fastdribble_priority = c.f;
    (hb.*competition)();
    EXPECT_NEAR(hb.pass_priority, c.P, 1e-5f) << c.what;
    EXPECT_NEAR(hb.dribble_priority, c.D, 1e-5f) << c.what;
    EXPECT_NEAR(hb.fastdribble_priority, c.F, 1e-5f) << c.what;
  }

  // Refers to the agent's global handleball, so each case, the back-time check and the kick-angle
  // test all act on the same object.
  Handleball& hb = Agent::handleball;
  // Holds formation outputs 0 and 1 from SetUp to TearDown.
  double saved_output[2] = {};
};

// In these cases the pass stays at 0.5 every time. Only the dribble rises (to 1.0), or the fast
// dribble rises (to 1.0 or 1.1).
TEST_F(Competitions, FastDribbleAgainstDribble) {
  const Case cases[] = {
      {[] {
         me(7, kMid, {34, 0});
         opponent(4, {39, 0});
       },
       .5f, .9f, .7f, .5f, .9f, .7f, "nothing fires"},
      {[] {
         // Body turned 10. The next case has the same scene as a midfielder and changes nothing,
         // so this lift depends on the attack value.
         me(7, kForward, {20, 0}, 10);
         mate(8, kMid, {26, 6});
         opponent(4, {25, 0});
       },
       .5f, .9f, .7f, .5f, .9f, 1.0f, "a forward facing the goal with a free team-mate near"},
      {[] {
         me(7, kMid, {20, 0}, 10);
         mate(8, kMid, {26, 6});
         opponent(4, {25, 0});
       },
       .5f, .9f, .7f, .5f, .9f, .7f, "the same midfielder"},
      {[] { me(7, kMid, {35, 30}, 85); }, .5f, .9f, .7f, .5f, .9f, 1.0f,
       "out wide short of x 41: the fast dribble, and the facing rule does not run"},
      {[] { me(7, kMid, {35, 28}, 85); }, .5f, .9f, .7f, .5f, 1.0f, .7f, "|y| 28: the facing rule"},
      {[] {
         me(7, kMid, {38, 30});
         opponent(4, {43, 30});
       },
       .5f, .9f, .7f, .5f, .9f, 1.0f, "out wide at x 38"},
      {[] {
         me(7, kMid, {25, 0});
         offsideLine(26.5f);
         opponent(4, {30, 0});
       },
       .5f, .9f, .7f, .5f, .9f, 1.0f, "at the offside line"},
      {[] {
         // Without the opponent at (30, 0), the same offside line gives the fast dribble 1.1
         // instead of 1.0.
         me(7, kMid, {25, 0});
         offsideLine(26.5f);
       },
       .5f, .9f, .7f, .5f, .9f, 1.1f, "at the offside line, then a free cone lifts again"},
      {[] {
         // Facing 81 lifts the dribble and facing 80 does not. Looking back 35 with the neck, or
         // standing at x 36, also cancels the lift, and facing -81 mirrors the rule with neck +35.
         me(7, kMid, {30, 0}, 81);
         opponent(4, {35, 0});
       },
       .5f, .9f, .7f, .5f, 1.0f, .7f, "facing 81: the dribble"},
      {[] {
         me(7, kMid, {30, 0}, 80);
         opponent(4, {35, 0});
       },
       .5f, .9f, .7f, .5f, .9f, .7f, "facing exactly 80"},
      {[] {
         me(7, kMid, {30, 0}, 81, -35);
         opponent(4, {35, 0});
       },
       .5f, .9f, .7f, .5f, .9f, .7f, "facing 81, looking back by 35"},
      {[] {
         me(7, kMid, {36, 0}, 81);
         opponent(4, {41, 0});
       },
       .5f, .9f, .7f, .5f, .9f, .7f, "facing 81 at x 36"},
      {[] {
         me(7, kMid, {30, 0}, -81);
         opponent(4, {35, 0});
       },
       .5f, .9f, .7f, .5f, 1.0f, .7f, "facing -81: the dribble"},
      {[] {
         me(7, kMid, {30, 0}, -81, 35);
         opponent(4, {35, 0});
       },
       .5f, .9f, .7f, .5f, .9f, .7f, "facing -81, looking back by 35"},
      {[] { me(7, kMid, {34, 0}); }, .5f, .9f, .7f, .5f, .9f, 1.0f, "nobody along the planned fast dribble"},
      {[] {
         me(7, kMid, {34, 0});
         opponent(4, {44, 0});
       },
       .5f, .9f, .7f, .5f, .9f, 1.0f, "an opponent exactly 10 along it"},
  };
  // Each case runs through run against FdribDribCompetition.
  for (const Case& c : cases) run(&Handleball::FdribDribCompetition, c);
}

// Across these cases the raised option mostly reaches 1.0. The pass goes from 0.6 to 0.8 when it
// beats the fast dribble, and beyond x 42 the fast dribble drops to -1 whatever its start.
TEST_F(Competitions, PassAgainstFastDribbleAndDribble) {
  // A team-mate behind me: no lane rule fires.
  const auto behind = [](const Vector& me_at) { pass(6, kMid, me_at + Vector(-8, 5)); };
  const Case cases[] = {
      {[&] {
         me(7, kMid, {38, 5});
         behind({38, 5});
       },
       .8f, .9f, .7f, .8f, .9f, .7f, "nothing fires"},
      {[] {
         // A forward's lane to a back lifts the dribble to 1.0 even though the pass started
         // higher, at 0.9.
         me(9, kForward, {38, 5});
         pass(6, kBack, {46, 5});
       },
       .9f, .8f, .7f, .9f, 1.0f, .7f, "a forward's free lane to a back: the dribble"},
      {[] {
         me(9, kForward, {35, 5});
         pass(6, kMid, {43, 5});
       },
       .9f, .8f, .7f, .9f, 1.0f, .7f, "to a midfielder short of x 36: the dribble"},
      {[] {
         me(9, kForward, {38, 5});
         pass(6, kMid, {46, 5});
       },
       .8f, .9f, .7f, 1.0f, .9f, .7f, "to a midfielder beyond x 36: the pass"},
      {[] {
         me(9, kForward, {38, 5});
         // A forward's lane to a forward raises the pass to 1.0. An opponent at (42, 6) in the
         // lane, as in the next case, cancels this.
         pass(10, kForward, {46, 5});
       },
       .8f, .9f, .7f, 1.0f, .9f, .7f, "to a forward: the pass"},
      {[] {
         me(9, kForward, {38, 5});
         pass(10, kForward, {46, 5});
         opponent(4, {42, 6});
       },
       .8f, .9f, .7f, .8f, .9f, .7f, "an opponent in the lane"},
      {[] {
         me(7, kMid, {38, 5});
         pass(10, kForward, {46, 5});
       },
       .8f, .9f, .7f, 1.0f, .9f, .7f, "a midfielder's free lane to a forward: the pass"},
      {[] {
         me(8, kBack, {38, 5});
         pass(6, kMid, {46, 5});
       },
       .9f, .8f, .7f, .9f, 1.0f, .7f, "number 8 to a midfielder: the dribble"},
      {[] {
         me(10, kBack, {38, 12});
         pass(6, kMid, {40, 2});
       },
       .8f, .9f, .7f, 1.0f, .9f, .7f, "out wide, a free receiver in the middle: the pass"},
      {[] {
         // The same lane with pass and dribble both at 0.9 changes nothing. The raise above
         // happened with the pass below the dribble.
         me(10, kBack, {38, 12});
         pass(6, kMid, {40, 2});
       },
       .9f, .9f, .7f, .9f, .9f, .7f, "the same with equal priorities: left equal"},
      {[] {
         me(10, kBack, {38, 12});
         pass(6, kMid, {40, 2});
         // Moving the meeting point 2.5 ahead of where he stands cancels the pass raise.
         Agent::handleball.logpass.receive_ball_point = Vector(42.5f, 2);
       },
       .8f, .9f, .7f, .8f, .9f, .7f, "the ball met 2.5 from where he stands"},
      {[&] {
         me(7, kBack, {34, 30});
         behind({34, 30});
       },
       .8f, .9f, .7f, .8f, .9f, 1.0f, "out wide short of x 36: the fast dribble"},
      {[&] {
         me(7, kBack, {38, 30});
         behind({38, 30});
       },
       .8f, .9f, .7f, .8f, .9f, .7f, "out wide at x 38"},
      {[&] {
         // Beyond x 42 the fast dribble is set to -1 and nothing else moves.
         me(7, kBack, {43, 5});
         behind({43, 5});
       },
       .8f, .9f, .7f, .8f, .9f, -1.0f, "beyond x 42 no fast dribble"},
      {[&] {
         me(7, kBack, {30, 5});
         behind({30, 5});
       },
       .8f, .9f, .7f, .8f, .9f, 1.0f, "short of x 32: the fast dribble over the dribble"},
      {[&] {
         // With pass 0.9 and dribble 0.5, number 8 gets no fast dribble while numbers 9, 10 and 11
         // in the same place do, so this rule depends on the number.
         me(8, kBack, {30, 5});
         behind({30, 5});
       },
       .9f, .5f, .7f, .9f, .5f, .7f, "number 8 short of x 32"},
      {[&] {
         me(9, kBack, {30, 5});
         behind({30, 5});
       },
       .9f, .5f, .7f, .9f, .5f, 1.0f, "number 9 short of x 32: the fast dribble over the pass"},
      {[&] {
         me(10, kBack, {30, 5});
         behind({30, 5});
       },
       .9f, .5f, .7f, .9f, .5f, 1.0f, "number 10 alike"},
      {[&] {
         me(11, kBack, {30, 5});
         behind({30, 5});
       },
       .9f, .5f, .7f, .9f, .5f, 1.0f, "number 11 alike"},
      {[] {
         me(9, kBack, {34, 5});
         pass(10, kForward, {42, 5});
       },
       .6f, .5f, .7f, .8f, .5f, .7f, "number 9, a free forward ahead: the pass over the fast dribble"},
      {[] {
         me(9, kBack, {38, -5});
         pass(10, kForward, {44, 0});
       },
       .6f, .5f, .7f, .8f, .5f, .7f, "number 9 beyond x 36, the forward toward the middle"},
      {[&] {
         me(7, kBack, {30, 5});
         behind({30, 5});
         // With the offside line at 31, just past me at x 30, the fast dribble still rises to 1.0.
         offsideLine(31);
       },
       .9f, .5f, .7f, .9f, .5f, 1.0f, "at the offside line: the fast dribble"},
      {[&] {
         me(7, kBack, {38, 5});
         behind({38, 5});
         // The giver at x 45 is ahead of me at 38. The three cases that share this scene differ
         // only in the seeded priorities.
         cameFrom(10, {45, 0});
       },
       .9f, .8f, .7f, .9f, 1.0f, .7f, "the ball came back from ahead: the dribble over the pass"},
      {[&] {
         me(7, kBack, {38, 5});
         behind({38, 5});
         cameFrom(10, {45, 0});
       },
       .9f, .6f, .7f, .9f, .6f, 1.0f, "the same with the fast dribble ahead of the dribble"},
      {[&] {
         me(7, kBack, {38, 5});
         behind({38, 5});
         cameFrom(10, {45, 0});
       },
       .8f, .9f, .7f, .8f, .9f, .7f, "the same when the pass is not the best"},
      {[] {
         // The receiver is 18 behind and 10 across. With nobody near the pass's midpoint (29, 0)
         // the dribble wins, and a team-mate at (30, 0) in the next case leaves every priority as
         // seeded.
         me(7, kBack, {38, 5});
         pass(6, kMid, {20, -5});
       },
       .9f, .8f, .7f, .9f, 1.0f, .7f, "a long pass with no team-mate halfway"},
      {[] {
         me(7, kBack, {38, 5});
         pass(6, kMid, {20, -5});
         mate(8, kMid, {30, 0});
       },
       .9f, .8f, .7f, .9f, .8f, .7f, "a team-mate halfway"},
      {[] {
         me(7, kBack, {38, 5});
         pass(6, kMid, {52, 5});
         opponent(4, {44.5f, 8});
       },
       .9f, .8f, .7f, .9f, 1.0f, .7f, "the opponent at the ball a third of the way along"},
      {[] {
         me(7, kBack, {38, 5});
         pass(6, kMid, {52, 5});
         opponent(4, {48.5f, 8});
       },
       .9f, .8f, .7f, .9f, .8f, .7f, "he stands two thirds of the way along"},
  };
  // Each case runs through run against PassFdribDribCompetition.
  for (const Case& c : cases) run(&Handleball::PassFdribDribCompetition, c);

  // Asking whether the ball came back stamps the cycle.
  hb.backtime = 0;
  hb.PassFdribDribCompetition();
  // The call reuses the last case's scene, which is still in place. backtime must then equal kNow
  // as a float.
  EXPECT_EQ(hb.backtime, static_cast<float>(kNow));
}

// Pass raises mostly reach 1.0. The pressed case near the goal adds 0.3 (0.2 becomes 0.5), the
// dribble reaches 1.0 or 1.1, and a fast dribble of -1 appears only when configured 7 stands near
// the goal.
TEST_F(Competitions, PassAgainstDribble) {
  // A team-mate behind me and wide: no pass rule fires.
  const auto behind = [](const Vector& me_at) { pass(6, kMid, me_at + Vector(-8, 16)); };
  const Case cases[] = {
      {[&] {
         me(5, kMid, {38, 5});
         behind({38, 5});
       },
       .8f, .9f, .7f, .8f, .9f, .7f, "nothing fires"},
      {[&] {
         me(5, kMid, {38, 5});
         behind({38, 5});
         opponent(4, {40, 5});
         // Two opponents by the ball at x 38 add 0.3 to the pass. The same two around x 32 in the
         // next case add nothing.
         opponent(5, {37, 6.5f});
       },
       .2f, .9f, .7f, .5f, .9f, .7f, "an opponent at the ball near the goal: 0.3 more for the pass"},
      {[&] {
         me(5, kMid, {32, 5});
         behind({32, 5});
         opponent(4, {34, 5});
         opponent(5, {31, 6.5f});
       },
       .2f, .9f, .7f, .2f, .9f, .7f, "the same at x 32"},
      {[] {
         me(7, kMid, {20, 0});
         pass(9, kForward, {28, 2});
       },
       .8f, .9f, .7f, 1.0f, .9f, .7f, "number 7, a free forward ahead: the pass"},
      {[] {
         me(7, kMid, {20, 0});
         pass(9, kForward, {28, 2});
       },
       .9f, .9f, .7f, .9f, .9f, .7f, "the same with equal priorities: left equal"},
      {[] {
         me(5, kMid, {20, 0});
         pass(9, kForward, {28, 2});
       },
       .8f, .9f, .7f, .8f, .9f, .7f, "number 5 in the same place"},
      {[] {
         me(7, kMid, {20, 0});
         pass(9, kForward, {28, 2});
         // The opponent is placed 10 from the receiver at 42 degrees. The next two cases move him
         // to 30 degrees, or to only 4 away, and the raise is lost.
         opponent(4, Vector(28, 2) + Polar2Vector(10, 42));
       },
       .8f, .9f, .7f, 1.0f, .9f, .7f, "his one opponent 10 away, 42 off his way"},
      {[] {
         me(7, kMid, {20, 0});
         pass(9, kForward, {28, 2});
         opponent(4, Vector(28, 2) + Polar2Vector(10, 30));
       },
       .8f, .9f, .7f, .8f, .9f, .7f, "his one opponent 30 off his way"},
      {[] {
         me(7, kMid, {20, 0});
         pass(9, kForward, {28, 2});
         opponent(4, Vector(28, 2) + Polar2Vector(4, 42));
       },
       .8f, .9f, .7f, .8f, .9f, .7f, "his one opponent 4 away"},
      {[&] {
         me(5, kBack, {43, 5});
         // This second call overrides only the configured number. The next case swaps server and
         // configured, and only configured 7 drops the fast dribble to -1.
         testsupport::SetNumbers(5, 7);
         behind({43, 5});
       },
       .8f, .9f, .7f, .8f, .9f, -1.0f, "configured as 7 near the goal: the fast dribble weighed too"},
      {[&] {
         me(7, kBack, {43, 5});
         testsupport::SetNumbers(7, 5);
         behind({43, 5});
       },
       .8f, .9f, .7f, .8f, .9f, .7f, "number 7 by the server, configured as 5"},
      {[&] {
         me(10, kMid, {20, 0});
         behind({20, 0});
       },
       .9f, .8f, .7f, .9f, 1.0f, .7f, "number 10, the dribble free"},
      {[&] {
         // Facing 30 keeps the dribble at 0.8, where facing 0 in the case before lifts it to 1.0.
         me(10, kMid, {20, 0}, 30);
         behind({20, 0});
       },
       .9f, .8f, .7f, .9f, .8f, .7f, "number 10 facing 30 off the dribble"},
      {[] {
         me(10, kMid, {20, 0});
         pass(9, kForward, {19.8f, 8});
         // An opponent at (22.5, 2.5) keeps the pass raise. The same opponent at (23.5, 2.5) in
         // the next case does not.
         opponent(4, {22.5f, 2.5f});
       },
       .8f, .9f, .7f, 1.0f, .9f, .7f, "number 10, the nearest opponent 2 from the passed ball"},
      {[] {
         me(10, kMid, {20, 0});
         pass(9, kForward, {19.8f, 8});
         opponent(4, {23.5f, 2.5f});
       },
       .8f, .9f, .7f, .8f, .9f, .7f, "3.1 from it"},
      {[] {
         me(10, kMid, {20, 0});
         pass(6, kMid, {28, 3});
         // Moving the formation place to (0, 0), behind me, is the only change that lets the pass
         // reach 1.0 compared with the next case.
         formationPlace(0, 0);
       },
       .8f, .9f, .7f, 1.0f, .9f, .7f, "number 10 dribbling away from his place"},
      {[] {
         me(10, kMid, {20, 0});
         pass(6, kMid, {28, 3});
       },
       .8f, .9f, .7f, .8f, .9f, .7f, "number 10 dribbling toward it"},
      {[] {
         me(10, kMid, {20, 0});
         pass(6, kMid, {28, 3});
         opponent(4, {23, -2});
       },
       .8f, .9f, .7f, 1.0f, .9f, .7f, "number 10 pressed, the receiver ahead free"},
      {[] {
         me(10, kMid, {20, 0});
         pass(6, kMid, {28, 3});
         opponent(4, {23, -2});
         opponent(5, {31, 3});
       },
       .8f, .9f, .7f, .8f, .9f, .7f, "the receiver pressed too"},
      {[] {
         me(11, kMid, {25, 0});
         pass(6, kMid, {32, 3});
         // An opponent at (31, -4), ahead along the dribble, raises the pass. At (22, -4), behind
         // the ball in the next case, there is no raise.
         opponent(4, {31, -4});
       },
       .8f, .9f, .7f, 1.0f, .9f, .7f, "number 11, an opponent ahead along the dribble, the receiver beyond x 30"},
      {[] {
         me(11, kMid, {25, 0});
         pass(6, kMid, {32, 3});
         opponent(4, {22, -4});
       },
       .8f, .9f, .7f, .8f, .9f, .7f, "number 11, the opponent behind the ball"},
      {[] {
         me(11, kMid, {25, 0});
         pass(6, kMid, {47, -5});
         opponent(4, {30, -1});
       },
       .9f, .8f, .7f, .9f, 1.0f, .7f, "number 11, dribble and pass blocked: a long pass gives way"},
      {[] {
         me(9, kMid, {25, 0});
         pass(6, kMid, {47, -5});
         opponent(4, {30, -1});
         formationPlace(0, 0);
       },
       .9f, .8f, .7f, .9f, 1.0f, .7f, "number 9 blocked, away from his place: the long pass gives way once"},
      {[] {
         me(9, kMid, {25, 0}, 35);
         pass(10, kForward, {46, 2});
       },
       .9f, .8f, .7f, .9f, 1.0f, .7f, "number 9: a long pass gives way even with its lane free"},
      {[] {
         me(11, kMid, {25, 0}, 35);
         pass(10, kForward, {46, 2});
       },
       .9f, .8f, .7f, .9f, .8f, .7f, "number 11 in the same place keeps it"},
      {[] {
         me(5, kMid, {35, 5});
         cameFrom(10, {45, 0});
         // After the ball came back from number 10, passes to other receivers rise to 1.0. A pass
         // back to number 10 himself, in the third case of this group, stays at 0.8.
         pass(9, kMid, {40, 3});
       },
       .8f, .9f, .7f, 1.0f, .9f, .7f, "the ball came back: a pass to another central receiver"},
      {[] {
         me(5, kMid, {35, 5});
         cameFrom(10, {45, 0});
         pass(9, kMid, {40, 12});
       },
       .8f, .9f, .7f, 1.0f, .9f, .7f, "the ball came back: into their penalty area from outside"},
      {[] {
         me(5, kMid, {35, 5});
         cameFrom(10, {45, 0});
         pass(10, kMid, {45, 0});
       },
       .8f, .9f, .7f, .8f, .9f, .7f, "the ball came back: not to him who gave it"},
      {[] {
         me(5, kMid, {38, 5});
         pass(6, kMid, {42, 0});
       },
       .8f, .9f, .7f, 1.0f, .9f, .7f, "near the goal, a free lane to the receiver"},
      {[] {
         me(5, kMid, {41, -5});
         // The kick points 20 degrees off the receiver's direction. The pass still rises to 1.0,
         // and the dribble to 1.1.
         pass(6, kMid, {46, 3}, -20);
       },
       .8f, .9f, .7f, 1.0f, 1.1f, .7f, "the receiver 20 wider than the kick: the dribble after all"},
      {[&] {
         me(5, kMid, {38, 5});
         behind({38, 5});
         // The keeper counts only when theirgoalie names him, even with confidence 0.65 in the
         // next case. The same opponent without that entry leaves the priorities unchanged.
         testsupport::PlaceDribbleOpponent(1, Someone({42, 5}).Goalie());
         wm::FieldInfo.theirgoalie = 1;
       },
       .8f, .9f, .7f, 1.0f, .9f, .7f, "their goalkeeper 4 away"},
      {[&] {
         me(5, kMid, {38, 5});
         behind({38, 5});
         testsupport::PlaceDribbleOpponent(1, Someone({42, 5}, 0.65f).Goalie());
         wm::FieldInfo.theirgoalie = 1;
       },
       .8f, .9f, .7f, 1.0f, .9f, .7f, "their goalkeeper 4 away, not seen for a while"},
      {[&] {
         me(5, kMid, {38, 5});
         behind({38, 5});
         opponent(1, {42, 5});
       },
       .8f, .9f, .7f, .8f, .9f, .7f, "their goalkeeper not known"},
      {[] {
         me(5, kMid, {38, 5});
         pass(6, kMid, {46, 19});
         // From (38, 5) to the receiver at (46, 19), the direction is atan(14 / 8), about 60, so a
         // logged dribble of 60 runs along the pass.
         Agent::handleball.logdribble = 60;
       },
       .9f, .8f, .7f, .9f, 1.0f, .7f, "the dribble along the pass, nobody within 7"},
      {[] {
         me(5, kMid, {38, 12});
         pass(6, kMid, {44, 3}, -14);
       },
       .8f, .9f, .7f, 1.0f, .9f, .7f, "out wide, a free receiver in the middle"},
      {[] {
         me(5, kMid, {38, 12});
         pass(6, kMid, {44, 3}, -14);
       },
       .9f, .9f, .7f, .9f, .9f, .7f, "the same with equal priorities: left equal"},
      {[] {
         me(5, kMid, {38, 5});
         pass(6, kMid, {52, 5});
         opponent(4, {44.5f, 6});
         Agent::handleball.logdribble = 30;
       },
       .9f, .8f, .7f, .9f, 1.0f, .7f, "the opponent at the ball a third of the way along"},
      {[] {
         me(5, kMid, {38, 5});
         pass(6, kMid, {52, 5});
         opponent(4, {48.5f, 6});
         Agent::handleball.logdribble = 30;
       },
       .9f, .8f, .7f, .9f, .8f, .7f, "he stands two thirds of the way along"},
      {[&] {
         me(5, kMid, {38, 5});
         behind({38, 5});
         // Holding the ball, avoiding an opponent or no action as the last action each lets the
         // pass reach 1.0. The default last action set by run, a dribble, leaves it at 0.8 in the
         // first case.
         Agent::mediator.lastactiontype = Action_holdball;
       },
       .8f, .9f, .7f, 1.0f, .9f, .7f, "after holding the ball"},
      {[&] {
         me(5, kMid, {38, 5});
         behind({38, 5});
         Agent::mediator.lastactiontype = Action_avoidenemy;
       },
       .8f, .9f, .7f, 1.0f, .9f, .7f, "after avoiding an opponent"},
      {[&] {
         me(5, kMid, {38, 5});
         behind({38, 5});
         Agent::mediator.lastactiontype = Action_none;
       },
       .8f, .9f, .7f, 1.0f, .9f, .7f, "after no action"},
  };
  for (const Case& c : cases) run(&Handleball::PassDribCompetition, c);
}

TEST_F(Competitions, APassBehindTheReceiverIsTurnedTowardHim) {
  struct Turn {
    Vector me;
    AngleDeg at;  // his direction from me
    AngleDeg kick;
    const char* what;
  };
  const Turn turns[] = {
      {{40, 5}, 60, 57, "to his left of the kick"},
      {{40, 5}, -60, -57, "to his right"},
      {{40, 5}, 0, 3, "straight ahead"},
      {{37, 5}, 60, 100, "at x 37 it stays"},
  };
  for (const Turn& t : turns) {
    // The lambda captures t by reference, which holds because run calls the scene within this same
    // iteration.
    const Case c{[&] {
                   me(5, kMid, t.me);
                   pass(6, kMid, t.me + Polar2Vector(10, t.at));
                   Agent::handleball.logpass.SetPassAngle(100);
                 },
                 .8f, .9f, .7f, .8f, .9f, .7f, t.what};
    run(&Handleball::PassDribCompetition, c);
    EXPECT_NEAR(hb.logpass.PS_angle, t.kick, 1e-3f) << t.what;
    EXPECT_EQ(hb.logpass.PS_rapidness, 2.0f) << t.what;
  }
}

}  // namespace
