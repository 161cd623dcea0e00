/*
 * Installs the main variant, then returns whatever RunPlayer returns for the command line.
 */
#include "decision/variant.h"
#include "runtime/player_process.h"

int main(int argc, char** argv) {
  InstallVariant(kMainVariant);
  return RunPlayer(argc, argv);
}
