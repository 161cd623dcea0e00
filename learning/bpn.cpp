#include "learning/bpn.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "learning/weight_text.h"

LAYER::LAYER(int units, int p_units) { Resize(units, p_units); }

bool LAYER::Resize(int new_units, int new_p_units) {
  if (new_units < 1 || new_p_units < 0) return false;
  units = new_units;
  p_units = new_p_units;
  Output.assign(static_cast<std::size_t>(units) + 1, 0.0);
  Output[0] = 1.0;
  Error.assign(static_cast<std::size_t>(units) + 1, 0.0);
  Weight.clear();
  dWeight.clear();
  last_dWeight.clear();
  if (p_units > 0) {
    const std::vector<REAL> row(static_cast<std::size_t>(p_units) + 1, 0.0);
    Weight.assign(static_cast<std::size_t>(units) + 1, row);
    Weight[0].clear();
    dWeight = Weight;
    last_dWeight = Weight;
  }
  Eta = 1.0;
  Alpha = 0.5;
  return true;
}

BPN::BPN(int num_layers, const int* units, const FuncType* types, bool biased) {
  if (num_layers <= 1) return;
  std::vector<int> counts(static_cast<std::size_t>(num_layers), 1);
  if (units != nullptr) counts.assign(units, units + num_layers);
  if (!Resize(num_layers, counts.data())) return;
  BIAS = biased ? 1.0 : 0.0;
  INPUT_SIZE = counts.front();
  OUTPUT_SIZE = counts.back();
  for (int l = 1; l < num_layers; ++l) {
    Layers[l].SetFuncType(types != nullptr ? types[l - 1] : logsig);
  }
}

bool BPN::Resize(int num_layers, const int* units) {
  if (num_layers < 2 || units == nullptr) return false;
  for (int l = 0; l < num_layers; ++l) {
    if (units[l] < 1) return false;
  }
  NUM_LAYERS = num_layers;
  Layers.resize(static_cast<std::size_t>(num_layers));
  Layers[0].Resize(units[0], 0);
  for (int l = 1; l < num_layers; ++l) Layers[l].Resize(units[l], units[l - 1]);
  bindLayers();
  return true;
}

void BPN::bindLayers() {
  InputLayer = Layers.empty() ? nullptr : &Layers.front();
  OutputLayer = Layers.empty() ? nullptr : &Layers.back();
}

bool BPN::RestoreNet(const char* filename, int /*n*/) {
  std::string text;
  if (!WeightText::ReadFile(filename, text)) return false;
  return RestoreNetFromText(text.data(), text.size());
}

bool BPN::RestoreNetFromString(const char* text) {
  if (text == nullptr) return false;
  // A text longer than the limit is refused anyway; do not scan past it.
  return RestoreNetFromText(text, strnlen(text, WeightText::kMaxTextBytes + 1));
}

bool BPN::RestoreNetFromText(const char* text, std::size_t len) {
  WeightText parsed;
  if (!parsed.Parse(text, len, WeightText::kOverDigits)) return false;
  const int n = static_cast<int>(parsed.units.size());
  if (!Resize(n, parsed.units.data())) return false;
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
  INPUT_SIZE = parsed.units.front();
  OUTPUT_SIZE = parsed.units.back();
  return true;
}

bool BPN::SaveNetToString(std::string& text) const {
  if (Empty()) return false;
  WeightText out;
  for (const LAYER& layer : Layers) out.units.push_back(layer.units);
  for (int l = 1; l < NUM_LAYERS; ++l) {
    const LAYER& layer = Layers[l];
    for (int r = 0; r <= layer.p_units; ++r) {
      for (int i = 1; i <= layer.units; ++i) out.values.push_back(layer.Weight[i][r]);
    }
    out.functypes.push_back(layer.functype);
  }
  std::string formatted = out.Format();
  // Never hand out a text that the loader would refuse.
  WeightText check;
  if (!check.Parse(formatted.data(), formatted.size(), WeightText::kOverDigits)) return false;
  text = std::move(formatted);
  return true;
}

bool BPN::SaveNet(const char* filename) const {
  std::string text;
  return SaveNetToString(text) && WeightText::WriteFile(filename, text);
}

void BPN::SetInput(const REAL* Input) {
  if (Empty()) return;
  REAL* out = InputLayer->Output.data();
  for (int i = 0; i < InputLayer->units; ++i) out[i + 1] = Input[i];
}

void BPN::PropagateLayer(int lower, int upper) {
  if (!validLayer(lower) || !validLayer(upper)) return;
  const LAYER& from = Layers[lower];
  LAYER& to = Layers[upper];
  if (to.p_units != from.units) return;
  const REAL* in = from.Output.data();
  for (int i = 1; i <= to.units; ++i) {
    const REAL* w = to.Weight[i].data();
    REAL s = 0.0;
    for (int j = 0; j <= from.units; ++j) s += w[j] * in[j];
    to.Output[i] = activate(to.functype, s, Gain);
  }
}

void BPN::PropagateNet() {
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
    SimulateNet(Input + static_cast<std::ptrdiff_t>(s) * InputLayer->units,
                Output + static_cast<std::ptrdiff_t>(s) * OutputLayer->units);
  }
  return num_samples;
}

int BPN::TrainNet(int num_samples, const REAL* Input, const REAL* Desire) {
  return traintype == batch ? BatchTrain(num_samples, Input, Desire) : Adapt(num_samples, Input, Desire);
}

int BPN::Adapt(int num_samples, const REAL* Input, const REAL* Desire) {
  if (Empty() || num_samples <= 0 || epoch <= 0) return 0;
  const long long steps = static_cast<long long>(num_samples) * epoch;
  for (long long k = 0; k < steps; ++k) {
    const int s = RandomInt(num_samples - 1);
    ForwardBack(Input + static_cast<std::ptrdiff_t>(s) * InputLayer->units,
                Desire + static_cast<std::ptrdiff_t>(s) * OutputLayer->units);
    AdjustWeights();
  }
  return static_cast<int>(std::min<long long>(steps, INT_MAX));
}

int BPN::BatchTrain(int num_samples, const REAL* Input, const REAL* Desire) {
  if (Empty() || num_samples <= 0 || epoch <= 0) return 0;
  // A period below one would divide by zero; it means one sample per update.
  const int period = std::max(1, batch_period);
  const long long updates = static_cast<long long>(num_samples) * epoch / period;
  for (long long k = 0; k < updates; ++k) {
    for (int b = 0; b < period; ++b) {
      const int s = RandomInt(num_samples - 1);
      ForwardBack(Input + static_cast<std::ptrdiff_t>(s) * InputLayer->units,
                  Desire + static_cast<std::ptrdiff_t>(s) * OutputLayer->units);
    }
    AdjustWeights();
  }
  return static_cast<int>(std::min<long long>(updates, INT_MAX));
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
  return Error;
}

REAL BPN::TestNet(int num_samples, const REAL* Input, const REAL* Desire) {
  if (Empty() || num_samples <= 0) return 0.0;
  REAL sum = 0.0;
  for (int s = 0; s < num_samples; ++s) {
    sum += TestNet(Input + static_cast<std::ptrdiff_t>(s) * InputLayer->units,
                   Desire + static_cast<std::ptrdiff_t>(s) * OutputLayer->units);
  }
  return sum / num_samples;
}

void BPN::ComputeOutputError(const REAL* Desire) {
  Error = 0.0;
  if (Empty()) return;
  LAYER& out = *OutputLayer;
  for (int i = 1; i <= out.units; ++i) {
    const REAL o = out.Output[i];
    const REAL d = Desire[i - 1] - o;
    out.Error[i] = d * activationSlope(out.functype, o, Gain);
    Error += d * d / 2.0;
  }
}

void BPN::SetOutputError(const REAL* Errors) {
  Error = 0.0;
  if (Empty()) return;
  LAYER& out = *OutputLayer;
  for (int i = 1; i <= out.units; ++i) {
    const REAL d = Errors[i - 1];
    out.Error[i] = d * activationSlope(out.functype, out.Output[i], Gain);
    Error += d * d / 2.0;
  }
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
  for (int i = 1; i <= low.units; ++i) {
    REAL sum = 0.0;
    for (int j = 1; j <= up.units; ++j) sum += up.Weight[j][i] * up.Error[j];
    low.Error[i] = sum * activationSlope(low.functype, low.Output[i], Gain);
  }
}

void BPN::BackpropagateNet() {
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
      for (int j = 0; j <= layer.p_units; ++j) d[j] += step * lower.Output[j];
    }
  }
}

void BPN::AdjustWeights() {
  for (int l = 1; l < NUM_LAYERS; ++l) {
    LAYER& layer = Layers[l];
    for (int i = 1; i <= layer.units; ++i) {
      std::vector<REAL>& w = layer.Weight[i];
      std::vector<REAL>& d = layer.dWeight[i];
      std::vector<REAL>& last = layer.last_dWeight[i];
      for (std::size_t j = 0; j < w.size(); ++j) {
        w[j] += d[j] + layer.Alpha * last[j];
        last[j] = d[j];
        d[j] = 0.0;
      }
    }
  }
}

void BPN::ResetdWeights() {
  for (LAYER& layer : Layers) {
    for (std::vector<REAL>& row : layer.dWeight) std::fill(row.begin(), row.end(), 0.0);
  }
}

void BPN::RandomWeights(REAL low, REAL high) {
  for (int l = 1; l < NUM_LAYERS; ++l) {
    LAYER& layer = Layers[l];
    for (int i = 1; i <= layer.units; ++i) {
      for (REAL& w : layer.Weight[i]) w = low + RandomDraw() / 2147483647.0 * (high - low);
    }
  }
}

bool BPN::SetFunctype(FuncType type, int layer) {
  if (!validLayer(layer)) return false;
  Layers[layer].SetFuncType(type);
  return true;
}

void BPN::Normalize(int num_samples, REAL* Input, REAL* Desire) const {
  if (num_samples <= 0) return;
  normalizeBlocks(static_cast<long long>(num_samples) * INPUT_SIZE, Input,
                  static_cast<long long>(num_samples) * OUTPUT_SIZE, Desire);
}

void BPN::DeNormalize(int num_samples, REAL* Output) const {
  if (num_samples <= 0) return;
  deNormalizeTargets(static_cast<long long>(num_samples) * OUTPUT_SIZE, Output);
}
