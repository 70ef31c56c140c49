# Stage runner for .ci/run: each stage is a command with a name; its output goes to ci-logs/NAME.log, its
# wall time and result are kept, and `report_stages` prints them all and fails when one stage failed.
# Stages started with `start_stage` run side by side; `wait_stages` waits for them. A stage may write
# ci-logs/NAME.summary: its lines are printed under the stage's time at the end.

ci_logs=${CI_LOGS:-ci-logs}
mkdir -p "$ci_logs"
declare -a _stage_names=() _stage_pids=()
declare -A _stage_seconds=() _stage_status=()

_stage_body() {
  local name=$1; shift
  local started=$SECONDS
  "$@" >"$ci_logs/$name.log" 2>&1
  local rc=$?
  echo "$rc $((SECONDS - started))" >"$ci_logs/$name.result"
  return "$rc"
}

# run_stage NAME COMMAND...: runs in the foreground, its output shown as it comes.
run_stage() {
  local name=$1; shift
  echo "=== stage $name: $*"
  local started=$SECONDS
  "$@" 2>&1 | tee "$ci_logs/$name.log"
  local rc=${PIPESTATUS[0]}
  _stage_names+=("$name")
  _stage_seconds[$name]=$((SECONDS - started))
  _stage_status[$name]=$rc
  return 0
}

# start_stage NAME COMMAND...: runs in the background; output in ci-logs/NAME.log.
start_stage() {
  local name=$1; shift
  echo "=== stage $name (in the background): $*"
  _stage_body "$name" "$@" &
  _stage_names+=("$name")
  _stage_pids+=("$!")
}

wait_stages() {
  local pid
  for pid in "${_stage_pids[@]}"; do wait "$pid" || true; done
  _stage_pids=()
  local name
  for name in "${_stage_names[@]}"; do
    [ -n "${_stage_status[$name]:-}" ] && continue
    if [ -f "$ci_logs/$name.result" ]; then
      read -r rc secs <"$ci_logs/$name.result"
      _stage_status[$name]=$rc
      _stage_seconds[$name]=$secs
    else
      _stage_status[$name]=1
      _stage_seconds[$name]=0
    fi
  done
}

stage_failed() { [ "${_stage_status[$1]:-1}" -ne 0 ]; }

# skip_stage NAME WHY: records a stage that did not run because one it needs failed.
skip_stage() {
  _stage_names+=("$1")
  _stage_status[$1]=1
  _stage_seconds[$1]=0
  echo "$2" >"$ci_logs/$1.log"
}

report_stages() {
  local failed=0 name
  for name in "${_stage_names[@]}"; do
    if [ "${_stage_status[$name]}" -ne 0 ]; then
      failed=1
      echo
      echo "=== stage $name FAILED; the end of its log ($ci_logs/$name.log):"
      tail -n 60 "$ci_logs/$name.log"
    fi
  done
  echo
  echo "=== stage times"
  for name in "${_stage_names[@]}"; do
    local verdict=passed
    [ "${_stage_status[$name]}" -ne 0 ] && verdict=FAILED
    printf '  %-14s %4d s  %s\n' "$name" "${_stage_seconds[$name]}" "$verdict"
    # A stage may leave lines of its own for this report (the times of its parts, say).
    [ -f "$ci_logs/$name.summary" ] && sed 's/^/      /' "$ci_logs/$name.summary"
  done
  printf '  %-14s %4d s\n' "total" "$SECONDS"
  return "$failed"
}
