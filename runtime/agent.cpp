#include "runtime/agent.h"

// The decision objects, constructed in this order.
namespace Agent {

int MyNumber = -1;

Behaviors motion;
Handleball handleball;
Goalie goalie;
DF_positioning DF_position;
Positioning positioning;
Formation fm;
Pass pass;
Mediator mediator;
SetPlayInstance setplay;
Memory memory;

void Initialize() {
  // Behaviour comes with the Agent implementation.
}

int behave() {
  // Behaviour comes with the Agent implementation.
  return 1;
}

}  // namespace Agent
