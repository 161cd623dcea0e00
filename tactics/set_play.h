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

  // The restart timelines were laid out for a referee who drops an untaken
  // ball 200 cycles after the restart began. A cycle count of such a
  // timeline, fitted to the drop-ball time the server announced: shortened
  // in proportion when the ball is dropped sooner, unchanged when the server
  // waits 200 cycles or longer, or never drops it (a time of 0 or less).
  static Time FitToDropBall(Time cycles);
  // Cycles since the current restart began.
  static Time Elapsed();
  // The referee drops the ball of the current restart within `cycles`
  // cycles; never when the server drops none.
  static bool DropBallWithin(Time cycles);

 private:
  // The next free spot, or nullptr when all are in use.
  Role* nextSpot();
};
