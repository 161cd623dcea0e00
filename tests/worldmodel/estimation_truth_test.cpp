// The estimates of the ball and of the other players against the server's
// truth, on every message four players of one recorded game received, fed
// through the real parser and the per-cycle model update.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "protocol/perceptron.h"
#include "tests/support/model_driver.h"
#include "tests/support/sight_synth.h"
#include "tests/support/sight_truth.h"
#include "tests/support/test_paths.h"
#include "worldmodel/wm.h"

namespace {

using testsupport::SightTruthRecording;
using testsupport::TruthBlock;

const char* const kRecordings[] = {
    "sight-truth/v9.45-game1-left-1-goalie.txt",
    "sight-truth/v9.45-game1-left-2.txt",
    "sight-truth/v9.45-game1-right-3.txt",
    "sight-truth/v9.45-game1-right-5.txt",
};

// Errors gathered over the games; the figures are taken at the end.
struct Errors {
  std::vector<double> values;
  void add(double e) { values.push_back(e); }
  double quantile(double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t i = std::min(values.size() - 1, static_cast<size_t>(q * (values.size() - 1) + 0.5));
    return values[i];
  }
  double median() { return quantile(0.5); }
  double p95() { return quantile(0.95); }
};

// A ball seen farther than 30 m is placed but its velocity is not
// estimated (the sights show no change that far), so velocities are
// measured for nearer balls.
constexpr double kVelocityRange = 30;

struct Measured {
  Errors ball_pos_seen, ball_vel_seen;  // cycles whose sight showed the ball with a distance
  Errors ball_pos, ball_vel;            // every cycle the ball is valid
  Errors players_seen;                  // players the cycle's sight showed by number, with a distance
  Errors players_tracked;               // numbered players valid but not shown by number
  int cycles = 0;
  int self_lost = 0;  // cycles left out: the agent misplaced itself by more than 1 m
};

bool startsWith(const std::string& text, const char* head) { return text.rfind(head, 0) == 0; }

// The recorded clients said random characters; read as team messages they
// would place the ball anywhere, so the replay leaves the team-mates' voices
// out.
bool isTeammateVoice(const std::string& text) {
  return startsWith(text, "(hear") && text.find(" our ") != std::string::npos;
}

void feed(const std::string& text) {
  if (!isTeammateVoice(text)) testsupport::Feed(text);
}

// What the sights of one cycle showed with a distance.
struct Shown {
  bool ball = false;
  bool mates[12] = {};
  bool opps[12] = {};
};

void noteSight(const std::string& text, int cycle, const std::string& own_team, Shown* shown) {
  int seen_cycle = -1;
  std::vector<testsupport::SeenObject> objects;
  if (!testsupport::ParseSee(text, &seen_cycle, &objects) || seen_cycle != cycle) return;
  for (const auto& o : objects) {
    if (!o.has_dist) continue;
    if (o.kind == testsupport::SeenKind::kBall) shown->ball = true;
    if (o.kind != testsupport::SeenKind::kPlayer || o.unum < 1 || o.unum > 11 || o.team.empty()) continue;
    (o.team == own_team ? shown->mates : shown->opps)[o.unum] = true;
  }
}

// Replays one recording: the start-up messages, then one model update per
// body sense, after every message up to the next one, as the control thread
// runs it once the cycle's sight is in.
void measure(const SightTruthRecording& rec, Measured* m) {
  const std::string own_team = rec.side == 'l' ? "TeamA" : "TeamB";
  testsupport::ResetModel(rec.side, rec.unum, own_team.c_str());
  const auto& msgs = rec.messages;
  const auto isSense = [&](size_t k) { return startsWith(msgs[k].text, "(sense_body"); };
  size_t i = 0;
  while (i < msgs.size() && !isSense(i)) feed(msgs[i++].text);
  while (i < msgs.size()) {
    const int block = msgs[i].truth;
    const int cycle = msgs[i].cycle;
    Shown shown;
    feed(msgs[i++].text);
    while (i < msgs.size() && !isSense(i)) {
      if (startsWith(msgs[i].text, "(see")) noteSight(msgs[i].text, cycle, own_team, &shown);
      feed(msgs[i++].text);
    }
    testsupport::UpdateModel();
    // What a team-mate said is read and cleared by the decision of the
    // cycle, which the replay leaves out.
    Perceptron::auditorysystem.Clear();
    if (block < 0 || wm::situation.ClockStopped) continue;

    const TruthBlock& truth = rec.blocks[block];
    ++m->cycles;
    if (wm::Self.pos.dist(Vector(truth.self.x, truth.self.y)) > 1.0f) {
      ++m->self_lost;
      continue;
    }
    const Ball& ball = wm::ball;
    if (ball.pos_valid()) {
      const Vector truth_ball(truth.ball.x, truth.ball.y);
      const float pos_err = ball.pos.dist(truth_ball);
      const float vel_err = ball.global_vel.dist(Vector(truth.ball.vx, truth.ball.vy));
      const bool near = truth_ball.dist(Vector(truth.self.x, truth.self.y)) <= kVelocityRange;
      m->ball_pos.add(pos_err);
      if (near) m->ball_vel.add(vel_err);
      if (shown.ball) {
        m->ball_pos_seen.add(pos_err);
        if (near) m->ball_vel_seen.add(vel_err);
      }
    }
    for (const auto& p : truth.players) {
      const Player& model = p.ours ? wm::MyTeam[p.unum - 1] : wm::TheirTeam[p.unum - 1];
      const float err = model.pos.dist(Vector(p.x, p.y));
      if ((p.ours ? shown.mates : shown.opps)[p.unum]) {
        m->players_seen.add(err);
      } else if (model.pos_valid()) {
        m->players_tracked.add(err);
      }
    }
  }
}

Measured measureAll() {
  Measured all;
  for (const char* name : kRecordings) {
    SightTruthRecording rec;
    std::string error;
    EXPECT_TRUE(testsupport::LoadSightTruth(testsupport::DataPath(name), &rec, &error)) << error;
    measure(rec, &all);
  }
  return all;
}

TEST(EstimationAgainstTruth, BallAndPlayersStayNearTheServersTruth) {
  Measured m = measureAll();
  std::printf("cycles %d, left out where the agent misplaced itself: %d\n", m.cycles, m.self_lost);
  // Sights quantise distances in steps of about 10 %, so a far ball is
  // placed a metre or two off. The bounds leave room above what was
  // measured (median / 95th percentile, metres and metres per cycle).
  struct Bound {
    const char* what;
    Errors& errors;
    size_t min_count;
    double median, p95;
  };
  const Bound bounds[] = {
      {"ball position, seen", m.ball_pos_seen, 250, 0.7, 3.0},               // measured 0.43 / 2.1
      {"ball velocity, seen within 30 m", m.ball_vel_seen, 200, 0.1, 0.45},  // 0.05 / 0.22
      {"ball position, valid", m.ball_pos, 400, 0.7, 3.0},                   // 0.40 / 2.1
      {"ball velocity, valid within 30 m", m.ball_vel, 300, 0.1, 0.6},      // 0.05 / 0.26
      {"player position, seen by number", m.players_seen, 800, 0.5, 1.7},    // 0.34 / 1.13
      {"player position, tracked", m.players_tracked, 800, 1.2, 10.0},       // 0.68 / 6.3
  };
  for (const Bound& b : bounds) {
    std::printf("%-34s n %4zu  median %.3f  p95 %.3f\n", b.what, b.errors.values.size(), b.errors.median(),
                b.errors.p95());
    EXPECT_GE(b.errors.values.size(), b.min_count) << b.what;
    EXPECT_LT(b.errors.median(), b.median) << b.what;
    EXPECT_LT(b.errors.p95(), b.p95) << b.what;
  }
}

}  // namespace
