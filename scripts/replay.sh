#!/usr/bin/env bash
# Replays: the same scene, seed and input give the same game. For each scene the soak bot plays FRAMES frames
# from the seed and records its input (or --input gives a script), then spider-game replays that input twice;
# the bot's run and both replays must leave the same scene dump. Prints one line per scene with the dump's
# SHA-256, so two machines (x86-64 and arm64, say) can compare their runs of the same replay.
#   scripts/replay.sh [--build DIR] [--frames N] [--seed S] [--input FILE] [--out DIR] SCENE...
# Defaults: build/, 3000 frames, seed 1, every scene of data/scenes.json. SPIDER_RUNNER, when set, prefixes
# each program (an emulator such as "qemu-aarch64 -L /usr/aarch64-linux-gnu").
set -euo pipefail
cd "$(dirname "$0")/.."

build=build frames=3000 seed=1 input="" out=""
scenes=()
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --frames) frames=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --input) input=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    -h|--help) sed -n '2,9p' "$0"; exit 0 ;;
    -*) echo "replay.sh: unknown option $1" >&2; exit 2 ;;
    *) scenes+=("$1"); shift ;;
  esac
done
if [ ${#scenes[@]} -eq 0 ]; then
  mapfile -t scenes < <(scripts/scene-names.sh)
fi
game=$build/app/spider-game soak=$build/tests/soak/spider-soak
for program in "$game" "$soak"; do
  [ -x "$program" ] || { echo "replay.sh: $program is missing: build it first (scripts/build.sh)" >&2; exit 2; }
done
if [ -z "$out" ]; then
  out=$(mktemp -d)
  trap 'rm -rf "$out"' EXIT
fi
mkdir -p "$out"
runner=(${SPIDER_RUNNER:-})
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

failed=0
for scene in "${scenes[@]}"; do
  script=$input
  if [ -z "$script" ]; then
    script=$out/$scene.input
    "${runner[@]}" "$soak" --scene "$scene" --seed "$seed" --frames "$frames" --record "$script" \
      --dump "$out/$scene.bot.json" >"$out/$scene.bot.log" 2>&1 \
      || { echo "replay $scene: the bot's run failed:"; tail -n 20 "$out/$scene.bot.log"; failed=1; continue; }
  fi
  for run in 1 2; do
    "${runner[@]}" "$game" --headless --scene "$scene" --seed "$seed" --input "$script" --frames "$frames" \
      --dump "$out/$scene.$run.json" >"$out/$scene.$run.log" 2>&1 \
      || { echo "replay $scene: run $run failed:"; tail -n 20 "$out/$scene.$run.log"; failed=1; continue 2; }
  done
  hash=$(sha256sum "$out/$scene.1.json" | cut -d' ' -f1)
  verdict=same
  others=("$out/$scene.2.json")
  [ -n "$input" ] || others+=("$out/$scene.bot.json")
  for other in "${others[@]}"; do
    if ! cmp -s "$out/$scene.1.json" "$other"; then
      verdict="DIFFERENT ($(basename "$other") differs from $scene.1.json)"
      diff <(python3 -m json.tool "$out/$scene.1.json") <(python3 -m json.tool "$other") | head -n 20 || true
      failed=1
    fi
  done
  echo "replay $scene: $frames frames, seed $seed, dump sha256 $hash: $verdict"
done
exit "$failed"
