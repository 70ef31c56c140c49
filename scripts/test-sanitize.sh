#!/usr/bin/env bash
# The whole suite under AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer (build-asan/): any
# report fails its test. --soak MINUTES then runs the soak (scripts/soak.sh) on the same build; CI does both.
#   scripts/test-sanitize.sh [--soak MINUTES] [ctest options...]
set -uo pipefail
cd "$(dirname "$0")/.."
soak_minutes=""
if [ "${1:-}" = "--soak" ]; then
  soak_minutes=$2
  shift 2
fi
scripts/install-deps.sh || exit 1
scripts/build.sh --sanitize || exit 1
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --test-dir build-asan --output-on-failure --parallel "$(scripts/jobs.sh)" "$@"
suite=$?
soak=0
if [ -n "$soak_minutes" ]; then
  scripts/soak.sh "$soak_minutes" --build build-asan
  soak=$?
fi
[ "$suite" -eq 0 ] && [ "$soak" -eq 0 ]
