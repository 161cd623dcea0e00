/*
 * Implements a feed-forward net whose units add a per-unit threshold (cta) to their weighted sum,
 * and whose learning rate and momentum are set per layer during training. construct sizes every
 * per-unit vector with a reserved slot 0, and every loop indexes units from 1. A training step
 * runs forward, sets the output error, backpropagates down to layer 1, adds changes into dWeight
 * and dcta, applies them, and then resets Eta and Alpha from whether the error fell. Weights are
 * read from and written to text in one order: for each layer, the weights grouped by lower unit,
 * then the thresholds.
 */
#include "learning/bpnii.h"

#include "learning/weight_text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>


// BIAS is set before construct because construct copies it into every Output[0]. Weights,
// thresholds and types are only set once construct succeeds; if it refuses, the net stays empty
// but epoch and BIAS are still set.
BPNII::BPNII(int num_layers, const int* units, const FuncType* types, bool biased) {
  epoch = 1;
  BIAS = biased ? 1.0 : 0.0;
  if (num_layers < 2) return;
  std::vector<int> counts(static_cast<std::size_t>(num_layers), 1);
  // Without units, each of the num_layers layers keeps the single unit that counts was filled
  // with.
  if (units != nullptr) counts.assign(units, units + num_layers);
  if (!construct(num_layers, counts.data())) return;
  RandomWeights(-1.0, 1.0);
  Randomcta(-1.0, 1.0);
  // types holds one entry per non-input layer, so layer l takes types[l - 1]; layer 0 keeps its
  // default.
  for (int l = 1; l < num_layers; ++l) Layers[l].functype = types != nullptr ? types[l - 1] : logsig;
}

// Every count is checked before anything changes, so a refusal keeps the current layers. After
// that the generator is reseeded, so each build starts from the same draws.
bool BPNII::construct(int num_layers, const int* units) {
  if (num_layers < 2 || units == nullptr) return false;
  for (int l = 0; l < num_layers; ++l) {
    if (units[l] < 1) return false;
  }
  Randomize();
  Layers.assign(static_cast<std::size_t>(num_layers), LAYERII{});
  for (int l = 0; l < num_layers; ++l) {
    LAYERII& layer = Layers[l];
    // Each vector gets Units + 1 entries: index 0 is reserved (Output[0] holds BIAS) and units
    // live at 1..Units, so a layer of 3 units gets size 4.
    const std::size_t size = static_cast<std::size_t>(units[l]) + 1;
    layer.Units = units[l];
    layer.Output.assign(size, 0.0);
    layer.Output[0] = BIAS;
    layer.Error.assign(size, 0.0);
    if (l == 0) continue;
    // Each weight row has one entry per lower unit plus the unused slot 0; for example, 2 units
    // feeding 3 gives 4 rows of 3 entries.
    const std::vector<REAL> row(static_cast<std::size_t>(units[l - 1]) + 1, 0.0);
    layer.Weight.assign(size, row);
    // Row 0 stands for no unit, so it is emptied; all the weight loops start at i = 1.
    layer.Weight[0].clear();
    // The change arrays copy Weight while it is still all zeros, so they start at zero and match
    // its shape row for row.
    layer.dWeight = layer.Weight;
    layer.last_dWeight = layer.Weight;
    layer.cta.assign(size, 0.0);
    layer.dcta.assign(size, 0.0);
    layer.last_dcta.assign(size, 0.0);
  }
  // lastinput holds exactly one value per input unit with no reserved slot; RecordInput copies
  // that many values.
  lastinput.assign(static_cast<std::size_t>(units[0]), 0.0);
  NUM_LAYERS = num_layers;
  INPUT_SIZE = units[0];
  OUTPUT_SIZE = units[num_layers - 1];
  // These point into Layers, so they are only valid until Layers is reassigned; construct and
  // destroy reset them.
  InputLayer = &Layers.front();
  OutputLayer = &Layers.back();
  return true;
}

// epoch, BIAS and the counters times and learntimes are kept; only the layers and sizes go.
void BPNII::destroy() {
  Layers.clear();
  lastinput.clear();
  InputLayer = nullptr;
  OutputLayer = nullptr;
  NUM_LAYERS = 0;
  INPUT_SIZE = 0;
  OUTPUT_SIZE = 0;
}

// Only real weights are drawn: row 0 and element 0 of every row keep the values construct gave
// them.
void BPNII::RandomWeights(REAL low, REAL high) {
  for (int l = 1; l < NUM_LAYERS; ++l) {
    for (int i = 1; i <= Layers[l].Units; ++i) {
      std::vector<REAL>& row = Layers[l].Weight[i];
      for (std::size_t j = 1; j < row.size(); ++j) row[j] = low + RandomDraw() / 2147483647.0 * (high - low);
    }
  }
}

// Layer 0 has no cta (construct skips it), so drawing starts at layer 1.
void BPNII::Randomcta(REAL low, REAL high) {
  for (int l = 1; l < NUM_LAYERS; ++l) {
    for (int i = 1; i <= Layers[l].Units; ++i) Layers[l].cta[i] = low + RandomDraw() / 2147483647.0 * (high - low);
  }
}

// The parser yields unit counts, one functype per non-input layer, and values in file order. The
// values are consumed by a single cursor, next, in the same order SaveNetToString writes them.
bool BPNII::RestoreNetFromText(const char* text, std::size_t len) {
  WeightText parsed;
  if (!parsed.Parse(text, len, WeightText::kToSeparator)) return false;
  const int n = static_cast<int>(parsed.units.size());
  // construct reseeds and zeroes the net and replaces the old layers only once the unit counts are
  // accepted.
  if (!construct(n, parsed.units.data())) return false;
  std::size_t next = 0;
  for (int l = 1; l < n; ++l) {
    LAYERII& layer = Layers[l];
    // Row r holds the weights from lower unit r to every unit; the
    // thresholds follow as the last row.
    for (int r = 1; r <= Layers[l - 1].Units; ++r) {
      // For example, with 2 lower units and 3 units, values 0..2 go to Weight[1..3][1], values
      // 3..5 go to Weight[1..3][2], and values 6..8 are the thresholds.
      for (int i = 1; i <= layer.Units; ++i) layer.Weight[i][r] = parsed.values[next++];
    }
    for (int i = 1; i <= layer.Units; ++i) layer.cta[i] = parsed.values[next++];
    // Function types are stored only for layers 1..n-1, hence index l - 1.
    layer.functype = parsed.functypes[l - 1];
  }
  return true;
}

// Unit counts include the input layer. The values follow the read loop of RestoreNetFromText: the
// weights grouped by lower unit, then the thresholds, layer by layer.
bool BPNII::SaveNetToString(std::string& text) const {
  if (Empty()) return false;
  WeightText out;
  for (const LAYERII& layer : Layers) out.units.push_back(layer.Units);
  for (int l = 1; l < NUM_LAYERS; ++l) {
    const LAYERII& layer = Layers[l];
    for (int r = 1; r <= Layers[l - 1].Units; ++r) {
      for (int i = 1; i <= layer.Units; ++i) out.values.push_back(layer.Weight[i][r]);
    }
    for (int i = 1; i <= layer.Units; ++i) out.values.push_back(layer.cta[i]);
    out.functypes.push_back(layer.functype);
  }
  return out.FormatReadable(WeightText::kToSeparator, text);
}

// Reads INPUT_SIZE values from Input into units 1..Units. Each upper unit then sums its threshold
// and the weighted outputs of lower units 1..p, so Output[0] (BIAS) never enters a sum.
void BPNII::forward(const REAL* Input) {
  for (int i = 1; i <= InputLayer->Units; ++i) InputLayer->Output[i] = Input[i - 1];
  for (int l = 1; l < NUM_LAYERS; ++l) {
    const LAYERII& lower = Layers[l - 1];
    LAYERII& layer = Layers[l];
    for (int i = 1; i <= layer.Units; ++i) {
      const REAL* w = layer.Weight[i].data();
      REAL s = layer.cta[i];
      for (int j = 1; j <= lower.Units; ++j) s += w[j] * lower.Output[j];
      layer.Output[i] = activate(layer.functype, s, Gain);
    }
  }
}

// Outputs are shifted down from the layer's 1-based units, so Output receives OUTPUT_SIZE values
// starting at index 0.
int BPNII::SimulateNet(const REAL* Input, REAL* Output) {
  if (Empty()) return 0;
  forward(Input);
  for (int i = 1; i <= OutputLayer->Units; ++i) Output[i - 1] = OutputLayer->Output[i];
  return OutputLayer->Units;
}

// Each sample gets a block of OUTPUT_SIZE values: with 3 outputs, sample 2 lands at Output[6..8].
int BPNII::SimulateNet(int num_samples, const REAL* Input, REAL* Output) {
  if (Empty() || num_samples <= 0) return 0;
  for (int s = 0; s < num_samples; ++s) {
    SimulateNet(sampleInput(Input, s), Output + static_cast<std::ptrdiff_t>(s) * OUTPUT_SIZE);
  }
  return num_samples;
}

// Uses the values last copied by RecordInput; before any such call, these are the zeros construct
// set.
int BPNII::SimulateNet(REAL* Output) { return SimulateNet(lastinput.data(), Output); }

void BPNII::RecordInput(const REAL* Input) { std::copy(Input, Input + lastinput.size(), lastinput.begin()); }

// One online update. The changes gathered by ForwardBack are applied at once, and then the rates
// are reset by comparing this sample's error with the previous one.
void BPNII::step(const REAL* Input, const REAL* Desire) {
  ForwardBack(Input, Desire);
  AdjustWeights();
  AdjustParam();
  ++times;
}

// Runs epoch passes over the samples in order, one update each. The count is formed in long long
// before clampCount, so 100 samples over 5 epochs report 500.
int BPNII::Adapt(int num_samples, const REAL* Input, const REAL* Desire) {
  if (Empty() || num_samples <= 0 || epoch <= 0) return 0;
  for (int e = 0; e < epoch; ++e) {
    for (int s = 0; s < num_samples; ++s) step(sampleInput(Input, s), sampleTarget(Desire, s));
  }
  return clampCount(static_cast<long long>(num_samples) * epoch);
}

// Makes as many steps as Adapt, but each step's sample index comes from RandomInt rather than the
// sample order.
int BPNII::AdaptRandom(int num_samples, const REAL* Input, const REAL* Desire) {
  if (Empty() || num_samples <= 0 || epoch <= 0) return 0;
  const long long steps = static_cast<long long>(num_samples) * epoch;
  for (long long k = 0; k < steps; ++k) {
    const int s = RandomInt(num_samples - 1);
    step(sampleInput(Input, s), sampleTarget(Desire, s));
  }
  return clampCount(steps);
}

// Only this form counts in learntimes, and it counts once per call, not once per step.
int BPNII::Adapt(const REAL* Desire) {
  if (Empty() || epoch <= 0) return 0;
  for (int e = 0; e < epoch; ++e) step(lastinput.data(), Desire);
  ++learntimes;
  return epoch;
}

// Leaves the weights as they are; it only adds to dWeight and dcta, which AdjustWeights later
// applies.
void BPNII::ForwardBack(const REAL* Input, const REAL* Desire) {
  if (Empty()) return;
  forward(Input);
  ComputeOutputError(Desire);
  BackpropagateNet();
}

// Does not backpropagate, but it still moves Error into last_Error, so calling it between training
// steps changes what AdjustParam compares.
REAL BPNII::TestNet(const REAL* Input, const REAL* Desire) {
  if (Empty()) return 0.0;
  forward(Input);
  ComputeOutputError(Desire);
  return Error;
}

// Error is shifted and zeroed even for an empty net. This differs from SetOutputError only in the
// last argument: Desire with false here, Errors with true there.
void BPNII::ComputeOutputError(const REAL* Desire) {
  last_Error = Error;
  Error = 0.0;
  if (Empty()) return;
  setOutputErrors(OutputLayer->Output, OutputLayer->Error, OutputLayer->Units, OutputLayer->functype, Desire, false);
}

void BPNII::SetOutputError(const REAL* Errors) {
  last_Error = Error;
  Error = 0.0;
  if (Empty()) return;
  setOutputErrors(OutputLayer->Output, OutputLayer->Error, OutputLayer->Units, OutputLayer->functype, Errors, true);
}

// Only adjacent pairs are accepted, with upper equal to lower + 1; any other pair returns without
// effect. The lower errors come from the upper weights and errors and the lower outputs and
// function type.
void BPNII::BackpropagateLayer(int upper, int lower) {
  if (!validLayer(lower) || upper != lower + 1 || !validLayer(upper)) return;
  const LAYERII& up = Layers[upper];
  LAYERII& low = Layers[lower];
  backpropagateErrors(up.Weight, up.Error, up.Units, low.Output, low.Error, low.Units, low.functype);
}

void BPNII::BackpropagateNet() {
  // The input layer's errors serve nothing here, so the pass stops at layer 1.
  for (int l = NUM_LAYERS - 1; l >= 2; --l) {
    LAYERII& lower = Layers[l - 1];
    // The previous sum is saved before this pass recomputes the layer's errors.
    lower.last_tErr = lower.total_Err;
    BackpropagateLayer(l, l - 1);
    lower.total_Err = 0.0;
    // A signed sum of the unit errors, so errors of opposite sign cancel each other out.
    for (int i = 1; i <= lower.Units; ++i) lower.total_Err += lower.Error[i];
  }
  // Changes are gathered only after every layer's Error is set, because each layer's change uses
  // its own errors.
  GeneratedWeights();
}

// Adds Eta * Error[i] * lower Output[j] into dWeight[i][j], and Eta * Error[i] into dcta[i]. For
// example, Eta 2.6, error 0.1 and lower output 0.5 add 0.13. The changes accumulate until
// AdjustWeights is called.
void BPNII::GeneratedWeights() {
  for (int l = 1; l < NUM_LAYERS; ++l) {
    LAYERII& layer = Layers[l];
    const LAYERII& lower = Layers[l - 1];
    for (int i = 1; i <= layer.Units; ++i) {
      const REAL step = layer.Eta * layer.Error[i];
      std::vector<REAL>& d = layer.dWeight[i];
      for (int j = 1; j <= lower.Units; ++j) d[j] += step * lower.Output[j];
      layer.dcta[i] += step;
    }
  }
}

// Each weight row and the threshold vector go through applyChanges with the layer's Alpha; both
// still carry the unused slot 0.
void BPNII::AdjustWeights() {
  for (int l = 1; l < NUM_LAYERS; ++l) {
    LAYERII& layer = Layers[l];
    for (int i = 1; i <= layer.Units; ++i) {
      applyChanges(layer.Weight[i], layer.dWeight[i], layer.last_dWeight[i], layer.Alpha, 1);
    }
    applyChanges(layer.cta, layer.dcta, layer.last_dcta, layer.Alpha, 1);
  }
}

// Rates are overwritten for every layer on each step, based only on the last two errors. A fall
// gives Eta 3.6 and Alpha 2.0; a rise or an equal error gives 0.6 and 0.5. Values from SetEta or
// SetAlpha last only until the next step.
void BPNII::AdjustParam() {
  const bool improved = last_Error > Error;
  for (LAYERII& layer : Layers) {
    layer.Eta = improved ? 3.6 : 0.6;
    layer.Alpha = improved ? 2.0 : 0.5;
  }
}

// Clears pending changes only; last_dWeight is left as it is.
void BPNII::ResetdWeights() {
  for (LAYERII& layer : Layers) {
    for (std::vector<REAL>& row : layer.dWeight) std::fill(row.begin(), row.end(), 0.0);
  }
}

void BPNII::ResetdCta() {
  for (LAYERII& layer : Layers) std::fill(layer.dcta.begin(), layer.dcta.end(), 0.0);
}

void BPNII::Resetd() {
  ResetdWeights();
  ResetdCta();
}

void BPNII::SetEta(int layer, REAL value) {
  if (validLayer(layer)) Layers[layer].Eta = value;
}

void BPNII::SetAlpha(int layer, REAL value) {
  if (validLayer(layer)) Layers[layer].Alpha = value;
}

bool BPNII::SetFunctype(FuncType type, int layer) {
  if (!validLayer(layer)) return false;
  Layers[layer].functype = type;
  return true;
}

void BPNII::ShowNet(bool pause) const {
  for (int l = 1; l < NUM_LAYERS; ++l) {
    const LAYERII& layer = Layers[l];
    std::printf("layer %d\n", l);
    for (int i = 1; i <= layer.Units; ++i) {
      std::printf("unit %d:", i);
      // Starting at j = 1 skips the unused slot of each row.
      for (std::size_t j = 1; j < layer.Weight[i].size(); ++j) std::printf(" %f", layer.Weight[i][j]);
      std::printf(" threshold %f error %f\n", layer.cta[i], layer.Error[i]);
    }
  }
  std::printf("net error %f\n", Error);
  if (pause) std::getchar();
}
