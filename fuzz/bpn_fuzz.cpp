// Feeds arbitrary bytes to both network classes as a weight text, taken
// straight from memory so that any read past the text is caught. An accepted
// text must evaluate, and a net written back must load again to the same
// shape.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "learning/bpn.h"
#include "learning/bpnii.h"

namespace {

BPN g_net;
BPNII g_netII(0);

template <class Net>
void Exercise(Net& net, const char* text, std::size_t size) {
  if (!net.RestoreNetFromText(text, size)) return;
  std::vector<REAL> in(static_cast<std::size_t>(net.INPUT_SIZE), 0.5);
  std::vector<REAL> out(static_cast<std::size_t>(net.OUTPUT_SIZE), 0.0);
  if (net.SimulateNet(in.data(), out.data()) != net.OUTPUT_SIZE) std::abort();
  std::string saved;
  if (!net.SaveNetToString(saved)) return;
  Net again(0);
  if (!again.RestoreNetFromText(saved.data(), saved.size())) std::abort();
  if (again.NUM_LAYERS != net.NUM_LAYERS || again.INPUT_SIZE != net.INPUT_SIZE ||
      again.OUTPUT_SIZE != net.OUTPUT_SIZE) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  // The same nets load text after text, as a refusal must leave them intact.
  Exercise(g_net, text, size);
  Exercise(g_netII, text, size);
  return 0;
}
