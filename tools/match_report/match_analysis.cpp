#include "tools/match_report/match_analysis.h"

#include <cmath>

namespace match_report {

bool PathMeetsGoalLine(const BallState& ball, double decay, double goalX, double& y) {
  // The show line holds the ball after its first move, with the speed already
  // decayed once: that move was speed / decay, and the moves still to come
  // add up to speed / (1 - decay).
  const double ux = ball.vx / decay, uy = ball.vy / decay;
  if (std::fabs(ux) < 1e-9) return false;
  const double ox = ball.x - ux, oy = ball.y - uy;
  const double t = (goalX - ox) / ux;
  if (t < 0.0 || t > 1.0 / (1.0 - decay)) return false;
  y = oy + t * uy;
  return true;
}

namespace {

void addTouch(std::vector<Touch>& touches, int frame, Side side, int unum, TouchKind kind) {
  touches.push_back(Touch{frame, side, unum, kind});
}

std::vector<Touch> findTouches(const Match& match) {
  std::vector<Touch> touches;
  for (std::size_t i = 1; i < match.frames.size(); ++i) {
    for (Side side : kSides) {
      for (int unum = 1; unum <= kTeamSize; ++unum) {
        const PlayerState& before = match.frames[i - 1].player(side, unum);
        const PlayerState& after = match.frames[i].player(side, unum);
        if (!before.present || !after.present) continue;
        const int frame = static_cast<int>(i);
        // The server counts only kicks that reached the ball.
        if (after.counts[kKick] > before.counts[kKick]) addTouch(touches, frame, side, unum, TouchKind::kKick);
        // Tackles and catches are counted when tried; the flags tell success.
        if (after.counts[kTackle] > before.counts[kTackle] && (after.state & kStateTackle) != 0 &&
            (after.state & kStateTackleFault) == 0)
          addTouch(touches, frame, side, unum, TouchKind::kTackle);
        if (after.counts[kCatch] > before.counts[kCatch] && (after.state & kStateCatch) != 0 &&
            (after.state & kStateCatchFault) == 0)
          addTouch(touches, frame, side, unum, TouchKind::kCatch);
      }
    }
  }
  return touches;
}

// For each frame, the index of the first frame at or after it whose play
// mode is not play_on (frames.size() when there is none).
std::vector<std::size_t> nextStopOfPlay(const Match& match) {
  std::vector<std::size_t> next(match.frames.size() + 1, match.frames.size());
  for (std::size_t i = match.frames.size(); i-- > 0;)
    next[i] = match.isPlayOn(match.frames[i].mode) ? next[i + 1] : i;
  return next;
}

bool endsPeriod(const std::string& mode) {
  return mode == "time_over" || mode.rfind("kick_off_", 0) == 0;
}

KickRecord followKick(const Match& match, const std::vector<Touch>& touches, std::size_t kickIndex,
                      const std::vector<std::size_t>& nextStop) {
  const Touch& kick = touches[kickIndex];
  KickRecord record{kick.frame, kick.side, kick.unum, KickEnd::kPeriodEnd, false, false};

  const BallState& ball = match.frames[static_cast<std::size_t>(kick.frame)].ball;
  const double goalX = kick.side == kLeft ? kGoalLineX : -kGoalLineX;
  double y = 0.0;
  if (PathMeetsGoalLine(ball, match.server.ballDecay, goalX, y)) {
    record.shot = std::fabs(y) <= kShotHalfWidth;
    record.onTarget = std::fabs(y) < match.server.goalWidth / 2.0;
  }

  std::size_t next = kickIndex + 1;
  while (next < touches.size() && touches[next].frame == kick.frame) ++next;
  const std::size_t stop = nextStop[static_cast<std::size_t>(kick.frame) + 1];
  // A touch in the very show line where play stops still counts: a catch
  // stops play itself.
  if (next < touches.size() && static_cast<std::size_t>(touches[next].frame) <= stop) {
    bool self = false, opponent = false;
    for (std::size_t k = next; k < touches.size() && touches[k].frame == touches[next].frame; ++k) {
      self = self || (touches[k].side == kick.side && touches[k].unum == kick.unum);
      opponent = opponent || touches[k].side != kick.side;
    }
    record.end = self ? KickEnd::kSamePlayer : opponent ? KickEnd::kOpponent : KickEnd::kTeamMate;
  } else if (stop < match.frames.size()) {
    record.end = endsPeriod(match.modeName(match.frames[stop].mode)) ? KickEnd::kPeriodEnd : KickEnd::kBallDead;
  }
  return record;
}

std::array<int, 2> possession(const Match& match, const std::vector<Touch>& touches) {
  std::array<int, 2> cycles{};
  int owner = -1;
  std::size_t t = 0;
  for (std::size_t i = 0; i < match.frames.size(); ++i) {
    std::array<bool, 2> touched{};
    for (; t < touches.size() && static_cast<std::size_t>(touches[t].frame) == i; ++t) touched[touches[t].side] = true;
    if (touched[kLeft] || touched[kRight]) owner = touched[kLeft] && touched[kRight] ? -1 : (touched[kLeft] ? kLeft : kRight);
    const bool newCycle = i == 0 || match.frames[i].time != match.frames[i - 1].time;
    if (owner >= 0 && newCycle && match.isPlayOn(match.frames[i].mode)) ++cycles[owner];
  }
  return cycles;
}

}  // namespace

Analysis Analyse(const Match& match) {
  Analysis a;
  a.touches = findTouches(match);
  const std::vector<std::size_t> nextStop = nextStopOfPlay(match);
  for (std::size_t k = 0; k < a.touches.size(); ++k)
    if (a.touches[k].kind == TouchKind::kKick) a.kicks.push_back(followKick(match, a.touches, k, nextStop));
  a.possessionCycles = possession(match, a.touches);
  return a;
}

}  // namespace match_report
