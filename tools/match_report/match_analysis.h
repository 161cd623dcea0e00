#pragma once

// Facts several figures share, worked out once from the show lines: who
// touched the ball when, where each kick went, and which team had the ball.

#include <array>
#include <vector>

#include "tools/match_report/match_log.h"

namespace match_report {

// A touch is a kick, a tackle that reached the ball or a catch: the commands
// the server counted between two show lines, confirmed by the state flags
// where the count alone does not tell success.
enum class TouchKind { kKick, kTackle, kCatch };

struct Touch {
  int frame = 0;  // the first show line after the touch
  Side side = kLeft;
  int unum = 0;
  TouchKind kind = TouchKind::kKick;
};

// What came after a kick: the next touch (by the kicker, a team-mate or an
// opponent), a stop of play, or the end of a half or of the log.
enum class KickEnd { kSamePlayer, kTeamMate, kOpponent, kBallDead, kPeriodEnd };

struct KickRecord {
  int frame = 0;
  Side side = kLeft;
  int unum = 0;
  KickEnd end = KickEnd::kPeriodEnd;
  bool shot = false;      // its path meets the opponents' goal line near the goal
  bool onTarget = false;  // ... between the posts
};

struct Analysis {
  std::vector<Touch> touches;  // in frame order
  std::vector<KickRecord> kicks;
  // Play-on cycles after each team's last touch; a cycle whose last touch
  // came from both teams at once counts for neither.
  std::array<int, 2> possessionCycles{};
};

Analysis Analyse(const Match& match);

// Half the width of the goal area: a kick whose path meets the goal line
// within it counts as a shot.
constexpr double kShotHalfWidth = 9.16;
constexpr double kGoalLineX = 52.5;

// Where the free path of the ball, as a show line gives it just after a
// kick, meets the goal line x = goalX: the ball's move that cycle and the
// moves its speed still allows under the decay. False when it does not get
// there.
bool PathMeetsGoalLine(const BallState& ball, double decay, double goalX, double& y);

// Calls fn(before, after) for each pair of consecutive show lines in which
// the player is present in both.
template <class Fn>
void ForEachStep(const Match& match, Side side, int unum, Fn&& fn) {
  for (std::size_t i = 1; i < match.frames.size(); ++i) {
    const PlayerState& before = match.frames[i - 1].player(side, unum);
    const PlayerState& after = match.frames[i].player(side, unum);
    if (before.present && after.present) fn(before, after);
  }
}

}  // namespace match_report
