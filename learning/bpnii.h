#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "learning/bpn.h"

// One layer of the thresholded net. Element 0 of Output holds the net's
// BIAS and takes no part in the sums; Weight[i][j] (i = 1..Units, j = 1..p
// for p units below) is the weight from lower unit j to unit i, element 0
// of each row is unused, and cta[i] is the threshold added to unit i's sum.
class LAYERII {
 public:
  int Units = 0;
  std::vector<REAL> Output;
  std::vector<REAL> Error;
  REAL total_Err = 0.0;
  REAL last_tErr = 0.0;
  std::vector<std::vector<REAL>> Weight;
  std::vector<REAL> cta;
  FuncType functype = logsig;
  std::vector<std::vector<REAL>> dWeight;
  std::vector<std::vector<REAL>> last_dWeight;
  std::vector<REAL> dcta;
  std::vector<REAL> last_dcta;
  REAL Eta = 2.6;
  REAL Alpha = 0.5;
};

// A feed-forward net with a threshold per unit in place of a bias row, and
// learning rate and momentum per layer that training adapts. Construction
// draws every weight and threshold from the net's own generator seeded with
// 4711, so two nets built alike hold the same weights.
class BPNII : public NetBase<BPNII> {
 public:
  // A layer count below 2, or a unit count below 1, leaves the net empty
  // (no layers, sizes 0). units null: one unit per layer; types null: logsig.
  explicit BPNII(int num_layers, const int* units = nullptr, const FuncType* types = nullptr,
                 bool biased = true);
  BPNII(const BPNII&) = delete;
  BPNII& operator=(const BPNII&) = delete;

  // Seeds the generator with 4711 and builds the layers with zero weights,
  // thresholds and changes; refuses (false, nothing changed) fewer than two
  // layers or a count below 1.
  bool construct(int num_layers, const int* units);
  // Frees every layer; the net is then empty.
  void destroy();
  using NetBase<BPNII>::Randomize;
  void Randomize() { Randomize(4711u); }
  void RandomWeights(REAL low, REAL high);
  void Randomcta(REAL low, REAL high);

  // Loads a weight text held in text[0..len) (see also RestoreNet and
  // RestoreNetFromString); a refusal changes nothing. A text that is
  // accepted rebuilds the net through construct.
  bool RestoreNetFromText(const char* text, std::size_t len);
  // The weight text of the net, refused like SaveNet.
  bool SaveNetToString(std::string& text) const;

  // Forward pass; returns the outputs written, 0 for an empty net.
  int SimulateNet(const REAL* Input, REAL* Output);
  int SimulateNet(int num_samples, const REAL* Input, REAL* Output);
  // Evaluates the recorded input.
  int SimulateNet(REAL* Output);
  void RecordInput(const REAL* Input);

  // Training steps (the shared loops are in NetBase). Every adapting step
  // is followed by AdjustWeights and AdjustParam and counts in times; Adapt
  // goes over the samples in order, AdaptRandom draws them.
  int Adapt(int num_samples, const REAL* Input, const REAL* Desire);
  int AdaptRandom(int num_samples, const REAL* Input, const REAL* Desire);
  // epoch steps on the recorded input.
  int Adapt(const REAL* Desire);
  void ForwardBack(const REAL* Input, const REAL* Desire);
  using NetBase<BPNII>::TestNet;
  REAL TestNet(const REAL* Input, const REAL* Desire);
  void ComputeOutputError(const REAL* Desire);
  void SetOutputError(const REAL* Errors);
  void BackpropagateNet();
  void BackpropagateLayer(int upper, int lower);
  void GeneratedWeights();
  void AdjustWeights();
  void AdjustParam();
  void ResetdWeights();
  void ResetdCta();
  void Resetd();
  long GetTimes() const { return times; }
  void ResetTimes() { times = 0; }
  void SetEta(int layer, REAL value);
  void SetAlpha(int layer, REAL value);
  bool SetFunctype(FuncType type, int layer);
  // Prints every layer's weights, thresholds and errors and the net error;
  // waits for a key when pause is set.
  void ShowNet(bool pause) const;

  LAYERII* InputLayer = nullptr;
  LAYERII* OutputLayer = nullptr;
  REAL last_Error = 0.0;
  long times = 0;
  bool enablelearn = false;
  long learntimes = 0;
  std::vector<REAL> lastinput;
  std::vector<LAYERII> Layers;

 private:
  bool validLayer(int l) const { return l >= 0 && l < NUM_LAYERS; }
  void step(const REAL* Input, const REAL* Desire);
  void forward(const REAL* Input);
};
