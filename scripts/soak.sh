#!/usr/bin/env bash
# Soak: the random-input bot plays every scene of data/scenes.json headless for game-minutes or hours,
# scenes side by side, under the sanitizer build (built here when missing) or another build folder.
#   scripts/soak.sh [GAME_MINUTES] [--build DIR] [--seed S]
# 20 game-minutes a scene unless told (300 is five game-hours). Each scene's log is kept in soak-logs/
# ($SOAK_LOGS); the table at the end gives the memory each scene held at its first minute and at the end.
# Fails when a scene logs an error, trips a sanitizer, or its memory rises after the first minute.
set -uo pipefail
cd "$(dirname "$0")/.."

minutes=20 build=build-asan seed=1
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    -h|--help) sed -n '2,7p' "$0"; exit 0 ;;
    -*) echo "soak.sh: unknown option $1" >&2; exit 2 ;;
    *) minutes=$1; shift ;;
  esac
done

if [ "$build" = build-asan ]; then
  scripts/install-deps.sh || exit 1
  scripts/build.sh --sanitize --target spider-soak || exit 1
fi
soak=$build/tests/soak/spider-soak
[ -x "$soak" ] || { echo "soak.sh: $soak is missing: build it first" >&2; exit 2; }

logs=${SOAK_LOGS:-soak-logs}
mkdir -p "$logs"
mapfile -t scenes < <(scripts/scene-names.sh)
# One process a scene, as many at once as the machine's share allows.
at_once=$(scripts/jobs.sh)
export SDL_AUDIODRIVER=dummy
# A smaller quarantine of freed blocks than the sanitizer's 256 MB, so that resident memory settles within a
# few game-minutes and its figures mean something; use-after-free is still caught for the latest 16 MB.
export ASAN_OPTIONS="quarantine_size_mb=16${ASAN_OPTIONS:+:$ASAN_OPTIONS}"

echo "soak: ${scenes[*]}: $minutes game-minutes each, seed $seed, $build, $at_once at a time"
started=$SECONDS
declare -A pid_of=()
for scene in "${scenes[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$at_once" ]; do wait -n; done
  "$soak" --scene "$scene" --minutes "$minutes" --seed "$seed" >"$logs/$scene.log" 2>&1 &
  pid_of[$scene]=$!
done

failed=0
for scene in "${scenes[@]}"; do
  wait "${pid_of[$scene]}"
  rc=$?
  log=$logs/$scene.log
  summary=$(grep "^soak $scene: [0-9.]* game-minutes" "$log" | tail -n 1)
  reports=$(grep -cE "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" "$log")
  errors=$(grep -c "^error: " "$log")
  if [ "$rc" -ne 0 ] || [ "$reports" -ne 0 ] || [ "$errors" -ne 0 ] || [ -z "$summary" ]; then
    failed=1
    echo "=== $scene FAILED (exit $rc, $reports sanitizer reports, $errors error lines); the end of $log:"
    tail -n 40 "$log"
  fi
  echo "${summary:-soak $scene: no summary (exit $rc)}"
done
echo "soak: $(( SECONDS - started )) s of wall time"
exit "$failed"
