#pragma once

#include "base/rect.h"
#include "base/timed_data.h"
#include "base/utils.h"
#include "base/vector.h"
#include "learning/bpn.h"
#include "worldmodel/direction_danger.h"

class Player;

// The per-cycle field analysis: visible players sorted in several orders,
// counts in cones and circles, offside lines, restricted zones and the
// position-sensitivity networks.
class Field : public DirectionDanger {
 public:
  static constexpr int kTeamList = 16;
  static constexpr int kMergedList = 27;

  double sensitivity_input[2] = {};
  double sensitivity_output = 0;
  Rect shootablearea;
  int self_pos_area_num = 0;
  BPN DF_SensitivityNet;
  BPN OffSensitivityNet;
  UNum theirgoalie = -1;
  UNum mygoalie = -1;
  TimedDataArray<float, 5> offsideline;
  TimedDataArray<float, 5> offsideline1;
  TimedDataArray<int, 5> Behindestopp;
  TimedDataArray<int, 5> Susoffsideopp;
  int num_my_visible_players = 0;
  int num_their_visible_players = 0;
  int num_visible_players = 0;
  UNum MyVisiblePlayers[kTeamList] = {};
  UNum TheirVisiblePlayers[kTeamList] = {};
  UNum MyPlayers_Close2Ball[kTeamList] = {};
  UNum TheirPlayers_Close2Ball[kTeamList] = {};
  UNum Players_Close2Ball[kMergedList] = {};
  UNum MyPlayers_Close2Me[kTeamList] = {};
  UNum TheirPlayers_Close2Me[kTeamList] = {};
  UNum Players_Close2Me[kMergedList] = {};
  UNum MyPlayers_InFront[kTeamList] = {};
  UNum MyPlayers_InBehind[kTeamList] = {};
  UNum TheirPlayers_InFront[kTeamList] = {};
  UNum TheirPlayers_InBehind[kTeamList] = {};
  UNum MyPlayers_InLeft[kTeamList] = {};
  UNum TheirPlayers_InLeft[kTeamList] = {};
  UNum MyPlayers_InRight[kTeamList] = {};
  UNum TheirPlayers_InRight[kTeamList] = {};
  UNum TheirPlayers_Danger[kTeamList] = {};
  UNum TheirPlayer_FrontOfMe = 0;
  UNum TheirPlayer_BehindOfMe = 0;
  int num_frontofme = 0;
  int num_behindofme = 0;
  int num_frontomeinleft = 0;
  int num_fronttomeinright = 0;
  int num_frontballinleft = 0;
  int num_frontballinright = 0;
  UNum TheirPlayers_InFrontofme[kTeamList] = {};
  UNum TheirPlayers_Behindofme[kTeamList] = {};
  UNum TheirPlayers_InFrontOfmeInLeft[kTeamList] = {};
  UNum TheirPlayers_InFrontOfmeInRight[kTeamList] = {};
  int num_Theirplayer_Inforntofme = 0;
  int num_TheirPlayer_Behindofme = 0;
  UNum MyPlayers_Close2Player[11][kTeamList] = {};
  UNum TheirPlayers_Close2Player[11][kTeamList] = {};
  UNum GetPlayers_Close2Player[11][kTeamList] = {};

  void Initialize();
  bool IsValidmygoalie() const;
  bool IsValidtheirgoalie() const;
  bool WithInShootableArea(const Vector& position) const;

  void SetArounds();
  void SetBallInf();
  void SortPlayer_Close2Player();

  // List readers; past a list's count they give the placeholder player.
  int Num_MyVisiblePlayers() const;
  int Num_TheirVisiblePlayers() const;
  int Num_VisiblePlayers() const;
  Player& MyPlayer_Close2Me(int i);
  Player& TheirPlayer_Close2Me(int i);
  Player& GetPlayer_Close2Me(int i);
  UNum MyPlayer_Close2Me2(int i) const;
  UNum NOoftheirplayercloseme(int i) const;
  Player& MyPlayer_Close2Ball(int i);
  Player& TheirPlayer_Close2Ball(int i);
  Player& GetPlayer_Close2Ball(int i);
  UNum NoOfTheirPlayerClose2Ball(int i) const;
  Player& MyPlayer_InFront(int i);
  Player& TheirPlayer_InFront(int i);
  Player& MyPlayer_InBehind(int i);
  Player& TheirPlayer_InBehind(int i);
  Player& MyPlayer_InLeft(int i);
  Player& TheirPlayer_InLeft(int i);
  Player& MyPlayer_InRight(int i);
  Player& TheirPlayer_InRight(int i);
  Player& MyPlayer_Close2Player(int number, int i);
  Player& TheirPlayer_Close2Player(int number, int i);
  Player& GetPlayer_Close2Player(int number, int i);
  Player& MyPlayer_CtrlOfBall(int i);
  Player& TheirPlayer_CtrlOfBall(int i);
  UNum MyPlayerNum_CtrlOfBall(int i) const;
  UNum TheirPlayerNum_CtrlOfBall(int i) const;

  // Counts over the visible lists.
  int NumOpponentsWithin(float r);
  int NumTeammatesWithin(float r);
  int NumOpponentsWithin(float r, const Vector& position);
  int NumTeammatesWithin(float r, const Vector& position);
  int NumOpponentsWithin(float Dist, AngleDeg angle, float ofDist, AngleDeg ofangle);
  int NumTeammatesWithin(float Dist, AngleDeg angle, float ofDist, AngleDeg ofangle);
  int NumOpponentsInCone(AngleDeg direction, float dist, float width);
  int NumTeammatesInCone(AngleDeg direction, float dist, float width);
  // The cones from a point: players strictly nearer than dist whose
  // direction from position, normalised against direction, lies within
  // width / 2 (so they count across the +-180 seam).
  int NumOpponentsInCone(const Vector& position, AngleDeg direction, float dist, float width);
  int NumTeammatesInCone(const Vector& position, AngleDeg direction, float dist, float width);
  int NumNoneGoalieOpponentsInCone(const Vector& position, AngleDeg direction, float dist,
                                   float width);
  int NumNoneGoalieTeammatesInCone(const Vector& position, AngleDeg direction, float dist,
                                   float width);
  int NumNoneGoalieTeammatesInCone(const Vector& from, const Vector& to, float width);
  // The cones from a point again, with the plain difference of directions:
  // a direction counts when |its angle - direction| <= width / 2 without
  // normalising, so nothing is counted across the +-180 seam. These are the
  // counts the ball-handling, positioning and goalkeeper rules take; the
  // field analysis itself and the say step wrap.
  int NumOpponentsInConePlain(const Vector& position, AngleDeg direction, float dist, float width);
  int NumTeammatesInConePlain(const Vector& position, AngleDeg direction, float dist, float width);
  int NumNoneGoalieOpponentsInConePlain(const Vector& position, AngleDeg direction, float dist, float width);
  int NumNoneGoalieTeammatesInConePlain(const Vector& position, AngleDeg direction, float dist, float width);
  int NumNoneGoalieTeammatesInConePlain(const Vector& from, const Vector& to, float width);
  int NumOppWithin(const Rect& rect);
  bool opplayerfree(UNum number);
  bool BallInCone(const Vector& position, AngleDeg direction, float dist, float width);
  UNum OppInMyCone(AngleDeg direcangle, AngleDeg rangeangle);
  bool IsBlocked(UNum number);
  bool IsBlocked(char side, UNum number);
  float FitPosDegree(const Vector& position, const Vector& target, float radius);
  float FitPosDegree(UNum number, const Vector& target, float radius);
  float CalcThreat(UNum number);
  float GetDefensiveSensitivity(const Vector& position);
  float GetOffensiveSensitivity(const Vector& position);

  // Offside lines and restricted zones.
  float GetOffsideLine();
  bool IsOffside();
  int GuessOffside();
  bool Maybeoffside();
  bool Willoffside();
  float getOppOffsideLine();
  float Getoffsideline1();
  bool IsInvalidZone(const Vector& position);

 private:
  // Entry i of a list of team-mates, of opponents or of both teams, or 0
  // (the placeholder player's number) past the list's count.
  UNum myEntry(const UNum* list, int i) const;
  UNum theirEntry(const UNum* list, int i) const;
  UNum mergedEntry(const UNum* list, int i) const;
};
