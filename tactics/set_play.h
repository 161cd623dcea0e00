#pragma once

#include "base/utils.h"
#include "base/vector.h"
#include "worldmodel/role.h"

// The base of the set plays: up to kMaxRoles role spots (a uniform number,
// or role values, with a position), the uniform number of the player who
// takes the set play, and a cycle counter of the derived behaviour.
class Set_Play {
 public:
  static constexpr int kMaxRoles = 11;

  int total_roles = 0;
  Role roles[kMaxRoles];
  UNum Executor = 0;
  Time Counter = 0;

  Set_Play();

  // Appends a spot; a spot past kMaxRoles is dropped.
  void AddRole(int No, const Vector& pos);
  void AddRole(float attackness, float leftness, const Vector& pos);
  // A spot in use has number No.
  bool IsRole(int No) const;
  // No is the stored taker.
  bool IsExecutor(int No) const;
  // The latest sight came less than two cycles ago.
  bool RecentSeen() const;
  // The position of the first spot in use with number No; (-1, -1) when
  // there is none.
  Vector GetSetPlayPos(int No) const;
  // GetSetPlayPos for the configured uniform number.
  Vector GetMySetPlayPos() const;

 private:
  // The next free spot, or nullptr when all are in use.
  Role* nextSpot();
};
