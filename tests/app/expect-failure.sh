#!/usr/bin/env bash
# expect-failure.sh PATTERN COMMAND...: passes when COMMAND exits non-zero and its output contains PATTERN.
pattern=$1
shift
output=$("$@" 2>&1)
status=$?
printf '%s\n' "$output"
if [ "$status" -eq 0 ]; then echo "expected a failure, got exit 0"; exit 1; fi
if ! grep -qF -- "$pattern" <<<"$output"; then echo "expected the output to name: $pattern"; exit 1; fi
exit 0
