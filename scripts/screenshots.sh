#!/usr/bin/env bash
# Writes docs/screens/ from the game itself, rendered offscreen: every scene on a desktop's 1280x720 and on a
# phone's 2400x1080 and 1080x2400 (at a phone's 400 pixels per inch, with the touch hints), a contact sheet
# of them all, and the README's picture (the Meadow on the phone, a silk ring closing). The copies kept in
# the repository are downscaled, 256-colour PNGs; the full-size shots stay in a temporary folder.
# Usage: scripts/screenshots.sh [OUT_DIR]   (default docs/screens)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screens}
scripts/apt-install.sh imagemagick fonts-dejavu-core
scripts/build.sh --target spider-game
mkdir -p "$out"
raw=$(mktemp -d)
trap 'rm -rf "$raw"' EXIT

# Every scene of the game: the levels in build order, then the extras.
list() { sed -n "s/.*\"$1\": *\[\([^]]*\)\].*/\1/p" data/scenes.json | tr -d '" ' | tr ',' ' '; }
scenes="$(list scenes) $(list extras)"
screens=("1280 720 0" "2400 1080 400" "1080 2400 400")

shoot() {  # SCENE WIDTH HEIGHT DPI (0: a desktop's) [INPUT_SCRIPT FRAMES NAME]
  local scene=$1 width=$2 height=$3 dpi=$4 input=${5:-} frames=${6:-120} name=${7:-$1-$2x$3}
  local options=(--scene "$scene" --seed 7 --width "$width" --height "$height" --frames "$frames")
  [ "$dpi" -gt 0 ] && options+=(--dpi "$dpi" --touch)
  [ -n "$input" ] && options+=(--input "$input")
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/app/spider-game "${options[@]}" \
    --screenshot "$raw/$name.png" >"$raw/$name.log" 2>&1 || { cat "$raw/$name.log"; return 1; }
}
export -f shoot
export raw

jobs=()
for scene in $scenes; do
  for screen in "${screens[@]}"; do jobs+=("$scene $screen"); done
done
printf '%s\n' "${jobs[@]}" | xargs -P "$(scripts/jobs.sh)" -L 1 bash -c 'shoot "$@"' _
shoot Meadow 2400 1080 400 scripts/screenshot-input.txt 785 play-2400x1080

# Small copies for the repository, the sheet, and the README's picture.
small() { montage "$1" -resize 1200x1200 -geometry +0+0 PNG8:"$2"; }
# Old shots go (a scene may have left the list); the browser's pictures belong to scripts/web-screens.sh.
find "$out" -maxdepth 1 -name '*.png' ! -name 'web-*' -delete
for shot in "$raw"/*.png; do small "$shot" "$out/$(basename "$shot")"; done
montage -label '%t' $(for scene in $scenes; do for screen in "${screens[@]}"; do
    set -- $screen; echo "$raw/$scene-$1x$2.png"; done; done) \
  -font DejaVu-Sans -pointsize 18 -fill white -background '#202020' \
  -tile 3x -geometry 420x420+10+10 PNG8:"$out/contact-sheet.png"
echo "wrote $(ls "$out" | wc -l) pictures to $out"
