#!/usr/bin/env bash
# side-by-side.sh COPIES COMMAND...: starts COPIES of COMMAND at the same moment, each in a working folder of
# its own, and passes when every copy passes. For tests that must not trip over another run of themselves
# (temporary files, fixed names) on a machine shared by many builds.
set -u
copies=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pids=()
for i in $(seq "$copies"); do
  mkdir "$work/$i"
  (cd "$work/$i" && exec "$@") >"$work/$i.log" 2>&1 &
  pids+=("$!")
done
failed=0
for i in $(seq "$copies"); do
  if ! wait "${pids[$((i - 1))]}"; then
    failed=1
    echo "=== copy $i of $copies failed:"
    cat "$work/$i.log"
  fi
done
[ "$failed" -eq 0 ] && echo "all $copies copies passed"
exit "$failed"
