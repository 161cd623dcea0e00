/*
 * Defines the simulator's parameters from the X-macro lists, so each default is written once. Each
 * list expands into constinit definitions here and into assignments in RestoreDefaults. OptionList
 * maps each name used in options, option files and the server's parameter message to a member, its
 * value kind, its capacity (for strings) and an optional range check. The catch helpers clamp a
 * requested direction into [min_catch_angle, max_catch_angle] and test a ball against the
 * rectangle along it. HalfTimeCycles turns seconds into cycles.
 */
#include "runtime/server_param.h"

#include "base/utils.h"

#include <climits>
#include <cmath>
#include <cstdio>

// constinit forces constant initialisation, so every member holds its default before any dynamic
// initialisation in any translation unit reads it.
#define SERVER_PARAM_DEFINE(name, value) constinit float ServerParam::name = value;
SERVER_PARAM_OPTION_FLOATS(SERVER_PARAM_DEFINE)
SERVER_PARAM_OTHER_FLOATS(SERVER_PARAM_DEFINE)
#undef SERVER_PARAM_DEFINE
#define SERVER_PARAM_DEFINE(name, value) constinit int ServerParam::name = value;
SERVER_PARAM_OPTION_INTS(SERVER_PARAM_DEFINE)
SERVER_PARAM_OTHER_INTS(SERVER_PARAM_DEFINE)
#undef SERVER_PARAM_DEFINE
#define SERVER_PARAM_DEFINE(name, value) constinit bool ServerParam::name = value;
SERVER_PARAM_OPTION_BOOLS(SERVER_PARAM_DEFINE)
SERVER_PARAM_OTHER_BOOLS(SERVER_PARAM_DEFINE)
#undef SERVER_PARAM_DEFINE
#define SERVER_PARAM_DEFINE(name, capacity, value) constinit char ServerParam::name[capacity] = value;
SERVER_PARAM_OPTION_STRINGS(SERVER_PARAM_DEFINE)
#undef SERVER_PARAM_DEFINE

void ServerParam::RestoreDefaults() {
// Strings are copied with snprintf into their own capacity. A default longer than that, such as
// one over 19 characters for host, would be cut and stay terminated.
#define SERVER_PARAM_RESTORE(name, value) name = value;
  SERVER_PARAM_OPTION_FLOATS(SERVER_PARAM_RESTORE)
  SERVER_PARAM_OTHER_FLOATS(SERVER_PARAM_RESTORE)
  SERVER_PARAM_OPTION_INTS(SERVER_PARAM_RESTORE)
  SERVER_PARAM_OTHER_INTS(SERVER_PARAM_RESTORE)
  SERVER_PARAM_OPTION_BOOLS(SERVER_PARAM_RESTORE)
  SERVER_PARAM_OTHER_BOOLS(SERVER_PARAM_RESTORE)
#undef SERVER_PARAM_RESTORE
#define SERVER_PARAM_RESTORE(name, capacity, value) std::snprintf(name, capacity, "%s", value);
  SERVER_PARAM_OPTION_STRINGS(SERVER_PARAM_RESTORE)
#undef SERVER_PARAM_RESTORE
}

namespace {

// Values that later divide, or that would overrun a fixed buffer, are
// refused wherever they come from; the previous value stays.
bool positive(double v) { return v > 0; }
// inertia_moment may be 0 but not below it.
bool nonNegative(double v) { return v >= 0; }
// A decay of 0 would stop a body at once, and the ball's error divides by
// the players' decay.
bool decay(double v) { return v > 0 && v < 1; }
// A sight interval in milliseconds; a wide view doubles it, which must stay
// an int.
bool sightStep(double v) { return v >= 1 && v <= 1000000; }
// The checks take a double, so int members are checked by the same functions after conversion.
bool portNumber(double v) { return v >= 0 && v <= 65535; }
// 13 characters at six bits each need 78 bits, within the 80 bits of 10 bytes. A 14th character
// would need 84.
bool sayMsgSize(double v) { return v >= 1 && v <= ServerParam::kMaxSayMsgSize; }
// The upper end matches kMaxPlayerTypes, the most types the model holds.
bool playerTypes(double v) { return v >= 1 && v <= ServerParam::kMaxPlayerTypes; }

}  // namespace

// The fourth field is a capacity, 0 for all but strings. SP_S passes the array itself and sizeof
// gives its capacity with the terminator, e.g. 20 for host.
#define SP_F(key, member) {key, &ServerParam::member, V_FLOAT, 0, nullptr}
#define SP_FC(key, member, check) {key, &ServerParam::member, V_FLOAT, 0, check}
#define SP_I(key, member) {key, &ServerParam::member, V_INT, 0, nullptr}
#define SP_IC(key, member, check) {key, &ServerParam::member, V_INT, 0, check}
#define SP_O(key, member) {key, &ServerParam::member, V_ONOFF, 0, nullptr}
#define SP_B(key, member) {key, &ServerParam::member, V_BOOL, 0, nullptr}
#define SP_S(key, member) {key, ServerParam::member, V_STRING, sizeof ServerParam::member, nullptr}

// Keys are the server's names and can differ from the members: "stamina_inc_max" fills stamina_inc
// and "catch_probability" fills catch_prob. "verbose" and "record_messages" each have two rows, an
// on/off row and later a bool row, filling the same member. Lookups try the rows in this order,
// and the row with an empty name ends the table.
const option_t ServerParam::OptionList[ServerParam::kOptionRows + 1] = {
    SP_S("host", host),
    SP_IC("port", port, portNumber),
    SP_IC("coach_port", coach_port, portNumber),
    SP_IC("olcoach_port", olcoach_port, portNumber),
    SP_F("goal_width", goal_width),
    SP_F("player_size", player_size),
    SP_FC("player_decay", player_decay, decay),
    SP_F("player_rand", player_rand),
    SP_F("player_weight", player_weight),
    SP_FC("player_speed_max", player_speed_max, positive),
    SP_F("stamina_max", stamina_max),
    SP_F("stamina_inc_max", stamina_inc),
    SP_F("recover_dec_thr", recover_dec_thr),
    SP_F("recover_min", recover_min),
    SP_F("recover_dec", recover_dec),
    SP_F("effort_dec_thr", effort_dec_thr),
    SP_F("effort_min", effort_min),
    SP_F("effort_dec", effort_dec),
    SP_F("effort_inc_thr", effort_inc_thr),
    SP_F("effort_inc", effort_inc),
    SP_F("ball_size", ball_size),
    SP_FC("ball_decay", ball_decay, decay),
    SP_F("ball_rand", ball_rand),
    SP_F("ball_weight", ball_weight),
    SP_F("ball_speed_max", ball_speed_max),
    SP_F("baccel_max", baccel_max),
    SP_F("dash_power_rate", dash_power_rate),
    SP_F("back_dash_rate", back_dash_rate),
    SP_F("kick_power_rate", kick_power_rate),
    SP_FC("kickable_margin", kickable_margin, positive),
    SP_F("catch_probability", catch_prob),
    SP_F("catchable_area_l", catch_area_l),
    SP_F("catchable_area_w", catch_area_w),
    SP_F("maxpower", max_power),
    SP_F("minpower", min_power),
    SP_F("maxmoment", max_moment),
    SP_F("minmoment", min_moment),
    SP_F("maxneckang", max_neck_angle),
    SP_F("minneckang", min_neck_angle),
    SP_F("maxneckmoment", max_neck_moment),
    SP_F("minneckmoment", min_neck_moment),
    SP_F("visible_angle", visible_angle),
    SP_F("audio_cut_dist", audio_cut_dist),
    SP_F("quantize_step", dist_qstep),
    SP_F("quantize_step_l", land_qstep),
    SP_F("ckick_margin", ckmargin),
    SP_F("wind_dir", wind_dir),
    SP_F("wind_force", wind_force),
    SP_F("wind_rand", wind_rand),
    SP_O("wind_none", wind_none),
    SP_O("wind_random", wind_random),
    SP_I("half_time", half_time),
    SP_IC("simulator_step", simulator_step, positive),
    SP_IC("send_step", send_step, sightStep),
    SP_I("recv_step", recv_step),
    SP_IC("say_msg_size", say_msg_size, sayMsgSize),
    SP_I("hear_max", hear_max),
    SP_I("hear_inc", hear_inc),
    SP_I("hear_decay", hear_decay),
    SP_I("catch_ban_cycle", catch_ban_cycle),
    SP_O("coach", coach_mode),
    SP_O("coach_w_referee", coach_w_referee_mode),
    SP_I("say_coach_cnt_max", say_coach_cnt_max),
    SP_I("say_coach_msg_size", say_coach_msg_size),
    SP_I("send_vi_step", send_vi_step),
    SP_I("look_step", look_step),
    SP_O("use_offside", use_offside),
    SP_O("forbid_kick_off_offside", forbid_kickoff_offside),
    SP_O("record_log", rec_log),
    SP_I("record_version", rec_ver),
    SP_O("send_log", send_log),
    SP_O("verbose", verbose),
    SP_F("offside_active_area_size", offside_area),
    SP_FC("inertia_moment", inertia_moment, nonNegative),
    SP_I("sense_body_step", sense_body_step),
    SP_F("offside_kick_margin", offside_kick_margin),
    SP_O("record_messages", record_messages),
    SP_I("clang_win_size", clang_win_size),
    SP_I("clang_define_win", clang_define_win),
    SP_I("clang_meta_win", clang_meta_win),
    SP_I("clang_advice_win", clang_advice_win),
    SP_I("clang_info_win", clang_info_win),
    SP_I("clang_mess_delay", clang_mess_delay),
    SP_I("clang_mess_per_cycle", clang_mess_per_cycle),
    SP_IC("player_types", player_types, playerTypes),
    SP_I("subs_max", subs_max),
    SP_F("player_speed_max_delta_min", player_speed_max_delta_min),
    SP_F("player_speed_max_delta_max", player_speed_max_delta_max),
    SP_F("stamina_inc_max_delta_factor", stamina_inc_max_delta_factor),
    SP_F("player_decay_delta_min", player_decay_delta_min),
    SP_F("player_decay_delta_max", player_decay_delta_max),
    SP_F("inertia_moment_delta_factor", inertia_moment_delta_factor),
    SP_F("dash_power_rate_delta_min", dash_power_rate_delta_min),
    SP_F("dash_power_rate_delta_max", dash_power_rate_delta_max),
    SP_F("player_size_delta_factor", player_size_delta_factor),
    SP_F("kickable_margin_delta_min", kickable_margin_delta_min),
    SP_F("kickable_margin_delta_max", kickable_margin_delta_max),
    SP_F("kick_rand_delta_factor", kick_rand_delta_factor),
    SP_F("extra_stamina_delta_min", extra_stamina_delta_min),
    SP_F("extra_stamina_delta_max", extra_stamina_delta_max),
    SP_F("effort_max_delta_factor", effort_max_delta_factor),
    SP_F("effort_min_delta_factor", effort_min_delta_factor),
    SP_I("drop_ball_time", drop_ball_time),
    SP_I("goalie_max_moves", goalie_max_moves),
    SP_I("start_goal_l", start_goal_l),
    SP_I("start_goal_r", start_goal_r),
    SP_O("fullstate_l", fullstate_l),
    SP_O("fullstate_r", fullstate_r),
    SP_F("slowness_on_top_for_left_team", slowness_on_top_for_left_team),
    SP_F("slowness_on_top_for_right_team", slowness_on_top_for_right_team),
    SP_IC("portnum", portnum, portNumber),
    SP_IC("coach_pnum", coach_pnum, portNumber),
    SP_IC("olcoach_pnum", olcoach_pnum, portNumber),
    SP_B("verbose", verbose),
    SP_S("replay", replay),
    SP_B("synch_mode", synch_mode),
    SP_I("synch_offset", synch_offset),
    SP_I("synch_micro_sleep", synch_micro_sleep),
    SP_B("send_comms", send_comms),
    SP_B("text_logging", text_logging),
    SP_B("game_logging", game_logging),
    SP_I("game_log_version", game_log_version),
    SP_S("text_log_dir", text_log_dir),
    SP_S("game_log_dir", game_log_dir),
    SP_S("text_log_fixed_name", text_log_fixed_name),
    SP_S("game_log_fixed_name", game_log_fixed_name),
    SP_B("text_log_fixed", text_log_fixed),
    SP_B("game_log_fixed", game_log_fixed),
    SP_B("text_log_dated", text_log_dated),
    SP_B("game_log_dated", game_log_dated),
    SP_S("log_date_format", log_date_format),
    SP_B("log_times", log_times),
    SP_B("record_messages", record_messages),
    SP_I("text_log_compression", text_log_compression),
    SP_I("game_log_compression", game_log_compression),
    SP_I("profile", profile),
    SP_I("point_to_ban", point_to_ban),
    SP_I("point_to_duration", point_to_duration),
    SP_I("slow_down_factor", slow_down_factor),
    {"", nullptr, V_NONE, 0, nullptr},
};

#undef SP_F
#undef SP_FC
#undef SP_I
#undef SP_IC
#undef SP_O
#undef SP_B
#undef SP_S

// Both ends count as in range: with the defaults of -90 and 90, 90 is in range and 90.5 is not.
bool ServerParam::InCatchRange(float direction) {
  return direction >= min_catch_angle && direction <= max_catch_angle;
}

// With the defaults, 120 becomes 90, -100 becomes -90 and 30 stays 30.
float ServerParam::CatchDirection(float direction) {
  // A refused range (its ends inverted) never reaches here: the parameter
  // message that would give one is refused whole.
  return Min(Max(direction, min_catch_angle), max_catch_angle);
}

// The ball is turned into the frame of the catch direction, so the area is a rectangle from the
// keeper along x. For direction 0 and the defaults (2 long, 1 wide), (1.5, 0.4) is inside, while
// (2.5, 0), (1, 0.6) and (-0.1, 0) are outside.
bool ServerParam::InCatchArea(const Vector& rel, float direction) {
  const Vector along = rel.Rotate(-CatchDirection(direction));
  return along.x >= 0 && along.x <= catch_area_l && std::fabs(along.y) <= catch_area_w / 2;
}

// The product is taken in long long, so even INT_MAX seconds times 1000 cannot overflow before the
// clamp. Division truncates toward zero: 1 s at a 300 ms step gives 3 cycles, and 300 s at 50 ms
// gives 6000. INT_MAX seconds at a 1 ms step would exceed INT_MAX and returns INT_MAX, and
// negative seconds give negative cycles.
int ServerParam::HalfTimeCycles(int seconds) {
  // The step is refused at 0 or below wherever it is read; 1 ms stands in
  // should it ever be, so the division is always defined.
  const long long step = simulator_step > 0 ? simulator_step : 1;
  const long long cycles = static_cast<long long>(seconds) * 1000 / step;
  if (cycles > INT_MAX) return INT_MAX;
  if (cycles < INT_MIN) return INT_MIN;
  return static_cast<int>(cycles);
}
