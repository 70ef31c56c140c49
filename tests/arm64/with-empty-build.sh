#!/usr/bin/env bash
# with-empty-build.sh COMMAND...: runs COMMAND with SPIDER_ARM64_BUILD set to a configured build folder
# that has no tests.
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
: >"$dir/CTestTestfile.cmake"
SPIDER_ARM64_BUILD=$dir "$@"
