#!/usr/bin/env bash
# Runs the whole test suite of the arm64 build (scripts/build-arm64.sh) under qemu: every test of the x86-64
# build, one process per test case as there, and the replays whose dumps must hash as the x86-64 game's do.
# Fails when a test fails, when no test ran, or when a test of the x86-64 build is missing here without
# a reason in the list below.
# Usage: scripts/test-arm64.sh [ctest options...]   (options such as -R run part of the suite, unchecked)
set -uo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
build=${SPIDER_ARM64_BUILD:-build-arm64}
native=build
qemu=${SPIDER_QEMU:-qemu-aarch64-static}

# Tests that cannot run under qemu, by name, each with the reason. None today: user-mode qemu runs the
# offscreen renderer, SDL's dummy audio driver and the navigation bake's worker thread as they run natively.
declare -A cannot_run=()

if ! command -v "$qemu" >/dev/null; then
  echo "test-arm64: $qemu not found: install the Debian package qemu-user-static (apt-get install qemu-user-static)" >&2
  exit 1
fi
if [ ! -f "$build/CTestTestfile.cmake" ]; then
  echo "test-arm64: no arm64 build in $build/: make one with scripts/build-arm64.sh" >&2
  exit 1
fi

# Test names, with the parameters that GoogleTest prints as raw bytes (pointers among them, which differ
# from build to build) reduced to their size.
test_names() {
  ctest --test-dir "$1" -N 2>/dev/null | sed -n 's/^ *Test *#[0-9]*: //p' |
    sed -E 's/  # GetParam\(\) = .*//; s/([0-9]+-byte object) <[^>]*>?/\1/g' | sort
}

exclude=""
if [ ${#cannot_run[@]} -eq 0 ]; then
  echo "test-arm64: every test runs under qemu"
else
  for name in "${!cannot_run[@]}"; do
    echo "test-arm64: skipped under qemu: $name: ${cannot_run[$name]}"
    exclude+="${exclude:+|}^${name//./\\.}\$"
  done
fi

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
log=$(mktemp)
trap 'rm -f "$log"' EXIT
ctest --test-dir "$build" --output-on-failure --parallel "$(scripts/jobs.sh)" ${exclude:+-E "$exclude"} "$@" |
  tee "$log"
status=${PIPESTATUS[0]}

ran=$(sed -n 's/.* tests failed out of \([0-9]*\)$/\1/p' "$log" | tail -n 1)
if [ "${ran:-0}" -eq 0 ]; then
  echo "test-arm64: no test ran in $build/" >&2
  exit 1
fi

# The arm64 suite must hold every test of the x86-64 one; only a whole run can tell.
if [ $# -eq 0 ]; then
  if [ ! -f "$native/CTestTestfile.cmake" ]; then
    echo "test-arm64: no x86-64 build in $native/ to compare the test lists with: scripts/build.sh makes one" >&2
    status=1
  else
    missing=$(comm -23 <(test_names "$native") <(test_names "$build"))
    for name in "${!cannot_run[@]}"; do missing=$(grep -vxF "$name" <<<"$missing"); done
    if [ -n "$missing" ]; then
      echo "test-arm64: tests of the x86-64 build that the arm64 build lacks:" >&2
      sed 's/^/  /' <<<"$missing" >&2
      status=1
    else
      echo "test-arm64: the arm64 suite holds all $(test_names "$native" | wc -l) tests of the x86-64 build"
    fi
  fi
fi

echo "arm64 tests under qemu: $((SECONDS - started)) s"
exit "$status"
