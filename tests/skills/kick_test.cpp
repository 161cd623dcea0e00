/*
 * Checks the Kick skill against a small kick simulator. Each test places agent and ball in KickSim
 * and copies them into the world model with ToModel. It then calls one Kick form to fill a Command
 * and checks the result: KickedVel gives the velocity that command would give the ball, and Step
 * moves the scene one cycle so the test can see where the ball ends up. Tests that kick more than
 * once call ToModel with the next cycle before each kick, so the skill sees time advance.
 */
#include "skills/kick.h"

#include "protocol/command.h"
#include "runtime/client_param.h"
#include "runtime/server_param.h"
#include "tests/support/field_scene.h"
#include "tests/support/kick_sim.h"
#include "worldmodel/wm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// Fixture that owns a fresh Kick, the simulator and the command under test.
class KickTest : public ::testing::Test {
 protected:
  static constexpr int kCycle = 100;

  void SetUp() override {
    testsupport::StartScene(7, kCycle);
    // The start-up derives the turning threshold from the body and ball sizes.
    ClientParam::turnball_radius_threshold =
        ServerParam::ball_size + ServerParam::player_size + ClientParam::collision_buffer;
    FreshKick();
  }
  // Replaces the Kick outright, so no plan or grid switch from an earlier kick survives; the
  // planned-sequence test calls it once per case.
  void FreshKick() {
    kick = std::make_unique<Kick>();
    testsupport::ResetKick(*kick);
  }
  void TearDown() override { testsupport::EndScene(); }

  // The ball relative to the agent.
  void Place(Vector ball_rel, Vector ball_vel = {}, float body = 0, Vector body_vel = {}) {
    // The agent stays at (10, 5), so only the relative placement matters; body is the facing angle
    // used by the direction of the kick.
    sim.body.pos = Vector(10, 5);
    sim.body.vel = body_vel;
    sim.body.body = body;
    sim.ball.pos = sim.body.pos + ball_rel;
    sim.ball.vel = ball_vel;
    sim.ToModel(kCycle);
  }

  // Reads the result of cmd without advancing the scene, so a later Step still starts from the
  // same state.
  Vector Kicked() const { return sim.KickedVel(cmd.power, cmd.angle); }
  Vector BallRel() const { return sim.ball.pos - sim.body.pos; }

  std::unique_ptr<Kick> kick;
  testsupport::KickSim sim;
  Command cmd;
};

void ExpectVecNear(const Vector& got, const Vector& want, float tol, const char* what) {
  EXPECT_NEAR(got.x, want.x, tol) << what;
  EXPECT_NEAR(got.y, want.y, tol) << what;
}

// ---- smartkick ----------------------------------------------------------------

TEST_F(KickTest, SmartkickGivesTheWishedVelocityWhenOneKickReachesIt) {
  struct Case {
    Vector ball_rel, ball_vel;
    float body, speed, angle;
    const char* what;
  };
  const Case cases[] = {
      {{0.6f, 0}, {}, 0, 1.0f, 0, "resting ball ahead, kick ahead"},
      {{0, -0.7f}, {}, 90, 1.5f, -45, "ball on the left of a body facing 90, kick across"},
      {{-0.5f, 0.4f}, {0.5f, 0.3f}, -30, 1.2f, 120, "moving ball behind: its velocity is taken out"},
      {{0.8f, 0.3f}, {-0.6f, 0}, 170, 0.3f, -160, "ball coming back, soft kick"},
  };
  for (const auto& c : cases) {
    Place(c.ball_rel, c.ball_vel, c.body);
    // smartkick returns the speed it expects to give; for a reachable wish this is the wish
    // itself, within 2e-3.
    const float expected = kick->smartkick(c.speed, c.angle, cmd, KK_slow);
    ASSERT_EQ(cmd.type, CMD_kick) << c.what;
    const Vector v = Kicked();
    ExpectVecNear(v, Polar2Vector(c.speed, c.angle), 2e-3f, c.what);
    EXPECT_NEAR(expected, c.speed, 2e-3f) << c.what;
  }
}

TEST_F(KickTest, SmartkickAtRestBeyondReachKicksAtFullPowerAlongTheWish) {
  // Ball about 0.95 m away at rest, and a wish of 2.7 that one kick cannot reach. Because the ball
  // was not moving, the whole result is the kick itself: max_power times PowerRate, along -70.
  Place({0.9f, 0.3f}, {}, 20);
  const float expected = kick->smartkick(2.7f, -70, cmd, KK_fast);
  EXPECT_FLOAT_EQ(cmd.power, ServerParam::max_power);
  const Vector v = Kicked();
  EXPECT_NEAR(NormalizeAngle(v.Angle() - -70), 0, 0.01f);
  EXPECT_NEAR(v.mod(), sim.PowerRate() * ServerParam::max_power, 1e-3f);
  EXPECT_NEAR(expected, v.mod(), 1e-3f);
}

// A ball rushing along x past the left of a body facing 0: the circle
// reachable next cycle is crossed twice by the line at 60 degrees, and
// missed entirely by a line backwards.
TEST_F(KickTest, SmartkickOutOfReachAimsAtTheNearOrFarCrossingOrStops) {
  // The ball is 0.9 m to the side and moving at 1.9 along x, so whatever the kick gives is added
  // to that motion.
  const Vector rel(0, -0.9f);
  const Vector vel(1.9f, 0);

  Place(rel, vel, 0);
  // The slow mode takes the near crossing of the 60-degree line (speed below 0.2), while the fast
  // mode takes the far one (between 1.5 and 2.5). In both cases the returned value is the speed
  // actually reached.
  const float slow = kick->smartkick(2.5f, 60, cmd, KK_slow);
  const Vector near = Kicked();
  Place(rel, vel, 0);
  const float fast = kick->smartkick(2.5f, 60, cmd, KK_fast);
  const Vector far = Kicked();
  for (const Vector& v : {near, far}) EXPECT_NEAR(NormalizeAngle(v.Angle() - 60), 0, 0.05f);
  EXPECT_LT(near.mod(), 0.2f);
  EXPECT_GT(far.mod(), 1.5f);
  EXPECT_LT(far.mod(), 2.5f);
  EXPECT_NEAR(slow, near.mod(), 1e-3f);
  EXPECT_NEAR(fast, far.mod(), 1e-3f);

  Place(rel, vel, 0);
  // With show_errors on, the no-solution message goes to stderr, where the capture can find it.
  ClientParam::show_errors = true;
  ::testing::internal::CaptureStderr();
  kick->smartkick(2.0f, 180, cmd, KK_fast);
  const std::string text = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(text.find("No solution. So stop it!"), std::string::npos);
  // Against the motion at full power: the ball nearly stops.
  EXPECT_FLOAT_EQ(cmd.power, ServerParam::max_power);
  EXPECT_NEAR(NormalizeAngle(cmd.angle - 180), 0, 0.01f);
  EXPECT_LT(Kicked().mod(), 0.1f);
}

// The command is preset to a dash, so each form must actively reset it to CMD_none rather than
// just leave it untouched.
TEST_F(KickTest, NoKickableBallGivesNoCommandInEveryForm) {
  Place({1.2f, 0});
  ASSERT_FALSE(wm::ball.kickable());
  cmd.dash(50);
  EXPECT_EQ(kick->smartkick(1, 0, cmd, KK_fast), 0);
  EXPECT_EQ(cmd.type, CMD_none);
  EXPECT_FALSE(kick->stopball(cmd));
  EXPECT_EQ(cmd.type, CMD_none);
  EXPECT_EQ(kick->turn_ball(Turn_cw, 90, cmd, 0.8f, KK_slow), KT_lostball);
  EXPECT_EQ(cmd.type, CMD_none);
  EXPECT_EQ(kick->wisekick(2, 0, cmd, KK_fast), KT_lostball);
  EXPECT_EQ(cmd.type, CMD_none);
  EXPECT_EQ(kick->oakick(2, 0, cmd, KK_fast), KT_lostball);
  EXPECT_EQ(cmd.type, CMD_none);
}

TEST_F(KickTest, PlayerTypeWithoutKickRateGivesNoCommand) {
  // With kickable_margin 0 the simulated player type has no kick rate, so even a ball the model
  // marks kickable yields no command.
  sim.body.kickable_margin = 0;
  Place({0.35f, 0});
  wm::ball.kick_able = true;  // the model may still call it kickable
  EXPECT_EQ(kick->smartkick(1, 0, cmd, KK_fast), 0);
  EXPECT_EQ(cmd.type, CMD_none);
  EXPECT_EQ(kick->oakick(1, 0, cmd, KK_fast), KT_lostball);
  EXPECT_EQ(cmd.type, CMD_none);
}

// ---- turning the ball and stopping it --------------------------------------

TEST_F(KickTest, TurnBallPlacesTheBallAroundTheMovingBody) {
  // After one Step, the ball should lie at the mean of its old distance and the wished radius, in
  // expect_dir. For example, 0.7 and 0.8 give 0.75 at 90 for a clockwise quarter turn, so
  // clockwise turns move the ball toward positive angles here.
  struct Case {
    Vector ball_rel;
    TurnDir dir;
    float turn, radius;
    Vector body_vel;
    float expect_dir;
    const char* what;
  };
  const Case cases[] = {
      {{0.7f, 0}, Turn_cw, 90, 0.8f, {}, 90, "quarter turn to the right side"},
      {{0.7f, 0}, Turn_ccw, 90, 0.8f, {}, -90, "counter-clockwise mirrors it"},
      {{0, 0.6f}, Turn_cw, -45, 0.9f, {0.3f, -0.2f}, 45, "moving agent: the ball keeps its place relative to it"},
  };
  for (const auto& c : cases) {
    // In the moving case the agent's own velocity is passed in, and the check is made relative to
    // the agent after it moves too.
    Place(c.ball_rel, {}, 0, c.body_vel);
    const float d = c.ball_rel.mod();
    EXPECT_EQ(kick->turn_ball(c.dir, c.turn, cmd, c.radius, KK_slow), KT_success) << c.what;
    sim.Step(cmd);
    ExpectVecNear(BallRel(), Polar2Vector((d + c.radius) / 2, c.expect_dir), 2e-3f, c.what);
  }
}

// At 0.3 m the ball lies inside the threshold circle, so instead of turning it, the skill reports
// KT_kickaway and pushes the ball out.
TEST_F(KickTest, TurnBallPushesATooCloseBallAway) {
  Place({0, -0.3f}, {}, 0, {0.2f, 0.1f});
  EXPECT_EQ(kick->turn_ball(Turn_cw, 90, cmd, 0.8f, KK_slow), KT_kickaway);
  const Vector v = Kicked();
  // 0.1 outward relative to the agent, whose own velocity is added.
  ExpectVecNear(v - sim.body.vel, Vector(0, -ClientParam::kickballaway_speed), 1e-3f, "push-away");
}

TEST_F(KickTest, TurnBallToARadiusInsideTheBodyPassesOnTheTangent) {
  // Half way between 0.6 and 0.3 lies inside the threshold circle: the ball
  // goes to the tangent point of that circle instead, and nothing takes the
  // root of the negative remainder.
  Place({0.6f, 0});
  EXPECT_EQ(kick->turn_ball(Turn_cw, 90, cmd, 0.3f, KK_slow), KT_success);
  ASSERT_EQ(cmd.type, CMD_kick);
  ASSERT_TRUE(std::isfinite(cmd.power) && std::isfinite(cmd.angle));
  sim.Step(cmd);
  // After the step the ball rests on the threshold circle, ball_size + player_size +
  // collision_buffer from the agent.
  EXPECT_NEAR(BallRel().mod(), ClientParam::turnball_radius_threshold, 2e-3f);
}

TEST_F(KickTest, TurnBallWithoutSideArgumentTurnsBySignAndIgnoresTheMode) {
  Place({0.7f, 0});
  Command fast;
  // The sign form with -60 must match Turn_cw with -60. Running it with KK_fast against KK_slow
  // and getting the same power and angle shows the mode has no effect.
  kick->turn_ball(-60, fast, 0.8f, KK_fast);
  kick->turn_ball(Turn_cw, -60, cmd, 0.8f, KK_slow);
  EXPECT_EQ(fast.power, cmd.power);
  EXPECT_EQ(fast.angle, cmd.angle);
}

TEST_F(KickTest, StopballKeepsTheBallAtTheDesiredDistanceOrStays) {
  // A moving ball is brought to rest relative to the agent at desired_kickarea.
  Place({0.8f, 0.2f}, {0.6f, -0.3f}, 40);
  EXPECT_TRUE(kick->stopball(cmd));
  ASSERT_EQ(cmd.type, CMD_kick);
  sim.Step(cmd);
  EXPECT_NEAR(BallRel().mod(), ClientParam::desired_kickarea, 2e-3f);

  // A resting ball already near that distance needs almost no kick.
  Place({0.69f, 0.05f});
  EXPECT_TRUE(kick->stopball(cmd));
  // The resting ball is about 0.69 m away, so the skill issues CMD_stay with angle 0 instead of a
  // kick.
  EXPECT_EQ(cmd.type, CMD_stay);
  EXPECT_EQ(cmd.angle, 0);
}

TEST_F(KickTest, TurnAngleTables) {
  struct Case {
    float start;
    float want;
    const char* what;
  };
  // A start of 35 lies halfway between two table entries and takes half of each. Negative starts
  // give the same value as positive ones, and 175 and -180 both give the last entry.
  const Case inc[] = {
      {35, 17.7617f * 0.5f + 24.0642f * 0.5f, "between two entries"},
      {-35, 17.7617f * 0.5f + 24.0642f * 0.5f, "the side does not matter"},
      {0, 0, "straight ahead"},
      {-180, 83.0789f, "the last entry itself, nothing read beyond it"},
      {175, 83.0789f, "the flat end"},
  };
  for (const auto& c : inc) EXPECT_NEAR(kick->getmaxincangle(c.start), c.want, 1e-4f) << c.what;

  // chord 0.8, theta -30: 0.4 + sqrt(1.21 - 0.48) - 1.1.
  EXPECT_NEAR(kick->getspeedinc(0, 60), 0.4f + std::sqrt(1.21f - 0.48f) - 1.1f, 1e-4f);
  // From 90 to 180 the chord gains no speed at all, so the result is exactly 0.
  EXPECT_EQ(kick->getspeedinc(90, 180), 0) << "chord across the kick effect gains nothing";
  EXPECT_NEAR(kick->getspeedinc(40, 0), 0, 1e-6f);
}

// ---- wisekick -------------------------------------------------------------

TEST_F(KickTest, WisekickKicksDirectlyWhenOneKickIsStrongEnough) {
  // A wish of 1.5 is within one kick's reach, so wisekick kicks straight to it.
  Place({0.6f, 0.1f}, {}, 10);
  EXPECT_EQ(kick->wisekick(1.5f, 20, cmd, KK_slow), KT_success);
  ExpectVecNear(Kicked(), Polar2Vector(1.5f, 20), 2e-3f, "direct kick");
}

TEST_F(KickTest, WisekickStepsAsideWhenTheKickWouldHitTheBody) {
  // The ball sits straight behind and the kick points ahead, so a direct kick would cross the
  // body. Instead the ball is moved 30 degrees around the agent, to -150, and stays kickable.
  Place({-0.6f, 0});
  EXPECT_EQ(kick->wisekick(0.5f, 0, cmd, KK_slow), KT_adjustball);
  sim.Step(cmd);
  const Vector rel = BallRel();
  EXPECT_NEAR(rel.Angle(), -150, 0.5f) << "turned by 30 from behind";
  EXPECT_TRUE(sim.Kickable());
}

TEST_F(KickTest, WisekickTurnsTowardTheBestAngleWhenEveryTurnIsReachable) {
  // Ball 0.9 m away at 120 degrees left of the kick line: too weak for a
  // direct kick of 2.4, every turn on the circle reachable, so the ball is
  // turned by the angle of the most gain toward the kick line.
  Place(Polar2Vector(0.9f, 120));
  // A direct kick of 2.4 is too weak from here, so the ball is first turned toward the kick line
  // by the angle that getmaxincangle(120) gives.
  EXPECT_EQ(kick->wisekick(2.4f, 0, cmd, KK_slow), KT_accelerate);
  sim.Step(cmd);
  EXPECT_NEAR(BallRel().Angle(), 120 - kick->getmaxincangle(120), 0.5f);
}

// Up to six kicks are allowed. Each kick before the last must accelerate or adjust and keep the
// ball kickable. The last must reach at least min(kick_threshold_factor * speed, 1.9), within one
// degree of the wished direction.
TEST_F(KickTest, WisekickSequenceReachesTheWishOrItsStrongestKick) {
  struct Case {
    Vector ball_rel;
    float body, speed, angle;
    const char* what;
  };
  const Case cases[] = {
      {{-0.6f, 0.2f}, 0, 2.0f, 0, "ball behind, kick ahead"},
      {Polar2Vector(0.95f, 145), 45, 1.9f, 180, "far ball, kick back over the shoulder"},
      {{0.9f, 0.3f}, -90, 2.6f, 30, "strong wish across the body"},
  };
  for (const auto& c : cases) {
    Place(c.ball_rel, {}, c.body);
    KT_Res res = KT_lostball;
    int kicks = 0;
    for (; kicks < 6; ++kicks) {
      sim.ToModel(kCycle + kicks);
      res = kick->wisekick(c.speed, c.angle, cmd, KK_slow);
      if (res == KT_success) break;
      ASSERT_TRUE(res == KT_accelerate || res == KT_adjustball) << c.what;
      sim.Step(cmd);
      ASSERT_TRUE(sim.Kickable()) << c.what << ": lost the ball after " << kicks + 1 << " kicks";
    }
    ASSERT_EQ(res, KT_success) << c.what;
    const Vector v = Kicked();
    EXPECT_GE(v.mod(), Min(ClientParam::kick_threshold_factor * c.speed, 1.9f) - 1e-3f) << c.what;
    EXPECT_NEAR(NormalizeAngle(v.Angle() - c.angle), 0, 1.0f) << c.what;
  }
}

// ---- oakick ----------------------------------------------------------------

class OakickTest : public KickTest {
 protected:
  // Adds an opponent at rel from the agent with confidence conf, dated seen_ago cycles back.
  void Opponent(int number, Vector rel, int seen_ago = 0, float conf = 1) {
    testsupport::AddOpponent(number, wm::Self.pos + rel, conf);
    wm::TheirPlayer(number).original_postime = wm::situation.CurrentTime - seen_ago;
  }
  // Reads the switch from KickOAlast and fails the test if any of the other three planners holds a
  // different value, so a switch applies to all four or the test catches it.
  bool Enabled(int i, int j) const {
    const bool flag = kick->KickOAlast.oapos[i][j].enabled;
    for (const MyOA* planner : {&kick->KickOA2_5, &kick->KickOA2_0, &kick->KickOA1_5}) {
      EXPECT_EQ(planner->oapos[i][j].enabled, flag) << "planners disagree at " << i << "," << j;
    }
    return flag;
  }
};

TEST_F(OakickTest, OneKickWishSkipsTheSearch) {
  Place({0.5f, -0.2f}, {0.3f, 0}, 10);
  EXPECT_EQ(kick->oakick(1.5f, -20, cmd, KK_slow), KT_success);
  ExpectVecNear(Kicked(), Polar2Vector(1.5f, -20), 2e-3f, "direct kick");
  // A direct kick leaves oainf_time at the lowest Time, which shows the obstacle pass never ran.
  EXPECT_EQ(kick->oainf_time, std::numeric_limits<Time>::min()) << "no obstacle pass for a direct kick";
}

// Before each kick other than the last, the ball must land where the active planner's next
// position says, rotated from the kick frame by the kick angle. The last kick must give the wished
// velocity.
TEST_F(OakickTest, PlannedSequenceReachesTheWishedVelocity) {
  struct Case {
    Vector ball_rel;
    float body;
    Vector body_vel;
    float speed, angle;
    const char* what;
  };
  const Case cases[] = {
      {{-0.6f, 0.2f}, 0, {}, 2.5f, 0, "ball behind, strong kick ahead"},
      {{0, 0.8f}, 0, {}, 2.2f, -90, "kick away from the ball's side"},
      {{-0.5f, -0.4f}, 30, {0.25f, 0.1f}, 2.4f, 10, "while the agent moves"},
  };
  for (const auto& c : cases) {
    FreshKick();
    Place(c.ball_rel, {}, c.body, c.body_vel);
    KT_Res res = KT_lostball;
    int kicks = 0;
    for (; kicks < 5; ++kicks) {
      sim.ToModel(kCycle + kicks);
      res = kick->oakick(c.speed, c.angle, cmd, KK_slow);
      if (res == KT_success) break;
      ASSERT_TRUE(res == KT_accelerate || res == KT_adjustball) << c.what;
      Vector planned;
      // Each planner that still has kicks overwrites planned, so the last one in this order wins.
      for (MyOA* planner : {&kick->KickOAlast, &kick->KickOA2_5, &kick->KickOA2_0, &kick->KickOA1_5}) {
        if (planner->Getneedkicks() > 0) planned = planner->Getnextpos();
      }
      sim.Step(cmd);
      ExpectVecNear(BallRel(), planned.Rotate(c.angle), 2e-3f, c.what);
    }
    ASSERT_EQ(res, KT_success) << c.what;
    EXPECT_GE(kicks, 1) << c.what << ": the plan needs a kick before the last";
    ExpectVecNear(Kicked(), Polar2Vector(c.speed, c.angle), 2e-3f, c.what);
  }
}

TEST_F(OakickTest, FreeSurroundingsEnableEveryPlaceOnce) {
  // A grid place switched off by hand is switched back on when no obstacles are near, and
  // oainf_allenabled records that.
  Place({-0.6f, 0.2f});
  kick->Disablepos(2, 3);
  EXPECT_NE(kick->oakick(2.5f, 0, cmd, KK_slow), KT_success);
  EXPECT_TRUE(kick->oainf_allenabled);
  EXPECT_TRUE(Enabled(2, 3));

  // Already all enabled: the next cycle does not enable again.
  kick->Disablepos(2, 3);
  sim.ToModel(kCycle + 1);
  kick->oakick(2.5f, 0, cmd, KK_slow);
  // Since oainf_allenabled is already set, the next cycle does not enable places again, and the
  // hand switch stays off.
  EXPECT_FALSE(Enabled(2, 3));
}

TEST_F(OakickTest, ObstaclesAreTheThreeNearestOpponentsWithinReach) {
  Place({0.5f, 0});
  // Reach of a default opponent: 1.085 + 1.0, and 0.6 more per unseen cycle.
  Opponent(4, {1.5f, 0});
  Opponent(9, {0, 2.5f});
  Opponent(2, {-2.8f, 0}, 2);
  Opponent(6, {0, -2.9f});
  kick->SetOainf();
  ASSERT_EQ(kick->pos_limit, 3);
  struct Case {
    Vector rel;
    float radius;
    const char* what;
  };
  const Case cases[] = {
      {{1.5f, 0}, 1.5f, "inside its reach: its distance"},
      {{0, 2.5f}, 2.085f, "just beyond its reach: the reach"},
      {{-2.8f, 0}, 2.8f, "unseen for two cycles: its reach grows past it"},
  };
  for (int k = 0; k < 3; ++k) {
    ExpectVecNear(kick->oainf_pos[k], cases[k].rel, 1e-4f, cases[k].what);
    EXPECT_NEAR(kick->oainf_radius[k], cases[k].radius, 1e-4f) << cases[k].what;
  }
  EXPECT_FALSE(kick->oainf_allenabled);

  // The list stops at the first opponent out of feel or not tracked.
  int cycle = kCycle;
  // With confidence 1 the first opponent stands at 3.2 m; with confidence 0 it stands at 1.2 m.
  // Either way, opponent 5 at 1.0 m is not listed, and every place stays enabled.
  for (const float first_conf : {1.0f, 0.0f}) {
    testsupport::ResetScene(7, ++cycle);
    sim.ToModel(cycle);
    Opponent(3, {first_conf > 0 ? 3.2f : 1.2f, 0}, 0, first_conf);
    Opponent(5, {1.0f, 0});
    kick->SetOainf();
    EXPECT_EQ(kick->pos_limit, 0) << "first opponent's confidence " << first_conf;
    EXPECT_TRUE(kick->oainf_allenabled);
  }
}

TEST_F(OakickTest, PlacesNearObstaclesOrBeyondTheLineAreSwitchedOff) {
  // Kick direction 90: the kick frame's direction 0 points to +y.
  Place({0.5f, 0});
  Opponent(4, {0, 1.3f});
  kick->SetOainf();
  // Switching is applied in the frame of the kick direction, so with 90 the place toward the
  // opponent at +y is switched off.
  kick->Oa_limitpos(90);
  EXPECT_FALSE(Enabled(4, 0)) << "toward the opponent";
  EXPECT_TRUE(Enabled(4, 12)) << "away from it";

  // Half a metre from the side line at y = 34; no opponents.
  testsupport::ResetScene(7, kCycle + 1);
  // The agent stands half a metre inside the side line, and the ball is 0.5 m along x from it.
  sim.body.pos = Vector(0, ServerParam::semi_pitch_width - 0.5f);
  sim.ball.pos = sim.body.pos + Vector(0.5f, 0);
  sim.ToModel(kCycle + 1);
  kick->SetOainf();
  EXPECT_TRUE(kick->line_limit);
  kick->Oa_limitpos(90);
  EXPECT_FALSE(Enabled(4, 0)) << "beyond the line";
  EXPECT_TRUE(Enabled(0, 0)) << "inside the line";
  EXPECT_TRUE(Enabled(4, 12)) << "toward the field";
}

TEST_F(OakickTest, SearchWithoutPlanFallsBackOnWisekick) {
  // No grid place leads to a speed of 6: the planner gives up after its ten
  // selections and the turning kick decides.
  Place({0.7f, 0.3f}, {}, 50);
  // A wish of 6.0 cannot be planned. Once the planner has used all its selections, oakick must
  // return exactly what wisekick gives for the same wish in the same cycle.
  const KT_Res res = kick->oakick(6.0f, 0, cmd, KK_fast);
  EXPECT_EQ(kick->KickOAlast.scounts, kick->KickOAlast.maxscounts);
  Command direct;
  EXPECT_EQ(res, kick->wisekick(6.0f, 0, direct, KK_fast));
  EXPECT_EQ(cmd.type, direct.type);
  EXPECT_EQ(cmd.power, direct.power);
  EXPECT_EQ(cmd.angle, direct.angle);
}

}  // namespace
