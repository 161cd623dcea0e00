#!/usr/bin/env bash
# Configures one of the two build configurations into a folder, the same way
# for every script that builds:
#
#   tools/match/build_config.sh release|sanitize BUILD_DIR [cmake options...]
#
# release: g++, optimised. sanitize: clang with AddressSanitizer and
# UndefinedBehaviorSanitizer (and libFuzzer), no benchmarks.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
kind=${1:?release or sanitize}
dir=${2:?build folder}
shift 2
case $kind in
  release)
    exec cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=Release "$@" ;;
  sanitize)
    exec cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="-O1 -gline-tables-only" \
      -DPLAYER_SANITIZE=ON -DPLAYER_BENCH=OFF "$@" ;;
  *)
    echo "unknown configuration '$kind' (release or sanitize)" >&2
    exit 2 ;;
esac
