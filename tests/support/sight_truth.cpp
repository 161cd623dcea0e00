/*
 * Reads a recorded sight-truth file in one pass, keeping message lines and truth lines in file
 * order. Each cycle-stamped message is paired with the latest block above it that has the same
 * cycle. ToGroundTruth then turns a block into the synthesiser's GroundTruth. ReadViewMode gives
 * it the width and quality taken from a recorded body sense.
 */
#include "tests/support/sight_truth.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

namespace testsupport {

namespace {

// The cycle stamp of the messages that carry one.
int messageCycle(const std::string& text) {
  // Only these four kinds carry a cycle right after the keyword; "(init" and every other message
  // yields -1.
  static const char* const kStamped[] = {"(see ", "(sense_body ", "(hear ", "(score "};
  for (const char* prefix : kStamped) {
    const std::size_t n = std::strlen(prefix);
    if (text.compare(0, n, prefix) == 0) {
      char* end = nullptr;
      const long c = std::strtol(text.c_str() + n, &end, 10);
      // The end check rejects a prefix with no digits after it, so "(see x" gives -1 rather than
      // cycle 0.
      if (end != text.c_str() + n) return static_cast<int>(c);
    }
  }
  return -1;
}

bool fail(std::string* error, int line_no, const std::string& what) {
  if (error != nullptr) *error = "line " + std::to_string(line_no) + ": " + what;
  return false;
}

}  // namespace

bool LoadSightTruth(const std::string& path, SightTruthRecording* out, std::string* error) {
  *out = SightTruthRecording();
  std::ifstream in(path);
  if (!in) return fail(error, 0, "cannot open " + path);
  std::string line;
  int line_no = 0;
  int last_block = -1;
  while (std::getline(in, line)) {
    ++line_no;
    if (line.empty()) continue;
    if (line.compare(0, 4, "msg ") == 0) {
      RecordedMessage m;
      char* end = nullptr;
      m.ms = static_cast<int>(std::strtol(line.c_str() + 4, &end, 10));
      if (end == line.c_str() + 4 || *end != ' ') return fail(error, line_no, "bad msg line");
      m.text = end + 1;
      m.cycle = messageCycle(m.text);
      // last_block is the most recent self block, so when several blocks share a frozen cycle T,
      // each message pairs with the block just above it.
      if (m.cycle >= 0 && last_block >= 0 && out->blocks[last_block].cycle == m.cycle) m.truth = last_block;
      // In "(init l 2 ...", the side sits at offset 6 and the number starts at offset 8; the size
      // check keeps both reads inside the text.
      if (m.text.compare(0, 6, "(init ") == 0 && m.text.size() > 8) {
        out->side = m.text[6];
        out->unum = std::atoi(m.text.c_str() + 8);
      }
      out->messages.push_back(std::move(m));
      continue;
    }
    std::istringstream words(line);
    std::string tag, kind;
    int cycle = 0;
    words >> tag >> cycle >> kind;
    if (tag != "truth") return fail(error, line_no, "unknown line");
    if (kind == "self") {
      TruthBlock b;
      b.cycle = cycle;
      // The count of messages read so far is the index of the next message.
      b.first_message = static_cast<int>(out->messages.size());
      std::string ball_word;
      words >> b.self.x >> b.self.y >> b.self.body >> b.self.neck >> b.self.vx >> b.self.vy >> ball_word >> b.ball.x >>
          b.ball.y >> b.ball.vx >> b.ball.vy;
      if (!words || ball_word != "ball") return fail(error, line_no, "bad self line");
      out->blocks.push_back(std::move(b));
      last_block = static_cast<int>(out->blocks.size()) - 1;
    } else if (kind == "player") {
      if (last_block < 0 || out->blocks[last_block].cycle != cycle) return fail(error, line_no, "player without self");
      TruthPlayer p;
      std::string team;
      words >> team >> p.unum >> p.x >> p.y >> p.body >> p.vx >> p.vy;
      if (!words || (team != "our" && team != "opp")) return fail(error, line_no, "bad player line");
      p.ours = team == "our";
      out->blocks[last_block].players.push_back(p);
    } else {
      return fail(error, line_no, "unknown truth line");
    }
  }
  // Without an init reply the side is unknown; line_no is then the last line read.
  if (out->side != 'l' && out->side != 'r') return fail(error, line_no, "no init reply");
  return true;
}

GroundTruth ToGroundTruth(const SightTruthRecording& rec, const TruthBlock& block, ViewWidth width,
                          ViewQuality quality) {
  GroundTruth g;
  g.cycle = block.cycle;
  g.self.side = rec.side;
  g.self.unum = rec.unum;
  g.self.x = block.self.x;
  g.self.y = block.self.y;
  g.self.body = block.self.body;
  g.self.neck = block.self.neck;
  g.self.vx = block.self.vx;
  g.self.vy = block.self.vy;
  g.self.view_width = width;
  g.self.view_quality = quality;
  g.ball = {true, block.ball.x, block.ball.y, block.ball.vx, block.ball.vy};
  for (const TruthPlayer& t : block.players) {
    PlayerState p;
    p.ours = t.ours;
    p.unum = t.unum;
    p.x = t.x;
    p.y = t.y;
    p.vx = t.vx;
    p.vy = t.vy;
    p.body = t.body;
    // Neck angles stay 0, as they are not logged.
    p.goalie = t.unum == 1;
    g.players.push_back(p);
  }
  return g;
}

bool ReadViewMode(const std::string& sense_body, ViewWidth* width, ViewQuality* quality) {
  const std::size_t at = sense_body.find("(view_mode ");
  if (at == std::string::npos) return false;
  char q[8] = {0}, w[8] = {0};
  // %7[a-z] stops at the closing parenthesis, so "(view_mode high normal)" gives "high" and
  // "normal"; any quality but "low" counts as high and any unknown width as normal.
  if (std::sscanf(sense_body.c_str() + at, "(view_mode %7s %7[a-z]", q, w) != 2) return false;
  *quality = std::strcmp(q, "low") == 0 ? ViewQuality::kLow : ViewQuality::kHigh;
  if (std::strcmp(w, "narrow") == 0) {
    *width = ViewWidth::kNarrow;
  } else if (std::strcmp(w, "wide") == 0) {
    *width = ViewWidth::kWide;
  } else {
    *width = ViewWidth::kNormal;
  }
  return true;
}

}  // namespace testsupport
