#!/usr/bin/env bash
# Cross-compiles the core and the Windows services with mingw-w64, so that a
# change that breaks the Windows build fails here. Skipped (77) when the
# cross compiler is not installed.
set -euo pipefail
source_dir=$1
build_dir=$2
if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
  echo "mingw-w64 is not installed: Windows build not checked"
  exit 77
fi
cmake -S "$source_dir" -B "$build_dir" -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64.cmake" \
  -DKESTRELBOX_GUI=OFF -DKESTRELBOX_TESTS=OFF -DKESTRELBOX_WERROR=ON >/dev/null
cmake --build "$build_dir" -j"$(nproc 2>/dev/null || echo 2)"
