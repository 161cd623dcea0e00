#pragma once

#include "base/utils.h"
#include "worldmodel/c_bit_auditory.h"

// What to say and whom to attend, protocol version 7 part.
class AuditoryProcessV7 : public CBitAuditory {
 public:
  static constexpr int kSayBufferSize = 8096;

  char saybuffer[kSayBufferSize] = {};
  Time LastSpeakingTime = -20;
  int p_auditorybuffer = 0;

  bool CanSayHeardPassInfo();
  bool SelfCtrl();
  bool CanSayBall();
  bool CanSayGoalie();
  bool CanSayAround();
  bool CanSayLackofStamina();
  bool SayAround();
  bool SumMsg();
  // Sends saybuffer as the cycle's say; a second say in the same cycle is
  // not sent, the server would take only one of them.
  void SendMsg();
  // Sends at most one attention command per cycle, to a team-mate 1-11.
  void Make_attention();
  void Clear();
  void ResetBuffer();

  // The team-mate (1-11, never the agent) that Make_attention attends to in
  // this cycle, 0 for none.
  int AttentionTarget();

 private:
  // The schedule's choice, before it is checked to be attendable.
  int attentionChoice();

  // The cycle of the last attention command.
  Time attention_time_ = -20;
};
