#include "skills/gt_speed_utils.h"

void GT_speed_utils::Initialize() {
  // Behaviour comes with the GT_speed_utils implementation.
}

void GT_speed_utils::set_intercept_param(float, float) {
  // Behaviour comes with the GT_speed_utils implementation.
}

float GT_speed_utils::kick_area = 1.0f;
float GT_speed_utils::max_speed = 1.0f;
double GT_speed_utils::log_ball_decay = -0.06187540371808753;
