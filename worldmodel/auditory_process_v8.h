#pragma once

#include "base/utils.h"
#include "worldmodel/auditory_process_v7.h"

// The say and attention step of protocol version 8: the one object is
// Perceptron::auditorysystem.
class AuditoryProcessV8 : public AuditoryProcessV7 {
 public:
  // The cycle of the agent's last tactics request.
  Time SayPassRequestTime[1] = {};

  void CommunicationV8();
  void UseTactics();
};
