#include "protocol/perceptron.h"

// The perception objects, constructed in this order.
namespace Perceptron {

Sensory sensory;
VisualSystem visualsystem;
AuditoryProcessV8 auditorysystem;

int TheirTeamid = 0;
bool Identified = false;
char MyTeamName[kTeamNameSize] = {};
int MyTeamNameLen = 0;
char TheirTeamName[kTeamNameSize] = {};
int TheirTeamNameLen = 0;

}  // namespace Perceptron
