#!/usr/bin/env bash
# Cross-builds everything (game, tests, benchmarks) for 64-bit ARM Linux into build-arm64/, with Debian's
# aarch64 toolchain against an arm64 sysroot (scripts/arm64-sysroot.sh). Installs what is missing first.
# The x86-64 build in build/ is brought up to date too: the arm64 replays are compared with it.
# Then checks the floating-point flags and that no fused multiply-add reached the code that decides a replay.
# Usage: scripts/build-arm64.sh [cmake --build options...]
# SPIDER_ARM64_CXX and SPIDER_QEMU name other compilers or emulators (then nothing is installed for them).
# SPIDER_NATIVE_BUILT=1 says build/ is up to date (CI's first stage made it) and must not be rebuilt here.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
out=build-arm64

# The tools the build cannot do without, each with its package. One named by the caller must exist as
# given; a missing default one is installed.
cxx=${SPIDER_ARM64_CXX:-aarch64-linux-gnu-g++}
qemu=${SPIDER_QEMU:-qemu-aarch64-static}
tools=("$cxx:g++-aarch64-linux-gnu:${SPIDER_ARM64_CXX:-}" "${cxx%g++}gcc:gcc-aarch64-linux-gnu:${SPIDER_ARM64_CXX:-}"
       "$qemu:qemu-user-static:${SPIDER_QEMU:-}" "mmdebstrap:mmdebstrap:" "dpkg-source:dpkg-dev:")
missing() {
  echo "build-arm64: $1 not found: install the Debian package $2 (apt-get install $2)" >&2
  exit 1
}
for entry in "${tools[@]}"; do
  IFS=: read -r tool package override <<<"$entry"
  [ -n "$override" ] && ! command -v "$tool" >/dev/null && missing "$tool" "$package"
done
for entry in "${tools[@]}"; do
  IFS=: read -r tool package override <<<"$entry"
  command -v "$tool" >/dev/null || scripts/apt-install.sh "$package" >&2 || true
  command -v "$tool" >/dev/null || missing "$tool" "$package"
done

# The x86-64 build: the arm64 replays are compared with its game, and its test list with the arm64 one.
# CI has built it already, and other stages use it meanwhile: there SPIDER_NATIVE_BUILT=1 leaves it be.
scripts/install-deps.sh
[ -n "${SPIDER_NATIVE_BUILT:-}" ] || scripts/build.sh

scripts/arm64-sysroot.sh "$out/sysroot"
cmake -S . -B "$out" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/aarch64-linux-gnu.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DSPIDER_SYSROOT="$PWD/$out/sysroot" -DSPIDER_CROSS_CXX="$(command -v "$cxx")" \
  -DSPIDER_CROSS_CC="$(command -v "${cxx%g++}gcc")" -DSPIDER_QEMU="$(command -v "$qemu")" \
  -DSPIDER_REFERENCE_GAME="$PWD/build/app/spider-game" >/dev/null
cmake --build "$out" --parallel "$(scripts/jobs.sh)" "$@"

scripts/check-float-determinism.sh "$out" "$out/sysroot"
echo "arm64 build: $((SECONDS - started)) s"
