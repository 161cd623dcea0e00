/*
 * Each list is an X-macro: it takes a macro X and applies it to every row, so the class below
 * expands X into static declarations, client_param.cpp expands it into constinit definitions and
 * into the assignments of RestoreDefaults, and a new member needs only one new row. String rows
 * also carry a capacity, which sizes the char array and bounds the copy on restore. GetOptions
 * binds some members to option names through ParamReader tables, then deriveParameters overwrites
 * others from server parameters, among them control_margin (written here as 1.085f + 0.1f =
 * 1.185), turnball_radius_threshold, safecatch_width and the four role values, so those defaults
 * hold only until then.
 */
#pragma once

// The player's own constants, file names and identity, all static, with
// compiled-in defaults; the options fill some of them by name at start-up
// and the rest are derived once after option parsing.
//
// Each list gives a member and its compiled-in default; the lists declare,
// define and restore the members, so a default is written once.

#define CLIENT_PARAM_FLOATS(X)                 \
  X(conf_max, 1.0f)                            \
  X(conf_decay, 0.95f)                         \
  X(min_valid_conf, 0.7f)                      \
  X(min_ball_valid_conf, 0.77f)                \
  X(identify_min_conf, 0.2f)                   \
  X(reliable_kickarea, 1.0f)                   \
  X(desired_kickarea, 0.7f)                    \
  X(reliable_kickable_area, 1.0f)              \
  X(kickable_area, 1.05f)                      \
  X(powerkick_radius, 0.85f)                   \
  X(turnball_radius, 0.8f)                     \
  X(turnball_radius_threshold, 0.4f)           \
  X(collision_buffer, 0.12f)                   \
  X(collision_threshold, 0.45f)                \
  X(collision_detected_threshold, 0.2f)        \
  X(kickballaway_speed, 0.1f)                  \
  X(kick_threshold_factor, 0.95f)              \
  X(mnmx_kickeffect, 1.1f)                     \
  X(negativepower_factor, 2.0f)                \
  X(control_margin, 1.085f + 0.1f)             \
  X(dribble_speed, 0.6f)                       \
  X(dribble_radius, 0.5f)                      \
  X(dribble_angle, 90.0f)                      \
  X(dribble_distance, 10.0f)                   \
  X(drweight_conf_a, -0.03f)                   \
  X(drweight_conf_b, 0.01f)                    \
  X(drweight_conf_c, 1.0f)                     \
  X(passweight_conf_a, 0.0022f)                \
  X(passweight_conf_b, 0.0113f)                \
  X(passweight_conf_c, 0.2686f)                \
  X(passable_angle, 30.0f)                     \
  X(passable_distance, 40.0f)                  \
  X(max_shoot_distance, 35.0f)                 \
  X(shoot_search_angle, 5.0f)                  \
  X(shoot_avoidgoalie, 1.0f)                   \
  X(k_dribble_avoid, 0.5f)                     \
  X(k_dribble_rosen, 0.5f)                     \
  X(impossible_speed, 3.0f)                    \
  X(infinite_speed, 100.0f)                    \
  X(pos_deviation_max, 2.0f)                   \
  X(deviation_max, 45.0f)                      \
  X(goto_allowed_error, 0.2f)                  \
  X(out_of_pitch_error, 2.0f)                  \
  X(block_margin, 1.0f)                        \
  X(block_speed, 1.0f)                         \
  X(block_speed_factor, 1.4f)                  \
  X(block_dist, 3.5f)                          \
  X(mark_dist, 1.5f)                           \
  X(mark_speed, 1.0f)                          \
  X(check_dist, 10.0f)                         \
  X(defense_area_length, 30.0f)                \
  X(defense_area_width, 30.0f)                 \
  X(def_concern_area, 15.0f)                   \
  X(offeseposition_speed, 0.4f)                \
  X(setplay_speed, 0.8f)                       \
  X(setplay_deviation, 1.0f)                   \
  X(goalie_kick_min_vel, 1.2f)                 \
  X(goalie_catch_angle, 15.0f)                 \
  X(goalie_safe_catch_length, 1.8f)            \
  X(goalie_clear_ang, 30.0f)                   \
  X(goalie_clear_search_ang, 5.0f)             \
  X(clear_angle, 15.0f)                        \
  X(catcharea_compensation, 1.5f)              \
  X(safecatch_width, 1.4757371f)               \
  X(player_intercept_angle, 20.0f)             \
  X(too_different_distance, 10.0f)             \
  X(different_distance, 3.5f)                  \
  X(selfvel_mingap, 0.06f)                     \
  X(VW_Narrowfactor, 1.1f)                     \
  X(Audio_player_fardist, 30.0f)               \
  X(division, 360.0f / 48)                     \
  X(attackness, 0.0f)                          \
  X(leftness, 0.0f)                            \
  X(aggressiveness, 0.0f)                      \
  X(creativeness, 0.0f)                        \
  X(silence_limit, 2.0f)                       \
  X(reconnect_wait, 60.0f)

// num_divisions defaults to 48, the same as kMaxDivisions, and the float division is 360.0f / 48 =
// 7.5, one of 48 equal parts of a full turn; changing one of these three alone breaks their
// agreement. Number stays 0 until -UNum or -reconnect sets it, and the options accept 0 to 11 for
// it.
#define CLIENT_PARAM_INTS(X) \
  X(clang_min_version, 7)    \
  X(clang_max_version, 8)    \
  X(Number, 0)               \
  X(setplay_wait_time, 20)   \
  X(decision_holdtime, 5)    \
  X(num_divisions, 48)       \
  X(max_IT_cycles, 500)      \
  X(log_max, 10)             \
  X(MaxLines, 33)            \
  X(MaxRows, 100)

// goalie is also set after option parsing when Number equals FieldParam::FP_goalie_number (default
// 1), so a player started with -UNum 1 becomes the goalkeeper without -goalie; that step only ever
// sets it, never clears it.
#define CLIENT_PARAM_BOOLS(X) \
  X(goalie, false)            \
  X(use_repository, false)    \
  X(show_errors, false)       \
  X(realtime, true)           \
  X(kick_trace, false)        \
  X(trace_cycles, false)

// name, capacity (terminator included), default
#define CLIENT_PARAM_STRINGS(X)                                    \
  X(appname, 64, "")                                               \
  X(logdir, 100, "logfiles//")                                     \
  X(pasfile, 100, "pas")                                           \
  X(FM_offense_weightfile, 100, "FMOffenseweight")                 \
  X(FM_defense_weightfile, 100, "FMDefenseweight")                 \
  X(CB_weightfile, 100, "CBweight")                                \
  X(TK_tackle_succ_rate, 100, "tracklesuccrateweights")            \
  X(Repository_weight_file, 100, "repository_weight_file")         \
  X(TheirTeamList_file, 100, "theirteamlist")                      \
  X(Off_sen_weightfile, 100, "OffSenweight")                       \
  X(DF_Sensitivity_weightfile, 100, "DF_Senweight")                \
  X(Mark_priority_weightfile, 100, "Mark_weight")                  \
  X(Block_priority_weightfile, 100, "Block_weight")                \
  X(KickOA_weightfile_A, 100, "")                                  \
  X(KickOA_weightfile_B, 100, "")                                  \
  X(KickOA_weightfile_C, 100, "")                                  \
  X(KickOA_weightfile_D, 100, "")                                  \
  X(deviation_weightfile, 100, "deviationweights")                 \
  X(DF_formation_priority_file, 100, "fmpriority")                 \
  X(DF_press_priority_file, 100, "presspriorityweights")           \
  X(logfile, 100, "log")                                           \
  X(recfile, 100, "rec")                                           \
  X(matfile, 100, "mat")                                           \
  X(playertype_file, 100, "")                                      \
  X(formation_file, 100, "")                                       \
  X(kick_trace_dir, 256, "") \
  X(recordfile, 256, "")

// Every member is static, so no object holds state of its own: all code reads and writes the one
// process-wide copy as ClientParam::name, and a change made anywhere is seen everywhere.
class ClientParam {
 public:
  virtual ~ClientParam() = default;

// Each declare macro is defined, expanded once and undefined before the next, so the four lists
// share one macro name while each gets its own type; a row placed in the wrong list gets that
// list's type and its default is converted to it.
#define CLIENT_PARAM_DECLARE(name, value) static float name;
  CLIENT_PARAM_FLOATS(CLIENT_PARAM_DECLARE)
#undef CLIENT_PARAM_DECLARE
#define CLIENT_PARAM_DECLARE(name, value) static int name;
  CLIENT_PARAM_INTS(CLIENT_PARAM_DECLARE)
#undef CLIENT_PARAM_DECLARE
#define CLIENT_PARAM_DECLARE(name, value) static bool name;
  CLIENT_PARAM_BOOLS(CLIENT_PARAM_DECLARE)
#undef CLIENT_PARAM_DECLARE
#define CLIENT_PARAM_DECLARE(name, capacity, value) static char name[capacity];
  CLIENT_PARAM_STRINGS(CLIENT_PARAM_DECLARE)
#undef CLIENT_PARAM_DECLARE

  // The direction sectors of the field analysis hold at most this many.
  static constexpr int kMaxDivisions = 48;

  // Puts every member back to its compiled-in default.
  static void RestoreDefaults();
};
