/*
 * Loads network weights and writes an error line to the standard error stream when loading fails.
 * Also rewrites the weight-file option strings in place so that each names a file under a given
 * directory.
 */
#include "runtime/weight_file.h"

#include <cstdio>
#include <cstring>

#include "runtime/client_param.h"

bool RestoreWeightFile(BPN& net, const char* filename) {
  if (net.RestoreNet(filename, 0)) return true;
  std::fprintf(stderr, "load weight file %s failed\n", filename);
  return false;
}

void PrefixWeightFiles(const char* dir) {
  char* const options[] = {
      ClientParam::FM_defense_weightfile,      ClientParam::FM_offense_weightfile,
      ClientParam::Off_sen_weightfile,         ClientParam::DF_Sensitivity_weightfile,
      ClientParam::TK_tackle_succ_rate,        ClientParam::CB_weightfile,
      ClientParam::Mark_priority_weightfile,   ClientParam::Block_priority_weightfile,
      ClientParam::DF_formation_priority_file, ClientParam::DF_press_priority_file};
  // Every rewritten name must fit the size of the CB_weightfile buffer; a longer or failed result
  // leaves its option unchanged.
  constexpr int kCapacity = sizeof ClientParam::CB_weightfile;
  for (char* option : options) {
    char name[kCapacity];
    const int n = std::snprintf(name, sizeof name, "%s/%s", dir, option);
    // The copy takes n + 1 bytes so the terminating null is included: dir "w" and "a.net" give n =
    // 7 and copy 8 bytes.
    if (n > 0 && n < kCapacity) std::memcpy(option, name, static_cast<std::size_t>(n) + 1);
  }
}
