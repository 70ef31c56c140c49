#!/usr/bin/env bash
# Prints how many compile jobs this machine can take now: one per core, and no more than free memory allows
# (about 1.5 GB a job for the heaviest files). SPIDER_JOBS overrides; CI sets it when stages share the machine.
set -euo pipefail
if [ -n "${SPIDER_JOBS:-}" ]; then echo "$SPIDER_JOBS"; exit 0; fi
cores=$(nproc)
avail_kb=$(awk '/MemAvailable/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)
by_memory=$(( avail_kb / 1500000 ))
jobs=$(( cores < by_memory ? cores : by_memory ))
[ "$jobs" -ge 1 ] || jobs=1
echo "$jobs"
