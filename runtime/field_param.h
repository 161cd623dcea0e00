#pragma once

// The role tables per formation and the per-player role options, static.
// Index = uniform number - 1; index 0 is the goalkeeper.
class FieldParam {
 public:
  static constexpr int kPlayers = 11;

  static const float FP_attackness433[kPlayers];
  static const float FP_leftness433[kPlayers];
  static const float FP_aggressiveness433[kPlayers];
  static const float FP_creativeness433[kPlayers];
  static const float FP_attackness424[kPlayers];
  static const float FP_leftness424[kPlayers];
  static const float FP_attackness424f[kPlayers];
  static const float FP_leftness424f[kPlayers];
  static const float FP_attackness523[kPlayers];
  static const float FP_leftness523[kPlayers];
  static const float FP_attackness703[kPlayers];
  static const float FP_leftness703[kPlayers];
  static const float FP_attackness721[kPlayers];
  static const float FP_leftness721[kPlayers];
  static const float FP_attackness1000[kPlayers];
  static const float FP_leftness1000[kPlayers];

  // Filled by the player options and by the role tables of the formation in
  // force; 0 until then.
  static float FP_attackness[kPlayers];
  static float FP_leftness[kPlayers];
  static float FP_aggressiveness[kPlayers];
  static float FP_creativeness[kPlayers];

  // The uniform number of the own goalkeeper.
  static int FP_goalie_number;

  // Puts the option-filled members back to their compiled-in defaults.
  static void RestoreDefaults();
};
