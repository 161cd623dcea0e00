#pragma once

#include "base/vector.h"
#include "runtime/param_reader.h"

// The simulator's parameters, all static, with compiled-in defaults. Options
// and option files fill them by name at start-up, and the server's parameter
// message restates them by the same names.
//
// Each list below gives a member and its compiled-in default; the lists
// declare the members, define them and restore them for tests, so a default
// is written once.

// Members that the option table fills.
#define SERVER_PARAM_OPTION_FLOATS(X)                                               \
  X(goal_width, 14.02f)                                                           \
  X(player_size, 0.3f)                                                            \
  X(player_decay, 0.4f)                                                           \
  X(player_rand, 0.1f)                                                            \
  X(player_weight, 60.0f)                                                         \
  X(player_speed_max, 1.0f)                                                       \
  X(stamina_max, 4000.0f)                                                         \
  X(stamina_inc, 45.0f)                                                           \
  X(recover_dec_thr, 0.3f)                                                        \
  X(recover_min, 0.1f)                                                            \
  X(recover_dec, 0.05f)                                                           \
  X(effort_dec_thr, 0.4f)                                                         \
  X(effort_min, 0.1f)                                                             \
  X(effort_dec, 0.05f)                                                            \
  X(effort_inc_thr, 0.9f)                                                         \
  X(effort_inc, 0.05f)                                                            \
  X(ball_size, 0.085f)                                                            \
  X(ball_decay, 0.94f)                                                            \
  X(ball_rand, 0.05f)                                                             \
  X(ball_weight, 0.2f)                                                            \
  X(ball_speed_max, 2.7f)                                                         \
  X(baccel_max, 2.7f)                                                             \
  X(dash_power_rate, 0.006f)                                                      \
  X(back_dash_rate, 0.7f)                                                         \
  X(kick_power_rate, 0.027f)                                                      \
  X(kickable_margin, 0.7f)                                                        \
  X(catch_prob, 1.0f)                                                             \
  X(catch_area_l, 2.0f)                                                           \
  X(catch_area_w, 1.0f)                                                           \
  X(max_power, 100.0f)                                                            \
  X(min_power, -30.0f)                                                            \
  X(max_moment, 180.0f)                                                           \
  X(min_moment, -180.0f)                                                          \
  X(max_neck_angle, 90.0f)                                                        \
  X(min_neck_angle, -90.0f)                                                       \
  X(max_neck_moment, 180.0f)                                                      \
  X(min_neck_moment, -180.0f)                                                     \
  X(visible_angle, 90.0f)                                                         \
  X(audio_cut_dist, 50.0f)                                                        \
  X(dist_qstep, 0.1f)                                                             \
  X(land_qstep, 0.01f)                                                            \
  X(ckmargin, 1.0f)                                                               \
  X(wind_dir, 0.0f)                                                               \
  X(wind_force, 0.0f)                                                             \
  X(wind_rand, 0.0f)                                                              \
  X(offside_area, 9.15f)                                                          \
  X(inertia_moment, 5.0f)                                                         \
  X(offside_kick_margin, 9.15f)                                                   \
  X(player_speed_max_delta_min, 0.0f)                                             \
  X(player_speed_max_delta_max, 0.2f)                                             \
  X(stamina_inc_max_delta_factor, -100.0f)                                        \
  X(player_decay_delta_min, 0.0f)                                                 \
  X(player_decay_delta_max, 0.2f)                                                 \
  X(inertia_moment_delta_factor, 25.0f)                                           \
  X(dash_power_rate_delta_min, 0.0f)                                              \
  X(dash_power_rate_delta_max, 0.002f)                                            \
  X(player_size_delta_factor, -100.0f)                                            \
  X(kickable_margin_delta_min, 0.0f)                                              \
  X(kickable_margin_delta_max, 0.2f)                                              \
  X(kick_rand_delta_factor, 0.5f)                                                 \
  X(extra_stamina_delta_min, 0.0f)                                                \
  X(extra_stamina_delta_max, 100.0f)                                              \
  X(effort_max_delta_factor, -0.002f)                                             \
  X(effort_min_delta_factor, -0.002f)                                             \
  X(slowness_on_top_for_left_team, 1.0f)                                          \
  X(slowness_on_top_for_right_team, 1.0f)

#define SERVER_PARAM_OPTION_INTS(X) \
  X(port, 6000)                     \
  X(coach_port, 6001)               \
  X(olcoach_port, 6002)             \
  X(half_time, 300)                 \
  X(simulator_step, 100)            \
  X(send_step, 150)                 \
  X(recv_step, 10)                  \
  X(say_msg_size, 10)               \
  X(hear_max, 2)                    \
  X(hear_inc, 1)                    \
  X(hear_decay, 2)                  \
  X(catch_ban_cycle, 5)             \
  X(say_coach_cnt_max, 128)         \
  X(say_coach_msg_size, 128)        \
  X(send_vi_step, 100)              \
  X(look_step, 100)                 \
  X(rec_ver, 2)                     \
  X(sense_body_step, 100)           \
  X(clang_win_size, 300)            \
  X(clang_define_win, 1)            \
  X(clang_meta_win, 1)              \
  X(clang_advice_win, 1)            \
  X(clang_info_win, 1)              \
  X(clang_mess_delay, 50)           \
  X(clang_mess_per_cycle, 1)        \
  X(player_types, 7)                \
  X(subs_max, 3)                    \
  X(drop_ball_time, 200)            \
  X(goalie_max_moves, 2)            \
  X(start_goal_l, 0)                \
  X(start_goal_r, 0)                \
  X(portnum, 6000)                  \
  X(coach_pnum, 6001)               \
  X(olcoach_pnum, 6002)             \
  X(synch_offset, 60)               \
  X(synch_micro_sleep, 1)           \
  X(game_log_version, 3)            \
  X(text_log_compression, 0)        \
  X(game_log_compression, 0)        \
  X(profile, 0)                     \
  X(point_to_ban, 5)                \
  X(point_to_duration, 20)          \
  X(slow_down_factor, 1)            \
  X(IP_reconnect, 0)

#define SERVER_PARAM_OPTION_BOOLS(X) \
  X(wind_none, false)                \
  X(wind_random, false)              \
  X(coach_mode, false)               \
  X(coach_w_referee_mode, false)     \
  X(use_offside, true)               \
  X(forbid_kickoff_offside, false)   \
  X(rec_log, false)                  \
  X(send_log, false)                 \
  X(verbose, false)                  \
  X(record_messages, false)          \
  X(fullstate_l, false)              \
  X(fullstate_r, false)              \
  X(synch_mode, false)               \
  X(send_comms, false)               \
  X(text_logging, true)              \
  X(game_logging, true)              \
  X(text_log_fixed, false)           \
  X(game_log_fixed, false)           \
  X(text_log_dated, true)            \
  X(game_log_dated, true)            \
  X(log_times, false)

// name, capacity (terminator included), default
#define SERVER_PARAM_OPTION_STRINGS(X)   \
  X(host, 20, "localhost")              \
  X(replay, 1024, "")                    \
  X(text_log_dir, 1024, "")              \
  X(game_log_dir, 1024, "")              \
  X(text_log_fixed_name, 1024, "")       \
  X(game_log_fixed_name, 1024, "")       \
  X(log_date_format, 1024, "")

// Members without an option. The last group is derived from the others
// after option parsing; the defaults here are those of the compiled-in
// parameters.
#define SERVER_PARAM_OTHER_FLOATS(X) \
  X(pitch_length, 105.0f)            \
  X(pitch_width, 68.0f)              \
  X(pitch_margin, 5.0f)              \
  X(penalty_area_length, 16.5f)      \
  X(penalty_area_width, 40.32f)      \
  X(goal_area_length, 5.5f)          \
  X(goal_area_width, 18.32f)         \
  X(penalty_spot_dist, 11.0f)        \
  X(corner_arc_r, 1.0f)              \
  X(free_kick_buffer, 9.15f)         \
  X(feel_distance, 3.0f)             \
  X(unum_far_length, 20.0f)          \
  X(unum_too_far_length, 40.0f)      \
  X(team_far_length, 40.0f)          \
  X(team_too_far_length, 60.0f)      \
  X(version, 9.45f)                  \
  X(paccel_max, 1.0f)                \
  X(recover_init, 0.0f)              \
  X(effort_init, 0.0f)               \
  X(kick_rand, 0.0f)                 \
  X(team_actuator_noise, 0.0f)       \
  X(prand_factor_l, 1.0f)            \
  X(prand_factor_r, 1.0f)            \
  X(kick_rand_factor_l, 1.0f)        \
  X(kick_rand_factor_r, 1.0f)        \
  X(ctl_radius, 2.0f)                \
  X(ctl_radius_width, 1.7f)          \
  X(dir_qstep, 0.1f)                 \
  X(disch_qstep, 0.02f)              \
  X(dist_qstep_l, 0.0f)              \
  X(dist_qstep_r, 0.0f)              \
  X(land_qstep_l, 0.0f)              \
  X(land_qstep_r, 0.0f)              \
  X(dir_qstep_l, 0.0f)               \
  X(dir_qstep_r, 0.0f)               \
  X(wind_ang, 0.0f)                  \
  X(semi_pitch_length, 52.5f)        \
  X(semi_pitch_width, 34.0f)         \
  X(pitch_diameter, 125.1f)          \
  X(kickable_area, 1.085f)           \
  X(ball_decay_ln, -0.0618754f)      \
  X(midfieldline, 25.0f)             \
  X(backfieldline, -15.0f)           \
  X(left_wing, -12.0f)               \
  X(right_wing, 12.0f)               \
  X(min_catch_angle, -90.0f)         \
  X(max_catch_angle, 90.0f)

#define SERVER_PARAM_OTHER_INTS(X) \
  X(half, 1)                       \
  X(lcm_step, 0)                   \
  X(sv_step, 100)

#define SERVER_PARAM_OTHER_BOOLS(X) \
  X(old_hear, false)                \
  X(win_no, false)                  \
  X(win_random, false)

class ServerParam {
 public:
#define SERVER_PARAM_DECLARE(name, value) static float name;
  SERVER_PARAM_OPTION_FLOATS(SERVER_PARAM_DECLARE)
  SERVER_PARAM_OTHER_FLOATS(SERVER_PARAM_DECLARE)
#undef SERVER_PARAM_DECLARE
#define SERVER_PARAM_DECLARE(name, value) static int name;
  SERVER_PARAM_OPTION_INTS(SERVER_PARAM_DECLARE)
  SERVER_PARAM_OTHER_INTS(SERVER_PARAM_DECLARE)
#undef SERVER_PARAM_DECLARE
#define SERVER_PARAM_DECLARE(name, value) static bool name;
  SERVER_PARAM_OPTION_BOOLS(SERVER_PARAM_DECLARE)
  SERVER_PARAM_OTHER_BOOLS(SERVER_PARAM_DECLARE)
#undef SERVER_PARAM_DECLARE
#define SERVER_PARAM_DECLARE(name, capacity, value) static char name[capacity];
  SERVER_PARAM_OPTION_STRINGS(SERVER_PARAM_DECLARE)
#undef SERVER_PARAM_DECLARE

  // The most player types the model holds; a server that announces more is
  // not believed.
  static constexpr int kMaxPlayerTypes = 32;
  // The team message's bit buffer holds 10 bytes, six bits per character.
  static constexpr int kMaxSayMsgSize = 13;

  // The server's parameters by name, in the order the lookups try them; the
  // last row has an empty name.
  static constexpr int kOptionRows = 139;
  static const option_t OptionList[kOptionRows + 1];

  // Puts every member back to its compiled-in default.
  static void RestoreDefaults();

  // The server gives the half time in seconds; the player counts it in
  // cycles of `simulator_step` milliseconds (300 s at 100 ms: 3000 cycles).
  // Kept within the int range.
  static int HalfTimeCycles(int seconds);

  // Whether a catch toward this direction relative to the body is one the
  // server takes as it is: it turns any other toward the nearer end of its
  // range.
  static bool InCatchRange(float direction);
  // The direction relative to the body that the server catches toward when
  // asked for `direction`: the nearer end of its range for one outside it.
  static float CatchDirection(float direction);
  // Whether a catch toward `direction` relative to the body takes a ball
  // at `rel` from the goalkeeper in his body's frame (x ahead, y to the
  // left): the server turns the direction into its range and takes a ball
  // within the rectangle catch_area_l long and catch_area_w wide along it.
  static bool InCatchArea(const Vector& rel, float direction);
};
