#pragma once

#include "decision/handleball.h"
#include "decision/pass.h"
#include "runtime/memory.h"
#include "skills/behaviors.h"
#include "skills/mediator.h"
#include "tactics/df_positioning.h"
#include "tactics/goalie.h"
#include "tactics/positioning.h"
#include "tactics/set_play_instance.h"
#include "worldmodel/formation.h"

// The decision objects and the two entry points of the agent.
namespace Agent {

// The uniform number in the server's init reply; -1 until then.
extern int MyNumber;

extern Behaviors motion;
extern Handleball handleball;
extern Goalie goalie;
extern DF_positioning DF_position;
extern Positioning positioning;
extern Formation fm;
extern Pass pass;
extern Mediator mediator;
extern SetPlayInstance setplay;
extern Memory memory;

// The one-time set-up after the server's init reply.
void Initialize();
// The decision of one cycle; returns 1.
int behave();

}  // namespace Agent
