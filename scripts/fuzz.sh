#!/usr/bin/env bash
# Builds the loaders' fuzz targets (clang's libFuzzer with ASan and UBSan, in build-fuzz/) and runs each for
# SECONDS (default 60), several side by side, then prints per target its executions per second, coverage and
# what it found. Seeds come from data/ and tests/fuzz/corpus/ (the inputs that once crashed a loader); what a
# run learns stays in build-fuzz/corpus/. Any crash, leak, hang or memory blow-up fails the script and leaves
# its input in build-fuzz/artifacts/<target>/: add it to tests/fuzz/corpus/<target>/ with a test once fixed.
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]   FUZZ_JOBS sets how many run at once (default: scripts/jobs.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
all_targets=(scene template animator_controller animation_clip materials audio_manifest input_script command_line)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all_targets[@]}")

scripts/install-deps.sh
scripts/apt-install.sh clang libclang-rt-14-dev python3
export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-$(command -v ccache || true)}
export CMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER:-$(command -v ccache || true)}
# clang 14 cannot emit the function check across a coroutine's split parts ("Cannot represent a difference
# across sections"), so that one check of UBSan's is left out.
sanitizers="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=all"
sanitizers+=" -fno-omit-frame-pointer"
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$sanitizers" -DCMAKE_CXX_FLAGS="$sanitizers" -DSPIDER_FUZZ=ON >/dev/null
jobs=$(scripts/jobs.sh)
echo "building the fuzz targets (build-fuzz/build.log)"
cmake --build build-fuzz --target fuzz_targets --parallel "$jobs" >build-fuzz/build.log 2>&1 ||
  { tail -n 40 build-fuzz/build.log; exit 1; }

# Seeds: the game's own files, and the clips inside its animator controllers on their own.
seed() {
  local target=$1; shift
  mkdir -p "build-fuzz/corpus/$target"
  [ $# -eq 0 ] || cp -n "$@" "build-fuzz/corpus/$target/" 2>/dev/null || true
}
seed scene data/scenes/*.json tests/engine/data/fixtures/scenes/*.json
seed template data/templates/*.json
seed animator_controller data/animators/*.json
seed animation_clip
seed materials data/materials.json
seed audio_manifest data/audio.json
seed input_script scripts/screenshot-input.txt
seed command_line
python3 - <<'EOF'
import glob, json, os
keys = set()
def walk(value):
    if isinstance(value, dict):
        for k, v in value.items():
            keys.add(k)
            walk(v)
    elif isinstance(value, list):
        for v in value:
            walk(v)
    elif isinstance(value, str) and len(value) < 40:
        keys.add(value)
for path in glob.glob("data/**/*.json", recursive=True):
    document = json.load(open(path))
    walk(document)
    if path.startswith("data/animators/"):
        for name, clip in document.get("clips", {}).items():
            with open(f"build-fuzz/corpus/animation_clip/{os.path.basename(path)[:-5]}-{name}.json", "w") as f:
                json.dump(clip, f)
def entry(token):  # libFuzzer's dictionary syntax
    return '"' + token.replace("\\", "\\\\").replace('"', '\\"') + '"\n'
with open("build-fuzz/json.dict", "w") as f:
    for key in sorted(keys):
        f.write(entry(json.dumps(key)))  # with its quotes, as a file writes it
    for raw in ["1e400", "-1e39", "3e38", "18446744073709551615", "-0", "null", "true", "false", "{}", "[]"]:
        f.write(entry(raw))
EOF

# Runs one target for the time given; its log keeps libFuzzer's report.
run() {
  local target=$1
  local artifacts="build-fuzz/artifacts/$target/"
  rm -rf "$artifacts" && mkdir -p "$artifacts" build-fuzz/logs
  local dict=()
  case $target in input_script | command_line) ;; *) dict=(-dict=build-fuzz/json.dict) ;; esac
  "build-fuzz/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -print_final_stats=1 \
    -artifact_prefix="$artifacts" "${dict[@]}" "build-fuzz/corpus/$target" "tests/fuzz/corpus/$target" \
    >"build-fuzz/logs/$target.log" 2>&1
}

parallel=${FUZZ_JOBS:-$jobs}
echo "fuzzing ${#targets[@]} targets for ${seconds} s each, ${parallel} at once"
declare -A pids=()
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  run "$target" &
  pids[$target]=$!
done
failed=0
declare -A codes=()
for target in "${targets[@]}"; do
  if wait "${pids[$target]}"; then codes[$target]=0; else codes[$target]=$?; failed=1; fi
done

printf '\n%-20s %12s %10s %8s %8s  %s\n' target runs exec/s cov corpus result
for target in "${targets[@]}"; do
  log="build-fuzz/logs/$target.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  corpus=$(find "build-fuzz/corpus/$target" -type f | wc -l)
  found=$(find "build-fuzz/artifacts/$target" -type f | wc -l)
  result="0 crashes"
  [ "${codes[$target]}" -eq 0 ] && [ "$found" -eq 0 ] || result="FAILED ($found inputs in build-fuzz/artifacts/$target/, see $log)"
  printf '%-20s %12s %10s %8s %8s  %s\n' "$target" "${runs:-?}" "${speed:-?}" "${cov:-?}" "$corpus" "$result"
  [ "$found" -eq 0 ] || failed=1
done
exit "$failed"
