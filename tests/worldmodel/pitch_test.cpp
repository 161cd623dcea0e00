/*
 * Checks the Pitch geometry built by Initialize: the flag and goal markers against the sight
 * synthesiser's table for both sides, the bearings of the side lines, the point-in-region tests
 * and every named rectangle at the default parameters. Initialize takes whether the agent plays on
 * the right. Flags and lines turn with the side, while the named regions keep the same
 * coordinates. SetUp restores the server and client defaults because Pitch is built from them and
 * other tests may change them.
 */
#include "worldmodel/pitch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/client_param.h"
#include "runtime/get_options.h"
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
      // The synthesiser's table gives the expected place for each side.
      ASSERT_TRUE(testsupport::FlagPosition(names[i], side, &x, &y)) << names[i];
      EXPECT_NEAR(pitch.Markers[i].pos.x, x, 1e-4) << names[i] << " side " << side;
      EXPECT_NEAR(pitch.Markers[i].pos.y, y, 1e-4) << names[i] << " side " << side;
      EXPECT_EQ(pitch.Markers[i].objtype, OBJ_Marker);
    }
    // The slot at No_Marker, just past the last named flag, stays at the origin.
    EXPECT_EQ(pitch.Markers[No_Marker].pos, Vector(0, 0));
  }
}

TEST_F(PitchTest, RightSideTurnsFlagsAndLinesButNotRegions) {
  pitch.Initialize(true);
  // On the right, Flag_LT moves to (52.5, 34) and Goal_L to the positive end, while my_penaltyarea
  // and mygoal stay at the negative end.
  EXPECT_EQ(pitch.Markers[Flag_LT].pos, Vector(52.5f, 34));
  EXPECT_EQ(pitch.Markers[Goal_L].pos, Vector(52.5f, 0));
  EXPECT_FLOAT_EQ(pitch.my_penaltyarea.left_x, -52.5f);
  EXPECT_FLOAT_EQ(pitch.my_penaltyarea.right_x, -36.0f);
  EXPECT_EQ(pitch.mygoal, Vector(-52.5f, 0));

  struct Case {
    SideLine line;
    float left, right;
  };
  // Each line's angle on the right is the left one turned by 180 and normalised: 270 becomes 90,
  // 90 becomes -90, 0 becomes -180 and 180 becomes 0.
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
  // The shoot field starts at x 32.5, 20 before the goal line at 52.5, and reaches the
  // penalty-area corner at y 20.16. Field3 is the band outside the penalty-area width. The
  // expanded field ends at 54.5, so 54.6 falls outside.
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
  // Each case calls its region test through a pointer to a Pitch member function.
  for (const Case& c : cases) EXPECT_EQ((pitch.*c.test)(c.p), c.inside) << c.what;

  // area_6 is the second column and second row of the grid checked below: x from -26.25 to 0, y
  // from -17 to 0.
  EXPECT_FLOAT_EQ(pitch.area_6.left_x, -26.25f);
  EXPECT_FLOAT_EQ(pitch.area_6.right_x, 0);
  EXPECT_FLOAT_EQ(pitch.area_6.top_y, -17);
  EXPECT_FLOAT_EQ(pitch.area_6.bottom_y, 0);
  EXPECT_FLOAT_EQ(pitch.my_goaldefendbox.right_x, -48);
  // The top side line sits at y -34 for any x, and the right side line's distance from (50, 3) is
  // 52.5 - 50 = 2.5.
  EXPECT_FLOAT_EQ(pitch.SideLines[SL_Top].get_y(10), -34);
  EXPECT_FLOAT_EQ(pitch.SideLines[SL_Right].dist(Vector(50, 3)), 2.5f);
}

// Every named region at the default parameters, as the server's defaults
// and the derived field lines place it; the grid is checked cell by cell.
TEST_F(PitchTest, RegionsAtTheDefaults) {
  const char* const argv[] = {"player"};
  // GetOptions runs on an argument list holding only a program name.
  GetOptions(1, argv);
  pitch.Initialize(false);
  struct Case {
    Rect Pitch::*region;
    float left, right, top, bottom;
    const char* what;
  };
  // Each shrinked variant pulls its sides in by 2 from the field. The sides named by the prefix
  // letters instead reach out to the expanded field's 54.5 or 36; e.g. LB_shrinked_field spans
  // -54.5..50.5 in x and -32..36 in y.
  const Case cases[] = {
      {&Pitch::field, -52.5f, 52.5f, -34, 34, "field"},
      {&Pitch::marginfield, -57.5f, 57.5f, -39, 39, "marginfield"},
      {&Pitch::l_field, -52.5f, 52.5f, -34, 0, "l_field"},
      {&Pitch::r_field, -52.5f, 52.5f, 0, 34, "r_field"},
      {&Pitch::theirfield, 0, 52.5f, -34, 34, "theirfield"},
      {&Pitch::myfield, -52.5f, 0, -34, 34, "myfield"},
      {&Pitch::backfield, -52.5f, -14.9625f, -34, 34, "backfield"},
      {&Pitch::forwardfield, 25.2f, 52.5f, -34, 34, "forwardfield"},
      {&Pitch::midfield, -14.9625f, 25.2f, -34, 34, "midfield"},
      {&Pitch::l_backfield, -52.5f, -14.9625f, -34, -12.002f, "l_backfield"},
      {&Pitch::m_backfield, -52.5f, -14.9625f, -12.002f, 12.002f, "m_backfield"},
      {&Pitch::r_backfield, -52.5f, -14.9625f, 12.002f, 34, "r_backfield"},
      {&Pitch::l_midfield, -14.9625f, 25.2f, -34, -12.002f, "l_midfield"},
      {&Pitch::m_midfield, -14.9625f, 25.2f, -12.002f, 12.002f, "m_midfield"},
      {&Pitch::r_midfield, -14.9625f, 25.2f, 12.002f, 34, "r_midfield"},
      {&Pitch::l_forwardfield, 25.2f, 52.5f, -34, -12.002f, "l_forwardfield"},
      {&Pitch::m_forwardfield, 25.2f, 52.5f, -12.002f, 12.002f, "m_forwardfield"},
      {&Pitch::r_forwardfield, 25.2f, 52.5f, 12.002f, 34, "r_forwardfield"},
      {&Pitch::my_penaltyarea, -52.5f, -36, -20.16f, 20.16f, "my_penaltyarea"},
      {&Pitch::their_penaltyarea, 36, 52.5f, -20.16f, 20.16f, "their_penaltyarea"},
      {&Pitch::my_goaltenderbox, -52.5f, -47, -9.16f, 9.16f, "my_goaltenderbox"},
      {&Pitch::their_goaltenderbox, 47, 52.5f, -9.16f, 9.16f, "their_goaltenderbox"},
      {&Pitch::my_goaldefendbox, -52.5f, -48, -9.16f, 9.16f, "my_goaldefendbox"},
      {&Pitch::expanded_field, -54.5f, 54.5f, -36, 36, "expanded_field"},
      {&Pitch::shrinked_field, -50.5f, 50.5f, -32, 32, "shrinked_field"},
      {&Pitch::B_shrinked_field, -50.5f, 50.5f, -32, 36, "B_shrinked_field"},
      {&Pitch::T_shrinked_field, -50.5f, 50.5f, -36, 32, "T_shrinked_field"},
      {&Pitch::L_shrinked_field, -54.5f, 50.5f, -32, 32, "L_shrinked_field"},
      {&Pitch::R_shrinked_field, -50.5f, 54.5f, -32, 32, "R_shrinked_field"},
      {&Pitch::LB_shrinked_field, -54.5f, 50.5f, -32, 36, "LB_shrinked_field"},
      {&Pitch::RB_shrinked_field, -50.5f, 54.5f, -32, 36, "RB_shrinked_field"},
      {&Pitch::LT_shrinked_field, -54.5f, 50.5f, -36, 32, "LT_shrinked_field"},
      {&Pitch::RT_shrinked_field, -50.5f, 54.5f, -36, 32, "RT_shrinked_field"},
      {&Pitch::field1f, -26.25f, -2, -20.16f, 20.16f, "field1f"},
      {&Pitch::field1b, -52.5f, -26.25f, -34, 34, "field1b"},
      {&Pitch::field2, -2, 32.5f, -20.16f, 20.16f, "field2"},
      {&Pitch::field3l, -26.25f, 26.25f, -34, -20.16f, "field3l"},
      {&Pitch::field3r, -26.25f, 26.25f, 20.16f, 34, "field3r"},
      {&Pitch::field4l, 26.25f, 52.5f, -34, -20.16f, "field4l"},
      {&Pitch::field4r, 26.25f, 52.5f, 20.16f, 34, "field4r"},
      {&Pitch::field5l, 32.5f, 52.5f, -20.16f, -9.16f, "field5l"},
      {&Pitch::field5r, 32.5f, 52.5f, 9.16f, 20.16f, "field5r"},
      {&Pitch::field6, 32.5f, 52.5f, -9.16f, 9.16f, "field6"},
      {&Pitch::Penaltyfield, -52.5f, -36, -20.16f, 20.16f, "Penaltyfield"},
      {&Pitch::fieldPenaltyCenterTop, 36, 52, -10, 0, "fieldPenaltyCenterTop"},
      {&Pitch::fieldPenaltyCenterBot, 36, 52, 0, 10, "fieldPenaltyCenterBot"},
      {&Pitch::fieldPenaltyCenter, 36, 52, -10, 10, "fieldPenaltyCenter"},
  };
  for (const Case& c : cases) {
    const Rect& r = pitch.*c.region;
    EXPECT_NEAR(r.left_x, c.left, 1e-4) << c.what;
    EXPECT_NEAR(r.right_x, c.right, 1e-4) << c.what;
    EXPECT_NEAR(r.top_y, c.top, 1e-4) << c.what;
    EXPECT_NEAR(r.bottom_y, c.bottom, 1e-4) << c.what;
  }
  // The 16 areas form a 4 × 4 grid. Area i + 1 takes column i / 4 of xs and row i % 4 of ys, so
  // area_1 spans -52.5..-26.25 by -34..-17 and area_16 spans 26.25..52.5 by 17..34.
  const Rect Pitch::*const grid[16] = {&Pitch::area_1,  &Pitch::area_2,  &Pitch::area_3,  &Pitch::area_4,
                                       &Pitch::area_5,  &Pitch::area_6,  &Pitch::area_7,  &Pitch::area_8,
                                       &Pitch::area_9,  &Pitch::area_10, &Pitch::area_11, &Pitch::area_12,
                                       &Pitch::area_13, &Pitch::area_14, &Pitch::area_15, &Pitch::area_16};
  const float xs[5] = {-52.5f, -26.25f, 0, 26.25f, 52.5f};
  const float ys[5] = {-34, -17, 0, 17, 34};
  for (int i = 0; i < 16; ++i) {
    const Rect& r = pitch.*grid[i];
    EXPECT_NEAR(r.left_x, xs[i / 4], 1e-4) << "area_" << i + 1;
    EXPECT_NEAR(r.right_x, xs[i / 4 + 1], 1e-4) << "area_" << i + 1;
    EXPECT_NEAR(r.top_y, ys[i % 4], 1e-4) << "area_" << i + 1;
    EXPECT_NEAR(r.bottom_y, ys[i % 4 + 1], 1e-4) << "area_" << i + 1;
  }
  const Vector goals[6] = {pitch.mygoal,    pitch.l_mygoalpost,    pitch.r_mygoalpost,
                           pitch.theirgoal, pitch.l_theirgoalpost, pitch.r_theirgoalpost};
  // Both goals lie on their goal lines, with the posts 7.01 to either side.
  const Vector expected[6] = {{-52.5f, 0}, {-52.5f, -7.01f}, {-52.5f, 7.01f},
                              {52.5f, 0},  {52.5f, -7.01f},  {52.5f, 7.01f}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(goals[i].x, expected[i].x, 1e-4) << i;
    EXPECT_NEAR(goals[i].y, expected[i].y, 1e-4) << i;
  }
  // Restores both parameter sets so that whatever GetOptions set does not reach later tests.
  ServerParam::RestoreDefaults();
  ClientParam::RestoreDefaults();
}

}  // namespace
