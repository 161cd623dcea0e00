#!/usr/bin/env bash
# Stands in for the simulation server in the match runner's tests. It listens
# nowhere: it prints what the runner follows, waits until every fake player
# has enrolled (its id in FAKE_DIR/pids) and either waits for the stop or has
# ended, writes logs with a known result, waits until the runner has noted
# time_over (its log in the output folder), then tells the players it stopped
# (SIGUSR1) and ends. Nothing here depends on how fast the machine is: every
# wait is for an event, bounded only against a hang. FAKE_TEAMS names the two
# teams; FAKE_END=early ends it without time_over; FAKE_PLAYERS is the
# number of fake processes to wait for (default 22; a base team's fake coach
# adds one).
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

# Polls pause without starting a process each time.
exec {pause_fd}<> <(:)
pause() { read -r -t "$1" -u "$pause_fd" _ || true; }
runner_saw_time_over() {
  local line
  [ -f "$dir/runner.log" ] || return 1
  while IFS= read -r line; do [[ $line == "time_over at cycle"* ]] && return 0; done < "$dir/runner.log"
  return 1
}

settled() {  # the player waits for the stop, or has ended
  local pid=$1 line
  [ -e "$FAKE_DIR/ready-$pid" ] && return 0
  { read -r line < "/proc/$pid/stat"; } 2>/dev/null || return 0
  line=${line##*) }
  case ${line%% *} in Z|X|x) return 0 ;; esac
  return 1
}
all_settled() {
  local pid n=0
  [ -f "$FAKE_DIR/pids" ] || return 1
  while read -r pid; do
    settled "$pid" || return 1
    n=$((n + 1))
  done < "$FAKE_DIR/pids"
  [ "$n" -ge "${FAKE_PLAYERS:-22}" ]
}
bound=$((SECONDS + 600))
until all_settled; do
  [ "$SECONDS" -lt "$bound" ] || { echo "fake server: the players never settled" >&2; exit 1; }
  pause 0.05
done

printf '(show 600)\n(team 600 %s %s 2 1)\n' "$left" "$right" > "$dir/game.rcg"
if [ "${FAKE_END:-time_over}" = time_over ]; then
  printf '600,0\t(referee time_over)\n' > "$dir/game.rcl"
  until runner_saw_time_over; do
    [ "$SECONDS" -lt "$bound" ] || { echo "fake server: the runner never saw time_over" >&2; exit 1; }
    pause 0.05
  done
fi
while read -r pid; do kill -USR1 "$pid" 2>/dev/null || true; done < "$FAKE_DIR/pids"
