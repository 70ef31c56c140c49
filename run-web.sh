#!/usr/bin/env bash
# Builds the browser version and serves it on this machine; prints the address to open.
#   ./run-web.sh                   the page on http://127.0.0.1:8080/
#   ./run-web.sh --host 0.0.0.0    reachable from a phone on the same network (over HTTPS; see below)
#   ./run-web.sh --port 9000       another port
# The page takes the game's options from its address: index.html?scene=Meadow&seed=7 (see app/web/page.js).
#
# The game's threads need a secure page, and only this machine's own address is secure over plain HTTP, so any
# other host is served over HTTPS with a self-signed certificate made here once (build-web/tls); the phone's
# browser warns about it once.
set -euo pipefail
cd "$(dirname "$0")"
host=127.0.0.1
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  [ "${args[$i]}" = "--host" ] && [ $((i + 1)) -lt ${#args[@]} ] && host=${args[$((i + 1))]}
done
scripts/build-web.sh
tls=()
case "$host" in
  127.*|localhost|::1) ;;
  *)
    if [ ! -e build-web/tls/cert.pem ]; then
      scripts/apt-install.sh openssl
      mkdir -p build-web/tls
      openssl req -x509 -newkey rsa:2048 -nodes -days 365 -subj "/CN=spider-game-local" \
        -keyout build-web/tls/key.pem -out build-web/tls/cert.pem 2>/dev/null
    fi
    tls=(--tls-key build-web/tls/key.pem --tls-cert build-web/tls/cert.pem)
    ;;
esac
exec node scripts/serve-web.mjs --root build-web/page "${tls[@]}" "$@"
