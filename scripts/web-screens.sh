#!/usr/bin/env bash
# Remakes docs/screens/web-*.png: the page on a 2400x1080 phone in headless Chromium, squeezed to a palette.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/apt-install.sh chromium pngquant
scripts/build-web.sh
scripts/build.sh --target spider-game >/dev/null
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
SPIDER_WEB_SCREENS=docs/screens node --test --test-name-pattern='screenshots' tests/web/browser-test.mjs
for png in docs/screens/web-*.png; do pngquant --force --skip-if-larger --output "$png" 256 -- "$png" || true; done
ls -l docs/screens/web-*.png
