// Identifying the players a sight showed without a uniform number (or
// without a team): each is matched to a tracked player that the sight did
// not show, or to an entry of the lists of unidentified players, or listed
// anew.
#include "base/index.h"
#include "protocol/sensory.h"
#include "protocol/visual_info_process.h"
#include "protocol/visual_unk_player.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/server_param.h"
#include "worldmodel/wm.h"

namespace {

using UnkBuffer = Index<VisualUnkPlayer, VisualInfoProcess::kUnkPlayers>;

// The buffer of sight cycle t, or null when the ring holds another cycle.
UnkBuffer* bufferOf(TimedDataArray<UnkBuffer, 3>& ring, Time t) {
  return ring.IsDataKnown(t) ? &ring.Data(t) : nullptr;
}

// The nearest candidate by larger-axis distance, strictly nearer than the
// bound; the bound follows the best found.
class NearestSearch {
 public:
  NearestSearch(const VisualUnkPlayer& unk, Time t, float bound) : unk_(unk), t_(t), best_(bound) {}

  // Offers a player the sight of t did not show; goalkeepers with an
  // estimate count whatever their confidence when `any_goalie` is set.
  void offer(Player& p, bool any_goalie = false) {
    if (p.IsSeen(t_)) return;
    const bool trusted = p.pos_conf > ClientParam::identify_min_conf || (any_goalie && p.Is_goalie && p.pos_time >= 0);
    if (!trusted) return;
    const float d = p.pos.disvelmar(unk_.pos);
    if (d < best_) {
      best_ = d;
      found_ = &p;
    }
  }

  // The old entries of a list: those that were there before this
  // identification began.
  void offerList(UnknownPlayerList& list) {
    for (int k = 0; k < list.oldnumplayers; ++k) {
      if (list.IsIdxValid(k)) offer(*list.List[k]);
    }
  }

  void offerTeam(Player (&team)[wm::kTeamSize], bool any_goalie = false) {
    for (Player& p : team) {
      if (p.InsideNO >= 1 && p.InsideNO == Agent::MyNumber) continue;
      offer(p, any_goalie);
    }
  }

  // A new search over other candidates: keeps the bound, forgets the player.
  void restart() { found_ = nullptr; }
  void resetBound(float bound) {
    best_ = bound;
    found_ = nullptr;
  }
  Player* found() const { return found_; }

 private:
  const VisualUnkPlayer& unk_;
  Time t_;
  float best_;
  Player* found_ = nullptr;
};

}  // namespace

void VisualInfoProcess::UpdateUnkPlayers(Time t) {
  if (!rec_sight_info.IsDataKnown(t) || !rec_sight_info.Data(t)) return;
  for (auto* ring : {&My_Unk_Players, &Their_Unk_Players, &Teamless_Players}) {
    UnkBuffer* buffer = bufferOf(*ring, t);
    if (buffer == nullptr) continue;
    for (int i = 0; i < buffer->Num_datas(); ++i) buffer->Data(i).update();
  }
}

bool Sensory::AppointUnkPlayer(Player* player, VisualUnkPlayer* unk) {
  if (player == nullptr || unk == nullptr) return false;
  if (!player->IsSamePlayer(*unk)) return false;
  if (player->seen_time() < unk->t) {
    player->set_polar(unk->seen_rel_angle(), unk->seen_distance(), unk->t);
    if (unk->Is_side_known) player->set_arm_tackle(unk->armdir, unk->tackling, unk->t);
    player->update(unk->t);
  }
  unk->Recognize();
  return true;
}

void Sensory::IdentifyUnkPlayers(Time t) {
  const float bound = ClientParam::too_different_distance;

  // Players of known team: numbered players first, then the old entries of
  // their list, else listed anew. Opponents: a goalkeeper is a candidate
  // whatever its confidence.
  const auto identifySide = [&](UnkBuffer* buffer, Player(&team)[wm::kTeamSize], UnknownPlayerList& list,
                                bool goalie_rule) {
    if (buffer == nullptr) return;
    for (int i = buffer->Num_datas() - 1; i >= 0; --i) {
      VisualUnkPlayer& unk = buffer->Data(i);
      NearestSearch search(unk, t, bound);
      search.offerTeam(team, goalie_rule);
      if (AppointUnkPlayer(search.found(), &unk)) continue;
      search.restart();
      search.offerList(list);
      if (AppointUnkPlayer(search.found(), &unk)) continue;
      list.EnList(unk);
    }
  };
  identifySide(bufferOf(Their_Unk_Players, t), wm::TheirTeam, wm::UnknownTheirPlayerList, true);
  identifySide(bufferOf(My_Unk_Players, t), wm::MyTeam, wm::UnknownMyPlayerList, false);

  // Players without team: only those near enough to be felt can be placed
  // with any trust.
  UnkBuffer* teamless = bufferOf(Teamless_Players, t);
  if (teamless != nullptr) {
    for (int i = teamless->Num_datas() - 1; i >= 0; --i) {
      VisualUnkPlayer& unk = teamless->Data(i);
      if (unk.seen_distance() > ServerParam::feel_distance) continue;
      NearestSearch search(unk, t, bound);
      search.offerTeam(wm::MyTeam);
      search.offerTeam(wm::TheirTeam);
      if (AppointUnkPlayer(search.found(), &unk)) continue;
      search.resetBound(bound);
      search.offerList(wm::UnknownTheirPlayerList);
      search.offerList(wm::UnknownMyPlayerList);
      if (AppointUnkPlayer(search.found(), &unk)) continue;
      search.restart();
      search.offerList(wm::TeamlessPlayerList);
      if (AppointUnkPlayer(search.found(), &unk)) continue;
      wm::TeamlessPlayerList.EnList(unk);
    }
  }

  // The opponents' goalkeeper, far in its area, is often seen without team.
  const Field& field = wm::FieldInfo;
  if (field.IsValidtheirgoalie() && teamless != nullptr && !teamless->IsEmpty()) {
    Player& goalie = wm::TheirPlayer(field.theirgoalie);
    if (!goalie.IsSeen(t) && goalie.IsValidObject()) {
      VisualUnkPlayer* nearest = nullptr;
      float best = 2 * bound;
      for (int i = 0; i < teamless->Num_datas(); ++i) {
        VisualUnkPlayer& unk = teamless->Data(i);
        if (unk.recognized || !wm::PitchInfo.their_penaltyarea.IsWithin(unk.pos)) continue;
        const float d = goalie.pos.disvelmar(unk.pos);
        if (d < best) {
          best = d;
          nearest = &unk;
        }
      }
      AppointUnkPlayer(&goalie, nearest);
    }
  }

  wm::UnknownMyPlayerList.RefreshNumPlayers();
  wm::UnknownTheirPlayerList.RefreshNumPlayers();
  wm::TeamlessPlayerList.RefreshNumPlayers();
}
