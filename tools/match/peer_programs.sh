#!/usr/bin/env bash
# Finds the real server (and, with --base, the base team) for a match and
# prints them last as SERVER=PROGRAM and BASE_TEAM=FOLDER lines: SERVER and
# BASE_TEAM from the environment as they are, else built once by the peers'
# own build.sh into SOCCER_PEERS (default ~/.cache/soccer-peers) from the
# sources that tools/match/find_peers.sh finds. Every script that plays a
# match finds them this way.
#
#   tools/match/peer_programs.sh [--base]
#
# Exit status: 0 found; 1 the build failed or a program is not where it was
# named; 77 no sources to build from (the lines on the error stream say what
# to set).
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
need_base=0
[ "${1:-}" = --base ] && need_base=1
server=${SERVER:-}
base_team=${BASE_TEAM:-}
if [ -z "$server" ] || { [ "$need_base" = 1 ] && [ -z "$base_team" ]; }; then
  if ! peers=$("$repo/tools/match/find_peers.sh"); then
    echo "no folder with the real server's sources and their build.sh at ${PEERS_DIR:-../shared/peers beside the checkout}; no match can be played." >&2
    echo "Point PEERS_DIR at such a folder (it must hold build.sh; SOCCER_PEERS chooses where that builds them," >&2
    echo "default ~/.cache/soccer-peers), or give a built server as SERVER=PROGRAM and, for a match against" >&2
    echo "the base team, its folder with start.sh as BASE_TEAM=FOLDER." >&2
    exit 77
  fi
  prefix=${SOCCER_PEERS:-$HOME/.cache/soccer-peers}
  mkdir -p "$prefix"
  flags=()
  [ "$need_base" = 1 ] || flags=(--server-only)
  # One build at a time into one prefix, however many matches start at once.
  if ! paths=$(JOBS=${JOBS:-$(nproc)} flock "$prefix/.build-lock" "$peers/build.sh" "${flags[@]}" "$prefix" |
               tee >(cat >&2)); then
    echo "building the server failed" >&2
    exit 1
  fi
  [ -n "$server" ] || server=$(sed -n 's/^SERVER=//p' <<< "$paths" | tail -n 1)
  [ -n "$base_team" ] || base_team=$(sed -n 's/^BASE_TEAM=//p' <<< "$paths" | tail -n 1)
fi
[ -x "$server" ] || { echo "no server program at '$server'" >&2; exit 1; }
if [ "$need_base" = 1 ] && [ ! -x "$base_team/start.sh" ]; then
  echo "no base team at '$base_team'" >&2
  exit 1
fi
echo "SERVER=$server"
[ "$need_base" = 1 ] && echo "BASE_TEAM=$base_team"
exit 0
