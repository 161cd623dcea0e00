#!/usr/bin/env bash
# Plays a series of matches of one of our programs against the base team and
# prints one summary. Run with --help for the options.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

usage() {
  cat <<'EOF'
Plays N whole matches of one of our programs against the base team, our team
on the left in the first, on the right in the second and so on, several at
once (each in its own network namespace, by tools/run_match.sh), then prints
one summary: wins, draws and losses, the mean goal difference and its spread,
and per match the figures a tuning needs.

  tools/run_series.sh [options] [-- run_match options...]
  tools/run_series.sh --summary DIR [--team NAME]

  --program KIND      player | player_alt (default player)
  --matches N         number of matches (default 6)
  --parallel P        matches at once (default: a quarter of the cores, at
                      least 1); each match runs a server and 22 players
  --out DIR           output folder (default build/series/DATE); match k goes
                      into DIR/NN-l or DIR/NN-r by our side
  --first-side l|r    our side in the first match (default l)
  --half-cycles N     cycles per half (default 3000; a multiple of 10 from 10
                      to 100000, as tools/run_match.sh takes it)
  --team NAME         our team's name (default Alpha); the summary tells our
                      side by it
  --data DIR          the player's data folder to play with instead of data/
                      (option file, weight files, team list): a candidate's
                      data, measured without touching the checkout
  --summary DIR       only print the summary of a series folder already played
                      (or any folder of match folders with values.txt)
  -h, --help          this text

Everything after -- goes to tools/run_match.sh (for instance --realtime off,
--kick-trace, --base-no-coach, or its own -- server options). Environment as
for run_match.sh. Before the first match the series builds what it needs
once, as run_match.sh would (configuring BUILD_ROOT/release, default build/,
on a fresh clone; JOBS build jobs, default every core), and finds or builds
the server and the base team once (SERVER, BASE_TEAM, PEERS_DIR,
SOCCER_PEERS); the matches then build nothing.

Figures per match, for our team: goals for and against, the goal difference,
shots, cycles at the ball in the opponents' shooting zone, the forwards' mean
distance behind the opponents' offside line while we have the ball, the
goalkeeper's share between ball and goal, cycles below 3000 stamina (all
players), the opponents' shots, the referee's calls against us (fouls, back
passes, free-kick faults, catch faults), the goals we conceded after one of
them, the legal catches our goalkeeper let go, the drop balls after our own
restarts (a restart we did not take in time), the catch faults alone (a
catch outside the penalty area, or the held ball leaving it) and our
goalkeeper's dashes while he held the ball after a catch. The summary's last
line gives the means. A match that left no report, or in
which no team has our name, is listed and left out of the figures.

Exit status: 0 when every match left a report; 1 when one did not; 2 for a
usage error.
EOF
}

die_usage() { echo "run_series: $*" >&2; echo "run_series: see --help" >&2; exit 2; }

absolute() { case $1 in /*) printf '%s\n' "$1" ;; *) printf '%s\n' "$PWD/$1" ;; esac; }

# The summary of every match folder under $1 (sorted by name) that holds a
# values.txt. Our team is the one named $2.
summarize() {
  local dir=$1 team=$2 m
  if ! compgen -G "$dir/*/values.txt" > /dev/null && ! compgen -G "$dir/*/game.rcg" > /dev/null; then
    echo "no match folder in $dir"
    return 0
  fi
  for m in "$dir"/*/; do
    m=${m%/}
    [ -f "$m/values.txt" ] || [ -f "$m/summary.txt" ] || [ -f "$m/game.rcg" ] || continue
    if [ -f "$m/values.txt" ]; then
      printf 'match %s\n' "${m##*/}"
      cat "$m/values.txt"
    else
      printf 'match %s\nmissing 1\n' "${m##*/}"
    fi
  done | awk -v team="$team" '
    function v(key) { return (key in val) ? val[key] : "" }
    function flush(   us, them, gf, ga, fig) {
      if (name == "") return
      if (missing || v("team.l.name") == "") { bad[++nbad] = name; why[nbad] = "no report"; return }
      us = (v("team.l.name") == team) ? "l" : (v("team.r.name") == team) ? "r" : ""
      if (us == "") { bad[++nbad] = name; why[nbad] = "no team named " team; return }
      them = (us == "l") ? "r" : "l"
      gf = v("team." us ".goals") + 0; ga = v("team." them ".goals") + 0
      n++
      d[n] = gf - ga
      if (gf > ga) w++; else if (gf == ga) dr++; else lo++
      line[n] = sprintf("%-10s %-4s %5d %4d %4d %6s %6s %7s %7s %7s %6s %5s %8s %6s %5s %7s %9s", name, us, gf, ga,
                        gf - ga,
                        show("team." us ".shots", 0), show("team." us ".shooting_zone_cycles", 1),
                        show("team." us ".forwards_offside_gap", 2), show("team." us ".keeper_in_triangle", 3),
                        show("team." us ".low_stamina_cycles", 4), show("team." them ".shots", 5),
                        show("team." us ".offences", 6), show("team." us ".goals_after_offence", 7),
                        show("team." us ".catches_refused", 8), show("team." us ".drop_balls_after_restarts", 9),
                        show("team." us ".catch_faults", 10), show("team." us ".keeper_holding_dashes", 11))
    }
    # The value as printed, adding it to the sums of column c.
    function show(key, c,   x) {
      x = v(key)
      if (x == "") return "-"
      sum[c] += x; cnt[c]++
      return x
    }
    $1 == "match" { flush(); delete val; name = $2; missing = 0; next }
    $1 == "missing" { missing = 1; next }
    { val[$1] = $2 }
    END {
      flush()
      printf "%-10s %-4s %5s %4s %4s %6s %6s %7s %7s %7s %6s %5s %8s %6s %5s %7s %9s\n", "match", "side", "for", "agst",
             "diff", "shots", "zone", "fwd-gap", "keeper", "stam<3k", "theirs", "calls", "off-goal", "let-go", "drops",
             "c-fault", "hold-dash"
      for (i = 1; i <= n; i++) print line[i]
      for (i = 1; i <= nbad; i++) printf "%-10s %s\n", bad[i], why[i]
      if (n == 0) { print "no match with a report"; exit }
      mean = 0
      for (i = 1; i <= n; i++) mean += d[i]
      mean /= n
      ss = 0
      for (i = 1; i <= n; i++) ss += (d[i] - mean) ^ 2
      spread = n > 1 ? sqrt(ss / (n - 1)) : 0
      for (c = 0; c <= 11; c++) avg[c] = cnt[c] ? sprintf("%.2f", sum[c] / cnt[c]) : "-"
      printf "%-10s %-4s %5s %4s %4s %6s %6s %7s %7s %7s %6s %5s %8s %6s %5s %7s %9s\n", "mean", "", "", "", "", avg[0],
             avg[1], avg[2], avg[3], avg[4], avg[5], avg[6], avg[7], avg[8], avg[9], avg[10], avg[11]
      printf "matches %d: won %d, drawn %d, lost %d; goal difference mean %.2f, spread %.2f\n",
             n, w + 0, dr + 0, lo + 0, mean, spread
    }'
}

program=player matches=6 parallel="" out="" first=l half_cycles=3000 data="" summary_only="" team=Alpha
runner_opts=()
while [ $# -gt 0 ]; do
  case $1 in
    -h|--help) usage; exit 0 ;;
    --) shift; runner_opts=("$@"); break ;;
  esac
  [ $# -ge 2 ] || die_usage "option $1 needs a value"
  case $1 in
    --program) program=$2 ;;
    --matches) matches=$2 ;;
    --parallel) parallel=$2 ;;
    --out) out=$2 ;;
    --first-side) first=$2 ;;
    --half-cycles) half_cycles=$2 ;;
    --data) data=$2 ;;
    --summary) summary_only=$2 ;;
    --team) team=$2 ;;
    *) die_usage "unknown option $1" ;;
  esac
  shift 2
done

[[ $team =~ ^[A-Za-z0-9_-]{1,15}$ ]] || die_usage "team name '$team': 1 to 15 letters, digits, - or _"
[ "$team" != Base ] || die_usage "Base names the base team; give our team another name"
if [ -n "$summary_only" ]; then
  [ -d "$summary_only" ] || die_usage "no folder $summary_only"
  summarize "$summary_only" "$team"
  exit 0
fi

is_count() { [[ $1 =~ ^[0-9]+$ ]] && [ "$1" -ge "$2" ] && [ "$1" -le "$3" ]; }
case $program in player|player_alt) ;; *) die_usage "--program takes player or player_alt" ;; esac
is_count "$matches" 1 1000 || die_usage "--matches takes 1 to 1000"
[ -n "$parallel" ] || parallel=$(( $(nproc) / 4 > 0 ? $(nproc) / 4 : 1 ))
is_count "$parallel" 1 64 || die_usage "--parallel takes 1 to 64"
case $first in l|r) ;; *) die_usage "--first-side takes l or r" ;; esac
is_count "$half_cycles" 10 100000 && [ $((half_cycles % 10)) -eq 0 ] ||
  die_usage "--half-cycles takes a multiple of 10 from 10 to 100000 (the server counts seconds)"
if [ -n "$data" ]; then
  [ -f "$data/player.conf" ] || die_usage "no player.conf in $data"
  data=$(cd "$data" && pwd)
fi

build_root=$(absolute "${BUILD_ROOT:-$repo/build}")
[ -n "$out" ] || out="$build_root/series/$(date +%Y%m%d-%H%M%S)"
out=$(absolute "$out")
mkdir -p "$out"

# The programs, the server and the base team are built once here, as the
# match runner would build them, not by each match at the same time.
export BUILD_ROOT=$build_root JOBS=${JOBS:-$(nproc)}
binary=$("$repo/tools/match/build_target.sh" release "$program") ||
  { echo "run_series: building $program failed (lines above)" >&2; exit 1; }
if [ -z "${MATCH_REPORT:-}" ]; then
  MATCH_REPORT=$("$repo/tools/match/build_target.sh" release match_report tools/match_report/match_report) ||
    { echo "run_series: building the match report failed (lines above)" >&2; exit 1; }
fi
export MATCH_REPORT
peer_status=0
paths=$("$repo/tools/match/peer_programs.sh" --base) || peer_status=$?
if [ "$peer_status" -ne 0 ]; then
  echo "run_series: no series without the server and the base team (lines above)" >&2
  exit "$peer_status"
fi
SERVER=$(sed -n 's/^SERVER=//p' <<< "$paths")
BASE_TEAM=$(sed -n 's/^BASE_TEAM=//p' <<< "$paths")
export SERVER BASE_TEAM

# With other data the runner works from a folder whose data/ is that data and
# whose tools/ is this checkout's: the players read their files from data/.
runner=$repo/tools/run_match.sh
if [ -n "$data" ]; then
  stage=$out/.checkout
  mkdir -p "$stage"
  ln -sfn "$repo/tools" "$stage/tools"
  ln -sfn "$data" "$stage/data"
  runner=$stage/tools/run_match.sh
fi

play() {  # number side
  local k=$1 side=$2 dir teams
  dir=$(printf '%s/%02d-%s' "$out" "$k" "$side")
  if [ "$side" = l ]; then teams=(--left "$program" --left-binary "$binary" --left-name "$team" --right base)
  else teams=(--left base --right "$program" --right-binary "$binary" --right-name "$team"); fi
  "$runner" "${teams[@]}" --half-cycles "$half_cycles" --port $((6000 + 10 * k)) --out "$dir" \
    "${runner_opts[@]}" > "$out/$(printf '%02d-%s' "$k" "$side").log" 2>&1 || true
  echo "match $k ($side): $(tail -n 1 "$out/$(printf '%02d-%s' "$k" "$side").log")"
}

running=0
for k in $(seq 1 "$matches"); do
  if [ $(( (k - 1) % 2 )) -eq 0 ]; then side=$first; elif [ "$first" = l ]; then side=r; else side=l; fi
  if [ "$running" -ge "$parallel" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  play "$k" "$side" &
  running=$((running + 1))
done
wait

summarize "$out" "$team"
for k in $(seq 1 "$matches"); do
  ls "$out"/"$(printf '%02d' "$k")"-?/values.txt > /dev/null 2>&1 || exit 1
done
exit 0
