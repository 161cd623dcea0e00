#pragma once

// The figures of the report. Each is one small function over the parsed
// match and its shared analysis, listed with its key in one of three tables
// (game, team, player); the text report and the key-value lines are both
// printed from these tables, so a new figure is one function and one row.

#include <iosfwd>
#include <span>
#include <string>

#include "tools/match_report/match_analysis.h"
#include "tools/match_report/match_log.h"

namespace match_report {

struct Value {
  double number = 0.0;
  int decimals = 0;
  bool available = true;  // false: the logs do not hold what it needs
};

using GameFigureFn = Value (*)(const Match&, const Analysis&);
using TeamFigureFn = Value (*)(const Match&, const Analysis&, Side);
using PlayerFigureFn = Value (*)(const Match&, const Analysis&, Side, int unum);

struct GameFigure {
  const char* key;  // game.<key>
  const char* label;
  GameFigureFn fn;
};
struct TeamFigure {
  const char* key;  // team.<l|r>.<key>
  const char* label;
  TeamFigureFn fn;
};
struct PlayerFigure {
  const char* key;  // player.<l|r>.<unum>.<key>
  const char* label;
  PlayerFigureFn fn;
};

std::span<const GameFigure> GameFigures();
std::span<const TeamFigure> TeamFigures();
std::span<const PlayerFigure> PlayerFigures();

// A number as the report prints it: the value's decimals, no exponent.
std::string FormatValue(const Value& v);

// Every figure as one "key value" line; names as team.<l|r>.name.
void WriteValues(std::ostream& out, const Match& match, const Analysis& analysis);

// The report for a reader: score, notes on what is missing, team figures
// side by side, and one table of players per team.
void WriteText(std::ostream& out, const Match& match, const Analysis& analysis);

}  // namespace match_report
