#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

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

// What both network classes (BPN and BPNII) share: sizes, the training
// settings and loops, the ranges raw inputs and targets are normalised
// between, the loading and writing of the weight text through a file, and
// the generator that draws weights and samples. The generator belongs to
// the net, so drawing never disturbs anyone else's random sequence and nets
// seeded alike draw alike. Net supplies RestoreNetFromText, SaveNetToString,
// ForwardBack, TestNet for one sample, AdjustWeights and Adapt.
template <class Net>
class NetBase {
 public:
  // Loading. Each returns true when the text was accepted; a refusal leaves
  // every member of the net as it was. The file is read whole and may hold
  // at most WeightText::kMaxTextBytes bytes; n is not used.
  bool RestoreNet(const char* filename, int n = 0);
  bool RestoreNetFromString(const char* text);
  // Writes the weight text; false when the net is empty, when the loader
  // would refuse the text (longer than the limit, a weight beyond single
  // precision) or when the file cannot be written whole.
  bool SaveNet(const char* filename) const;

  // Training. Samples lie in consecutive blocks of INPUT_SIZE inputs and
  // OUTPUT_SIZE targets. Returns the number of weight updates made (0 for an
  // empty net or no samples).
  int TrainNet(int num_samples, const REAL* Input, const REAL* Desire);
  int BatchTrain(int num_samples, const REAL* Input, const REAL* Desire);
  // Mean error over the samples.
  REAL TestNet(int num_samples, const REAL* Input, const REAL* Desire);
  REAL GetError() const { return Error; }
  void SetTraintype(TrainType type) { traintype = type; }
  void SetEpoch(int value) { epoch = value; }
  void SetBatchPeriod(int value) { batch_period = value; }

  // Each refuses (false, nothing set) a range whose minimum is not below its
  // maximum: an empty range would divide by zero in the normalisation.
  bool SetInputRange(REAL min, REAL max);
  bool SetTargetRange(REAL min, REAL max);
  bool SetInsideRange(REAL input_min, REAL input_max, REAL target_min, REAL target_max);
  REAL Normalize_Input(REAL y) const;
  REAL DeNormalize_Input(REAL y) const;
  REAL Normalize_Target(REAL y) const;
  REAL DeNormalize_Target(REAL y) const;
  // Rewrite num_samples blocks of inputs and targets (or outputs) in place.
  void Normalize(int num_samples, REAL* Input, REAL* Desire) const;
  void DeNormalize(int num_samples, REAL* Output) const;

  // Seeds the net's own generator.
  void Randomize(std::uint32_t seed) { generator_.seed(seed); }
  // A draw in [1, 2147483646]; the weight formulas divide it by 2147483647.
  std::uint32_t RandomDraw() { return static_cast<std::uint32_t>(generator_()); }
  // low + draw modulo (high - low + 1); low when high < low.
  int RandomInt(int low, int high);
  int RandomInt(int high) { return RandomInt(0, high); }

  bool Empty() const { return NUM_LAYERS < 2; }

  int NUM_LAYERS = 0;
  int INPUT_SIZE = 0;
  int OUTPUT_SIZE = 0;
  REAL BIAS = 0.0;
  REAL Gain = 1.0;
  // Half the sum of squared output errors of the last sample.
  REAL Error = 0.0;
  REAL Input_HI = 1.0;
  REAL Input_LO = -1.0;
  REAL Input_MAX = 1.0;
  REAL Input_MIN = -1.0;
  REAL Target_HI = 1.0;
  REAL Target_LO = -1.0;
  REAL Target_MAX = 1.0;
  REAL Target_MIN = -1.0;
  int epoch = 10;
  int batch_period = 1;
  TrainType traintype = adapt;

 protected:
  // A count of training steps as the int the training calls return.
  static int clampCount(long long n) { return n > 2147483647LL ? 2147483647 : static_cast<int>(n); }
  const REAL* sampleInput(const REAL* Input, int s) const {
    return Input + static_cast<std::ptrdiff_t>(s) * INPUT_SIZE;
  }
  const REAL* sampleTarget(const REAL* Desire, int s) const {
    return Desire + static_cast<std::ptrdiff_t>(s) * OUTPUT_SIZE;
  }
  // Sets the errors of units 1..units of an output layer from the targets
  // (or, with given differences, from those) and sets Error.
  void setOutputErrors(const std::vector<REAL>& output, std::vector<REAL>& errors, int units, FuncType type,
                       const REAL* values, bool differences);
  // One momentum step over elements from.. of a row of weights w with
  // their changes d and last changes: w += d + alpha * last, then the
  // change becomes the last change and is cleared.
  static void applyChanges(std::vector<REAL>& w, std::vector<REAL>& d, std::vector<REAL>& last, REAL alpha,
                           std::size_t from);
  // Sets the errors of units 1..lowerUnits of a lower layer from the upper
  // layer's errors; upperWeight[j][i] is the weight from lower unit i to
  // upper unit j.
  void backpropagateErrors(const std::vector<std::vector<REAL>>& upperWeight, const std::vector<REAL>& upperErrors,
                           int upperUnits, const std::vector<REAL>& lowerOutput, std::vector<REAL>& lowerErrors,
                           int lowerUnits, FuncType lowerType) const;

 private:
  Net& net() { return static_cast<Net&>(*this); }
  const Net& net() const { return static_cast<const Net&>(*this); }

  std::minstd_rand generator_{4711u};
};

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
class BPN : public NetBase<BPN> {
 public:
  // Builds layers only when num_layers > 1 and every unit count is at least
  // 1 (units null: one unit per layer; types null: logsig); otherwise the
  // net is empty. The player builds its nets empty and restores them.
  explicit BPN(int num_layers = 0, const int* units = nullptr, const FuncType* types = nullptr,
               bool biased = true);
  BPN(const BPN&) = delete;
  BPN& operator=(const BPN&) = delete;

  // Makes num_layers layers of the given counts and sets INPUT_SIZE and
  // OUTPUT_SIZE to the first and last; refuses (false, nothing changed)
  // fewer than two layers or a count below 1.
  bool Resize(int num_layers, const int* units);

  // Loads a weight text held in text[0..len), which need not end with a
  // zero byte; true when accepted, and a refusal changes nothing. See also
  // RestoreNet(filename, n) and RestoreNetFromString(text).
  bool RestoreNetFromText(const char* text, std::size_t len);
  // The weight text of the net, refused like SaveNet.
  bool SaveNetToString(std::string& text) const;

  // Forward pass: Input[0..INPUT_SIZE-1] in, the output units into
  // Output[0..OUTPUT_SIZE-1]; returns the number written, 0 for an empty net
  // (which writes nothing). The arrays must be large enough.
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

  // Training steps (the loops are in NetBase). Adapt makes
  // num_samples * epoch updates, each on a sample drawn at random.
  int Adapt(int num_samples, const REAL* Input, const REAL* Desire);
  void ForwardBack(const REAL* Input, const REAL* Desire);
  using NetBase<BPN>::TestNet;
  REAL TestNet(const REAL* Input, const REAL* Desire);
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

  LAYER* InputLayer = nullptr;
  LAYER* OutputLayer = nullptr;
  std::vector<LAYER> Layers;

 private:
  bool validLayer(int l) const { return l >= 0 && l < NUM_LAYERS; }
  void bindLayers();
};
