#!/usr/bin/env bash
# expect-clean.sh COMMAND...: passes when COMMAND exits 0 and logs no error.
output=$("$@" 2>&1)
status=$?
printf '%s\n' "$output"
if [ "$status" -ne 0 ]; then echo "expected exit 0, got $status"; exit 1; fi
if grep -q "^error: " <<<"$output"; then echo "expected no error line"; exit 1; fi
exit 0
