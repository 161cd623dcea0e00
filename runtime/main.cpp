#include "runtime/player_process.h"

int main(int argc, char** argv) { return RunPlayer(argc, argv); }
