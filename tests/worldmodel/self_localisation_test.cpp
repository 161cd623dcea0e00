// The agent's own position and body direction from real and synthesised
// sights, through the real parser and the per-cycle model update.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "protocol/perceptron.h"
#include "skills/skill.h"
#include "tests/support/model_driver.h"
#include "tests/support/sight_synth.h"
#include "tests/support/sight_truth.h"
#include "tests/support/test_paths.h"
#include "worldmodel/wm.h"

namespace {

using testsupport::GroundTruth;
using testsupport::SeenKind;
using testsupport::SeenObject;
using testsupport::ViewQuality;
using testsupport::ViewWidth;

double percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
}

float bodyError(double truth) { return std::fabs(NormalizeAngle(wm::Self.bodyfacing - static_cast<float>(truth))); }

float posError(double x, double y) { return std::hypot(wm::Self.pos.x - static_cast<float>(x), wm::Self.pos.y - static_cast<float>(y)); }

// What the distance quantisation and the whole-degree directions allow for a
// placement from a flag seen at distance d with the head direction taken
// from a line: the distance within half a logarithmic step and half a
// decimal, the bearing within half a degree for the flag and half a degree
// for the line.
double quantisationBound(double d) { return 0.005 * d + 0.05 + d * std::sin(1.0 * M_PI / 180); }

// ---- The recorded game ----------------------------------------------------

struct Replay {
  std::vector<double> pos, body;                  // every update
  std::vector<double> sighted_pos, sighted_body;  // updates placed by a sight of their cycle
  double worst_ratio = 0;                         // sighted error over the quantisation bound
};

// The player books what its own commands do; the recording does not hold
// the commands its client sent, so their effects come from the server's
// truth of the step: the turn, the neck turn and the dash's push.
void bookOwnCommands(const testsupport::TruthBlock& before, const testsupport::TruthBlock& after) {
  Time at = after.cycle;
  if (before.cycle == after.cycle - 1) {
    at = before.cycle;
  } else if (before.cycle != after.cycle) {
    return;
  }
  const auto& a = before.self;
  const auto& b = after.self;
  Skill::action.SetTurnEffect(NormalizeAngle(static_cast<float>(b.body - a.body)), at);
  Skill::action.SetTurnNeckEffect(static_cast<float>(b.neck - a.neck), at);
  const float decay = wm::Self.speed_decay;
  Skill::action.SetDashEffect(static_cast<float>(b.vx / decay - a.vx), static_cast<float>(b.vy / decay - a.vy), 0,
                              at);
}

Replay replay(const std::string& file) {
  testsupport::SightTruthRecording rec;
  std::string error;
  Replay r;
  if (!testsupport::LoadSightTruth(testsupport::DataPath("sight-truth/" + file), &rec, &error)) {
    ADD_FAILURE() << error;
    return r;
  }
  testsupport::ResetModel(rec.side, rec.unum, rec.side == 'l' ? "TeamA" : "TeamB");

  int pending = -1;  // the block of the body sense whose cycle awaits its update
  auto update = [&]() {
    testsupport::UpdateModel();
    if (pending < 0) return;
    const testsupport::TruthBlock& block = rec.blocks[pending];
    // In the first step of a pause the sight after the player's own move
    // shows the move's target, the logged state the place before it.
    const bool first_of_pause = static_cast<size_t>(pending + 1) < rec.blocks.size() &&
                                rec.blocks[pending + 1].cycle == block.cycle &&
                                (pending == 0 || rec.blocks[pending - 1].cycle != block.cycle);
    if (first_of_pause) return;
    r.pos.push_back(posError(block.self.x, block.self.y));
    r.body.push_back(bodyError(block.self.body));
    const Time now = wm::situation.CurrentTime;
    if (wm::Self.update_seen_time != now) return;
    r.sighted_pos.push_back(r.pos.back());
    r.sighted_body.push_back(r.body.back());
    const int flag = Perceptron::sensory.GetClosestMarker(now);
    if (flag >= 0 && flag < No_Marker) {
      const double d = wm::PitchInfo.Markers[flag].seen_distance(now);
      r.worst_ratio = std::max(r.worst_ratio, r.pos.back() / quantisationBound(d));
    }
  };

  const testsupport::RecordedMessage* last_sense = nullptr;
  int previous = -1;
  for (const auto& m : rec.messages) {
    if (m.text.compare(0, 5, "(init") == 0) continue;
    if (m.text.compare(0, 11, "(sense_body") == 0) {
      // A body sense the client asked for repeats the step's own one; it is
      // no step of the server.
      const bool requested = last_sense != nullptr && last_sense->text == m.text && m.ms - last_sense->ms < 50;
      last_sense = &m;
      if (!requested) {
        if (previous >= 0 || pending >= 0) update();
        if (previous >= 0 && m.truth >= 0) bookOwnCommands(rec.blocks[previous], rec.blocks[m.truth]);
        previous = m.truth;
        pending = m.truth;
      }
    }
    testsupport::Feed(m.text);
  }
  update();
  return r;
}

// Sights with distances place the agent within what their quantisation
// allows; between them (low-quality sights give directions only) it follows
// its own body sense and commands. The clients of the recording looked in
// low quality for long stretches and were moved by the referee during the
// pauses while doing so, which no sight reveals until one with distances
// comes; that is why only the medians of all cycles are bounded.
TEST(SelfLocalisation, FollowsTheRecordedGameForAllFourPlayers) {
  for (const char* file : {"v9.45-game1-left-1-goalie.txt", "v9.45-game1-left-2.txt", "v9.45-game1-right-3.txt",
                           "v9.45-game1-right-5.txt"}) {
    const Replay r = replay(file);
    ASSERT_GT(r.sighted_pos.size(), 150u) << file;
    std::printf("%-32s all (%zu): pos median %.2f p95 %.2f, body median %.2f p95 %.2f | sighted (%zu): pos "
                "median %.2f p95 %.2f, body median %.2f p95 %.2f, worst/bound %.2f\n",
                file, r.pos.size(), percentile(r.pos, 0.5), percentile(r.pos, 0.95), percentile(r.body, 0.5),
                percentile(r.body, 0.95), r.sighted_pos.size(), percentile(r.sighted_pos, 0.5),
                percentile(r.sighted_pos, 0.95), percentile(r.sighted_body, 0.5), percentile(r.sighted_body, 0.95),
                r.worst_ratio);
    EXPECT_LT(percentile(r.sighted_pos, 0.5), 0.6) << file;
    EXPECT_LT(percentile(r.sighted_pos, 0.95), 1.0) << file;
    EXPECT_LE(r.worst_ratio, 1.0) << file;
    EXPECT_LT(percentile(r.sighted_body, 0.5), 1.0) << file;
    EXPECT_LT(percentile(r.sighted_body, 0.95), 2.0) << file;
    EXPECT_LT(percentile(r.pos, 0.5), 0.6) << file;
    EXPECT_LT(percentile(r.body, 0.5), 1.0) << file;
    EXPECT_LT(percentile(r.body, 0.95), 2.5) << file;
  }
}

// ---- Synthesised sights ----------------------------------------------------

ViewWidth widthOf(int i) { return i == 0 ? ViewWidth::kNarrow : i == 1 ? ViewWidth::kNormal : ViewWidth::kWide; }

// The nearest flag the sight shows with its distance inside the view cone;
// whatever flag the agent places itself from lies at most this far.
double nearestFlagInView(const std::vector<SeenObject>& seen) {
  double d = 1e9;
  for (const SeenObject& o : seen) {
    if ((o.kind == SeenKind::kFlag || o.kind == SeenKind::kGoal) && o.has_dist && !o.close) d = std::min(d, o.dist);
  }
  return d;
}

bool seesLine(const std::vector<SeenObject>& seen) {
  return std::any_of(seen.begin(), seen.end(), [](const SeenObject& o) { return o.kind == SeenKind::kLine; });
}

// The low-quality sight names a line that the sight before showed with its
// distance: only such a line gives a direction without a distance.
bool seesLineAgain(const std::vector<SeenObject>& before, const std::vector<SeenObject>& low) {
  for (const SeenObject& l : low) {
    if (l.kind != SeenKind::kLine) continue;
    for (const SeenObject& b : before) {
      if (b.kind == SeenKind::kLine && b.name == l.name) return true;
    }
  }
  return false;
}

struct Worst {
  double ratio = 0;     // position error over the quantisation bound
  double body = 0;      // degrees, head from a line
  double body_flags = 0;  // degrees, head from two flags
  int placed = 0;
  int unplaceable = 0;
  double low_body = 0;  // degrees, low-quality sight of a line seen before
};

// Random poses all over the pitch, both sides, every view width: a single
// high-quality sight places the agent within what its quantisation allows.
TEST(SelfLocalisation, SynthesisedSightsPlaceTheAgentWithinTheQuantisation) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> ux(-51, 51), uy(-33, 33), ubody(-180, 180), uneck(-90, 90);
  Worst worst;
  for (char side : {'l', 'r'}) {
    for (int w = 0; w < 3; ++w) {
      for (int i = 0; i < 80; ++i) {
        GroundTruth t;
        t.cycle = 30;
        t.self = {.side = side, .unum = 4, .x = ux(rng), .y = uy(rng), .body = ubody(rng), .neck = uneck(rng)};
        t.self.view_width = widthOf(w);
        t.ball.on_pitch = false;
        testsupport::SightSynth synth;
        const std::vector<SeenObject> seen = synth.Look(t);
        testsupport::ResetModel(side, 4, side == 'l' ? "TeamA" : "TeamB");
        testsupport::Feed(testsupport::SenseBody(t));
        testsupport::Feed(testsupport::FormatSee(t.cycle, seen));
        testsupport::UpdateModel();

        const double d = nearestFlagInView(seen);
        if (d >= 1e9) {
          // Looking out over a side line in a narrow view: only flags felt
          // behind, named by a guess that nothing confirms for an agent not
          // yet placed; it stays unplaced or lands right.
          if (wm::Self.update_seen_time == t.cycle) {
            EXPECT_LT(posError(t.self.x, t.self.y), 0.2);
          }
          ++worst.unplaceable;
          continue;
        }
        ASSERT_EQ(wm::Self.update_seen_time, t.cycle);
        const double ratio = posError(t.self.x, t.self.y) / quantisationBound(d);
        EXPECT_LE(ratio, 1.0) << "side " << side << " pose " << t.self.x << " " << t.self.y << " " << t.self.body
                              << " " << t.self.neck << " width " << w;
        worst.ratio = std::max(worst.ratio, ratio);
        const double body = bodyError(t.self.body);
        if (seesLine(seen)) {
          // Half a degree of the line's direction, less than one of the
          // head angle cut towards zero in the body sense.
          EXPECT_LT(body, 1.5) << "side " << side << " pose " << t.self.x << " " << t.self.y;
          worst.body = std::max(worst.body, body);
        } else {
          worst.body_flags = std::max(worst.body_flags, body);
        }
        ++worst.placed;

        // The next cycle's sight in low quality gives directions only: the
        // agent turns by the line it has seen with a distance before, and
        // stays where it was.
        const Vector placed = wm::Self.pos;
        t.cycle = 31;
        t.self.body = NormalizeAngle(static_cast<float>(t.self.body) + 50);
        t.self.view_quality = ViewQuality::kLow;
        const std::vector<SeenObject> low = synth.Look(t);
        testsupport::Feed(testsupport::SenseBody(t));
        testsupport::Feed(testsupport::FormatSee(t.cycle, low));
        testsupport::UpdateModel();
        EXPECT_EQ(wm::Self.update_seen_time, 30);
        EXPECT_EQ(wm::Self.pos, placed);
        if (seesLineAgain(seen, low)) {
          worst.low_body = std::max(worst.low_body, static_cast<double>(bodyError(t.self.body)));
        }
      }
    }
  }
  std::printf("%d poses (%d more without a flag in view): position error at most %.2f of the quantisation bound; "
              "body direction within %.2f deg (line), %.2f deg (two flags), %.2f deg (low quality)\n",
              worst.placed, worst.unplaceable, worst.ratio, worst.body, worst.body_flags, worst.low_body);
  EXPECT_LT(worst.low_body, 1.5);
}

}  // namespace
