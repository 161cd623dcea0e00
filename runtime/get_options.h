#pragma once

// Reads the option files and the command line into the parameter classes,
// then derives the dependent values once: half time in cycles, kickable
// area, log file names, the player's role values, pitch lines.
void GetOptions(int argc, const char* const* argv);

// The first option value that the last GetOptions refused, as one line of
// text (see ParamReader::FirstRefusal); empty when it took every value. The
// player does not start with a refused option.
const char* OptionRefusal();
