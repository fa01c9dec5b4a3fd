#!/usr/bin/env bash
# Cross-compiles the core, the Windows services and the core's tests with
# mingw-w64, so that a change that breaks the Windows build fails here; the
# tests themselves run under Wine (windows_wine.sh). Skipped (77) when the
# cross compiler or GoogleTest's sources are not installed.
set -euo pipefail
source_dir=$1
build_dir=$2
if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
  echo "mingw-w64 is not installed: Windows build not checked"
  exit 77
fi
tests=ON
if [ ! -f /usr/src/googletest/CMakeLists.txt ]; then
  echo "GoogleTest sources are not installed: the Windows tests are not built"
  tests=OFF
fi
# The windows-cross preset of CMakePresets.json, built into this test's folder.
(cd "$source_dir" && cmake --preset windows-cross -B "$build_dir" -DKESTRELBOX_TESTS=$tests >/dev/null)
cmake --build "$build_dir" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}"
