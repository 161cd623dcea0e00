#!/usr/bin/env bash
# Starts a team of eleven players against a server: the goalkeeper (number 1)
# and ten field players (numbers 2 to 11). Builds the player first when
# needed (normal configuration in build/release, as tools/run_tests.sh
# does). Ctrl-C or SIGTERM stops all eleven; when every player has ended by
# itself (the server went quiet), the script ends too.
#
#   tools/start_team.sh [host] [port] [team]     defaults: localhost 6000 Alpha
#
# Environment: BUILD_ROOT (default: build/ in the checkout), JOBS (parallel
# build jobs), PLAYER_BINARY (a built player to run instead of building one),
# PLAYER_ARGS (further options for every player, e.g. "-show_errors on" or
# "-realtime off").
#
# A player that cannot start says why in one line; the script names each
# such reason once, with the players that gave it (their numbers; a
# player's own name in its line is left out). So it does for players whose
# server fell silent before time_over (a stalled or stopped server, not the
# end of a match), and for players whose server still runs but no longer
# serves them (most likely another client took the number over with a
# reconnect of the same number). When all eleven end so after the same
# cycle, the script says the server most likely restarted on the same port:
# a new server answers the init port but knows none of our players. The
# players wait 10 s for a silent server (option -silence_limit; PLAYER_ARGS
# may give another), since a busy machine can stall the server for seconds.
#
# Exit status: 0 when every player ended after the match's end, 1 when a
# player could not start or ended with an error, 3 when players ended because
# their server fell silent before time_over, 4 when players ended because
# their server no longer served them (number taken), 130/143 when stopped.
set -euo pipefail

host=${1:-localhost}
port=${2:-6000}
team=${3:-Alpha}

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

player=${PLAYER_BINARY:-}
if [ -z "$player" ]; then
  # Built as every script builds it: the normal configuration, with the
  # packages the test command installs for it.
  player=$("$here/tools/match/build_target.sh" release player)
fi
player=$(cd "$(dirname "$player")" && pwd)/$(basename "$player")
if [ ! -x "$player" ]; then
  echo "no player program at $player" >&2
  exit 1
fi

# The option file and the weight files name their files relative to data/.
cd "$here/data"
options=()
[ -f player.conf ] && options=(-file player.conf)

# Each player's start-up failure is kept here; the rest of its error stream
# goes on to the script's.
reasons=$(mktemp -d)
trap 'rm -rf "$reasons"' EXIT

# Reads a player's error stream: a start-up failure goes to the file $1,
# every other line on to the error stream; $1.done marks the end.
sort_errors() {
  local line
  while IFS= read -r line || [ -n "$line" ]; do
    case $line in
      "cannot start: "*|"server fell silent: "*|"number taken: "*) printf '%s\n' "$line" >>"$1" ;;
      *) printf '%s\n' "$line" >&2 ;;
    esac
  done
  : >"$1.done"
}

pids=()
stop() {
  trap - INT TERM
  for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  wait
  exit "$1"
}
trap 'stop 130' INT
trap 'stop 143' TERM

for number in $(seq 1 11); do
  role=()
  [ "$number" -eq 1 ] && role=(-goalie on)
  # PLAYER_ARGS is split into words on purpose: it holds several options.
  # shellcheck disable=SC2086
  "$player" "${options[@]}" -host "$host" -port "$port" -team_name "$team" -silence_limit 10 \
    -UNum "$number" "${role[@]}" ${PLAYER_ARGS:-} 2> >(sort_errors "$reasons/$number") &
  pids+=($!)
  echo "started $team $number${role:+ (goalkeeper)} pid $!"
  # The server hands out uniform numbers in the order of connection; a
  # pause lets each player register before the next one starts.
  sleep 0.3
done

# Each player ends by itself: after the match's end (status 0), when its
# server fell silent before time_over (status 3), when its server still runs
# but no longer serves it (status 4), or when it cannot register (status 1).
failed=0 silent=0 taken=0
for pid in "${pids[@]}"; do
  status=0
  wait "$pid" || status=$?
  case $status in
    0) ;;
    3) silent=$((silent + 1)) ;;
    4) taken=$((taken + 1)) ;;
    *) failed=$((failed + 1)) ;;
  esac
done
if [ "$failed" -gt 0 ] || [ "$silent" -gt 0 ] || [ "$taken" -gt 0 ]; then
  # The error streams end with their players; their readers follow at once.
  for _ in $(seq 50); do
    finished=0
    for number in $(seq 1 11); do
      if [ -e "$reasons/$number.done" ]; then finished=$((finished + 1)); fi
    done
    [ "$finished" -eq 11 ] && break
    sleep 0.1
  done
  # The same words from several players make one line naming them: a
  # player's own name in its line is left out.
  for number in $(seq 1 11); do
    [ -f "$reasons/$number" ] || continue
    own=" ($team $number)"
    while IFS= read -r line; do printf '%s\t%s\n' "$number" "${line//"$own"/}"; done < "$reasons/$number"
  done | awk '
    {
      tab = index($0, "\t")
      number = substr($0, 1, tab - 1)
      text = substr($0, tab + 1)
      if (!(text in players)) order[++groups] = text
      players[text] = players[text] " " number
      ++count[text]
    }
    # Numbers in increasing order, runs written as ranges: "2, 5-7".
    function ranges(list,    n, k, v, out, first, last) {
      n = split(list, v, " ")
      for (k = 1; k <= n; ++k) {
        if (k > 1 && v[k] == last + 1) { last = v[k]; continue }
        if (k > 1) out = out (out == "" ? "" : ", ") (first == last ? first : first "-" last)
        first = last = v[k]
      }
      return out (out == "" ? "" : ", ") (first == last ? first : first "-" last)
    }
    END {
      for (k = 1; k <= groups; ++k)
        printf "%s [%d of 11 players: %s]\n", order[k], count[order[k]], ranges(players[order[k]])
    }' > "$reasons/summary"
  cat "$reasons/summary" >&2
fi
if [ "$failed" -gt 0 ]; then
  echo "$failed of 11 players ended with an error" >&2
  exit 1
fi
if [ "$silent" -gt 0 ]; then
  echo "$silent of 11 players ended because their server fell silent before time_over" >&2
  exit 3
fi
if [ "$taken" -gt 0 ]; then
  # Every player losing the server in the same cycle, with the same words,
  # is no client taking numbers over one by one: a new server on the same
  # port answers the init port but knows none of our players.
  if [ "$taken" -eq 11 ] && grep -q '^number taken: .* \[11 of 11 players: 1-11\]$' "$reasons/summary"; then
    echo "11 of 11 players ended because their server no longer served them, all after the same cycle:" \
      "most likely the server restarted on the same port (a new server answers there but knows none of our players)" >&2
  else
    echo "$taken of 11 players ended because their server no longer served them (most likely another client took their number over)" >&2
  fi
  exit 4
fi
echo "all players ended"
