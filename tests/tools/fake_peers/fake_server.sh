#!/usr/bin/env bash
# Stands in for the simulation server in the match runner's tests. It listens
# nowhere: it prints what the runner follows, waits until every fake player
# has used its share of CPU time (their ids in FAKE_DIR/pids), writes logs
# with a known result and ends. FAKE_TEAMS names the two teams; FAKE_END=early
# ends it without time_over.
set -euo pipefail
dir=.
for arg in "$@"; do
  case $arg in server::game_log_dir=*) dir=${arg#*=} ;; esac
done
read -r left right <<< "$FAKE_TEAMS"
echo "Waiting for players to connect"
for team in $left $right; do
  for n in $(seq 1 11); do echo "A new (v9) player ($team $n) connected."; done
done
for _ in $(seq 1 300); do
  [ "$(wc -l < "$FAKE_DIR/pids" 2>/dev/null || echo 0)" -ge 22 ] && break
  sleep 0.1
done
# A player that leaves at once has then surely left before time_over.
sleep 0.5
printf '(show 600)\n(team 600 %s %s 2 1)\n' "$left" "$right" > "$dir/game.rcg"
if [ "${FAKE_END:-time_over}" = time_over ]; then
  printf '600,0\t(referee time_over)\n' > "$dir/game.rcl"
  sleep 1.5
fi
touch "$FAKE_DIR/server-stopped"
