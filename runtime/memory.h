#pragma once

#include "base/rect.h"
#include "base/utils.h"
#include "base/vector.h"
#include "skills/action_type.h"

enum HandleBallType {
  Handle_pass = 0,
  Handle_shoot = 1,
  Handle_dribble = 2,
  Handle_fastdribble = 3,
  Handle_none = 4,
};

// Statistics for one zone of the field.
class FieldEvalute {
 public:
  Time start_time = 0;
  Time end_time = 0;
  int total_times = 0;
  int success_times = 0;
  float startx = 0;
  float endx = 0;
  bool lastcyc_within = false;
  bool just_evaluted = false;
  Rect rect;

  void SetField(const Rect& r) { rect = r; }
};

// The last pass: who was meant to get it and when it was played.
struct PassNetInfo {
  UNum recever = -1;
  UNum desire_recever = -1;
  Time passtime = 0;
};

// What happened in recent cycles: a ring of ball positions, the last pass,
// pass statistics and the statistics of the midfield zone.
class Memory {
 public:
  static constexpr int kBallRing = 10;

  int total_pass_success = 0;
  int total_pass = 0;
  FieldEvalute MidFieldAtk;
  Time attacktm = 0;
  float avgballx = 0;
  float bmovespd = 0;
  Time inpenalty = 0;
  int currentTime = 0;  // slot of the latest stored ball position
  PassNetInfo PassNetinfo;
  Vector LastBallPos[kBallRing];
  bool justpass = false;
  UNum lastballctrl = 0;
  ActionType lastaction = Action_none;
  HandleBallType lasthandle = Handle_none;
  int actiontime = 0;
  int lasthandletime = 0;
  ActionType lastaction2 = Action_none;

  Memory();

  // The ball position n slots before the slot after the latest stored one.
  // Any n, however large or negative, is taken modulo the ring, so callers
  // that pass a cycle number read a slot of the ring and nothing else.
  Vector GetBallPos(int n) const;
  // Stores pos in the next slot of the ring.
  void enroll(const Vector& pos);

  // Records the receiver of a pass (anything with Receiver()) played at now.
  template <class Pass>
  void SetPassNetinfo(Pass& pass, Time now) {
    PassNetinfo.desire_recever = pass.Receiver();
    PassNetinfo.passtime = now;
  }

  void RecordHandleBallInfo();
  void RecordMyInfo();
};
