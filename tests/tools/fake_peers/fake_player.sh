#!/usr/bin/env bash
# Stands in for one of our players in the match runner's tests: uses 0.2 s of
# CPU time, notes its id in FAKE_DIR/pids, and ends once the fake server has
# stopped -- unless FAKE_MISBEHAVE ("TEAM NUMBER WHAT") names it: segv dies of
# a signal, sanitizer prints a sanitizer report, fail ends with status 1,
# leave ends before the server stops, linger outlives the server.
set -euo pipefail
team="" number=""
while [ $# -gt 0 ]; do
  case $1 in
    -team_name) team=$2; shift ;;
    -UNum) number=$2; shift ;;
  esac
  shift
done
what=none
read -r bad_team bad_number bad_what <<< "${FAKE_MISBEHAVE:-- - -}"
[ "$bad_team" = "$team" ] && [ "$bad_number" = "$number" ] && what=$bad_what

ticks() {
  local line
  read -r line < "/proc/$$/stat"
  line=${line##*) }
  # shellcheck disable=SC2086
  set -- $line
  echo $(( ${12} + ${13} ))
}
while [ "$(ticks)" -lt 20 ]; do
  for ((i = 0; i < 20000; ++i)); do :; done
done
echo "$$" >> "$FAKE_DIR/pids"

ulimit -c 0
case $what in
  segv) kill -SEGV $$ ;;
  sanitizer) echo "==$$==ERROR: AddressSanitizer: heap-buffer-overflow on address 0x1" >&2 ;;
  leave) exit 0 ;;
esac
until [ -e "$FAKE_DIR/server-stopped" ]; do sleep 0.1; done
case $what in
  fail) exit 1 ;;
  linger) exec sleep 60 ;;
esac
exit 0
