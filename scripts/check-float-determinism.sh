#!/usr/bin/env bash
# The arm64 game must round as the x86-64 one does. Fails, naming the file, when a compile of the build
# lacks -ffp-contract=off or allows fast-math (reassociation, flush to zero, no NaNs), or when the game's
# program or the sysroot's rebuilt navigation and triangulation libraries hold a fused multiply-add (one
# rounding where x86-64 makes two: scalar FMADD/FMSUB/FNMADD/FNMSUB, vector FMLA/FMLS).
# Usage: scripts/check-float-determinism.sh BUILD_DIR SYSROOT
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 BUILD_DIR SYSROOT" >&2; exit 2; }
build=$1 sysroot=$2
objdump=aarch64-linux-gnu-objdump
command -v "$objdump" >/dev/null ||
  { echo "$objdump not found: install the Debian package binutils-aarch64-linux-gnu" >&2; exit 1; }
failed=0

# Compile flags
commands=$build/compile_commands.json
if [ ! -f "$commands" ]; then
  echo "check-float-determinism: $commands is missing" >&2
  failed=1
else
  total=$(grep -c '"command":' "$commands" || true)
  contracted=$(grep '"command":' "$commands" | grep -vc -- '-ffp-contract=off' || true)
  fast=$(grep '"command":' "$commands" |
         grep -cE -- '-ffast-math|-Ofast|-funsafe-math-optimizations|-fassociative-math|-ffinite-math-only' || true)
  if [ "$contracted" -ne 0 ] || [ "$fast" -ne 0 ]; then
    echo "check-float-determinism: of $total compiles in $commands, $contracted lack -ffp-contract=off" \
         "and $fast allow fast-math" >&2
    failed=1
  fi
fi

# Instructions
lib=$sysroot/usr/lib/aarch64-linux-gnu
files=("$build/app/spider-game" "$lib/libRecast.so.1" "$lib/libDetour.so.1")
for file in "${files[@]}"; do
  if [ ! -e "$file" ]; then echo "check-float-determinism: $file is missing" >&2; failed=1; continue; fi
  count=$("$objdump" -d --no-show-raw-insn "$(realpath "$file")" | grep -cE $'\t(fn?m(add|sub)|fml[as])\\s' || true)
  if [ "$count" -ne 0 ]; then
    echo "check-float-determinism: $file has $count fused multiply-add instructions" \
         "(build it with -ffp-contract=off)" >&2
    failed=1
  fi
done

[ "$failed" -eq 0 ] && echo "float determinism: $total compiles with -ffp-contract=off and no fast-math," \
                            "no fused multiply-add in ${#files[@]} arm64 binaries"
exit "$failed"
