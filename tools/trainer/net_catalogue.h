#pragma once

#include <cstdint>

#include "learning/bpn.h"

// One of the player's ten networks: its weight file, its shape, how its
// training inputs are drawn and what it should output for an input. Inputs
// and outputs are the network's own, mapped the way the player maps them.
struct NetSpec {
  const char* file;  // the default file name of its option
  int num_layers;
  int units[4];        // input layer first
  FuncType types[3];   // hidden layers, then the output layer
  std::uint32_t seed;  // of the sample draws and of the first weights
  int samples;
  int starts;      // short fits from different first weights; the best goes on
  int iterations;  // of the fit that goes on
  double init_range;  // first weights uniform in [-init_range, init_range]
  double ridge;       // weight penalty of the fit
  // One training input, drawn with random0_1.
  void (*draw)(double* in);
  // The outputs the net should give for an input.
  void (*want)(const double* in, double* out);
  // Shapes the first weights where a feature is too sharp for the fit to
  // find from random weights; may be null.
  void (*prepare)(BPN& net);
};

constexpr int kNumNets = 10;
extern const NetSpec kNetCatalogue[kNumNets];

// The entry of a file name, or null.
const NetSpec* FindNet(const char* file);
