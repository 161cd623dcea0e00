// Feeds arbitrary bytes to the fuzzy inference system as a description,
// straight from memory so that any read past the text is caught; an accepted
// description is evaluated.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "learning/fis.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FIS fis;
  if (!fis.RestoreFISFromText(reinterpret_cast<const char*>(data), size)) return 0;
  std::vector<float> in(fis.fuzzyinputs.size(), 0.5f);
  std::vector<float> out(fis.fuzzyoutputs.size(), 0.0f);
  fis.FISRun(in.data(), out.data());
  return 0;
}
