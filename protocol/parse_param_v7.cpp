/*
 * Reads the version-7 parameter messages by position: the server message is a bare list of numbers
 * whose meaning comes only from their order in kPositional, so every value after the first missing
 * or unreadable one is left unread. Each value passes the validator of the option row that owns
 * the same member, and a refused value leaves the member as it was. Player-type messages fill one
 * held type from eleven numbers, refuse values that later divide, and then cap the type's maximum
 * speed. Type changes are applied only to numbers within the team.
 */
#include "protocol/parse_param_v7.h"

#include <cmath>
#include <cstring>

#include "base/utils.h"
#include "worldmodel/player.h"
#include "worldmodel/player_type.h"
#include "worldmodel/wm.h"

namespace {

// Moves the cursor to the next number and reads it with the parser's number
// scanner; false, with nothing read, when the text holds no further number.
bool nextFloat(const char** cursor, float& value) {
  // The scan looks ahead on a copy; the cursor itself moves only when a number is there to read.
  const char* p = *cursor;
  while (*p != '\0' && !(*p >= '0' && *p <= '9') && *p != '-' && *p != '.') ++p;
  if (*p == '\0') return false;
  value = get_float(cursor);
  // A non-finite value counts as no number, which stops the positional read in the same way that
  // the end of the text does.
  return std::isfinite(value);
}

bool nextInt(const char** cursor, int& value) {
  const char* p = *cursor;
  while (*p != '\0' && !(*p >= '0' && *p <= '9') && *p != '-') ++p;
  if (*p == '\0') return false;
  value = get_int(cursor);
  return true;
}

// The validator of the option row that fills this member, if any.
bool (*acceptorOf(const void* member))(double) {
  // A linear search of the option table, ended by the row whose name is empty. It is repeated for
  // every positional value, so the table's order does not matter.
  for (const option_t* row = ServerParam::OptionList; row->optname[0] != '\0'; ++row) {
    if (row->vptr == member) return row->accept;
  }
  return nullptr;
}

enum class Kind { Float, Int, Flag };

// member points into ServerParam; kind tells how to store the number read for it: as a float, as
// an int, or as a flag that is true only for the value 1.
struct PositionalParam {
  Kind kind;
  void* member;
};

// The version-7 server parameter message: one number per parameter, in this
// order.
const PositionalParam kPositional[] = {
    {Kind::Float, &ServerParam::goal_width},
    {Kind::Float, &ServerParam::inertia_moment},
    {Kind::Float, &ServerParam::player_size},
    {Kind::Float, &ServerParam::player_decay},
    {Kind::Float, &ServerParam::player_rand},
    {Kind::Float, &ServerParam::player_weight},
    {Kind::Float, &ServerParam::player_speed_max},
    {Kind::Float, &ServerParam::paccel_max},
    {Kind::Float, &ServerParam::stamina_max},
    {Kind::Float, &ServerParam::stamina_inc},
    {Kind::Float, &ServerParam::recover_init},
    {Kind::Float, &ServerParam::recover_dec_thr},
    {Kind::Float, &ServerParam::recover_min},
    {Kind::Float, &ServerParam::recover_dec},
    {Kind::Float, &ServerParam::effort_init},
    {Kind::Float, &ServerParam::effort_dec_thr},
    {Kind::Float, &ServerParam::effort_min},
    {Kind::Float, &ServerParam::effort_dec},
    {Kind::Float, &ServerParam::effort_inc_thr},
    {Kind::Float, &ServerParam::effort_inc},
    {Kind::Float, &ServerParam::kick_rand},
    {Kind::Float, &ServerParam::team_actuator_noise},
    {Kind::Float, &ServerParam::prand_factor_l},
    {Kind::Float, &ServerParam::prand_factor_r},
    {Kind::Float, &ServerParam::kick_rand_factor_l},
    {Kind::Float, &ServerParam::kick_rand_factor_r},
    {Kind::Float, &ServerParam::ball_size},
    {Kind::Float, &ServerParam::ball_decay},
    {Kind::Float, &ServerParam::ball_rand},
    {Kind::Float, &ServerParam::ball_weight},
    {Kind::Float, &ServerParam::ball_speed_max},
    {Kind::Float, &ServerParam::baccel_max},
    {Kind::Float, &ServerParam::dash_power_rate},
    {Kind::Float, &ServerParam::kick_power_rate},
    {Kind::Float, &ServerParam::kickable_margin},
    {Kind::Float, &ServerParam::ctl_radius},
    {Kind::Float, &ServerParam::ctl_radius_width},
    {Kind::Float, &ServerParam::max_power},
    {Kind::Float, &ServerParam::min_power},
    {Kind::Float, &ServerParam::max_moment},
    {Kind::Float, &ServerParam::min_moment},
    {Kind::Float, &ServerParam::max_neck_moment},
    {Kind::Float, &ServerParam::min_neck_moment},
    {Kind::Float, &ServerParam::max_neck_angle},
    {Kind::Float, &ServerParam::min_neck_angle},
    {Kind::Float, &ServerParam::visible_angle},
    {Kind::Float, &ServerParam::feel_distance},
    {Kind::Float, &ServerParam::wind_dir},
    {Kind::Float, &ServerParam::wind_force},
    {Kind::Float, &ServerParam::wind_ang},
    {Kind::Float, &ServerParam::wind_rand},
    {Kind::Float, &ServerParam::kickable_area},
    {Kind::Float, &ServerParam::catch_area_l},
    {Kind::Float, &ServerParam::catch_area_w},
    {Kind::Float, &ServerParam::catch_prob},
    {Kind::Int, &ServerParam::goalie_max_moves},
    {Kind::Float, &ServerParam::ckmargin},
    {Kind::Float, &ServerParam::offside_area},
    {Kind::Flag, &ServerParam::win_no},
    {Kind::Flag, &ServerParam::win_random},
    {Kind::Int, &ServerParam::say_coach_cnt_max},
    {Kind::Int, &ServerParam::say_coach_msg_size},
    {Kind::Int, &ServerParam::clang_win_size},
    {Kind::Int, &ServerParam::clang_define_win},
    {Kind::Int, &ServerParam::clang_meta_win},
    {Kind::Int, &ServerParam::clang_advice_win},
    {Kind::Int, &ServerParam::clang_info_win},
    {Kind::Int, &ServerParam::clang_mess_delay},
    {Kind::Int, &ServerParam::clang_mess_per_cycle},
    {Kind::Int, &ServerParam::half_time},
    {Kind::Int, &ServerParam::simulator_step},
    {Kind::Int, &ServerParam::send_step},
    {Kind::Int, &ServerParam::recv_step},
    {Kind::Int, &ServerParam::sense_body_step},
    {Kind::Int, &ServerParam::lcm_step},
    {Kind::Int, &ServerParam::say_msg_size},
    {Kind::Int, &ServerParam::hear_max},
    {Kind::Int, &ServerParam::hear_inc},
    {Kind::Int, &ServerParam::hear_decay},
    {Kind::Int, &ServerParam::catch_ban_cycle},
    {Kind::Int, &ServerParam::slow_down_factor},
    {Kind::Flag, &ServerParam::use_offside},
    {Kind::Flag, &ServerParam::forbid_kickoff_offside},
    {Kind::Float, &ServerParam::offside_kick_margin},
    {Kind::Float, &ServerParam::audio_cut_dist},
    {Kind::Float, &ServerParam::dist_qstep},
    {Kind::Float, &ServerParam::land_qstep},
    {Kind::Float, &ServerParam::dir_qstep},
    {Kind::Float, &ServerParam::dist_qstep_l},
    {Kind::Float, &ServerParam::dist_qstep_r},
    {Kind::Float, &ServerParam::land_qstep_l},
    {Kind::Float, &ServerParam::land_qstep_r},
    {Kind::Float, &ServerParam::dir_qstep_l},
    {Kind::Float, &ServerParam::dir_qstep_r},
    {Kind::Flag, &ServerParam::coach_mode},
    {Kind::Flag, &ServerParam::coach_w_referee_mode},
    {Kind::Flag, &ServerParam::old_hear},
    {Kind::Int, &ServerParam::sv_step},
    {Kind::Int, &ServerParam::start_goal_l},
    {Kind::Int, &ServerParam::start_goal_r},
    {Kind::Flag, &ServerParam::fullstate_l},
    {Kind::Flag, &ServerParam::fullstate_r},
    {Kind::Int, &ServerParam::drop_ball_time},
};

// The speed that full dashes reach at this decay caps the maximum speed.
float cappedSpeed(float speed, float dash_power_rate, float effort, float decay) {
  if (decay >= 1) return speed;
  // The speed that endless full-power dashes approach. For example, a rate of 0.006, a max power
  // of 100, effort 1 and decay 0.4 give 0.6 / 0.6 = 1.0, so a type's maximum speed of 1.2 is cut
  // to 1.0. A decay of 1 or more has no such limit and would make the divisor zero or negative.
  const float reachable = dash_power_rate * ServerParam::max_power * effort / (1 - decay);
  return reachable < speed ? reachable : speed;
}

// Values of a player type that later divide are refused.
bool acceptTypeValue(int field, float value) {
  // Field indices follow the order of the fields array in Parse_PlayerTypes.
  switch (field) {
    case 0:  // player_speed_max
    case 6:  // kickable_margin
      return value > 0;
    case 2:  // player_decay
      return value >= 0 && value < 1;
    case 3:  // inertia_moment
      return value >= 0;
    default:
      return true;
  }
}

}  // namespace

void ParseParamV7::Parse_ServerParams(const char* text) {
  if (text == nullptr) return;
  // The half time comes in seconds; it is counted in cycles of the step that
  // the message gives, once the message is read.
  int half_time_seconds = 0;
  bool half_time_read = false;
  const char* cursor = text;
  // The first value that cannot be read ends the loop, so a short message sets only a prefix of
  // the table and keeps every earlier value of the rest.
  for (const PositionalParam& param : kPositional) {
    bool (*accept)(double) = acceptorOf(param.member);
    if (param.kind == Kind::Float) {
      float value = 0;
      if (!nextFloat(&cursor, value)) break;
      // A value that the validator refuses is dropped without a message, and the member keeps its
      // previous value.
      if (accept == nullptr || accept(value)) *static_cast<float*>(param.member) = value;
    } else {
      int value = 0;
      if (!nextInt(&cursor, value)) break;
      // The half time is held back rather than stored, because its conversion into cycles needs
      // the step that arrives later in the same message.
      if (param.member == &half_time) {
        half_time_seconds = value;
        half_time_read = true;
      } else if (param.kind == Kind::Flag) {
        *static_cast<bool*>(param.member) = value == 1;
      } else if (accept == nullptr || accept(value)) {
        *static_cast<int*>(param.member) = value;
      }
    }
  }
  // Converted only when the message carried a half time; otherwise the stored value stays as it
  // was.
  if (half_time_read) half_time = HalfTimeCycles(half_time_seconds);
  // A negative direction step is replaced with 0.1 after every value has been read, so it also
  // covers a step that was never sent.
  if (dir_qstep < 0) dir_qstep = 0.1f;
}

// The version-7 player parameter message is ignored, and no parameter changes.
void ParseParamV7::Parse_PlayerParams(const char*) {}

void ParseParamV7::Parse_PlayerTypes(const char* text) {
  if (text == nullptr) return;
  const char* cursor = text;
  int id = 0;
  // An id that is not a held type is dropped before any value is read, so the index into
  // wm::playertypes is never out of range.
  if (!nextInt(&cursor, id) || !PlayerType::IsHeldType(id)) return;
  // A message that does not carry all eleven values is dropped whole.
  float values[11];
  for (float& value : values) {
    if (!nextFloat(&cursor, value)) return;
  }
  // The type is written only after all eleven values have been read, so a short message changes
  // nothing.
  PlayerType& type = wm::playertypes[id];
  float* fields[11] = {&type.player_speed_max, &type.stamina_inc_max, &type.player_decay,
                       &type.inertia_moment,   &type.dash_power_rate, &type.player_size,
                       &type.kickable_margin,  &type.kick_rand,       &type.extra_stamina,
                       &type.effort_max,       &type.effort_min};
  for (int i = 0; i < 11; ++i) {
    if (acceptTypeValue(i, values[i])) *fields[i] = values[i];
  }
  // The cap uses the values now stored, so a refused decay or rate is replaced by the type's
  // earlier value in this formula.
  type.player_speed_max = cappedSpeed(type.player_speed_max, type.dash_power_rate,
                                      type.effort_max, type.player_decay);
}

void ParseParamV7::Parse_PlayerTypeChange(const char* text) {
  if (text == nullptr) return;
  const char* cursor = text;
  int number = 0;
  if (!nextInt(&cursor, number)) return;
  // An opponent's change comes without the type.
  if (*cursor == ')') return;
  int type = 0;
  if (!nextInt(&cursor, type)) return;
  // The server announces changes of uniform numbers only; any other number
  // would reach an unidentified player or the placeholder.
  if (number < 1 || number > wm::kTeamSize) return;
  wm::GetPlayer(number).ChangeType(type);
}
