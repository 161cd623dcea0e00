#include "worldmodel/wm.h"

#include "runtime/agent.h"

// Every object of the model is defined in this one unit, so their order of
// construction is the order written here.
namespace wm {

Situation situation;
Formation formation;
Field FieldInfo;
Pitch PitchInfo;
PlayerType playertypes[ServerParam::kMaxPlayerTypes];
Ball ball;
Player MyTeam[kTeamSize];
Player TheirTeam[kTeamSize];
MySelf Self;
UnknownPlayerList UnknownTheirPlayerList;
UnknownPlayerList UnknownMyPlayerList;
UnknownPlayerList TeamlessPlayerList;
Player NULLPLAYER;

bool change_attackness = false;
float Self_attackness = 0;
bool cheer = false;
bool cheer_flag = false;
int cheer_d = 0;
int cheer_move_time = 0;

namespace {

// The groups of eleven numbers: 1-11, 12-22, 23-33, 34-44, 45-55, 56-66,
// 67-77.
enum NumberGroup {
  kTeammates = 0,
  kOpponents = 1,
  kUnknownTeammates = 2,
  kUnknownTeammatesAgain = 3,
  kUnknownOpponents = 4,
  kUnknownOpponentsAgain = 5,
  kTeamless = 6,
  kNoGroup = 7,
};

NumberGroup groupOf(int number) {
  if (number < 1 || number > 77) return kNoGroup;
  return static_cast<NumberGroup>((number - 1) / kTeamSize);
}

int entryOf(int number) { return (number - 1) % kTeamSize; }

bool isOwnNumber(int number) {
  return number >= 1 && number <= kTeamSize && number == Agent::MyNumber;
}

Player& listEntry(UnknownPlayerList& list, int number) {
  const int k = entryOf(number);
  return list.IsIdxValid(k) ? *list.List[k] : NULLPLAYER;
}

}  // namespace

Player& GetPlayer(int number) {
  if (isOwnNumber(number)) return Self;
  switch (groupOf(number)) {
    case kTeammates:
      return MyTeam[entryOf(number)];
    case kOpponents:
      return TheirTeam[entryOf(number)];
    case kUnknownTeammates:
    case kUnknownTeammatesAgain:
      return listEntry(UnknownMyPlayerList, number);
    case kUnknownOpponents:
    case kUnknownOpponentsAgain:
      return listEntry(UnknownTheirPlayerList, number);
    case kTeamless:
      return listEntry(TeamlessPlayerList, number);
    case kNoGroup:
      break;
  }
  return NULLPLAYER;
}

Player& MyPlayer(int number) {
  if (isOwnNumber(number)) return Self;
  switch (groupOf(number)) {
    case kTeammates:
      return MyTeam[entryOf(number)];
    case kUnknownTeammates:
    case kUnknownTeammatesAgain:
      return listEntry(UnknownMyPlayerList, number);
    case kTeamless:
      return listEntry(TeamlessPlayerList, number);
    default:
      break;
  }
  return NULLPLAYER;
}

Player& TheirPlayer(int number) {
  switch (groupOf(number)) {
    case kTeammates:
    case kOpponents:
      return TheirTeam[entryOf(number)];
    case kUnknownOpponents:
    case kUnknownOpponentsAgain:
      return listEntry(UnknownTheirPlayerList, number);
    case kTeamless:
      return listEntry(TeamlessPlayerList, number);
    default:
      break;
  }
  return NULLPLAYER;
}

Player& GetPlayer(char side, int number) {
  return side == situation.MySide ? MyPlayer(number) : TheirPlayer(number);
}

void InitializeObjs() {
  // Behaviour comes with the wm implementation.
}

}  // namespace wm
