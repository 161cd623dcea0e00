#include <gtest/gtest.h>

#include <cmath>

#include "decision/variant.h"
#include "runtime/agent.h"
#include "runtime/server_param.h"
#include "tactics/newsetplay.h"
#include "tests/support/decision_scene.h"
#include "tests/support/model_driver.h"
#include "tests/support/sight_scene.h"
#include "worldmodel/wm.h"

// Every own restart is kicked before the referee drops its ball: the taker
// the rules name has the first quarter of the wait to reach the ball, then
// the team-mate nearest it takes over.

namespace {

// The wait the real server gives a restart before it drops the ball, and
// the restart's age by which its taker has kicked: 30 cycles before it.
constexpr Time kDropBallTime = 100;
constexpr Time kLatestKick = 70;

const Variant* const kPrograms[] = {&kMainVariant, &kAlternateVariant};

// ---------------------------------------------------------------------------
// Whole restarts through the parser and the whole decision.

// The agent's body turned toward a point, as a player watching the ball.
double facing(const testsupport::SelfState& self, double x, double y) {
  return std::atan2(y - self.y, x - self.x) * 180.0 / M_PI;
}

bool sendsKick(const testsupport::Decision& d) {
  for (const Command& c : d.sent) {
    if (c.type == CMD_kick) return true;
  }
  return false;
}

// When the agent took the restart, and when he kicked it.
struct Taken {
  Time goes = -1;  // the restart's age when he judged himself the taker and stepped toward the ball
  Time kicks = -1;
};

// The cycles of the restart, from its referee's word on, within the wait:
// each runs the whole decision after `move` placed the others. Once the
// agent goes to the ball he is put beside it, as his walk would.
template <typename Move>
Taken takeTheRestart(testsupport::SightScene& scene, Move move) {
  const Newsetplay& setplay = Agent::setplay.newsetplay;
  Taken taken;
  for (Time elapsed = 0; elapsed < kDropBallTime; ++elapsed) {
    move(elapsed);
    scene.Step();
    const testsupport::Decision d = testsupport::RunDecision();
    if (sendsKick(d)) {
      taken.kicks = elapsed;
      break;
    }
    EXPECT_TRUE(IsOwnRestart(wm::situation.playmode)) << elapsed;
    if (taken.goes < 0 && setplay.Executor == Agent::MyNumber && setplay.TakerGoesNow()) {
      taken.goes = elapsed;
      testsupport::SelfState& self = scene.truth.self;
      const double away = std::atan2(self.y - scene.truth.ball.y, self.x - scene.truth.ball.x);
      self.x = scene.truth.ball.x + 0.6 * std::cos(away);
      self.y = scene.truth.ball.y + 0.6 * std::sin(away);
      self.body = facing(self, scene.truth.ball.x, scene.truth.ball.y);
    }
  }
  return taken;
}

// A foul by the opponents next to our goal: the call comes with the ball in
// front of the goal, where the goalkeeper takes it, and the referee then
// places it at the penalty area's corner for our free kick. The goalkeeper,
// who stood at the ball, walks back to his goal (his own model saw the ball
// at the corner when the call came, so the restart is not his), while the
// back beside it took the restart for the goalkeeper's and waited for him.
// The back goes and takes it himself well within the referee's wait.
TEST(OwnRestartScene, AFreeKickAtTheAreasCornerLeftByTheGoalkeeper) {
  const ScopedVariant program(kAlternateVariant);
  testsupport::SightScene scene('l', 4);
  ServerParam::drop_ball_time = kDropBallTime;
  scene.truth.self = {.side = 'l', .unum = 4, .x = -33.4, .y = -24.9, .view_width = testsupport::ViewWidth::kWide};
  scene.truth.self.body = facing(scene.truth.self, -36, -20.16);
  scene.truth.ball = {.x = -37.5, .y = -19.5};
  scene.truth.players = {
      {.ours = true, .unum = 1, .x = -36.6, .y = -19.3, .goalie = true},
      {.ours = true, .unum = 8, .x = -37.3, .y = -15.9},
      {.ours = true, .unum = 3, .x = -38.6, .y = -10.7},
      {.ours = false, .unum = 10, .x = -26, .y = -21},
  };
  testsupport::PlayerState& goalie = scene.truth.players[0];
  testsupport::Feed(testsupport::HearReferee(1, "play_on"));
  scene.Step();
  scene.Step();

  // The call, and the ball at the corner while the clock stands still.
  testsupport::Feed(testsupport::HearReferee(scene.truth.cycle, "foul_charge_r"));
  scene.StepStopped();
  scene.truth.ball = {.x = -36, .y = -20.16};
  goalie.x = -35.9;
  goalie.y = -19.8;
  for (int i = 0; i < 3; ++i) {
    scene.StepStopped();
    testsupport::RunDecision();
  }

  testsupport::Feed(testsupport::HearReferee(scene.truth.cycle + 1, "free_kick_l"));
  const Taken taken = takeTheRestart(scene, [&](Time elapsed) {
    // He stays at the ball for ten cycles, then walks to his goal.
    if (elapsed >= 10) {
      goalie.x -= 0.12;
      goalie.y += 0.28;
    }
  });
  EXPECT_GE(taken.goes, 10) << "the back goes once the goalkeeper left the ball";
  EXPECT_LE(taken.goes, kDropBallTime / 4 + 6);
  EXPECT_GE(taken.kicks, 0);
  EXPECT_LE(taken.kicks, kLatestKick);
}

// Our kick-in in the opponents' half: the right midfielder, whom the rules
// name, is 40 m off and so tired that he crawls, while the forward stands
// 6 m from the ball. After the quarter of the wait that the named taker has,
// the forward takes the kick-in.
TEST(OwnRestartScene, AKickInWhoseNamedTakerCannotCome) {
  testsupport::SightScene scene('l', 9);
  ServerParam::drop_ball_time = kDropBallTime;
  scene.truth.self = {.side = 'l', .unum = 9, .x = 32.8, .y = 27.8, .view_width = testsupport::ViewWidth::kWide};
  scene.truth.self.body = facing(scene.truth.self, 33.3, 34);
  scene.truth.ball = {.x = 33.3, .y = 34};
  scene.truth.players = {
      {.ours = true, .unum = 7, .x = 2, .y = 12},
      {.ours = true, .unum = 10, .x = 35.2, .y = 10.5},
      {.ours = false, .unum = 4, .x = 40, .y = 25},
  };
  testsupport::PlayerState& seven = scene.truth.players[0];
  testsupport::Feed(testsupport::HearReferee(1, "play_on"));
  scene.Step();
  testsupport::Feed(testsupport::HearReferee(scene.truth.cycle + 1, "kick_in_l"));
  const Taken taken = takeTheRestart(scene, [&](Time elapsed) {
    if (elapsed > 0) {
      seven.x += 0.2;
      seven.y += 0.15;
    }
  });
  EXPECT_GE(taken.goes, kDropBallTime / 4) << "7, named, has the first quarter of the wait";
  EXPECT_LE(taken.goes, kDropBallTime / 4 + 6);
  EXPECT_GE(taken.kicks, 0);
  EXPECT_LE(taken.kicks, kLatestKick);
}

// ---------------------------------------------------------------------------
// The own restarts: the taker named first, the nearest team-mate once the
// named one is late.

TEST(OwnRestartTaker, TheNamedTakerFirstThenTheNearest) {
  constexpr float kMid = 0.6f, kBack = 0.3f, kForward = 0.9f;
  struct Case {
    PlayMode mode;
    Vector ball;
    bool goaliekick;
    int me;
    float attackness, leftness;
    Vector at;
    int named;  // the rules' taker, 40 m off unless it is the agent
    const char* what;
  };
  const Case cases[] = {
      {PM_My_Kick_In, {33.3f, 34}, false, 9, kForward, 0.2f, {32.8f, 27.8f}, 7, "kick-in in their half"},
      {PM_My_Kick_In, {-25, -34}, false, 8, kMid, 0.5f, {-22, -30}, 4, "kick-in deep in ours"},
      {PM_My_Corner_Kick, {52.5f, -34}, false, 11, kForward, 0.8f, {48, -28}, 8, "corner kick"},
      {PM_My_Free_Kick, {30, -25}, false, 11, kForward, 0.8f, {28, -21}, 8, "free kick in the attacking third"},
      {PM_My_Free_Kick, {0, 25}, false, 6, kMid, 0.5f, {2, 21}, 7, "free kick in the middle third"},
      {PM_My_Free_Kick, {-30, 25}, false, 6, kMid, 0.5f, {-27, 21}, 2, "free kick in the defensive third"},
      {PM_My_Goal_Kick, {-47, 9.16f}, true, 3, kBack, 0.6f, {-44, 6}, 1, "goal kick"},
      {PM_My_Free_Kick, {-36, -20.16f}, true, 4, kBack, 0.9f, {-33.4f, -24.9f}, 4,
       "free kick at the area's corner, the goalkeeper gone"},
  };
  for (const Variant* program : kPrograms) {
    const ScopedVariant use(*program);
    for (const Case& c : cases) {
      for (const Time elapsed : {Time{5}, kDropBallTime / 4}) {
        testsupport::StartDecision(c.me, 500 + elapsed, c.mode);
        ServerParam::drop_ball_time = kDropBallTime;
        Situation& s = wm::situation;
        s.ModeChangedTime = 500;
        s.SetPlayState = SPST_Initialize;
        s.IsGoalieKick = c.goaliekick;
        s.ballcontroller = -1;
        wm::Self.attackness = c.attackness;
        wm::Self.leftness = c.leftness;
        testsupport::PlaceSelf(c.at);
        testsupport::PlaceBall(c.ball);
        if (c.named != c.me) {
          testsupport::PlaceMate(c.named, testsupport::Someone(c.ball + Vector(c.ball.x > 0 ? -40.0f : 40.0f, 0)));
        }
        wm::FieldInfo.SetArounds();
        testsupport::RunDecider([] { Agent::setplay.newsetplay.going(); }, false);

        const Newsetplay& setplay = Agent::setplay.newsetplay;
        const bool early = elapsed < kDropBallTime / 4;
        const int taker = early ? c.named : c.me;
        EXPECT_EQ(setplay.Executor, taker) << program->name << ", " << c.what << ", at " << elapsed;
        EXPECT_EQ(setplay.TakerGoesNow(), taker == c.me) << program->name << ", " << c.what << ", at " << elapsed;
        testsupport::EndDecision();
      }
    }
  }
}

}  // namespace
