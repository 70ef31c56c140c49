#!/usr/bin/env bash
# Configures and builds the Release tree in build/. Used by run.sh and test.sh.
#   scripts/build.sh [--sanitize] [cmake --build options...]
# --sanitize builds the same code with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ (no benchmarks); scripts/test-sanitize.sh runs its suite.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build
config=(-DCMAKE_BUILD_TYPE=Release)
if [ "${1:-}" = "--sanitize" ]; then
  shift
  dir=build-asan
  config=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPIDER_SANITIZE=ON)
fi
# CI's stages run side by side and several build the same tree: one configure and build of it at a time.
mkdir -p "$dir"
exec 9>"$dir/.build-lock"
flock 9
cmake -S . -B "$dir" "${config[@]}" >/dev/null
cmake --build "$dir" --parallel "$(scripts/jobs.sh)" "$@"
