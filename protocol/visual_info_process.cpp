/*
 * Hands each parsed sight to the world model. Markers, lines and the ball get polar sightings for
 * the sight's cycle, and markers and lines are also appended to per-cycle lists, each kept with
 * its count in three-slot timed rings. The file also records goalkeeper numbers in the field info,
 * picks the nearer goal or a close flag, and derives the sight interval from the view.
 * ClearSightRecords puts all of this state back to that of a parser that has read nothing.
 */
#include "protocol/visual_info_process.h"

#include "runtime/server_param.h"
#include "worldmodel/wm.h"

namespace {

// Valid markers run from Goal_L up to No_Marker, which is excluded; any other value, No_Marker
// included, makes the See functions return without recording.
bool isMarker(MarkerType m) { return m >= Goal_L && m < No_Marker; }
bool isLine(SideLine l) { return l >= SL_Left && l < SL_No_Line; }

// Appends v to the per-sight list of cycle t; the count stops at the list's
// capacity.
template <class T, int N>
void appendSeen(Timed2D_Array<T, N, 3>& list, TimedDataArray<int, 3>& count, const T& v, Time t) {
  // The first sighting of a cycle whose count the ring lacks starts that count at 0.
  if (!count.IsDataKnown(t)) count.Setdata(0, t);
  int& n = count.Data(t);
  // A negative or full count drops the sighting: with N = 5 lines, a sixth line in one sight is
  // not listed.
  if (n < 0 || n >= N) return;
  list.Setdata(v, n, t);
  ++n;
}

void identifyGoalie(Player& player, UNum* goalie, int number, bool isGoalie) {
  // Numbers outside 1..11 change nothing. A false isGoalie clears the player's flag but leaves the
  // stored goalkeeper number as it was.
  if (number < 1 || number > 11) return;
  player.Is_goalie = isGoalie;
  if (isGoalie) *goalie = number;
}

}  // namespace

void VisualInfoProcess::ClearSightRecords() {
  ClosestMarker = {};
  RestoreMarker = {};
  My_Unk_Players = {};
  Their_Unk_Players = {};
  Teamless_Players = {};
  MyGoal = Goal_L;
  TheirGoal = Goal_R;
  updated_sight_time = -1;
  rec_sight_info = {};
  updated_sight.Reset();
  ViewQuality = VQ_High;
  ViewWidth = VW_Normal;
  LastViewWidth = VW_Normal;
  NextViewWidth = VW_Normal;
  SeenMarkers = {};
  num_seenmarkers = {};
  ResMarkers = {};
  num_resseenmarkers = {};
  SeenLines = {};
  num_seenlines = {};
  LastClosestMarker = No_Marker;
  LastSightTime = -1;
  PrevSightTime = -1;
}

MarkerType VisualInfoProcess::GetClosestMarker(Time cycle) const {
  return ClosestMarker.IsDataKnown(cycle) ? ClosestMarker.Data(cycle) : No_Marker;
}

MarkerType VisualInfoProcess::ClosestGoal() const {
  // The nearer goal is chosen by half: x below 0 gives MyGoal, and x = 0 or more gives TheirGoal.
  return wm::Self.pos.x < 0 ? MyGoal : TheirGoal;
}

MarkerType VisualInfoProcess::ClosestFlag() const {
  if (!isMarker(LastClosestMarker)) return No_Marker;
  // The last closest marker counts as a flag only when the agent stands within 1.0 of it.
  if (wm::Self.pos.dist(wm::PitchInfo.Markers[LastClosestMarker].pos) <= 1.0f) {
    return LastClosestMarker;
  }
  return No_Marker;
}

void VisualInfoProcess::IdentifyMyGoalie(int number, bool isGoalie) {
  identifyGoalie(wm::MyPlayer(number), &wm::FieldInfo.mygoalie, number, isGoalie);
}

void VisualInfoProcess::IdentifyTheirGoalie(int number, bool isGoalie) {
  identifyGoalie(wm::TheirPlayer(number), &wm::FieldInfo.theirgoalie, number, isGoalie);
}

void VisualInfoProcess::SeeMarker(MarkerType marker, float dist, float dir, Time cycle) {
  if (!isMarker(marker)) return;
  wm::PitchInfo.Markers[marker].set_polar(dir, dist, cycle);
  appendSeen(SeenMarkers, num_seenmarkers, marker, cycle);
}

void VisualInfoProcess::ResSeeMarker(MarkerType marker, float dist, float dir, Time cycle) {
  if (!isMarker(marker)) return;
  wm::PitchInfo.Markers[marker].set_polar(dir, dist, cycle);
  appendSeen(ResMarkers, num_resseenmarkers, marker, cycle);
  // The restore sightings also stamp the agent's own record with the cycle.
  wm::Self.setResSeeMarkerTime(cycle);
}

void VisualInfoProcess::ResSeeMarker(MarkerType marker, float dir, Time cycle) {
  if (!isMarker(marker)) return;
  wm::PitchInfo.Markers[marker].set_polar(dir, cycle);
  appendSeen(ResMarkers, num_resseenmarkers, marker, cycle);
  wm::Self.setResSeeMarkerTime(cycle);
}

void VisualInfoProcess::SeeLine(SideLine line, float dist, float dir, Time cycle) {
  if (!isLine(line)) return;
  wm::PitchInfo.Lines[line].set_polar(dir, dist, cycle);
  appendSeen(SeenLines, num_seenlines, line, cycle);
}

void VisualInfoProcess::SeeLine(SideLine line, float dir, Time cycle) {
  if (!isLine(line)) return;
  wm::PitchInfo.Lines[line].set_polar(dir, cycle);
  appendSeen(SeenLines, num_seenlines, line, cycle);
}

void VisualInfoProcess::SeeBall(float dist, float dir, Time cycle) {
  wm::ball.set_polar(dir, dist, cycle);
}

void VisualInfoProcess::SeeBall(float dir, Time cycle) { wm::ball.set_polar(dir, cycle); }

void VisualInfoProcess::SeeBall(float dist, float dir, float distChng, float dirChng, Time cycle) {
  wm::ball.set_polar(dir, dist, cycle);
  // The change of distance and direction is stored after the position, for the same cycle.
  wm::ball.set_chinfo(distChng, dirChng, cycle);
}

int VisualInfoProcess::SightInterval(VIEWWIDTH width, VIEWQUALITY quality) const {
  // Narrow halves send_step and wide doubles it, then low quality halves the result, all in
  // integer division. For example, with send_step 150: narrow gives 75, wide gives 300, and wide
  // with low quality gives 150.
  int interval = ServerParam::send_step;
  if (width == VW_Narrow) {
    interval /= 2;
  } else if (width == VW_Wide) {
    interval *= 2;
  }
  if (quality == VQ_Low) interval /= 2;
  return interval;
}

int VisualInfoProcess::MySightInterval() const { return SightInterval(ViewWidth, ViewQuality); }
