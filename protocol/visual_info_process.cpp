#include "protocol/visual_info_process.h"

MarkerType VisualInfoProcess::GetClosestMarker(Time) const {
  // Behaviour comes with the VisualInfoProcess implementation.
  return {};
}

MarkerType VisualInfoProcess::ClosestGoal() const {
  // Behaviour comes with the VisualInfoProcess implementation.
  return {};
}

MarkerType VisualInfoProcess::ClosestFlag() const {
  // Behaviour comes with the VisualInfoProcess implementation.
  return {};
}

void VisualInfoProcess::IdentifyMyGoalie(int, bool) {
  // Behaviour comes with the VisualInfoProcess implementation.
}

void VisualInfoProcess::IdentifyTheirGoalie(int, bool) {
  // Behaviour comes with the VisualInfoProcess implementation.
}

void VisualInfoProcess::SeeMarker(MarkerType, float, float, Time) {
  // Behaviour comes with the VisualInfoProcess implementation.
}

void VisualInfoProcess::ResSeeMarker(MarkerType, float, float, Time) {
  // Behaviour comes with the VisualInfoProcess implementation.
}

void VisualInfoProcess::SeeLine(SideLine, float, float, Time) {
  // Behaviour comes with the VisualInfoProcess implementation.
}

void VisualInfoProcess::SeeLine(SideLine, float, Time) {
  // Behaviour comes with the VisualInfoProcess implementation.
}

void VisualInfoProcess::SeeBall(float, float, Time) {
  // Behaviour comes with the VisualInfoProcess implementation.
}

void VisualInfoProcess::SeeBall(float, Time) {
  // Behaviour comes with the VisualInfoProcess implementation.
}

void VisualInfoProcess::SeeBall(float, float, float, float, Time) {
  // Behaviour comes with the VisualInfoProcess implementation.
}

int VisualInfoProcess::SightInterval(VIEWWIDTH, VIEWQUALITY) const {
  // Behaviour comes with the VisualInfoProcess implementation.
  return {};
}

int VisualInfoProcess::MySightInterval() const {
  // Behaviour comes with the VisualInfoProcess implementation.
  return {};
}

void VisualInfoProcess::UpdateUnkPlayers(Time) {
  // Behaviour comes with the VisualInfoProcess implementation.
}
