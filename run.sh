#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh --target spider-game
exec build/app/spider-game "$@"
