#!/usr/bin/env bash
# Stands in for one of our players in the match runner's tests. It burns a
# small share of CPU time (counted in its own CPU time, however slow or busy
# the machine), notes its CPU time in clock ticks in FAKE_DIR/ticks-TEAM-PID,
# enrols in FAKE_DIR/pids and FAKE_DIR/ready-PID, and stays until the fake
# server tells it with SIGUSR1 that it has stopped; then it notes its final
# CPU time in FAKE_DIR/final-TEAM-PID and ends. FAKE_MISBEHAVE ("TEAM NUMBER WHAT")
# names one player that misbehaves: segv dies of a signal, sanitizer prints a
# sanitizer report, fail ends with status 1 after the stop, leave ends before
# time_over, silent ends before time_over as a player whose server fell
# silent, linger outlives the server. Its arguments go to
# FAKE_DIR/args-TEAM-NUMBER.
set -euo pipefail
arguments="$*"
team="" number=""
while [ $# -gt 0 ]; do
  case $1 in
    -team_name) team=$2; shift ;;
    -UNum) number=$2; shift ;;
  esac
  shift
done
echo "$arguments" > "$FAKE_DIR/args-$team-$number"
what=none
read -r bad_team bad_number bad_what <<< "${FAKE_MISBEHAVE:-- - -}"
[ "$bad_team" = "$team" ] && [ "$bad_number" = "$number" ] && what=$bad_what

# Own CPU time (user and system) in clock ticks, into $used: read without a
# subshell, whose time would not count as this process's own.
ticks() {
  local line
  read -r line < "/proc/$$/stat"
  line=${line##*) }
  # shellcheck disable=SC2086
  set -- $line
  used=$(( ${12} + ${13} ))
}

# The stop may come at any time once this player has enrolled.
sleeper=""
stopped=0
trap 'stopped=1; [ -z "$sleeper" ] || kill "$sleeper" 2>/dev/null || true' USR1
trap '[ -z "$sleeper" ] || kill "$sleeper" 2>/dev/null || true; exit 143' TERM

used=0
while [ "$used" -lt "${FAKE_BURN_TICKS:-3}" ]; do
  for ((i = 0; i < 2000; ++i)); do :; done
  ticks
done
echo "$used" > "$FAKE_DIR/ticks-$team-$$"
echo "$$" >> "$FAKE_DIR/pids"

ulimit -c 0
case $what in
  segv) kill -SEGV $$ ;;
  sanitizer) echo "==$$==ERROR: AddressSanitizer: heap-buffer-overflow on address 0x1" >&2 ;;
  leave) exit 0 ;;
  silent) echo "the server fell silent before time_over" >&2; exit 3 ;;
esac
# Waits without using CPU time: the sleeper is a child, whose time is not
# this process's own.
sleep 600 &
sleeper=$!
: > "$FAKE_DIR/ready-$$"
while [ "$stopped" = 0 ] && kill -0 "$sleeper" 2>/dev/null; do wait "$sleeper" || true; done
kill "$sleeper" 2>/dev/null || true
ticks
echo "$used" > "$FAKE_DIR/final-$team-$$"
case $what in
  fail) exit 1 ;;
  linger) exec sleep 60 ;;
esac
exit 0
