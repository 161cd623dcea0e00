#pragma once

#include <vector>

#include "learning/bpn.h"

// Fits the weights of a BPN to sampled targets by damped Gauss-Newton
// (Levenberg-Marquardt) steps on the sum of squared output errors plus a
// small weight penalty. The forward pass and the derivatives come from the
// net itself (SimulateNet, and BackpropagateNet with a unit output error,
// whose weight changes are then the output's derivatives). Everything is
// deterministic: the same net, samples and settings give the same weights.
class NetFitter {
 public:
  struct Settings {
    int iterations = 100;
    // Weight penalty: ridge times the sum of squared weights is added to
    // the cost; it keeps the weights, and so the weight text, small.
    double ridge = 1e-6;
    double initial_damping = 1e-3;
  };

  // Samples lie in consecutive blocks: INPUT_SIZE inputs, OUTPUT_SIZE
  // targets. Returns the final cost; the net holds the weights that gave it.
  static double Fit(BPN& net, const std::vector<double>& inputs, const std::vector<double>& targets,
                    const Settings& settings);

  // Sum of squared output errors over the samples.
  static double SquaredError(BPN& net, const std::vector<double>& inputs, const std::vector<double>& targets);

  // The weights in a fixed order: layer, unit, then bias and lower units.
  static std::vector<double> GetWeights(const BPN& net);
  static void SetWeights(BPN& net, const std::vector<double>& weights);
};
