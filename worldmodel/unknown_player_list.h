#pragma once

#include "base/utils.h"
#include "worldmodel/player.h"

class VisualUnkPlayer;

// One listed player.
class UnknownPlayerNode {
 public:
  Player unknownplayer;
  UnknownPlayerNode* next = nullptr;
};

// Up to eleven players seen without a uniform number (or without a team).
// Entry k is a player only while k < numplayers.
//
// The nodes come from a pool of eleven held by the list itself: listing a
// player takes a node from it and dropping one gives the node back, so the
// lists never touch the heap, however long the game runs.
class UnknownPlayerList {
 public:
  static constexpr int kCapacity = 11;

  UnknownPlayerNode Head;
  UnknownPlayerNode* Tail = &Head;
  PlayerSide side = Side_Unknown;
  int numplayers = 0;
  int oldnumplayers = 0;
  Player* List[kCapacity] = {};

  UnknownPlayerList();
  // Nodes point into the list's own pool.
  UnknownPlayerList(const UnknownPlayerList&) = delete;
  UnknownPlayerList& operator=(const UnknownPlayerList&) = delete;
  ~UnknownPlayerList() = default;

  void set_side(PlayerSide playerside);
  bool IsMyside() const;
  bool IsOppside() const;
  bool IsUnknownside() const;

  void EnList(VisualUnkPlayer& player);
  void Prior_update();
  void update(Time time);
  void update_end();
  void RefreshNumPlayers();
  void ArraySet(Player* player);
  // 0 <= i < numplayers and entry i is set.
  bool IsIdxValid(int i) const;
  void Set_IsControlball_FromHeard(Time time);
  bool Clearable(Player& player);
  int NumUnknownPlayers() const;
  void LogList(const char* msg);

 private:
  // A fresh node from the pool, or nullptr when all eleven are listed.
  UnknownPlayerNode* takeNode();
  void releaseNode(UnknownPlayerNode* node);
  // Whether a numbered player of `team` that got a new position this cycle
  // stands within the different-player distance of `player`.
  static bool nearUpdated(const Player (&team)[11], const Player& player);

  UnknownPlayerNode pool_[kCapacity];
  UnknownPlayerNode* free_ = nullptr;
};
