#include "decision/variant.h"

const Variant kMainVariant = {
    .name = "main",
    .clear_shot_close_floor = 0.73f,
    .clear_shot_floor = 0.41f,
    .free_lane_raises_shot = true,
    .commit_when_goalie_behind = true,
    .fast_dribble_to_dribble = true,
};

const Variant kAlternateVariant = {
    .name = "alternate",
    .clear_shot_close_floor = 0.65f,
    .clear_shot_floor = 0.51f,
    .free_lane_raises_shot = false,
    .commit_when_goalie_behind = false,
    .fast_dribble_to_dribble = false,
};

namespace {
const Variant* current = &kMainVariant;
}  // namespace

const Variant& CurrentVariant() { return *current; }

void InstallVariant(const Variant& variant) { current = &variant; }
