#pragma once

#include "learning/bpn.h"

// Restores `net` from the weight file `filename` (BPN::RestoreNet). A file
// that cannot be read or is refused leaves the net as RestoreNet leaves it,
// and start-up goes on; the player then says which file failed on the
// standard error stream, one line "load weight file <filename> failed",
// whether or not "show_errors" is on: a net left empty plays on without any
// other sign.
bool RestoreWeightFile(BPN& net, const char* filename);

// Puts `dir` and "/" before the file names of the ten weight-file options
// (for runs outside the directory that holds the files); a name that would
// not fit its option stays as it is.
void PrefixWeightFiles(const char* dir);
