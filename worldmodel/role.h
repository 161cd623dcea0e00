/*
 * Declares the basic role numbers, the formation numbers and Role, a player's four role values
 * together with its formation and position. Every value starts at -1, which IsRoleKnown reads as
 * unknown.
 */
#pragma once

#include "base/utils.h"
#include "base/vector.h"

// The basic roles; the agent keeps one, nothing computes it.
enum Role_Type {
  Role_LeftForward = 0,
  Role_RightForward = 1,
  Role_MidForward = 2,
  Role_LeftMidFielder = 3,
  Role_RightMidFielder = 4,
  Role_MidMidFielder = 5,
  Role_LeftMidBacker = 6,
  Role_RightMidBacker = 7,
  Role_LeftBacker = 8,
  Role_RightBacker = 9,
  Role_Goalie = 10,
};

// ChangeRoleType accepts a value only by its range from FM433 to FM1000. A new formation must be
// numbered inside that range, and FM_DEFAULT must stay outside it.
enum FormationType {
  FM433 = 0,
  FM424 = 1,
  FM1010 = 2,
  FM523 = 3,
  FM613 = 4,
  FM622 = 5,
  FM703 = 6,
  FM721 = 7,
  FM1000 = 8,
  FM_DEFAULT = 9,
};

// A player's role values; -1 means unknown.
class Role {
 public:
  UNum No = -1;
  Vector strategical_pos;
  // FM_DEFAULT matches no formation's tables, so a role that was never given a formation changes
  // nothing in Init_AllRole.
  FormationType formationtype = FM_DEFAULT;
  float attackness = -1;
  float leftness = -1;
  float aggressiveness = -1;
  float creativeness = -1;

  Role() = default;
  Role(float attack, float left, float aggressive, float creative);

  void SetRole(float attack, float left, float aggressive, float creative);
  void ChangeRoleType(FormationType type);
  bool RoleMatched(const Role& role) const;
  void Init_AllRole(FormationType type);

  bool IsRoleKnown() const;
  bool IsForward() const;
  bool IsBack() const;
  bool IsMidFielder() const;
  bool IsMid() const;
  bool IsLeft() const;
  bool IsRight() const;
  bool IsSideForward() const;
  bool IsMidForward() const;
  bool IsBackLeft() const;
  bool IsBackMidLeft() const;
  bool IsBackMidRight() const;
  bool IsBackRight() const;
};
