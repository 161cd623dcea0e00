#!/usr/bin/env bash
# Cuts a recording of the offline replay down to a window of cycles: the
# start-up lines (the program, the team name, the init reply and the
# start-up messages), then every decision whose latest body sense falls in
# FROM..TO, with all the lines that led to it since the decision before.
# The model starts afresh at FROM, so the first decisions of the window may
# differ from the whole recording's: check the cycles that matter (see
# README.md beside this file).
#
#   tools/replay/cut_recording.sh RECORDING FROM TO > CUT
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: cut_recording.sh RECORDING FROM TO > CUT" >&2; exit 2; }
[[ $2 =~ ^[0-9]+$ && $3 =~ ^[0-9]+$ ]] || { echo "cut_recording: FROM and TO are cycles" >&2; exit 2; }
awk -v from="$2" -v to="$3" '
  # A block runs from the line after one decision (and the lines without a
  # channel that follow it) to the next decision.
  function flush() {
    if (cycle >= from && cycle <= to) printf "%s", block
    block = ""
    decided = 0
  }
  !body && /\[(Info|Assi|Upda|Exec)\]/ { body = 1 }
  !body { print; next }
  decided && /\[/ { flush() }
  { block = block $0 "\n" }
  /^\[Info\]\(sense_body [0-9]/ { split($0, word, " "); cycle = word[2] + 0 }
  /^\[Exec\]/ { decided = 1 }
  END { flush() }
' "$1"
