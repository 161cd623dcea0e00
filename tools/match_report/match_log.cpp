/*
 * Reads the simulator's game log (show, playmode, team, server_param and player_type lines) into a
 * Match, and its text log of received client messages into per-player lists of body commands, one
 * entry per step. A Cursor reads one line's parenthesised text, and the small read functions fill
 * frames, mode changes and server facts from it. A NoteBook collects notes on damaged lines,
 * keeping at most five of each kind and adding a count of the rest when it is destroyed.
 * ReadGameLog has to run before ReadTextLog, because the text log finds a client's side through
 * match.teamNames, checks catches against match.server and compares its last time with the game
 * log's last cycle. Problems become notes in match.notes; only a compressed, empty or show-less
 * game log, or one that cannot be opened, makes the game log reader return false.
 */
#include "tools/match_report/match_log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <istream>
#include <string>

namespace match_report {

// Indexed by CommandKind: ReadBodyCommands finds a command's kind by comparing its name with
// kCommandNames[k], so each name must sit at its kind's index.
const std::array<const char*, kCommandKinds> kCommandNames = {
    "kick", "dash", "turn", "catch", "move", "turn_neck", "change_view",
    "say", "tackle", "pointto", "attentionto", "change_focus"};

namespace {

// Times beyond this are not a match's; a line naming one is damaged.
constexpr long kMaxTime = 10'000'000;
// Notes of one kind beyond this only add to a count.
constexpr int kNotesPerKind = 5;

// A reader over one line of the logs' parenthesised text. Every read checks
// the end of the line; a failed read leaves the cursor where it was.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  // Tabs and '\r' count as space, so a trailing '\r' that getline leaves on CRLF files never ends
  // up inside a word.
  void skipSpace() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\r')) ++pos_;
  }
  bool atEnd() {
    skipSpace();
    return pos_ >= text_.size();
  }
  bool peek(char c) {
    skipSpace();
    return pos_ < text_.size() && text_[pos_] == c;
  }
  bool consume(char c) {
    if (!peek(c)) return false;
    ++pos_;
    return true;
  }
  // A run of characters up to a space or a parenthesis.
  bool word(std::string_view& out) {
    skipSpace();
    const std::size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != ' ' && text_[pos_] != '(' && text_[pos_] != ')' &&
           text_[pos_] != '\t' && text_[pos_] != '\r')
      ++pos_;
    // An empty word means the cursor stands on a parenthesis or at the end; that is reported as a
    // failed read.
    out = text_.substr(start, pos_ - start);
    return !out.empty();
  }
  // The whole word must parse, so "12abc" fails even though from_chars reads "12". On failure the
  // cursor goes back to where it stood before the skipped space, and inf or nan is refused as
  // well.
  bool number(double& out) {
    std::string_view w;
    const std::size_t start = pos_;
    if (!word(w)) return false;
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
    if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(out)) {
      pos_ = start;
      return false;
    }
    return true;
  }
  bool number(float& out) {
    double d = 0.0;
    if (!number(d)) return false;
    out = static_cast<float>(d);
    return true;
  }
  // from_chars does not accept a "0x" prefix, so it is stripped first for base 16: "0x1f" reads as
  // 31. A bare "0x" keeps its prefix, parses only "0" and therefore fails.
  bool integer(long& out, int base = 10) {
    std::string_view w;
    const std::size_t start = pos_;
    if (!word(w)) return false;
    if (base == 16 && w.size() > 2 && w[0] == '0' && (w[1] == 'x' || w[1] == 'X')) w.remove_prefix(2);
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), out, base);
    if (ec != std::errc() || end != w.data() + w.size()) {
      pos_ = start;
      return false;
    }
    return true;
  }
  // The bound of plus or minus kMaxTime keeps the cast to int from overflowing and refuses times
  // no match can have.
  bool integer(int& out) {
    long l = 0;
    if (!integer(l) || l < -kMaxTime || l > kMaxTime) return false;
    out = static_cast<int>(l);
    return true;
  }
  // Skips to just past the ')' that closes the list the cursor is in.
  bool closeList() {
    int depth = 0;
    for (; pos_ < text_.size(); ++pos_) {
      if (text_[pos_] == '(') {
        ++depth;
      } else if (text_[pos_] == ')') {
        if (depth == 0) {
          ++pos_;
          return true;
        }
        --depth;
      }
    }
    return false;
  }
  std::string_view rest() {
    skipSpace();
    return text_.substr(pos_);
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Groups notes by their exact text. With eight unreadable show lines, the first five become notes
// with their line numbers, and the destructor adds one note saying there are 3 more lines like it.
class NoteBook {
 public:
  explicit NoteBook(Match& match) : match_(match) {}
  ~NoteBook() {
    for (const Kind& k : kinds_)
      if (k.count > kNotesPerKind)
        match_.notes.push_back(k.what + ": " + std::to_string(k.count - kNotesPerKind) + " more lines like it");
  }
  NoteBook(const NoteBook&) = delete;
  NoteBook& operator=(const NoteBook&) = delete;

  // Linear search over the kinds; there are only a handful of distinct texts.
  void add(const std::string& what, long line) {
    Kind* kind = nullptr;
    for (Kind& k : kinds_)
      if (k.what == what) kind = &k;
    if (kind == nullptr) kind = &kinds_.emplace_back(Kind{what, 0});
    if (++kind->count <= kNotesPerKind) match_.notes.push_back(what + " (line " + std::to_string(line) + ")");
  }

 private:
  struct Kind {
    std::string what;
    int count;
  };
  Match& match_;
  std::vector<Kind> kinds_;
};

// ((l 3) type state x y vx vy body neck [arm x y] (v h 90) (s ...) (c ...)):
// the cursor stands after "((".
bool readPlayer(Cursor& c, Frame& frame) {
  std::string_view side;
  int unum = 0;
  // The head "(l 3)" must name side l or r and a number from 1 to kTeamSize, and it must be
  // closed.
  if (!c.word(side) || (side != "l" && side != "r") || !c.integer(unum) || unum < 1 || unum > kTeamSize ||
      !c.consume(')'))
    return false;
  PlayerState p;
  long type = 0, state = 0;
  // The state flags are written in hex.
  if (!c.integer(type) || !c.integer(state, 16)) return false;
  p.type = static_cast<int>(type);
  p.state = static_cast<std::uint32_t>(state);
  // Six numbers in the log's fixed order; any one that is missing rejects the whole show line.
  float* const fields[] = {&p.x, &p.y, &p.vx, &p.vy, &p.body, &p.neck};
  for (float* f : fields)
    if (!c.number(*f)) return false;
  // A pointing arm adds its target point; nothing else is read from it.
  float ignored = 0.f;
  // Bare numbers before the next list belong to a pointing arm. Anything else that is not a number
  // rejects the line.
  while (!c.peek('(') && !c.peek(')'))
    if (!c.number(ignored)) return false;
  bool sawCounts = false, sawStamina = false;
  // Only the first number of "(s ...)", the counts and the view width are read. closeList then
  // skips the rest of each list, and lists with unknown tags are skipped whole.
  while (c.consume('(')) {
    std::string_view tag;
    if (!c.word(tag)) return false;
    if (tag == "s") {
      if (!c.number(p.stamina)) return false;
      sawStamina = true;
    } else if (tag == "v") {
      // (v QUALITY WIDTH): a width that is not a number in (0, 360] is
      // left unknown.
      std::string_view quality;
      float width = 0.f;
      if (c.word(quality) && c.number(width) && width > 0.f && width <= 360.f) p.viewWidth = width;
    } else if (tag == "c") {
      // Older logs have one count fewer; the missing ones stay 0.
      for (int k = 0; k < kCommandKinds && !c.peek(')'); ++k) {
        long n = 0;
        if (!c.integer(n) || n < 0 || n > kMaxTime) return false;
        p.counts[k] = static_cast<int>(n);
      }
      sawCounts = true;
    }
    if (!c.closeList()) return false;
  }
  // A player without both a stamina list and a counts list is treated as a cut line.
  if (!c.consume(')') || !sawCounts || !sawStamina) return false;
  // A state of 0 marks a player who is not on the field.
  p.present = p.state != 0;
  frame.players[side == "l" ? kLeft : kRight][unum - 1] = p;
  return true;
}

// (show T ((b) x y vx vy) ((l 1) ...) ...): the cursor stands after "(show".
bool readShow(Cursor& c, Frame& frame) {
  if (!c.integer(frame.time) || frame.time < 0) return false;
  bool sawBall = false;
  while (c.consume('(')) {
    // Every object opens with "((": the ball with "((b)" and a player with "((l 3)".
    if (!c.consume('(')) return false;
    if (c.consume('b')) {
      BallState& b = frame.ball;
      if (!c.consume(')') || !c.number(b.x) || !c.number(b.y) || !c.number(b.vx) || !c.number(b.vy) ||
          !c.consume(')'))
        return false;
      sawBall = true;
    } else if (!readPlayer(c, frame)) {
      return false;
    }
  }
  // The ball is required, and nothing may follow the closing ')'.
  return sawBall && c.consume(')') && c.atEnd();
}

// (team T left right goals_l goals_r [penalty figures])
bool readTeams(Cursor& c, Match& match) {
  int time = 0;
  std::string_view left, right;
  int gl = 0, gr = 0;
  if (!c.integer(time) || !c.word(left) || !c.word(right) || !c.integer(gl) || !c.integer(gr)) return false;
  // closeList skips any penalty figures and the closing ')'. Every readable team line overwrites
  // the names and goals, so the last one wins.
  if (!c.closeList() || !c.atEnd()) return false;
  match.teamNames = {std::string(left), std::string(right)};
  match.goals = {gl, gr};
  return true;
}

// mode is the reader's current mode, passed by reference so that later show lines are stamped with
// it.
bool readPlayMode(Cursor& c, Match& match, int& mode) {
  int time = 0;
  std::string_view name;
  if (!c.integer(time) || !c.word(name) || !c.consume(')') || !c.atEnd()) return false;
  mode = match.modeId(name);
  match.modeChanges.push_back({time, mode});
  if (name == "time_over") match.timeOver = true;
  return true;
}

// The server's value of one (name value) pair of its parameter line.
bool serverParam(std::string_view line, std::string_view name, double& out) {
  std::string key(1, '(');
  key.append(name).push_back(' ');
  const std::size_t at = line.find(key);
  if (at == std::string_view::npos) return false;
  Cursor c(line.substr(at + key.size()));
  double v = 0.0;
  if (!c.number(v)) return false;
  out = v;
  return true;
}

// A value outside its range, or one that is absent, leaves the ServerFacts default in place.
void readServerParams(std::string_view line, Match& match) {
  double v = 0.0;
  if (serverParam(line, "ball_decay", v) && v > 0.0 && v < 1.0) match.server.ballDecay = v;
  if (serverParam(line, "goal_width", v) && v > 0.0) match.server.goalWidth = v;
  if (serverParam(line, "visible_distance", v) && v >= 0.0 && v < 1000.0) match.server.visibleDistance = v;
  if (serverParam(line, "min_catch_angle", v) && v >= -180.0 && v <= 180.0) match.server.minCatchAngle = v;
  if (serverParam(line, "max_catch_angle", v) && v >= -180.0 && v <= 180.0) match.server.maxCatchAngle = v;
  if (serverParam(line, "catchable_area_l", v) && v > 0.0 && v < 100.0) match.server.catchAreaLength = v;
  if (serverParam(line, "catchable_area_w", v) && v > 0.0 && v < 100.0) match.server.catchAreaWidth = v;
  if (serverParam(line, "catch_ban_cycle", v) && v >= 0.0 && v <= 1000.0)
    match.server.catchBanCycle = static_cast<int>(v);
  if (serverParam(line, "ball_size", v) && v > 0.0 && v < 10.0) match.server.ballSize = v;
  // The half time is logged in seconds of simulated time.
  double halfTime = 0.0, step = 100.0;
  serverParam(line, "simulator_step", step);
  if (serverParam(line, "half_time", halfTime) && halfTime > 0.0 && step > 0.0) {
    const double cycles = std::round(halfTime * 1000.0 / step);
    if (cycles >= 1.0 && cycles <= kMaxTime) match.server.halfCycles = static_cast<int>(cycles);
  }
}

// (player_type (id N)(player_size S)(kickable_margin K)(catchable_area_l_stretch C)...):
// a line naming no valid id, or an id far beyond any server's count, is
// left out; values out of range keep the default type's.
bool readPlayerType(std::string_view line, Match& match) {
  constexpr double kMaxTypes = 100.0;
  double id = -1.0, v = 0.0;
  // The id must be a whole number from 0 to 99; an id of 2.5 fails the floor check.
  if (!serverParam(line, "id", id) || id < 0.0 || id >= kMaxTypes || id != std::floor(id)) return false;
  PlayerTypeFacts type;
  if (serverParam(line, "player_size", v) && v > 0.0 && v < 10.0) type.playerSize = v;
  if (serverParam(line, "kickable_margin", v) && v > 0.0 && v < 10.0) type.kickableMargin = v;
  if (serverParam(line, "catchable_area_l_stretch", v) && v > 0.0 && v < 10.0) type.catchAreaStretch = v;
  const std::size_t index = static_cast<std::size_t>(id);
  // Ids that are skipped get default-constructed facts when the vector grows.
  if (match.playerTypes.size() <= index) match.playerTypes.resize(index + 1);
  match.playerTypes[index] = type;
  return true;
}

}  // namespace

// Interns play mode names: an id is the name's index in modeNames, assigned in the order the names
// are first seen.
int Match::modeId(std::string_view name) {
  for (std::size_t i = 0; i < modeNames.size(); ++i)
    if (modeNames[i] == name) return static_cast<int>(i);
  modeNames.emplace_back(name);
  return static_cast<int>(modeNames.size() - 1);
}

// Frames are kept in non-decreasing time order, so repeated times are adjacent. Times 0, 1, 1, 2
// count as 3 cycles.
int Match::cycles() const {
  int n = 0;
  for (std::size_t i = 0; i < frames.size(); ++i)
    if (i == 0 || frames[i].time != frames[i - 1].time) ++n;
  return n;
}

// Without a half time from the server, the match is split in two. A last cycle of 5999 gives (5999
// + 1) / 2 = 3000.
int Match::halfCycles() const { return server.halfCycles > 0 ? server.halfCycles : (lastCycle() + 1) / 2; }

bool ReadGameLog(std::istream& in, Match& match) {
  std::string line;
  long lineNo = 0;
  int mode = 0;
  bool sawHeader = false, sawTeams = false;
  {
    // The inner scope destroys the NoteBook, and with it writes its overflow counts, before the
    // summary notes below are added.
    NoteBook notes(match);
    while (std::getline(in, line)) {
      ++lineNo;
      if (lineNo == 1) {
        // These are the first two bytes of a gzip stream, which this reader cannot parse.
        if (line.size() >= 2 && line[0] == '\x1f' && line[1] == '\x8b') {
          match.notes.push_back("game log is compressed; unpack it or record with game_log_compression=0");
          return false;
        }
        sawHeader = line.rfind("ULG", 0) == 0;
        if (sawHeader && line.rfind("ULG6", 0) != 0 && line.rfind("ULG5", 0) != 0)
          match.notes.push_back("game log is " + line.substr(0, 4) + ", read as version 6");
        if (sawHeader) continue;
      }
      Cursor c(line);
      std::string_view kind;
      if (!c.consume('(') || !c.word(kind)) {
        // Blank lines are skipped without a note.
        if (!c.atEnd()) notes.add("game log: unreadable line", lineNo);
        continue;
      }
      if (kind == "show") {
        Frame frame;
        frame.mode = mode;
        if (!readShow(c, frame)) {
          notes.add("game log: unreadable or cut show line", lineNo);
        } else if (!match.frames.empty() && frame.time < match.frames.back().time) {
          notes.add("game log: show line earlier than the one before", lineNo);
        } else {
          match.frames.push_back(frame);
        }
      } else if (kind == "playmode") {
        if (!readPlayMode(c, match, mode)) notes.add("game log: unreadable playmode line", lineNo);
      } else if (kind == "team") {
        if (readTeams(c, match))
          sawTeams = true;
        else
          notes.add("game log: unreadable team line", lineNo);
      } else if (kind == "server_param") {
        // Parameters are found by searching the whole line, not through the cursor.
        readServerParams(line, match);
      } else if (kind == "player_type") {
        if (!readPlayerType(line, match)) notes.add("game log: unreadable player_type line", lineNo);
      }
    }
  }
  if (lineNo == 0) {
    match.notes.push_back("game log is empty");
    return false;
  }
  if (!sawHeader) match.notes.push_back("game log has no version header");
  if (!sawTeams) match.notes.push_back("game log names no teams (no team line)");
  if (match.server.halfCycles == 0) match.notes.push_back("game log gives no half time; halves split the match in two");
  if (!match.timeOver) match.notes.push_back("game log ends before time_over");
  if (match.frames.empty()) {
    match.notes.push_back("game log holds no show line");
    return false;
  }
  return true;
}

bool ReadGameLogFile(const std::string& path, Match& match) {
  std::ifstream in(path);
  if (!in) {
    match.notes.push_back("game log " + path + " cannot be read");
    return false;
  }
  return ReadGameLog(in, match);
}

// Default ServerFacts are enough here, since only the body count is returned.
int CountBodyCommands(std::string_view message) {
  CycleCommands cycle;
  ReadBodyCommands(message, ServerFacts{}, cycle);
  return cycle.body;
}

// Adds to cycle without resetting it, so each caller passes a fresh value. Only kick, dash, turn,
// catch, move and tackle count; other commands are skipped without a note.
void ReadBodyCommands(std::string_view message, const ServerFacts& server, CycleCommands& cycle) {
  static constexpr CommandKind kBodyKinds[] = {kKick, kDash, kTurn, kCatch, kMove, kTackle};
  Cursor c(message);
  while (c.consume('(')) {
    std::string_view name;
    const CommandKind* kind = std::end(kBodyKinds);
    if (c.word(name))
      kind = std::find_if(std::begin(kBodyKinds), std::end(kBodyKinds),
                          [name](CommandKind k) { return name == kCommandNames[k]; });
    if (kind != std::end(kBodyKinds)) {
      double arg = 0.0;
      const bool hasArg = c.number(arg);
      // The first command with up to two arguments is recorded only when it is the first body
      // command and has a numeric argument. A first command without an argument leaves first unset
      // for the whole message.
      if (cycle.body == 0 && hasArg) {
        cycle.first = *kind;
        cycle.firstArg = arg;
        double arg2 = 0.0;
        if (c.number(arg2)) cycle.firstArg2 = arg2;
      }
      ++cycle.body;
      if (*kind == kDash && hasArg && arg == 0.0) ++cycle.zeroDashes;
      if (*kind == kCatch && hasArg) {
        // The server bounds the argument as sent: 270 is not -90 to it.
        if (arg < server.minCatchAngle || arg > server.maxCatchAngle) ++cycle.catchesOutOfRange;
      }
    }
    // Skips the rest of the command, nested lists included; an unclosed command ends the message.
    if (!c.closeList()) break;
  }
}

namespace {

// The coach's commands of one message that change player types: one type a
// command, or several at once.
int countTypeChanges(std::string_view message) {
  Cursor c(message);
  int n = 0;
  while (c.consume('(')) {
    std::string_view word;
    if (c.word(word) && (word == "change_player_type" || word == "change_player_types")) ++n;
    if (!c.closeList()) break;
  }
  return n;
}

}  // namespace

int CountZeroDashes(std::string_view message) {
  CycleCommands cycle;
  ReadBodyCommands(message, ServerFacts{}, cycle);
  return cycle.zeroDashes;
}

// Clears earlier text-log results so that a second read starts fresh; lastTime -1 means no line
// has been read yet.
void ReadTextLog(std::istream& in, Match& match) {
  match.text.present = true;
  match.text.lastTime = -1;
  for (auto& team : match.text.commands)
    for (auto& player : team) player.clear();
  match.text.referee.clear();
  match.text.typeChanges = {};
  NoteBook notes(match);
  std::string line;
  long lineNo = 0;
  // current is the newest (time, stoppage) stamp seen and previous the one before it. Together
  // they tell whether a player's last command came in the step just before.
  std::pair<long, long> previous{-1, -1}, current{-1, -1};
  while (std::getline(in, line)) {
    ++lineNo;
    // T,S<tab>Recv TEAM_N: (command)(command)...   or   T,S<tab>(referee ...)
    Cursor c(line);
    CycleCommands cycle;
    long time = 0, stoppage = 0;
    std::string_view stamp;
    if (!c.word(stamp)) continue;
    const std::size_t comma = stamp.find(',');
    // In a stamp without a comma, both parts read as empty text, so the line fails and is noted.
    Cursor t(stamp.substr(0, comma == std::string_view::npos ? 0 : comma));
    Cursor s(comma == std::string_view::npos ? std::string_view() : stamp.substr(comma + 1));
    if (!t.integer(time) || !s.integer(stoppage) || time < 0 || time > kMaxTime || stoppage < 0 ||
        stoppage > kMaxTime) {
      notes.add("text log: unreadable line", lineNo);
      continue;
    }
    match.text.lastTime = std::max(match.text.lastTime, static_cast<int>(time));
    // Every step shows up in the log (some client always speaks), so the
    // stamps seen in order give the step before each one.
    if (time != current.first || stoppage != current.second) {
      previous = current;
      current = {time, stoppage};
    }
    // Referee calls are kept; any other parenthesised line is ignored without a note.
    if (c.consume('(')) {
      std::string_view kind, call;
      if (c.word(kind) && kind == "referee" && c.word(call) && c.consume(')') && c.atEnd())
        match.text.referee.push_back({static_cast<int>(time), std::string(call)});
      continue;
    }
    std::string_view recv;
    if (!c.word(recv) || recv != "Recv") continue;
    const std::string_view rest = c.rest();
    const std::size_t colon = rest.find(": ");
    // Searching from the colon finds the last underscore in the client name. For "my_team_7: (dash
    // 100)" this gives team "my_team" and number "7".
    const std::size_t underscore = rest.rfind('_', colon);
    if (colon == std::string_view::npos || underscore == std::string_view::npos) {
      notes.add("text log: unreadable client name", lineNo);
      continue;
    }
    const std::string_view team = rest.substr(0, underscore);
    Cursor numberText(rest.substr(underscore + 1, colon - underscore - 1));
    int unum = 0;
    int side = -1;
    // Sides are matched by exact name, and an empty name never matches.
    for (Side sd : kSides)
      if (!match.teamNames[sd].empty() && match.teamNames[sd] == team) side = sd;
    // A team's online coach (TEAM_Coach) sends no body commands; what it
    // changed of the players' types counts.
    if (side >= 0 && rest.substr(underscore + 1, colon - underscore - 1) == "Coach") {
      match.text.typeChanges[side] += countTypeChanges(rest.substr(colon + 2));
      continue;
    }
    // Trainers have no number; they send no body commands.
    if (!numberText.integer(unum) || !numberText.atEnd() || unum < 1 || unum > kTeamSize) continue;
    if (side < 0) {
      notes.add("text log: client of a team the game log does not name", lineNo);
      continue;
    }
    cycle.time = static_cast<int>(time);
    cycle.stoppage = static_cast<int>(stoppage);
    ReadBodyCommands(rest.substr(colon + 2), match.server, cycle);
    if (cycle.body == 0) continue;
    auto& list = match.text.commands[side][unum - 1];
    // Several messages in one step are merged: their counts add up, and the first command stays
    // the one from the earliest message.
    if (!list.empty() && list.back().time == cycle.time && list.back().stoppage == cycle.stoppage) {
      list.back().body += cycle.body;
      list.back().zeroDashes += cycle.zeroDashes;
      list.back().catchesOutOfRange += cycle.catchesOutOfRange;
    } else {
      // With previous at (41,0) and the player's last entry at (39,0), the new entry at step 42 is
      // marked afterGap. A player's first entry is always after a gap.
      cycle.afterGap = list.empty() || list.back().time != previous.first || list.back().stoppage != previous.second;
      list.push_back(cycle);
    }
  }
  if (lineNo == 0) match.notes.push_back("text log is empty");
  // The game log's last cycle is compared, so a short text log is noted.
  if (match.text.lastTime < match.lastCycle())
    match.notes.push_back("text log ends at cycle " + std::to_string(match.text.lastTime) + ", before the game log (" +
                          std::to_string(match.lastCycle()) + "); later cycles count no missing body command");
}

void ReadTextLogFile(const std::string& path, Match& match) {
  std::ifstream in(path);
  // ReadTextLog is not called when the file cannot be opened, so match.text keeps whatever it held
  // before.
  if (!in) {
    match.notes.push_back("text log " + path + " cannot be read; the figures from sent commands are left out");
    return;
  }
  ReadTextLog(in, match);
}

}  // namespace match_report
