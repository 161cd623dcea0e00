#include "runtime/weight_file.h"

#include <cstdio>

bool RestoreWeightFile(BPN& net, const char* filename, const char* label) {
  if (net.RestoreNet(filename, 0)) return true;
  std::fprintf(stderr, "%s %s failed\n", label, filename);
  return false;
}
