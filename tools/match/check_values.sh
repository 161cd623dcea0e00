#!/usr/bin/env bash
# Checks a match's figures ('key value' lines, as the match report prints
# them with --values) against a list of bounds:
#
#   tools/match/check_values.sh VALUES CHECKS
#
# Each line of CHECKS is "KEY FLOOR CEILING" ('#' starts a comment). A bound
# is a number, the name of another key (its value), or '-' for none. A '*'
# in KEY stands for one dotted part, so "player.*.*.double_body_cycles 0 0"
# checks every player; such a key must match at least once. Prints each check
# that fails; exit 1 when any failed, 2 when a file is missing.
set -euo pipefail
values=${1:?values file}
checks=${2:?checks file}
for f in "$values" "$checks"; do
  [ -r "$f" ] || { echo "check_values: cannot read $f" >&2; exit 2; }
done

awk '
  function numeric(v) { return v ~ /^[-+]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][-+]?[0-9]+)?$/ }
  # A bound as a number; sets bad when it names no number.
  function bound(b, key) {
    if (b == "-") return ""
    if (numeric(b)) return b + 0
    if ((b in value) && numeric(value[b])) return value[b] + 0
    printf "%s: bound %s is neither a number nor a key with a number\n", key, b
    bad = 1
    return ""
  }
  function check(key, v, floor, ceiling) {
    if (!numeric(v)) { printf "%s = %s: not a number\n", key, v; return 1 }
    if (floor != "" && v + 0 < floor) { printf "%s = %s: below %s\n", key, v, floor; return 1 }
    if (ceiling != "" && v + 0 > ceiling) { printf "%s = %s: above %s\n", key, v, ceiling; return 1 }
    return 0
  }
  FNR == NR {
    if (NF >= 1) { k = $1; $1 = ""; sub(/^ /, ""); value[k] = $0; order[++n] = k }
    next
  }
  { sub(/#.*/, "") }
  NF == 0 { next }
  NF != 3 { printf "check line %d: want KEY FLOOR CEILING: %s\n", FNR, $0; failed = 1; next }
  {
    key = $1
    bad = 0
    floor = bound($2, key)
    ceiling = bound($3, key)
    if (bad) { failed = 1; next }
    if (index(key, "*") == 0) {
      if (!(key in value)) { printf "%s: missing\n", key; failed = 1; next }
      failed = check(key, value[key], floor, ceiling) || failed
      next
    }
    pattern = key
    gsub(/\./, "\\.", pattern)
    gsub(/\*/, "[^.]+", pattern)
    pattern = "^" pattern "$"
    matched = 0
    for (i = 1; i <= n; ++i) {
      if (order[i] ~ pattern) {
        matched = 1
        failed = check(order[i], value[order[i]], floor, ceiling) || failed
      }
    }
    if (!matched) { printf "%s: no key of this form\n", key; failed = 1 }
  }
  END { exit failed }
' "$values" "$checks"
