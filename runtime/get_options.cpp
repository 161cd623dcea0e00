#include "runtime/get_options.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "protocol/perceptron.h"
#include "runtime/client_param.h"
#include "runtime/field_param.h"
#include "runtime/param_reader.h"
#include "runtime/printable_text.h"
#include "runtime/server_param.h"

namespace {

char g_refusal[ParamReader::kRefusalSize] = "";

// The recording's name is read with room for any path the system takes, so
// that one longer than the option holds is refused rather than cut: cut, it
// would record into another file than the one asked for.
char g_record_given[PATH_MAX + 1] = "";

bool uniformNumberOrNone(double v) { return v >= 0 && v <= FieldParam::kPlayers; }
bool uniformNumber(double v) { return v >= 1 && v <= FieldParam::kPlayers; }
// From a tenth of a second to an hour: the watchdog's steps are whole
// milliseconds, and a longer wait is no watchdog at all.
bool silenceLimit(double v) { return v >= 0.1 && v <= 3600; }
bool reconnectWait(double v) { return v >= 0 && v <= 3600; }
// Role values place a player from 0 (deepest, rightmost, least) to 1; the
// formation's networks were trained on that range. So is the weight of the
// goalkeeper's chances to fail, which scales a probability.
bool unitValue(double v) { return v >= 0 && v <= 1; }

// The client's rows, in the order the lookups try them, ending with a row
// whose name is empty.
constexpr int kFileRows = 19;
constexpr int kPlayerRows = 4 * FieldParam::kPlayers;
constexpr int kClientRows = kFileRows + 6 + kPlayerRows + 9;

struct FileOption {
  const char* name;
  char* target;
  int capacity;
};

#define FILE_OPTION(name, member) {name, ClientParam::member, sizeof ClientParam::member}
const FileOption kFileOptions[kFileRows] = {
    FILE_OPTION("log_dir", logdir),
    FILE_OPTION("pas_file", pasfile),
    FILE_OPTION("fm_offense_weight_file", FM_offense_weightfile),
    FILE_OPTION("fm_defense_weight_file", FM_defense_weightfile),
    FILE_OPTION("cb_weight_file", CB_weightfile),
    FILE_OPTION("tackle_weight_file", TK_tackle_succ_rate),
    FILE_OPTION("repository_weight_file", Repository_weight_file),
    FILE_OPTION("theirteamlist_file", TheirTeamList_file),
    FILE_OPTION("offsen_weight_file", Off_sen_weightfile),
    FILE_OPTION("df_sensitivity_weight_file", DF_Sensitivity_weightfile),
    FILE_OPTION("mark_weight_file", Mark_priority_weightfile),
    FILE_OPTION("block_weight_file", Block_priority_weightfile),
    FILE_OPTION("kick_oa_weightfile_a", KickOA_weightfile_A),
    FILE_OPTION("kick_oa_weightfile_b", KickOA_weightfile_B),
    FILE_OPTION("kick_oa_weightfile_c", KickOA_weightfile_C),
    FILE_OPTION("kick_oa_weightfile_d", KickOA_weightfile_D),
    FILE_OPTION("deviation_weight_file", deviation_weightfile),
    FILE_OPTION("df_formation_priority_file", DF_formation_priority_file),
    FILE_OPTION("df_press_priority_file", DF_press_priority_file),
};
#undef FILE_OPTION

void buildClientTable(option_t* table) {
  int n = 0;
  for (const FileOption& file : kFileOptions) {
    table[n++] = MakeOption(file.name, file.target, V_STRING, file.capacity);
  }

  table[n++] = MakeOption("reconnect", &ServerParam::IP_reconnect, V_INT, 0, uniformNumberOrNone);
  // Seconds that -reconnect keeps asking, once a second, while the server
  // takes no reconnect during play on.
  table[n++] = MakeOption("reconnect_wait", &ClientParam::reconnect_wait, V_FLOAT, 0, reconnectWait);
  table[n++] = MakeOption("team_name", Perceptron::MyTeamName, V_STRING,
                          sizeof Perceptron::MyTeamName);
  table[n++] = MakeOption("goalie", &ClientParam::goalie, V_ONOFF);
  table[n++] = MakeOption("UNum", &ClientParam::Number, V_INT, 0, uniformNumberOrNone);
  table[n++] = MakeOption("use_repository", &ClientParam::use_repository, V_ONOFF);

  for (int i = 0; i < FieldParam::kPlayers; ++i) {
    char name[50];
    std::snprintf(name, sizeof name, "player_%d_attackness", i + 1);
    table[n++] = MakeOption(name, &FieldParam::FP_attackness[i], V_FLOAT, 0, unitValue);
    std::snprintf(name, sizeof name, "player_%d_leftness", i + 1);
    table[n++] = MakeOption(name, &FieldParam::FP_leftness[i], V_FLOAT, 0, unitValue);
    std::snprintf(name, sizeof name, "player_%d_aggressiveness", i + 1);
    table[n++] = MakeOption(name, &FieldParam::FP_aggressiveness[i], V_FLOAT, 0, unitValue);
    std::snprintf(name, sizeof name, "player_%d_creativeness", i + 1);
    table[n++] = MakeOption(name, &FieldParam::FP_creativeness[i], V_FLOAT, 0, unitValue);
  }

  table[n++] = MakeOption("goalie_number", &FieldParam::FP_goalie_number, V_INT, 0, uniformNumber);
  table[n++] = MakeOption("shoot_avoidgoalie", &ClientParam::shoot_avoidgoalie, V_FLOAT, 0, unitValue);
  // Sends the texts of the error sink to the standard error stream.
  table[n++] = MakeOption("show_errors", &ClientParam::show_errors, V_ONOFF);
  // Off keeps the worker threads at the default scheduling, for machines
  // where real-time players would starve the server.
  table[n++] = MakeOption("realtime", &ClientParam::realtime, V_ONOFF);
  // Seconds without any message before the player takes its server as gone.
  // A busy machine can stall the server for longer than the default.
  table[n++] = MakeOption("silence_limit", &ClientParam::silence_limit, V_FLOAT, 0, silenceLimit);
  // One line per kick sent, with what the kick was meant to give the ball,
  // into kicks-TEAM-NUMBER.txt in the folder (the working directory when
  // empty); for checking kick accuracy against the game log.
  table[n++] = MakeOption("kick_trace", &ClientParam::kick_trace, V_ONOFF);
  table[n++] = MakeOption("kick_trace_dir", ClientParam::kick_trace_dir, V_STRING, sizeof ClientParam::kick_trace_dir);
  // One line per cycle on the standard error stream, after the decision:
  // "cycle <n> wait <none|sight|team>".
  table[n++] = MakeOption("trace_cycles", &ClientParam::trace_cycles, V_ONOFF);
  // The player's own recording, for the offline replay: every message it
  // parsed and each decision, into this file (none when empty).
  table[n++] = MakeOption("record", g_record_given, V_STRING, sizeof g_record_given);
  table[n] = MakeOption("", nullptr, V_NONE);
}

// Copies the team name into a path component: a path separator in it never
// reaches a log path.
void pathSafeName(const char* name, char* out, int capacity) {
  int n = 0;
  for (const char* p = name; *p != '\0' && n < capacity - 1; ++p) {
    out[n++] = (*p == '/' || *p == '\\') ? '_' : *p;
  }
  out[n] = '\0';
}

// target := base + "_" + kind + "_" + the uniform number, cut to capacity.
void setLogName(char* target, int capacity, const char* base, const char* kind) {
  char name[3 * sizeof ClientParam::logdir];
  std::snprintf(name, sizeof name, "%s_%s_%d", base, kind, ClientParam::Number);
  std::size_t n = std::strlen(name);
  if (n > static_cast<std::size_t>(capacity - 1)) n = static_cast<std::size_t>(capacity - 1);
  std::memcpy(target, name, n);
  target[n] = '\0';
}

void deriveLogNames() {
  char base[2 * sizeof ClientParam::logdir];
  const std::size_t dir_len = std::strlen(ClientParam::logdir);
  const char last = dir_len > 0 ? ClientParam::logdir[dir_len - 1] : '/';
  // An empty directory stays the working directory rather than the root.
  const char* separator = (dir_len == 0 || last == '/' || last == '\\') ? "" : "/";
  char team[sizeof Perceptron::MyTeamName];
  pathSafeName(Perceptron::MyTeamName, team, sizeof team);
  std::snprintf(base, sizeof base, "%s%s%s", ClientParam::logdir, separator, team);
  setLogName(ClientParam::matfile, sizeof ClientParam::matfile, base, "mat");
  setLogName(ClientParam::logfile, sizeof ClientParam::logfile, base, "log");
  setLogName(ClientParam::recfile, sizeof ClientParam::recfile, base, "rec");
}

void deriveParameters() {
  ServerParam::half_time = ServerParam::HalfTimeCycles(ServerParam::half_time);
  ServerParam::kickable_area =
      ServerParam::kickable_margin + ServerParam::ball_size + ServerParam::player_size;
  if (!ClientParam::goalie) ClientParam::goalie = ClientParam::Number == FieldParam::FP_goalie_number;
  if (ServerParam::IP_reconnect != 0) ClientParam::Number = ServerParam::IP_reconnect;
  Perceptron::MyTeamNameLen = static_cast<int>(std::strlen(Perceptron::MyTeamName));
  deriveLogNames();
  if (ClientParam::Number >= 1 && ClientParam::Number <= FieldParam::kPlayers) {
    const int i = ClientParam::Number - 1;
    ClientParam::attackness = FieldParam::FP_attackness[i];
    ClientParam::leftness = FieldParam::FP_leftness[i];
    ClientParam::aggressiveness = FieldParam::FP_aggressiveness[i];
    ClientParam::creativeness = FieldParam::FP_creativeness[i];
  }
  std::snprintf(ClientParam::appname, sizeof ClientParam::appname, "%s-No.%d",
                Perceptron::MyTeamName, ClientParam::Number);
  ServerParam::ball_decay_ln = std::log(ServerParam::ball_decay);
  ClientParam::turnball_radius_threshold =
      ServerParam::ball_size + ServerParam::player_size + ClientParam::collision_buffer;
  ServerParam::semi_pitch_length = ServerParam::pitch_length / 2;
  ServerParam::semi_pitch_width = ServerParam::pitch_width / 2;
  ServerParam::midfieldline = ServerParam::semi_pitch_length * 0.48f;
  ServerParam::backfieldline = ServerParam::semi_pitch_length * -0.285f;
  ServerParam::left_wing = ServerParam::semi_pitch_width * -0.353f;
  ServerParam::right_wing = -ServerParam::left_wing;
  ClientParam::control_margin = ServerParam::kickable_area + 0.15f;
  ServerParam::pitch_diameter = std::sqrt(ServerParam::pitch_width * ServerParam::pitch_width +
                                          ServerParam::pitch_length * ServerParam::pitch_length);
  // A ball faster than twice the catch area leaves no safe width (rather than
  // the root of a negative number).
  const float half_speed = ServerParam::ball_speed_max / 2;
  const float square =
      ServerParam::catch_area_l * ServerParam::catch_area_l - half_speed * half_speed;
  ClientParam::safecatch_width = square > 0 ? std::sqrt(square) : 0;
}

// Takes the recording's name as given, or refuses it (the first refusal
// said) when the option cannot hold it.
void takeRecordName() {
  const std::size_t n = std::strlen(g_record_given);
  if (n < sizeof ClientParam::recordfile) {
    std::memcpy(ClientParam::recordfile, g_record_given, n + 1);
    return;
  }
  ClientParam::recordfile[0] = '\0';
  if (g_refusal[0] != '\0') return;
  constexpr std::size_t kShown = 60;
  char shown[kShown + 1];
  CopyPrintable(shown, sizeof shown, g_record_given, kShown);
  std::snprintf(g_refusal, sizeof g_refusal,
                "option -record refuses a file name longer than %zu characters ('%s...')",
                sizeof ClientParam::recordfile - 1, shown);
}

}  // namespace

void GetOptions(int argc, const char* const* argv) {
  option_t client_table[kClientRows + 1];
  buildClientTable(client_table);
  std::snprintf(g_record_given, sizeof g_record_given, "%s", ClientParam::recordfile);
  ParamReader reader;
  reader.AddTable(client_table);
  reader.AddTable(ServerParam::OptionList);
  reader.GetOptions(argc, argv);
  std::snprintf(g_refusal, sizeof g_refusal, "%s", reader.FirstRefusal());
  takeRecordName();
  deriveParameters();
}

const char* OptionRefusal() { return g_refusal; }
