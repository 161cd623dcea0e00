#include "worldmodel/pitch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/client_param.h"
#include "runtime/server_param.h"
#include "tests/support/sight_synth.h"

namespace {

class PitchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ServerParam::RestoreDefaults();
    ClientParam::RestoreDefaults();
  }
  Pitch pitch;
};

// The sight's name of every marker, in MarkerType order.
std::vector<std::string> markerNames() {
  std::vector<std::string> names = {"g l",     "g r",     "f c",     "f c t",   "f c b",   "f l t",   "f l b",
                                    "f r t",   "f r b",   "f p l t", "f p l c", "f p l b", "f p r t", "f p r c",
                                    "f p r b", "f g l t", "f g l b", "f g r t", "f g r b"};
  for (const char* edge : {"t", "b"}) {
    for (int x = -50; x <= 50; x += 10) {
      names.push_back(x == 0 ? std::string("f ") + edge + " 0"
                             : std::string("f ") + edge + (x < 0 ? " l " : " r ") + std::to_string(x < 0 ? -x : x));
    }
  }
  for (const char* end : {"l", "r"}) {
    for (int y = -30; y <= 30; y += 10) {
      names.push_back(y == 0 ? std::string("f ") + end + " 0"
                             : std::string("f ") + end + (y < 0 ? " t " : " b ") + std::to_string(y < 0 ? -y : y));
    }
  }
  return names;
}

// The synthesiser's table (checked against the server's recordings) places
// every flag for either side.
TEST_F(PitchTest, FlagsMatchTheServersPlacesForBothSides) {
  const std::vector<std::string> names = markerNames();
  ASSERT_EQ(names.size(), static_cast<size_t>(No_Marker));
  for (char side : {'l', 'r'}) {
    pitch.Initialize(side == 'r');
    for (size_t i = 0; i < names.size(); ++i) {
      double x = 0;
      double y = 0;
      ASSERT_TRUE(testsupport::FlagPosition(names[i], side, &x, &y)) << names[i];
      EXPECT_NEAR(pitch.Markers[i].pos.x, x, 1e-4) << names[i] << " side " << side;
      EXPECT_NEAR(pitch.Markers[i].pos.y, y, 1e-4) << names[i] << " side " << side;
      EXPECT_EQ(pitch.Markers[i].objtype, OBJ_Marker);
    }
    EXPECT_EQ(pitch.Markers[No_Marker].pos, Vector(0, 0));
  }
}

TEST_F(PitchTest, RightSideTurnsFlagsAndLinesButNotRegions) {
  pitch.Initialize(true);
  EXPECT_EQ(pitch.Markers[Flag_LT].pos, Vector(52.5f, 34));
  EXPECT_EQ(pitch.Markers[Goal_L].pos, Vector(52.5f, 0));
  EXPECT_FLOAT_EQ(pitch.my_penaltyarea.left_x, -52.5f);
  EXPECT_FLOAT_EQ(pitch.my_penaltyarea.right_x, -36.0f);
  EXPECT_EQ(pitch.mygoal, Vector(-52.5f, 0));

  struct Case {
    SideLine line;
    float left, right;
  };
  const Case cases[] = {{SL_Left, 270, 90}, {SL_Right, 90, -90}, {SL_Top, 0, -180}, {SL_Bottom, 180, 0}};
  for (const Case& c : cases) {
    pitch.Initialize(false);
    EXPECT_FLOAT_EQ(pitch.Lines[c.line].global_angle, c.left) << c.line;
    pitch.Initialize(true);
    EXPECT_FLOAT_EQ(pitch.Lines[c.line].global_angle, c.right) << c.line;
    EXPECT_EQ(pitch.Lines[c.line].objtype, OBJ_Line);
  }
}

TEST_F(PitchTest, RegionTests) {
  pitch.Initialize(false);
  struct Case {
    bool (Pitch::*test)(const Vector&) const;
    Vector p;
    bool inside;
    const char* what;
  };
  const Case cases[] = {
      {&Pitch::WithInShootField, {32.5f, 0}, true, "shoot field starts 20 m before the goal line"},
      {&Pitch::WithInShootField, {52.5f, 20.16f}, true, "corner of the penalty area included"},
      {&Pitch::WithInShootField, {32.4f, 0}, false, "just outside"},
      {&Pitch::WithInShootField, {40, 20.2f}, false, "beside the penalty area"},
      {&Pitch::WithInField3, {0, 20.16f}, true, "edge of the penalty-area width"},
      {&Pitch::WithInField3, {0, -34}, true, "side line"},
      {&Pitch::WithInField3, {0, 20}, false, "inside the penalty-area width"},
      {&Pitch::WithInPenaltyfield, {-40, 10}, true, "own penalty area"},
      {&Pitch::WithInPenaltyfield, {40, 10}, false, "their penalty area"},
      {&Pitch::WithInField, {52.5f, -34}, true, "corner"},
      {&Pitch::WithInField, {52.6f, 0}, false, "beyond the goal line"},
      {&Pitch::WithInMarginField, {57.5f, 39}, true, "outer corner of the margin"},
      {&Pitch::WithInExpandedField, {54.5f, 36}, true, "expanded by the out-of-pitch error"},
      {&Pitch::WithInExpandedField, {54.6f, 0}, false, "beyond it"},
  };
  for (const Case& c : cases) EXPECT_EQ((pitch.*c.test)(c.p), c.inside) << c.what;

  EXPECT_FLOAT_EQ(pitch.area_6.left_x, -26.25f);
  EXPECT_FLOAT_EQ(pitch.area_6.right_x, 0);
  EXPECT_FLOAT_EQ(pitch.area_6.top_y, -17);
  EXPECT_FLOAT_EQ(pitch.area_6.bottom_y, 0);
  EXPECT_FLOAT_EQ(pitch.my_goaldefendbox.right_x, -48);
  EXPECT_FLOAT_EQ(pitch.SideLines[SL_Top].get_y(10), -34);
  EXPECT_FLOAT_EQ(pitch.SideLines[SL_Right].dist(Vector(50, 3)), 2.5f);
}

}  // namespace
