#include "runtime/player_process.h"

// The alternate program starts as the main one; it differs only in the
// decisions it links.
int main(int argc, char** argv) { return RunPlayer(argc, argv); }
