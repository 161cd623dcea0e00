#include "worldmodel/unknown_player_list.h"

void UnknownPlayerList::set_side(PlayerSide) {
  // Behaviour comes with the UnknownPlayerList implementation.
}

bool UnknownPlayerList::IsMyside() const {
  // Behaviour comes with the UnknownPlayerList implementation.
  return {};
}

bool UnknownPlayerList::IsOppside() const {
  // Behaviour comes with the UnknownPlayerList implementation.
  return {};
}

bool UnknownPlayerList::IsUnknownside() const {
  // Behaviour comes with the UnknownPlayerList implementation.
  return {};
}

void UnknownPlayerList::EnList(VisualUnkPlayer&) {
  // Behaviour comes with the UnknownPlayerList implementation.
}

void UnknownPlayerList::Prior_update() {
  // Behaviour comes with the UnknownPlayerList implementation.
}

void UnknownPlayerList::update(Time) {
  // Behaviour comes with the UnknownPlayerList implementation.
}

void UnknownPlayerList::update_end() {
  // Behaviour comes with the UnknownPlayerList implementation.
}

void UnknownPlayerList::RefreshNumPlayers() {
  // Behaviour comes with the UnknownPlayerList implementation.
}

void UnknownPlayerList::ArraySet(Player*) {
  // Behaviour comes with the UnknownPlayerList implementation.
}

void UnknownPlayerList::Set_IsControlball_FromHeard(Time) {
  // Behaviour comes with the UnknownPlayerList implementation.
}

bool UnknownPlayerList::Clearable(Player&) {
  // Behaviour comes with the UnknownPlayerList implementation.
  return {};
}

int UnknownPlayerList::NumUnknownPlayers() const {
  // Behaviour comes with the UnknownPlayerList implementation.
  return {};
}

void UnknownPlayerList::LogList(const char*) {
  // Behaviour comes with the UnknownPlayerList implementation.
}

UnknownPlayerList::~UnknownPlayerList() {
  UnknownPlayerNode* node = Head.next;
  while (node != nullptr) {
    UnknownPlayerNode* next = node->next;
    delete node;
    node = next;
  }
}

bool UnknownPlayerList::IsIdxValid(int i) const {
  return i >= 0 && i < numplayers && i < kCapacity && List[i] != nullptr;
}
