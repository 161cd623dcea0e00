#pragma once

#include <cstdint>
#include <random>

// Number type of every network value.
typedef double REAL;

// Activation of the units of one layer.
enum FuncType { purelin = 0, logsig = 1, tansig = 2 };

// When training updates the weights: after every sample or after a batch.
enum TrainType { adapt = 0, batch = 1 };

// Output of a unit with the given activation for the weighted sum s; every
// value other than logsig and tansig acts as the identity.
REAL activate(FuncType type, REAL s, REAL gain);

// Slope of the activation, expressed by the unit's output o.
REAL activationSlope(FuncType type, REAL o, REAL gain);

// What both network classes share: the ranges that raw inputs and targets are
// normalised between, and the generator that draws weights and samples. The
// generator belongs to the net, so drawing never disturbs anyone else's
// random sequence and a net seeded alike draws alike.
class NetBase {
 public:
  // Ranges the inputs and targets are normalised into, and their raw ranges.
  REAL Input_HI = 1.0;
  REAL Input_LO = -1.0;
  REAL Input_MAX = 1.0;
  REAL Input_MIN = -1.0;
  REAL Target_HI = 1.0;
  REAL Target_LO = -1.0;
  REAL Target_MAX = 1.0;
  REAL Target_MIN = -1.0;

  // Each refuses (false, nothing set) a range whose minimum is not below its
  // maximum: an empty range would divide by zero in the normalisation.
  bool SetInputRange(REAL min, REAL max);
  bool SetTargetRange(REAL min, REAL max);
  bool SetInsideRange(REAL input_min, REAL input_max, REAL target_min, REAL target_max);

  REAL Normalize_Input(REAL y) const;
  REAL DeNormalize_Input(REAL y) const;
  REAL Normalize_Target(REAL y) const;
  REAL DeNormalize_Target(REAL y) const;

  // Seeds the net's own generator.
  void Randomize(std::uint32_t seed);
  // A draw in [1, 2147483646]; the weight formulas divide it by 2147483647.
  std::uint32_t RandomDraw();
  // low + draw modulo (high - low + 1); low when high < low.
  int RandomInt(int low, int high);
  int RandomInt(int high) { return RandomInt(0, high); }

 protected:
  // Rewrites count inputs and count targets in place (either may be null).
  void normalizeBlocks(long long inputs, REAL* Input, long long targets, REAL* Desire) const;
  void deNormalizeTargets(long long count, REAL* Output) const;

 private:
  std::minstd_rand generator_{4711u};
};
