#include "tools/match_report/match_figures.h"

#include "tools/match_report/kick_trace.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace match_report {

namespace {

// A player step longer than this in one show line is a placement by the
// referee or a move, not running.
constexpr double kLongestRun = 3.0;
// Below the stamina one full-power dash costs (the server's max_power) a
// player can no longer run at full speed: he is at the floor of his stamina.
constexpr float kStaminaFloor = 100.f;
// An opponent this near counts as marked or blocked.
constexpr double kMarkingReach = 3.0;
// The pitch's half length and half width, and how far beyond its lines a
// player is off it (the taker of a corner or kick-in stands on the line).
constexpr double kHalfLength = 52.5;
constexpr double kHalfWidth = 34.0;
constexpr double kOffPitchMargin = 1.0;
// A player this near the ball takes part in the play around it; a turn that
// swings the body this far is a half turn.
constexpr double kNearBall = 10.0;
constexpr double kHalfTurn = 135.0;

Value count(long n) { return Value{static_cast<double>(n), 0, true}; }
Value unavailable() { return Value{0.0, 0, false}; }

// ---- game ----

Value cycles(const Match& m, const Analysis&) { return count(m.cycles()); }
Value lastCycle(const Match& m, const Analysis&) { return count(m.lastCycle()); }
Value timeOver(const Match& m, const Analysis&) { return count(m.timeOver ? 1 : 0); }
Value halfCycles(const Match& m, const Analysis&) { return count(m.halfCycles()); }
// Distinct play-on cycles: the first show line of each cycle played under
// play_on.
bool playOnCycle(const Match& m, std::size_t i) {
  return m.isPlayOn(m.frames[i].mode) && (i == 0 || m.frames[i].time != m.frames[i - 1].time);
}

Value playOnCycles(const Match& m, const Analysis&) {
  long n = 0;
  for (std::size_t i = 0; i < m.frames.size(); ++i)
    if (playOnCycle(m, i)) ++n;
  return count(n);
}
Value textLog(const Match& m, const Analysis&) { return count(m.text.present ? 1 : 0); }
Value notes(const Match& m, const Analysis&) { return count(static_cast<long>(m.notes.size())); }

// ---- team ----

Value kicks(const Match&, const Analysis& a, Side s);
Value passesCompleted(const Match&, const Analysis& a, Side s);

// Both teams together.
template <TeamFigureFn Fn>
Value bothTeams(const Match& m, const Analysis& a) {
  return Value{Fn(m, a, kLeft).number + Fn(m, a, kRight).number, 0, true};
}

long countKicks(const Analysis& a, Side s, bool (*pick)(const KickRecord&)) {
  return std::count_if(a.kicks.begin(), a.kicks.end(), [&](const KickRecord& k) { return k.side == s && pick(k); });
}
long countTouches(const Analysis& a, Side s, TouchKind kind) {
  return std::count_if(a.touches.begin(), a.touches.end(),
                       [&](const Touch& t) { return t.side == s && t.kind == kind; });
}
// Calls of the referee against a side: play modes such as offside_l, named
// by the side that offended.
long callsAgainst(const Match& m, Side s, std::string_view prefix) {
  const char suffix[] = {'_', SideLetter(s), '\0'};
  return std::count_if(m.modeChanges.begin(), m.modeChanges.end(), [&](const PlayModeChange& c) {
    const std::string& name = m.modeName(c.mode);
    return name.rfind(prefix, 0) == 0 && name.size() > 2 && name.compare(name.size() - 2, 2, suffix) == 0;
  });
}
// `n` is exactly `name` followed by the side's letter.
bool isCallOf(const std::string& n, std::string_view name, Side s) {
  return n.size() == name.size() + 1 && n.compare(0, name.size(), name) == 0 && n.back() == SideLetter(s);
}
// The restarts a side takes, named by that side: kick_off_l and the like.
bool isRestartOf(const std::string& name, Side s) {
  static constexpr std::string_view kRestarts[] = {"kick_off_",           "kick_in_",     "free_kick_",
                                                   "indirect_free_kick_", "corner_kick_", "goal_kick_"};
  return std::any_of(std::begin(kRestarts), std::end(kRestarts), [&](std::string_view r) { return isCallOf(name, r, s); });
}
// Whether the match went to a penalty shoot-out.
bool hadShootOut(const Match& m) {
  const auto penalty = [](const std::string& n) { return n.rfind("penalty_", 0) == 0; };
  return std::any_of(m.modeChanges.begin(), m.modeChanges.end(),
                     [&](const PlayModeChange& c) { return penalty(m.modeName(c.mode)); }) ||
         std::any_of(m.text.referee.begin(), m.text.referee.end(),
                     [&](const RefereeCall& c) { return penalty(c.name); });
}
// The referee's calls of exactly `name` followed by the side's letter: from
// the text log when there is one, else the game log's play-mode changes. The
// game log misses a call that another one follows within its cycle, as the
// deciding penalty's score is followed by the winner.
long callsOf(const Match& m, Side s, std::string_view name) {
  if (m.text.present) {
    return std::count_if(m.text.referee.begin(), m.text.referee.end(),
                         [&](const RefereeCall& c) { return isCallOf(c.name, name, s); });
  }
  return std::count_if(m.modeChanges.begin(), m.modeChanges.end(),
                       [&](const PlayModeChange& c) { return isCallOf(m.modeName(c.mode), name, s); });
}
bool isPassTried(const KickRecord& k) {
  return !k.shot && (k.end == KickEnd::kTeamMate || k.end == KickEnd::kOpponent || k.end == KickEnd::kBallDead);
}

Value goals(const Match& m, const Analysis&, Side s) { return count(m.goals[s]); }
Value possessionShare(const Match&, const Analysis& a, Side s) {
  const int total = a.possessionCycles[kLeft] + a.possessionCycles[kRight];
  if (total == 0) return unavailable();
  return Value{static_cast<double>(a.possessionCycles[s]) / total, 3, true};
}
Value kicks(const Match&, const Analysis& a, Side s) { return count(countTouches(a, s, TouchKind::kKick)); }
Value passesTried(const Match&, const Analysis& a, Side s) { return count(countKicks(a, s, isPassTried)); }
Value passesCompleted(const Match&, const Analysis& a, Side s) {
  return count(countKicks(a, s, [](const KickRecord& k) { return !k.shot && k.end == KickEnd::kTeamMate; }));
}
Value shots(const Match&, const Analysis& a, Side s) {
  return count(countKicks(a, s, [](const KickRecord& k) { return k.shot; }));
}
Value shotsOnTarget(const Match&, const Analysis& a, Side s) {
  return count(countKicks(a, s, [](const KickRecord& k) { return k.onTarget; }));
}
Value offsides(const Match& m, const Analysis&, Side s) { return count(callsAgainst(m, s, "offside")); }
Value catches(const Match&, const Analysis& a, Side s) { return count(countTouches(a, s, TouchKind::kCatch)); }
// A free ball: in play, nobody has touched it for kFreeBallCycles cycles, and
// the player touching it was not the last to touch it (no own dribble).
constexpr int kFreeBallCycles = 3;
Value freeBallTouches(const Match& m, const Analysis& a, Side s) {
  long n = 0;
  for (std::size_t k = 0; k < a.touches.size(); ++k) {
    const Touch& t = a.touches[k];
    const std::size_t frame = static_cast<std::size_t>(t.frame);
    if (t.side != s || frame == 0 || !m.isPlayOn(m.frames[frame - 1].mode)) continue;
    bool free = true;
    for (std::size_t j = k; j-- > 0;) {
      const Touch& before = a.touches[j];
      if (before.frame == t.frame) continue;  // touched together in this step
      free = m.frames[static_cast<std::size_t>(before.frame)].time <= m.frames[frame].time - kFreeBallCycles &&
             !(before.side == t.side && before.unum == t.unum);
      break;
    }
    n += free;
  }
  return count(n);
}
Value tacklesTried(const Match& m, const Analysis&, Side s) {
  long n = 0;
  for (int unum = 1; unum <= kTeamSize; ++unum)
    ForEachStep(m, s, unum, [&](const PlayerState& before, const PlayerState& after) {
      n += std::max(0, after.counts[kTackle] - before.counts[kTackle]);
    });
  return count(n);
}
Value tacklesWon(const Match&, const Analysis& a, Side s) { return count(countTouches(a, s, TouchKind::kTackle)); }
Value fouls(const Match& m, const Analysis&, Side s) { return count(callsAgainst(m, s, "foul_")); }
// The goalkeeper caught a team-mate's kick: the opponents' indirect free kick
// in the area follows.
Value backPasses(const Match& m, const Analysis&, Side s) { return count(callsAgainst(m, s, "back_pass")); }
// The taker of a restart played the ball again before anyone else had.
Value freeKickFaults(const Match& m, const Analysis&, Side s) {
  return count(callsAgainst(m, s, "free_kick_fault"));
}
// The goalkeeper caught the ball outside his penalty area, or the ball he
// held left it (carried out, or over his own goal line): the opponents'
// free kick follows.
Value catchFaults(const Match& m, const Analysis&, Side s) { return count(callsAgainst(m, s, "catch_fault")); }
// The calls of the referee that punish an offence of the side, by their
// words (the server's play-mode names, followed by the side's letter): the
// fouls (the server calls a tackle through an opponent foul_charge; the
// others are in its list of play modes), the goalkeeper's catch of a
// team-mate's kick, the taker's second touch, and the goalkeeper's catch
// outside his area or his held ball leaving it.
constexpr std::string_view kOffenceCalls[] = {"foul_charge_",  "foul_push_", "foul_multiple_attack_",
                                              "foul_ballout_", "back_pass_", "free_kick_fault_",
                                              "catch_fault_"};
bool isOffenceOf(const std::string& name, Side s) {
  return std::any_of(std::begin(kOffenceCalls), std::end(kOffenceCalls),
                     [&](std::string_view c) { return isCallOf(name, c, s); });
}
Value offences(const Match& m, const Analysis&, Side s) {
  return count(std::count_if(m.modeChanges.begin(), m.modeChanges.end(),
                             [&](const PlayModeChange& c) { return isOffenceOf(m.modeName(c.mode), s); }));
}
// A goal of the side: goal_l as a play mode, goal_l_3 (the side's goals so
// far) as the referee says it.
bool isGoalOf(const std::string& name, Side s) {
  const std::string goal = std::string("goal_") + SideLetter(s);
  return name == goal || name.rfind(goal + "_", 0) == 0;
}
// Goals the side conceded after an offence of its own: the other side's goal
// with no other stoppage since the call. After the call only the other
// side's free kick (direct or indirect) that the call awards, play going on
// and the cards the referee adds to a foul may come between; any other call
// (a kick-in, a corner, a catch, an offside, a drop ball, another free kick)
// ends the chance. The referee's words from the text log when there is one
// (it alone keeps a drop ball), else the game log's play modes.
Value goalsAfterOffence(const Match& m, const Analysis&, Side s) {
  std::vector<std::string_view> calls;
  if (m.text.present) {
    for (const RefereeCall& c : m.text.referee) calls.emplace_back(c.name);
  } else {
    for (const PlayModeChange& c : m.modeChanges) calls.emplace_back(m.modeName(c.mode));
  }
  const Side other = Opponent(s);
  enum class Since { kNothing, kCall, kRestart, kPlay } since = Since::kNothing;
  long n = 0;
  for (std::string_view view : calls) {
    const std::string name(view);
    if (isOffenceOf(name, s)) {
      since = Since::kCall;
    } else if (since == Since::kNothing) {
      continue;
    } else if (isGoalOf(name, other)) {
      ++n;
      since = Since::kNothing;
    } else if (name.rfind("yellow_card_", 0) == 0 || name.rfind("red_card_", 0) == 0) {
      // The card comes with the foul's own call.
    } else if (since == Since::kCall &&
               (isCallOf(name, "free_kick_", other) || isCallOf(name, "indirect_free_kick_", other))) {
      since = Since::kRestart;
    } else if (name == "play_on") {
      since = Since::kPlay;
    } else {
      since = Since::kNothing;
    }
  }
  return count(n);
}
// Restarts of the side that the referee ended with a drop ball because
// nobody kicked in time, or, at a goal kick, because the ball had not left
// the area in time. The game log does not keep the drop ball (play goes on
// in the same cycle); the text log has the referee's calls.
Value dropBallsAfterRestarts(const Match& m, const Analysis&, Side s) {
  if (!m.text.present) return unavailable();
  const std::vector<RefereeCall>& calls = m.text.referee;
  long n = 0;
  for (std::size_t i = 1; i < calls.size(); ++i) n += calls[i].name == "drop_ball" && isRestartOf(calls[i - 1].name, s);
  return count(n);
}
// The shoot-out's result; left out when there was none.
Value penaltyGoals(const Match& m, const Analysis&, Side s) {
  return hadShootOut(m) ? count(callsOf(m, s, "penalty_score_")) : unavailable();
}
Value penaltyMisses(const Match& m, const Analysis&, Side s) {
  return hadShootOut(m) ? count(callsOf(m, s, "penalty_miss_")) : unavailable();
}
// change_player_type commands of the side's online coach (text log).
Value playerTypeChanges(const Match& m, const Analysis&, Side s) {
  if (!m.text.present) return unavailable();
  return count(m.text.typeChanges[s]);
}
Value playersConnected(const Match& m, const Analysis&, Side s) {
  long n = 0;
  for (int unum = 1; unum <= kTeamSize; ++unum)
    n += std::any_of(m.frames.begin(), m.frames.end(), [&](const Frame& f) { return f.player(s, unum).present; });
  return count(n);
}

// The kick traces: how far the ball went from what our kicks aimed at.
// Only for a side whose traces were read.
Value kicksMeasured(const Match& m, const Analysis& a, Side s) {
  if (!m.kickTraces.present[s]) return unavailable();
  return count(static_cast<long>(MeasureKickAccuracy(m, a, s).speedErrors.size()));
}
template <bool Direction, bool P90>
Value kickError(const Match& m, const Analysis& a, Side s) {
  if (!m.kickTraces.present[s]) return unavailable();
  const KickAccuracy acc = MeasureKickAccuracy(m, a, s);
  const std::vector<double>& errors = Direction ? acc.directionErrors : acc.speedErrors;
  if (errors.empty()) return unavailable();
  return Value{P90 ? Percentile90(errors) : Mean(errors), Direction ? 1 : 3, true};
}

// Own kick-ins and free kicks at which, in the restart's last cycle, a
// team-mate besides the one nearest the ball stood within reach of it to
// take a pass: the share of such restarts.
constexpr double kSupportReach = 15.0;
Value restartSupport(const Match& m, const Analysis&, Side s) {
  const std::string kickIn = std::string("kick_in_") + SideLetter(s);
  const std::string freeKick = std::string("free_kick_") + SideLetter(s);
  long restarts = 0, supported = 0;
  for (std::size_t i = 0; i < m.frames.size(); ++i) {
    const Frame& f = m.frames[i];
    const std::string& name = m.modeName(f.mode);
    if (name != kickIn && name != freeKick) continue;
    if (i + 1 < m.frames.size() && m.frames[i + 1].mode == f.mode) continue;
    ++restarts;
    double nearest = std::numeric_limits<double>::infinity(), second = nearest;
    for (int unum = 1; unum <= kTeamSize; ++unum) {
      const PlayerState& p = f.player(s, unum);
      if (!p.present) continue;
      const double d = std::hypot(p.x - f.ball.x, p.y - f.ball.y);
      if (d < nearest) {
        second = nearest;
        nearest = d;
      } else if (d < second) {
        second = d;
      }
    }
    if (second <= kSupportReach) ++supported;
  }
  if (restarts == 0) return unavailable();
  return Value{static_cast<double>(supported) / static_cast<double>(restarts), 3, true};
}

// ---- player ----

Value presentCycles(const Match& m, const Analysis&, Side s, int unum) {
  long n = 0;
  for (std::size_t i = 0; i < m.frames.size(); ++i)
    if (m.frames[i].player(s, unum).present && (i == 0 || m.frames[i].time != m.frames[i - 1].time)) ++n;
  return count(n);
}
Value distance(const Match& m, const Analysis&, Side s, int unum) {
  double d = 0.0;
  ForEachStep(m, s, unum, [&](const PlayerState& before, const PlayerState& after) {
    const double step = std::hypot(after.x - before.x, after.y - before.y);
    if (after.counts[kMove] == before.counts[kMove] && step <= kLongestRun) d += step;
  });
  return Value{d, 1, true};
}
Value minStamina(const Match& m, const Analysis&, Side s, int unum) {
  double low = std::numeric_limits<double>::infinity();
  for (const Frame& f : m.frames)
    if (f.player(s, unum).present) low = std::min(low, static_cast<double>(f.player(s, unum).stamina));
  return std::isfinite(low) ? Value{low, 0, true} : unavailable();
}
Value playerKicks(const Match&, const Analysis& a, Side s, int unum) {
  return count(std::count_if(a.touches.begin(), a.touches.end(), [&](const Touch& t) {
    return t.side == s && t.unum == unum && t.kind == TouchKind::kKick;
  }));
}
// The player's heterogeneous type in his last show line.
Value playerType(const Match& m, const Analysis&, Side s, int unum) {
  for (auto f = m.frames.rbegin(); f != m.frames.rend(); ++f)
    if (f->player(s, unum).present) return count(f->player(s, unum).type);
  return unavailable();
}
// The server's running count at the player's last show line: commands of
// that kind it accepted over the whole match.
template <CommandKind K>
Value commands(const Match& m, const Analysis&, Side s, int unum) {
  for (auto f = m.frames.rbegin(); f != m.frames.rend(); ++f)
    if (f->player(s, unum).present) return count(f->player(s, unum).counts[K]);
  return unavailable();
}
// Play-on cycles, with the player on the field, in which the text log has no
// body command of the player; cycles after the text log's end do not count.
Value playOnWithoutBody(const Match& m, const Analysis&, Side s, int unum) {
  if (!m.text.present) return unavailable();
  const std::vector<CycleCommands>& sent = m.text.of(s, unum);
  std::size_t c = 0;
  long n = 0;
  for (std::size_t i = 0; i < m.frames.size(); ++i) {
    const Frame& f = m.frames[i];
    if (f.time > m.text.lastTime) break;
    if (!f.player(s, unum).present || !playOnCycle(m, i)) continue;
    while (c < sent.size() && sent[c].time < f.time) ++c;
    bool found = false;
    for (std::size_t k = c; k < sent.size() && sent[k].time == f.time; ++k) found = found || sent[k].stoppage == 0;
    if (!found) ++n;
  }
  return count(n);
}
// Play-on cycles in which the player stands in his own half with an
// opponent within kMarkingReach: how closely a defender marks and blocks.
Value markingCycles(const Match& m, const Analysis&, Side s, int unum) {
  long n = 0;
  for (std::size_t i = 0; i < m.frames.size(); ++i) {
    const Frame& f = m.frames[i];
    if (!playOnCycle(m, i)) continue;
    const PlayerState& p = f.player(s, unum);
    if (!p.present || (s == kLeft ? p.x >= 0 : p.x <= 0)) continue;
    for (const PlayerState& o : f.players[Opponent(s)]) {
      if (o.present && std::hypot(o.x - p.x, o.y - p.y) <= kMarkingReach) {
        ++n;
        break;
      }
    }
  }
  return count(n);
}
// The longest stretch of play the player spent off the pitch: consecutive
// play-on cycles more than kOffPitchMargin beyond a touch or goal line; a
// cycle on the pitch ends the stretch, stoppages in between neither count nor
// end it.
Value longestOffPitch(const Match& m, const Analysis&, Side s, int unum) {
  long run = 0;
  long longest = 0;
  for (std::size_t i = 0; i < m.frames.size(); ++i) {
    const Frame& f = m.frames[i];
    const PlayerState& p = f.player(s, unum);
    if (!p.present || !playOnCycle(m, i)) continue;
    const bool off = std::fabs(p.x) > kHalfLength + kOffPitchMargin || std::fabs(p.y) > kHalfWidth + kOffPitchMargin;
    run = off ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return count(longest);
}
// A decision that reaches the server a step late lands beside the next one:
// the step it was meant for holds no body command of the player, the next
// holds two. Late decisions in a row shift each by a step: the steps between
// hold one each (the decision before, late itself), and the step in which
// the player catches up holds two. Shifted decisions keep to one body
// command a step on the whole, while a double decision (two body commands
// for one cycle) adds one. So a second body command is late when a step
// without any lies just before, or before a run of at most kLateRun steps
// with one each, and no cycle since took it for its own; a longer run was
// on time again.
constexpr int kLateRun = 10;

// Per cycle of `sent`, whether one of its body commands is a decision a
// step late.
std::vector<bool> lateArrivals(const std::vector<CycleCommands>& sent) {
  std::vector<bool> late(sent.size(), false);
  // Steps with one body command since the last step without any whose
  // decision may still be due; -1 when none is. Before his first body
  // command the player had sent none: nothing of his was due.
  int run = -1;
  for (std::size_t i = 0; i < sent.size(); ++i) {
    if (sent[i].afterGap && i > 0) run = 0;
    if (sent[i].body >= 2) {
      late[i] = run >= 0;
      run = -1;
    } else if (run >= 0) {
      run = run < kLateRun ? run + 1 : -1;
    }
  }
  return late;
}

// Cycles in which the text log has two or more body commands of the player
// that a late decision does not explain.
Value doubleBody(const Match& m, const Analysis&, Side s, int unum) {
  if (!m.text.present) return unavailable();
  const std::vector<CycleCommands>& sent = m.text.of(s, unum);
  const std::vector<bool> late = lateArrivals(sent);
  long n = 0;
  for (std::size_t i = 0; i < sent.size(); ++i)
    if (sent[i].body - (late[i] ? 1 : 0) >= 2) ++n;
  return count(n);
}

// Cycles in which a body command arrived a step late (see lateArrivals).
Value lateBody(const Match& m, const Analysis&, Side s, int unum) {
  if (!m.text.present) return unavailable();
  const std::vector<bool> late = lateArrivals(m.text.of(s, unum));
  return count(std::count(late.begin(), late.end(), true));
}

// Lines of the player's error stream that name commands he sent and the
// server did not count; unavailable where the streams could not hold them.
Value missLines(const Match& m, const Analysis&, Side s, int unum) {
  if (!m.playerErrors.present[s]) return unavailable();
  return count(m.playerErrors.missLines[s][unum - 1]);
}

// Dashes of power 0 the player sent: body commands that move nothing.
Value zeroDashes(const Match& m, const Analysis&, Side s, int unum) {
  if (!m.text.present) return unavailable();
  long n = 0;
  for (const CycleCommands& c : m.text.of(s, unum)) n += c.zeroDashes;
  return count(n);
}

// Of the play-on steps in which a field player of the side stood within
// kNearBall of the ball, the share in which the server took a turn from him
// (his turn count went up to the next show line); with `half`, only turns
// that swung his body by kHalfTurn or more. Turning on the spot beside the
// ball instead of moving shows here.
template <bool half>
Value nearBallTurnShare(const Match& m, const Analysis&, Side s) {
  long steps = 0, turns = 0;
  for (std::size_t i = 1; i < m.frames.size(); ++i) {
    const Frame& before = m.frames[i - 1];
    const Frame& after = m.frames[i];
    if (after.time != before.time + 1 || !m.isPlayOn(before.mode)) continue;
    for (int unum = 1; unum <= kTeamSize; ++unum) {
      const PlayerState& p = before.player(s, unum);
      const PlayerState& q = after.player(s, unum);
      if (!p.present || !q.present || (p.state & kStateGoalie) != 0) continue;
      if (std::hypot(before.ball.x - p.x, before.ball.y - p.y) > kNearBall) continue;
      ++steps;
      if (q.counts[kTurn] <= p.counts[kTurn]) continue;
      if (!half || std::fabs(std::remainder(q.body - p.body, 360.0)) >= kHalfTurn) ++turns;
    }
  }
  if (steps == 0) return unavailable();
  return Value{static_cast<double>(turns) / static_cast<double>(steps), 3, true};
}

// Whether the ball lies in the player's view cone: within half the view
// width of the head direction (body plus neck). A ball on the player counts
// as seen.
// In the view cone, or near enough that the server's sight holds the ball
// anyway.
bool ballInView(const Match& m, const BallState& ball, const PlayerState& p) {
  const double dx = ball.x - p.x, dy = ball.y - p.y;
  if (std::hypot(dx, dy) <= m.server.visibleDistance) return true;
  const double bearing = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
  const double rel = std::remainder(bearing - p.body - p.neck, 360.0);
  return std::fabs(rel) <= p.viewWidth / 2.0;
}
// The longest run of consecutive cycles in which `in` held for the player,
// among the cycles `counted` admits; any other cycle ends a run. Repeated
// lines of a stopped cycle count once. Unavailable when no cycle counted.
template <class Counted, class In>
Value longestRun(const Match& m, Side s, int unum, Counted counted, In in) {
  long run = 0, longest = 0;
  bool known = false;
  for (std::size_t i = 0; i < m.frames.size(); ++i) {
    const Frame& f = m.frames[i];
    if (i > 0 && f.time == m.frames[i - 1].time) continue;
    const PlayerState& p = f.player(s, unum);
    if (!counted(f, p)) {
      run = 0;
      continue;
    }
    known = true;
    run = in(f, p) ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return known ? count(longest) : unavailable();
}

// Whether (px, py) lies in the triangle a b c or on its border.
bool inTriangle(double px, double py, double ax, double ay, double bx, double by, double cx, double cy) {
  const auto side = [&](double x0, double y0, double x1, double y1) {
    return (x1 - x0) * (py - y0) - (y1 - y0) * (px - x0);
  };
  const double d1 = side(ax, ay, bx, by), d2 = side(bx, by, cx, cy), d3 = side(cx, cy, ax, ay);
  const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
  const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
  return !(negative && positive);
}
// Of the play-on cycles with the ball in the team's own half and its
// goalkeeper on the field, the share in which the goalkeeper stands inside
// the triangle of the ball and the two posts of its goal: between ball and
// goal.
Value keeperInTriangle(const Match& m, const Analysis&, Side s) {
  const double goal_x = s == kLeft ? -kGoalLineX : kGoalLineX;
  const double post = m.server.goalWidth / 2.0;
  long cycles = 0, inside = 0;
  for (std::size_t i = 0; i < m.frames.size(); ++i) {
    const Frame& f = m.frames[i];
    if (!playOnCycle(m, i)) continue;
    if (s == kLeft ? !(f.ball.x < 0.f) : !(f.ball.x > 0.f)) continue;
    const auto keeper = std::find_if(f.players[s].begin(), f.players[s].end(),
                                     [](const PlayerState& p) { return p.present && (p.state & kStateGoalie) != 0; });
    if (keeper == f.players[s].end()) continue;
    ++cycles;
    if (inTriangle(keeper->x, keeper->y, f.ball.x, f.ball.y, goal_x, -post, goal_x, post)) ++inside;
  }
  if (cycles == 0) return unavailable();
  return Value{static_cast<double>(inside) / static_cast<double>(cycles), 3, true};
}

// Per show line, the side that touched the ball last (-1: nobody yet, or
// both teams in the same line), as possession counts it.
std::vector<int> lastTouchSides(const Match& m, const Analysis& a) {
  std::vector<int> last(m.frames.size(), -1);
  std::size_t t = 0;
  int side = -1;
  for (std::size_t i = 0; i < m.frames.size(); ++i) {
    bool touched[2] = {false, false};
    for (; t < a.touches.size() && static_cast<std::size_t>(a.touches[t].frame) <= i; ++t)
      touched[a.touches[t].side] = true;
    if (touched[kLeft] || touched[kRight]) side = touched[kLeft] && touched[kRight] ? -1 : (touched[kLeft] ? kLeft : kRight);
    last[i] = side;
  }
  return last;
}

// x along the side's attacking direction: the left team attacks toward +x.
double attackingX(Side s, double x) { return s == kLeft ? x : -x; }

// The penalty area, as the server's referee judges a catch: the ball counts
// in it when it lies at least partly inside.
constexpr double kPenaltyAreaLength = 16.5;
constexpr double kPenaltyAreaHalfWidth = 20.16;
bool inOwnPenaltyArea(const Match& m, Side s, const BallState& ball) {
  const double x = -attackingX(s, ball.x);  // toward the side's own goal
  const double r = m.server.ballSize;
  return x >= kGoalLineX - kPenaltyAreaLength - r && x <= kGoalLineX + r &&
         std::fabs(ball.y) <= kPenaltyAreaHalfWidth + r;
}
// Whether a catch command of the goalkeeper could take the ball: the server
// turns the catch's direction into the catch range (relative to the body)
// and takes the ball when it lies in the rectangle of the catch area's
// length (stretched by his type) and width along that direction.
bool ballInCatchArea(const Match& m, const BallState& ball, const PlayerState& keeper) {
  const double dx = ball.x - keeper.x, dy = ball.y - keeper.y;
  const double bearing = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
  const double direction =
      std::clamp(std::remainder(bearing - keeper.body, 360.0), m.server.minCatchAngle, m.server.maxCatchAngle);
  const double angle = (keeper.body + direction) * std::numbers::pi / 180.0;
  const double along = dx * std::cos(angle) + dy * std::sin(angle);
  const double across = -dx * std::sin(angle) + dy * std::cos(angle);
  const double length = m.server.catchAreaLength * m.playerType(keeper.type).catchAreaStretch;
  return along >= 0.0 && along <= length && std::fabs(across) <= m.server.catchAreaWidth / 2.0;
}
// The referee's record for the back-pass rule after each show line: the
// last player who kicked the ball or won a tackle, and the one before him
// (unum 0: nobody). A kick of the last kicker again changes neither; the
// two teams touching the ball in one cycle clear both, and so does every
// change to a mode other than play_on, which a show line's mode shows (the
// drop ball that play_on hides follows a stop that cleared them already).
// Collisions count for the referee's both-teams rule too, but no show line
// tells them.
struct Kicker {
  Side side = kLeft;
  int unum = 0;
};
struct BackPassers {
  Kicker last, before;
};
std::vector<BackPassers> backPassers(const Match& m, const Analysis& a) {
  std::vector<BackPassers> record(m.frames.size());
  BackPassers now;
  std::size_t t = 0;
  for (std::size_t i = 0; i < m.frames.size(); ++i) {
    bool touched[2] = {false, false};
    for (; t < a.touches.size() && static_cast<std::size_t>(a.touches[t].frame) <= i; ++t) {
      const Touch& touch = a.touches[t];
      if (touch.kind == TouchKind::kCatch) continue;
      touched[touch.side] = true;
      if (touched[kLeft] && touched[kRight]) {
        now = BackPassers{};
      } else if (now.last.unum != touch.unum || now.last.side != touch.side) {
        now.before = now.last;
        now.last = Kicker{touch.side, touch.unum};
      }
    }
    const int mode = m.frames[i].mode;
    if (!m.isPlayOn(mode) && (i == 0 || mode != m.frames[i - 1].mode)) now = BackPassers{};
    record[i] = now;
  }
  return record;
}
// Whether the referee lets the goalkeeper `keeper` of side s catch after
// this record: unless a team-mate kicked last, or he did himself and the
// kick before his was not an opponent's. (A team-mate's kick in the very
// cycle of the catch is allowed too when the one before was not a
// team-mate's; no goalkeeper can plan on that, and it is left out.)
bool catchAllowed(const BackPassers& r, Side s, int keeper) {
  if (r.last.unum == 0 || r.last.side != s) return true;
  return r.last.unum == keeper && r.before.unum != 0 && r.before.side != s;
}

// Legal catches the side's goalkeeper let go: episodes of consecutive
// play-on cycles in which the ball lay in his catch area inside his penalty
// area, the referee would not call the catch a back pass, no catch of his
// was still barring the next, and he sent no catch command in any of them
// (the next show line flags no catch of his; his catch count goes up only
// for a catch that reached the ball, while any catch the server took in
// play bars the next for the ban's cycles). A cycle whose
// play the referee stopped (a call in the step that brought it, shown by a
// later show line of the same time) leaves no catch to take: the keeper
// sees it with the stop.
std::vector<int> letGoEpisodes(const Match& m, const Analysis& a, Side s) {
  const std::vector<BackPassers> record = backPassers(m, a);
  std::vector<int> episodes;  // the last cycle of each
  bool inEpisode = false, caught = false;
  int lastCatchTime = std::numeric_limits<int>::min() / 2, previousTime = -1;
  for (std::size_t i = 0; i < m.frames.size(); ++i) {
    if (i > 0 && m.frames[i].time == m.frames[i - 1].time) continue;
    const Frame& f = m.frames[i];
    int keeper = 0;
    for (int unum = 1; unum <= kTeamSize && keeper == 0; ++unum)
      if (f.player(s, unum).present && (f.player(s, unum).state & kStateGoalie) != 0) keeper = unum;
    // A catch he sent this cycle shows in the next show line's count.
    std::size_t next = i + 1;
    while (next < m.frames.size() && m.frames[next].time == f.time) ++next;
    bool sent = false;
    if (keeper != 0 && next < m.frames.size() && m.frames[next].player(s, keeper).present)
      sent = (m.frames[next].player(s, keeper).state & kStateCatch) != 0;
    const bool played_on = m.isPlayOn(f.mode) && m.isPlayOn(m.frames[next - 1].mode);
    const bool banned = f.time - lastCatchTime <= m.server.catchBanCycle;
    const bool legal = keeper != 0 && played_on && catchAllowed(record[i], s, keeper) && !banned &&
                       inOwnPenaltyArea(m, s, f.ball) && ballInCatchArea(m, f.ball, f.player(s, keeper));
    if (!(legal && inEpisode && f.time == previousTime + 1)) {
      if (inEpisode && !caught) episodes.push_back(previousTime);
      inEpisode = legal;
      caught = false;
    }
    caught = caught || (legal && sent);
    // The server refuses a catch out of play or within the ban with no new
    // ban.
    if (sent && m.isPlayOn(f.mode) && !banned) lastCatchTime = f.time;
    previousTime = f.time;
  }
  if (inEpisode && !caught) episodes.push_back(previousTime);
  return episodes;
}
Value catchesRefused(const Match& m, const Analysis& a, Side s) {
  return count(static_cast<long>(letGoEpisodes(m, a, s).size()));
}

// Goals the side conceded within kGoalWindow cycles after any of `times`,
// each goal once: what an own offence or a catch let go cost.
constexpr int kGoalWindow = 100;
long goalsSoonAfter(const Match& m, Side s, const std::vector<int>& times) {
  long n = 0;
  for (const PlayModeChange& c : m.modeChanges) {
    if (!isGoalOf(m.modeName(c.mode), Opponent(s))) continue;
    n += std::any_of(times.begin(), times.end(), [&](int t) { return t <= c.time && c.time - t <= kGoalWindow; });
  }
  return n;
}
Value goalsSoonAfterOffence(const Match& m, const Analysis&, Side s) {
  std::vector<int> times;
  for (const PlayModeChange& c : m.modeChanges)
    if (isOffenceOf(m.modeName(c.mode), s)) times.push_back(c.time);
  return count(goalsSoonAfter(m, s, times));
}
Value goalsSoonAfterLetGo(const Match& m, const Analysis& a, Side s) {
  return count(goalsSoonAfter(m, s, letGoEpisodes(m, a, s)));
}

// Catch commands that caught nothing: catches the server took from the
// side's players in a cycle in which the referee did not give the
// goalkeeper the ball. The show line after the cycle flags every catch the
// server took (a miss with the fault flag beside it; the catch count goes
// up only for a catch that held). The referee gives the ball with
// goalie_catch_ball_<side>, a call of the text log stamped with the catch's
// cycle, which the game log does not keep (it shows the free kick that
// follows); a catch that missed, one outside the penalty area and one the
// referee called a back pass get no such call.
Value catchesMissed(const Match& m, const Analysis&, Side s) {
  if (!m.text.present) return unavailable();
  std::vector<int> given;
  for (const RefereeCall& c : m.text.referee)
    if (isCallOf(c.name, "goalie_catch_ball_", s)) given.push_back(c.time);
  long n = 0;
  for (std::size_t i = 1; i < m.frames.size(); ++i) {
    const int cycle = m.frames[i - 1].time;
    for (int unum = 1; unum <= kTeamSize; ++unum) {
      const PlayerState& p = m.frames[i].player(s, unum);
      if (p.present && (p.state & kStateCatch) != 0 &&
          std::find(given.begin(), given.end(), cycle) == given.end())
        ++n;
    }
  }
  return count(n);
}

// Dashes the goalkeeper made while he held the ball. He holds it from the
// catch the referee gave him, which shows as the catch (his count up, the
// flag without the fault) in the first show line of the side's free kick,
// until his kick or until the free kick ends otherwise (a drop ball, a
// catch fault, the half's end: any other play mode). A catch shown under
// another mode was no catch given (a catch fault or back pass called at
// once, or the half ending in its step); the text log's
// goalie_catch_ball_<side> does not tell these apart, as the referee names
// the catch before he judges it. The server keeps the held ball just ahead
// of him along his body, so a dash carries it: each rise of his dash count
// between two lines of the hold counts, the step into the line that ends
// it too (the dash that carries the ball out of the area, or the one
// before the referee drops it, was made holding it), unless the game log
// skipped cycles there.
Value keeperHoldingDashes(const Match& m, const Analysis& a, Side s) {
  const std::string freeKick = std::string("free_kick_") + SideLetter(s);
  long n = 0;
  for (const Touch& t : a.touches) {
    if (t.side != s || t.kind != TouchKind::kCatch) continue;
    const int mode = m.frames[static_cast<std::size_t>(t.frame)].mode;
    if (m.modeName(mode) != freeKick) continue;
    for (std::size_t i = static_cast<std::size_t>(t.frame) + 1; i < m.frames.size(); ++i) {
      const PlayerState& before = m.frames[i - 1].player(s, t.unum);
      const PlayerState& after = m.frames[i].player(s, t.unum);
      if (!before.present || !after.present || after.counts[kKick] > before.counts[kKick]) break;
      // Cycles the game log skips are the break at the half's end, which
      // took the ball out of his hands before any dash of it.
      if (m.frames[i].time > m.frames[i - 1].time + 1) break;
      n += std::max(0, after.counts[kDash] - before.counts[kDash]);
      if (m.frames[i].mode != mode) break;
    }
  }
  return count(n);
}

// A press loop: a player beside an opponent who can kick the ball, turning
// back and forth with dashes between and never tackling. Per player, runs of
// consecutive play-on cycles in which he stood within kPressReach of such an
// opponent and the body command the server took from him (the first of the
// cycle in the text log) was a dash or a turn of kPressTurn or more; a run
// counts when it lasts kPressLoopCycles or more, holds a dash, and two of its
// large turns in a row go opposite ways.
constexpr double kPressReach = 2.5;
constexpr double kPressTurn = 120.0;
constexpr long kPressLoopCycles = 10;
struct PressLoops {
  long episodes = 0;
  long longest = 0;
};
PressLoops pressLoops(const Match& m, Side s, int unum) {
  PressLoops loops;
  const std::vector<CycleCommands>& sent = m.text.of(s, unum);
  std::size_t c = 0;
  long run = 0;
  bool dashed = false, reversed = false;
  double lastTurn = 0.0;
  int previousTime = -1;
  const auto close = [&] {
    if (run >= kPressLoopCycles && dashed && reversed) {
      ++loops.episodes;
      loops.longest = std::max(loops.longest, run);
    }
    run = 0;
    dashed = reversed = false;
    lastTurn = 0.0;
  };
  for (std::size_t i = 0; i < m.frames.size(); ++i) {
    const Frame& f = m.frames[i];
    if (f.time > m.text.lastTime) break;
    if (!playOnCycle(m, i)) continue;
    if (f.time != previousTime + 1) close();
    previousTime = f.time;
    const PlayerState& p = f.player(s, unum);
    bool beside = false;
    for (const PlayerState& o : f.players[Opponent(s)]) {
      if (!o.present || std::hypot(o.x - p.x, o.y - p.y) > kPressReach) continue;
      const PlayerTypeFacts type = m.playerType(o.type);
      beside = beside || std::hypot(o.x - f.ball.x, o.y - f.ball.y) <=
                             type.playerSize + type.kickableMargin + m.server.ballSize;
    }
    while (c < sent.size() && sent[c].time < f.time) ++c;
    const CycleCommands* command = c < sent.size() && sent[c].time == f.time && sent[c].stoppage == 0 ? &sent[c] : nullptr;
    const bool dash = command != nullptr && command->first == kDash;
    const bool largeTurn =
        command != nullptr && command->first == kTurn && std::fabs(command->firstArg) >= kPressTurn;
    if (!p.present || !beside || !(dash || largeTurn)) {
      close();
      continue;
    }
    ++run;
    dashed = dashed || dash;
    if (largeTurn) {
      reversed = reversed || lastTurn * command->firstArg < 0.0;
      lastTurn = command->firstArg;
    }
  }
  close();
  return loops;
}
Value pressLoopCount(const Match& m, const Analysis&, Side s, int unum) {
  if (!m.text.present) return unavailable();
  return count(pressLoops(m, s, unum).episodes);
}
Value longestPressLoop(const Match& m, const Analysis&, Side s, int unum) {
  if (!m.text.present) return unavailable();
  return count(pressLoops(m, s, unum).longest);
}

// The opponents' shooting zone, in the side's attacking direction: the only
// zone from which our players consider a shot.
constexpr double kShootingZoneX = 32.5;
constexpr double kShootingZoneHalfWidth = 20.16;
// At the ball: within the kickable reach of the widest player type
// (player_size + ball_size + the largest kickable_margin) and no opponent
// nearer to it.
constexpr double kAtBallReach = 1.3;

// Play-on cycles with a player of the side at the ball and the ball in the
// opponents' shooting zone.
Value shootingZoneCycles(const Match& m, const Analysis&, Side s) {
  long n = 0;
  for (std::size_t i = 0; i < m.frames.size(); ++i) {
    if (!playOnCycle(m, i)) continue;
    const Frame& f = m.frames[i];
    if (attackingX(s, f.ball.x) < kShootingZoneX || std::fabs(f.ball.y) > kShootingZoneHalfWidth) continue;
    const auto nearest = [&](Side side) {
      double d = std::numeric_limits<double>::infinity();
      for (const PlayerState& p : f.players[side])
        if (p.present) d = std::min(d, std::hypot(double{p.x} - f.ball.x, double{p.y} - f.ball.y));
      return d;
    };
    const double ours = nearest(s);
    if (ours <= kAtBallReach && ours < nearest(Opponent(s))) ++n;
  }
  return count(n);
}

// The forwards, by their uniform numbers.
constexpr int kForwards[] = {9, 10, 11};

// The opponents' offside line for the side's attackers, along the attacking
// direction: the second-last opponent or the ball, whichever is further,
// never short of the halfway line.
double offsideLine(const Frame& f, Side s) {
  double last = -std::numeric_limits<double>::infinity(), second = last;
  for (const PlayerState& p : f.players[Opponent(s)]) {
    if (!p.present) continue;
    const double x = attackingX(s, p.x);
    if (x > last) {
      second = last;
      last = x;
    } else if (x > second) {
      second = x;
    }
  }
  return std::max({second, attackingX(s, f.ball.x), 0.0});
}

// The forwards' mean distance behind the opponents' offside line (negative
// beyond it) over the play-on cycles in which the side had the ball (touched
// it last) and each forward present.
Value forwardsOffsideGap(const Match& m, const Analysis& a, Side s) {
  const std::vector<int> last = lastTouchSides(m, a);
  double sum = 0.0;
  long n = 0;
  for (std::size_t i = 0; i < m.frames.size(); ++i) {
    if (!playOnCycle(m, i) || last[i] != s) continue;
    const Frame& f = m.frames[i];
    const double line = offsideLine(f, s);
    for (int unum : kForwards) {
      const PlayerState& p = f.player(s, unum);
      if (!p.present) continue;
      sum += line - attackingX(s, p.x);
      ++n;
    }
  }
  if (n == 0) return unavailable();
  return Value{sum / static_cast<double>(n), 1, true};
}

// Below this stamina a player's recovery starts to fall off: a midfielder who
// spends long below it runs out of legs for the rest of the half.
constexpr float kLowStamina = 3000.f;
// Cycles, with the player on the field, in which his stamina was below
// kLowStamina; a stopped cycle counts once.
Value lowStaminaCycles(const Match& m, const Analysis&, Side s, int unum) {
  long n = 0;
  for (std::size_t i = 0; i < m.frames.size(); ++i) {
    if (i > 0 && m.frames[i].time == m.frames[i - 1].time) continue;
    const PlayerState& p = m.frames[i].player(s, unum);
    if (p.present && p.stamina < kLowStamina) ++n;
  }
  return count(n);
}

// The longest run of play-on cycles, with the player on the field, in which
// the ball stayed out of its view cone: how long a player who lost the ball
// took to find it again. A stop of play ends a run.
Value longestBallUnseen(const Match& m, const Analysis&, Side s, int unum) {
  return longestRun(
      m, s, unum,
      [&m](const Frame& f, const PlayerState& p) { return p.present && m.isPlayOn(f.mode) && p.viewWidth > 0.f; },
      [&m](const Frame& f, const PlayerState& p) { return !ballInView(m, f.ball, p); });
}

// The longest run of cycles, with the player on the field, in which his
// stamina stayed below what one full-power dash costs: how long he could
// not run at full speed.
Value longestStaminaFloor(const Match& m, const Analysis&, Side s, int unum) {
  return longestRun(
      m, s, unum, [](const Frame&, const PlayerState& p) { return p.present; },
      [](const Frame&, const PlayerState& p) { return p.stamina < kStaminaFloor; });
}

// longestOffPitch of a field player; left out for a player the server
// flagged as goalkeeper in any show line.
Value fieldLongestOffPitch(const Match& m, const Analysis& a, Side s, int unum) {
  const bool goalie = std::any_of(m.frames.begin(), m.frames.end(), [&](const Frame& f) {
    const PlayerState& p = f.player(s, unum);
    return p.present && (p.state & kStateGoalie) != 0;
  });
  return goalie ? unavailable() : longestOffPitch(m, a, s, unum);
}

// The share of play-on cycles, with the player on the field and its view
// width logged, in which the ball lay in its view cone.
Value ballInViewShare(const Match& m, const Analysis&, Side s, int unum) {
  long seen = 0, cycles = 0;
  for (std::size_t i = 0; i < m.frames.size(); ++i) {
    const Frame& f = m.frames[i];
    if (i > 0 && f.time == m.frames[i - 1].time) continue;
    const PlayerState& p = f.player(s, unum);
    if (!p.present || !m.isPlayOn(f.mode) || p.viewWidth <= 0.f) continue;
    ++cycles;
    if (ballInView(m, f.ball, p)) ++seen;
  }
  if (cycles == 0) return unavailable();
  return Value{static_cast<double>(seen) / static_cast<double>(cycles), 3, true};
}

// Catch commands aimed outside the server's catch range (the server turns
// them to the nearer end, where they miss and cost the catch ban).
Value catchesOutOfRange(const Match& m, const Analysis&, Side s, int unum) {
  if (!m.text.present) return unavailable();
  long n = 0;
  for (const CycleCommands& c : m.text.of(s, unum)) n += c.catchesOutOfRange;
  return count(n);
}

// The goalkeeper's answer to a shot of the other side: the first body
// command he sent in the cycle the shot's flight shows or in the few after.
enum class ShotReply { kFaced, kCatch, kTurn, kHalfTurn, kDash, kBackDash, kKick, kOther, kNone };
constexpr int kShotReplyCycles = 5;
// A turn of the keeper at least this large turns him away from the shot.
constexpr double kKeeperHalfTurn = 90.0;
ShotReply replyTo(const CycleCommands& c) {
  switch (c.first) {
    case kCatch: return ShotReply::kCatch;
    case kTurn: return std::fabs(c.firstArg) >= kKeeperHalfTurn ? ShotReply::kHalfTurn : ShotReply::kTurn;
    case kDash: {
      // Backwards: a negative power, or a direction behind the body.
      const bool behind = std::fabs(std::remainder(c.firstArg2, 360.0)) > 90.0;
      return (c.firstArg < 0.0) != behind ? ShotReply::kBackDash : ShotReply::kDash;
    }
    case kKick: return ShotReply::kKick;
    default: return ShotReply::kOther;
  }
}
template <ShotReply Kind>
Value keeperAfterShot(const Match& m, const Analysis& a, Side s) {
  if (!m.text.present) return unavailable();
  long n = 0;
  for (const KickRecord& k : a.kicks) {
    if (!k.shot || k.side == s) continue;
    const Frame& f = m.frames[static_cast<std::size_t>(k.frame)];
    int keeper = 0;
    for (int unum = 1; unum <= kTeamSize && keeper == 0; ++unum)
      if (f.player(s, unum).present && (f.player(s, unum).state & kStateGoalie) != 0) keeper = unum;
    if (keeper == 0) continue;
    if (Kind == ShotReply::kFaced) {
      ++n;
      continue;
    }
    const std::vector<CycleCommands>& sent = m.text.of(s, keeper);
    const auto reply = std::find_if(sent.begin(), sent.end(), [&](const CycleCommands& c) {
      return c.time >= f.time && c.time <= f.time + kShotReplyCycles;
    });
    n += (reply == sent.end() ? ShotReply::kNone : replyTo(*reply)) == Kind;
  }
  return count(n);
}

template <PlayerFigureFn Fn>
Value teamMax(const Match& m, const Analysis& a, Side s) {
  Value most = unavailable();
  for (int unum = 1; unum <= kTeamSize; ++unum) {
    const Value v = Fn(m, a, s, unum);
    if (!v.available) continue;
    most.number = most.available ? std::max(most.number, v.number) : v.number;
    most.available = true;
  }
  return most;
}

template <PlayerFigureFn Fn>
Value teamSum(const Match& m, const Analysis& a, Side s) {
  Value sum = unavailable();
  for (int unum = 1; unum <= kTeamSize; ++unum) {
    const Value v = Fn(m, a, s, unum);
    if (!v.available) continue;
    sum.available = true;
    sum.number += v.number;
  }
  return sum;
}

constexpr GameFigure kGame[] = {
    {"cycles", "cycles with a show line", cycles},
    {"last_cycle", "last cycle", lastCycle},
    {"time_over", "reached time_over", timeOver},
    {"half_cycles", "cycles per half", halfCycles},
    {"playon_cycles", "play-on cycles", playOnCycles},
    {"text_log", "text log read", textLog},
    {"notes", "notes on the logs", notes},
    {"kicks", "kicks, both teams", bothTeams<kicks>},
    {"passes_completed", "passes completed, both teams", bothTeams<passesCompleted>},
};

constexpr TeamFigure kTeam[] = {
    {"goals", "goals", goals},
    {"possession", "possession", possessionShare},
    {"kicks", "kicks", kicks},
    {"passes_tried", "passes tried", passesTried},
    {"passes_completed", "passes completed", passesCompleted},
    {"shots", "shots", shots},
    {"shots_on_target", "shots on target", shotsOnTarget},
    {"offsides", "offside calls against", offsides},
    {"catches", "goalkeeper catches", catches},
    {"keeper_in_triangle", "goalkeeper between ball and goal (ball in own half)", keeperInTriangle},
    {"catches_out_of_range", "catches aimed outside the catch range", teamSum<catchesOutOfRange>},
    {"keeper_after_shot.faced", "shots faced by the goalkeeper", keeperAfterShot<ShotReply::kFaced>},
    {"keeper_after_shot.catch", "  his first body command after: catch", keeperAfterShot<ShotReply::kCatch>},
    {"keeper_after_shot.turn", "  turn below 90", keeperAfterShot<ShotReply::kTurn>},
    {"keeper_after_shot.half_turn", "  turn of 90 or more", keeperAfterShot<ShotReply::kHalfTurn>},
    {"keeper_after_shot.dash", "  dash forward", keeperAfterShot<ShotReply::kDash>},
    {"keeper_after_shot.back_dash", "  dash backward", keeperAfterShot<ShotReply::kBackDash>},
    {"keeper_after_shot.kick", "  kick", keeperAfterShot<ShotReply::kKick>},
    {"keeper_after_shot.other", "  move or tackle", keeperAfterShot<ShotReply::kOther>},
    {"keeper_after_shot.none", "  none within 5 cycles", keeperAfterShot<ShotReply::kNone>},
    {"shooting_zone_cycles", "cycles at the ball in the opponents' shooting zone", shootingZoneCycles},
    {"forwards_offside_gap", "forwards behind the offside line with the ball (m)", forwardsOffsideGap},
    {"low_stamina_cycles", "player-cycles below 3000 stamina", teamSum<lowStaminaCycles>},
    {"free_ball_touches", "touches of a free ball", freeBallTouches},
    {"tackles_tried", "tackles tried", tacklesTried},
    {"tackles_won", "tackles won", tacklesWon},
    {"fouls", "fouls", fouls},
    {"back_passes", "back-pass calls against", backPasses},
    {"free_kick_faults", "free-kick faults called against", freeKickFaults},
    {"catch_faults", "catch faults called against", catchFaults},
    {"offences", "calls against: fouls, back passes, free-kick and catch faults", offences},
    {"goals_after_offence", "goals conceded after an own offence", goalsAfterOffence},
    {"goals_soon_after_offence", "goals conceded within 100 cycles of an own offence", goalsSoonAfterOffence},
    {"catches_refused", "legal catches the goalkeeper let go", catchesRefused},
    {"goals_soon_after_let_go", "goals conceded within 100 cycles of a legal catch let go", goalsSoonAfterLetGo},
    {"catches_missed", "catches taken that caught nothing", catchesMissed},
    {"keeper_holding_dashes", "goalkeeper's dashes while he held the ball", keeperHoldingDashes},
    {"press_loops", "press loops beside a ball holder", teamSum<pressLoopCount>},
    {"longest_press_loop", "longest press loop (cycles)", teamMax<longestPressLoop>},
    {"drop_balls_after_restarts", "drop balls after own restarts", dropBallsAfterRestarts},
    {"penalty_goals", "shoot-out goals", penaltyGoals},
    {"penalty_misses", "shoot-out misses", penaltyMisses},
    {"players_connected", "players connected", playersConnected},
    {"player_type_changes", "player types changed by the coach", playerTypeChanges},
    {"restart_support", "own kick-ins and free kicks with a mate in support", restartSupport},
    {"playon_cycles_without_body", "play-on cycles without body command", teamSum<playOnWithoutBody>},
    {"double_body_cycles", "cycles with two body commands", teamSum<doubleBody>},
    {"late_body_cycles", "body commands a step late", teamSum<lateBody>},
    {"zero_dashes", "dashes of power 0", teamSum<zeroDashes>},
    {"miss_lines", "lines naming commands the server did not count", teamSum<missLines>},
    {"near_ball_turn_share", "turns of field players within 10 m of the ball, share of play-on steps",
     nearBallTurnShare<false>},
    {"near_ball_half_turn_share", "half turns (135 deg or more) of the same, share", nearBallTurnShare<true>},
    {"longest_ball_unseen", "longest play-on run without the ball in view", teamMax<longestBallUnseen>},
    {"longest_stamina_floor", "longest run at the stamina floor", teamMax<longestStaminaFloor>},
    {"field_longest_off_pitch", "longest play off the pitch, field players", teamMax<fieldLongestOffPitch>},
    {"kick_trace.measured", "traced kicks measured", kicksMeasured},
    {"kick_trace.speed_error_mean", "kick speed error, mean", kickError<false, false>},
    {"kick_trace.speed_error_p90", "kick speed error, 90th percentile", kickError<false, true>},
    {"kick_trace.direction_error_mean", "kick direction error (deg), mean", kickError<true, false>},
    {"kick_trace.direction_error_p90", "kick direction error (deg), 90th percentile", kickError<true, true>},
};

constexpr PlayerFigure kPlayer[] = {
    {"present_cycles", "cycles", presentCycles},
    {"type", "type", playerType},
    {"distance", "distance", distance},
    {"min_stamina", "min stamina", minStamina},
    {"kicks", "kicks", playerKicks},
    {"commands.kick", "kick", commands<kKick>},
    {"commands.dash", "dash", commands<kDash>},
    {"commands.turn", "turn", commands<kTurn>},
    {"commands.catch", "catch", commands<kCatch>},
    {"commands.move", "move", commands<kMove>},
    {"commands.turn_neck", "turn_neck", commands<kTurnNeck>},
    {"commands.change_view", "change_view", commands<kChangeView>},
    {"commands.say", "say", commands<kSay>},
    {"commands.tackle", "tackle", commands<kTackle>},
    {"commands.pointto", "pointto", commands<kPointTo>},
    {"commands.attentionto", "attentionto", commands<kAttentionTo>},
    {"commands.change_focus", "change_focus", commands<kChangeFocus>},
    {"playon_cycles_without_body", "no body", playOnWithoutBody},
    {"double_body_cycles", "two body", doubleBody},
    {"late_body_cycles", "late body", lateBody},
    {"zero_dashes", "dash 0", zeroDashes},
    {"miss_lines", "Miss", missLines},
    {"press_loops", "press loops", pressLoopCount},
    {"marking_cycles", "marking", markingCycles},
    {"longest_off_pitch", "off pitch", longestOffPitch},
    {"longest_ball_unseen", "ball unseen", longestBallUnseen},
    {"longest_stamina_floor", "at floor", longestStaminaFloor},
    {"low_stamina_cycles", "stamina<3k", lowStaminaCycles},
    {"ball_in_view", "ball in view", ballInViewShare},
};

std::size_t columnWidth(const PlayerFigure& p) { return std::max<std::size_t>(std::string_view(p.label).size(), 5) + 2; }

bool connected(const Match& m, Side s, int unum) {
  return std::any_of(m.frames.begin(), m.frames.end(), [&](const Frame& f) { return f.player(s, unum).present; });
}

std::string teamName(const Match& m, Side s) {
  return m.teamNames[s].empty() ? std::string(s == kLeft ? "left" : "right") : m.teamNames[s];
}

void pad(std::ostream& out, const std::string& text, std::size_t width, bool right) {
  if (right) out << std::string(width > text.size() ? width - text.size() : 0, ' ') << text;
  else out << text << std::string(width > text.size() ? width - text.size() : 0, ' ');
}

}  // namespace

std::span<const GameFigure> GameFigures() { return kGame; }
std::span<const TeamFigure> TeamFigures() { return kTeam; }
std::span<const PlayerFigure> PlayerFigures() { return kPlayer; }

std::string FormatValue(const Value& v) {
  if (!v.available) return "-";
  std::array<char, 64> buf{};
  const auto [end, ec] =
      std::to_chars(buf.data(), buf.data() + buf.size(), v.number, std::chars_format::fixed, v.decimals);
  return ec == std::errc() ? std::string(buf.data(), end) : std::string("-");
}

void WriteValues(std::ostream& out, const Match& match, const Analysis& analysis) {
  for (const GameFigure& g : kGame) {
    const Value v = g.fn(match, analysis);
    if (v.available) out << "game." << g.key << ' ' << FormatValue(v) << '\n';
  }
  for (Side s : kSides) {
    const char side = SideLetter(s);
    out << "team." << side << ".name " << teamName(match, s) << '\n';
    for (const TeamFigure& t : kTeam) {
      const Value v = t.fn(match, analysis, s);
      if (v.available) out << "team." << side << '.' << t.key << ' ' << FormatValue(v) << '\n';
    }
  }
  for (Side s : kSides)
    for (int unum = 1; unum <= kTeamSize; ++unum) {
      if (!connected(match, s, unum)) continue;
      for (const PlayerFigure& p : kPlayer) {
        const Value v = p.fn(match, analysis, s, unum);
        if (v.available)
          out << "player." << SideLetter(s) << '.' << unum << '.' << p.key << ' ' << FormatValue(v) << '\n';
      }
    }
}

void WriteText(std::ostream& out, const Match& match, const Analysis& analysis) {
  const std::array<std::string, 2> names = {teamName(match, kLeft), teamName(match, kRight)};
  out << names[kLeft] << ' ' << match.goals[kLeft] << " - " << match.goals[kRight] << ' ' << names[kRight] << "  ("
      << match.cycles() << " cycles, last " << match.lastCycle() << (match.timeOver ? ", time over" : ", no time_over")
      << ")\n";
  if (hadShootOut(match)) {
    out << "penalty shoot-out " << FormatValue(penaltyGoals(match, analysis, kLeft)) << " - "
        << FormatValue(penaltyGoals(match, analysis, kRight)) << '\n';
  }
  // A team whose coach chose its players' types plays with other legs than
  // the default type's: say which.
  for (Side s : kSides) {
    if (!match.text.present || match.text.typeChanges[s] == 0) continue;
    out << names[s] << "'s coach changed player types; types at the end:";
    for (int unum = 1; unum <= kTeamSize; ++unum) {
      const Value type = playerType(match, analysis, s, unum);
      if (type.available) out << ' ' << unum << ':' << FormatValue(type);
    }
    out << '\n';
  }
  if (!match.notes.empty()) {
    out << "\nNotes on the logs:\n";
    for (const std::string& n : match.notes) out << "  - " << n << '\n';
  }

  std::size_t labelWidth = 0;
  for (const TeamFigure& t : kTeam) labelWidth = std::max(labelWidth, std::string_view(t.label).size());
  const std::size_t column = std::max<std::size_t>(12, std::max(names[kLeft].size(), names[kRight].size()) + 2);
  out << '\n';
  pad(out, "", labelWidth, false);
  for (Side s : kSides) pad(out, names[s], column, true);
  out << '\n';
  for (const TeamFigure& t : kTeam) {
    pad(out, t.label, labelWidth, false);
    for (Side s : kSides) pad(out, FormatValue(t.fn(match, analysis, s)), column, true);
    out << '\n';
  }

  for (Side s : kSides) {
    out << '\n' << names[s] << " players\n";
    pad(out, "no", 3, true);
    for (const PlayerFigure& p : kPlayer) pad(out, p.label, columnWidth(p), true);
    out << '\n';
    for (int unum = 1; unum <= kTeamSize; ++unum) {
      if (!connected(match, s, unum)) continue;
      pad(out, std::to_string(unum), 3, true);
      for (const PlayerFigure& p : kPlayer)
        pad(out, FormatValue(p.fn(match, analysis, s, unum)), columnWidth(p), true);
      out << '\n';
    }
  }
}

}  // namespace match_report
