#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "learning/net_base.h"

// One layer of a feed-forward net. Element 0 of Output is the bias unit and
// always 1.0; Weight[i] (i = 1..units) holds the bias weight of unit i in
// element 0 and the weight from lower unit j in element j. Weight[0] is
// empty, and so is the whole table of the input layer.
class LAYER {
 public:
  LAYER() = default;
  LAYER(int units, int p_units);

  // Refuses (false, nothing changed) units < 1 or p_units < 0; otherwise
  // sizes every table, zeroes weights and changes, and resets the rates.
  bool Resize(int units, int p_units);
  void SetFuncType(FuncType type) { functype = type; }

  int units = 0;
  int p_units = 0;
  std::vector<REAL> Output;
  std::vector<REAL> Error;
  std::vector<std::vector<REAL>> Weight;
  FuncType functype = purelin;
  std::vector<std::vector<REAL>> dWeight;
  std::vector<std::vector<REAL>> last_dWeight;
  REAL Eta = 1.0;
  REAL Alpha = 0.5;
};

// A multilayer feed-forward net with a bias unit in every layer, restored
// from a weight text and evaluated on an array of inputs; it also trains by
// back-propagation with momentum and writes the same weight text.
//
// Evaluation works in the layers' own tables and allocates nothing; one net
// serves one evaluation at a time.
class BPN : public NetBase {
 public:
  // Builds layers only when num_layers > 1 and every unit count is at least
  // 1 (units null: one unit per layer; types null: logsig); otherwise the
  // net is empty. The player builds its nets empty and restores them.
  explicit BPN(int num_layers = 0, const int* units = nullptr, const FuncType* types = nullptr,
               bool biased = true);
  BPN(const BPN&) = delete;
  BPN& operator=(const BPN&) = delete;

  // Makes num_layers layers of the given counts; refuses (false, nothing
  // changed) fewer than two layers or a count below 1. Leaves INPUT_SIZE
  // and OUTPUT_SIZE as they are.
  bool Resize(int num_layers, const int* units);

  // Loading. Each returns true when the text was accepted; a refusal leaves
  // every member of the net as it was. The file is read whole and may hold
  // at most WeightText::kMaxTextBytes bytes; n is not used.
  bool RestoreNet(const char* filename, int n = 0);
  bool RestoreNetFromString(const char* text);
  // The same over text[0..len), which need not end with a zero byte.
  bool RestoreNetFromText(const char* text, std::size_t len);

  // Writing. False when the net is empty, when its text would be refused by
  // the loader (longer than the limit, a weight beyond single precision) or
  // when the file cannot be written; no file is then written.
  bool SaveNet(const char* filename) const;
  bool SaveNetToString(std::string& text) const;

  // Forward pass: Input[0..INPUT_SIZE-1] in, the output units into
  // Output[0..]; returns the number written, 0 for an empty net (which
  // writes nothing). The arrays must be large enough.
  int SimulateNet(const REAL* Input, REAL* Output);
  // The same, but refuses (0, nothing written) unless the net takes exactly
  // num_inputs inputs and gives exactly num_outputs outputs: a weight file
  // made for other counts never reads or writes past the caller's arrays.
  int SimulateNet(const REAL* Input, int num_inputs, REAL* Output, int num_outputs);
  // num_samples passes over consecutive blocks; returns num_samples, or 0
  // for an empty net.
  int SimulateNet(int num_samples, const REAL* Input, REAL* Output);
  void SetInput(const REAL* Input);
  void PropagateNet();
  // Propagates layer lower into layer upper; ignores indices that are not
  // two layers of this net stacked on each other.
  void PropagateLayer(int lower, int upper);
  int GetOutput(REAL* Output) const;

  // Training. Samples lie in consecutive blocks of INPUT_SIZE inputs and
  // OUTPUT_SIZE targets. The training calls return the number of weight
  // updates made (0 for an empty net or no samples).
  int TrainNet(int num_samples, const REAL* Input, const REAL* Desire);
  int Adapt(int num_samples, const REAL* Input, const REAL* Desire);
  int BatchTrain(int num_samples, const REAL* Input, const REAL* Desire);
  void ForwardBack(const REAL* Input, const REAL* Desire);
  REAL TestNet(const REAL* Input, const REAL* Desire);
  REAL TestNet(int num_samples, const REAL* Input, const REAL* Desire);
  void ComputeOutputError(const REAL* Desire);
  void SetOutputError(const REAL* Errors);
  int GetInputError(REAL* Errors) const;
  void BackpropagateNet();
  void BackpropagateLayer(int upper, int lower);
  void GeneratedWeights();
  void AdjustWeights();
  void ResetdWeights();
  void RandomWeights(REAL low, REAL high);
  bool SetFunctype(FuncType type, int layer);
  void SetTraintype(TrainType type) { traintype = type; }
  void SetEpoch(int value) { epoch = value; }
  void SetBatchPeriod(int value) { batch_period = value; }
  void Normalize(int num_samples, REAL* Input, REAL* Desire) const;
  void DeNormalize(int num_samples, REAL* Output) const;
  REAL GetError() const { return Error; }

  bool Empty() const { return NUM_LAYERS < 2; }

  LAYER* InputLayer = nullptr;
  LAYER* OutputLayer = nullptr;
  int NUM_LAYERS = 0;
  int INPUT_SIZE = 0;
  int OUTPUT_SIZE = 0;
  REAL BIAS = 0.0;
  REAL Gain = 1.0;
  REAL Error = 0.0;
  int epoch = 10;
  int batch_period = 1;
  TrainType traintype = adapt;
  std::vector<LAYER> Layers;

 private:
  void bindLayers();
  bool validLayer(int l) const { return l >= 0 && l < NUM_LAYERS; }
};
