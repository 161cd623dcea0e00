/*
 * Implements the shared NetBase training and normalisation code for BPN and BPNII, the LAYER
 * tables, and BPN itself. A forward pass runs SetInput, then PropagateNet layer by layer upward,
 * then GetOutput. A training step runs the same pass and ComputeOutputError, then
 * BackpropagateNet, which carries the errors downward and adds each weight's change into dWeight;
 * AdjustWeights later applies the pending changes with momentum and clears them. Adapt applies
 * them after every sample, BatchTrain after each batch_period samples. RestoreNetFromText and
 * SaveNetToString read and write the weight values in one shared order.
 */
#include "learning/bpn.h"

#include "learning/bpnii.h"
#include "learning/weight_text.h"

#include <algorithm>
#include <cmath>
#include <cstring>

REAL activate(FuncType type, REAL s, REAL gain) {
  switch (type) {
    case logsig:
      return 1.0 / (1.0 + std::exp(-gain * s));
    // The tansig branch computes tanh(s) as 1 - 2 / (e^2s + 1) and ignores gain.
    case tansig: {
      const REAL e = std::exp(s);
      return 1.0 - 2.0 / (e * e + 1.0);
    }
    default:
      return s;
  }
}

// Takes the unit's output rather than its sum, so back-propagation needs only the stored Output
// values; for logsig with output 0.8 and gain 1 the slope is 0.8 * 0.2 = 0.16.
REAL activationSlope(FuncType type, REAL o, REAL gain) {
  switch (type) {
    case logsig:
      return gain * o * (1.0 - o);
    case tansig:
      return 1.0 - o * o;
    default:
      return 1.0;
  }
}

template <class Net>
bool NetBase<Net>::RestoreNet(const char* filename, int /*n*/) {
  std::string text;
  return WeightText::ReadFile(filename, text) && net().RestoreNetFromText(text.data(), text.size());
}

template <class Net>
bool NetBase<Net>::RestoreNetFromString(const char* text) {
  // A text longer than the limit is refused anyway; do not scan past it.
  return text != nullptr && net().RestoreNetFromText(text, strnlen(text, WeightText::kMaxTextBytes + 1));
}

template <class Net>
bool NetBase<Net>::SaveNet(const char* filename) const {
  std::string text;
  return net().SaveNetToString(text) && WeightText::WriteFile(filename, text);
}

template <class Net>
int NetBase<Net>::TrainNet(int num_samples, const REAL* Input, const REAL* Desire) {
  return traintype == batch ? BatchTrain(num_samples, Input, Desire) : net().Adapt(num_samples, Input, Desire);
}

template <class Net>
int NetBase<Net>::BatchTrain(int num_samples, const REAL* Input, const REAL* Desire) {
  if (Empty() || num_samples <= 0 || epoch <= 0) return 0;
  // A period below one would divide by zero; it means one sample per update.
  const int period = std::max(1, batch_period);
  // Each update consumes period samples, so the total number of samples drawn stays near
  // num_samples * epoch. For example, 10 samples, epoch 10 and period 4 give 100 / 4 = 25 updates
  // and 100 draws; with period 3 the division rounds down to 33 updates and 99 draws.
  const long long updates = static_cast<long long>(num_samples) * epoch / period;
  for (long long k = 0; k < updates; ++k) {
    for (int b = 0; b < period; ++b) {
      // Samples are drawn with replacement from 0..num_samples-1, so some samples may be used
      // twice and others not at all in a pass.
      const int s = RandomInt(num_samples - 1);
      // ForwardBack only adds to dWeight, so the changes of the whole batch add up until
      // AdjustWeights applies them.
      net().ForwardBack(sampleInput(Input, s), sampleTarget(Desire, s));
    }
    net().AdjustWeights();
  }
  return clampCount(updates);
}

template <class Net>
REAL NetBase<Net>::TestNet(int num_samples, const REAL* Input, const REAL* Desire) {
  if (Empty() || num_samples <= 0) return 0.0;
  REAL sum = 0.0;
  // Each term is the per-sample Error, half the summed squared output error, so the result is the
  // mean of that value.
  for (int s = 0; s < num_samples; ++s) sum += net().TestNet(sampleInput(Input, s), sampleTarget(Desire, s));
  return sum / num_samples;
}

template <class Net>
bool NetBase<Net>::SetInputRange(REAL min, REAL max) {
  if (!(min < max)) return false;
  Input_MIN = min;
  Input_MAX = max;
  return true;
}

template <class Net>
bool NetBase<Net>::SetTargetRange(REAL min, REAL max) {
  if (!(min < max)) return false;
  Target_MIN = min;
  Target_MAX = max;
  return true;
}

template <class Net>
bool NetBase<Net>::SetInsideRange(REAL input_min, REAL input_max, REAL target_min, REAL target_max) {
  if (!(input_min < input_max) || !(target_min < target_max)) return false;
  Input_LO = input_min;
  Input_HI = input_max;
  Target_LO = target_min;
  Target_HI = target_max;
  return true;
}

template <class Net>
REAL NetBase<Net>::Normalize_Input(REAL y) const {
  // Maps [Input_MIN, Input_MAX] linearly onto [Input_LO, Input_HI]; with MIN 0, MAX 10, LO -1 and
  // HI 1, the value 5 becomes 0.5 * 2 - 1 = 0. With the default ranges it is the identity.
  return (y - Input_MIN) / (Input_MAX - Input_MIN) * (Input_HI - Input_LO) + Input_LO;
}

template <class Net>
REAL NetBase<Net>::DeNormalize_Input(REAL y) const {
  return (y - Input_LO) / (Input_HI - Input_LO) * (Input_MAX - Input_MIN) + Input_MIN;
}

template <class Net>
REAL NetBase<Net>::Normalize_Target(REAL y) const {
  return (y - Target_MIN) / (Target_MAX - Target_MIN) * (Target_HI - Target_LO) + Target_LO;
}

template <class Net>
REAL NetBase<Net>::DeNormalize_Target(REAL y) const {
  return (y - Target_LO) / (Target_HI - Target_LO) * (Target_MAX - Target_MIN) + Target_MIN;
}

template <class Net>
void NetBase<Net>::Normalize(int num_samples, REAL* Input, REAL* Desire) const {
  if (num_samples <= 0) return;
  // The counts are computed in long long so that a large sample count times the layer width cannot
  // overflow int; a null array is skipped by the loop condition.
  const long long inputs = static_cast<long long>(num_samples) * INPUT_SIZE;
  const long long targets = static_cast<long long>(num_samples) * OUTPUT_SIZE;
  for (long long i = 0; Input != nullptr && i < inputs; ++i) Input[i] = Normalize_Input(Input[i]);
  for (long long i = 0; Desire != nullptr && i < targets; ++i) Desire[i] = Normalize_Target(Desire[i]);
}

template <class Net>
void NetBase<Net>::DeNormalize(int num_samples, REAL* Output) const {
  if (num_samples <= 0) return;
  const long long outputs = static_cast<long long>(num_samples) * OUTPUT_SIZE;
  for (long long i = 0; Output != nullptr && i < outputs; ++i) Output[i] = DeNormalize_Target(Output[i]);
}

template <class Net>
int NetBase<Net>::RandomInt(int low, int high) {
  if (high < low) return low;
  // The span is computed in long long so that a range as wide as the whole int range does not
  // overflow; for low 0 and high 9 the result is draw % 10.
  const long long span = static_cast<long long>(high) - low + 1;
  return static_cast<int>(low + static_cast<long long>(RandomDraw()) % span);
}

template <class Net>
void NetBase<Net>::setOutputErrors(const std::vector<REAL>& output, std::vector<REAL>& errors, int units,
                                   FuncType type, const REAL* values, bool differences) {
  Error = 0.0;
  // Units run from 1 because element 0 is the bias unit, while values is indexed from 0. Example:
  // target 1, output 0.8, logsig with gain 1 gives d = 0.2, an error of 0.2 * 0.16 = 0.032, and
  // 0.02 added to Error.
  for (int i = 1; i <= units; ++i) {
    const REAL d = differences ? values[i - 1] : values[i - 1] - output[i];
    errors[i] = d * activationSlope(type, output[i], Gain);
    Error += d * d / 2.0;
  }
}

template <class Net>
void NetBase<Net>::backpropagateErrors(const std::vector<std::vector<REAL>>& upperWeight,
                                       const std::vector<REAL>& upperErrors, int upperUnits,
                                       const std::vector<REAL>& lowerOutput, std::vector<REAL>& lowerErrors,
                                       int lowerUnits, FuncType lowerType) const {
  for (int i = 1; i <= lowerUnits; ++i) {
    REAL sum = 0.0;
    // Weight column i gathers what lower unit i fed into every upper unit; lowerErrors[0], the
    // bias unit, is never set.
    for (int j = 1; j <= upperUnits; ++j) sum += upperWeight[j][i] * upperErrors[j];
    lowerErrors[i] = sum * activationSlope(lowerType, lowerOutput[i], Gain);
  }
}

template <class Net>
void NetBase<Net>::applyChanges(std::vector<REAL>& w, std::vector<REAL>& d, std::vector<REAL>& last, REAL alpha,
                                std::size_t from) {
  for (std::size_t j = from; j < w.size(); ++j) {
    // With d = 0.1, last = 0.04 and alpha 0.5 the weight grows by 0.12, and the next step's
    // momentum uses 0.1.
    w[j] += d[j] + alpha * last[j];
    last[j] = d[j];
    d[j] = 0.0;
  }
}

// The member definitions live only in this file, so both nets used elsewhere are instantiated
// here; without these lines their calls would fail to link.
template class NetBase<BPN>;
template class NetBase<BPNII>;

LAYER::LAYER(int units, int p_units) { Resize(units, p_units); }

bool LAYER::Resize(int new_units, int new_p_units) {
  if (new_units < 1 || new_p_units < 0) return false;
  units = new_units;
  p_units = new_p_units;
  // Output and Error get one extra element in front for the bias unit, whose output is fixed at
  // 1.0.
  Output.assign(static_cast<std::size_t>(units) + 1, 0.0);
  Output[0] = 1.0;
  Error.assign(static_cast<std::size_t>(units) + 1, 0.0);
  Weight.clear();
  dWeight.clear();
  last_dWeight.clear();
  if (p_units > 0) {
    const std::vector<REAL> row(static_cast<std::size_t>(p_units) + 1, 0.0);
    Weight.assign(static_cast<std::size_t>(units) + 1, row);
    // Unit rows start at 1, so row 0 is left empty. An input layer (p_units 0) gets no weight,
    // change or momentum tables at all.
    Weight[0].clear();
    dWeight = Weight;
    last_dWeight = Weight;
  }
  Eta = 1.0;
  Alpha = 0.5;
  return true;
}

BPN::BPN(int num_layers, const int* units, const FuncType* types, bool biased) {
  // One layer or fewer leaves the net empty. So does a failed Resize, in which case BIAS and the
  // activations are not set either.
  if (num_layers <= 1) return;
  std::vector<int> counts(static_cast<std::size_t>(num_layers), 1);
  if (units != nullptr) counts.assign(units, units + num_layers);
  if (!Resize(num_layers, counts.data())) return;
  BIAS = biased ? 1.0 : 0.0;
  for (int l = 1; l < num_layers; ++l) {
    // types holds one entry per layer above the input, which keeps its default purelin.
    Layers[l].SetFuncType(types != nullptr ? types[l - 1] : logsig);
  }
}

bool BPN::Resize(int num_layers, const int* units) {
  if (num_layers < 2 || units == nullptr) return false;
  // Every count is checked before anything is assigned, so a refusal leaves the net unchanged.
  for (int l = 0; l < num_layers; ++l) {
    if (units[l] < 1) return false;
  }
  NUM_LAYERS = num_layers;
  Layers.resize(static_cast<std::size_t>(num_layers));
  Layers[0].Resize(units[0], 0);
  for (int l = 1; l < num_layers; ++l) Layers[l].Resize(units[l], units[l - 1]);
  INPUT_SIZE = units[0];
  OUTPUT_SIZE = units[num_layers - 1];
  // Layers.resize may move the layers in memory, so the input and output pointers must be taken
  // again after every resize.
  bindLayers();
  return true;
}

void BPN::bindLayers() {
  InputLayer = Layers.empty() ? nullptr : &Layers.front();
  OutputLayer = Layers.empty() ? nullptr : &Layers.back();
}

bool BPN::RestoreNetFromText(const char* text, std::size_t len) {
  WeightText parsed;
  if (!parsed.Parse(text, len, WeightText::kOverDigits)) return false;
  const int n = static_cast<int>(parsed.units.size());
  if (!Resize(n, parsed.units.data())) return false;
  // next walks through parsed.values, which must hold (p_units + 1) * units entries per layer in
  // this order. For 2 units over 3 lower units, v0 and v1 are the bias weights, v2 and v3 the
  // weights from lower unit 1, and so on up to v7.
  std::size_t next = 0;
  for (int l = 1; l < n; ++l) {
    LAYER& layer = Layers[l];
    // Row r of the text holds element r of the rows of every unit: the bias
    // weights first, then the weights from each lower unit.
    for (int r = 0; r <= layer.p_units; ++r) {
      for (int i = 1; i <= layer.units; ++i) layer.Weight[i][r] = parsed.values[next++];
    }
    layer.SetFuncType(parsed.functypes[l - 1]);
  }
  return true;
}

bool BPN::SaveNetToString(std::string& text) const {
  if (Empty()) return false;
  WeightText out;
  // Every layer's count is written, including the input layer's; activations are written only for
  // layers 1 and up, matching what RestoreNetFromText reads.
  for (const LAYER& layer : Layers) out.units.push_back(layer.units);
  for (int l = 1; l < NUM_LAYERS; ++l) {
    const LAYER& layer = Layers[l];
    for (int r = 0; r <= layer.p_units; ++r) {
      for (int i = 1; i <= layer.units; ++i) out.values.push_back(layer.Weight[i][r]);
    }
    out.functypes.push_back(layer.functype);
  }
  return out.FormatReadable(WeightText::kOverDigits, text);
}

void BPN::SetInput(const REAL* Input) {
  if (Empty()) return;
  REAL* out = InputLayer->Output.data();
  // Writes from element 1 onward so the bias output at element 0 stays 1.0; Input must hold
  // INPUT_SIZE values.
  for (int i = 0; i < InputLayer->units; ++i) out[i + 1] = Input[i];
}

void BPN::PropagateLayer(int lower, int upper) {
  if (!validLayer(lower) || !validLayer(upper)) return;
  const LAYER& from = Layers[lower];
  LAYER& to = Layers[upper];
  // A weight table sized for a different lower layer would be read past its end, so mismatched
  // layers are skipped.
  if (to.p_units != from.units) return;
  const REAL* in = from.Output.data();
  for (int i = 1; i <= to.units; ++i) {
    const REAL* w = to.Weight[i].data();
    REAL s = 0.0;
    // j starts at 0 so the bias weight is multiplied by the constant 1.0. Example: w = {0.5, 1,
    // -1} and in = {1, 2, 3} give s = -0.5, which logsig turns into about 0.378.
    for (int j = 0; j <= from.units; ++j) s += w[j] * in[j];
    to.Output[i] = activate(to.functype, s, Gain);
  }
}

void BPN::PropagateNet() {
  // Runs upward because each layer reads the outputs its lower layer has just computed.
  for (int l = 1; l < NUM_LAYERS; ++l) PropagateLayer(l - 1, l);
}

int BPN::GetOutput(REAL* Output) const {
  if (Empty()) return 0;
  for (int i = 0; i < OutputLayer->units; ++i) Output[i] = OutputLayer->Output[i + 1];
  return OutputLayer->units;
}

int BPN::SimulateNet(const REAL* Input, REAL* Output) {
  if (Empty()) return 0;
  SetInput(Input);
  PropagateNet();
  return GetOutput(Output);
}

int BPN::SimulateNet(const REAL* Input, int num_inputs, REAL* Output, int num_outputs) {
  if (Empty() || InputLayer->units != num_inputs || OutputLayer->units != num_outputs) return 0;
  return SimulateNet(Input, Output);
}

int BPN::SimulateNet(int num_samples, const REAL* Input, REAL* Output) {
  if (Empty() || num_samples <= 0) return 0;
  for (int s = 0; s < num_samples; ++s) {
    // Sample s writes its outputs at s * OUTPUT_SIZE, so Output must hold num_samples such blocks.
    SimulateNet(sampleInput(Input, s), Output + static_cast<std::ptrdiff_t>(s) * OUTPUT_SIZE);
  }
  return num_samples;
}

int BPN::Adapt(int num_samples, const REAL* Input, const REAL* Desire) {
  if (Empty() || num_samples <= 0 || epoch <= 0) return 0;
  const long long steps = static_cast<long long>(num_samples) * epoch;
  for (long long k = 0; k < steps; ++k) {
    const int s = RandomInt(num_samples - 1);
    ForwardBack(sampleInput(Input, s), sampleTarget(Desire, s));
    // Weights change after every sample, unlike BatchTrain.
    AdjustWeights();
  }
  return clampCount(steps);
}

void BPN::ForwardBack(const REAL* Input, const REAL* Desire) {
  if (Empty()) return;
  SetInput(Input);
  PropagateNet();
  ComputeOutputError(Desire);
  BackpropagateNet();
}

REAL BPN::TestNet(const REAL* Input, const REAL* Desire) {
  if (Empty()) return 0.0;
  SetInput(Input);
  PropagateNet();
  ComputeOutputError(Desire);
  // Leaves the weights and pending changes untouched, but the output layer's Error entries are
  // overwritten.
  return Error;
}

void BPN::ComputeOutputError(const REAL* Desire) {
  Error = 0.0;
  if (Empty()) return;
  setOutputErrors(OutputLayer->Output, OutputLayer->Error, OutputLayer->units, OutputLayer->functype, Desire, false);
}

void BPN::SetOutputError(const REAL* Errors) {
  Error = 0.0;
  if (Empty()) return;
  // Takes the output differences as given instead of computing them from targets.
  setOutputErrors(OutputLayer->Output, OutputLayer->Error, OutputLayer->units, OutputLayer->functype, Errors, true);
}

int BPN::GetInputError(REAL* Errors) const {
  if (Empty()) return 0;
  for (int i = 0; i < InputLayer->units; ++i) Errors[i] = InputLayer->Error[i + 1];
  return InputLayer->units;
}

void BPN::BackpropagateLayer(int upper, int lower) {
  if (!validLayer(lower) || !validLayer(upper)) return;
  const LAYER& up = Layers[upper];
  LAYER& low = Layers[lower];
  if (up.p_units != low.units) return;
  backpropagateErrors(up.Weight, up.Error, up.units, low.Output, low.Error, low.units, low.functype);
}

void BPN::BackpropagateNet() {
  // Must run top-down because each layer's errors come from the errors of the layer above. The
  // loop reaches the input layer too, whose errors GetInputError reads.
  for (int l = NUM_LAYERS - 1; l >= 1; --l) BackpropagateLayer(l, l - 1);
  GeneratedWeights();
}

void BPN::GeneratedWeights() {
  for (int l = 1; l < NUM_LAYERS; ++l) {
    LAYER& layer = Layers[l];
    const LAYER& lower = Layers[l - 1];
    for (int i = 1; i <= layer.units; ++i) {
      const REAL step = layer.Eta * layer.Error[i];
      std::vector<REAL>& d = layer.dWeight[i];
      // Adds, and does not replace, the change: j = 0 takes the bias output 1.0, and repeated
      // calls build up a batch until AdjustWeights.
      for (int j = 0; j <= layer.p_units; ++j) d[j] += step * lower.Output[j];
    }
  }
}

void BPN::AdjustWeights() {
  for (int l = 1; l < NUM_LAYERS; ++l) {
    LAYER& layer = Layers[l];
    for (int i = 1; i <= layer.units; ++i) {
      applyChanges(layer.Weight[i], layer.dWeight[i], layer.last_dWeight[i], layer.Alpha, 0);
    }
  }
}

void BPN::ResetdWeights() {
  for (LAYER& layer : Layers) {
    // Only pending changes are cleared; last_dWeight keeps the momentum of the last applied step.
    for (std::vector<REAL>& row : layer.dWeight) std::fill(row.begin(), row.end(), 0.0);
  }
}

void BPN::RandomWeights(REAL low, REAL high) {
  for (int l = 1; l < NUM_LAYERS; ++l) {
    LAYER& layer = Layers[l];
    for (int i = 1; i <= layer.units; ++i) {
      // The draw divided by 2147483647 lies strictly between 0 and 1, so each weight, bias
      // included, falls strictly between low and high.
      for (REAL& w : layer.Weight[i]) w = low + RandomDraw() / 2147483647.0 * (high - low);
    }
  }
}

bool BPN::SetFunctype(FuncType type, int layer) {
  // Layer 0 is accepted as well; its activation shapes the input-layer errors in back-propagation.
  if (!validLayer(layer)) return false;
  Layers[layer].SetFuncType(type);
  return true;
}

