#!/usr/bin/env bash
# The browser stage of CI (after ./test.sh): builds the page and the native game, then plays the page in headless
# Chromium (tests/web/browser-test.mjs). Installs what it needs on a fresh machine; prints each step's time.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
step_started=$SECONDS
step_name=""
step() {
  [ -n "$step_name" ] && printf '[test-web] %-22s %4d s\n' "$step_name" $((SECONDS - step_started))
  step_name=$1
  step_started=$SECONDS
}

step "packages"
scripts/apt-install.sh chromium
command -v npm >/dev/null || scripts/apt-install.sh npm  # the machine's Node.js usually brings its own
step "page (build-web.sh)"
scripts/build-web.sh
step "native game"
scripts/build.sh --target spider-game >/dev/null
step "test packages (npm)"
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
step "browser test"
status=0
node --test --test-reporter=spec tests/web/browser-test.mjs || status=$?
step ""
printf '[test-web] %-22s %4d s\n' "total" $((SECONDS - started))
exit "$status"
