// The per-cycle model update that the parser object runs on the control
// thread, fed with synthesised messages whose truth is known.
#include <string>

#include "runtime/client_param.h"
#include "tests/protocol/parser_fixture.h"
#include "tests/support/sight_synth.h"

namespace {

class SensoryUpdateTest : public parsertest::ParserTest {};

TEST_F(SensoryUpdateTest, UpdateAppliesQueuedModesAndLooksWhereTheSightWas) {
  Prepare('l', 2);
  testsupport::GroundTruth truth;
  truth.cycle = 30;
  truth.self = {.side = 'l', .unum = 2, .x = -10, .y = 5, .body = 30, .neck = -20};
  truth.ball = {.x = 0, .y = 0, .vx = 0.5, .vy = 0};
  truth.players.push_back({.ours = false, .unum = 9, .x = 5, .y = 8, .body = 180});
  testsupport::SightSynth synth;

  // Every direction sector was looked at half-confidently two cycles ago.
  for (float& conf : wm::FieldInfo.dir_conf) conf = 0.5f;
  sensory.dir_time = truth.cycle - 2;

  Parse(testsupport::SenseBody(truth));
  Parse(synth.See(truth));
  Parse(testsupport::HearReferee(truth.cycle, "play_on"));
  ASSERT_TRUE(sensory.NewSight && sensory.NewSenseInfo && sensory.NewSound);
  EXPECT_EQ(wm::situation.playmode, PM_No_Mode);

  sensory.Update();

  EXPECT_EQ(wm::situation.CurrentTime, truth.cycle);
  EXPECT_EQ(wm::situation.playmode, PM_Play_On);
  EXPECT_EQ(wm::situation.SightTime, truth.cycle);
  EXPECT_FALSE(sensory.NewSight || sensory.NewSenseInfo || sensory.NewSound || sensory.TwiceSight);
  ASSERT_EQ(sensory.updated_sight.Num_datas(), 1);
  EXPECT_EQ(sensory.updated_sight.Data(0), truth.cycle);
  EXPECT_EQ(sensory.dir_time, truth.cycle);
  // The agent looked along 10 degrees: the sector there is fresh, the one
  // behind it has decayed for two cycles.
  const float division = ClientParam::division;
  EXPECT_FLOAT_EQ(wm::FieldInfo.dir_conf[static_cast<int>(10 / division)], 1.0f);
  EXPECT_FLOAT_EQ(wm::FieldInfo.dir_conf[static_cast<int>(190 / division)], 0.5f * 0.95f * 0.95f);
  EXPECT_EQ(wm::situation.ClockStoppedTime, 0);

  // A repeated body sense stops the clock; the update counts the stopped
  // cycles.
  Parse(testsupport::SenseBody(truth));
  ASSERT_TRUE(wm::situation.ClockStopped);
  sensory.Update();
  EXPECT_EQ(wm::situation.ClockStoppedTime, 1);
}

}  // namespace
