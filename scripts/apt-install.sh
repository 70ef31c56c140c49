#!/usr/bin/env bash
# Installs the named Debian packages that are missing, and only those.
# Several scripts may run at once (CI runs its stages in parallel): apt and dpkg are taken in turn under one
# lock, and the package lists are fetched once per machine boot.
# Usage: scripts/apt-install.sh PACKAGE...   (PACKAGE may carry an architecture: libsdl2-dev:arm64)
set -euo pipefail
[ $# -gt 0 ] || exit 0

is_installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

missing=()
for p in "$@"; do is_installed "$p" || missing+=("$p"); done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo -n)
export DEBIAN_FRONTEND=noninteractive
lock=/tmp/spider-apt.lock
(
  flock 9
  # Another script may have installed them while this one waited for the lock.
  still=()
  for p in "${missing[@]}"; do is_installed "$p" || still+=("$p"); done
  [ ${#still[@]} -eq 0 ] && exit 0
  echo "Installing: ${still[*]}"
  stamp=/tmp/spider-apt-updated.$(cat /proc/sys/kernel/random/boot_id 2>/dev/null || echo boot)
  if [ ! -e "$stamp" ] || [ -n "${SPIDER_APT_UPDATE:-}" ]; then
    "${as_root[@]}" apt-get update -q
    touch "$stamp"
  fi
  "${as_root[@]}" apt-get install -y -q --no-install-recommends "${still[@]}"
) 9>"$lock"
