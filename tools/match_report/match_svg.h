#pragma once

// A picture of the match: for each half, every player's mean position during
// play with an ellipse of one standard deviation along each axis, both
// teams, and the path of the ball.

#include <iosfwd>
#include <string>

#include "tools/match_report/match_log.h"

namespace match_report {

void WriteSvg(std::ostream& out, const Match& match);
// False when the file cannot be written.
bool WriteSvgFile(const std::string& path, const Match& match);

}  // namespace match_report
