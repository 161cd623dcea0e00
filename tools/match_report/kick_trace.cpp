/*
 * Reads the players' kick traces into match.kickTraces and measures how far the ball went from
 * each traced wish. ReadKickTraceDir picks files by name and matches TEAM against match.teamNames,
 * so the game log must be read first; ReadKickTrace parses each line through readLine and counts
 * the lines that fail into one note per file. MeasureKickAccuracy pairs a traced kick with a sole
 * kick touch of the same player whose preceding show line has the trace's cycle, then compares the
 * ball's speed and direction, worked back through the decay, with the wish. Mean and Percentile90
 * reduce the error lists.
 */
#include "tools/match_report/kick_trace.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <istream>
#include <map>
#include <numbers>
#include <string_view>
#include <tuple>

namespace match_report {

namespace {

// Cycles beyond this are not a match's.
constexpr long kMaxTime = 10'000'000;

// Skips leading blanks, takes the token up to the next blank, tab or CR, and fails unless
// from_chars consumes all of it: "12x" fails because parsing stops at 'x'.
template <class T>
bool readField(std::string_view& rest, T& out) {
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
  std::size_t n = 0;
  while (n < rest.size() && rest[n] != ' ' && rest[n] != '\t' && rest[n] != '\r') ++n;
  if (n == 0) return false;
  const auto [end, ec] = std::from_chars(rest.data(), rest.data() + n, out);
  if (ec != std::errc() || end != rest.data() + n) return false;
  rest.remove_prefix(n);
  return true;
}

// The cycle is read as a long so that an out-of-range value is rejected by the kMaxTime check
// before it is narrowed to int; on failure k may be partly filled, and the caller drops it.
bool readLine(std::string_view line, TracedKick& k) {
  std::string_view rest = line;
  long time = 0;
  if (!readField(rest, time) || !readField(rest, k.unum) || !readField(rest, k.action) ||
      !readField(rest, k.speed) || !readField(rest, k.direction))
    return false;
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t' || rest.front() == '\r')) rest.remove_prefix(1);
  // Any text after the five fields, for instance a sixth field, rejects the whole line.
  if (!rest.empty() || time < 0 || time > kMaxTime || k.unum < 1 || k.unum > kTeamSize) return false;
  if (!std::isfinite(k.speed) || !std::isfinite(k.direction) || k.speed < 0) return false;
  k.time = static_cast<int>(time);
  return true;
}

double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

// |a - b| over the shorter way round, 0 to 180.
double angleBetween(double a, double b) {
  // Example: a = 350, b = 10 gives d = 340, so the result is 20.
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180.0 ? 360.0 - d : d;
}

}  // namespace

void ReadKickTrace(std::istream& in, Side side, const std::string& name, Match& match) {
  KickTraces& traces = match.kickTraces;
  traces.present[side] = true;
  int bad = 0;
  for (std::string line; std::getline(in, line);) {
    // A lone "\r" is an empty line from a file with CRLF line ends.
    if (line.empty() || line[0] == '#' || line == "\r") continue;
    TracedKick k;
    if (readLine(line, k)) {
      traces.kicks[side].push_back(k);
    } else {
      ++bad;
    }
  }
  if (bad > 0) match.notes.push_back("kick trace " + name + ": " + std::to_string(bad) + " lines do not read");
}

void ReadKickTraceDir(const std::string& dir, Match& match) {
  std::error_code ec;
  std::filesystem::directory_iterator it(dir, ec);
  if (ec) {
    match.notes.push_back("kick traces in " + dir + " cannot be read");
    return;
  }
  // In name order, so that the notes come in the same order on every run.
  std::vector<std::filesystem::path> files;
  for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const std::string name = it->path().filename().string();
    // The name must be longer than "kicks-" plus ".txt" (10 characters), so that the slice taken
    // below is not empty.
    if (name.rfind("kicks-", 0) == 0 && name.size() > 10 && name.compare(name.size() - 4, 4, ".txt") == 0)
      files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  for (const std::filesystem::path& path : files) {
    const std::string name = path.filename().string();
    // kicks-TEAM-NUMBER.txt; the team name may hold '-' itself.
    const std::string middle = name.substr(6, name.size() - 10);
    const std::size_t dash = middle.rfind('-');
    const std::string team = dash == std::string::npos ? "" : middle.substr(0, dash);
    int side = -1;
    // If both teams carry the same name, the right side wins, because it is assigned last.
    for (Side s : kSides)
      if (!team.empty() && match.teamNames[s] == team) side = s;
    if (side < 0) {
      match.notes.push_back("kick trace " + name + " names no team of the game log");
      continue;
    }
    std::ifstream in(path);
    if (!in) {
      match.notes.push_back("kick trace " + name + " cannot be read");
      continue;
    }
    ReadKickTrace(in, static_cast<Side>(side), name, match);
  }
}

KickAccuracy MeasureKickAccuracy(const Match& match, const Analysis& analysis, Side side) {
  // The kicks that touched the ball alone in their cycle, by who kicked and
  // the time of the show line the kicker saw last.
  std::map<std::tuple<int, int>, std::size_t> sole;
  const std::vector<Touch>& touches = analysis.touches;
  for (std::size_t k = 0; k < touches.size(); ++k) {
    const Touch& t = touches[k];
    // This relies on touches being in frame order: a kick is alone when neither neighbour shares
    // its frame.
    const bool alone = (k == 0 || touches[k - 1].frame != t.frame) &&
                       (k + 1 == touches.size() || touches[k + 1].frame != t.frame);
    if (!alone || t.side != side || t.kind != TouchKind::kKick || t.frame < 1) continue;
    // The key is the time of the show line before the touch, which is the cycle the kicker wrote;
    // t.frame >= 1 keeps this index valid.
    const int seen = match.frames[static_cast<std::size_t>(t.frame) - 1].time;
    sole.emplace(std::make_tuple(t.unum, seen), static_cast<std::size_t>(t.frame));
  }

  KickAccuracy accuracy;
  // A decay of zero or less from the server settings falls back to 0.94.
  const double decay = match.server.ballDecay > 0 ? match.server.ballDecay : 0.94;
  // The right team's frame is the field's turned half a circle.
  const double flip = side == kRight ? -1.0 : 1.0;
  for (const TracedKick& k : match.kickTraces.kicks[side]) {
    const auto found = sole.find(std::make_tuple(k.unum, k.time));
    if (found == sole.end()) continue;
    const BallState& ball = match.frames[found->second].ball;
    // The show line's velocity has already decayed once, so dividing by the decay restores it:
    // 2.82 / 0.94 = 3.0. The flip turns the vector into the right team's own frame.
    const double vx = flip * ball.vx / decay;
    const double vy = flip * ball.vy / decay;
    const double speed = std::hypot(vx, vy);
    accuracy.speedErrors.push_back(std::fabs(speed - k.speed));
    if (k.speed >= kAimedSpeed) accuracy.directionErrors.push_back(angleBetween(degrees(std::atan2(vy, vx)), k.direction));
  }
  return accuracy;
}

double Mean(const std::vector<double>& values) {
  if (values.empty()) return 0.0;
  double sum = 0.0;
  for (const double v : values) sum += v;
  return sum / static_cast<double>(values.size());
}

double Percentile90(std::vector<double> values) {
  if (values.empty()) return 0.0;
  const std::size_t n = values.size();
  // For n = 10, rank is 9 and index is 8, the ninth smallest value; for n = 1, index is 0.
  // nth_element reorders only the copy.
  const std::size_t rank = static_cast<std::size_t>(std::ceil(0.9 * static_cast<double>(n)));
  const std::size_t index = rank == 0 ? 0 : rank - 1;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index), values.end());
  return values[index];
}

}  // namespace match_report
