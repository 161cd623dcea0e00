#pragma once

#include "protocol/sensory.h"
#include "skills/visual_system.h"
#include "worldmodel/auditory_process_v8.h"

// Perception: the parser, view control, team communication and the team
// names.
namespace Perceptron {

constexpr int kTeamNameSize = 30;

extern Sensory sensory;
extern VisualSystem visualsystem;
extern AuditoryProcessV8 auditorysystem;

// The opponent profile: the row of the opponents' name in the team list, 0
// also while they are unidentified.
extern int TheirTeamid;
extern bool Identified;
extern char MyTeamName[kTeamNameSize];
extern int MyTeamNameLen;
extern char TheirTeamName[kTeamNameSize];
extern int TheirTeamNameLen;

}  // namespace Perceptron
