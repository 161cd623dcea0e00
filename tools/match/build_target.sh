#!/usr/bin/env bash
# Builds one target of one of the two build configurations, configuring the
# build folder first when it has not been, and prints the built program's
# path last; every script that needs a program of ours builds it this way:
#
#   tools/match/build_target.sh release|sanitize TARGET [PATH_IN_BUILD]
#
# PATH_IN_BUILD names the program under the build folder when it is not the
# target's name at its top (tools/match_report/match_report). Installs the
# Debian packages the configuration needs when they are missing. Everything
# but the path goes to the error stream, so that a caller can take the path
# from the standard output.
#
# Environment: BUILD_ROOT (default build/ in the checkout; the configuration
# builds into BUILD_ROOT/CONFIG), JOBS (build jobs, default every core).
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
config=${1:?release or sanitize}
target=${2:?target}
case $config in release|sanitize) ;; *) echo "build_target: unknown configuration '$config'" >&2; exit 2 ;; esac
root=${BUILD_ROOT:-$repo/build}
case $root in /*) ;; *) root=$PWD/$root ;; esac
dir=$root/$config

pkgs=(g++ cmake ninja-build libgtest-dev libgmock-dev libbenchmark-dev)
[ "$config" = sanitize ] && pkgs+=(clang libclang-rt-14-dev)
"$repo/tools/ensure_packages.sh" "${pkgs[@]}" >&2
if [ ! -f "$dir/build.ninja" ]; then
  "$repo/tools/match/build_config.sh" "$config" "$dir" >&2
fi
cmake --build "$dir" -j "${JOBS:-$(nproc)}" --target "$target" >&2
echo "$dir/${3:-$target}"
