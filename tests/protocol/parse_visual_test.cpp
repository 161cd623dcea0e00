/*
 * Tests the sight parser against the world model and the sensory buffers. Each test usually parses
 * a body sense and then a sight for the same cycle, taken either from a recorded server log or
 * built inline. It then checks the stored results: seen position, changes, facing, arm and tackle
 * per object, plus the per-cycle lists of unnumbered players, markers and lines. Table-driven
 * tests give each row its own cycle, and some also call SetUp per row, so one row's cycle-keyed
 * data cannot satisfy another row's checks.
 */
#include "protocol/parse_visual_v8.h"

#include <string>
#include <vector>

#include "tests/protocol/parser_fixture.h"
#include "tests/support/recording_lines.h"

namespace {

using parsertest::ParserTest;

// The arm direction the parser leaves when an entry gives none; arm checks on players and on
// unnumbered players compare against it.
constexpr float kNone = ParseVisualV7::kNotGiven;

// Adds helpers that feed a sight the way the server sends it, fetch a recorded sight, and read a
// cycle's unknown-player list.
class ParseVisualTest : public ParserTest {
 protected:
  // Parses the body sense of the sight's cycle and then the sight, as the
  // server sends them.
  void Sight(const std::string& see, const char* view = "high normal") {
    const Time t = get_int(see.c_str());
    // The view mode given here governs how the sight is read: the low-quality test passes "low
    // normal" and gets directions only.
    Parse("(sense_body " + std::to_string(t) + " (view_mode " + view +
          ") (stamina 8000 1) (speed 0 0) (head_angle 0))");
    Parse(see);
    // An ASSERT inside a helper only returns from the helper, so the calling test keeps running
    // after a failure here.
    ASSERT_TRUE(sensory.LastMsgIsSight());
    ASSERT_EQ(sensory.LastSightTime, t);
  }

  // The recorded sight of the cycle that holds `entry`; empty when none.
  static std::string Recorded(const std::string& file, int cycle, const std::string& entry) {
    // The trailing space in the prefix keeps cycle 6 from also selecting cycles 60 to 69.
    for (const std::string& s : testsupport::RecordingTexts(file, "(see " + std::to_string(cycle) + " ")) {
      // Several sights may share a cycle, so the entry text picks the one the test was written
      // for.
      if (s.find(entry) != std::string::npos) return s;
    }
    // An empty result makes the caller's ASSERT_FALSE(see.empty()) stop the test instead of
    // parsing nothing.
    return {};
  }

  // The EXPECT reports a cycle the three-slot ring does not hold before that cycle's list is
  // returned.
  const Index<VisualUnkPlayer, 11>& Unk(TimedDataArray<Index<VisualUnkPlayer, 11>, 3>& ring, Time t) {
    EXPECT_TRUE(ring.IsDataKnown(t));
    return ring.Data(t);
  }
};

// The entry only selects the sight; the checks below cover every kind of object in it.
TEST_F(ParseVisualTest, RecordedSightReachesTheModel) {
  // Left player 5 of TeamA at cycle 6: flags with changes, the ball, a
  // team-mate with six numbers, an anonymous player, opponents without
  // number (one pointing), the right line.
  const std::string see = Recorded("v9.45-player-startup.txt", 6, "((p \"TeamB\") 36.6 20 -149)");
  ASSERT_FALSE(see.empty());
  Sight(see);
  const Time t = 6;

  // Seen positions are stored per cycle as (distance, direction): here the centre flag is 21.3 m
  // away, straight ahead.
  EXPECT_EQ(wm::PitchInfo.Markers[Flag_C].seenposinfo.ChkData(t), Vector(21.3f, 0));
  EXPECT_EQ(wm::PitchInfo.Markers[Flag_RB30].seenposinfo.ChkData(t), Vector(84.8f, 21));
  EXPECT_EQ(wm::PitchInfo.Markers[Goal_R].seenposinfo.ChkData(t), Vector(73.7f, 0));
  EXPECT_EQ(wm::PitchInfo.Lines[SL_Right].seenposinfo.ChkData(t), Vector(73.7f, 90));

  EXPECT_EQ(wm::ball.seenposinfo.ChkData(t), Vector(30, 1));
  // The ball's distance and direction changes are stored in a ring of their own, next to its
  // position.
  EXPECT_EQ(wm::ball.seenchinfo.ChkData(t), Vector(1.2f, 0.2f));

  // Team-mate 2 has six numbers: position, changes, and body and head facing, both 0 here. It has
  // no arm or tackle, so arm stays kNone and tackle false.
  Player& mate = wm::MyPlayer(2);
  EXPECT_EQ(mate.seenposinfo.ChkData(t), Vector(22.2f, 0));
  EXPECT_TRUE(mate.seenchinfo.IsDataKnown(t));
  // fcinfo is a single time-stamped pair rather than a per-cycle ring, so both its stamp and its
  // data are checked.
  EXPECT_EQ(mate.fcinfo.time, t);
  EXPECT_EQ(mate.fcinfo.data, Vector(0, 0));
  EXPECT_FLOAT_EQ(mate.seenarm.ChkData(t), kNone);
  EXPECT_FALSE(mate.seentackle.ChkData(t));

  // A player entry with no team name goes to Teamless_Players, with its side unknown.
  const auto& teamless = Unk(sensory.Teamless_Players, t);
  ASSERT_EQ(teamless.Num_datas(), 1);
  EXPECT_FLOAT_EQ(teamless.Data(0).seen_distance(), 73.7f);
  EXPECT_FALSE(teamless.Data(0).Is_side_known);

  // Unnumbered TeamB players are buffered in entry order. Only the second one, at 36.6 m and 20
  // degrees, points its arm, at -149.
  const auto& theirs = Unk(sensory.Their_Unk_Players, t);
  ASSERT_EQ(theirs.Num_datas(), 4);
  const float dists[] = {30, 36.6f, 36.6f, 44.7f};
  const float dirs[] = {0, 20, -20, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(theirs.Data(i).seen_distance(), dists[i]) << i;
    EXPECT_FLOAT_EQ(theirs.Data(i).seen_rel_angle(), dirs[i]) << i;
    EXPECT_TRUE(theirs.Data(i).Is_side_known);
    EXPECT_EQ(theirs.Data(i).t, t);
    EXPECT_FLOAT_EQ(theirs.Data(i).armdir, i == 1 ? -149.f : kNone) << i;
  }
  // No unnumbered team-mate was seen, but the ring still holds an empty list for this cycle.
  EXPECT_EQ(Unk(sensory.My_Unk_Players, t).Num_datas(), 0);
  // The opponent name, empty after SetUp, is learnt from the first TeamB entry along with its
  // length.
  EXPECT_STREQ(Perceptron::TheirTeamName, "TeamB");
  EXPECT_EQ(Perceptron::TheirTeamNameLen, 5);

  // The centre flag, first and nearest, is the only one handed on as
  // nearer; every flag and goal is recorded for self-localisation.
  EXPECT_EQ(sensory.GetClosestMarker(t), Flag_C);
  // SeenMarkers holds the centre flag alone, while ResMarkers keeps all 14 flags and goals;
  // Flag_RB30 is the last of them, at index 13.
  EXPECT_EQ(sensory.num_seenmarkers.ChkData(t), 1);
  EXPECT_EQ(sensory.num_resseenmarkers.ChkData(t), 14);
  EXPECT_EQ(sensory.ResMarkers.Data(13, t), Flag_RB30);
  // The right line is the only line in this sight.
  EXPECT_EQ(sensory.num_seenlines.ChkData(t), 1);
  EXPECT_EQ(sensory.SeenLines.Data(0, t), SL_Right);
  EXPECT_TRUE(sensory.rec_sight_info.ChkData(t));
}

// With low view quality, entries carry only directions, so the checks read seen_rel_angle and
// expect no change info.
TEST_F(ParseVisualTest, RecordedLowQualitySightGivesDirectionsOnly) {
  const std::string see = Recorded("v9.45-view-modes.txt", 4, "((l t) 41)");
  ASSERT_FALSE(see.empty());
  Sight(see, "low normal");
  const Time t = 4;
  EXPECT_FLOAT_EQ(wm::ball.seen_rel_angle(t), 8);
  EXPECT_FALSE(wm::ball.seenchinfo.IsDataKnown(t));
  EXPECT_FLOAT_EQ(wm::MyPlayer(2).seen_rel_angle(t), -3);
  EXPECT_FLOAT_EQ(wm::TheirPlayer(2).seen_rel_angle(t), 13);
  EXPECT_FLOAT_EQ(wm::PitchInfo.Lines[SL_Top].seen_rel_angle(t), 41);
  // Players without number seen by direction only are not buffered.
  EXPECT_EQ(Unk(sensory.Their_Unk_Players, t).Num_datas(), 0);
  EXPECT_EQ(Unk(sensory.Teamless_Players, t).Num_datas(), 0);
  // No marker had a distance, so none is the closest; all are recorded by
  // direction.
  EXPECT_EQ(sensory.GetClosestMarker(t), No_Marker);
  EXPECT_EQ(sensory.num_seenmarkers.ChkData(t), 0);
  // All 19 flags and goals are still recorded, even though none came with a distance.
  EXPECT_EQ(sensory.num_resseenmarkers.ChkData(t), 19);
  // A direction-only marker keeps its angle, and its distance reads 0.
  EXPECT_FLOAT_EQ(wm::PitchInfo.Markers[Flag_RT].seen_rel_angle(t), 6);
  EXPECT_FLOAT_EQ(wm::PitchInfo.Markers[Flag_RT].seen_distance(t), 0);
}

// Each row gives team-mate 7 a different count of numbers: 2 is position only, 3 adds arm, 4 adds
// changes, 5 adds changes and arm, 6 adds body and head, and 7 adds all of those. A trailing t
// marks a tackle.
TEST_F(ParseVisualTest, PlayerEntriesByTheirCountOfNumbers) {
  struct Case {
    const char* entry;
    float dist, dir;
    bool changes;
    float dist_chg, dir_chg;
    bool facing;
    float body, head, arm;
    bool tackle;
  };
  // -0 is read as a zero change. The last row also carries the goalie mark, which the checks after
  // the loop rely on.
  const Case cases[] = {
      {"((p \"TeamA\" 7) 12.5 -30)", 12.5f, -30, false, 0, 0, false, 0, 0, kNone, false},
      {"((p \"TeamA\" 7) 12.5 -30 45)", 12.5f, -30, false, 0, 0, false, 0, 0, 45, false},
      {"((p \"TeamA\" 7) 12.5 -30 -0.2 1.5)", 12.5f, -30, true, -0.2f, 1.5f, false, 0, 0, kNone, false},
      {"((p \"TeamA\" 7) 12.5 -30 -0.2 1.5 60)", 12.5f, -30, true, -0.2f, 1.5f, false, 0, 0, 60, false},
      {"((p \"TeamA\" 7) 12.5 -30 -0 0.1 -174 -170)", 12.5f, -30, true, 0, 0.1f, true, -174, -170, kNone, false},
      {"((p \"TeamA\" 7) 12.5 -30 -0 0.1 -174 -170 -150)", 12.5f, -30, true, 0, 0.1f, true, -174, -170, -150, false},
      {"((p \"TeamA\" 7) 1.5 -30 -0 0.1 -174 -170 t)", 1.5f, -30, true, 0, 0.1f, true, -174, -170, kNone, true},
      {"((p \"TeamA\" 7 goalie) 1.5 -30 -0 0.1 -174 -170 -150 t)", 1.5f, -30, true, 0, 0.1f, true, -174, -170, -150, true},
  };
  Time t = 100;
  for (const Case& c : cases) {
    // SetUp runs again so every row starts from a fresh model; the fixture already ran it once
    // before the test body.
    SetUp();
    // A new cycle per row keeps the earlier rows' data at their own times.
    ++t;
    Sight("(see " + std::to_string(t) + " " + c.entry + ")");
    const Player& p = wm::MyPlayer(7);
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(p.seenposinfo.ChkData(t), Vector(c.dist, c.dir));
    EXPECT_EQ(p.seenchinfo.IsDataKnown(t), c.changes);
    if (c.changes) {
      EXPECT_EQ(p.seenchinfo.ChkData(t), Vector(c.dist_chg, c.dir_chg));
    }
    // Facing counts as set for a row only when fcinfo is stamped with that row's cycle.
    EXPECT_EQ(p.fcinfo.time == t, c.facing);
    if (c.facing) {
      EXPECT_EQ(p.fcinfo.data, Vector(c.body, c.head));
    }
    // Rows without an arm expect kNone, and rows without t expect no tackle.
    EXPECT_FLOAT_EQ(p.seenarm.ChkData(t), c.arm);
    EXPECT_EQ(p.seentackle.ChkData(t), c.tackle);
  }
  // The goalie mark in the last row makes 7 this team's goalie in FieldInfo.
  EXPECT_TRUE(wm::MyPlayer(7).Is_goalie);
  EXPECT_EQ(wm::FieldInfo.mygoalie, 7);
}

// The recorded opponent 3 has seven numbers, so the last one is its arm.
TEST_F(ParseVisualTest, RecordedSevenNumbersAndGoalieMark) {
  const std::string see =
      Recorded("v9.45-player-startup.txt", 8, "((p \"TeamB\" 3) 33.1 21 -0 0.1 -174 -174 -150)");
  ASSERT_FALSE(see.empty());
  Sight(see);
  const Player& p = wm::TheirPlayer(3);
  EXPECT_EQ(p.seenposinfo.ChkData(8), Vector(33.1f, 21));
  EXPECT_EQ(p.seenchinfo.ChkData(8), Vector(0, 0.1f));
  EXPECT_EQ(p.fcinfo.data, Vector(-174, -174));
  EXPECT_FLOAT_EQ(p.seenarm.ChkData(8), -150);

  // Cycle 9 is parsed into the same model. A six-number goalie entry makes opponent 1 the
  // opponents' goalie.
  Sight("(see 9 ((p \"TeamB\" 1 goalie) 2.7 18 0.108 -0.8 -32 27))");
  EXPECT_EQ(wm::FieldInfo.theirgoalie, 1);
  EXPECT_TRUE(wm::TheirPlayer(1).Is_goalie);
  EXPECT_EQ(wm::TheirPlayer(1).seenposinfo.ChkData(9), Vector(2.7f, 18));
}

// Every entry here is dropped except the last: an unnumbered player with change values, an
// anonymous player with changes, and numbers 12 and 0, which fall outside 1..11. The unnumbered
// TeamA tackler is buffered as a team-mate with tackling set.
TEST_F(ParseVisualTest, UnnumberedPlayersWithChangesAndBadNumbersAreSkipped) {
  Sight("(see 12 ((p \"TeamB\") 3 4 0.1 0.2 10 10) ((p) 2 5 0 0) ((p \"TeamB\" 12) 3 4 0 0 1 1) "
        "((p \"TeamB\" 0) 3 4 0 0 1 1) ((p \"TeamA\") 5 6 t))");
  EXPECT_EQ(Unk(sensory.Their_Unk_Players, 12).Num_datas(), 0);
  EXPECT_EQ(Unk(sensory.Teamless_Players, 12).Num_datas(), 0);
  for (int n = 1; n <= 11; ++n) {
    EXPECT_FALSE(wm::TheirPlayer(n).IsSeen(12)) << n;
    EXPECT_FALSE(wm::MyPlayer(n).IsSeen(12)) << n;
  }
  // The out-of-range numbers do not land on NULLPLAYER either.
  EXPECT_FALSE(wm::NULLPLAYER.IsSeen(12));
  const auto& mine = Unk(sensory.My_Unk_Players, 12);
  ASSERT_EQ(mine.Num_datas(), 1);
  EXPECT_TRUE(mine.Data(0).tackling);
}

// T0 at 10 m is handed on, then TR10 at 5 m because it is nearer. TR20 at 20 m is not nearer than
// 5 m, so it keeps only its recorded entry and its own seen position.
TEST_F(ParseVisualTest, OnlySuccessivelyNearerMarkersAreHandedOnAsNearer) {
  Sight("(see 40 ((f t 0) 10 5) ((f t r 10) 5 6) ((f t r 20) 20 7))");
  EXPECT_EQ(sensory.num_seenmarkers.ChkData(40), 2);
  EXPECT_EQ(sensory.SeenMarkers.Data(0, 40), Flag_T0);
  EXPECT_EQ(sensory.SeenMarkers.Data(1, 40), Flag_TR10);
  EXPECT_EQ(sensory.num_resseenmarkers.ChkData(40), 3);
  // The closest marker is the last one handed on as nearer.
  EXPECT_EQ(sensory.GetClosestMarker(40), Flag_TR10);
  EXPECT_EQ(wm::PitchInfo.Markers[Flag_TR20].seenposinfo.ChkData(40), Vector(20, 7));
}

// A bare (F) names no flag. At 0.9 m and 170 degrees it is taken as the last closest flag, Flag_C
// from cycle 30, when the agent stands at (0.5, 0), but not at (5, 0).
TEST_F(ParseVisualTest, FlagBehindIsTheLastClosestFlagWhenNear) {
  struct Case {
    Vector self;
    bool taken;
  };
  const Case cases[] = {{Vector(0.5f, 0), true}, {Vector(5, 0), false}};
  for (const Case& c : cases) {
    SetUp();
    Sight("(see 30 ((f c) 3 0))");
    // The agent's position is set by hand between the two sights, and the second sight is judged
    // against it.
    wm::Self.pos = c.self;
    Sight("(see 31 ((F) 0.9 170))");
    EXPECT_EQ(wm::PitchInfo.Markers[Flag_C].IsSeen(31), c.taken) << c.self.x;
    // A taken flag is the only recorded marker; otherwise nothing is recorded.
    EXPECT_EQ(sensory.num_resseenmarkers.ChkData(31), c.taken ? 1 : 0);
  }
}

// Each name is parsed at distance 7 and direction 8. Unknown names, including a top flag at 60,
// record no marker.
TEST_F(ParseVisualTest, FlagNamesMapToMarkers) {
  struct Case {
    const char* name;
    MarkerType marker;
  };
  const Case cases[] = {
      {"g l", Goal_L},      {"g r", Goal_R},        {"f c", Flag_C},       {"f c t", Flag_CT},
      {"f c b", Flag_CB},   {"f l t", Flag_LT},     {"f l b", Flag_LB},    {"f r t", Flag_RT},
      {"f r b", Flag_RB},   {"f p l t", Flag_PLT},  {"f p l c", Flag_PLC}, {"f p l b", Flag_PLB},
      {"f p r t", Flag_PRT}, {"f p r c", Flag_PRC}, {"f p r b", Flag_PRB}, {"f g l t", Flag_GLT},
      {"f g l b", Flag_GLB}, {"f g r t", Flag_GRT}, {"f g r b", Flag_GRB}, {"f t l 50", Flag_TL50},
      {"f t l 10", Flag_TL10}, {"f t 0", Flag_T0},  {"f t r 30", Flag_TR30}, {"f t r 50", Flag_TR50},
      {"f b l 40", Flag_BL40}, {"f b 0", Flag_B0},  {"f b r 20", Flag_BR20}, {"f l t 30", Flag_LT30},
      {"f l t 10", Flag_LT10}, {"f l 0", Flag_L0},  {"f l b 20", Flag_LB20}, {"f r t 20", Flag_RT20},
      {"f r 0", Flag_R0},    {"f r b 30", Flag_RB30}, {"f x", No_Marker},   {"f t l 60", No_Marker},
      {"f p", No_Marker},    {"g x", No_Marker},
  };
  // There is no SetUp between rows; the rising cycle keeps each row's data apart.
  Time t = 200;
  for (const Case& c : cases) {
    ++t;
    Sight("(see " + std::to_string(t) + " ((" + c.name + ") 7 8))");
    SCOPED_TRACE(c.name);
    if (c.marker == No_Marker) {
      EXPECT_EQ(sensory.num_resseenmarkers.ChkData(t), 0);
    } else {
      EXPECT_EQ(sensory.GetClosestMarker(t), c.marker);
      EXPECT_EQ(wm::PitchInfo.Markers[c.marker].seenposinfo.ChkData(t), Vector(7, 8));
    }
  }
}

// Names containing a space or a bracket are not learnt, yet those players still count as
// opponents. In cycle 51 the 32-character name is not learnt, TeamB is, and TeamC does not replace
// it.
TEST_F(ParseVisualTest, OpponentNameIsLearntOnceAndOnlyWhenPlain) {
  Sight("(see 50 ((p \"Team B\" 3) 4 5 0 0 0 0) ((p \"x)y\" 4) 6 7 0 0 0 0))");
  EXPECT_STREQ(Perceptron::TheirTeamName, "");
  // Both still count as opponents.
  EXPECT_TRUE(wm::TheirPlayer(3).IsSeen(50));
  EXPECT_TRUE(wm::TheirPlayer(4).IsSeen(50));
  Sight("(see 51 ((p \"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef\" 3) 4 5 0 0 0 0) ((p \"TeamB\" 3) 4 5 0 0 0 0) "
        "((p \"TeamC\" 5) 4 5 0 0 0 0))");
  EXPECT_STREQ(Perceptron::TheirTeamName, "TeamB");
  EXPECT_EQ(Perceptron::TheirTeamNameLen, 5);
  EXPECT_TRUE(wm::TheirPlayer(5).IsSeen(51));
}

// The flags go from 100 m down to 41 m, each nearer than the last, and all six lines are the same
// top line.
TEST_F(ParseVisualTest, PerSightListsStopAtTheirCapacity) {
  std::string see = "(see 60";
  // 60 flag entries, each nearer than the last, and six lines.
  for (int i = 0; i < 60; ++i) see += " ((f c) " + std::to_string(100 - i) + " 1)";
  for (int i = 0; i < 6; ++i) see += " ((l t) 10 1)";
  see += ")";
  Sight(see);
  // 56 markers and 5 lines are kept, and the one repeated flag is recorded once.
  EXPECT_EQ(sensory.num_seenmarkers.ChkData(60), 56);
  EXPECT_EQ(sensory.num_seenlines.ChkData(60), 5);
  EXPECT_EQ(sensory.num_resseenmarkers.ChkData(60), 1);
}

// Each truncated or malformed sight is parsed into a fresh model and must leave neither the ball
// nor opponent 3 seen. The only exception is the ball entry with ten numbers.
TEST_F(ParseVisualTest, MalformedSightsEndAndRecordNothingFalse) {
  const char* const sights[] = {
      "(see 70 ((f c 3 4)",
      "(see 70 ((p \"TeamB",
      "(see 70 ((p \"TeamB\" 3",
      "(see 70 (((((",
      "(see 70 ))))",
      "(see 70 ((b))",
      "(see 70 ((b) 99999999999999999999999999999999999999999999999 3))",
      "(see 70 ((b) 1 2 3 4 5 6 7 8 9 10))",
      "(see 70 ((p \"TeamB\" x) 1 2 0 0 0 0))",
      "(see 70 ((q) 1 2) ((b",
  };
  for (const char* s : sights) {
    SetUp();
    Sight(s);
    SCOPED_TRACE(s);
    // That row is recognised by its "10))" ending.
    if (std::string(s).find("10))") != std::string::npos) {
      // More numbers than any object has: the first ones are used.
      EXPECT_EQ(wm::ball.seenposinfo.ChkData(70), Vector(1, 2));
    } else {
      EXPECT_FALSE(wm::ball.IsSeen(70));
    }
    EXPECT_FALSE(wm::TheirPlayer(3).IsSeen(70));
  }
}

// The agent is right-side number 4, so full-state positions, velocities and body angles are
// turned: ball (10, -5) becomes (-10, 5), and body 30 becomes -150 while neck 10 stays 10. Entries
// numbered 12, with side x, or cut short are not stored.
TEST_F(ParseVisualTest, FullStateOnTheRightSideIsTurned) {
  Prepare('r', 4);
  Parse("(fullstate 50 (ball 10 -5 1 0.5) (l 3 1 2 0.1 0.2 30 10 4000 0.9 1) "
        "(r 4 -20 3 0 0 -90 0 3500 0.8 0.95) (r 12 1 1 0 0 0 0 1 1 1) (x 2 1 1 0 0 0 0 1 1 1) "
        "(l 5 1 2))");
  // A full state counts as a sight for cycle 50.
  EXPECT_EQ(sensory.LastSenseType, FI_Msg);
  EXPECT_EQ(sensory.LastSightTime, 50);
  EXPECT_TRUE(sensory.rec_sight_info.ChkData(50));
  EXPECT_EQ(wm::ball.acc_pos.ChkData(50), Vector(-10, 5));
  EXPECT_EQ(wm::ball.acc_vel.ChkData(50), Vector(-1, -0.5f));
  const Player& opp = wm::TheirPlayer(3);
  EXPECT_EQ(opp.acc_pos.ChkData(50), Vector(-1, -2));
  EXPECT_EQ(opp.acc_vel.ChkData(50), Vector(-0.1f, -0.2f));
  EXPECT_FLOAT_EQ(opp.acc_bodyangle.ChkData(50), -150);
  EXPECT_FLOAT_EQ(opp.acc_neckangle.ChkData(50), 10);
  EXPECT_EQ(opp.acc_stamina.ChkData(50), 4000);
  // The agent itself.
  EXPECT_EQ(wm::Self.acc_pos.ChkData(50), Vector(20, -3));
  EXPECT_FLOAT_EQ(wm::Self.acc_bodyangle.ChkData(50), 90);
  EXPECT_FALSE(wm::TheirPlayer(5).acc_pos.IsDataKnown(50));
  EXPECT_FALSE(wm::NULLPLAYER.acc_pos.IsDataKnown(50));
}

}  // namespace
