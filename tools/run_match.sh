#!/usr/bin/env bash
# Plays one match on the real simulation server and prints the score last.
# Run with --help for the options.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
self="$repo/tools/run_match.sh"

usage() {
  cat <<'EOF'
Plays one match on the real simulation server: starts the server, the left
team, then the right team, waits for time_over, ends every process it started
(by its id), measures each team's CPU time, prints the match report and
prints the score last.

  tools/run_match.sh [options] [-- server options...]

Teams:
  --left KIND, --right KIND   player | player_alt | player-asan | player_alt-asan | base
                              (default: player against base). The -asan kinds
                              are the sanitizer build; base is the base team.
  --left-name NAME, --right-name NAME
                              team names (default Alpha and Beta; Base for the base team)
  --left-binary PATH, --right-binary PATH
                              run this player program for our team on that side
                              instead of finding or building one
  --team-list FILE            opponent team list for our players (their option
                              theirteamlist_file; default: the one in data/)
  --kick-trace                our players trace their kicks (option -kick_trace, the
                              traces kicks-TEAM-N.txt in the output folder) and the
                              report measures how well the ball went where they aimed
  --record                    each of our players writes its own recording for the
                              offline replay (option -record) into the output folder,
                              l-N.rec and r-N.rec, compressed with gzip after the match
                              (tools/replay/README.md)
  --realtime on|off|auto      our players' real-time threads (option -realtime).
                              auto (default): off when this machine has fewer than
                              4 cores, where 22 real-time players can starve the server;
                              off also serves on a machine busy with other work
  --silence-limit S           seconds without a message from the server before one of
                              our players takes it as gone (option -silence_limit;
                              default 10, longer than a busy machine's stalls)
  --base-no-coach             the base team plays without its online coach (its start
                              script's -C); by default the coach runs, as the start
                              script has it, on the server's online-coach port (P+2),
                              and gives the base team its faster player types
Match:
  --half-cycles N             cycles per half (default 3000; the server is given
                              seconds, N/10)
  --halves N                  number of halves (default 2; no extra time, no penalties)
  --port P                    player port; the trainer gets P+1, the coach P+2
                              (default 6000)
  --out DIR                   output folder (default build/matches/DATE-PORT)
  --timeout S                 give up when time_over has not come after S seconds
                              (default: twice the match time plus two minutes)
  --server-opt OPT            one more server option (server::NAME=VALUE), repeatable;
                              everything after -- is passed to the server as well,
                              after the runner's own options, so it wins
  --on-host                   run on this machine's network instead of a private
                              network namespace (needed when namespaces are refused)
  -h, --help                  this text

Environment: PLAYER_ARGS (further options for each of our players),
PLAYER_BINARY (a built player program for each side of ours that has no
--left-binary/--right-binary), BUILD_ROOT (default build/ in the checkout),
JOBS (build jobs, default every core), PEERS_DIR (the folder holding the server's
sources and build.sh; default ../shared/peers beside the checkout), SOCCER_PEERS
(where the server is built and cached, as build.sh takes it), SERVER and
BASE_TEAM (a built server program and base team folder to use instead),
MATCH_REPORT (the match report program, or 'none'; default: built here).

As root the whole match runs in a private network namespace whose only
interface is the loopback; otherwise in a user namespace with a private
network where the system allows one; else it refuses unless --on-host is given.
Several matches can run at once (each in its own namespace, or with distinct
--port values on the host).

The output folder holds game.rcg and game.rcl (the server's game and text
logs), server.out, each of our players' standard output and error streams
(l-N.out, l-N.err, r-N...; the runner gives our players -show_errors on, so
that their error streams name the commands the server did not count), the
base team's output (l-base.out or r-base.out),
cpu.txt (CPU per player-cycle of each team, 'key value' lines), with --record
each of our players' recording (l-N.rec.gz, r-N.rec.gz), and, when the
match report tool is built, report.txt, values.txt and match.svg.

Exit status: 0 for a sound match; 1 when the match did not reach time_over, a
player ended before time_over (it says when its server fell silent), died of a
signal or ended with an error status, printed a sanitizer report, or did not end
by itself within 10 s of the server stopping (when the match did not reach
time_over: within its silence limit and then 10 s); 2 for a
usage error; 77 when no match can be played here: the server is neither
built nor buildable (its sources are absent), or no private network namespace
can be had and --on-host was not given.
EOF
}

die_usage() { echo "run_match: $*" >&2; echo "run_match: see --help" >&2; exit 2; }

absolute() {  # a path made absolute from the caller's directory
  case $1 in /*) printf '%s\n' "$1" ;; *) printf '%s\n' "$PWD/$1" ;; esac
}

# ---------------------------------------------------------------------------
# Inside the namespace: the match itself.
# ---------------------------------------------------------------------------
if [ "${1:-}" = --inner ]; then
  shift
  # Settings come from the outer run through the environment (RM_*).
  out=$RM_OUT
  port=$RM_PORT
  # The exit status of a player that ended because its server fell silent
  # before time_over (tests/runtime check the player's side of it).
  silent_status=3
  server_pid=""
  declare -a our_pids=() base_pids=() coach_pids=() starters=()
  declare -A label=() side_of=() ticks=() errfile=() ended_by_us=() started_at=()
  failures=()

  # A pause without a process of its own: the runner polls often, and on
  # some machines every process started costs milliseconds of CPU time.
  exec {pause_fd}<> <(:)
  pause() { read -r -t "$1" -u "$pause_fd" _ || true; }

  # What the runner says is also kept in the output folder (runner.log), so
  # that whatever follows the match can see how far it has come.
  log() { printf '%s\n' "$*" | tee -a "$out/runner.log"; }
  fail() { failures+=("$*"); log "FAIL: $*"; }

  # utime + stime of a process in clock ticks into ticks[pid]; false when gone.
  sample() {
    local pid=$1 line
    { read -r line < "/proc/$pid/stat"; } 2>/dev/null || return 1
    line=${line##*) }
    # shellcheck disable=SC2086
    set -- $line
    ticks[$pid]=$(( ${12} + ${13} ))
  }
  # Notes when a process started, so that its id is never mistaken for a
  # later process's that got the same id.
  register() {
    local pid=$1 line
    { read -r line < "/proc/$pid/stat"; } 2>/dev/null || return 0
    line=${line##*) }
    # shellcheck disable=SC2086
    set -- $line
    started_at[$pid]=${20}
  }
  # True while the process runs (a zombie has ended) and is the one registered.
  alive() {
    local pid=$1 line
    { read -r line < "/proc/$pid/stat"; } 2>/dev/null || return 1
    line=${line##*) }
    # shellcheck disable=SC2086
    set -- $line
    case $1 in Z|X|x) return 1 ;; esac
    [ -z "${started_at[$pid]:-}" ] || [ "${started_at[$pid]}" = "${20}" ]
  }
  sample_all() {
    local pid
    for pid in "${our_pids[@]}" "${base_pids[@]}"; do sample "$pid" || true; done
  }

  # Ends the given processes by id: TERM, then KILL after two seconds.
  end_processes() {
    local pid pending=() still
    for pid in "$@"; do
      [ -n "$pid" ] && alive "$pid" && { kill -TERM "$pid" 2>/dev/null || true; pending+=("$pid"); }
    done
    for _ in 1 2 3 4 5 6 7 8 9 10; do
      still=()
      for pid in "${pending[@]}"; do alive "$pid" && still+=("$pid"); done
      [ ${#still[@]} -eq 0 ] && return 0
      pending=("${still[@]}")
      pause 0.2
    done
    for pid in "${pending[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
  }
  cleanup() {
    trap - EXIT INT TERM
    local pids=()
    [ -n "$server_pid" ] && pids+=("$server_pid")
    pids+=("${our_pids[@]}" "${base_pids[@]}" "${coach_pids[@]}" "${starters[@]}")
    end_processes "${pids[@]}"
  }
  trap cleanup EXIT
  trap 'cleanup; exit 130' INT
  trap 'cleanup; exit 143' TERM

  if [ "$RM_NAMESPACE" = 1 ]; then
    ip link set lo up || { echo "cannot bring up the loopback in the namespace" >&2; exit 1; }
  fi

  mkdir -p "$out/server"
  server_args=(
    "server::port=$port" "server::coach_port=$((port + 1))" "server::olcoach_port=$((port + 2))"
    server::auto_mode=true server::synch_mode=false server::coach=false
    "server::half_time=$RM_HALF_SECONDS" "server::nr_normal_halfs=$RM_HALVES"
    server::nr_extra_halfs=0 server::penalty_shoot_outs=false server::game_over_wait=20
    server::pen_dist_x=11
    server::game_logging=true server::text_logging=true server::game_log_version=6
    server::game_log_compression=0 server::text_log_compression=0
    server::game_log_dated=false server::text_log_dated=false
    server::game_log_fixed=true server::text_log_fixed=true
    server::game_log_fixed_name=game server::text_log_fixed_name=game
    "server::game_log_dir=$out" "server::text_log_dir=$out"
  )
  # Extra options come last, so they win.
  read -r -a extra <<< "$RM_SERVER_OPTS"
  server_args+=("${extra[@]}")
  # The server keeps its configuration files under its working directory;
  # line buffering lets the runner follow its progress.
  (cd "$out/server" && exec stdbuf -oL "$RM_SERVER" "${server_args[@]}") \
    > "$out/server.out" 2> "$out/server.err" &
  server_pid=$!
  register "$server_pid"
  label[$server_pid]=server
  for ((k = 0; k < 100; ++k)); do
    grep -q "Waiting for players" "$out/server.out" 2>/dev/null && break
    alive "$server_pid" || break
    pause 0.1
  done
  if ! grep -q "Waiting for players" "$out/server.out" 2>/dev/null; then
    echo "the server did not start; its output:" >&2
    tail -n 20 "$out/server.out" "$out/server.err" >&2 || true
    exit 1
  fi
  log "server pid $server_pid on port $port (output in $out)"

  # How many players of a team the server has taken, into $count: read in
  # this process, since it is polled many times while a team starts.
  count_connected() {
    local line
    count=0
    [ -f "$out/server.out" ] || return 0
    while IFS= read -r line; do
      [[ $line == *"player ($1 "[0-9]*") connected"* ]] && count=$((count + 1))
    done < "$out/server.out"
    return 0
  }
  # The first team to connect plays on the left: wait for all eleven.
  wait_connected() {
    local name=$1
    for ((k = 0; k < 150; ++k)); do
      count_connected "$name"
      [ "$count" -ge 11 ] && return 0
      alive "$server_pid" || return 1
      pause 0.1
    done
    count_connected "$name"
    log "only $count of 11 players of $name connected within 15 s"
  }

  start_our_team() {  # side kind binary name
    local side=$1 kind=$2 binary=$3 name=$4 number pid
    local opts=(-file player.conf -host 127.0.0.1 -port "$port" -team_name "$name")
    [ -n "$RM_TEAM_LIST" ] && opts+=(-theirteamlist_file "$RM_TEAM_LIST")
    [ "$RM_REALTIME" = off ] && opts+=(-realtime off)
    # A busy machine can stall the server for seconds; our players wait
    # longer than their own default before they take it as gone.
    opts+=(-silence_limit "$RM_SILENCE")
    [ "$RM_KICK_TRACE" = 1 ] && opts+=(-kick_trace on -kick_trace_dir "$out")
    local record=()
    # The error streams name the commands the server did not count ("Miss N
    # dashes"), which the report counts; PLAYER_ARGS, given after, may say
    # otherwise.
    opts+=(-show_errors on)
    # The option file and the weight files name their files relative to data/.
    for ((number = 1; number <= 11; ++number)); do
      local role=()
      [ "$number" -eq 1 ] && role=(-goalie on)
      [ "$RM_RECORD" = 1 ] && record=(-record "$out/$side-$number.rec")
      # PLAYER_ARGS holds several options: split into words on purpose.
      # shellcheck disable=SC2086
      (cd "$RM_REPO/data" && exec "$binary" "${opts[@]}" -UNum "$number" "${role[@]}" "${record[@]}" ${PLAYER_ARGS:-}) \
        > "$out/$side-$number.out" 2> "$out/$side-$number.err" &
      pid=$!
      our_pids+=("$pid")
      register "$pid"
      label[$pid]="$name $number ($kind)"
      side_of[$pid]=$side
      errfile[$pid]="$out/$side-$number.err"
      # The server hands out uniform numbers in the order of connection:
      # the next player starts only once this one has its number.
      for ((k = 0; k < 100; ++k)); do
        count_connected "$name"
        [ "$count" -ge "$number" ] && break
        alive "$pid" || break
        pause 0.05
      done
    done
    log "started $name ($kind, $binary) on the $side side"
    wait_connected "$name"
  }

  # True when the process's command line gives "-p PORT": the base team's
  # coach is started with the server's online-coach port, its players with
  # the players' port.
  has_port_arg() {
    local pid=$1 want=$2 arg previous=""
    while IFS= read -r -d '' arg; do
      [ "$previous" = -p ] && [ "$arg" = "$want" ] && return 0
      previous=$arg
    done < "/proc/$pid/cmdline" 2>/dev/null
    return 1
  }

  start_base_team() {  # side name
    local side=$1 name=$2
    local sid_file="$out/$side-base.sid" sid="" pid starter coach_opts=(-P "$((port + 2))")
    # Its start script runs the online coach by default (it changes the
    # players' types); -C leaves it out.
    [ "$RM_BASE_COACH" = 1 ] || coach_opts=(-C)
    # Its own session, so that its players can be found by their group once
    # its start script has ended; the script writes the session's id first.
    (cd "$RM_BASE_TEAM" &&
      exec setsid bash -c 'echo $$ > "$1"; shift; exec ./start.sh "$@"' start "$sid_file" \
        -h 127.0.0.1 -p "$port" -t "$name" "${coach_opts[@]}") > "$out/$side-base.out" 2>&1 &
    starter=$!
    register "$starter"
    starters+=("$starter")
    for ((k = 0; k < 50; ++k)); do [ -s "$sid_file" ] && break; pause 0.1; done
    sid=$(cat "$sid_file" 2>/dev/null || true)
    rm -f "$sid_file"
    wait_connected "$name"
    # The start script ends once it has started every player.
    for ((k = 0; k < 100; ++k)); do alive "$starter" || break; pause 0.1; done
    wait "$starter" 2>/dev/null || true
    # The team's programs are the processes of its group that the start
    # script started, not what they start themselves. A process the script
    # forked for a player or the coach runs the script's own command line
    # until it starts the program: wait for that.
    local members=() stat line tries
    local -A parent=()
    for ((tries = 0; tries < 50 && ${#sid}; ++tries)); do
      members=()
      parent=()
      local forked=0
      for stat in /proc/[0-9]*/stat; do
        { read -r line < "$stat"; } 2>/dev/null || continue
        pid=${line%% *}
        line=${line##*) }
        # shellcheck disable=SC2086
        set -- $line
        [ "$3" = "$sid" ] && [ "$pid" != "$sid" ] || continue
        members+=("$pid")
        parent[$pid]=$2
        grep -qaz 'start\.sh$' "/proc/$pid/cmdline" 2>/dev/null && forked=1
      done
      [ "$forked" = 0 ] && break
      pause 0.1
    done
    for pid in "${members[@]}"; do
      [ -z "${parent[${parent[$pid]}]:-}" ] || continue
      register "$pid"
      if has_port_arg "$pid" "$((port + 2))"; then
        # The coach must end by itself like the players, but its CPU time
        # is no player's.
        coach_pids+=("$pid")
        label[$pid]="$name (base team's coach) pid $pid"
        continue
      fi
      base_pids+=("$pid")
      label[$pid]="$name (base team) pid $pid"
      side_of[$pid]=$side
    done
    local with="without its coach"
    [ ${#coach_pids[@]} -gt 0 ] && with="and its coach"
    log "started $name (base team, ${#base_pids[@]} player processes $with) on the $side side"
  }

  for side in l r; do
    if [ "$side" = l ]; then kind=$RM_LEFT_KIND bin=$RM_LEFT_BINARY name=$RM_LEFT_NAME
    else kind=$RM_RIGHT_KIND bin=$RM_RIGHT_BINARY name=$RM_RIGHT_NAME; fi
    if [ "$kind" = base ]; then start_base_team "$side" "$name"; else start_our_team "$side" "$kind" "$bin" "$name"; fi
  done

  # Follow the match: sample every player's CPU time each second, so that a
  # player that leaves right at time_over still has a figure.
  time_over_cycle=""
  deadline=$((SECONDS + RM_TIMEOUT))
  while :; do
    sample_all
    line=$(grep -m1 -a '(referee time_over)' "$out/game.rcl" 2>/dev/null || true)
    if [ -n "$line" ]; then
      sample_all
      time_over_cycle=${line%%,*}
      break
    fi
    alive "$server_pid" || break
    [ "$SECONDS" -ge "$deadline" ] && break
    pause 1
  done

  if [ -n "$time_over_cycle" ]; then
    # The base team's players leave at time_over by themselves; ours stay
    # until the server falls silent. Looked at before the line is written,
    # which whatever follows the runner may wait for.
    early=()
    for pid in "${our_pids[@]}"; do alive "$pid" || early+=("$pid"); done
    log "time_over at cycle $time_over_cycle"
    for pid in "${early[@]}"; do fail "${label[$pid]} ended before time_over"; done
    # The server ends by itself shortly after time_over in auto mode.
    for ((k = 0; k < 300; ++k)); do alive "$server_pid" || break; pause 0.1; done
    if alive "$server_pid"; then
      log "the server did not end within 30 s of time_over; ending it"
      end_processes "$server_pid"
    fi
  else
    if alive "$server_pid"; then
      fail "the match did not reach time_over within $RM_TIMEOUT s"
      end_processes "$server_pid"
    else
      fail "the server ended before time_over"
    fi
  fi
  wait "$server_pid" 2>/dev/null || true

  # Every player must end by itself within 10 s of the server stopping; one
  # that has not seen time_over waits out its silence limit first. A
  # sanitizer player on a busy machine has taken 5.5 s to end, so the bound
  # leaves room beyond that.
  grace=10
  [ -n "$time_over_cycle" ] || grace=$((RM_SILENCE + grace))
  for ((k = 0; k < grace * 10; ++k)); do
    any=0
    for pid in "${our_pids[@]}" "${base_pids[@]}" "${coach_pids[@]}"; do alive "$pid" && { any=1; break; }; done
    [ "$any" = 0 ] && break
    pause 0.1
  done
  late=()
  for pid in "${our_pids[@]}" "${base_pids[@]}" "${coach_pids[@]}"; do
    if alive "$pid"; then
      fail "${label[$pid]} did not end by itself within $grace s of the server stopping"
      late+=("$pid")
      ended_by_us[$pid]=1
    fi
  done
  [ ${#late[@]} -gt 0 ] && end_processes "${late[@]}"

  # How our players ended.
  for pid in "${our_pids[@]}"; do
    rc=0
    wait "$pid" 2>/dev/null || rc=$?
    err=${errfile[$pid]}
    if [ -n "${ended_by_us[$pid]:-}" ]; then
      :  # already reported: its status says how the runner ended it
    elif [ "$rc" = "$silent_status" ]; then
      fail "${label[$pid]} ended because its server fell silent for $RM_SILENCE s (status $rc)"
    elif [ "$rc" -gt 128 ]; then
      fail "${label[$pid]} died of signal $(kill -l $((rc - 128)) 2>/dev/null || echo $((rc - 128)))"
    elif [ "$rc" -ne 0 ]; then
      fail "${label[$pid]} ended with status $rc"
    fi
    if grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: UndefinedBehaviorSanitizer' "$err" 2>/dev/null; then
      fail "${label[$pid]} printed a sanitizer report (see $err)"
    fi
  done
  # Every player has ended and closed its recording.
  if [ "$RM_RECORD" = 1 ]; then
    for rec in "$out"/[lr]-*.rec; do
      [ -f "$rec" ] || continue
      gzip -f "$rec" || fail "cannot compress $rec"
    done
  fi

  # Error replies of the server, as each player names them when it ends.
  grep -H 'server errors:' "$out"/[lr]-*.err 2>/dev/null | sed "s|^$out/||" || true

  # CPU per player-cycle of each team, over the cycles played.
  cycles=${time_over_cycle:-0}
  tck=$(getconf CLK_TCK)
  {
    for side in l r; do
      if [ "$side" = l ]; then name=$RM_LEFT_NAME kind=$RM_LEFT_KIND; else name=$RM_RIGHT_NAME kind=$RM_RIGHT_KIND; fi
      n=0 total=0
      for pid in "${our_pids[@]}" "${base_pids[@]}"; do
        [ "${side_of[$pid]}" = "$side" ] || continue
        n=$((n + 1))
        total=$((total + ${ticks[$pid]:-0}))
      done
      echo "cpu.$side.name $name"
      echo "cpu.$side.kind $kind"
      echo "cpu.$side.players $n"
      echo "cpu.$side.cycles $cycles"
      awk -v s="$side" -v t="$total" -v hz="$tck" -v n="$n" -v c="$cycles" 'BEGIN {
        ms = t * 1000 / hz
        printf "cpu.%s.ms_total %.0f\n", s, ms
        printf "cpu.%s.ms_per_player_cycle %.4f\n", s, (n > 0 && c > 0) ? ms / (n * c) : 0
      }'
    done
  } > "$out/cpu.txt"

  if [ -n "$RM_MATCH_REPORT" ] && [ -f "$out/game.rcg" ]; then
    traces=()
    [ "$RM_ERRORS_SHOWN" = 1 ] && traces+=(--player-errors "$out")
    [ "$RM_KICK_TRACE" = 1 ] && traces+=(--kick-trace "$out")
    "$RM_MATCH_REPORT" "$out/game.rcg" "$out/game.rcl" --cpu "$out/cpu.txt" --svg "$out/match.svg" "${traces[@]}" \
      > "$out/report.txt" 2> "$out/report.err" || log "the match report failed: see report.err"
    "$RM_MATCH_REPORT" "$out/game.rcg" "$out/game.rcl" --cpu "$out/cpu.txt" --values "${traces[@]}" \
      > "$out/values.txt" 2>> "$out/report.err" || true
    log "report: $out/report.txt, picture: $out/match.svg"
  fi
  # The report for whoever started the match; the summary and the score
  # follow it.
  [ -s "$out/report.txt" ] && cat "$out/report.txt"

  # The summary, also kept in the output folder; the score comes last.
  {
    awk '$1 == "cpu.l.cycles" { c = $2 }
         $1 ~ /\.name$/ { split($1, k, "."); name[k[2]] = $2 }
         $1 ~ /\.kind$/ { split($1, k, "."); kind[k[2]] = $2 }
         $1 ~ /ms_per_player_cycle$/ { split($1, k, "."); ms[k[2]] = $2 }
         END { printf "CPU ms per player-cycle over %d cycles: %s (%s) %s | %s (%s) %s\n",
                 c, name["l"], kind["l"], ms["l"], name["r"], kind["r"], ms["r"] }' "$out/cpu.txt"
    if [ ${#failures[@]} -gt 0 ]; then
      echo "${#failures[@]} problem(s):"
      printf '  %s\n' "${failures[@]}"
    fi
    score=$(grep -a '^(team ' "$out/game.rcg" 2>/dev/null | tail -n 1 || true)
    if [ -n "$score" ]; then
      # (team CYCLE LEFT RIGHT GOALS_L GOALS_R)
      # shellcheck disable=SC2086
      set -- ${score//[()]/}
      echo "score: $3 $5 - $6 $4"
    else
      echo "score: none (no game log)"
    fi
  } > "$out/summary.txt"
  cat "$out/summary.txt"
  if [ ${#failures[@]} -gt 0 ]; then exit 1; fi
  exit 0
fi

# ---------------------------------------------------------------------------
# On the host: options, the programs, then the match in a namespace.
# ---------------------------------------------------------------------------
half_cycles=3000 halves=2 port=6000 out="" timeout="" realtime=auto silence=10 on_host=0 team_list="" kick_trace=0
record=0
base_coach=1
left=player right=base left_name="" right_name="" left_binary="" right_binary=""
server_opts=()
while [ $# -gt 0 ]; do
  case $1 in
    -h|--help) usage; exit 0 ;;
    --) shift; server_opts+=("$@"); break ;;
    --on-host) on_host=1; shift; continue ;;
    --kick-trace) kick_trace=1; shift; continue ;;
    --record) record=1; shift; continue ;;
    --base-no-coach) base_coach=0; shift; continue ;;
  esac
  [ $# -ge 2 ] || die_usage "option $1 needs a value"
  case $1 in
    --half-cycles) half_cycles=$2 ;;
    --halves) halves=$2 ;;
    --port) port=$2 ;;
    --out) out=$2 ;;
    --timeout) timeout=$2 ;;
    --realtime) realtime=$2 ;;
    --silence-limit) silence=$2 ;;
    --team-list) team_list=$2 ;;
    --left) left=$2 ;;
    --right) right=$2 ;;
    --left-name) left_name=$2 ;;
    --right-name) right_name=$2 ;;
    --left-binary) left_binary=$2 ;;
    --right-binary) right_binary=$2 ;;
    --server-opt) server_opts+=("$2") ;;
    *) die_usage "unknown option $1" ;;
  esac
  shift 2
done

is_count() { [[ $1 =~ ^[0-9]+$ ]] && [ "$1" -ge "$2" ] && [ "$1" -le "$3" ]; }
is_count "$half_cycles" 10 100000 && [ $((half_cycles % 10)) -eq 0 ] ||
  die_usage "--half-cycles takes a multiple of 10 from 10 to 100000 (the server counts seconds)"
is_count "$halves" 1 10 || die_usage "--halves takes 1 to 10"
is_count "$port" 1024 65533 || die_usage "--port takes 1024 to 65533 (it uses the next two too)"
[ -z "$timeout" ] || is_count "$timeout" 1 1000000 || die_usage "--timeout takes seconds"
is_count "$silence" 1 600 || die_usage "--silence-limit takes 1 to 600 seconds"
case $realtime in on|off|auto) ;; *) die_usage "--realtime takes on, off or auto" ;; esac
for kind in "$left" "$right"; do
  case $kind in player|player_alt|player-asan|player_alt-asan|base) ;; *) die_usage "unknown team kind '$kind'" ;; esac
done
[ "$left" != base ] || [ -z "$left_binary" ] ||
  die_usage "--left-binary runs our player; the left team is the base team"
[ "$right" != base ] || [ -z "$right_binary" ] ||
  die_usage "--right-binary runs our player; the right team is the base team"
name_for() { if [ "$1" = base ]; then echo Base; else echo "$2"; fi; }
left_name=${left_name:-$(name_for "$left" Alpha)}
right_name=${right_name:-$(name_for "$right" Beta)}
for name in "$left_name" "$right_name"; do
  [[ $name =~ ^[A-Za-z0-9_-]{1,15}$ ]] || die_usage "team name '$name': 1 to 15 letters, digits, - or _"
done
[ "$left_name" != "$right_name" ] || die_usage "the two teams need different names"
if [ -n "$team_list" ]; then
  [ -f "$team_list" ] || die_usage "no team list file $team_list"
  team_list=$(absolute "$team_list")
fi

if [ "$realtime" = auto ]; then
  if [ "$(nproc)" -lt 4 ]; then realtime=off; else realtime=on; fi
fi
build_root=${BUILD_ROOT:-$repo/build}
build_root=$(absolute "$build_root")
jobs=${JOBS:-$(nproc)}
[ -n "$out" ] || out="$build_root/matches/$(date +%Y%m%d-%H%M%S)-$port"
out=$(absolute "$out")
if [ -e "$out/game.rcg" ] || [ -e "$out/game.rcl" ]; then
  die_usage "$out already holds a match; give another --out"
fi
mkdir -p "$out"

# Decide where the match runs before building anything.
namespace=()
if [ "$on_host" = 1 ]; then
  :
elif [ "$(id -u)" = 0 ]; then
  namespace=(unshare --net --)
elif unshare --user --map-root-user --net true 2>/dev/null; then
  namespace=(unshare --user --map-root-user --net --)
else
  echo "run_match: not root, and this system refuses a private network namespace; the server would" >&2
  echo "run_match: listen on every interface of this machine. Give --on-host to run it so anyway." >&2
  exit 77
fi
if [ ${#namespace[@]} -gt 0 ] && ! command -v ip >/dev/null; then
  echo "run_match: the ip command (package iproute2) is needed to bring up the namespace's loopback" >&2
  exit 1
fi

# The server and the base team: given, or built once by the peers' own script.
need_base=0
if [ "$left" = base ] || [ "$right" = base ]; then need_base=1; fi
peer_flags=()
[ "$need_base" = 1 ] && peer_flags=(--base)
peer_status=0
paths=$(JOBS=$jobs "$repo/tools/match/peer_programs.sh" "${peer_flags[@]}") || peer_status=$?
if [ "$peer_status" -ne 0 ]; then
  echo "run_match: no match without the server$([ "$need_base" = 1 ] && echo " and the base team") (lines above)" >&2
  exit "$peer_status"
fi
server=$(sed -n 's/^SERVER=//p' <<< "$paths")
base_team=$(sed -n 's/^BASE_TEAM=//p' <<< "$paths")

# Our programs: given, or built in the configuration the kind names.
build_target() {  # configuration target [path in the tree] -> prints the program's path
  BUILD_ROOT=$build_root JOBS=$jobs "$repo/tools/match/build_target.sh" "$@"
}
program_for() {  # kind given-binary -> path
  local kind=$1 given=${2:-${PLAYER_BINARY:-}}
  if [ -n "$given" ]; then absolute "$given"; return; fi
  case $kind in
    player|player_alt) build_target release "$kind" ;;
    player-asan) build_target sanitize player ;;
    player_alt-asan) build_target sanitize player_alt ;;
  esac
}
left_program="" right_program=""
if [ "$left" != base ]; then left_program=$(program_for "$left" "$left_binary"); fi
if [ "$right" != base ]; then right_program=$(program_for "$right" "$right_binary"); fi
for program in "$left_program" "$right_program"; do
  [ -z "$program" ] || [ -x "$program" ] || { echo "run_match: no player program at $program" >&2; exit 1; }
done

# The match report, when this checkout has the tool.
match_report=${MATCH_REPORT:-}
if [ "$match_report" = none ]; then
  match_report=""
elif [ -z "$match_report" ] && [ -d "$repo/tools/match_report" ]; then
  match_report=$(build_target release match_report tools/match_report/match_report) || match_report=""
fi
if [ -n "$match_report" ] && [ ! -x "$match_report" ]; then
  echo "run_match: no match report program at $match_report; the match goes without a report" >&2
  match_report=""
fi

# A sanitizer build stops at its first report, so the runner sees it.
export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

match_seconds=$((halves * half_cycles / 10))
export RM_REPO=$repo RM_OUT=$out RM_PORT=$port RM_HALVES=$halves
export RM_HALF_SECONDS=$((half_cycles / 10)) RM_TIMEOUT=${timeout:-$((2 * match_seconds + 120))}
export RM_SERVER=$server RM_BASE_TEAM=$base_team RM_MATCH_REPORT=$match_report
export RM_LEFT_KIND=$left RM_LEFT_NAME=$left_name RM_LEFT_BINARY=$left_program
export RM_RIGHT_KIND=$right RM_RIGHT_NAME=$right_name RM_RIGHT_BINARY=$right_program
export RM_TEAM_LIST=$team_list RM_REALTIME=$realtime RM_SERVER_OPTS="${server_opts[*]}"
export RM_KICK_TRACE=$kick_trace RM_SILENCE=$silence RM_BASE_COACH=$base_coach RM_RECORD=$record
# Whether our players' error streams name the commands the server did not
# count: the runner asks for them (-show_errors on), unless PLAYER_ARGS says
# otherwise last. Only then does the report count them; else it prints '-'.
errors_shown=1
read -r -a player_words <<< "${PLAYER_ARGS:-}"
for ((k = 0; k + 1 < ${#player_words[@]}; ++k)); do
  if [ "${player_words[k]}" = -show_errors ]; then
    if [ "${player_words[k + 1]}" = on ]; then errors_shown=1; else errors_shown=0; fi
  fi
done
export RM_ERRORS_SHOWN=$errors_shown
if [ ${#namespace[@]} -gt 0 ]; then
  export RM_NAMESPACE=1
  echo "playing $left_name ($left) against $right_name ($right) in a private network namespace;" \
       "real-time threads $realtime"
else
  export RM_NAMESPACE=0
  echo "playing $left_name ($left) against $right_name ($right) on this machine's network," \
       "port $port; real-time threads $realtime"
fi
exec "${namespace[@]}" bash "$self" --inner
