/*
 * Keeps a ring of recent ball positions and summaries of the last action. enroll moves currentTime
 * before writing, so currentTime names the latest slot.
 */
#include "runtime/memory.h"

Memory::Memory() { MidFieldAtk.SetField(Rect(-32.0f, 32.0f, -34.0f, 34.0f)); }

Vector Memory::GetBallPos(int n) const {
  // Reduce n first so that the subtraction cannot overflow for any int.
  const int back = n % kBallRing;
  // With currentTime 3, n = 1 reads slot 3, the latest, and n = 0 reads slot 4, the oldest. n = 5
  // gives -1, which becomes slot 9.
  int slot = (currentTime % kBallRing - back + 1) % kBallRing;
  if (slot < 0) slot += kBallRing;
  return LastBallPos[slot];
}

void Memory::enroll(const Vector& pos) {
  currentTime = (currentTime + 1) % kBallRing;
  // This catches a negative currentTime, since the field is public.
  if (currentTime < 0) currentTime += kBallRing;
  LastBallPos[currentTime] = pos;
}

void Memory::RecordHandleBallInfo() {
  switch (lastaction) {
    case Action_pass: lasthandle = Handle_pass; break;
    case Action_shoot: lasthandle = Handle_shoot; break;
    case Action_dribble: lasthandle = Handle_dribble; break;
    case Action_fastdribble: lasthandle = Handle_fastdribble; break;
    default: break;
  }
}

void Memory::RecordMyInfo() {
  switch (lastaction) {
    case Action_interception:
    case Action_positioning_offense:
    case Action_positioning_defense:
    // Only these non-ball actions are copied; any other action leaves lastaction2 unchanged.
    case Action_tackle: lastaction2 = lastaction; break;
    default: break;
  }
}
