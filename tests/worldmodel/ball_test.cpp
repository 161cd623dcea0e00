// The ball's estimate in the situations that change its course unseen, each
// played through the real parser with synthesised sights.

#include "worldmodel/ball.h"

#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "runtime/agent.h"
#include "skills/skill.h"
#include "tests/support/sight_scene.h"
#include "tests/support/team_talk.h"
#include "worldmodel/wm.h"

namespace {

using testsupport::SightParams;
using testsupport::SightScene;

constexpr float kAny = -1;  // a confidence the case does not pin
const float kSqrConf = 0.95f * 0.95f;

SightParams farWithoutDetail() {
  SightParams p;
  p.far_detail = testsupport::FarDetail::kLeast;
  return p;
}

// The agent at the centre spot facing the opponents' goal; the ball at pos
// with velocity vel, seen for two cycles.
void startWith(SightScene& s, Vector pos, Vector vel = Vector(0, 0)) {
  s.truth.self = {.side = 'l', .unum = 7, .x = 0, .y = 0, .body = 0, .neck = 0};
  s.truth.ball = {.x = pos.x, .y = pos.y, .vx = vel.x, .vy = vel.y};
  s.Step();
  s.Roll();
  s.Step();
}

// The cycles' truth goes on by one step and the agent sees it.
void rollAndSee(SightScene& s, int cycles = 1) {
  for (int i = 0; i < cycles; ++i) {
    s.Roll();
    s.Step();
  }
}

// What the field analysis reports after each update: a player at `where`
// is the one nearest the ball.
void closestIs(int number, Vector where) {
  wm::ball.Setball_CPlayer(number, where, wm::situation.CurrentTime);
}

// A bounce off the agent: the ball, seen coming with its velocity, is next
// felt 0.3 m away outside the view, the agent having turned its head.
void bounce(SightScene& s, float from_x) {
  s.truth.self = {.side = 'l', .unum = 7, .x = 0, .y = 0, .body = 90, .neck = from_x < 0 ? 90.0 : -90.0};
  s.truth.ball = {.x = from_x, .y = 0, .vx = from_x < 0 ? 0.8 : -0.8, .vy = 0};
  s.Step();
  s.truth.self.neck = 0;
  s.truth.ball = {.x = from_x < 0 ? -0.3 : 0.3, .y = 0, .vx = from_x < 0 ? -0.08 : 0.08, .vy = 0};
  s.Step();
}

struct Case {
  const char* what;
  SightParams params;
  std::function<void(SightScene&)> play;
  bool find_kick;
  float speed_conf;  // kAny: not pinned
  Vector vel;        // expected velocity
  float vel_tol;
};

TEST(BallEstimate, Scenarios) {
  const Case cases[] = {
      {"free roll in view: as predicted", {},
       [](SightScene& s) {
         startWith(s, Vector(8, 3), Vector(0.8f, 0.2f));
         rollAndSee(s, 3);
       },
       false, 1.0f, Vector(0.8f * 0.8306f, 0.2f * 0.8306f), 0.05f},
      {"free roll beyond the change detail: predicted, the two position bounds exceed the velocity's",
       farWithoutDetail(),
       [](SightScene& s) {
         startWith(s, Vector(18.6f, 0), Vector(0.4f, 0));
         rollAndSee(s);
       },
       false, 1.0f, Vector(0.4f * 0.8306f, 0), 0.05f},
      {"own kick booked by the effector: expected, no kick found", {},
       [](SightScene& s) {
         startWith(s, Vector(0.6f, 0));
         Skill::action.kick(50, 0);
         const Vector effect = Skill::action.KickEffect(wm::situation.CurrentTime);
         s.truth.ball.vx = effect.x;
         s.truth.ball.vy = effect.y;
         ++s.truth.self.counters.kick;
         rollAndSee(s);
       },
       false, 1.0f, Vector(0.027f * (1 - 0.25f * (0.6f - 0.385f) / 0.7f) * 50 * 0.94f, 0), 0.08f},
      {"own kick booked but the ball stayed: found", {},
       [](SightScene& s) {
         startWith(s, Vector(0.6f, 0));
         Skill::action.kick(50, 0);
         ++s.truth.self.counters.kick;
         rollAndSee(s);
       },
       true, 1.0f, Vector(0, 0), 0.05f},
      {"kicked by an opponent next to it, seen without changes: velocity from two positions",
       farWithoutDetail(),
       [](SightScene& s) {
         startWith(s, Vector(25, 0));
         closestIs(16, Vector(25.5f, 0));
         s.truth.ball.vy = 2.6;
         rollAndSee(s);
       },
       true, kSqrConf, Vector(0, 2.6f * 0.94f), 0.3f},
      {"kicked in view: velocity as seen", {},
       [](SightScene& s) {
         startWith(s, Vector(8, 0));
         s.truth.ball.vy = 1.5;
         rollAndSee(s);
       },
       true, 1.0f, Vector(0, 1.5f * 0.94f), 0.08f},
      {"seen 10 m from its last sight a cycle later: placed, velocity zero", farWithoutDetail(),
       [](SightScene& s) {
         startWith(s, Vector(20, 5));
         s.truth.ball.y = -5;
         s.Step();
       },
       true, 1.0f, Vector(0, 0), 0.0f},
      {"felt 0.3 m away after coming along +x: bounced off the agent", {},
       [](SightScene& s) { bounce(s, -2); },
       true, kSqrConf, Vector(-0.1f * 0.8f * 0.94f, 0), 0.03f},
      {"felt 0.3 m away after coming along -x: velocity from two positions", {},
       [](SightScene& s) { bounce(s, 2); },
       true, kSqrConf, Vector(-1.7f * 0.94f, 0), 0.15f},
  };
  for (const auto& c : cases) {
    SightScene scene('l', 7, c.params);
    c.play(scene);
    const Ball& ball = wm::ball;
    EXPECT_EQ(ball.Find_Kick(), c.find_kick) << c.what;
    if (c.speed_conf != kAny) {
      EXPECT_NEAR(ball.speed_conf, c.speed_conf, 1e-4) << c.what;
    }
    EXPECT_NEAR(ball.global_vel.x, c.vel.x, c.vel_tol + 1e-6) << c.what;
    EXPECT_NEAR(ball.global_vel.y, c.vel.y, c.vel_tol + 1e-6) << c.what;
    EXPECT_NEAR(ball.pos.x, scene.truth.ball.x, 0.1f + 0.06f * ball.distance) << c.what;
    EXPECT_NEAR(ball.pos.y, scene.truth.ball.y, 0.1f + 0.06f * ball.distance) << c.what;
  }
}

TEST(BallEstimate, OutOfSightTheConfidenceDecaysAndThePredictionRollsOn) {
  SightScene s('l', 7);
  startWith(s, Vector(10, 0), Vector(0.5f, 0));
  // The last sight carries its quantisation error; the motion since then
  // is the prediction's own.
  const Vector seen_at = wm::ball.pos;
  const Vector truth_at(s.truth.ball.x, s.truth.ball.y);
  for (int k = 1; k <= 6; ++k) {
    const Vector pos_before = wm::ball.pos;
    const Vector vel_before = wm::ball.global_vel;
    s.Roll();
    s.Step(false);
    EXPECT_NEAR(wm::ball.global_vel.x, vel_before.x * 0.94f, 1e-4) << k;
    EXPECT_NEAR(wm::ball.pos.x - pos_before.x, vel_before.x, 1e-4) << k;
    const float conf = std::pow(0.95f, static_cast<float>(k));
    EXPECT_NEAR(wm::ball.pos_conf, conf, 1e-4) << k;
    EXPECT_NEAR(wm::ball.speed_conf, conf, 1e-4) << k;
    EXPECT_EQ(wm::ball.pos_valid(), k <= 5) << k;
    EXPECT_NEAR(wm::ball.pos.x - seen_at.x, s.truth.ball.x - truth_at.x, 0.05 * k) << k;
    EXPECT_FALSE(wm::ball.Find_Kick()) << k;
    // The position bound grows with every predicted cycle.
    EXPECT_GT(wm::ball.posgap.Data(wm::situation.CurrentTime).mod(), wm::ball.posgap.Data(wm::situation.CurrentTime - 1).mod());
  }
}

TEST(BallEstimate, MissingFromASightThatShouldShowItIsForgotten) {
  SightScene s('l', 7);
  startWith(s, Vector(10, 0));
  EXPECT_FALSE(wm::ball.Isforgot());
  s.truth.ball.on_pitch = false;
  s.Step();
  EXPECT_TRUE(wm::ball.Isforgot());
}

TEST(BallEstimate, HeardFromATeammateWhileUnseen) {
  SightScene s('l', 7);
  s.truth.players.push_back({.ours = true, .unum = 9, .x = 5, .y = 10});
  startWith(s, Vector(10, 0));
  for (int k = 0; k < 6; ++k) s.Step(false);
  ASSERT_FALSE(wm::ball.pos_valid());
  // A ball block: at (12, 3), age 0, velocity 1 along +x, no controller.
  const int x_code = 157, y_code = 69;
  s.Say(0, testsupport::RawTeamText({{1, 2}, {x_code, 8}, {y_code, 7}, {0, 2}, {1, 2}, {80, 7}, {86, 8}, {0, 5}, {0, 4}}));
  s.Step(false);
  const Vector heard(x_code * 105.0f / 255 - 52.5f, y_code * 64.0f / 127 - 32);
  // Heard for the cycle before the hearing, then carried to this cycle.
  EXPECT_TRUE(wm::ball.Find_Kick());
  EXPECT_NEAR(wm::ball.global_vel.x, 0.94f, 1e-3);
  EXPECT_NEAR(wm::ball.speed_conf, 0.95f, 1e-4);
  EXPECT_NEAR(wm::ball.pos.x, heard.x + 1.0f, 1e-3);
  EXPECT_NEAR(wm::ball.pos.y, heard.y, 1e-3);
}

TEST(BallEstimate, WhileTheClockStandsStillOnlyThatCyclesSightCounts) {
  SightScene s('l', 7);
  startWith(s, Vector(10, 0));
  // The referee puts the ball on the centre spot; the cycle number stays.
  s.truth.ball = {.x = 3, .y = 0};
  s.StepStopped();
  ASSERT_TRUE(wm::situation.ClockStopped);
  EXPECT_NEAR(wm::ball.pos.x, 3, 0.2);
  EXPECT_FALSE(wm::ball.Find_Kick());
}

TEST(BallEstimate, TheClosestPlayerCountsForItsCycleOnlyWhenNumbered) {
  SightScene s('l', 7);
  startWith(s, Vector(10, 0));
  const Time now = wm::situation.CurrentTime;
  wm::ball.Setball_CPlayer(25, Vector(10.5f, 0), now);
  EXPECT_FALSE(wm::ball.IscplayerKnown(now));
  EXPECT_TRUE(wm::ball.IscplayerKnown(now - 1));
  EXPECT_TRUE(wm::ball.IscrposKnown(now));
  EXPECT_FALSE(wm::ball.OtherKick(now));
  wm::ball.Setball_CPlayer(14, Vector(10.5f, 1.0f), now);
  EXPECT_TRUE(wm::ball.IscplayerKnown(now));
  EXPECT_TRUE(wm::ball.OtherKick(now));        // 1.12 m < kickable area + 0.05
  EXPECT_TRUE(wm::ball.OtherKick(now - 3, now));
  wm::ball.Setball_CPlayer(14, Vector(10.5f, 1.2f), now);
  EXPECT_FALSE(wm::ball.OtherKick(now));
}

TEST(BallEstimate, KickableOnlyWhenTheEstimateIsTight) {
  SightScene s('l', 7);
  startWith(s, Vector(0.9f, 0));
  EXPECT_TRUE(wm::ball.kickable());
  // Not seen in the latest sight and its position bound 2.5.
  wm::ball.update_seen_time = wm::Self.update_seen_time - 1;
  wm::ball.posgap.Setdata(Vector(2.5f, 0), wm::situation.CurrentTime);
  wm::ball.update_end();
  EXPECT_NEAR(wm::ball.distance, 0.9f, 0.1);
  EXPECT_FALSE(wm::ball.kickable());
}

TEST(BallEstimate, CatchableTestsTheGoaliesOwnPlace) {
  SightScene s('l', 1);
  // The agent just inside its penalty area, the ball 1.5 m further out.
  s.truth.self = {.side = 'l', .unum = 1, .x = -37, .y = 0, .body = 0, .neck = 0};
  s.truth.ball = {.x = -35.5, .y = 0};
  s.Step();
  s.Step();
  ASSERT_FALSE(wm::PitchInfo.my_penaltyarea.IsWithin(wm::ball.pos));
  wm::Self.Is_goalie = false;
  EXPECT_FALSE(wm::ball.catchable());
  wm::Self.Is_goalie = true;
  EXPECT_TRUE(wm::ball.catchable());
  EXPECT_TRUE(wm::ball.catchable(wm::Self.pos));
  EXPECT_FALSE(wm::ball.catchable(Vector(-30, 0)));
}

}  // namespace
