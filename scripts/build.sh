#!/usr/bin/env bash
# Configures and builds the Release tree in build/. Used by run.sh and test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
# CI's stages run side by side and several build this tree: one configure and build at a time.
mkdir -p build
exec 9>build/.build-lock
flock 9
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --parallel "$(scripts/jobs.sh)" "$@"
