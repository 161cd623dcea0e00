#include "tools/trainer/net_fitter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace {

// Solves m x = b for a symmetric positive definite m (n by n, row-major,
// only the upper triangle read) by Cholesky factorisation; false when m is
// not positive definite. m is overwritten.
bool solveCholesky(std::vector<double>& m, std::size_t n, const std::vector<double>& b, std::vector<double>& x) {
  // Lower factor l stored in the lower triangle: m = l l^T.
  for (std::size_t j = 0; j < n; ++j) {
    double d = m[j * n + j];
    for (std::size_t k = 0; k < j; ++k) d -= m[j * n + k] * m[j * n + k];
    if (!(d > 0.0)) return false;
    const double ljj = std::sqrt(d);
    m[j * n + j] = ljj;
    for (std::size_t i = j + 1; i < n; ++i) {
      double s = m[j * n + i];  // upper triangle holds m(j, i) = m(i, j)
      for (std::size_t k = 0; k < j; ++k) s -= m[i * n + k] * m[j * n + k];
      m[i * n + j] = s / ljj;
    }
  }
  x.assign(n, 0.0);
  for (std::size_t i = 0; i < n; ++i) {
    double s = b[i];
    for (std::size_t k = 0; k < i; ++k) s -= m[i * n + k] * x[k];
    x[i] = s / m[i * n + i];
  }
  for (std::size_t i = n; i-- > 0;) {
    double s = x[i];
    for (std::size_t k = i + 1; k < n; ++k) s -= m[k * n + i] * x[k];
    x[i] = s / m[i * n + i];
  }
  return true;
}

// Adds the products of `count` rows of length p to the upper triangle of
// the p by p matrix a, row after row.
void addRows(double* a, const double* rows, std::size_t count, std::size_t p) {
  for (std::size_t i = 0; i < p; ++i) {
    double* ai = a + i * p;
    for (std::size_t b = 0; b < count; ++b) {
      const double* row = rows + b * p;
      const double ri = row[i];
      if (ri == 0.0) continue;
      for (std::size_t j = i; j < p; ++j) ai[j] += ri * row[j];
    }
  }
}

double sumOfSquares(const std::vector<double>& v) {
  double s = 0.0;
  for (double e : v) s += e * e;
  return s;
}

}  // namespace

std::vector<double> NetFitter::GetWeights(const BPN& net) {
  std::vector<double> w;
  for (int l = 1; l < net.NUM_LAYERS; ++l) {
    const LAYER& layer = net.Layers[l];
    for (int i = 1; i <= layer.units; ++i) w.insert(w.end(), layer.Weight[i].begin(), layer.Weight[i].end());
  }
  return w;
}

void NetFitter::SetWeights(BPN& net, const std::vector<double>& weights) {
  std::size_t next = 0;
  for (int l = 1; l < net.NUM_LAYERS; ++l) {
    LAYER& layer = net.Layers[l];
    for (int i = 1; i <= layer.units; ++i) {
      for (double& w : layer.Weight[i]) w = weights[next++];
    }
  }
}

double NetFitter::SquaredError(BPN& net, const std::vector<double>& inputs, const std::vector<double>& targets) {
  const std::size_t nin = static_cast<std::size_t>(net.INPUT_SIZE);
  const std::size_t nout = static_cast<std::size_t>(net.OUTPUT_SIZE);
  const std::size_t n = inputs.size() / nin;
  std::vector<double> out(nout);
  double sum = 0.0;
  for (std::size_t s = 0; s < n; ++s) {
    net.SimulateNet(&inputs[s * nin], out.data());
    for (std::size_t k = 0; k < nout; ++k) {
      const double d = targets[s * nout + k] - out[k];
      sum += d * d;
    }
  }
  return sum;
}

double NetFitter::Fit(BPN& net, const std::vector<double>& inputs, const std::vector<double>& targets,
                      const Settings& settings) {
  if (net.Empty()) return 0.0;
  const std::size_t nin = static_cast<std::size_t>(net.INPUT_SIZE);
  const std::size_t nout = static_cast<std::size_t>(net.OUTPUT_SIZE);
  const std::size_t n = inputs.size() / nin;
  std::vector<double> w = GetWeights(net);
  const std::size_t p = w.size();

  // Unit learning rates make each weight change of the back-propagation
  // the derivative of the output with respect to that weight.
  for (LAYER& layer : net.Layers) layer.Eta = 1.0;
  net.ResetdWeights();

  auto cost = [&] { return SquaredError(net, inputs, targets) + settings.ridge * sumOfSquares(w); };
  double current = cost();
  double damping = settings.initial_damping;

  // Derivative rows are gathered in blocks, so that each row of the normal
  // matrix stays in the cache while a block is added to it.
  constexpr std::size_t kBlock = 16;
  std::vector<double> a(p * p), g(p), rows(kBlock * p), out(nout), unit(nout), m, step, trial(p);
  std::size_t filled = 0;
  auto addBlock = [&] {
    addRows(a.data(), rows.data(), filled, p);
    filled = 0;
  };
  for (int it = 0; it < settings.iterations; ++it) {
    std::fill(a.begin(), a.end(), 0.0);
    std::fill(g.begin(), g.end(), 0.0);
    for (std::size_t s = 0; s < n; ++s) {
      net.SimulateNet(&inputs[s * nin], out.data());
      for (std::size_t k = 0; k < nout; ++k) {
        const double r = targets[s * nout + k] - out[k];
        std::fill(unit.begin(), unit.end(), 0.0);
        unit[k] = 1.0;
        net.SetOutputError(unit.data());
        net.BackpropagateNet();
        double* row = &rows[filled * p];
        std::size_t next = 0;
        for (int l = 1; l < net.NUM_LAYERS; ++l) {
          LAYER& layer = net.Layers[l];
          for (int i = 1; i <= layer.units; ++i) {
            for (double d : layer.dWeight[i]) row[next++] = d;
          }
        }
        net.ResetdWeights();
        for (std::size_t i = 0; i < p; ++i) g[i] += row[i] * r;
        if (++filled == kBlock) addBlock();
      }
    }
    addBlock();
    for (std::size_t i = 0; i < p; ++i) {
      a[i * p + i] += settings.ridge;
      g[i] -= settings.ridge * w[i];
    }

    // Raise the damping until a step lowers the cost.
    bool improved = false;
    while (!improved && damping < 1e12) {
      m = a;
      for (std::size_t i = 0; i < p; ++i) m[i * p + i] += damping * (a[i * p + i] + 1e-9);
      if (!solveCholesky(m, p, g, step)) {
        damping *= 4.0;
        continue;
      }
      for (std::size_t i = 0; i < p; ++i) trial[i] = w[i] + step[i];
      SetWeights(net, trial);
      std::swap(w, trial);
      const double c = cost();
      if (c < current) {
        current = c;
        improved = true;
        damping = std::max(damping * 0.3, 1e-12);
      } else {
        std::swap(w, trial);
        SetWeights(net, w);
        damping *= 4.0;
      }
    }
    if (!improved) break;
  }
  return current;
}
