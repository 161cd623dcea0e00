/*
 * Stores one full-state report of a player's body and neck angles, stamina, effort and recovery,
 * all under the same cycle.
 */
#include "worldmodel/full_state_player.h"

void FullStatePlayer::FullSeePlayer(float bodyangle, float neckangle, int stamina, float effort,
                                    float recovery, Time time) {
  acc_bodyangle.Setdata(bodyangle, time);
  acc_neckangle.Setdata(neckangle, time);
  acc_stamina.Setdata(stamina, time);
  acc_effort.Setdata(effort, time);
  acc_recovery.Setdata(recovery, time);
}
