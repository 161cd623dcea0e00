/*
 * Holds the fixed role values of each formation and the live per-player arrays that the options
 * fill; GetOptions binds player_N_attackness and its siblings to the live arrays, then copies the
 * row of the player's own number into ClientParam. Only formation 433 has aggressiveness and
 * creativeness tables.
 */
#include "runtime/field_param.h"

// Read by index: index 0, the goalkeeper, has attackness 0.05 and leftness 0.5, the middle of the
// 0-to-1 range; index 8, uniform number 9, has 0.9 and 0.2, far forward and toward the 0 side.
const float FieldParam::FP_attackness433[kPlayers] = {0.05f, 0.3f, 0.1f, 0.3f, 0.1f, 0.55f,
                                                      0.55f, 0.55f, 0.9f, 0.8f, 0.9f};
const float FieldParam::FP_leftness433[kPlayers] = {0.5f, 0.1f, 0.6f, 0.9f, 0.4f, 0.5f,
                                                    0.3f, 0.7f, 0.2f, 0.5f, 0.8f};
const float FieldParam::FP_aggressiveness433[kPlayers] = {0.1f, 0.6f, 0.4f, 0.6f, 0.4f, 0.5f,
                                                          0.7f, 0.7f, 0.8f, 0.9f, 0.8f};
const float FieldParam::FP_creativeness433[kPlayers] = {0.1f, 0.7f, 0.5f, 0.7f, 0.5f, 0.7f,
                                                        0.7f, 0.8f, 0.9f, 0.8f, 0.9f};
const float FieldParam::FP_attackness424[kPlayers] = {0.05f, 0.3f, 0.1f, 0.3f, 0.1f, 0.8f,
                                                      0.55f, 0.55f, 0.9f, 0.8f, 0.9f};
const float FieldParam::FP_leftness424[kPlayers] = {0.5f, 0.1f, 0.6f, 0.9f, 0.4f, 0.45f,
                                                    0.4f, 0.6f, 0.3f, 0.5f, 0.7f};
const float FieldParam::FP_attackness424f[kPlayers] = {0.05f, 0.3f, 0.1f, 0.3f, 0.1f, 0.8f,
                                                       0.55f, 0.55f, 0.9f, 0.8f, 0.9f};
const float FieldParam::FP_leftness424f[kPlayers] = {0.5f, 0.1f, 0.6f, 0.9f, 0.4f, 0.45f,
                                                     0.4f, 0.6f, 0.4f, 0.5f, 0.6f};
const float FieldParam::FP_attackness523[kPlayers] = {0.05f, 0.3f, 0.1f, 0.3f, 0.1f, 0.45f,
                                                      0.55f, 0.55f, 0.8f, 0.8f, 0.8f};
const float FieldParam::FP_leftness523[kPlayers] = {0.5f, 0.1f, 0.65f, 0.9f, 0.35f, 0.5f,
                                                    0.4f, 0.6f, 0.2f, 0.5f, 0.8f};
const float FieldParam::FP_attackness703[kPlayers] = {0.05f, 0.2f, 0.1f, 0.2f, 0.1f, 0.3f,
                                                      0.3f, 0.3f, 0.8f, 0.8f, 0.8f};
const float FieldParam::FP_leftness703[kPlayers] = {0.5f, 0.1f, 0.6f, 0.9f, 0.4f, 0.5f,
                                                    0.4f, 0.6f, 0.2f, 0.5f, 0.8f};
const float FieldParam::FP_attackness721[kPlayers] = {0.05f, 0.2f, 0.1f, 0.2f, 0.1f, 0.3f,
                                                      0.3f, 0.3f, 0.55f, 0.7f, 0.55f};
const float FieldParam::FP_leftness721[kPlayers] = {0.5f, 0.1f, 0.6f, 0.9f, 0.4f, 0.5f,
                                                    0.4f, 0.6f, 0.3f, 0.5f, 0.7f};
const float FieldParam::FP_attackness1000[kPlayers] = {0.05f, 0.2f, 0.1f, 0.2f, 0.1f, 0.1f,
                                                       0.1f, 0.1f, 0.2f, 0.1f, 0.2f};
const float FieldParam::FP_leftness1000[kPlayers] = {0.5f, 0.1f, 0.6f, 0.9f, 0.4f, 0.53f,
                                                     0.35f, 0.65f, 0.3f, 0.47f, 0.7f};

// These stay zero until options or a formation fill them; a player whose row stays zero gets 0 for
// all four role values in deriveParameters.
constinit float FieldParam::FP_attackness[kPlayers] = {};
constinit float FieldParam::FP_leftness[kPlayers] = {};
constinit float FieldParam::FP_aggressiveness[kPlayers] = {};
constinit float FieldParam::FP_creativeness[kPlayers] = {};
// The default of 1 is index 0 of the tables, the goalkeeper's row; deriveParameters compares it
// with ClientParam::Number to set ClientParam::goalie.
constinit int FieldParam::FP_goalie_number = 1;

// The const formation tables are left untouched, since no option writes them.
void FieldParam::RestoreDefaults() {
  for (int i = 0; i < kPlayers; ++i) {
    FP_attackness[i] = 0;
    FP_leftness[i] = 0;
    FP_aggressiveness[i] = 0;
    FP_creativeness[i] = 0;
  }
  FP_goalie_number = 1;
}
