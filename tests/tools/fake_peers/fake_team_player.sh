#!/usr/bin/env bash
# Stands in for one of our players in the team start script's tests: it
# ends at once, as FAKE_ENDINGS says for its number (one word a player, 1 to
# 11): "over" after the match's end (status 0), "taken@C" with the player's
# number-taken line, its last cycle heard C (status 4), "silent@C" with the
# line of a server fallen silent (status 3). Nothing waits for time.
set -euo pipefail
host="" port="" team="" number=""
while [ $# -gt 0 ]; do
  case $1 in
    -host) host=$2; shift ;;
    -port) port=$2; shift ;;
    -team_name) team=$2; shift ;;
    -UNum) number=$2; shift ;;
  esac
  shift
done
read -r -a endings <<< "$FAKE_ENDINGS"
ending=${endings[number - 1]}
case $ending in
  over) exit 0 ;;
  taken@*)
    echo "number taken: the server at $host:$port still answers, but sent this player ($team $number)" \
      "nothing for 10.0 s (option -silence_limit) after cycle ${ending#*@}, nor while it was asked" >&2
    exit 4 ;;
  silent@*)
    echo "server fell silent: the server at $host:$port sent nothing for 10.0 s (option" \
      "-silence_limit) before time_over; last cycle heard ${ending#*@}" >&2
    exit 3 ;;
esac
echo "fake team player: no ending '$ending' for number $number" >&2
exit 2
