/*
 * Writes the match as one SVG document: a title with the team names and the score, then one panel
 * per half, stacked vertically. Each panel is a group translated so that the field's centre is its
 * origin, in metres. Within it the field, the ball path and the players are drawn in that order,
 * so players sit on top. Only frames whose mode is play_on and whose time falls in the panel's
 * half, as Match::halfOf decides it, feed the path and the players. Every number goes through num
 * and every team name through escaped.
 */
#include "tools/match_report/match_svg.h"

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <ostream>
#include <string_view>

namespace match_report {

namespace {

// The picture is drawn in metres; the field's centre is the origin of each
// half's panel.
constexpr double kMargin = 5.0;
// Standard pitch size, used only for drawing; the goal mouth comes from the server facts instead.
constexpr double kFieldLength = 105.0, kFieldWidth = 68.0;
constexpr double kPanelWidth = kFieldLength + 2 * kMargin;
constexpr double kPanelHeight = kFieldWidth + 2 * kMargin;
constexpr double kTitleHeight = 8.0, kCaptionHeight = 4.0;
// Scales only the width and height attributes; the viewBox stays in metres, so 115 by 172 metres
// become 920 by 1376 pixels.
constexpr double kPixelsPerMetre = 8.0;
// Longer ball steps are placements, not flight: the path breaks there.
constexpr double kLongestBallStep = 4.0;
// Indexed by Side: the left team's colour first, the right team's second.
constexpr std::array<const char*, 2> kColours = {"#f2c200", "#e0393e"};

// Fixed notation with two decimals, so 52.5 becomes "52.50"; when to_chars fails, for instance on
// a value too long for 32 characters, "0" is written so the attribute stays numeric.
std::string num(double v) {
  std::array<char, 32> buf{};
  const auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, 2);
  return ec == std::errc() ? std::string(buf.data(), end) : std::string("0");
}

// Makes text fit XML content and quoted attributes: the five XML special characters become
// entities, and control characters and DEL become '?'. Where char is signed, bytes above 127 are
// negative and become '?' as well.
std::string escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += (c >= ' ' && c != 0x7f) ? c : '?';
    }
  }
  return out;
}

// Falls back to "left" or "right" when the log gave no name, so the title never has an empty slot.
std::string teamName(const Match& m, Side s) {
  return m.teamNames[s].empty() ? std::string(s == kLeft ? "left" : "right") : m.teamNames[s];
}

// Running sums for the mean and standard deviation of a set of points; the means divide by n, so
// callers must check n first, as drawPlayers does.
struct Spread {
  double n = 0, sx = 0, sy = 0, sxx = 0, syy = 0;
  void add(double x, double y) {
    n += 1;
    sx += x;
    sy += y;
    sxx += x * x;
    syy += y * y;
  }
  double meanX() const { return sx / n; }
  double meanY() const { return sy / n; }
  // Population deviation from the mean of squares minus the squared mean; the max with 0 stops
  // rounding from taking the root of a small negative, as with a player who never moves.
  double sdX() const { return std::sqrt(std::max(0.0, sxx / n - meanX() * meanX())); }
  double sdY() const { return std::sqrt(std::max(0.0, syy / n - meanY() * meanY())); }
};

void drawField(std::ostream& out, const Match& m) {
  const double hl = kFieldLength / 2, hw = kFieldWidth / 2, goal = m.server.goalWidth / 2;
  out << "<rect x='" << num(-hl - kMargin) << "' y='" << num(-hw - kMargin) << "' width='" << num(kPanelWidth)
      << "' height='" << num(kPanelHeight) << "' fill='#2f6b2f'/>\n";
  out << "<g fill='none' stroke='#ffffff' stroke-width='0.15' stroke-opacity='0.8'>\n";
  out << "<rect x='" << num(-hl) << "' y='" << num(-hw) << "' width='" << num(kFieldLength) << "' height='"
      << num(kFieldWidth) << "'/>\n";
  out << "<line x1='0' y1='" << num(-hw) << "' x2='0' y2='" << num(hw) << "'/>\n";
  out << "<circle cx='0' cy='0' r='9.15'/>\n";
  // The same boxes and goal are drawn at each end: at dir -1 they extend rightwards from the left
  // goal line, at dir 1 leftwards from the right one.
  for (double dir : {-1.0, 1.0}) {
    const double line = dir * hl;
    const auto box = [&](double depth, double halfWidth) {
      out << "<rect x='" << num(dir < 0 ? line : line - depth) << "' y='" << num(-halfWidth) << "' width='"
          << num(depth) << "' height='" << num(2 * halfWidth) << "'/>\n";
    };
    box(16.5, 20.16);
    box(5.5, 9.16);
    // The goal lies outside the goal line, 2.44 m deep, and its width is the server's goalWidth:
    // 14.02 gives y from -7.01 to 7.01.
    out << "<rect x='" << num(dir < 0 ? line - 2.44 : line) << "' y='" << num(-goal) << "' width='2.44' height='"
        << num(2 * goal) << "'/>\n";
  }
  out << "</g>\n";
}

// A polyline ends when play stops, when the half changes, or when the ball moves more than
// kLongestBallStep between consecutive frames.
void drawBallPath(std::ostream& out, const Match& m, int half) {
  out << "<g fill='none' stroke='#ffffff' stroke-width='0.12' stroke-opacity='0.45'>\n";
  bool open = false;
  const BallState* last = nullptr;
  for (const Frame& f : m.frames) {
    const bool inPlay = m.isPlayOn(f.mode) && m.halfOf(f.time) == half;
    // last is updated for every frame, whatever its mode or half, so the step is measured against
    // the previous frame of the log; a ball moved 10 m in one frame breaks the line even when both
    // frames are play_on.
    const bool jump = last != nullptr && std::hypot(f.ball.x - last->x, f.ball.y - last->y) > kLongestBallStep;
    // Closing before the point is written makes a jump frame the first point of a new polyline.
    if (open && (!inPlay || jump)) {
      out << "'/>\n";
      open = false;
    }
    if (inPlay) {
      out << (open ? " " : "<polyline points='") << num(f.ball.x) << ',' << num(f.ball.y);
      open = true;
    }
    last = &f.ball;
  }
  if (open) out << "'/>\n";
  out << "</g>\n";
}

void drawPlayers(std::ostream& out, const Match& m, int half) {
  std::array<std::array<Spread, kTeamSize>, 2> spread{};
  for (const Frame& f : m.frames) {
    // Positions are taken only from present players, so disconnected players' zero states do not
    // pull the mean toward the centre.
    if (!m.isPlayOn(f.mode) || m.halfOf(f.time) != half) continue;
    for (Side s : kSides)
      for (int unum = 1; unum <= kTeamSize; ++unum)
        if (f.player(s, unum).present) spread[s][unum - 1].add(f.player(s, unum).x, f.player(s, unum).y);
  }
  for (Side s : kSides) {
    for (int unum = 1; unum <= kTeamSize; ++unum) {
      const Spread& p = spread[s][unum - 1];
      // A player never present during play in this half is left out, which also keeps meanX from
      // dividing by zero.
      if (p.n == 0) continue;
      // Radii are at least 0.3 m, so a player who barely moved still shows an ellipse.
      out << "<ellipse cx='" << num(p.meanX()) << "' cy='" << num(p.meanY()) << "' rx='"
          << num(std::max(0.3, p.sdX())) << "' ry='" << num(std::max(0.3, p.sdY())) << "' fill='" << kColours[s]
          << "' fill-opacity='0.18' stroke='" << kColours[s] << "' stroke-width='0.1'/>\n";
      out << "<circle cx='" << num(p.meanX()) << "' cy='" << num(p.meanY()) << "' r='1.1' fill='" << kColours[s]
          << "' stroke='#000000' stroke-width='0.1'/>\n";
      out << "<text x='" << num(p.meanX()) << "' y='" << num(p.meanY() + 0.45)
          << "' font-size='1.3' text-anchor='middle'>" << unum << "</text>\n";
    }
  }
}

}  // namespace

void WriteSvg(std::ostream& out, const Match& m) {
  // The title plus two blocks of caption and panel: 8 + 2 × (4 + 78) = 172 metres.
  const double height = kTitleHeight + 2 * (kCaptionHeight + kPanelHeight);
  out << "<?xml version='1.0' encoding='UTF-8'?>\n"
      << "<svg xmlns='http://www.w3.org/2000/svg' width='" << num(kPanelWidth * kPixelsPerMetre) << "' height='"
      << num(height * kPixelsPerMetre) << "' viewBox='0 0 " << num(kPanelWidth) << ' ' << num(height)
      << "' font-family='sans-serif'>\n";
  out << "<rect width='100%' height='100%' fill='#ffffff'/>\n";
  out << "<text x='" << num(kPanelWidth / 2) << "' y='5.5' font-size='3.5' text-anchor='middle'>"
      << "<tspan fill='" << kColours[kLeft] << "'>&#9632;</tspan> " << escaped(teamName(m, kLeft)) << ' '
      << m.goals[kLeft] << " - " << m.goals[kRight] << ' ' << escaped(teamName(m, kRight)) << " <tspan fill='"
      << kColours[kRight] << "'>&#9632;</tspan></text>\n";
  // With a half of 3000 cycles and a last cycle of 6000, the captions read "cycles 1-3000" and
  // "cycles 3001-6000"; lastCycle is 0 when there are no frames.
  const int half = m.halfCycles();
  for (int h = 0; h < 2; ++h) {
    const double top = kTitleHeight + h * (kCaptionHeight + kPanelHeight);
    out << "<text x='1' y='" << num(top + 3) << "' font-size='2.2'>"
        << (h == 0 ? "First half, cycles 1-" + std::to_string(half)
                   : "Second half, cycles " + std::to_string(half + 1) + "-" + std::to_string(m.lastCycle()))
        << ": mean position in play, one standard deviation, ball path</text>\n";
    // Moves the origin to the middle of the panel below its caption: x 57.5, and y top plus 4 plus
    // 39.
    out << "<g transform='translate(" << num(kPanelWidth / 2) << ',' << num(top + kCaptionHeight + kPanelHeight / 2)
        << ")'>\n";
    drawField(out, m);
    drawBallPath(out, m, h);
    drawPlayers(out, m, h);
    out << "</g>\n";
  }
  out << "</svg>\n";
}

bool WriteSvgFile(const std::string& path, const Match& match) {
  std::ofstream out(path);
  if (!out) return false;
  WriteSvg(out, match);
  // The stream's state after the flush is returned, so a failure while writing, such as a full
  // disk, gives false, not only a failure to open.
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace match_report
