#!/usr/bin/env bash
# Sets up a fresh Debian/Ubuntu machine for the build (apt-get, only what is
# missing), builds the normal (g++) and the sanitizer (clang, AddressSanitizer
# and UndefinedBehaviorSanitizer, libFuzzer) configurations, runs every test
# in both and fuzzes each fuzz target for a bounded time.
#
# Environment: JOBS (parallel jobs, default: all cores), FUZZ_SECONDS (time
# per fuzz target, default 60), BUILD_ROOT (default: build/ in the checkout).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"

"$here/tools/ensure_packages.sh" g++ cmake ninja-build libgtest-dev libgmock-dev libbenchmark-dev \
  clang libclang-rt-14-dev

jobs=${JOBS:-$(nproc)}
root=${BUILD_ROOT:-$here/build}
fuzz_seconds=${FUZZ_SECONDS:-60}

echo "== normal configuration (g++)"
cmake -S . -B "$root/release" -G Ninja -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=Release
cmake --build "$root/release" -j "$jobs"
ctest --test-dir "$root/release" --output-on-failure -j "$jobs"

echo "== sanitizer configuration (clang, ASan + UBSan)"
cmake -S . -B "$root/sanitize" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="-O1 -gline-tables-only" \
  -DPLAYER_SANITIZE=ON -DPLAYER_BENCH=OFF
cmake --build "$root/sanitize" -j "$jobs"
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ctest --test-dir "$root/sanitize" --output-on-failure -j "$jobs"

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
