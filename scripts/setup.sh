#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12, then
# configures and builds into ./build. Safe to run again: it installs only
# what is missing and rebuilds only what changed.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  g++ cmake make pkg-config
  qt6-base-dev qt6-multimedia-dev libqt6multimedia6 qt6-image-formats-plugins
  libgtest-dev libgmock-dev
  libxcb1-dev libxcb-ewmh-dev libxcb-xtest0-dev
  xvfb openbox x11-utils xauth xdg-utils xclip
  dbus-daemon at-spi2-core python3-pyatspi
  fonts-dejavu-core fonts-liberation
  g++-mingw-w64-x86-64-posix googletest wine64
  ninja-build dpkg-dev locales zip
  clang-14 libclang-rt-14-dev
  strace e2fsprogs util-linux
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset linux
cmake --build --preset linux -j"$jobs"
