/*
 * Implements the unit activations and their slopes, and NetBase's shared helpers. The range
 * setters feed linear maps that move raw inputs and targets into the inside range [LO, HI] and
 * back. normalizeBlocks and deNormalizeTargets apply those maps in place over whole arrays. Random
 * integers come from the net's own seeded generator.
 */
#include "learning/net_base.h"

#include <cmath>

REAL activate(FuncType type, REAL s, REAL gain) {
  switch (type) {
    case logsig:
      return 1.0 / (1.0 + std::exp(-gain * s));
    case tansig: {
      const REAL e = std::exp(s);
      // Equals tanh(s), since e*e is exp(2s): s = 0 gives 1 - 2/2 = 0, and a very large s
      // overflows e to infinity, giving 1.
      return 1.0 - 2.0 / (e * e + 1.0);
    }
    default:
      return s;
  }
}

REAL activationSlope(FuncType type, REAL o, REAL gain) {
  switch (type) {
    case logsig:
      // The logsig derivative written through the output: with o = 0.5 and gain 1 the slope is
      // 0.25.
      return gain * o * (1.0 - o);
    case tansig:
      return 1.0 - o * o;
    default:
      return 1.0;
  }
}

bool NetBase::SetInputRange(REAL min, REAL max) {
  // The negated test also refuses a NaN bound, since every comparison with NaN is false.
  if (!(min < max)) return false;
  Input_MIN = min;
  Input_MAX = max;
  return true;
}

bool NetBase::SetTargetRange(REAL min, REAL max) {
  if (!(min < max)) return false;
  Target_MIN = min;
  Target_MAX = max;
  return true;
}

bool NetBase::SetInsideRange(REAL input_min, REAL input_max, REAL target_min, REAL target_max) {
  if (!(input_min < input_max) || !(target_min < target_max)) return false;
  Input_LO = input_min;
  Input_HI = input_max;
  Target_LO = target_min;
  Target_HI = target_max;
  return true;
}

REAL NetBase::Normalize_Input(REAL y) const {
  // With raw range [0, 10] and inside range [-1, 1], y = 5 maps to 0.5 * 2 - 1 = 0.
  return (y - Input_MIN) / (Input_MAX - Input_MIN) * (Input_HI - Input_LO) + Input_LO;
}

REAL NetBase::DeNormalize_Input(REAL y) const {
  return (y - Input_LO) / (Input_HI - Input_LO) * (Input_MAX - Input_MIN) + Input_MIN;
}

REAL NetBase::Normalize_Target(REAL y) const {
  return (y - Target_MIN) / (Target_MAX - Target_MIN) * (Target_HI - Target_LO) + Target_LO;
}

REAL NetBase::DeNormalize_Target(REAL y) const {
  return (y - Target_LO) / (Target_HI - Target_LO) * (Target_MAX - Target_MIN) + Target_MIN;
}

void NetBase::Randomize(std::uint32_t seed) { generator_.seed(seed); }

std::uint32_t NetBase::RandomDraw() { return static_cast<std::uint32_t>(generator_()); }

int NetBase::RandomInt(int low, int high) {
  if (high < low) return low;
  // Widened to long long so that high - low + 1 cannot overflow int; RandomInt(0, 5) gives the
  // draw modulo 6.
  const long long span = static_cast<long long>(high) - low + 1;
  return static_cast<int>(low + static_cast<long long>(RandomDraw()) % span);
}

void NetBase::normalizeBlocks(long long inputs, REAL* Input, long long targets, REAL* Desire) const {
  if (Input != nullptr) {
    for (long long i = 0; i < inputs; ++i) Input[i] = Normalize_Input(Input[i]);
  }
  if (Desire != nullptr) {
    for (long long i = 0; i < targets; ++i) Desire[i] = Normalize_Target(Desire[i]);
  }
}

void NetBase::deNormalizeTargets(long long count, REAL* Output) const {
  if (Output == nullptr) return;
  for (long long i = 0; i < count; ++i) Output[i] = DeNormalize_Target(Output[i]);
}
