#!/usr/bin/env bash
# Remakes docs/screenshot.png from the game itself: a short walk in the first level, rendered offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh --target spider-game
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/app/spider-game --scene "${1:-Meadow}" --seed 7 \
  --frames 285 --input scripts/screenshot-input.txt --screenshot docs/screenshot.png
echo "wrote docs/screenshot.png"
