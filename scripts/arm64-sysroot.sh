#!/usr/bin/env bash
# Makes the arm64 sysroot the cross build links against and qemu runs from: Debian's arm64 packages,
# unpacked into a folder of their own, so nothing of the machine's own packages is touched (an arm64
# install through multiarch would have to bring every shared library of the machine to the archive's
# newest version, and the mixer's -dev package cannot sit beside the native one at all).
# Recast/Detour is then rebuilt from Debian's sources without floating-point contraction:
# Debian compiles it for arm64 with fused multiply-adds, which round differently from the x86-64 build
# and would make navigation differ between the two.
# Usage: scripts/arm64-sysroot.sh DIR   (does nothing when DIR is already up to date)
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 1 ] || { echo "usage: $0 SYSROOT_DIR" >&2; exit 2; }
sysroot=$(realpath -m "$1")
work=$(realpath -m "$sysroot.work")

packages=(libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev librecast-dev
          nlohmann-json3-dev libglm-dev libfmt-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev)
rebuilt=(recastnavigation)

stamp_text=$(printf '%s\n' "${packages[@]}" "${rebuilt[@]}"; sha256sum "$0" cmake/aarch64-linux-gnu.cmake)
if [ -f "$sysroot/.spider-sysroot" ] && [ "$(cat "$sysroot/.spider-sysroot")" = "$stamp_text" ]; then
  exit 0
fi

for tool in mmdebstrap:mmdebstrap dpkg-source:dpkg-dev aarch64-linux-gnu-g++:g++-aarch64-linux-gnu; do
  if ! command -v "${tool%%:*}" >/dev/null; then
    echo "arm64-sysroot: ${tool%%:*} not found: install the Debian package ${tool#*:}" >&2
    exit 1
  fi
done

# The machine's own Debian mirrors, so the sysroot comes from where its native packages came from.
mirrors=()
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && grep -qx 'Types: deb' "$f" && mirrors+=("$f")
done
[ ${#mirrors[@]} -gt 0 ] || mirrors=("deb http://deb.debian.org/debian bookworm main"
                                     "deb http://deb.debian.org/debian bookworm-updates main"
                                     "deb http://deb.debian.org/debian-security bookworm-security main")
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")

rm -rf "$sysroot" "$work"
mkdir -p "$(dirname "$sysroot")" "$work"

# Unpacking
{
  echo "arm64-sysroot: unpacking Debian's arm64 packages into $sysroot"
  mmdebstrap --quiet --variant=extract --architectures=arm64 --skip=check/empty --skip=cleanup/apt/cache \
    --include="$(IFS=,; echo "${packages[*]}")" "$suite" "$sysroot" "${mirrors[@]}"
  # The C library's headers are the cross toolchain's own: a second copy here would come in front of them
  # (as -isystem <sysroot>/usr/include) and mix two glibc releases in one compile.
  archives=$sysroot/var/cache/apt/archives
  for deb in "$archives"/libc6-dev_*.deb "$archives"/linux-libc-dev_*.deb; do
    [ -f "$deb" ] || continue
    dpkg-deb --fsys-tarfile "$deb" | tar -t | grep '^\./usr/include/.*[^/]$' | (cd "$sysroot" && xargs rm -f)
  done
  rm -f "$archives"/*.deb
  # Links that name an absolute path would leave the sysroot for the machine's own files.
  find "$sysroot" -type l -lname '/*' | while read -r link; do
    ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$sysroot$(readlink "$link")")" "$link"
  done
}

# Sources of the libraries to rebuild, through a private apt that reads the same mirrors
{
  apt_dir=$work/apt
  mkdir -p "$apt_dir/sources" "$apt_dir/state/lists/partial" "$apt_dir/cache/archives/partial"
  : >"$apt_dir/state/status"
  for f in "${mirrors[@]}"; do
    if [ -f "$f" ]; then sed 's/^Types: deb$/Types: deb-src/' "$f" >"$apt_dir/sources/$(basename "$f")"
    else echo "${f/#deb /deb-src }" >>"$apt_dir/sources/mirrors.list"; fi
  done
  apt_private=(-q -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/sources"
               -o Dir::State="$apt_dir/state" -o Dir::State::status="$apt_dir/state/status"
               -o Dir::Cache="$apt_dir/cache" -o Debug::NoLocking=true)
  apt-get "${apt_private[@]}" update >/dev/null
  (cd "$work" && apt-get "${apt_private[@]}" source "${rebuilt[@]}" >/dev/null 2>&1) ||
    { echo "arm64-sysroot: apt-get source ${rebuilt[*]} failed" >&2; exit 1; }
}

# Rebuilding
cross_cmake() {
  local src=$1 build=$2; shift 2
  cmake -S "$src" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/aarch64-linux-gnu.cmake" \
    -DSPIDER_SYSROOT="$sysroot" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_C_FLAGS="-ffp-contract=off" -DCMAKE_CXX_FLAGS="-ffp-contract=off" "$@" >/dev/null
  cmake --build "$build" --parallel "$(scripts/jobs.sh)" >/dev/null
  DESTDIR="$sysroot" cmake --install "$build" >/dev/null
}
{
  echo "arm64-sysroot: rebuilding Recast/Detour with -ffp-contract=off"
  cross_cmake "$(echo "$work"/recastnavigation-*/)" "$work/build-recast" -DCMAKE_INSTALL_LIBDIR=lib/aarch64-linux-gnu \
    -DBUILD_SHARED_LIBS=ON -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF
}

rm -rf "$work"
printf '%s\n' "$stamp_text" >"$sysroot/.spider-sysroot"
echo "arm64-sysroot: ready"
