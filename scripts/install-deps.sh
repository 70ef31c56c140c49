#!/usr/bin/env bash
# Installs the Debian packages the native build needs, only those that are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/apt-install.sh \
  build-essential cmake pkg-config \
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev \
  librecast-dev nlohmann-json3-dev libglm-dev libfmt-dev libcli11-dev \
  libgtest-dev libgmock-dev libbenchmark-dev \
  fonts-dejavu-core \
  libegl-mesa0 libgl1-mesa-dri  # OpenGL without a GPU: Mesa's EGL and software rasteriser (offscreen runs)
