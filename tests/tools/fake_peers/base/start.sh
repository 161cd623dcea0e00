#!/usr/bin/env bash
# Stands in for the base team's start script in the match runner's tests:
# notes its arguments in FAKE_DIR/base-args, starts eleven fake players of
# the team (-t) on the players' port (-p) and, unless -C says no coach, a
# fake coach on the online coach's port (-P), each a fake player that stays
# until the fake server stops; then it ends, as the real script does.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
echo "$*" > "$FAKE_DIR/base-args"
team="" port="" coach_port="" coach=1
while [ $# -gt 0 ]; do
  case $1 in
    -t) team=$2; shift ;;
    -p) port=$2; shift ;;
    -P) coach_port=$2; shift ;;
    -C) coach=0 ;;
    -h) shift ;;
  esac
  shift
done
for n in $(seq 1 11); do "$here/fake_player.sh" -team_name "$team" -UNum "$n" -p "$port" & done
if [ "$coach" = 1 ]; then "$here/fake_player.sh" -team_name "$team" -UNum coach -p "$coach_port" & fi
exit 0
