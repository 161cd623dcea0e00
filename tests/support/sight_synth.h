#pragma once

// Sight synthesiser: writes the server's `see`, `sense_body` and `hear` texts
// for a described true state of the game, with the server's visibility rules
// and quantisation, so that world-model tests can feed the real parser with
// messages whose truth they know exactly.
//
// Everything is given in the agent's own team frame (own goal at x = -52.5,
// y negative on the left, angles in degrees, 0 along +x, positive towards +y).
// Flag and line names name places in the left team's frame, as the server
// names them; for a right-side agent the synthesiser turns the scene by 180
// degrees before it looks.
//
//   testsupport::GroundTruth t;
//   t.cycle = 12;
//   t.self = {.side = 'l', .unum = 2, .x = -10, .y = 5, .body = 30, .neck = -20};
//   t.ball = {.x = 0, .y = 0, .vx = 0.5, .vy = 0};
//   t.players.push_back({.ours = false, .unum = 9, .x = 5, .y = 8, .body = 180});
//   testsupport::SightSynth synth;  // TeamA left, TeamB right, the server's lots
//   parse(testsupport::SenseBody(t));
//   parse(synth.See(t));
//
// For a right-side agent keep the names as the server's sides have them: its
// own team is `right_team`.

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

enum class ViewWidth { kNarrow, kNormal, kWide };
enum class ViewQuality { kHigh, kLow };

// The counters and states that the body sense reports besides the motion.
struct BodyCounters {
  double stamina = 8000.0;
  double effort = 1.0;
  int kick = 0, dash = 0, turn = 0, say = 0, turn_neck = 0, catch_count = 0, move = 0, change_view = 0;
  int arm_movable = 0, arm_expires = 0, arm_target_dist = 0, arm_target_dir = 0, arm_count = 0;
  char focus_side = 0;  // 'l' or 'r' while attending to a player, 0 for none
  int focus_unum = 0, focus_count = 0;
  int tackle_expires = 0, tackle_count = 0;
};

struct SelfState {
  char side = 'l';  // side played, 'l' or 'r'
  int unum = 1;
  double x = 0.0, y = 0.0;
  double body = 0.0;  // body direction
  double neck = 0.0;  // neck angle relative to the body; the agent looks along body + neck
  double vx = 0.0, vy = 0.0;
  ViewWidth view_width = ViewWidth::kNormal;
  ViewQuality view_quality = ViewQuality::kHigh;
  BodyCounters counters{};
};

struct BallState {
  bool on_pitch = true;  // false leaves the ball out of every sight
  double x = 0.0, y = 0.0, vx = 0.0, vy = 0.0;
};

struct PlayerState {
  bool ours = true;  // team-mate (true) or opponent
  int unum = 1;
  double x = 0.0, y = 0.0, vx = 0.0, vy = 0.0;
  double body = 0.0, neck = 0.0;
  bool goalie = false;
  bool pointing = false;
  double point_dir = 0.0;  // global direction the arm points in, while pointing
  bool tackling = false;   // the server marks a player whose tackle still holds him
};

// The true state of one cycle as one agent's senses would show it.
struct GroundTruth {
  int cycle = 0;
  SelfState self;
  BallState ball;
  std::vector<PlayerState> players;  // every other player on the pitch
};

// How far-away players and landmarks lose detail. The server draws lots
// between the near and the far length; the other two modes are fixed cuts
// for tests that need a known outcome.
enum class FarDetail {
  kServerChance,  // the server's linear chance between the lengths, from a seeded generator
  kMost,          // everything up to the too-far lengths keeps its detail
  kLeast,         // only what lies within the far lengths keeps its detail
};

struct SightParams {
  std::string left_team = "TeamA";  // team names as sent: left side first
  std::string right_team = "TeamB";
  double visible_angle = 90.0;    // server parameter: view cone at normal width
  double visible_distance = 3.0;  // objects behind within this are still felt
  double quantize_step = 0.1;     // ball and players
  double quantize_step_l = 0.01;  // flags, goals and lines
  // Number shown (with distance/direction changes and facing) up to the first,
  // by chance up to the second; team shown up to the third, by chance up to
  // the fourth, all by the quantised distance. Flags and the ball show their
  // changes by the number rule. The server does not scale the lengths with
  // the view width.
  double unum_far_length = 20.0, unum_too_far_length = 40.0;
  double team_far_length = 40.0, team_too_far_length = 60.0;
  FarDetail far_detail = FarDetail::kServerChance;
  std::uint64_t seed = 1;
};

enum class SeenKind { kFlag, kGoal, kBall, kPlayer, kLine };

// One entry of a sight, as generated or as read back from a message.
struct SeenObject {
  std::string name;  // the text inside the name's parentheses: "f r t", "g l", "b", "p \"TeamB\" 1 goalie", "F", "l r"
  SeenKind kind = SeenKind::kFlag;
  bool close = false;     // felt behind the agent (F, G, B, P)
  int index = -1;         // flag: position in FlagTable(); line: 0 l, 1 r, 2 t, 3 b; player: index in GroundTruth::players
  double true_dist = 0;   // unquantised distance (generated entries only)
  bool has_dist = false, has_change = false, has_facing = false, has_arm = false;
  // `dist` is the quantised distance; a generated entry carries it also in
  // low quality, where it is not written, since the lots for detail use it.
  double dist = 0, dir = 0, dist_chg = 0, dir_chg = 0, body_dir = 0, head_dir = 0, arm_dir = 0;
  // Player names: team as written (empty when not shown), number (0 when not shown).
  std::string team;
  int unum = 0;
  bool goalie = false;
  bool tackling = false;  // the tackle mark after the numbers
};

struct FlagInfo {
  const char* name;  // as in sights, "f p r c"
  double x, y;       // left team's frame
};

// The 55 flags and goals in the order the server sends them.
const std::vector<FlagInfo>& FlagTable();

// Position of a named flag or goal in the frame of an agent on `side`;
// false for an unknown name.
bool FlagPosition(const std::string& name, char side, double* x, double* y);

// Width of the view cone in degrees.
double ViewAngle(ViewWidth width, double visible_angle = 90.0);

// The server's distance quantisation: logarithmic steps, then one decimal.
double QuantizeDistance(double dist, double step);

class SightSynth {
 public:
  explicit SightSynth(SightParams params = {});

  // What the agent sees, in the server's order: flags and goals, ball,
  // players (left team by number, then right team), the line.
  std::vector<SeenObject> Look(const GroundTruth& truth);
  // "(see T ...)".
  std::string See(const GroundTruth& truth);

  const SightParams& params() const { return params_; }

 private:
  bool chance(double dist, double near_length, double far_length);

  SightParams params_;
  std::uint64_t state_;
};

// "(see T ...)" for given entries.
std::string FormatSee(int cycle, const std::vector<SeenObject>& objects);
// One entry "((name) numbers...)".
std::string FormatSeen(const SeenObject& object);

// Reads the entries of a sight text; false when the text is not a sight.
// Numbers are told by their count as the protocol does: 1 direction;
// 2 distance, direction; 3 plus pointing; 4 plus changes; 5 changes and
// pointing; 6 changes and facing; 7 changes, facing and pointing.
bool ParseSee(const std::string& text, int* cycle, std::vector<SeenObject>* objects);

// "(sense_body T ...)": view mode, stamina, speed (amount to 0.01, direction
// relative to the view direction cut towards zero), head angle cut towards
// zero, and the counters of `truth.self.counters`.
std::string SenseBody(const GroundTruth& truth);

// Hearing in the server's forms. The direction to a speaking player is taken
// from the listener's body direction (not the neck) and cut towards zero.
std::string HearReferee(int cycle, const std::string& mode);
std::string HearSelf(int cycle, const std::string& message);
// `speaker` indexes truth.players; a team-mate gives "our UNUM", an opponent "opp".
std::string HearPlayer(const GroundTruth& truth, int speaker, const std::string& message);
std::string HearCoach(int cycle, char side, const std::string& message);

}  // namespace testsupport
