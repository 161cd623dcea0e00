/*
 * Checks Memory's ring of recent ball positions, which GetBallPos counts back from the latest
 * entry and wraps for any argument, how the last action is recorded into lasthandle and
 * lastaction2, and the starting and set values of the pass and zone fields.
 */
#include "runtime/memory.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(Memory, GetBallPosReadsOnlyInsideTheRing) {
  const Memory memory;
  const int args[] = {0, 1, 9, 10, 11, 2000, -1, -9, -10, -2000, INT_MAX, INT_MIN};
  for (int n : args) EXPECT_EQ(memory.GetBallPos(n), Vector(0, 0)) << n;
}

TEST(Memory, RingCountsBackFromLatest) {
  Memory memory;
  // Twelve entries into a ring of ten leave 3 to 12; GetBallPos(n) follows n modulo ten from the
  // latest, so n = 0 gives 13, that is 3, and INT_MAX, 7 modulo ten, gives 12 - 6 = 6.
  for (int i = 1; i <= 12; ++i) memory.enroll(Vector(static_cast<float>(i), 0));
  struct Case { int n; float x; const char* what; };
  const Case cases[] = {
      {1, 12, "latest"}, {2, 11, "one before"}, {10, 3, "oldest held"},
      {11, 12, "wraps"}, {0, 3, "the slot after the latest"}, {-1, 4, "negative"},
      {INT_MIN, 11, "extreme negative"}, {INT_MAX, 6, "extreme positive"},
  };
  for (const auto& c : cases) EXPECT_EQ(memory.GetBallPos(c.n).x, c.x) << c.what;
  // -7 falls on slot 3 of the ring, as -7 is 3 modulo ten.
  memory.currentTime = -7;  // a public field written badly still stays in the ring
  EXPECT_EQ(memory.GetBallPos(1).x, memory.LastBallPos[3].x);
}

TEST(Memory, RecordsActions) {
  struct Case { ActionType action; HandleBallType handle; ActionType kept; const char* what; };
  const Case cases[] = {
      {Action_pass, Handle_pass, Action_none, "pass"},
      {Action_shoot, Handle_shoot, Action_none, "shoot"},
      {Action_dribble, Handle_dribble, Action_none, "dribble"},
      {Action_fastdribble, Handle_fastdribble, Action_none, "fast dribble"},
      {Action_interception, Handle_none, Action_interception, "interception"},
      {Action_positioning_offense, Handle_none, Action_positioning_offense, "offence"},
      {Action_positioning_defense, Handle_none, Action_positioning_defense, "defence"},
      {Action_tackle, Handle_none, Action_tackle, "tackle"},
      {Action_clear, Handle_none, Action_none, "neither"},
  };
  // Only the four ball-handling actions set lasthandle, only interception, positioning and tackle
  // are kept in lastaction2, and a clear changes neither.
  for (const auto& c : cases) {
    Memory memory;
    memory.lastaction = c.action;
    memory.RecordHandleBallInfo();
    memory.RecordMyInfo();
    EXPECT_EQ(memory.lasthandle, c.handle) << c.what;
    EXPECT_EQ(memory.lastaction2, c.kept) << c.what;
  }
}

TEST(Memory, PassAndZone) {
  struct FakePass {
    int Receiver() { return 7; }
  } pass;
  Memory memory;
  EXPECT_EQ(memory.PassNetinfo.recever, -1);
  memory.SetPassNetinfo(pass, 345);
  EXPECT_EQ(memory.PassNetinfo.desire_recever, 7);
  EXPECT_EQ(memory.PassNetinfo.passtime, 345);
  EXPECT_EQ(memory.MidFieldAtk.rect.LeftX(), -32.f);
  EXPECT_EQ(memory.MidFieldAtk.rect.BottomY(), 34.f);
  memory.MidFieldAtk.SetField(Rect(0, 1, 0, 1));
  EXPECT_EQ(memory.MidFieldAtk.rect.RightX(), 1.f);
}

}  // namespace
