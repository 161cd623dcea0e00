/*
 * Defines the two programs' tuned records and one pointer to the record in force, which
 * CurrentVariant reads and InstallVariant replaces without any locking.
 */
#include "decision/variant.h"

// Rows are ball y < 0, then y >= 0; with the ball at y < 0 the central forward waits at (36, -14).
const Variant kMainVariant = {
    .name = "main",
    .clear_shot_close_floor = 0.73f,
    .clear_shot_floor = 0.41f,
    .free_lane_raises_shot = true,
    .commit_when_goalie_behind = true,
    .fast_dribble_to_dribble = true,
    .tired_forward_checks_stamina = true,
    .offside_receiver_margin = 0.0f,
    .goal_kick_waiting = {{{43.5f, -21}, {36, -14}, {36, -5}, {35, 17}},
                          {{36, 5}, {36, 14}, {43.5f, 21}, {35, -17}}},
};

// Margin 2 keeps a team-mate up to 2 beyond the offside line in the pass search.
const Variant kAlternateVariant = {
    .name = "alternate",
    .clear_shot_close_floor = 0.65f,
    .clear_shot_floor = 0.51f,
    .free_lane_raises_shot = false,
    .commit_when_goalie_behind = false,
    .fast_dribble_to_dribble = false,
    .tired_forward_checks_stamina = false,
    .offside_receiver_margin = 2.0f,
    .goal_kick_waiting = {{{40.5f, -21}, {36, -14}, {36, -5}, {35, 2.5f}},
                          {{36, 5}, {36, 14}, {40.5f, 21}, {35, -2.5f}}},
};

namespace {
const Variant* current = &kMainVariant;
}  // namespace

const Variant& CurrentVariant() { return *current; }

// Only the address is stored, so the record must outlive its use.
void InstallVariant(const Variant& variant) { current = &variant; }
