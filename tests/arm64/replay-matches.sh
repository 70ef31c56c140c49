#!/usr/bin/env bash
# replay-matches.sh REFERENCE_GAME GAME SCENE SEED INPUT FRAMES: both games replay INPUT in SCENE with SEED
# for FRAMES headless frames; passes when their dumps hash the same. On a mismatch the first differing
# lines of the two dumps are shown.
set -u
reference=$1 game=$2 scene=$3 seed=$4 input=$5 frames=$6
[ -x "$reference" ] || { echo "no x86-64 game at $reference: build it with scripts/build.sh"; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
run() {
  local name=$1 program=$2
  if ! "$program" --headless --scene "$scene" --seed "$seed" --input "$input" --frames "$frames" \
       --dump "$dir/$name.json" >"$dir/$name.log" 2>&1; then
    cat "$dir/$name.log"
    echo "$scene: the $name run failed"
    exit 1
  fi
  sha256sum "$dir/$name.json" | cut -d' ' -f1
}
expected=$(run x86-64 "$reference") || { echo "$expected"; exit 1; }
actual=$(run arm64 "$game") || { echo "$actual"; exit 1; }
echo "$scene, seed $seed, $frames frames of $(basename "$input"): x86-64 $expected, arm64 $actual"
if [ "$expected" != "$actual" ]; then
  diff "$dir/x86-64.json" "$dir/arm64.json" | head -40
  echo "$scene: the arm64 replay differs from the x86-64 one"
  exit 1
fi
