#!/usr/bin/env bash
# The self-match: eleven of one of our programs against eleven of the other on
# the real server, two halves of 300 cycles, judged three ways:
#  - the match runner's own verdict (time_over reached; no player died of a
#    signal, printed a sanitizer report or outlived the server by 10 s);
#  - the error replies of the server that each player names when it ends;
#  - the match report's figures against the bounds in CHECKS (one line each).
# The runner prints the report, so that its figures land in the log.
#
#   self_match.sh OUT LEFT_KIND LEFT_PROGRAM RIGHT_KIND RIGHT_PROGRAM MATCH_REPORT|none CHECKS
#
# Exit 77 (skipped) where no match can be played: the runner says why in one line.
set -euo pipefail
if [ $# -ne 7 ]; then
  echo "usage: $0 OUT LEFT_KIND LEFT_PROGRAM RIGHT_KIND RIGHT_PROGRAM MATCH_REPORT|none CHECKS" >&2
  exit 2
fi
out=$1 left_kind=$2 left_program=$3 right_kind=$4 right_program=$5 report=$6 checks=$7
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

rm -rf "$out"
status=0
# A short wait before each kick-off: the teams are up long before it ends.
MATCH_REPORT=$report "$repo/tools/run_match.sh" --half-cycles 300 --halves 2 --out "$out" \
  --left "$left_kind" --left-binary "$left_program" \
  --right "$right_kind" --right-binary "$right_program" \
  -- server::kick_off_wait=20 || status=$?
[ "$status" -eq 77 ] && exit 77

failed=0
if [ "$status" -ne 0 ]; then
  echo "FAIL: the match runner found problems (status $status)"
  failed=1
fi
if grep -H 'server errors:' "$out"/[lr]-*.err 2>/dev/null; then
  echo "FAIL: the server refused commands of our players (lines above)"
  failed=1
fi
if [ "$report" = none ]; then
  echo "no match report program in this build: the match's figures go unchecked"
elif [ ! -s "$out/values.txt" ]; then
  echo "FAIL: the match report gave no figures (see $out/report.err)"
  failed=1
else
  echo "== checks ($checks)"
  if "$repo/tools/match/check_values.sh" "$out/values.txt" "$checks"; then
    echo "every check holds"
  else
    echo "FAIL: figures out of bounds (lines above)"
    failed=1
  fi
fi
exit "$failed"
