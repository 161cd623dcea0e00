#pragma once

#include "base/index.h"
#include "runtime/client_param.h"

class Player;

// Per direction sector around the agent: how many unseen opponents may
// stand there, and how recently the agent looked there.
class DirectionDanger {
 public:
  static constexpr int kSectors = ClientParam::kMaxDivisions;

  float dir_danger[kSectors] = {};
  Index<Player*, 11> Ghosts;
  float dir_conf[kSectors] = {};

  // The sectors in use: ClientParam::num_divisions kept within 1..kSectors,
  // so every loop over the sectors stays inside the arrays.
  static int NumSectors();
  // The sector of a direction, always in 0 .. NumSectors() - 1.
  static int SectorOf(float dir);

  void Initialize();
  void Update_dirdanger(int time);
  float DirConf(float dir) const;
  float DirDanger(float dir) const;
  float DirDanger(float dir, float delta) const;
};
