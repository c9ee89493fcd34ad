#!/usr/bin/env bash
# Installs the packages the project uses (when missing), configures and builds.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(cmake ninja-build g++ ccache pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          libluajit-5.1-dev libtolua++5.1-dev rapidjson-dev zlib1g-dev libminizip-dev
          libmbedtls-dev libcurl4-openssl-dev openssl openjdk-17-jdk-headless
          nginx-light tinyproxy microsocks zip unzip)
# Callers may name more packages, configure options and build targets (EXTRA_PACKAGES,
# CMAKE_OPTIONS, BUILD_TARGETS: the sanitizer and fuzz builds).
read -r -a extra <<< "${EXTRA_PACKAGES:-}"
PACKAGES+=("${extra[@]}")

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y "${missing[@]}"
fi

BUILD_DIR=${BUILD_DIR:-build}
read -r -a options <<< "${CMAKE_OPTIONS:-}"
read -r -a targets <<< "${BUILD_TARGETS:-all}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}"
cmake --build "$BUILD_DIR" -j "$(nproc)" --target "${targets[@]}"
