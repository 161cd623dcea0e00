#include "decision/variant.h"
#include "runtime/player_process.h"

// The alternate program starts as the main one with its own tuned values.
int main(int argc, char** argv) {
  InstallVariant(kAlternateVariant);
  return RunPlayer(argc, argv);
}
