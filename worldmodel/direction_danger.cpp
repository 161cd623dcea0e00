/*
 * Counts, for each direction sector around the agent, how many unseen opponents could stand there,
 * and looks up these counts and the per-sector confidences by direction. Update_dirdanger rebuilds
 * dir_danger and the Ghosts list from zero on each call. Every lookup goes through SectorOf, so
 * writes and reads share one sector count and width.
 */
#include "worldmodel/direction_danger.h"

#include "base/utils.h"
#include "runtime/server_param.h"
#include "worldmodel/wm.h"

int DirectionDanger::NumSectors() {
  const int n = ClientParam::num_divisions;
  if (n < 1) return 1;
  return n > kSectors ? kSectors : n;
}

int DirectionDanger::SectorOf(float dir) {
  const int n = NumSectors();
  float width = ClientParam::division;
  // A zero, negative or NaN width falls back to an even split; for example, 8 sectors give 45
  // degrees each.
  if (!(width > 0.0f)) width = 360.0f / static_cast<float>(n);
  // The quotient is tested before it becomes an int, so neither a
  // parameter that disagrees with the sector count nor a wild angle can
  // leave the arrays.
  const float q = NormalizeAngle(dir, 0.0f) / width;
  if (!(q >= 0.0f)) return 0;
  if (!(q < static_cast<float>(n))) return n - 1;
  return static_cast<int>(q);
}

void DirectionDanger::Initialize() {
  for (float& d : dir_danger) d = 0;
}

void DirectionDanger::Update_dirdanger(int) {
  for (float& d : dir_danger) d = 0;
  Ghosts.Reset();
  const int n = NumSectors();
  const Time now = wm::situation.CurrentTime;
  for (int i = 1; i <= wm::kTeamSize; ++i) {
    Player& p = wm::TheirPlayer(i);
    // Only opponents that are still valid objects but not seen at a valid position count, and only
    // while their possible region is known this cycle and its mean radius is not beyond
    // team_far_length.
    if (p.pos_valid() || !p.IsValidObject()) continue;
    if (!p.domain.IsDataKnown(now)) continue;
    const RingSector& region = p.domain.Data(now);
    if (!region.IsValid() || region.radius.mean > ServerParam::team_far_length) continue;
    Ghosts.Add(&p);
    for (int k = 0; k < region.angles.Num_datas(); ++k) {
      const NoiseData& band = region.angles.Data(k);
      const int a = SectorOf(band.mean - band.delta);
      const int e = SectorOf(band.mean + band.delta);
      // An arc that crosses the seam ends in a lower sector than it starts, so it is counted in
      // two runs: with 8 sectors, a = 7 and e = 1 raise sectors 7, 0 and 1. Each angle band adds
      // one, so two bands over one sector add two.
      if (e < a) {
        for (int s = a; s < n; ++s) dir_danger[s] += 1;
        for (int s = 0; s <= e; ++s) dir_danger[s] += 1;
      } else {
        for (int s = a; s <= e; ++s) dir_danger[s] += 1;
      }
    }
  }
}

float DirectionDanger::DirConf(float dir) const { return dir_conf[SectorOf(dir)]; }

float DirectionDanger::DirDanger(float dir) const { return dir_danger[SectorOf(dir)]; }

float DirectionDanger::DirDanger(float dir, float delta) const {
  const int a = SectorOf(dir - delta);
  const int e = SectorOf(dir + delta);
  float most = 0;
  // The result is the highest count over the same wrapped range of sectors, and 0 when all of them
  // are zero.
  const auto take = [&](int s) { most = Max(most, dir_danger[s]); };
  if (e < a) {
    for (int s = a; s < NumSectors(); ++s) take(s);
    for (int s = 0; s <= e; ++s) take(s);
  } else {
    for (int s = a; s <= e; ++s) take(s);
  }
  return most;
}
