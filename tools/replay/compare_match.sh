#!/usr/bin/env bash
# Replays every recording of a match played with `tools/run_match.sh --record`
# and says, per player and in all, how often the replay decided the body
# command that the player sent. See README.md beside this file.
#
#   tools/replay/compare_match.sh MATCH_FOLDER [PLAYER_REPLAY]
#
# Each recording (l-N.rec.gz, r-N.rec.gz, or the same without .gz) is
# replayed from data/ with the options its player was started with (the
# recording holds them) and with the program's own decisions
# (player_replay -compare). PLAYER_REPLAY defaults to the release build's;
# a relative path is taken from the folder the script was started in. A
# decision on one side only (recorded but not replayed, or replayed but not
# recorded) counts as different, as player_replay counts it; a replay that
# stopped early is said and counted as far as it went.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
match=${1:?usage: compare_match.sh MATCH_FOLDER [PLAYER_REPLAY]}
replay=${2:-$repo/build/release/tools/replay/player_replay}
[ -x "$replay" ] || { echo "compare_match: no player_replay at $replay" >&2; exit 2; }
# The replays run from data/, where a relative path no longer leads to it.
[[ $replay == /* ]] || replay=$PWD/$replay
match=$(cd "$match" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

total_equal=0 total=0 total_sent_equal=0 total_sent=0 total_all=0 players=0
printf '%-8s %-10s %-26s %s\n' player program "body command as sent" "all commands as sent"
for rec in "$match"/[lr]-*.rec.gz "$match"/[lr]-*.rec; do
  [ -f "$rec" ] || continue
  name=$(basename "$rec")
  name=${name%.gz}
  name=${name%.rec}
  plain=$work/$name.rec
  case $rec in
    *.gz) gzip -dc "$rec" > "$plain" ;;
    *) cp "$rec" "$plain" ;;
  esac
  variant=$(sed -n '1,5s/^variant //p' "$plain")
  options=$(sed -n '1,5s/^options //p' "$plain")
  # The player's own arguments, split into words as the runner gave them.
  read -r -a args <<< "$options"
  status=0
  (cd "$repo/data" && "$replay" -compare "$plain" "${args[@]}") > "$work/$name.out" 2> "$work/$name.err" ||
    status=$?
  if ! line=$(grep '^body command as sent: ' "$work/$name.out"); then
    echo "$name: the replay failed: $(tail -n 1 "$work/$name.err")" >&2
    continue
  fi
  # Compared as far as it went: the decisions it never reached count.
  [ "$status" -eq 0 ] || echo "$name: the replay stopped early: $(tail -n 1 "$work/$name.err")" >&2
  sent_line=$(grep '^body command as sent where one was sent: ' "$work/$name.out")
  all_line=$(grep '^all commands as sent: ' "$work/$name.out")
  printf '%-8s %-10s %-26s %s\n' "$name" "${variant:-main}" "${line#body command as sent: }" \
    "${all_line#all commands as sent: }"
  # "N of M (S %)"
  read -r equal _ of _ <<< "${line#body command as sent: }"
  read -r sent_equal _ sent _ <<< "${sent_line#body command as sent where one was sent: }"
  read -r all _ <<< "${all_line#all commands as sent: }"
  total_equal=$((total_equal + equal)) total=$((total + of))
  total_sent_equal=$((total_sent_equal + sent_equal)) total_sent=$((total_sent + sent))
  total_all=$((total_all + all))
  players=$((players + 1))
  if [ "$equal" != "$of" ]; then
    sed -n '/^first body commands that differ:/,$p' "$work/$name.out" | sed -n '2,5p'
  fi
done
[ "$players" -gt 0 ] || { echo "compare_match: no recording in $match" >&2; exit 1; }
awk -v e="$total_equal" -v t="$total" -v se="$total_sent_equal" -v st="$total_sent" -v a="$total_all" \
    -v p="$players" 'BEGIN {
  printf "all %d players: body command as sent in %d of %d decisions (%.2f %%); where one was sent: %d of %d (%.2f %%); all commands as sent: %d (%.2f %%)\n",
    p, e, t, (t > 0 ? 100 * e / t : 0), se, st, (st > 0 ? 100 * se / st : 0), a, (t > 0 ? 100 * a / t : 0)
}'
