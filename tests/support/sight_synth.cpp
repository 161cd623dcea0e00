/*
 * Builds the texts the server would send for a GroundTruth: sense_body, see and hear messages. The
 * agent and every object are first turned into the left team's frame, negating coordinates and
 * turning angles by 180 for the right side. Look keeps only objects in the view cone or close
 * behind, quantises their distances in log space, and uses the deterministic draws in chance() for
 * far detail, in the server's object order. FormatSee writes the objects out, and ParseSee reads
 * that text back into SeenObjects for checks.
 */
#include "tests/support/sight_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace testsupport {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kHalfLength = 52.5;
constexpr double kHalfWidth = 34.0;

double rad2deg(double r) { return r * 180.0 / kPi; }

// Into [-180, 180).
double normalize(double a) {
  // fmod keeps the sign of its dividend, so negative results are moved up: -190 gives -10, then
  // 350, then 170; 180 gives -180.
  a = std::fmod(a + 180.0, 360.0);
  if (a < 0.0) a += 360.0;
  return a - 180.0;
}

// Relative directions as the server leaves them: within [-180, 180], an
// object right behind at 180.
double relative(double a) {
  while (a > 180.0) a -= 360.0;
  while (a < -180.0) a += 360.0;
  // Unlike normalize, this keeps +180: 190 becomes -170, while 180 stays 180.
  return a;
}

// The server rounds with the current rounding mode (half to even) and keeps
// the sign of a zero, so "-0" can appear in its texts.
double quantize(double v, double q) { return std::nearbyint(v / q) * q; }

// Under the default rounding mode halves go to the even integer, so 2.5 becomes 2.
int roundDir(double deg) { return static_cast<int>(std::nearbyint(deg)); }

// Negation that never makes a negative zero: a resting object has the
// velocity (0, 0) in the server's frame too, and the body sense's direction
// of a zero velocity depends on the sign of its zeros.
double negate(double v) { return 0.0 - v; }

// Each flag's index is its position in this table; Look stores it in SeenObject::index and
// ParseSee finds it again by name, so the order must not change.
std::vector<FlagInfo> buildFlags() {
  std::vector<FlagInfo> t = {
      {"f c", 0, 0},           {"f c t", 0, -34},         {"f c b", 0, 34},
      {"f r t", 52.5, -34},    {"f l t", -52.5, -34},     {"f r b", 52.5, 34},
      {"f l b", -52.5, 34},    {"f g r b", 52.5, 7.01},   {"g r", 52.5, 0},
      {"f g r t", 52.5, -7.01}, {"f g l b", -52.5, 7.01}, {"g l", -52.5, 0},
      {"f g l t", -52.5, -7.01}, {"f p r b", 36, 20.16},  {"f p r c", 36, 0},
      {"f p r t", 36, -20.16}, {"f p l b", -36, 20.16},   {"f p l c", -36, 0},
      {"f p l t", -36, -20.16}, {"f t 0", 0, -39},
  };
  static const char* const kTop[] = {"f t r 10", "f t r 20", "f t r 30", "f t r 40", "f t r 50",
                                     "f t l 10", "f t l 20", "f t l 30", "f t l 40", "f t l 50"};
  static const char* const kBottom[] = {"f b r 10", "f b r 20", "f b r 30", "f b r 40", "f b r 50",
                                        "f b l 10", "f b l 20", "f b l 30", "f b l 40", "f b l 50"};
  // The first five names lie at positive x: i = 2 gives x = 30, i = 7 gives x = -30.
  for (int i = 0; i < 10; ++i) t.push_back({kTop[i], (i < 5 ? 1 : -1) * 10.0 * (i % 5 + 1), -39});
  t.push_back({"f b 0", 0, 39});
  for (int i = 0; i < 10; ++i) t.push_back({kBottom[i], (i < 5 ? 1 : -1) * 10.0 * (i % 5 + 1), 39});
  static const char* const kRight[] = {"f r 0", "f r t 10", "f r t 20", "f r t 30", "f r b 10", "f r b 20", "f r b 30"};
  static const char* const kLeft[] = {"f l 0", "f l t 10", "f l t 20", "f l t 30", "f l b 10", "f l b 20", "f l b 30"};
  static const double kSideY[] = {0, -10, -20, -30, 10, 20, 30};
  // The side flags share the y values of kSideY, at x = +57.5 on the right and -57.5 on the left.
  for (int i = 0; i < 7; ++i) t.push_back({kRight[i], 57.5, kSideY[i]});
  for (int i = 0; i < 7; ++i) t.push_back({kLeft[i], -57.5, kSideY[i]});
  return t;
}

// The scene turned into the server's (left team's) frame.
struct ServerView {
  double x, y, vx, vy, face;  // the agent; face = body + neck
};

// For the right side the position and velocity are negated and the face is turned by 180.
ServerView serverView(const SelfState& s) {
  ServerView v{s.x, s.y, s.vx, s.vy, normalize(s.body + s.neck)};
  if (s.side == 'r') {
    v.x = negate(v.x);
    v.y = negate(v.y);
    v.vx = negate(v.vx);
    v.vy = negate(v.vy);
    v.face = normalize(v.face + 180.0);
  }
  return v;
}

struct Turned {
  double x, y, vx, vy, body, neck, point_dir;
};

// Only the body and pointing directions turn by 180; the neck is relative to the body and stays
// unchanged.
Turned turned(char side, const PlayerState& p) {
  Turned t{p.x, p.y, p.vx, p.vy, p.body, p.neck, p.point_dir};
  if (side == 'r') {
    t.x = negate(t.x);
    t.y = negate(t.y);
    t.vx = negate(t.vx);
    t.vy = negate(t.vy);
    t.body = normalize(t.body + 180.0);
    t.point_dir = normalize(t.point_dir + 180.0);
  }
  return t;
}

// Distance and direction changes as the server computes them: the relative
// velocity projected on the line of sight (quantised relative to the
// distance) and across it (in degrees per cycle, to 0.1).
void changes(const ServerView& v, double ox, double oy, double ovx, double ovy, double true_dist,
             SeenObject* o) {
  o->has_change = true;
  // A zero distance gives zero changes instead of dividing by zero.
  if (true_dist <= 0.0) {
    o->dist_chg = 0.0;
    o->dir_chg = 0.0;
    return;
  }
  const double rx = ox - v.x, ry = oy - v.y;
  const double wx = ovx - v.vx, wy = ovy - v.vy;
  // The radial part of the relative velocity; dir_chg is the cross product over the squared
  // distance, in degrees.
  const double dist_chg = (wx * rx + wy * ry) / true_dist;
  const double dir_chg = rad2deg(wy * rx - wx * ry) / (true_dist * true_dist);
  // The radial speed is quantised as a share of the true distance, then scaled by the seen
  // distance: true distance 10 and radial speed 0.33 give 0.033, then 0.04, then 0.4 at a seen
  // 10.0.
  o->dist_chg = o->dist * quantize(dist_chg / true_dist, 0.02);
  // An exact zero becomes +0, because quantising -0 would keep its sign.
  o->dir_chg = dir_chg == 0.0 ? 0.0 : quantize(dir_chg, 0.1);
}

void appendNumber(std::string* out, double v) {
  char buf[32];
  // %g prints at most six significant digits and no trailing zeros.
  std::snprintf(buf, sizeof buf, " %g", v);
  *out += buf;
}

void appendInt(std::string* out, double v) {
  char buf[32];
  // The cast drops the fraction toward zero.
  std::snprintf(buf, sizeof buf, " %d", static_cast<int>(v));
  *out += buf;
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

const char* widthName(ViewWidth w) {
  switch (w) {
    case ViewWidth::kNarrow: return "narrow";
    case ViewWidth::kWide: return "wide";
    case ViewWidth::kNormal: break;
  }
  // kNormal, and any other value, prints "normal".
  return "normal";
}

}  // namespace

const std::vector<FlagInfo>& FlagTable() {
  // Built once on first use and shared after that.
  static const std::vector<FlagInfo> table = buildFlags();
  return table;
}

bool FlagPosition(const std::string& name, char side, double* x, double* y) {
  for (const FlagInfo& f : FlagTable()) {
    if (name == f.name) {
      *x = side == 'r' ? negate(f.x) : f.x;
      *y = side == 'r' ? negate(f.y) : f.y;
      return true;
    }
  }
  return false;
}

double ViewAngle(ViewWidth width, double visible_angle) {
  switch (width) {
    case ViewWidth::kNarrow: return visible_angle * 0.5;
    case ViewWidth::kWide: return visible_angle * 2.0;
    case ViewWidth::kNormal: break;
  }
  return visible_angle;
}

double QuantizeDistance(double dist, double step) {
  // The distance is rounded in log space and then to 0.1; the 1e-10 keeps the log of 0 finite.
  // Example: 10 with step 0.1 gives log 2.3026, 23 steps, exp(2.3) = 9.974, then 10.0.
  return quantize(std::exp(std::nearbyint(std::log(dist + 1e-10) / step) * step), 0.1);
}

SightSynth::SightSynth(SightParams params) : params_(std::move(params)), state_(params_.seed) {}

bool SightSynth::chance(double dist, double near_length, double far_length) {
  // The near bound is inclusive and the far bound exclusive; in between, far_detail decides.
  if (dist <= near_length) return true;
  if (dist >= far_length) return false;
  switch (params_.far_detail) {
    case FarDetail::kMost: return true;
    case FarDetail::kLeast: return false;
    case FarDetail::kServerChance: break;
  }
  // splitmix64: the same draws on every platform.
  state_ += 0x9E3779B97F4A7C15ull;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 53 bits scaled into [0, 1).
  const double u = static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
  // The chance falls linearly from 1 at near_length to 0 at far_length: near 20, far 40 and
  // distance 30 give one half. Each draw advances state_, so the order of calls in Look fixes
  // which objects get detail.
  return u < (far_length - dist) / (far_length - near_length);
}

std::vector<SeenObject> SightSynth::Look(const GroundTruth& truth) {
  std::vector<SeenObject> out;
  const SelfState& self = truth.self;
  const ServerView v = serverView(self);
  // The view angle for the current width, halved for each side of the face direction.
  const double half_cone = ViewAngle(self.view_width, params_.visible_angle) * 0.5;
  const bool high = self.view_quality == ViewQuality::kHigh;

  // Fills distance and direction; false when the object is neither in the
  // view cone nor felt close behind.
  auto place = [&](double ox, double oy, double step, SeenObject* o) {
    const double rx = ox - v.x, ry = oy - v.y;
    o->true_dist = std::hypot(rx, ry);
    const double dir = relative(rad2deg(std::atan2(ry, rx)) - v.face);
    // An object exactly on the cone's edge is outside it.
    const bool in_cone = std::fabs(dir) < half_cone;
    // A close object outside the cone still gets a distance and direction, but its name becomes
    // anonymous below.
    o->close = !in_cone && o->true_dist <= params_.visible_distance;
    if (!in_cone && !o->close) return false;
    o->dir = roundDir(dir);
    o->dist = QuantizeDistance(o->true_dist, step);
    // At low quality no distance is written.
    o->has_dist = high;
    return true;
  };

  const std::vector<FlagInfo>& flags = FlagTable();
  for (std::size_t i = 0; i < flags.size(); ++i) {
    SeenObject o;
    o.kind = flags[i].name[0] == 'g' ? SeenKind::kGoal : SeenKind::kFlag;
    o.index = static_cast<int>(i);
    if (!place(flags[i].x, flags[i].y, params_.quantize_step_l, &o)) continue;
    // Close objects lose their names and are written as "G" or "F".
    o.name = o.close ? (o.kind == SeenKind::kGoal ? "G" : "F") : flags[i].name;
    // Changes need high quality, an object outside the close zone and a successful draw; in
    // kServerChance mode each such check uses a draw.
    if (high && !o.close && chance(o.dist, params_.unum_far_length, params_.unum_too_far_length)) {
      changes(v, flags[i].x, flags[i].y, 0.0, 0.0, o.true_dist, &o);
    }
    out.push_back(o);
  }

  // A ball that is not on the pitch is left out of the sight.
  if (truth.ball.on_pitch) {
    double bx = truth.ball.x, by = truth.ball.y, bvx = truth.ball.vx, bvy = truth.ball.vy;
    if (self.side == 'r') {
      bx = negate(bx);
      by = negate(by);
      bvx = negate(bvx);
      bvy = negate(bvy);
    }
    SeenObject o;
    o.kind = SeenKind::kBall;
    if (place(bx, by, params_.quantize_step, &o)) {
      o.name.assign(1, o.close ? 'B' : 'b');
      if (high && !o.close && chance(o.dist, params_.unum_far_length, params_.unum_too_far_length)) {
        changes(v, bx, by, bvx, bvy, o.true_dist, &o);
      }
      out.push_back(o);
    }
  }

  // The server keeps its players left team first, each team by number.
  const char their_side = self.side == 'l' ? 'r' : 'l';
  std::vector<int> order(truth.players.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  auto serverSide = [&](int i) { return truth.players[i].ours ? self.side : their_side; };
  // The sort compares server sides, so the order is the same whichever side the agent plays.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    if (serverSide(a) != serverSide(b)) return serverSide(a) == 'l';
    return truth.players[a].unum < truth.players[b].unum;
  });
  for (int i : order) {
    const PlayerState& p = truth.players[i];
    const Turned t = turned(self.side, p);
    SeenObject o;
    o.kind = SeenKind::kPlayer;
    o.index = i;
    if (!place(t.x, t.y, params_.quantize_step, &o)) continue;
    // Close players get neither team, number nor changes.
    if (o.close) {
      o.name.assign(1, 'P');
      out.push_back(o);
      continue;
    }
    // The lots go by the quantised distance: a player 39.85 m away, seen at
    // 40.4, has been seen without its team.
    const bool show_unum = chance(o.dist, params_.unum_far_length, params_.unum_too_far_length);
    // A shown number implies a shown team; the team draw is taken only when the number draw fails.
    const bool show_team = show_unum || chance(o.dist, params_.team_far_length, params_.team_too_far_length);
    std::string name(1, 'p');
    if (show_team) {
      o.team = serverSide(i) == 'l' ? params_.left_team : params_.right_team;
      name.append(" ").append(quoted(o.team));
    }
    if (show_unum) {
      o.unum = p.unum;
      o.goalie = p.goalie;
      name.append(" ").append(std::to_string(p.unum));
      if (p.goalie) name.append(" goalie");
    }
    o.name = std::move(name);
    // At low quality a player keeps only its name and direction.
    if (high) {
      if (show_unum) {
        changes(v, t.x, t.y, t.vx, t.vy, o.true_dist, &o);
        o.has_facing = true;
        // Body and head directions are taken relative to the agent's face, in the server frame.
        o.body_dir = roundDir(relative(t.body - v.face));
        o.head_dir = roundDir(relative(t.body + t.neck - v.face));
      }
      if (p.pointing) {
        o.has_arm = true;
        o.arm_dir = roundDir(relative(t.point_dir - v.face));
      }
      // Tackling is shown only at high quality, whether or not the number is.
      o.tackling = p.tackling;
    }
    out.push_back(o);
  }

  // The one line that the view direction crosses first.
  static const char* const kLineNames[] = {"l l", "l r", "l t", "l b"};
  // A unit vector along the face, so the ray parameter below is the distance along it.
  const double dx = std::cos(v.face * kPi / 180.0), dy = std::sin(v.face * kPi / 180.0);
  int best = -1;
  double best_t = 0.0;
  for (int l = 0; l < 4; ++l) {
    const bool vertical = l < 2;
    // Index 0 is the left line at x = -kHalfLength, 1 the right, 2 the top at y = -kHalfWidth, 3
    // the bottom.
    const double c = vertical ? (l == 0 ? -kHalfLength : kHalfLength) : (l == 2 ? -kHalfWidth : kHalfWidth);
    const double comp = vertical ? dx : dy;
    if (std::fabs(comp) < 1e-12) continue;
    const double t = (c - (vertical ? v.x : v.y)) / comp;
    // Lines behind the agent, or parallel to the face direction, are skipped.
    if (t <= 0.0) continue;
    if (best < 0 || t < best_t) {
      best = l;
      best_t = t;
    }
  }
  if (best >= 0) {
    SeenObject o;
    o.kind = SeenKind::kLine;
    o.index = best;
    o.name = kLineNames[best];
    o.true_dist = best_t;
    // The angle between the line and the view direction, within (-90, 90].
    double rel = normalize((best < 2 ? 90.0 : 0.0) - v.face);
    while (rel > 90.0) rel -= 180.0;
    while (rel <= -90.0) rel += 180.0;
    // Example: facing 10 toward the right line gives 90 - 10 = 80.
    o.dir = roundDir(rel);
    if (high) {
      o.has_dist = true;
      // At low quality the line has a direction only.
      o.dist = QuantizeDistance(best_t, params_.quantize_step_l);
    }
    out.push_back(o);
  }
  return out;
}

std::string SightSynth::See(const GroundTruth& truth) { return FormatSee(truth.cycle, Look(truth)); }

// Fields go in the order distance, direction, changes, facing, arm, tackle, which is the order
// ParseSee assigns by count.
std::string FormatSeen(const SeenObject& o) {
  std::string s = "((" + o.name + ")";
  if (o.has_dist) appendNumber(&s, o.dist);
  appendInt(&s, o.dir);
  if (o.has_change) {
    appendNumber(&s, o.dist_chg);
    appendNumber(&s, o.dir_chg);
  }
  if (o.has_facing) {
    appendInt(&s, o.body_dir);
    appendInt(&s, o.head_dir);
  }
  if (o.has_arm) appendInt(&s, o.arm_dir);
  if (o.tackling) s += " t";
  s += ")";
  return s;
}

std::string FormatSee(int cycle, const std::vector<SeenObject>& objects) {
  std::string s = "(see " + std::to_string(cycle);
  for (const SeenObject& o : objects) s.append(" ").append(FormatSeen(o));
  s += ")";
  return s;
}

// Reads back only the layout FormatSee writes; on a false result objects may already hold the
// objects parsed so far.
bool ParseSee(const std::string& text, int* cycle, std::vector<SeenObject>* objects) {
  objects->clear();
  if (text.compare(0, 5, "(see ") != 0) return false;
  const char* p = text.c_str() + 5;
  char* end = nullptr;
  *cycle = static_cast<int>(std::strtol(p, &end, 10));
  // A missing cycle number fails the parse.
  if (end == p) return false;
  p = end;
  for (;;) {
    while (*p == ' ') ++p;
    // The loop ends at ')' or at the end of the text; no closing bracket is required.
    if (*p == ')' || *p == '\0') break;
    if (p[0] != '(' || p[1] != '(') return false;
    p += 2;
    // The name runs to the first ')', so a name cannot contain one.
    const char* name_end = std::strchr(p, ')');
    if (name_end == nullptr) return false;
    SeenObject o;
    o.name.assign(p, name_end);
    p = name_end + 1;
    double n[8];
    int count = 0;
    for (;;) {
      while (*p == ' ') ++p;
      if (*p == ')') break;
      // A lone "t" marks tackling and is not counted as a number.
      if (*p == 't' && (p[1] == ')' || p[1] == ' ')) {
        o.tackling = true;
        ++p;
        continue;
      }
      // More than eight numbers fail the parse.
      if (count == 8) return false;
      n[count] = std::strtod(p, &end);
      if (end == p) return false;
      ++count;
      p = end;
    }
    ++p;
    // An object without a direction fails the parse.
    if (count == 0) return false;
    const char first = o.name.empty() ? '?' : o.name[0];
    // An upper-case first letter marks a close object.
    o.close = first >= 'A' && first <= 'Z';
    switch (first) {
      case 'f': case 'F': o.kind = SeenKind::kFlag; break;
      case 'g': case 'G': o.kind = SeenKind::kGoal; break;
      case 'b': case 'B': o.kind = SeenKind::kBall; break;
      case 'p': case 'P': o.kind = SeenKind::kPlayer; break;
      // Only a lower-case 'l' is a line; there is no close form.
      case 'l': o.kind = SeenKind::kLine; break;
      default: return false;
    }
    if (o.kind == SeenKind::kPlayer && !o.close) {
      const std::size_t q1 = o.name.find('"');
      const std::size_t q2 = q1 == std::string::npos ? q1 : o.name.find('"', q1 + 1);
      if (q1 != std::string::npos && q2 != std::string::npos) {
        o.team = o.name.substr(q1 + 1, q2 - q1 - 1);
        // The number is read after the closing quote; when none follows it is 0.
        o.unum = std::atoi(o.name.c_str() + q2 + 1);
        o.goalie = o.name.find("goalie", q2) != std::string::npos;
      }
    }
    if (o.kind == SeenKind::kFlag || o.kind == SeenKind::kGoal) {
      for (std::size_t i = 0; i < FlagTable().size(); ++i) {
        // A name that is not in the table leaves the default index.
        if (o.name == FlagTable()[i].name) o.index = static_cast<int>(i);
      }
    }
    if (o.kind == SeenKind::kLine && o.name.size() == 3) {
      static const char kLineLetters[] = "lrtb";
      for (int l = 0; l < 4; ++l) {
        // The third letter gives the index: "l r" is 1.
        if (o.name[2] == kLineLetters[l]) o.index = l;
      }
    }
    // The count fixes the fields: 1 is direction only; 2 adds distance; 3 and 5 add an arm; 4 adds
    // changes; 6 and 7 add facing; with 8 the last two numbers are ignored.
    if (count == 1) {
      o.dir = n[0];
    } else {
      o.has_dist = true;
      o.dist = n[0];
      o.dir = n[1];
      o.has_change = count >= 4;
      o.has_facing = count >= 6;
      o.has_arm = count == 3 || count == 5 || count == 7;
      if (o.has_change) {
        o.dist_chg = n[2];
        o.dir_chg = n[3];
      }
      if (o.has_facing) {
        o.body_dir = n[4];
        o.head_dir = n[5];
      }
      if (o.has_arm) o.arm_dir = n[count - 1];
    }
    objects->push_back(o);
  }
  return true;
}

std::string SenseBody(const GroundTruth& truth) {
  const SelfState& s = truth.self;
  const ServerView v = serverView(s);
  const BodyCounters& c = s.counters;
  // The speed comes from the unturned velocity, which mirroring does not change; its direction
  // comes from the server frame.
  const double amount = quantize(std::hypot(s.vx, s.vy), 0.01);
  // The cast truncates toward zero: -12.7 becomes -12.
  const int speed_dir = static_cast<int>(relative(rad2deg(std::atan2(v.vy, v.vx)) - v.face));
  std::string focus = "none";
  // A focus_side of 0 means no focus and prints "none".
  if (c.focus_side != 0) focus = std::string(1, c.focus_side) + " " + std::to_string(c.focus_unum);
  char buf[768];
  // Output longer than the buffer would be cut off by snprintf.
  std::snprintf(buf, sizeof buf,
                "(sense_body %d (view_mode %s %s) (stamina %g %g) (speed %g %d) (head_angle %d) (kick %d) "
                "(dash %d) (turn %d) (say %d) (turn_neck %d) (catch %d) (move %d) (change_view %d) "
                "(arm (movable %d) (expires %d) (target %d %d) (count %d)) (focus (target %s) (count %d)) "
                "(tackle (expires %d) (count %d)))",
                truth.cycle, s.view_quality == ViewQuality::kHigh ? "high" : "low", widthName(s.view_width),
                c.stamina, c.effort, amount, speed_dir, static_cast<int>(s.neck), c.kick, c.dash, c.turn, c.say,
                c.turn_neck, c.catch_count, c.move, c.change_view, c.arm_movable, c.arm_expires, c.arm_target_dist,
                c.arm_target_dir, c.arm_count, focus.c_str(), c.focus_count, c.tackle_expires, c.tackle_count);
  return buf;
}

std::string HearReferee(int cycle, const std::string& mode) {
  return "(hear " + std::to_string(cycle) + " referee " + mode + ")";
}

std::string HearSelf(int cycle, const std::string& message) {
  return "(hear " + std::to_string(cycle) + " self " + quoted(message) + ")";
}

std::string HearPlayer(const GroundTruth& truth, int speaker, const std::string& message) {
  // A speaker outside the players gives an empty string.
  if (speaker < 0 || speaker >= static_cast<int>(truth.players.size())) return {};
  const PlayerState& p = truth.players[speaker];
  // The direction is taken from the unturned positions, relative to the body alone without the
  // neck, and truncated.
  const double dir = relative(rad2deg(std::atan2(p.y - truth.self.y, p.x - truth.self.x)) - truth.self.body);
  std::string s = "(hear " + std::to_string(truth.cycle) + " " + std::to_string(static_cast<int>(dir));
  // A team-mate is heard with its number; an opponent is heard only as "opp".
  s += p.ours ? " our " + std::to_string(p.unum) : std::string(" opp");
  return s + " " + quoted(message) + ")";
}

std::string HearCoach(int cycle, char side, const std::string& message) {
  // Side 'r' names the right coach; any other value names the left one.
  return "(hear " + std::to_string(cycle) + (side == 'r' ? " online_coach_right" : " online_coach_left") +
         " (freeform " + quoted(message) + "))";
}

}  // namespace testsupport
