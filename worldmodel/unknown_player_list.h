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
class UnknownPlayerList {
 public:
  static constexpr int kCapacity = 11;

  UnknownPlayerNode Head;
  UnknownPlayerNode* Tail = &Head;
  PlayerSide side = Side_Unknown;
  int numplayers = 0;
  int oldnumplayers = 0;
  Player* List[kCapacity] = {};

  UnknownPlayerList() = default;
  UnknownPlayerList(const UnknownPlayerList&) = delete;
  UnknownPlayerList& operator=(const UnknownPlayerList&) = delete;
  ~UnknownPlayerList();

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
};
