#pragma once

// The kick traces our players write with the option "kick_trace": one file
// per player, kicks-TEAM-NUMBER.txt, one line per kick sent,
//
//   cycle number action-type wish-speed wish-direction
//
// the wish being the ball's speed and global direction (degrees, in the
// player's own frame: the right team's frame is turned half a circle)
// right after the kick, as the kick skill meant it. Set beside the game
// log, they tell how well the ball went where the skill aimed. The files
// are outside input: a line that does not read is skipped and noted.

#include <iosfwd>
#include <string>
#include <vector>

#include "tools/match_report/match_analysis.h"
#include "tools/match_report/match_log.h"

namespace match_report {

// Reads the lines of one trace into match.kickTraces for `side`; `name`
// names the file in notes.
void ReadKickTrace(std::istream& in, Side side, const std::string& name, Match& match);
// Reads every kicks-TEAM-NUMBER.txt in the folder whose TEAM names a team
// of the game log; call after the game log.
void ReadKickTraceDir(const std::string& dir, Match& match);

// How far the ball went from the wish, over the traced kicks that the game
// log shows reaching the ball as the only touch of their cycle: the
// difference of speed, and for a wish of at least kAimedSpeed (slower
// balls have no direction worth the name) the difference of direction.
// The ball's velocity right after a kick is that of the next show line
// over the ball's decay.
struct KickAccuracy {
  std::vector<double> speedErrors;
  std::vector<double> directionErrors;
};
constexpr double kAimedSpeed = 0.5;

KickAccuracy MeasureKickAccuracy(const Match& match, const Analysis& analysis, Side side);

// The mean and the 90th percentile (the smallest value at least 90 % of the
// values do not exceed); 0 for none.
double Mean(const std::vector<double>& values);
double Percentile90(std::vector<double> values);

}  // namespace match_report
