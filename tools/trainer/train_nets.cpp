// Trains the player's ten networks to their targets and writes their weight
// files; also draws the formation networks' output over the pitch.
//
//   train_nets <output directory> [<formation picture .svg>]
//
// Everything is seeded, so a run writes the same bytes every time.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "base/utils.h"
#include "learning/bpn.h"
#include "tools/trainer/formation_svg.h"
#include "tools/trainer/net_catalogue.h"
#include "tools/trainer/net_fitter.h"

namespace {

// Length of each short start.
constexpr int kStartIterations = 20;

// Draws the training samples of a net and fits the net to them: a few short
// starts from different first weights, then the best goes on. Prints how
// well the written file fits the samples.
bool trainAndWrite(const NetSpec& entry, const std::string& path) {
  const std::size_t nin = static_cast<std::size_t>(entry.units[0]);
  const std::size_t nout = static_cast<std::size_t>(entry.units[entry.num_layers - 1]);
  const std::size_t samples = static_cast<std::size_t>(entry.samples);
  SeedRandom(entry.seed);
  std::vector<double> inputs(samples * nin);
  std::vector<double> targets(samples * nout);
  for (std::size_t s = 0; s < samples; ++s) {
    entry.draw(&inputs[s * nin]);
    entry.want(&inputs[s * nin], &targets[s * nout]);
  }

  BPN net(entry.num_layers, entry.units, entry.types);
  NetFitter::Settings settings;
  settings.ridge = entry.ridge;
  settings.iterations = kStartIterations;
  std::vector<double> best;
  double best_cost = 0.0;
  for (int start = 0; start < entry.starts; ++start) {
    net.Randomize(entry.seed * 1000u + static_cast<std::uint32_t>(start));
    net.RandomWeights(-entry.init_range, entry.init_range);
    if (entry.prepare != nullptr) entry.prepare(net);
    const double cost = NetFitter::Fit(net, inputs, targets, settings);
    if (best.empty() || cost < best_cost) {
      best = NetFitter::GetWeights(net);
      best_cost = cost;
    }
  }
  NetFitter::SetWeights(net, best);
  settings.iterations = entry.iterations;
  NetFitter::Fit(net, inputs, targets, settings);
  if (!net.SaveNet(path.c_str())) return false;

  // The fit of the file as the player loads it.
  BPN loaded;
  if (!loaded.RestoreNet(path.c_str())) return false;
  std::vector<double> out(nout);
  double worst = 0.0, sum = 0.0;
  for (std::size_t s = 0; s < samples; ++s) {
    loaded.SimulateNet(&inputs[s * nin], out.data());
    for (std::size_t k = 0; k < nout; ++k) {
      const double d = std::fabs(out[k] - targets[s * nout + k]);
      worst = std::max(worst, d);
      sum += d * d;
    }
  }
  std::printf("%-24s training samples, network units: rms %.4f, max %.4f\n", entry.file,
              std::sqrt(sum / static_cast<double>(samples * nout)), worst);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <output directory> [<formation picture .svg>]\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  for (const NetSpec& entry : kNetCatalogue) {
    const std::string path = dir + "/" + entry.file;
    if (!trainAndWrite(entry, path)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  if (argc > 2 && !WriteFormationPicture(dir, argv[2])) {
    std::fprintf(stderr, "cannot draw %s\n", argv[2]);
    return 1;
  }
  return 0;
}
