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
# PLAYER_ARGS (further options for every player, e.g. "-show_errors on").
set -euo pipefail

host=${1:-localhost}
port=${2:-6000}
team=${3:-Alpha}

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

player=${PLAYER_BINARY:-}
if [ -z "$player" ]; then
  # The build needs what the test command installs for the normal
  # configuration; nothing else.
  "$here/tools/ensure_packages.sh" g++ cmake ninja-build libgtest-dev libgmock-dev libbenchmark-dev
  build=${BUILD_ROOT:-$here/build}/release
  if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=Release
  fi
  cmake --build "$build" -j "${JOBS:-$(nproc)}" --target player
  player=$build/player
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
  "$player" "${options[@]}" -host "$host" -port "$port" -team_name "$team" \
    -UNum "$number" "${role[@]}" ${PLAYER_ARGS:-} &
  pids+=($!)
  echo "started $team $number${role:+ (goalkeeper)} pid $!"
done

# Each player ends by itself when the server falls silent (status 0) or
# when it cannot register (status 1).
failed=0
for pid in "${pids[@]}"; do
  wait "$pid" || failed=$((failed + 1))
done
if [ "$failed" -gt 0 ]; then
  echo "$failed of 11 players ended with an error" >&2
  exit 1
fi
echo "all players ended"
