// The sight synthesiser against the real server: every recorded sight is
// regenerated from the server's truth of its cycle and compared object by
// object, and so are the body senses and the team-mates' voices. This is what
// lets the world-model tests trust synthetic sights.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/sight_synth.h"
#include "tests/support/sight_truth.h"
#include "tests/support/test_paths.h"

namespace testsupport {
namespace {

const char* const kRecordings[] = {
    "sight-truth/v9.45-game1-left-1-goalie.txt",
    "sight-truth/v9.45-game1-left-2.txt",
    "sight-truth/v9.45-game1-right-3.txt",
    "sight-truth/v9.45-game1-right-5.txt",
};

bool same(double a, double b) { return std::fabs(a - b) < 1e-6; }

// Difference of two directions in whole degrees, modulo the period.
int dirDiff(double a, double b, int period) {
  const double d = std::fmod(std::fabs(a - b), period);
  return static_cast<int>(std::lround(std::min(d, period - d)));
}

// What the comparison of many sights found.
struct Tally {
  int sights = 0;
  int objects = 0;     // real objects compared
  int mismatched = 0;  // real or generated objects without an equal counterpart
  // The same by kind (flag, goal, ball, player, line), so that a fault in
  // one kind cannot hide among the many flags.
  int objects_of[5] = {0, 0, 0, 0, 0};
  int mismatched_of[5] = {0, 0, 0, 0, 0};
  int far_rule = 0;    // detail shown where the distance rules forbid it
  int out_of_order = 0;  // real objects in another order than the generated ones
  int max_dir_diff = 0;
  double max_dist_ratio = 1.0;  // largest ratio between a real and a generated distance that differ
  std::vector<std::string> notes;

  void note(const std::string& s) {
    if (notes.size() < 30) notes.push_back(s);
  }
};

struct SightCheck {
  const SightTruthRecording& rec;
  const GroundTruth& truth;
  const SightParams& params;
  const std::vector<SeenObject>& real;
  const std::vector<SeenObject>& gen;  // generated with every detail up to the too-far lengths
  Tally* tally;

  std::string teamOf(int player) const {
    const bool left = truth.players[player].ours == (rec.side == 'l');
    return left ? params.left_team : params.right_team;
  }

  // Compares the values both sides carry; records the size of a difference.
  bool values(const SeenObject& r, const SeenObject& g) const {
    bool ok = same(r.dir, g.dir);
    // A line's direction is an angle between two lines: 90 and -90 are one.
    const int period = r.kind == SeenKind::kLine ? 180 : 360;
    if (!ok) tally->max_dir_diff = std::max(tally->max_dir_diff, dirDiff(r.dir, g.dir, period));
    if (r.has_dist != g.has_dist) return false;
    if (r.has_dist && !same(r.dist, g.dist)) {
      ok = false;
      const double ratio = std::max(r.dist, g.dist) / std::max(1e-3, std::min(r.dist, g.dist));
      tally->max_dist_ratio = std::max(tally->max_dist_ratio, ratio);
    }
    if (r.has_change && g.has_change && (!same(r.dist_chg, g.dist_chg) || !same(r.dir_chg, g.dir_chg))) ok = false;
    if (r.has_facing && g.has_facing && !same(r.body_dir, g.body_dir)) ok = false;  // other necks are not logged
    return ok;
  }

  // Changes of flags and the ball, and numbers of players, come for sure
  // within the near length and never from the far one on.
  void farRule(bool shown, double dist, double near_length, double far_length, const SeenObject& r) const {
    if ((shown && dist >= far_length) || (!shown && dist <= near_length)) {
      ++tally->far_rule;
      tally->note("far rule: " + FormatSeen(r) + " at " + std::to_string(dist));
    }
  }

  void mismatch(const char* what, const SeenObject& o) const {
    ++tally->mismatched;
    ++tally->mismatched_of[static_cast<int>(o.kind)];
    tally->note(std::string(what) + " cycle " + std::to_string(truth.cycle) + ": " + FormatSeen(o));
  }

  void run() const {
    const bool high = truth.self.view_quality == ViewQuality::kHigh;
    std::vector<bool> used(gen.size(), false);
    // Objects felt behind carry no name: they are paired in order of kind.
    auto closeMatch = [&](const SeenObject& r) {
      for (std::size_t i = 0; i < gen.size(); ++i) {
        if (!used[i] && gen[i].close && gen[i].kind == r.kind) return static_cast<int>(i);
      }
      return -1;
    };
    int last = -1;
    for (const SeenObject& r : real) {
      ++tally->objects;
      ++tally->objects_of[static_cast<int>(r.kind)];
      int g = -1;
      if (r.close) {
        g = closeMatch(r);
      } else if (r.kind == SeenKind::kPlayer && r.unum != 0) {
        for (std::size_t i = 0; i < gen.size(); ++i) {
          if (gen[i].kind == SeenKind::kPlayer && !gen[i].close && !used[i] &&
              truth.players[gen[i].index].unum == r.unum && teamOf(gen[i].index) == r.team) {
            g = static_cast<int>(i);
          }
        }
      } else if (r.kind == SeenKind::kPlayer) {
        // Without a number the player is told by where it is.
        for (std::size_t i = 0; i < gen.size() && g < 0; ++i) {
          if (gen[i].kind == SeenKind::kPlayer && !gen[i].close && !used[i] &&
              (r.team.empty() || teamOf(gen[i].index) == r.team) && same(r.dir, gen[i].dir) &&
              (!high || same(r.dist, gen[i].dist))) {
            g = static_cast<int>(i);
          }
        }
      } else {
        for (std::size_t i = 0; i < gen.size(); ++i) {
          if (!used[i] && !gen[i].close && gen[i].kind == r.kind && gen[i].name == r.name) g = static_cast<int>(i);
        }
      }
      if (g < 0) {
        mismatch("not generated", r);
        continue;
      }
      used[g] = true;
      if (g < last) {
        ++tally->out_of_order;
        tally->note("out of order: " + FormatSeen(r));
      }
      last = g;
      const SeenObject& e = gen[g];
      if (!values(r, e)) {
        mismatch(("differs from " + FormatSeen(e)).c_str(), r);
        continue;
      }
      if (!high || r.close) continue;
      if (r.kind == SeenKind::kFlag || r.kind == SeenKind::kGoal || r.kind == SeenKind::kBall) {
        farRule(r.has_change, e.dist, params.unum_far_length, params.unum_too_far_length, r);
      } else if (r.kind == SeenKind::kPlayer) {
        farRule(r.unum != 0, e.dist, params.unum_far_length, params.unum_too_far_length, r);
        farRule(!r.team.empty(), e.dist, params.team_far_length, params.team_too_far_length, r);
        if ((r.unum != 0) != r.has_change) mismatch("number without changes", r);
      }
    }
    for (std::size_t i = 0; i < gen.size(); ++i) {
      if (!used[i]) mismatch("not seen", gen[i]);
    }
  }
};

// Counts the entries of a generated sight whose names match the real one's
// (flags, goals and the line): tells the view width in force.
int nameMisses(const std::vector<SeenObject>& real, const std::vector<SeenObject>& gen) {
  int misses = 0;
  for (const SeenObject& r : real) {
    if (r.kind == SeenKind::kPlayer || r.kind == SeenKind::kBall) continue;
    bool found = false;
    for (const SeenObject& g : gen) found = found || g.name == r.name;
    if (!found) ++misses;
  }
  return misses + static_cast<int>(gen.size() > real.size() ? gen.size() - real.size() : real.size() - gen.size());
}

struct RecordingTally {
  Tally high, low;
  int moved_sights = 0;  // sights of a pause's first step that show a move ahead of the log
};

void Add(const Tally& from, Tally* to) {
  to->sights += from.sights;
  to->objects += from.objects;
  to->mismatched += from.mismatched;
  for (int k = 0; k < 5; ++k) {
    to->objects_of[k] += from.objects_of[k];
    to->mismatched_of[k] += from.mismatched_of[k];
  }
  to->far_rule += from.far_rule;
  to->out_of_order += from.out_of_order;
  to->max_dir_diff = std::max(to->max_dir_diff, from.max_dir_diff);
  to->max_dist_ratio = std::max(to->max_dist_ratio, from.max_dist_ratio);
  for (const std::string& s : from.notes) to->note(s);
}

// Regenerates every sight of one recording. A `change_view` acts on the next
// sight but shows in the body sense only a cycle later, so a sight is tried
// with the view width of the body sense before it and of the one after it.
void CompareSights(const SightTruthRecording& rec, RecordingTally* out) {
  SightParams params;
  params.far_detail = FarDetail::kMost;
  SightSynth synth(params);
  const int n = static_cast<int>(rec.messages.size());
  std::vector<ViewWidth> after(n + 1, ViewWidth::kNormal);
  ViewQuality q;
  for (int i = n - 1; i >= 0; --i) {
    after[i] = after[i + 1];
    ReadViewMode(rec.messages[i].text, &after[i], &q);
  }
  // Cycles logged more than once are the stopped clock's: a `move` in the
  // first step of a pause shows in sights before the block that has it, so
  // a sight of that step that differs is counted apart.
  std::vector<int> blocks_of_cycle, first_block_of_cycle;
  for (int b = 0; b < static_cast<int>(rec.blocks.size()); ++b) {
    const int c = rec.blocks[b].cycle;
    if (c >= static_cast<int>(blocks_of_cycle.size())) {
      blocks_of_cycle.resize(c + 1, 0);
      first_block_of_cycle.resize(c + 1, -1);
    }
    if (blocks_of_cycle[c]++ == 0) first_block_of_cycle[c] = b;
  }
  ViewWidth before = ViewWidth::kNormal;
  for (int i = 0; i < n; ++i) {
    const RecordedMessage& m = rec.messages[i];
    ReadViewMode(m.text, &before, &q);
    if (m.truth < 0 || m.text.compare(0, 5, "(see ") != 0) continue;
    int cycle = 0;
    std::vector<SeenObject> real;
    ASSERT_TRUE(ParseSee(m.text, &cycle, &real)) << m.text;
    const TruthBlock& block = rec.blocks[m.truth];
    const bool pause_start = blocks_of_cycle[block.cycle] > 1 && first_block_of_cycle[block.cycle] == m.truth;
    bool high = false;
    for (const SeenObject& r : real) high = high || r.has_dist;
    const ViewQuality quality = high ? ViewQuality::kHigh : ViewQuality::kLow;
    GroundTruth truth = ToGroundTruth(rec, block, before, quality);
    std::vector<SeenObject> gen = synth.Look(truth);
    if (after[i] != before) {
      GroundTruth other = ToGroundTruth(rec, block, after[i], quality);
      std::vector<SeenObject> gen_other = synth.Look(other);
      if (nameMisses(real, gen_other) < nameMisses(real, gen)) {
        truth = other;
        gen = gen_other;
      }
    }
    Tally sight;
    sight.sights = 1;
    SightCheck{rec, truth, params, real, gen, &sight}.run();
    if (pause_start && (sight.mismatched > 0 || sight.far_rule > 0 || sight.out_of_order > 0)) {
      ++out->moved_sights;
      continue;
    }
    Add(sight, high ? &out->high : &out->low);
  }
}

TEST(SightSynthRecorded, RegeneratesEverySightOfTheRecordedGame) {
  RecordingTally total;
  for (const char* file : kRecordings) {
    SightTruthRecording rec;
    std::string error;
    ASSERT_TRUE(LoadSightTruth(DataPath(file), &rec, &error)) << file << ": " << error;
    RecordingTally t;
    CompareSights(rec, &t);
    std::printf("%s: high quality %d sights, %d objects, %d mismatched; low quality %d sights, %d objects, "
                "%d mismatched; far-rule breaches %d; moved at a pause's start %d\n",
                file, t.high.sights, t.high.objects, t.high.mismatched, t.low.sights, t.low.objects,
                t.low.mismatched, t.high.far_rule, t.moved_sights);
    Add(t.high, &total.high);
    Add(t.low, &total.low);
    EXPECT_GT(t.high.sights, 100) << file;
    // The recorded players moved in the first step of each of the two pauses
    // after a goal.
    EXPECT_LE(t.moved_sights, 4) << file;
  }
  std::string notes;
  for (const Tally* part : {&total.high, &total.low}) {
    for (const std::string& s : part->notes) notes += "\n  " + s;
  }
  // Only values at a rounding boundary that the log's precision cannot
  // decide may differ, and they differ by one step, never systematically.
  static const char* const kKinds[] = {"flags", "goals", "ball", "players", "lines"};
  for (int k = 0; k < 5; ++k) {
    EXPECT_LE(total.high.mismatched_of[k] * 100, total.high.objects_of[k]) << kKinds[k] << notes;
    EXPECT_LE(total.low.mismatched_of[k] * 100, total.low.objects_of[k]) << kKinds[k] << " (low quality)" << notes;
  }
  EXPECT_LE(total.high.max_dir_diff, 1) << notes;
  EXPECT_LE(total.low.max_dir_diff, 1) << notes;
  EXPECT_LT(total.high.max_dist_ratio, 1.25) << notes;
  EXPECT_EQ(total.high.far_rule, 0) << notes;
  EXPECT_EQ(total.high.out_of_order + total.low.out_of_order, 0) << notes;
}

// Reads the counters of a real body sense back, so the synthesiser can be
// asked for the same text.
bool ReadCounters(const std::string& text, BodyCounters* c, double* amount, int* dir, int* head) {
  char focus[16] = {0};
  int cycle = 0;
  char q[8], w[8];
  const int n = std::sscanf(
      text.c_str(),
      "(sense_body %d (view_mode %7s %7[a-z]) (stamina %lf %lf) (speed %lf %d) (head_angle %d) (kick %d) (dash %d) "
      "(turn %d) (say %d) (turn_neck %d) (catch %d) (move %d) (change_view %d) (arm (movable %d) (expires %d) "
      "(target %d %d) (count %d)) (focus (target %15[^)]) (count %d)) (tackle (expires %d) (count %d)))",
      &cycle, q, w, &c->stamina, &c->effort, amount, dir, head, &c->kick, &c->dash, &c->turn, &c->say,
      &c->turn_neck, &c->catch_count, &c->move, &c->change_view, &c->arm_movable, &c->arm_expires,
      &c->arm_target_dist, &c->arm_target_dir, &c->arm_count, focus, &c->focus_count, &c->tackle_expires,
      &c->tackle_count);
  if (n != 25) return false;
  if (std::strcmp(focus, "none") != 0) {
    c->focus_side = focus[0];
    c->focus_unum = std::atoi(focus + 1);
  }
  return true;
}

// A made body sense with the speed and head angle of a real one, for
// comparing everything else character for character.
std::string WithMotionOf(const std::string& made, const std::string& real) {
  auto span = [](const std::string& text, std::size_t* from, std::size_t* to) {
    *from = text.find("(speed ");
    *to = text.find(')', text.find("(head_angle "));
    return *from != std::string::npos && *to != std::string::npos;
  };
  std::size_t made_from, made_to, real_from, real_to;
  if (!span(made, &made_from, &made_to) || !span(real, &real_from, &real_to)) return made;
  return made.substr(0, made_from) + real.substr(real_from, real_to - real_from) + made.substr(made_to);
}

TEST(SightSynthRecorded, BodySensesMatchTheRecordedOnes) {
  int senses = 0, amount_differs = 0, dir_unknown = 0, dir_off = 0, head_off = 0;
  for (const char* file : kRecordings) {
    SightTruthRecording rec;
    ASSERT_TRUE(LoadSightTruth(DataPath(file), &rec)) << file;
    for (const RecordedMessage& m : rec.messages) {
      if (m.truth < 0 || m.text.compare(0, 12, "(sense_body ") != 0) continue;
      ++senses;
      ViewWidth width;
      ViewQuality quality;
      ASSERT_TRUE(ReadViewMode(m.text, &width, &quality));
      GroundTruth truth = ToGroundTruth(rec, rec.blocks[m.truth], width, quality);
      double amount = 0;
      int dir = 0, head = 0;
      ASSERT_TRUE(ReadCounters(m.text, &truth.self.counters, &amount, &dir, &head)) << m.text;
      const std::string made = SenseBody(truth);
      double made_amount = 0;
      int made_dir = 0, made_head = 0;
      BodyCounters unused;
      ASSERT_TRUE(ReadCounters(made, &unused, &made_amount, &made_dir, &made_head)) << made;
      EXPECT_EQ(WithMotionOf(made, m.text), m.text);
      if (!same(amount, made_amount)) {
        ++amount_differs;
        EXPECT_NEAR(amount, made_amount, 0.0101) << m.text << "\n" << made;
      }
      // A speed below the log's precision may have any direction.
      const TruthSelf& s = rec.blocks[m.truth].self;
      if (std::hypot(s.vx, s.vy) < 0.005) {
        ++dir_unknown;
      } else if (made_dir != dir) {
        ++dir_off;
        EXPECT_LE(std::abs(made_dir - dir), 1) << m.text << "\n" << made;
      }
      // The server's neck angle lies a hair inside the logged whole number,
      // so a cut neck often shows one degree nearer to zero.
      if (made_head != head) {
        ++head_off;
        EXPECT_EQ(std::abs(head), std::abs(made_head) - 1) << m.text << "\n" << made;
      }
    }
  }
  std::printf("body senses %d: speed amount at a rounding boundary %d, speed direction unknown (below the "
              "log's precision) %d, off by one %d, head angle one nearer zero %d\n",
              senses, amount_differs, dir_unknown, dir_off, head_off);
  EXPECT_GT(senses, 1000);
  EXPECT_LE(amount_differs * 100, senses);
  EXPECT_LE(dir_off * 20, senses - dir_unknown);
}

TEST(SightSynthRecorded, TeamMatesAndRefereeAreHeardAsRecorded) {
  int heard = 0;
  for (const char* file : kRecordings) {
    SightTruthRecording rec;
    ASSERT_TRUE(LoadSightTruth(DataPath(file), &rec)) << file;
    for (const RecordedMessage& m : rec.messages) {
      if (m.text.compare(0, 6, "(hear ") != 0) continue;
      char who[32] = {0};
      int cycle = 0, dir = 0, unum = 0;
      const std::size_t quote = m.text.find('"');
      const std::string message =
          quote == std::string::npos ? std::string() : m.text.substr(quote + 1, m.text.rfind('"') - quote - 1);
      if (std::sscanf(m.text.c_str(), "(hear %d referee %31[^)])", &cycle, who) == 2) {
        EXPECT_EQ(HearReferee(cycle, who), m.text);
      } else if (std::sscanf(m.text.c_str(), "(hear %d self", &cycle) == 1 && m.text.find(" self \"") != std::string::npos) {
        EXPECT_EQ(HearSelf(cycle, message), m.text);
      } else if (std::sscanf(m.text.c_str(), "(hear %d %d our %d", &cycle, &dir, &unum) == 3 && m.truth >= 0) {
        const GroundTruth truth = ToGroundTruth(rec, rec.blocks[m.truth]);
        int speaker = -1;
        for (int i = 0; i < static_cast<int>(truth.players.size()); ++i) {
          if (truth.players[i].ours && truth.players[i].unum == unum) speaker = i;
        }
        ASSERT_GE(speaker, 0) << m.text;
        EXPECT_EQ(HearPlayer(truth, speaker, message), m.text);
        ++heard;
      } else if (m.text.find("online_coach_") != std::string::npos) {
        EXPECT_EQ(HearCoach(cycle, m.text.find("coach_right") != std::string::npos ? 'r' : 'l', message), m.text);
      }
    }
  }
  EXPECT_GT(heard, 500);
}

TEST(SightTruth, PairsMessagesWithTheirBlocksThroughTheStoppedClock) {
  SightTruthRecording rec;
  ASSERT_TRUE(LoadSightTruth(DataPath("sight-truth/v9.45-game1-left-2.txt"), &rec));
  EXPECT_EQ(rec.side, 'l');
  EXPECT_EQ(rec.unum, 2);
  EXPECT_EQ(rec.messages.size(), 1269u);
  EXPECT_EQ(rec.blocks.size(), 339u);
  std::vector<int> blocks_of_83;
  std::vector<int> blocks_of_10;
  for (const RecordedMessage& m : rec.messages) {
    if (m.cycle == 0 || m.cycle == 120) {
      EXPECT_EQ(m.truth, -1) << "no block is logged for " << m.text;
    } else if (m.cycle > 0) {
      ASSERT_GE(m.truth, 0) << m.text;
      EXPECT_EQ(rec.blocks[m.truth].cycle, m.cycle);
      EXPECT_LE(rec.blocks[m.truth].first_message, &m - rec.messages.data());
    }
    if (m.text.compare(0, 15, "(sense_body 83 ") == 0) blocks_of_83.push_back(m.truth);
    if (m.text.compare(0, 15, "(sense_body 10 ") == 0) blocks_of_10.push_back(m.truth);
  }
  // The k-th body sense of a stopped cycle has the k-th block of it.
  ASSERT_EQ(blocks_of_83.size(), 51u);
  for (std::size_t k = 1; k < blocks_of_83.size(); ++k) EXPECT_EQ(blocks_of_83[k], blocks_of_83[k - 1] + 1);
  // The body sense asked for in cycle 10 shares the block of the regular one.
  ASSERT_EQ(blocks_of_10.size(), 2u);
  EXPECT_EQ(blocks_of_10[0], blocks_of_10[1]);
  const TruthBlock& first = rec.blocks[0];
  EXPECT_EQ(first.cycle, 1);
  EXPECT_DOUBLE_EQ(first.self.x, -0.5);
  ASSERT_EQ(first.players.size(), 9u);
  EXPECT_TRUE(first.players[0].ours);
  EXPECT_FALSE(first.players[8].ours);
  EXPECT_EQ(first.players[8].unum, 5);

  std::string error;
  EXPECT_FALSE(LoadSightTruth(DataPath("sight-truth/missing.txt"), &rec, &error));
  EXPECT_FALSE(LoadSightTruth(DataPath("server-messages/v9.45-view-modes.txt"), &rec, &error));
  EXPECT_FALSE(error.empty());
}

// The worked examples of the recordings, one per side.
TEST(SightSynth, ReproducesRecordedValuesOnBothSides) {
  struct Case {
    const char* what;
    char side;
    double x, y, body, neck, ball_x, ball_y;
    const char* expected;  // entries that must appear in the sight
  };
  const Case cases[] = {
      {"left player near the centre", 'l', -1.7973, 0.6037, -3.512, -1, 0, 0, "((g r) 54.1 4)"},
      {"flag and ball at one spot quantised apart", 'l', -1.7973, 0.6037, -3.512, -1, 0, 0, "((f c) 1.9 -14"},
      {"ball with the coarser step", 'l', -1.7973, 0.6037, -3.512, -1, 0, 0, "((b) 1.8 -14"},
      {"right player sees flags named in the left frame", 'r', 0.6183, -1.67, -3.533, 5, 25.188, -0.2017,
       "((f l b) 60.9 -33)"},
  };
  SightSynth synth;
  for (const Case& c : cases) {
    GroundTruth t;
    t.cycle = 100;
    t.self.side = c.side;
    t.self.x = c.x;
    t.self.y = c.y;
    t.self.body = c.body;
    t.self.neck = c.neck;
    t.ball.x = c.ball_x;
    t.ball.y = c.ball_y;
    EXPECT_NE(synth.See(t).find(c.expected), std::string::npos) << c.what << ": " << synth.See(t);
  }
}

// A scene around an agent at the centre looking along +x.
struct Scene {
  GroundTruth truth;
  Scene(ViewWidth width, ViewQuality quality) {
    truth.cycle = 7;
    truth.self.side = 'l';
    truth.self.unum = 2;
    truth.self.view_width = width;
    truth.self.view_quality = quality;
    truth.ball.on_pitch = false;
  }
  void add(bool ours, int unum, double dist, double dir_deg) {
    PlayerState p;
    p.ours = ours;
    p.unum = unum;
    p.x = dist * std::cos(dir_deg * std::numbers::pi / 180.0);
    p.y = dist * std::sin(dir_deg * std::numbers::pi / 180.0);
    truth.players.push_back(p);
  }
};

std::string PlayerEntries(const std::vector<SeenObject>& seen) {
  std::string s;
  for (const SeenObject& o : seen) {
    if (o.kind == SeenKind::kPlayer) s += FormatSeen(o);
  }
  return s;
}

TEST(SightSynth, SeesByViewConeNearnessAndDistance) {
  struct Case {
    const char* what;
    ViewWidth width;
    ViewQuality quality;
    FarDetail detail;
    double dist, dir;
    const char* expected;  // the player's entry, empty when unseen
  };
  const Case cases[] = {
      {"inside the normal cone", ViewWidth::kNormal, ViewQuality::kHigh, FarDetail::kMost, 10, 44,
       "((p \"TeamA\" 9) 10 44 0 0 0 0)"},
      {"outside the narrow cone", ViewWidth::kNarrow, ViewQuality::kHigh, FarDetail::kMost, 10, 30, ""},
      {"inside the wide cone", ViewWidth::kWide, ViewQuality::kHigh, FarDetail::kMost, 10, -89,
       "((p \"TeamA\" 9) 10 -89 0 0 0 0)"},
      {"felt behind within 3 m", ViewWidth::kNormal, ViewQuality::kHigh, FarDetail::kMost, 2.5, 150, "((P) 2.5 150)"},
      {"felt behind, low quality", ViewWidth::kNormal, ViewQuality::kLow, FarDetail::kMost, 2.5, 150, "((P) 150)"},
      {"behind beyond 3 m", ViewWidth::kNormal, ViewQuality::kHigh, FarDetail::kMost, 3.5, 150, ""},
      {"low quality gives the direction", ViewWidth::kNormal, ViewQuality::kLow, FarDetail::kMost, 10, 20,
       "((p \"TeamA\" 9) 20)"},
      {"number kept up to the too-far length", ViewWidth::kNormal, ViewQuality::kHigh, FarDetail::kMost, 30, 0,
       "((p \"TeamA\" 9) 30 0 0 0 0 0)"},
      {"number lost beyond the far length", ViewWidth::kNormal, ViewQuality::kHigh, FarDetail::kLeast, 30, 0,
       "((p \"TeamA\") 30 0)"},
      {"team kept up to the too-far length", ViewWidth::kNarrow, ViewQuality::kHigh, FarDetail::kMost, 50, 0,
       "((p \"TeamA\") 49.4 0)"},
      {"team lost beyond the far length", ViewWidth::kNarrow, ViewQuality::kHigh, FarDetail::kLeast, 50, 0,
       "((p) 49.4 0)"},
      {"nothing named from the too-far length on", ViewWidth::kWide, ViewQuality::kHigh, FarDetail::kMost, 70, 0,
       "((p) 66.7 0)"},
  };
  for (const Case& c : cases) {
    SightParams params;
    params.far_detail = c.detail;
    SightSynth synth(params);
    Scene scene(c.width, c.quality);
    scene.add(true, 9, c.dist, c.dir);
    EXPECT_EQ(PlayerEntries(synth.Look(scene.truth)), c.expected) << c.what;
  }
}

TEST(SightSynth, KeepsTheServerOrderAndEndsWithTheCrossedLine) {
  Scene scene(ViewWidth::kWide, ViewQuality::kHigh);
  scene.truth.self.body = 45;  // the view ray meets the bottom line first
  scene.truth.ball = {true, 5, 5, 0, 0};
  scene.add(false, 4, 10, 0);
  scene.add(true, 5, 10, 10);
  scene.add(false, 1, 10, 20);
  scene.add(true, 3, 10, 30);
  const std::vector<SeenObject> seen = SightSynth().Look(scene.truth);
  ASSERT_GE(seen.size(), 6u);
  int last_flag = -1;
  std::string order;
  for (const SeenObject& o : seen) {
    if (o.kind == SeenKind::kFlag || o.kind == SeenKind::kGoal) {
      EXPECT_GT(o.index, last_flag) << o.name;
      last_flag = o.index;
      EXPECT_TRUE(order.empty()) << "flags come first";
    } else if (o.kind == SeenKind::kBall) {
      order += "b";
    } else if (o.kind == SeenKind::kPlayer) {
      order += (o.team == "TeamA" ? "A" : "B") + std::to_string(o.unum);
    } else {
      order += o.name;
    }
  }
  EXPECT_EQ(order, "bA3A5B1B4l b");
  EXPECT_EQ(FormatSeen(seen.back()), "((l b) 47.9 -45)");
}

TEST(SightSynth, MirrorsTheSceneForTheRightSide) {
  // The same place on the pitch seen by both sides: a right-side agent's own
  // frame is the left one turned by 180 degrees, the names stay the server's.
  GroundTruth left;
  left.self = {};
  left.self.x = -30;
  left.self.y = 10;
  left.self.body = 170;
  left.ball = {true, -40, 12, 0.5, -0.2};
  PlayerState mate;
  mate.x = -35;
  mate.y = 8;
  mate.body = 90;
  left.players.push_back(mate);
  GroundTruth right = left;
  right.self.side = 'r';
  right.self.x = 30;
  right.self.y = -10;
  right.self.body = -10;
  right.ball = {true, 40, -12, -0.5, 0.2};
  right.players[0].x = 35;
  right.players[0].y = -8;
  right.players[0].body = -90;
  SightParams swapped;
  swapped.left_team = "TeamB";  // the right side's own team is written second
  swapped.right_team = "TeamA";
  const std::string seen_left = SightSynth().See(left);
  const std::string seen_right = SightSynth(swapped).See(right);
  EXPECT_NE(seen_left.find("((g l)"), std::string::npos) << seen_left;
  EXPECT_EQ(seen_left, seen_right);
}

TEST(SightSynth, ServerChanceIsRepeatableAndFollowsTheLinearOdds) {
  Scene scene(ViewWidth::kNormal, ViewQuality::kHigh);
  scene.add(false, 7, 24.5, 0);  // numbered with odds (40 - 24.5) / (40 - 20)
  SightParams params;
  params.seed = 42;
  SightSynth a(params), b(params);
  int numbered = 0;
  const int looks = 400;
  for (int i = 0; i < looks; ++i) {
    const std::string seen = a.See(scene.truth);
    ASSERT_EQ(seen, b.See(scene.truth));
    if (seen.find("\"TeamB\" 7") != std::string::npos) ++numbered;
  }
  EXPECT_GT(numbered, looks * 70 / 100);
  EXPECT_LT(numbered, looks * 85 / 100);
}

TEST(SightSynth, BodySenseAndHearingForms) {
  GroundTruth t;
  t.cycle = 12;
  t.self.side = 'r';
  t.self.body = 90;  // server frame: -90
  t.self.neck = -20.7;
  t.self.vx = 0.3;   // server frame: moving towards -x
  t.self.view_width = ViewWidth::kWide;
  t.self.view_quality = ViewQuality::kLow;
  t.self.counters.stamina = 6111.0833;
  t.self.counters.effort = 0.908660;
  t.self.counters.dash = 3;
  t.self.counters.focus_side = 'r';
  t.self.counters.focus_unum = 3;
  t.self.counters.focus_count = 1;
  EXPECT_EQ(SenseBody(t),
            "(sense_body 12 (view_mode low wide) (stamina 6111.08 0.90866) (speed 0.3 -69) (head_angle -20) "
            "(kick 0) (dash 3) (turn 0) (say 0) (turn_neck 0) (catch 0) (move 0) (change_view 0) (arm (movable 0) "
            "(expires 0) (target 0 0) (count 0)) (focus (target r 3) (count 1)) (tackle (expires 0) (count 0)))");
  // A resting agent's speed direction is that of the server's zero vector.
  t.self.vx = 0;
  EXPECT_NE(SenseBody(t).find("(speed 0 110)"), std::string::npos) << SenseBody(t);

  PlayerState mate;
  mate.unum = 4;
  mate.x = -10;
  mate.y = 10;
  PlayerState opp;
  opp.ours = false;
  opp.x = 0;
  opp.y = -5;
  t.players = {mate, opp};
  EXPECT_EQ(HearPlayer(t, 0, "ab(c)"), "(hear 12 45 our 4 \"ab(c)\")");
  EXPECT_EQ(HearPlayer(t, 1, "xyz"), "(hear 12 -180 opp \"xyz\")");
  EXPECT_EQ(HearPlayer(t, 2, "xyz"), "");
  EXPECT_EQ(HearReferee(12, "goal_l_1"), "(hear 12 referee goal_l_1)");
  EXPECT_EQ(HearSelf(12, "hi"), "(hear 12 self \"hi\")");
  EXPECT_EQ(HearCoach(0, 'l', "0123"), "(hear 0 online_coach_left (freeform \"0123\"))");
}

TEST(SightSynth, ParseSeeReadsBackWhatFormatSeeWrites) {
  const std::string text =
      "(see 9 ((f c) 1.9 -14 -0.152 -1) ((F) 1.4 179) ((b) -3) ((p \"TeamB\" 1 goalie) 8.2 2 -0.164 0.2 -2 -62 30) "
      "((p \"TeamA\") 30 5 -90) ((P) 168) ((l r) 52.5 90))";
  int cycle = 0;
  std::vector<SeenObject> seen;
  ASSERT_TRUE(ParseSee(text, &cycle, &seen));
  EXPECT_EQ(cycle, 9);
  EXPECT_EQ(FormatSee(cycle, seen), text);
  ASSERT_EQ(seen.size(), 7u);
  EXPECT_EQ(seen[3].team, "TeamB");
  EXPECT_EQ(seen[3].unum, 1);
  EXPECT_TRUE(seen[3].goalie);
  EXPECT_TRUE(seen[3].has_arm);
  EXPECT_EQ(seen[6].index, 1);
  for (const char* bad : {"(sense_body 1)", "(see x)", "(see 3 ((f c) 1 2", "(see 3 ((q) 1))", "(see 3 ((b)))"}) {
    EXPECT_FALSE(ParseSee(bad, &cycle, &seen)) << bad;
  }
}

}  // namespace
}  // namespace testsupport
