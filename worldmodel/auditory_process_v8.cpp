#include "worldmodel/auditory_process_v8.h"

void AuditoryProcessV8::CommunicationV8() {
  // Behaviour comes with the AuditoryProcessV8 implementation.
}

void AuditoryProcessV8::UseTactics() {
  // Behaviour comes with the AuditoryProcessV8 implementation.
}
