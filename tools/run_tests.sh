#!/usr/bin/env bash
# Sets up a fresh Debian/Ubuntu machine for the build (apt-get, only what is
# missing), builds the real simulation server once (for the self-match),
# builds the normal (g++) and the sanitizer (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, libFuzzer) configurations, runs every test in
# both -- among them a self-match on the real server, whose figures are
# printed -- and fuzzes each fuzz target for a bounded time.
#
# Environment: JOBS (parallel jobs, default: all cores), FUZZ_SECONDS (time
# per fuzz target, default 60), BUILD_ROOT (default: build/ in the checkout),
# SOCCER_PEERS (where the server is built and kept, default BUILD_ROOT/peers),
# PEERS_DIR (the server's sources, default ../shared/peers beside the checkout).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"

"$here/tools/ensure_packages.sh" g++ cmake ninja-build libgtest-dev libgmock-dev libbenchmark-dev \
  clang libclang-rt-14-dev

jobs=${JOBS:-$(nproc)}
root=${BUILD_ROOT:-$here/build}
mkdir -p "$root"
root=$(cd "$root" && pwd)
fuzz_seconds=${FUZZ_SECONDS:-60}
peers_prefix=${SOCCER_PEERS:-$root/peers}

echo "== real simulation server (for the self-match)"
if peers=$("$here/tools/match/find_peers.sh"); then
  JOBS=$jobs "$peers/build.sh" --server-only "$peers_prefix"
else
  echo "the real server's sources are absent (../shared/peers beside the checkout): the self-match is skipped"
fi

# The self-match leaves its summary and report beside its logs.
print_self_match() {
  local dir="$root/$1/self_match"
  [ -f "$dir/summary.txt" ] || return 0
  echo "-- self-match ($1): $dir"
  cat "$dir/summary.txt"
  [ -f "$dir/report.txt" ] && cat "$dir/report.txt"
  return 0
}

echo "== normal configuration (g++)"
tools/match/build_config.sh release "$root/release" -DPLAYER_PEERS_PREFIX="$peers_prefix"
cmake --build "$root/release" -j "$jobs"
ctest --test-dir "$root/release" --output-on-failure -j "$jobs"
print_self_match release

echo "== sanitizer configuration (clang, ASan + UBSan)"
tools/match/build_config.sh sanitize "$root/sanitize" -DPLAYER_PEERS_PREFIX="$peers_prefix"
cmake --build "$root/sanitize" -j "$jobs"
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ctest --test-dir "$root/sanitize" --output-on-failure -j "$jobs"
print_self_match sanitize

echo "== bounded fuzzing (${fuzz_seconds}s per target)"
shopt -s nullglob
for fuzzer in "$root"/sanitize/fuzz/*_fuzz; do
  name=$(basename "$fuzzer" _fuzz)
  work=$(mktemp -d)
  cp -r "fuzz/corpus/$name/." "$work/"
  echo "-- $name"
  "$fuzzer" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "$work" 2>&1 | tail -n 15
  rm -rf "$work"
done

echo "all tests passed"
