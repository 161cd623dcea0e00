#pragma once

#include "runtime/server_param.h"
#include "worldmodel/ball.h"
#include "worldmodel/field.h"
#include "worldmodel/formation.h"
#include "worldmodel/my_self.h"
#include "worldmodel/pitch.h"
#include "worldmodel/player.h"
#include "worldmodel/player_type.h"
#include "worldmodel/situation.h"
#include "worldmodel/unknown_player_list.h"

// The world model: every object lives from static construction to process
// exit and is reached by name.
namespace wm {

constexpr int kTeamSize = 11;

extern Situation situation;
extern Formation formation;
extern Field FieldInfo;
extern Pitch PitchInfo;
// Heterogeneous player types, index = type id; the server announces how many
// it uses (ServerParam::player_types).
extern PlayerType playertypes[ServerParam::kMaxPlayerTypes];
extern Ball ball;
// Index = uniform number - 1.
extern Player MyTeam[kTeamSize];
extern Player TheirTeam[kTeamSize];
extern MySelf Self;
extern UnknownPlayerList UnknownTheirPlayerList;
extern UnknownPlayerList UnknownMyPlayerList;
extern UnknownPlayerList TeamlessPlayerList;
// The player every lookup gives for a number that names no player. Nothing
// in the model updates it.
extern Player NULLPLAYER;

// The agent's attackness while the dispatch raises it for a cycle.
extern bool change_attackness;
extern float Self_attackness;
// The celebration after a goal of the own team.
extern bool cheer;
extern bool cheer_flag;
extern int cheer_d;
extern int cheer_move_time;

// Player numbers: the agent's own number gives the agent, 1-11 team-mates,
// 12-22 opponents (uniform number + 11), 23-44 unidentified team-mates,
// 45-66 unidentified opponents, 67-77 players of unknown team (each list
// addressed by (number - 1) mod 11 while that entry exists); anything else
// gives NULLPLAYER.
Player& GetPlayer(int number);
// A team-mate: the own number, 1-11, 23-44 and 67-77.
Player& MyPlayer(int number);
// An opponent: 1-11 and 12-22 (the same eleven), 45-66 and 67-77.
Player& TheirPlayer(int number);
// MyPlayer(number) when side is the own side letter, else TheirPlayer(number).
Player& GetPlayer(char side, int number);

// Sets up the model for the side played; once, before the threads start.
void InitializeObjs();

}  // namespace wm
