/*
 * Defines every object of the world model, turns player numbers into references to those objects,
 * and sets the objects up for the side played. GetPlayer, MyPlayer and TheirPlayer split a number
 * into a group of eleven with groupOf and a slot with entryOf, then pick a team array, an
 * unknown-player list or NULLPLAYER. InitializeObjs reads situation.MySide and Agent::MyNumber, so
 * both must be set before it runs.
 */
#include "worldmodel/wm.h"

#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/field_param.h"
#include "runtime/my_error.h"
#include "runtime/weight_file.h"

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

// Numbers outside 1-77 give kNoGroup. For example, 30 gives (30 - 1) / 11 = 2, unidentified
// team-mates, and 77 gives 76 / 11 = 6, teamless.
NumberGroup groupOf(int number) {
  if (number < 1 || number > 77) return kNoGroup;
  return static_cast<NumberGroup>((number - 1) / kTeamSize);
}

// Paired groups share slots: 23 and 34 both give (23 - 1) % 11 = 0 and (34 - 1) % 11 = 0.
int entryOf(int number) { return (number - 1) % kTeamSize; }

// The agent's own number gives Self instead of its MyTeam entry. This check covers 1-11 only.
bool isOwnNumber(int number) {
  return number >= 1 && number <= kTeamSize && number == Agent::MyNumber;
}

// A slot at or past numplayers, or not set, gives NULLPLAYER, so callers always get a reference.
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

// There is no own-number check here. 5 and 16 both reach TheirTeam[4], because (16 - 1) % 11 = 4.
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
  // Any side letter other than 'l' or 'r' is reported, and set-up carries on unmirrored.
  bool mirrored = false;
  if (situation.MySide == 'r') {
    mirrored = true;
  } else if (situation.MySide != 'l') {
    my_error("Which side do i take?");
  }
  PitchInfo.Initialize(mirrored);

  for (int i = 0; i < kTeamSize; ++i) {
    Player& mate = MyTeam[i];
    mate.ChangeType(0);
    mate.set_conf_param(ClientParam::conf_max, ClientParam::conf_decay, ClientParam::min_valid_conf);
    mate.set_objtype(OBJ_Player);
    mate.set_side(Side_My);
    mate.set_inside_no(i + 1);
    mate.SetRole(FieldParam::FP_attackness[i], FieldParam::FP_leftness[i], FieldParam::FP_aggressiveness[i],
                 FieldParam::FP_creativeness[i]);

    Player& opponent = TheirTeam[i];
    opponent.ChangeType(0);
    opponent.set_conf_param(ClientParam::conf_max, ClientParam::conf_decay, ClientParam::min_valid_conf);
    opponent.set_objtype(OBJ_Player);
    // Opponents get numbers 12-22, the same scheme GetPlayer decodes, so inside number 12 is
    // TheirTeam[0].
    opponent.set_inside_no(i + 1 + kTeamSize);
    opponent.set_side(Side_Opp);
  }

  UnknownMyPlayerList.set_side(Side_My);
  UnknownTheirPlayerList.set_side(Side_Opp);
  TeamlessPlayerList.set_side(Side_Unknown);

  Self.set_inside_no(Agent::MyNumber);
  Self.ChangeType(0);
  Self.set_conf_param(ClientParam::conf_max, ClientParam::conf_decay, ClientParam::min_valid_conf);
  Self.Is_goalie = ClientParam::goalie;

  ball.set_speed_param(ServerParam::ball_speed_max, ServerParam::ball_decay);
  ball.set_conf_param(ClientParam::conf_max, ClientParam::conf_decay, ClientParam::min_ball_valid_conf);
  ball.set_objtype(OBJ_Ball);

  // A missing or refused weight file leaves its network empty; the players
  // evaluate nothing through it, and start-up says which file failed.
  RestoreWeightFile(formation.FMDefenseNet, ClientParam::FM_defense_weightfile);
  RestoreWeightFile(formation.FMOffenseNet, ClientParam::FM_offense_weightfile);
  RestoreWeightFile(FieldInfo.OffSensitivityNet, ClientParam::Off_sen_weightfile);
  RestoreWeightFile(FieldInfo.DF_SensitivityNet, ClientParam::DF_Sensitivity_weightfile);

  // The agent's own role comes from the client parameters, while the team-mate roles set in the
  // loop above come from the per-slot field parameters.
  Self.SetRole(ClientParam::attackness, ClientParam::leftness, ClientParam::aggressiveness,
               ClientParam::creativeness);
  formation.SetFormation();
  FieldInfo.Initialize();

  // The goalie numbers are read only after FieldInfo.Initialize and are range-checked. When
  // mygoalie equals the agent's own number, MyPlayer returns Self, so Self.Is_goalie is set as
  // well.
  if (FieldInfo.mygoalie >= 1 && FieldInfo.mygoalie <= kTeamSize) MyPlayer(FieldInfo.mygoalie).Is_goalie = true;
  if (FieldInfo.theirgoalie >= 1 && FieldInfo.theirgoalie <= kTeamSize) {
    TheirPlayer(FieldInfo.theirgoalie).Is_goalie = true;
  }
}

}  // namespace wm
