#pragma once

#include <atomic>

#include "base/index.h"
#include "base/timed_data.h"
#include "base/utils.h"
#include "protocol/view_width.h"
#include "protocol/visual_unk_player.h"
#include "worldmodel/pitch.h"

// The model-facing side of the sight parser: what each sight saw, the
// players seen without numbers, and the view in force.
class VisualInfoProcess {
 public:
  static constexpr int kUnkPlayers = 11;

  TimedDataArray<MarkerType, 3> ClosestMarker;
  TimedDataArray<MarkerType, 56> RestoreMarker;
  TimedDataArray<Index<VisualUnkPlayer, kUnkPlayers>, 3> My_Unk_Players;
  TimedDataArray<Index<VisualUnkPlayer, kUnkPlayers>, 3> Their_Unk_Players;
  TimedDataArray<Index<VisualUnkPlayer, kUnkPlayers>, 3> Teamless_Players;
  MarkerType MyGoal = Goal_L;
  MarkerType TheirGoal = Goal_R;
  Time updated_sight_time = -1;
  TimedDataArray<bool, 3> rec_sight_info;
  Index<int, 3> updated_sight;
  VIEWQUALITY ViewQuality = VQ_High;
  VIEWWIDTH ViewWidth = VW_Normal;
  VIEWWIDTH LastViewWidth = VW_Normal;
  // The view last requested; written by the receiver thread's view-mode
  // choice and by the control thread's view changes.
  std::atomic<VIEWWIDTH> NextViewWidth{VW_Normal};
  Timed2D_Array<MarkerType, 56, 3> SeenMarkers;
  TimedDataArray<int, 3> num_seenmarkers;
  Timed2D_Array<MarkerType, 56, 3> ResMarkers;
  TimedDataArray<int, 3> num_resseenmarkers;
  Timed2D_Array<SideLine, 5, 3> SeenLines;
  TimedDataArray<int, 3> num_seenlines;
  MarkerType LastClosestMarker = No_Marker;
  // Cycle of the latest sight or full state, and of the one before (the
  // parser object's perception clock keeps them here, where the sight
  // parser reads them).
  Time LastSightTime = -1;
  Time PrevSightTime = -1;

  // Forgets every sight record and restores the view and sight clock of a
  // parser that has read nothing.
  void ClearSightRecords();

  MarkerType GetClosestMarker(Time cycle) const;
  MarkerType ClosestGoal() const;
  MarkerType ClosestFlag() const;
  void IdentifyMyGoalie(int number, bool isGoalie);
  void IdentifyTheirGoalie(int number, bool isGoalie);

  // Sightings handed to the model, for the cycle of the sight being parsed.
  void SeeMarker(MarkerType marker, float dist, float dir, Time cycle);
  void ResSeeMarker(MarkerType marker, float dist, float dir, Time cycle);
  // A marker seen by direction only (a low-quality sight) is recorded by its
  // direction alone.
  void ResSeeMarker(MarkerType marker, float dir, Time cycle);
  void SeeLine(SideLine line, float dist, float dir, Time cycle);
  void SeeLine(SideLine line, float dir, Time cycle);
  void SeeBall(float dist, float dir, Time cycle);
  void SeeBall(float dir, Time cycle);
  void SeeBall(float dist, float dir, float distChng, float dirChng, Time cycle);

  // The sight interval in milliseconds for a view, and for the view in force.
  int SightInterval(VIEWWIDTH width, VIEWQUALITY quality) const;
  int MySightInterval() const;

  // Global positions of the players buffered for the sight of cycle t.
  void UpdateUnkPlayers(Time t);
};
