#!/usr/bin/env bash
# CI stage: the arm64 cross build, then its whole suite under qemu. Each takes its own time, printed here and
# left in ci-logs/arm64.summary for the run's closing report.
set -uo pipefail
cd "$(dirname "$0")/.."
summary=${CI_LOGS:-ci-logs}/arm64.summary
verdict() { [ "$1" -eq 0 ] && echo passed || echo FAILED; }

started=$SECONDS
# The tests stage built build/ (the x86-64 side of the replays); the screens stage may be using it now.
SPIDER_NATIVE_BUILT=1 scripts/build-arm64.sh
build_status=$? build_seconds=$((SECONDS - started))

test_status=1 test_seconds=0
if [ "$build_status" -eq 0 ]; then
  started=$SECONDS
  scripts/test-arm64.sh
  test_status=$? test_seconds=$((SECONDS - started))
fi

mkdir -p "$(dirname "$summary")"
{
  echo "arm64 build: $build_seconds s, $(verdict "$build_status")"
  if [ "$build_status" -eq 0 ]; then echo "arm64 tests under qemu: $test_seconds s, $(verdict "$test_status")"
  else echo "arm64 tests under qemu: not run, the build failed"; fi
} | tee "$summary"
[ "$build_status" -eq 0 ] && [ "$test_status" -eq 0 ]
