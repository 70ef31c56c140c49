#!/usr/bin/env bash
# Builds the browser version and serves it on this machine; prints the address to open.
#   ./run-web.sh                   the page on http://127.0.0.1:8080/
#   ./run-web.sh --host 0.0.0.0    reachable from a phone on the same network (also prints its address)
#   ./run-web.sh --port 9000       another port
# The page takes the game's options from its address: index.html?scene=Meadow&seed=7 (see app/web/page.js).
set -euo pipefail
cd "$(dirname "$0")"
scripts/build-web.sh
exec node scripts/serve-web.mjs --root build-web/page "$@"
