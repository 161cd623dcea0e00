#pragma once

#include "base/utils.h"
#include "base/vector.h"
#include "worldmodel/auditory_process_v7.h"

// The say and attention step of protocol version 8: the one object is
// Perceptron::auditorysystem.
class AuditoryProcessV8 : public AuditoryProcessV7 {
 public:
  // The cycle of the agent's last tactics request by the forward rule.
  Time SayPassRequestTime[1] = {};

  // The whole step, once per cycle at the end of the decision, under the
  // parse/update lock that the control thread holds through the decision.
  void CommunicationV8();
  void UseTactics();

 private:
  // A forward or midfielder near the opponents' goal asks for the ball just
  // ahead of itself.
  void forwardRequest();
  // A player near the centre asks for the ball on its own line when a
  // team-mate ahead is covered.
  void centreRequest();
  // The number that holds the ball or will get it first.
  int expectedController();
  // Searches the line y0 from x0 toward the opponents' goal for a point the
  // ball can reach past every opponent but their goalie.
  bool freePoint(float x0, float y0, Vector& point);
};
