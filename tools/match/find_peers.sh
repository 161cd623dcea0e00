#!/usr/bin/env bash
# Prints the folder holding the real server's sources and their build script:
# PEERS_DIR when set, else ../shared/peers beside the checkout (for a linked
# worktree, beside its main checkout too). Exit 1, printing nothing, when
# there is none.
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
candidates=()
if [ -n "${PEERS_DIR:-}" ]; then
  candidates=("$PEERS_DIR")
else
  candidates=("$repo/../shared/peers")
  common=$(git -C "$repo" rev-parse --path-format=absolute --git-common-dir 2>/dev/null || true)
  [ -n "$common" ] && candidates+=("$(dirname "$common")/../shared/peers")
fi
for dir in "${candidates[@]}"; do
  if [ -f "$dir/build.sh" ]; then
    (cd "$dir" && pwd)
    exit 0
  fi
done
exit 1
