/*
 * Loads the defensive and offensive formation nets from a directory, evaluates them for every
 * 4-3-3 role at four fixed ball spots, and writes an SVG grid with the defence row on top and the
 * attack row below, one panel per spot. Each panel draws a pitch. On it, the net's point for each
 * player is a filled numbered disc and the nettargets point is a grey ring, so the fit can be
 * judged by eye. netPoint and targetPoint apply the same clamping and flank choice, so their two
 * marks are comparable. All text accumulates in one string through add and is written once at the
 * end.
 */
#include "tools/trainer/formation_svg.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "learning/bpn.h"
#include "runtime/field_param.h"
#include "tools/trainer/net_targets.h"

namespace {

using nettargets::kHalfLength;
using nettargets::kHalfWidth;

struct Point {
  double x, y;
};

// A formation point the way the player reads the nets: the defensive net
// sees the ball clamped to the pitch, both see it in the frame of its side,
// and the side input grows toward the ball's flank. A ball exactly on the
// middle line counts as the side y >= 0 for both the input and the mirror.
Point netPoint(BPN& net, bool offensive, double attackness, double leftness, double bx, double by) {
  if (!offensive) {
    bx = std::clamp(bx, -kHalfLength, kHalfLength);
    by = std::clamp(by, -kHalfWidth, kHalfWidth);
  }
  // Leftness counts directly when the ball is on the negative-y flank and as its complement
  // otherwise. For example, leftness 0.2 gives 0.2 with the ball at y = -22 and 0.8 at y = 6.
  const double side = by < 0 ? leftness : 1.0 - leftness;
  const double mirror = by < 0 ? -1.0 : 1.0;
  // The second input is |y| / W for the defensive net and -|y| / W for the offensive one, the same
  // signs the trainer's catalogue draws for those nets.
  const double in[4] = {bx / kHalfLength, (offensive ? -1.0 : 1.0) * std::fabs(by) / kHalfWidth, attackness, side};
  double out[2] = {0.0, 0.0};
  net.SimulateNet(in, 4, out, 2);
  // The offensive net's frame has the ball's side at negative y.
  return {out[0] * kHalfLength, (offensive ? -mirror : mirror) * out[1] * kHalfWidth};
}

// Applies the same clamp and flank choice as netPoint, takes the target at |y|, and then restores
// the ball's flank by the sign of its y only.
Point targetPoint(bool offensive, double attackness, double leftness, double bx, double by) {
  if (!offensive) {
    bx = std::clamp(bx, -kHalfLength, kHalfLength);
    by = std::clamp(by, -kHalfWidth, kHalfWidth);
  }
  const double side = by < 0 ? leftness : 1.0 - leftness;
  const auto p = offensive ? nettargets::OffensivePoint(bx, std::fabs(by), attackness, side)
                           : nettargets::DefensivePoint(bx, std::fabs(by), attackness, side);
  return {p.x, (by < 0 ? -1.0 : 1.0) * p.y};
}

constexpr double kScale = 4.0;  // pixels per metre
constexpr double kMargin = 16.0;
constexpr double kTitle = 18.0;
// The pitch of 105 by 68 m at 4 px per metre plus margins and title gives panels of 452 by 322 px.
constexpr double kPanelWidth = 105.0 * kScale + 2 * kMargin;
constexpr double kPanelHeight = 68.0 * kScale + 2 * kMargin + kTitle;

struct BallSpot {
  double x, y;
};
// One ball spot per column, in metres, with the own goal at negative x.
const BallSpot kBalls[] = {{-38, -22}, {-8, 6}, {18, -25}, {40, 12}};
constexpr int kNumBalls = sizeof kBalls / sizeof kBalls[0];

// Appends printf-formatted text.
void add(std::string& out, const char* format, ...) {
  // vsnprintf cuts off text beyond 511 characters, so every single element must fit in this
  // buffer.
  char buf[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  out += buf;
}

struct Panel {
  double left, top;
  // Maps x from [-52.5, 52.5] into the panel; for example, x = 0 lands at left + 16 + 210.
  double px(double x) const { return left + kMargin + (x + 52.5) * kScale; }
  // y grows to the right of the attacking direction, downward on the page.
  double py(double y) const { return top + kTitle + kMargin + (y + 34.0) * kScale; }
};

void drawPitch(std::string& out, const Panel& p) {
  add(out, "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"#4a8f3c\" stroke=\"white\"/>\n",
      p.px(-52.5), p.py(-34), 105 * kScale, 68 * kScale);
  add(out, "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"white\"/>\n", p.px(0), p.py(-34),
      p.px(0), p.py(34));
  add(out, "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\" fill=\"none\" stroke=\"white\"/>\n", p.px(0), p.py(0),
      9.15 * kScale);
  for (double side : {-1.0, 1.0}) {
    const double line = side * 52.5;
    // The box rectangle must start at its smaller x for a positive width: the goal line on the
    // left side, the box edge at x = 36 on the right.
    const double box = side * (52.5 - 16.5);
    add(out, "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"none\" stroke=\"white\"/>\n",
        p.px(side < 0 ? line : box), p.py(-20.16), 16.5 * kScale, 40.32 * kScale);
    add(out, "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"white\" stroke-width=\"4\"/>\n",
        p.px(line), p.py(-7.01), p.px(line), p.py(7.01));
  }
}

void drawPanel(std::string& out, const Panel& p, BPN& net, bool offensive, const BallSpot& ball) {
  add(out, "<text x=\"%.1f\" y=\"%.1f\" font-size=\"13\">%s, ball at (%.0f, %.0f)</text>\n", p.left + kMargin,
      p.top + 13, offensive ? "attack (own ball)" : "defence (their ball)", ball.x, ball.y);
  drawPitch(out, p);
  const char* colour = offensive ? "#c0392b" : "#1f4e9c";
  for (int i = 0; i < FieldParam::kPlayers; ++i) {
    const double a = FieldParam::FP_attackness433[i];
    const double l = FieldParam::FP_leftness433[i];
    const Point got = netPoint(net, offensive, a, l, ball.x, ball.y);
    const Point want = targetPoint(offensive, a, l, ball.x, ball.y);
    add(out, "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"6\" fill=\"none\" stroke=\"#dddddd\"/>\n", p.px(want.x),
        p.py(want.y));
    add(out, "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"6\" fill=\"%s\"/>\n", p.px(got.x), p.py(got.y), colour);
    add(out, "<text x=\"%.1f\" y=\"%.1f\" font-size=\"8\" fill=\"white\" text-anchor=\"middle\">%d</text>\n",
        p.px(got.x), p.py(got.y) + 3, i + 1);
  }
  add(out, "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"3.5\" fill=\"white\" stroke=\"black\"/>\n", p.px(ball.x),
      p.py(ball.y));
}

}  // namespace

bool WriteFormationPicture(const std::string& dir, const std::string& svg_path) {
  BPN defense, offense;
  if (!defense.RestoreNet((dir + "/FMDefenseweight").c_str()) ||
      !offense.RestoreNet((dir + "/FMOffenseweight").c_str())) {
    return false;
  }
  std::string out;
  const double width = kNumBalls * kPanelWidth;
  // Two panel rows plus a 40 px strip for the caption, whose baseline sits 14 px above the bottom.
  const double height = 2 * kPanelHeight + 40;
  add(out, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" font-family=\"sans-serif\">\n",
      width, height);
  // %% prints a literal percent sign through add's format.
  add(out, "<rect width=\"100%%\" height=\"100%%\" fill=\"white\"/>\n");
  add(out,
      "<text x=\"%.1f\" y=\"%.1f\" font-size=\"13\">4-3-3 formation points from the trained nets (filled, "
      "numbered) and from their targets (grey rings); own goal on the left, the ball white.</text>\n",
      kMargin, height - 14);
  for (int row = 0; row < 2; ++row) {
    // Row 0 uses the defensive net and row 1 the offensive one, matching the offensive flag passed
    // as row == 1.
    BPN& net = row == 0 ? defense : offense;
    for (int col = 0; col < kNumBalls; ++col) {
      drawPanel(out, Panel{col * kPanelWidth, row * kPanelHeight}, net, row == 1, kBalls[col]);
    }
  }
  out += "</svg>\n";
  std::FILE* f = std::fopen(svg_path.c_str(), "w");
  if (f == nullptr) return false;
  const bool wrote = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  return std::fclose(f) == 0 && wrote;
}
