/*
 * Keeps the players of one side seen without a uniform number in a linked list whose nodes come
 * from a fixed pool, with the pointer array List indexing them in list order. EnList appends a
 * player from a sight and gives him the next array slot. Each cycle, update refills the array from
 * scratch: it returns to the pool every node Clearable drops and advances the rest. Prior_update
 * and Set_IsControlball_FromHeard walk the list, while update_end walks the array.
 */
#include "worldmodel/unknown_player_list.h"

#include <cstdio>

#include "protocol/perceptron.h"
#include "protocol/visual_unk_player.h"
#include "runtime/client_param.h"
#include "runtime/server_param.h"
#include "worldmodel/wm.h"

UnknownPlayerList::UnknownPlayerList() {
  // Pushing in reverse leaves free_ leading with pool_[0], so nodes are handed out in index order.
  for (int i = kCapacity - 1; i >= 0; --i) {
    pool_[i].next = free_;
    free_ = &pool_[i];
  }
}

UnknownPlayerNode* UnknownPlayerList::takeNode() {
  UnknownPlayerNode* node = free_;
  if (node == nullptr) return nullptr;
  free_ = node->next;
  // A listed player starts as a newly constructed one, whatever the node
  // held before.
  node->unknownplayer = Player();
  node->next = nullptr;
  return node;
}

void UnknownPlayerList::releaseNode(UnknownPlayerNode* node) {
  node->next = free_;
  free_ = node;
}

void UnknownPlayerList::set_side(PlayerSide playerside) { side = playerside; }

bool UnknownPlayerList::IsMyside() const { return side == Side_My; }

bool UnknownPlayerList::IsOppside() const { return side == Side_Opp; }

bool UnknownPlayerList::IsUnknownside() const { return side == Side_Unknown; }

void UnknownPlayerList::EnList(VisualUnkPlayer& player) {
  // A full array refuses a newcomer even when a node is free, which keeps the list and the array
  // in step.
  if (numplayers >= kCapacity) return;
  UnknownPlayerNode* node = takeNode();
  if (node == nullptr) return;
  Player& listed = node->unknownplayer;
  listed.ChangeType(0);
  listed.set_conf_param(ClientParam::conf_max, ClientParam::conf_decay, ClientParam::min_valid_conf);
  listed.set_objtype(OBJ_Player);
  listed.set_side(side);
  listed.set_polar(player.seen_rel_angle(), player.seen_distance(), player.t);
  listed.update(wm::situation.CurrentTime);
  // Appending after Tail keeps the list in order of sighting, and ArraySet then gives the player
  // the matching slot.
  Tail->next = node;
  Tail = node;
  ArraySet(&listed);
}

void UnknownPlayerList::Prior_update() {
  for (UnknownPlayerNode* node = Head.next; node != nullptr; node = node->next) node->unknownplayer.Prior_update();
}

void UnknownPlayerList::update(Time time) {
  // The array is rebuilt from the list below, so its slots follow list order and hold only the
  // players kept.
  numplayers = 0;
  UnknownPlayerNode* prev = &Head;
  UnknownPlayerNode* node = Head.next;
  while (node != nullptr) {
    // next is read first because releasing the node rewrites its next link to the free list.
    UnknownPlayerNode* next = node->next;
    if (Clearable(node->unknownplayer)) {
      prev->next = next;
      releaseNode(node);
    } else {
      node->unknownplayer.update(time);
      ArraySet(&node->unknownplayer);
      prev = node;
    }
    node = next;
  }
  // prev is the last node kept, or Head when none is left, so the next EnList appends in the right
  // place.
  Tail = prev;
  // Pointers past the new count are cleared, so no slot keeps a node that went back to the pool.
  for (int i = numplayers; i < kCapacity; ++i) List[i] = nullptr;
  RefreshNumPlayers();
}

void UnknownPlayerList::update_end() {
  for (int i = 0; i < numplayers; ++i) List[i]->update_end();
}

void UnknownPlayerList::RefreshNumPlayers() { oldnumplayers = numplayers; }

void UnknownPlayerList::ArraySet(Player* player) {
  if (numplayers >= kCapacity) return;
  List[numplayers++] = player;
}

bool UnknownPlayerList::IsIdxValid(int i) const {
  return i >= 0 && i < numplayers && i < kCapacity && List[i] != nullptr;
}

void UnknownPlayerList::Set_IsControlball_FromHeard(Time time) {
  for (UnknownPlayerNode* node = Head.next; node != nullptr; node = node->next) {
    node->unknownplayer.Set_Iscontrolball_Fromheard(time);
  }
}

// True when a numbered team player updated this cycle lies within different_distance of the listed
// one by disvelmar, so the unnumbered sight is taken as him.
bool UnknownPlayerList::nearUpdated(const Player (&team)[11], const Player& player) {
  for (const Player& numbered : team) {
    if (numbered.Updated_pos() && numbered.pos.disvelmar(player.pos) < ClientParam::different_distance) return true;
  }
  return false;
}

bool UnknownPlayerList::Clearable(Player& player) {
  // Tests run in order: a stopped clock clears everyone, an update this cycle keeps him, a
  // confidence below 0.8 clears him, and with no new sight he stays.
  if (wm::situation.ClockStopped) return true;
  if (player.Updated_pos()) return false;
  if (player.pos_conf < 0.8f) return true;
  const Sensory& sensory = Perceptron::sensory;
  if (!sensory.NewSight) return false;

  // He should have been seen if he lay in view at the last sight, or at the one before when
  // TwiceSight is set, or within feel distance.
  const bool expected = player.inview(sensory.LastSightTime) ||
                        (sensory.TwiceSight && player.inview(sensory.PrevSightTime)) ||
                        player.distance < ServerParam::feel_distance;
  if (expected) {
    // A far player may have been seen without its team; only a near one
    // that was not seen at all is surely gone.
    if (IsUnknownside() || player.distance < ServerParam::team_far_length) return true;
  }
  // An unknown-side list checks both teams, while a side's list checks only its own.
  if ((IsMyside() || IsUnknownside()) && nearUpdated(wm::MyTeam, player)) return true;
  if ((IsOppside() || IsUnknownside()) && nearUpdated(wm::TheirTeam, player)) return true;
  return false;
}

int UnknownPlayerList::NumUnknownPlayers() const { return numplayers; }

void UnknownPlayerList::LogList(const char* msg) {
  char text[512];
  int used = 0;
  if (msg != nullptr) {
    used = std::snprintf(text, sizeof(text), "%s", msg);
  } else {
    const char* kind = IsMyside() ? "Teammate" : (IsOppside() ? "Opp" : "Unknown");
    used = std::snprintf(text, sizeof(text), "%s %d", kind, numplayers);
  }
  // snprintf returns the length it would have written, so the loop stops once used reaches the
  // buffer size.
  for (int i = 0; i < numplayers && used >= 0 && used < static_cast<int>(sizeof(text)); ++i) {
    used += std::snprintf(text + used, sizeof(text) - used, " pos(%.2f,%.2f)", List[i]->pos.x, List[i]->pos.y);
  }
}
