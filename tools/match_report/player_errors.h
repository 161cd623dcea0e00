#pragma once

// What our players wrote to their error streams (the match runner keeps
// them as SIDE-NUMBER.err, l-7.err for instance): with the player option
// show_errors on, one line per fault the player noticed. The report counts
// the lines that name commands the player sent and the server's body sense
// did not count ("Miss 1 dashes"); "Miss 3 cycles?", cycles the player
// itself skipped, is no such line. Streams written without show_errors hold
// none of them: give the folder only for streams written with it. The files
// are outside input: they are only counted, line by line, and a line of any
// length reads safely.

#include <istream>
#include <string>

#include "tools/match_report/match_log.h"

namespace match_report {

// Counts the lines of one player's error stream that name commands the
// server did not count.
int CountMissLines(std::istream& in);
// Reads SIDE-NUMBER.err for both sides and numbers 1 to 11 from the folder;
// a side with none of these files has no such figures.
void ReadPlayerErrorDir(const std::string& dir, Match& match);

}  // namespace match_report
