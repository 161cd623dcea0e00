/*
 * Fills a PlayerType's physical parameters either from the server parameters or from a type the
 * world model holds, then derives the kickable area and caps the top speed. Both setters end with
 * capSpeed, after the decay and dash rate are set, so the cap uses the new values.
 */
#include "worldmodel/player_type.h"

#include "runtime/server_param.h"
#include "worldmodel/wm.h"

void PlayerType::SetDefaultType() {
  player_speed_max = ServerParam::player_speed_max;
  stamina_inc_max = ServerParam::stamina_inc;
  player_decay = ServerParam::player_decay;
  inertia_moment = ServerParam::inertia_moment;
  dash_power_rate = ServerParam::dash_power_rate;
  player_size = ServerParam::player_size;
  kickable_margin = ServerParam::kickable_margin;
  effort_min = ServerParam::effort_min;
  extra_stamina = 0;
  effort_max = 1;
  // For example, the header's defaults 0.3 + 0.7 and a ball size of 0.085 give 1.085.
  kickable_area = player_size + kickable_margin + ServerParam::ball_size;
  capSpeed();
}

void PlayerType::CopyType(int i) {
  // An index outside the held range leaves every field, kick_rand included, as it was.
  if (!IsHeldType(i)) return;
  const PlayerType& type = wm::playertypes[i];
  player_speed_max = type.player_speed_max;
  stamina_inc_max = type.stamina_inc_max;
  player_decay = type.player_decay;
  inertia_moment = type.inertia_moment;
  dash_power_rate = type.dash_power_rate;
  player_size = type.player_size;
  kickable_margin = type.kickable_margin;
  kick_rand = type.kick_rand;
  extra_stamina = type.extra_stamina;
  effort_max = type.effort_max;
  effort_min = type.effort_min;
  kickable_area = player_size + kickable_margin + ServerParam::ball_size;
  capSpeed();
}

bool PlayerType::IsHeldType(int i) {
  // Both bounds are needed because the announced count may exceed the array the model keeps.
  return i >= 0 && i < ServerParam::player_types && i < ServerParam::kMaxPlayerTypes;
}

void PlayerType::capSpeed() {
  // A decay of 1 or more is refused where it enters; the test keeps a type
  // built by hand from dividing by zero.
  if (player_decay >= 1) return;
  // The speed a run of full-power dashes settles at. For example, with a max_power of 100 and the
  // defaults 0.006 and 0.4, it is 0.6 / 0.6 = 1.0.
  const float reachable = dash_power_rate * ServerParam::max_power / (1 - player_decay);
  if (reachable < player_speed_max) player_speed_max = reachable;
}
