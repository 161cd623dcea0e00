#pragma once

// What a match left behind, read from the server's game log (the text
// format that writes one show line a cycle) and its text log (every command
// a client sent, by cycle). Both are outside input: a line that does not
// read is skipped and named in the notes, never trusted in part.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace match_report {

enum Side : int { kLeft = 0, kRight = 1 };
constexpr int kTeamSize = 11;
constexpr std::array<Side, 2> kSides = {kLeft, kRight};
constexpr char SideLetter(Side s) { return s == kLeft ? 'l' : 'r'; }
constexpr Side Opponent(Side s) { return s == kLeft ? kRight : kLeft; }

// The running command counts of a show line, in the server's order.
enum CommandKind : int {
  kKick,
  kDash,
  kTurn,
  kCatch,
  kMove,
  kTurnNeck,
  kChangeView,
  kSay,
  kTackle,
  kPointTo,
  kAttentionTo,
  kChangeFocus,
  kCommandKinds
};
extern const std::array<const char*, kCommandKinds> kCommandNames;

// Player state flags of a show line.
constexpr std::uint32_t kStateGoalie = 0x8;
constexpr std::uint32_t kStateCatch = 0x10;
constexpr std::uint32_t kStateCatchFault = 0x20;
constexpr std::uint32_t kStateTackle = 0x1000;
constexpr std::uint32_t kStateTackleFault = 0x2000;

struct BallState {
  float x = 0.f, y = 0.f, vx = 0.f, vy = 0.f;
};

struct PlayerState {
  bool present = false;  // connected: the server logs a zero state otherwise
  int type = 0;
  std::uint32_t state = 0;
  float x = 0.f, y = 0.f, vx = 0.f, vy = 0.f;
  float body = 0.f, neck = 0.f, stamina = 0.f;
  // The view width in degrees (the neck is relative to the body); 0 when
  // the line does not give it.
  float viewWidth = 0.f;
  std::array<int, kCommandKinds> counts{};
};

// One show line. While play is stopped the server logs several shows with
// the same time.
struct Frame {
  int time = 0;
  int mode = 0;  // index into Match::modeNames
  BallState ball;
  std::array<std::array<PlayerState, kTeamSize>, 2> players{};

  const PlayerState& player(Side s, int unum) const { return players[s][unum - 1]; }
};

struct PlayModeChange {
  int time = 0;
  int mode = 0;
};

// The server parameters the figures depend on, with the server's defaults
// where the log does not give them.
struct ServerFacts {
  double ballDecay = 0.94;
  double goalWidth = 14.02;
  double visibleDistance = 3.0;  // a player senses the ball this near whatever its facing
  // The directions relative to the body a catch may take; the server turns
  // any other toward the nearer end, where the catch misses.
  double minCatchAngle = -90.0;
  double maxCatchAngle = 90.0;
  // The goalkeeper's catch area: a rectangle this long along the catch's
  // direction (stretched by his type) and this wide; after a catch command
  // he cannot catch for catchBanCycle cycles.
  double catchAreaLength = 1.2;
  double catchAreaWidth = 1.0;
  int catchBanCycle = 5;
  double ballSize = 0.085;
  int halfCycles = 0;  // 0: not in the log; taken from the match's length
};

// What the figures need of one heterogeneous player type, with the default
// type's values where the log does not give them.
struct PlayerTypeFacts {
  double playerSize = 0.3;
  double kickableMargin = 0.7;
  double catchAreaStretch = 1.0;
};

// Body commands one player sent in one cycle (time and stoppage count) of the
// text log; only cycles with at least one body command are kept.
struct CycleCommands {
  int time = 0;
  int stoppage = 0;
  int body = 0;
  // Of these, dashes of power 0: a body command that moves nothing.
  int zeroDashes = 0;
  // The player sent no body command in the step just before this one: a
  // second command here is most likely the last step's, received late.
  bool afterGap = false;
  // The first body command of the cycle (the one the server executes) and
  // its first two arguments (0 where absent); kCommandKinds when it has none
  // that reads.
  CommandKind first = kCommandKinds;
  double firstArg = 0.0;
  double firstArg2 = 0.0;
  // Catch commands aimed outside the server's catch range.
  int catchesOutOfRange = 0;
};

// One call of the referee in the text log. Calls that the game log does not
// keep show here: a drop ball turns into play_on within its cycle.
struct RefereeCall {
  int time = 0;
  std::string name;
};

struct TextLog {
  bool present = false;
  int lastTime = -1;  // the last cycle of any line read
  std::array<std::array<std::vector<CycleCommands>, kTeamSize>, 2> commands;
  std::vector<RefereeCall> referee;  // in the order of the log
  // change_player_type commands each team's online coach sent.
  std::array<int, 2> typeChanges{};

  const std::vector<CycleCommands>& of(Side s, int unum) const { return commands[s][unum - 1]; }
};

// One line of a player's kick trace (kick_trace.h): what a kick he sent in
// cycle `time` was meant to give the ball.
struct TracedKick {
  int time = 0;
  int unum = 0;
  int action = 0;
  double speed = 0.0;
  double direction = 0.0;  // degrees, in the kicker's own frame
};

// The traces read, per side.
struct KickTraces {
  std::array<bool, 2> present{};
  std::array<std::vector<TracedKick>, 2> kicks;
};

// The lines of our players' error streams that name commands the server
// did not count (player_errors.h), per side when the folder held that
// side's files.
struct PlayerErrors {
  std::array<bool, 2> present{};
  std::array<std::array<int, kTeamSize>, 2> missLines{};
};

struct Match {
  ServerFacts server;
  std::vector<PlayerTypeFacts> playerTypes;  // by type id, as the log lists them
  std::array<std::string, 2> teamNames;
  std::array<int, 2> goals{};
  bool timeOver = false;
  std::vector<Frame> frames;
  std::vector<PlayModeChange> modeChanges;
  std::vector<std::string> modeNames{""};  // index 0: no play mode seen yet
  TextLog text;
  KickTraces kickTraces;
  PlayerErrors playerErrors;
  std::vector<std::string> notes;  // what is missing or did not read

  int modeId(std::string_view name);
  const std::string& modeName(int id) const { return modeNames[static_cast<std::size_t>(id)]; }
  bool isPlayOn(int id) const { return modeName(id) == "play_on"; }
  // Number of distinct cycles with a show line, and the last of them.
  int cycles() const;
  int lastCycle() const { return frames.empty() ? 0 : frames.back().time; }
  // Cycles of a half: the logged half time, else half the match.
  int halfCycles() const;
  // 0 for the first half, 1 for the second and any extra time.
  int halfOf(int time) const { return time > halfCycles() ? 1 : 0; }
  // The facts of a player type; the default type's for one the log does
  // not list.
  PlayerTypeFacts playerType(int id) const {
    return id >= 0 && static_cast<std::size_t>(id) < playerTypes.size() ? playerTypes[static_cast<std::size_t>(id)]
                                                                         : PlayerTypeFacts{};
  }
};

// Reads a game log into `match`. False when it holds no show line at all
// (absent, empty or not a text game log); the reason is in match.notes.
bool ReadGameLog(std::istream& in, Match& match);
bool ReadGameLogFile(const std::string& path, Match& match);

// Reads the text log's commands of both teams; call after the game log,
// which names the teams.
void ReadTextLog(std::istream& in, Match& match);
void ReadTextLogFile(const std::string& path, Match& match);

// Number of body commands (kick, dash, turn, catch, move, tackle) among the
// top-level commands of one received message.
int CountBodyCommands(std::string_view message);

// Number of dashes of power 0 among the top-level commands of one received
// message (a dash whose power does not read counts as none).
int CountZeroDashes(std::string_view message);

// The body commands of one received message, in the order sent, as read
// into CycleCommands (count, first command, dashes of power 0 and catches
// out of range).
void ReadBodyCommands(std::string_view message, const ServerFacts& server, CycleCommands& cycle);

}  // namespace match_report
