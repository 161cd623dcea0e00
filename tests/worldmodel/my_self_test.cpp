/*
 * Checks the agent's estimate of its own state (head and body direction, place, velocity, moves
 * and corrections, collisions, stamina, view widths and prediction) and the reading of the
 * start-position repository file. MySelfTest keeps a ground truth. For each cycle it synthesises a
 * body sense and a sight from that truth, feeds both through the real parser and then runs the
 * model update, so results come from the same path as in a match. The model, wm::situation,
 * Skill::action and Perceptron::sensory are shared globals, which is why SetUp resets the model
 * and why the order body sense, sight, update is kept. RepositoryFile writes a temporary positions
 * file for each case and removes it afterwards.
 */
#include "worldmodel/my_self.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "protocol/perceptron.h"
#include "skills/skill.h"
#include "tests/support/model_driver.h"
#include "tests/support/sight_synth.h"
#include "tests/support/test_paths.h"
#include "worldmodel/wm.h"

namespace {

using testsupport::GroundTruth;
using testsupport::SeenKind;
using testsupport::SeenObject;

// A left-side agent fed through the real parser and update, one cycle at a
// time; `truth` is where it really is.
class MySelfTest : public ::testing::Test {
 protected:
  // ResetModel wipes the global model an earlier test left behind. Truth then starts at cycle 10
  // with the head at 30 + 20 = 50 degrees, the figure later checks compare against.
  void SetUp() override {
    testsupport::ResetModel('l', 4, "TeamA");
    truth.cycle = 10;
    truth.self = {.side = 'l', .unum = 4, .x = -20, .y = 10, .body = 30, .neck = 20};
    // The ball is marked off the pitch for the synthesiser.
    truth.ball.on_pitch = false;
  }

  // The body sense of truth's cycle, then the sight (all of it, or only the
  // entries `keep` accepts), then the update.
  template <class Keep>
  void cycle(Keep keep) {
    testsupport::Feed(testsupport::SenseBody(truth));
    std::vector<SeenObject> seen = synth.Look(truth);
    std::vector<SeenObject> kept;
    for (const SeenObject& o : seen) {
      // The filter runs on the synthesised entries before they are formatted, so a test can drop
      // lines, flags, or all but one flag.
      if (keep(o)) kept.push_back(o);
    }
    testsupport::Feed(testsupport::FormatSee(truth.cycle, kept));
    testsupport::UpdateModel();
  }
  void cycle() {
    cycle([](const SeenObject&) { return true; });
  }
  // A cycle with a body sense and no sight.
  void blind() {
    // With no sight, the update has only the body sense and earlier estimates to go on.
    testsupport::Feed(testsupport::SenseBody(truth));
    testsupport::UpdateModel();
  }

  // Euclidean distance between the model's place and the truth; e.g. a model at (-19.8, 10)
  // against a truth of (-20, 10) gives 0.2.
  float posError() const {
    return std::hypot(wm::Self.pos.x - static_cast<float>(truth.self.x), wm::Self.pos.y - static_cast<float>(truth.self.y));
  }

  GroundTruth truth;
  testsupport::SightSynth synth;
};

TEST_F(MySelfTest, HeadDirectionFromTheFarthestLine) {
  struct Case {
    char side;
    const char* sight;
    float head;
    const char* what;
  };
  // Each sight holds lines only, so the direction comes from a line's bearing. A left-side agent
  // seeing the right line at -30 gets 90 - (-30 + 180) = -60, and at 30 it gets 90 - 30 = 60. The
  // right side adds 180, giving 120. The farther line decides, and at an equal distance of 20 the
  // first one listed wins.
  const Case cases[] = {
      {'l', "(see 10 ((l r) 20 -30))", -60, "90 - (-30 + 180)"},
      {'l', "(see 10 ((l r) 20 30))", 60, "90 - 30"},
      {'l', "(see 10 ((l t) 5 -80) ((l r) 20 -30))", -60, "the farther line"},
      {'l', "(see 10 ((l r) 20 -30) ((l t) 20 -80))", -60, "a tie keeps the first"},
      {'r', "(see 10 ((l r) 20 -30))", 120, "the right side turns the line by 180"},
  };
  for (const Case& c : cases) {
    // Each case resets the model so that side and team name match the case and no earlier estimate
    // carries over.
    testsupport::ResetModel(c.side, 4, c.side == 'l' ? "TeamA" : "TeamB");
    truth.self.side = c.side;
    // With the neck at 0, body and head must agree, which the second check relies on.
    truth.self.neck = 0;
    testsupport::Feed(testsupport::SenseBody(truth));
    // Raw sight strings pin down the exact bearing and distance of each line.
    testsupport::Feed(c.sight);
    testsupport::UpdateModel();
    EXPECT_FLOAT_EQ(wm::Self.headfacing, c.head) << c.what;
    EXPECT_FLOAT_EQ(wm::Self.bodyfacing, c.head) << c.what << ": head angle 0";
  }
}

TEST_F(MySelfTest, HeadDirectionFromTwoFlagsWithoutLines) {
  struct Case {
    double x, y, body, neck;
  };
  // The cases cover all four quadrants and a negative neck; e.g. the last one expects a head of
  // -170 + 60 = -110, compared after wrapping.
  const Case cases[] = {{-20, 10, 30, 20}, {40, -25, -120, -45}, {10, -5, 60, 0}, {-45, 30, -170, 60}};
  for (const Case& c : cases) {
    testsupport::ResetModel('l', 4, "TeamA");
    truth.self.x = c.x;
    truth.self.y = c.y;
    truth.self.body = c.body;
    truth.self.neck = c.neck;
    // Lines are dropped, so only flags can set the direction.
    cycle([](const SeenObject& o) { return o.kind != SeenKind::kLine; });
    // Two flags seen from far apart give the direction to a degree or two.
    EXPECT_NEAR(NormalizeAngle(wm::Self.headfacing - static_cast<float>(c.body + c.neck)), 0, 2.0)
        << c.x << " " << c.y << " " << c.body;
    // The flags also place the agent, to within 1 m.
    EXPECT_LT(posError(), 1.0f);
  }
}

TEST_F(MySelfTest, OneFlagPlacesButDoesNotTurn) {
  // A full first sight places the agent tightly and fixes the head direction that the second cycle
  // must keep.
  cycle();
  const float head = wm::Self.headfacing;
  EXPECT_LT(posError(), 0.3f);

  // The agent really turned its head by 20 degrees; the sight shows one
  // flag only, so the model keeps its head direction and places the agent
  // by the flag along that direction.
  truth.cycle = 11;
  // Truth moves 0.5 m along x before the second sight.
  truth.self.x += 0.5;
  bool first = true;
  // `first` is captured by reference, so only the first flag that has a distance and is not a
  // close one passes.
  cycle([&](const SeenObject& o) {
    const bool take = first && o.kind == SeenKind::kFlag && o.has_dist && !o.close;
    if (take) first = false;
    return take;
  });
  EXPECT_FLOAT_EQ(wm::Self.headfacing, head);
  // update_seen_time moving to 11 shows that this sight, not dead reckoning, placed the agent. The
  // bound of 0.5 is looser than the 0.3 of a full sight.
  EXPECT_EQ(wm::Self.update_seen_time, 11);
  EXPECT_TRUE(wm::Self.Updated_pos());
  EXPECT_LT(posError(), 0.5f);
}

TEST_F(MySelfTest, OnlyLinesTurnButDoNotPlace) {
  cycle();
  const Vector placed = wm::Self.pos;
  truth.cycle = 11;
  // Turning the body to 60 with the neck at 0 makes head and body both 60.
  truth.self.body = 60;
  truth.self.neck = 0;
  // Only lines pass; they give a direction but no distance to a known point.
  cycle([](const SeenObject& o) { return o.kind == SeenKind::kLine; });
  EXPECT_NEAR(wm::Self.bodyfacing, 60, 1.5);
  EXPECT_EQ(wm::Self.update_seen_time, 10) << "not placed by this sight";
  EXPECT_FALSE(wm::Self.Updated_pos());
  EXPECT_EQ(wm::Self.pos, placed) << "standing still, dead reckoning keeps the place";
  // The agent's own confidence stays at 1 even without a placement, so the object stays valid.
  EXPECT_FLOAT_EQ(wm::Self.pos_conf, 1.0f);
  EXPECT_TRUE(wm::Self.IsValidObject());
}

TEST_F(MySelfTest, WithoutSightsTheBodySenseCarriesTheAgent) {
  cycle();
  const Vector start = wm::Self.pos;
  // Moving along +x at 0.4 m per cycle after the decay of each step: the
  // sensed velocity undone by the decay is the step.
  truth.self.vx = 0.4;
  for (int k = 1; k <= 5; ++k) {
    truth.cycle = 10 + k;
    blind();
    // Each cycle's expected advance is 0.4 / 0.4 = 1 m along x. At k = 3 the model should sit at
    // start.x + 3, with the tolerance widening by 0.05 m per cycle.
    EXPECT_NEAR(wm::Self.pos.x, start.x + k * 0.4f / 0.4f, 0.05f * k) << "cycle " << truth.cycle;
    EXPECT_NEAR(wm::Self.pos.y, start.y, 0.05f * k);
    EXPECT_FLOAT_EQ(wm::Self.pos_conf, 1.0f) << "the agent's own confidence does not decay";
    EXPECT_TRUE(wm::Self.IsValidObject());
    // No sight comes, so the last sighting time stays at the first cycle.
    EXPECT_EQ(wm::Self.update_seen_time, 10);
  }
}

TEST_F(MySelfTest, FarPlacementIsAMoveWithoutCorrection) {
  cycle();
  truth.cycle = 11;
  // A jump of 4.5 m between sightings is booked as a move. IsMoved reports it for cycle 11 but not
  // for 12..20, and the gap stored for 11 is zero but known.
  truth.self.x += 4.5;
  cycle();
  EXPECT_TRUE(wm::Self.IsMoved(11, 11));
  EXPECT_FALSE(wm::Self.IsMoved(12, 20));
  EXPECT_EQ(wm::Self.pos_gap.ChkData(11), Vector(0, 0));
  EXPECT_TRUE(wm::Self.pos_gap.IsDataKnown(11));
  EXPECT_LT(posError(), 0.3f) << "the sighting still places the agent";

  truth.cycle = 12;
  // A 0.3 m surprise, by contrast, is kept as a nonzero gap at cycle 12.
  truth.self.x += 0.3;
  cycle();
  EXPECT_FALSE(wm::Self.IsMoved(12, 12));
  EXPECT_NE(wm::Self.pos_gap.ChkData(12), Vector(0, 0)) << "a small surprise is a correction";
  // Cycle 11 contributes a zero gap, and the summary over 11..12 comes out equal to cycle 12's
  // gap.
  EXPECT_EQ(wm::Self.SummarizePosGap(11, 12), wm::Self.pos_gap.ChkData(12));
}

TEST_F(MySelfTest, SensedSpeedIsCappedAndStopsAreCollisions) {
  // The default type: top speed 1, decay 0.4.
  ASSERT_FLOAT_EQ(wm::Self.max_speed, 1.0f);
  ASSERT_FLOAT_EQ(wm::Self.speed_decay, 0.4f);
  truth.self.vx = 0.6;
  blind();
  // The sensed 0.6 is held to 0.4, which equals max_speed × speed_decay = 1 × 0.4.
  EXPECT_FLOAT_EQ(wm::Self.Speed(10), 0.4f);

  struct Case {
    double sensed;
    bool collided;
  };
  // The cases straddle the boundary: with 0.2 promised, a sensed 0.04 counts as a collision, while
  // 0.05 and 0.2 do not.
  const Case cases[] = {{0.04, true}, {0.05, false}, {0.2, false}};
  for (const Case& c : cases) {
    // Each case starts from a fresh model, so no earlier dash or collision is left behind.
    testsupport::ResetModel('l', 4, "TeamA");
    truth.cycle = 10;
    truth.self.vx = 0;
    blind();
    // A dash booked for cycle 10 promises 0.5 x 0.4 = 0.2 at cycle 11.
    Skill::action.SetDashEffect(0.5f, 0, 50, 10);
    truth.cycle = 11;
    truth.self.vx = c.sensed;
    blind();
    EXPECT_EQ(wm::Self.SelfColl(11, 11), c.collided) << "sensed " << c.sensed;
    // A range of cycles containing 11 gives the same answer as cycle 11 alone.
    EXPECT_EQ(wm::Self.SelfColl(5, 20), c.collided);
  }
}

TEST_F(MySelfTest, ClockStoppedTurnsFollowTheCommands) {
  cycle();
  const float body = wm::Self.bodyfacing;
  const Vector place = wm::Self.pos;
  // The same cycle again: the clock stands still, a turn of 40 was booked
  // for it and no sight comes.
  Skill::action.SetTurnEffect(40, 10);
  // truth.cycle is not advanced, so this body sense repeats cycle 10 and the situation reads the
  // clock as stopped. The booked turn of 40 is then applied to the facing without any sight.
  blind();
  ASSERT_TRUE(wm::situation.ClockStopped);
  EXPECT_NEAR(wm::Self.bodyfacing, NormalizeAngle(body + 40), 1e-3);
  EXPECT_NEAR(wm::Self.headfacing, NormalizeAngle(wm::Self.bodyfacing + wm::Self.head_angle), 1e-3)
      << "the head turns with the body";
  // No dash was booked, so the place must not change.
  EXPECT_EQ(wm::Self.pos, place);

  // A sight after the body sense of the stopped step sets both.
  truth.self.body = NormalizeAngle(static_cast<float>(truth.self.body) + 40);
  testsupport::Feed(testsupport::SenseBody(truth));
  // See returns the formatted sight of the whole truth directly, with no filter.
  testsupport::Feed(synth.See(truth));
  testsupport::UpdateModel();
  EXPECT_TRUE(wm::Self.IsUpdatebodyFacing);
  EXPECT_TRUE(wm::Self.IsUpdatebodyPos);
  EXPECT_NEAR(wm::Self.bodyfacing, truth.self.body, 1.5);
  EXPECT_LT(posError(), 0.3f);
}

TEST_F(MySelfTest, WithoutBodySenseStaminaAndHeadAngleFollowTheCommands) {
  cycle();
  ASSERT_FLOAT_EQ(wm::Self.Stamina(10), 8000);
  // A kick of power 60 is booked for cycle 10.
  Skill::action.SetKickEffect(0, 0, 60, 10);
  wm::situation.CurrentTime = 11;
  // The update for 11 runs with no body sense fed, so stamina and head angle can only come from
  // booked commands. The kick costs 60, leaving 7940; effort is unchanged; the neck stays at the
  // 20 set in SetUp.
  wm::Self.update(11);
  EXPECT_FLOAT_EQ(wm::Self.Stamina(11), 8000 - 60);
  EXPECT_FLOAT_EQ(wm::Self.Effort(11), wm::Self.Effort(10));
  EXPECT_FLOAT_EQ(wm::Self.Headangle(11), 20) << "no neck turn took effect";
}

TEST_F(MySelfTest, ViewWidths) {
  struct Case {
    VIEWWIDTH width;
    float full;
  };
  // The full widths are 45, 90 and 180 degrees, and the view angle is half of each.
  for (const Case& c : {Case{VW_Narrow, 45}, Case{VW_Normal, 90}, Case{VW_Wide, 180}}) {
    EXPECT_FLOAT_EQ(wm::Self.MyViewWidth(c.width), c.full);
    EXPECT_FLOAT_EQ(wm::Self.MyViewAngle(c.width), c.full / 2);
  }
  // The current and future queries read these two sensory fields, so the future narrow width gives
  // 45 / 2 = 22.5.
  Perceptron::sensory.ViewWidth = VW_Wide;
  Perceptron::sensory.NextViewWidth = VW_Narrow;
  EXPECT_FLOAT_EQ(wm::Self.MyViewWidth(VWT_Current), 180);
  EXPECT_FLOAT_EQ(wm::Self.MyViewAngle(VWT_Future), 22.5f);
}

TEST_F(MySelfTest, PredictionUnderDashing) {
  // The agent is at the origin, moving 0.2 along x, with the body facing 90.
  wm::Self.pos = Vector(0, 0);
  wm::Self.global_vel = Vector(0.2f, 0);
  wm::Self.bodyfacing = 90;
  // Without a dash, one cycle adds the velocity to the place.
  EXPECT_EQ(wm::Self.PredictPos(1), Vector(0.2f, 0));
  const float rate = Skill::action.Dashrate();
  // A dash of power 100 along the body direction adds 100 × Dashrate along y, while x still gets
  // the 0.2.
  const Vector one = wm::Self.PredictPos(100.0f, 1);
  EXPECT_NEAR(one.x, 0.2f, 1e-5);
  EXPECT_NEAR(one.y, 100 * rate, 1e-5);
  // Dashing on and on reaches at most the top speed per cycle.
  const Vector far = wm::Self.PredictPos(100.0f, 50) - wm::Self.PredictPos(100.0f, 49);
  // The difference of the two predictions is the step taken in the last cycle.
  EXPECT_LE(far.mod(), wm::Self.max_speed + 1e-5f);
}

class RepositoryFile : public ::testing::Test {
 protected:
  // Deletes the file and resets Perceptron::TheirTeamid, which each case sets as the profile to
  // read.
  void TearDown() override {
    std::filesystem::remove(path_);
    Perceptron::TheirTeamid = 0;
  }
  // Overwrites the temporary file with the text and returns its path for InitRepositoryPos.
  const char* write(const std::string& text) {
    FILE* f = std::fopen(path_.c_str(), "w");
    std::fputs(text.c_str(), f);
    std::fclose(f);
    return path_.c_str();
  }
  // A unique name per fixture instance keeps concurrent runs from sharing a file.
  const std::string path_ = testsupport::UniqueTempPath("my_self_positions") + ".txt";
};

TEST_F(RepositoryFile, ReadsTheLineOfTheTeam) {
  struct Case {
    const char* text;
    int team_id, profile;
    bool read;
    const char* what;
  };
  // Each line holds a team id and ten numbers, and the row read is chosen by
  // Perceptron::TheirTeamid: profile 15 reads, while 16 and -1 fail. Nine numbers, no line with
  // the id, or a line whose first word is not a number also fail.
  const Case cases[] = {
      {"# comment\n3 1 2 3 4 5 6 7 8 9 10\n", 3, 2, true, "one-digit id"},
      {"12 1 2 3 4 5 6 7 8 9 10\n", 12, 0, true, "two-digit id"},
      {"1 9 9 9 9 9 9 9 9 9 9\n3 1 2 3 4 5 6 7 8 9 10\n", 3, 15, true, "the matching line, not the first"},
      {"3 1 2 3 4 5 6 7 8 9\n", 3, 0, false, "a number missing"},
      {"4 1 2 3 4 5 6 7 8 9 10\n", 3, 0, false, "no line of the team"},
      {"x 1 2\n3 1 2 3 4 5 6 7 8 9 10\n", 3, 0, false, "a line without an id ends the reading"},
      {"3 1 2 3 4 5 6 7 8 9 10\n", 3, 16, false, "no row for that profile"},
      {"3 1 2 3 4 5 6 7 8 9 10\n", 3, -1, false, "no row for a negative profile"},
  };
  for (const Case& c : cases) {
    // A fresh MySelf per case keeps rows from an earlier read out of the checks.
    MySelf self;
    Perceptron::TheirTeamid = c.profile;
    EXPECT_EQ(self.InitRepositoryPos(write(c.text), c.team_id), c.read) << c.what;
    // A failed read is checked only through the return value.
    if (!c.read) continue;
    // (1, 2) and (3, 4) as row 0, and so on to (9, 10) as row 4.
    for (int row = 0; row < MySelf::kRepositoryRows; ++row) {
      EXPECT_EQ(self.RepositoryPos[c.profile][row][0], Vector(2.0f * row + 1, 2.0f * row + 2)) << c.what;
      // Row r holds point r and point r + 1 as a pair. The last row has no follower and keeps a
      // zero vector, so row 4 is (9, 10) and (0, 0).
      const Vector second = row + 1 < MySelf::kRepositoryRows ? Vector(2.0f * row + 3, 2.0f * row + 4) : Vector();
      EXPECT_EQ(self.RepositoryPos[c.profile][row][1], second) << c.what;
    }
  }
  MySelf self;
  // A missing file and a null path both return false.
  EXPECT_FALSE(self.InitRepositoryPos((path_ + ".missing").c_str(), 3));
  EXPECT_FALSE(self.InitRepositoryPos(nullptr, 3));
}

}  // namespace
