// The scan patterns: fans of route looks weighted by how poorly each
// direction is seen, and the left-middle-right step that every caller
// shares.
#include "skills/visual_system.h"

#include "base/utils.h"
#include "tests/skills/view_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using viewtest::ExpectLooks;
using viewtest::Look;

class ScanPatterns : public viewtest::ViewScene {};

TEST_F(ScanPatterns, FanWeighsItsEndsAndItsPoorlySeenDirections) {
  testsupport::SetAllDirConf(0.5f);
  ExpectLooks(LooksOf([&] { vs.DoSeekaheadRight(1, 0); }),
              {{-30, 1.09f}, {0, 0.77f}, {30, 0.45f}, {60, 0.77f}, {90, 1.09f}}, "position weight + 0.3 x 0.5 + 0.3");
  // The bonus toward the goal: 0.6 below 11 degrees, then 0.4 below 31,
  // 0.2 below 61, nothing beyond.
  ExpectLooks(LooksOf([&] { vs.DoSeekahead(2, 0); }),
              {{-90, 2 * (0.6857f + 0.45f)},
               {-60, 2 * (0.4571f + 0.45f + 0.2f)},
               {-30, 2 * (0.2286f + 0.45f + 0.4f)},
               {0, 2 * (0.45f + 0.6f)},
               {30, 2 * (0.2286f + 0.45f + 0.4f)},
               {60, 2 * (0.4571f + 0.45f + 0.2f)},
               {90, 2 * (0.6857f + 0.45f)}},
              "seven steps with the angle bonus");
}

TEST_F(ScanPatterns, WellSeenFanFallsBackToOneLook) {
  testsupport::SetBody(40);
  struct Case { std::function<void(VisualSystem&)> scan; AngleDeg fallback; const char* what; };
  const Case cases[] = {
      {[](VisualSystem& v) { v.DoSeekaheadLeft(3, 0); }, 0, "ahead left"},
      {[](VisualSystem& v) { v.DoSeekaLeftBack(3, 0); }, -90, "left back"},
      {[](VisualSystem& v) { v.DoSeekLeftCorner(3, 0); }, 90, "left corner"},
      {[](VisualSystem& v) { v.DoSeekaheadRightBaseFace(3, 0); }, 40, "from the body"},
      {[](VisualSystem& v) { v.DoSeekBack(3, 0); }, 0, "back"},
  };
  for (const auto& c : cases) {
    testsupport::SetAllDirConf(0.91f);
    ExpectLooks(LooksOf([&] { c.scan(vs); }), {{c.fallback, 0.9f}}, c.what);
    // At exactly 0.9 every direction is still looked at.
    testsupport::SetAllDirConf(0.9f);
    const auto looks = LooksOf([&] { c.scan(vs); });
    EXPECT_GE(looks.size(), 4u) << c.what;
    for (const auto& l : looks) EXPECT_NE(l.raw, 0.9f) << c.what;
  }
}

TEST_F(ScanPatterns, BodyFanIsRaisedWithoutNormalising) {
  // 170 + 90 goes out as 260, which the look queue holds as -100.
  testsupport::SetAllDirConf(0.5f);
  testsupport::SetBody(170);
  ExpectLooks(LooksOf([&] { vs.DoSeekaheadRightBaseFace(1, 0); }),
              {{-160, 0.45f}, {-130, 0.77f}, {-100, 1.09f}, {140, 1.09f}, {170, 0.77f}}, "260, 230 and 200 wrapped");
}

TEST_F(ScanPatterns, LeftMiddleRightStepIsSharedByEveryCall) {
  testsupport::SetBody(20);
  const AngleDeg expected[] = {87.5f, 20, -47.5f, 20, 87.5f, 20};
  for (AngleDeg a : expected) {
    ExpectLooks(LooksOf([&] { vs.DoSeekLMRBaseFace(1.5f); }), {{a, 1.5f}}, "one look per call");
  }
  // Two calls in one cycle take two steps; the test's reset starts again.
  ClearMediator();
  Reach();
  vs.ResetScanCounter();
  vs.DoSeekLMRBaseFace(1);
  vs.DoSeekLMRBaseFace(1);
  ExpectLooks(Looks(), {{20, 1}, {87.5f, 1}}, "two steps in one cycle");
}

TEST_F(ScanPatterns, LeftMiddleRightStepLooksRightOfEveryBodyDirection) {
  // Every body direction in steps of 0.01 degree, each the float nearest
  // its decimal value so that its low bits vary: the four steps look at
  // b + 67.5, b, b - 67.5 and b, whatever rounding does to the angles.
  static constexpr AngleDeg kOffsets[] = {67.5f, 0, -67.5f, 0};
  for (int i = 0; i < 36000; ++i) {
    const AngleDeg b = static_cast<AngleDeg>(-180.0 + 0.01 * i);
    testsupport::SetBody(b);
    vs.ResetScanCounter();
    for (int step = 0; step < 4; ++step) {
      const auto looks = LooksOf([&] { vs.DoSeekLMRBaseFace(1); });
      ASSERT_EQ(looks.size(), 1u) << "body " << b << " step " << step;
      ASSERT_LT(AngleDif(looks[0].angle, b + kOffsets[step]), 0.01f) << "body " << b << " step " << step;
    }
  }
}

TEST_F(ScanPatterns, LeftMiddleRightFansSkipTheBodyDirectionAndWellSeenSides) {
  testsupport::SetAllDirConf(0.95f);
  auto looks = LooksOf([&] { vs.DoSeekL_M_R(1, 0); });
  // At 0.95 only the directions within 61 degrees count: 10 to 60 each
  // side, never 0 itself.
  ASSERT_EQ(looks.size(), 12u);
  for (const auto& l : looks) {
    EXPECT_NE(l.angle, 0);
    EXPECT_LE(std::fabs(l.angle), 61);
  }
  // Step i = 0 (10 degrees) weighs 4 x 0.8 / 9 x 2 + 0.3 x 0.05 + 0.3 + 0.6.
  EXPECT_NEAR(looks[5].angle, -10, 0.01f);
  EXPECT_NEAR(looks[5].raw, 0.7111f + 0.315f + 0.6f, 0.001f);

  testsupport::SetAllDirConf(0.951f);
  EXPECT_TRUE(LooksOf([&] { vs.DoSeekL_M_R(1, 0); }).empty()) << "above 0.95 nothing";

  // Out on a wing near their goal line, straight ahead loses 0.8; near
  // the goal the agent also looks at (49, 0).
  testsupport::SetAllDirConf(0.5f);
  testsupport::PlaceBall(Vector(40, 25));
  looks = LooksOf([&] { vs.DoSeekL_M_R(1, 0); });
  ASSERT_EQ(looks.size(), 18u);
  EXPECT_NEAR(looks[8].raw, 0.7111f + 0.45f + 0.6f - 0.8f, 0.001f);
  testsupport::PlaceSelf(Vector(37, 0));
  looks = LooksOf([&] { vs.DoSeekL_M_R(1, 0); });
  EXPECT_EQ(looks.size(), 19u) << "the goal look";
}

TEST_F(ScanPatterns, InterceptionFanFollowsTheSideAndTheGoalMouthFromTheBall) {
  testsupport::SetAllDirConf(0.5f);
  testsupport::PlaceBall(Vector(30, 20));
  struct Case { Vector me; std::size_t looks; const char* what; };
  const Case cases[] = {
      {Vector(20, 12), 5, "on the left: the left fan from the body"},
      {Vector(20, -12), 5, "on the right: the right fan"},
      {Vector(20, 0), 18, "in the middle: both sides"},
      {Vector(37, 15), 5 + 6, "near their goal on a wing: the goal mouth as well"},
  };
  for (const auto& c : cases) {
    testsupport::PlaceSelf(c.me);
    EXPECT_EQ(LooksOf([&] { vs.DoSeekL_M_R_InIT(4, 0); }).size(), c.looks) << c.what;
  }
  // The goal mouth points are aimed from the ball: (38, 0) from (30, 20).
  testsupport::PlaceSelf(Vector(37, 15));
  testsupport::SetAllDirConf(1);
  SetConf(-70, -68, 0.5f);
  // The left fan is seen well and falls back to the body direction.
  ExpectLooks(LooksOf([&] { vs.DoSeekL_M_R_InIT(2, 0); }),
              {{(Vector(38, 0) - Vector(30, 20)).Angle(), 2 * 0.95f}, {0, 0.9f}}, "one poorly seen mouth point");
}

TEST_F(ScanPatterns, ShortScanBeforeTheirGoalNeedsTheAgentPastThirtyFive) {
  testsupport::SetAllDirConf(0.5f);
  testsupport::PlaceBall(Vector(45, 5));
  struct Case { Vector me; std::vector<Look> looks; const char* what; };
  const Case cases[] = {
      {Vector(35, 0), {}, "x = 35"},
      {Vector(36, 0), {{0, 0.45f}, {30, 0.45f}}, "ball to the left of the agent"},
      {Vector(36, 6), {{-30, 0.45f}, {0, 0.45f}}, "ball to the right"},
      {Vector(36, 9), {}, "too far out"},
      {Vector(46, 0), {}, "ball behind"},
  };
  for (const auto& c : cases) {
    testsupport::PlaceSelf(c.me);
    ExpectLooks(LooksOf([&] { vs.DoSeek0_p30_n30(1, 0); }), c.looks, c.what);
  }
}

TEST_F(ScanPatterns, DefenceLooksWidenTheViewAndWatchFadingSides) {
  testsupport::SetAllDirConf(0.7f);
  SetConf(10, 12, 0.71f);
  ExpectLooks(LooksOf([&] { vs.DoDefendrLook2(2); }), {{80, 2 * 0.39f}}, "10 is seen well enough");
  EXPECT_EQ(Designated(), VW_Wide);
  ExpectLooks(LooksOf([&] { vs.DoDefendlLook4(1); }), {{-80, 0.39f}, {-10, 0.39f}}, "the left pair");
}

TEST_F(ScanPatterns, InitiativeLookFollowsTheAgentsArea) {
  struct Case { int area; AngleDeg angle; };
  const Case cases[] = {{1, 0}, {3, 30}, {6, -60}, {12, -30}, {13, 75}, {16, -15}};
  for (const auto& c : cases) {
    wm::FieldInfo.self_pos_area_num = c.area;
    ExpectLooks(LooksOf([&] { vs.InitiativeSight(3, 10); }), {{c.angle, 30}}, "");
    EXPECT_EQ(Designated(), VW_Normal);
  }
  for (int area : {0, 17}) {
    wm::FieldInfo.self_pos_area_num = area;
    EXPECT_TRUE(LooksOf([&] { vs.InitiativeSight(3, 10); }).empty()) << area;
  }
}

}  // namespace
