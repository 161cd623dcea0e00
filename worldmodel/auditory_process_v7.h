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
  void SendMsg();
  void Make_attention();
  void Clear();
  void ResetBuffer();
};
