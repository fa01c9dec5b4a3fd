#!/usr/bin/env bash
# Builds the Windows program, its GUI tests and the Wine helpers with the
# cached Qt for Windows (scripts/build-qt-windows.sh), installs the program's
# portable folder into BUILD/Kestrelbox and puts the GUI tests into a folder
# of their own beside the same libraries (BUILD/gui-tests). Skipped (77),
# saying why, when the cross compiler or the Qt cache is missing: building Qt
# takes longer than a test run should, so it is a command of its own.
set -euo pipefail
source_dir=$1
build_dir=$2
if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
  echo "mingw-w64 is not installed: the Windows program is not built"
  exit 77
fi
if ! qt=$("$source_dir/scripts/build-qt-windows.sh" --print 2>&1 | tail -1) || [ ! -d "$qt" ]; then
  echo "SKIPPED: Qt for Windows is not built on this machine, so the Windows GUI stage"
  echo "(GUI tests, smoke test and clipboard test under Wine) does not run."
  echo "scripts/build-qt-windows.sh builds it once per machine (about 13 minutes on 16 cores)."
  exit 77
fi
echo "Qt for Windows: $qt"
tests=ON
[ -f /usr/src/googletest/CMakeLists.txt ] || tests=OFF
(cd "$source_dir" && cmake --preset windows-qt -B "$build_dir" -DCMAKE_PREFIX_PATH="$qt" \
  -DKESTRELBOX_TESTS=$tests >/dev/null)
# The core's tests are built and run by windows_cross_build already.
# What the install step puts into the folder: the program and, where the
# sources have it, the command-line program.
targets=(kestrelbox)
if cmake --build "$build_dir" --target help | grep -q '^kestrelbox-cli:'; then
  targets+=(kestrelbox-cli)
fi
[ "$tests" = OFF ] || targets+=(kestrelbox_gui_tests kestrelbox_wine_probe kestrelbox_fake_game)
cmake --build "$build_dir" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}" --target "${targets[@]}"
rm -rf "$build_dir/Kestrelbox" "$build_dir/gui-tests"
cmake --install "$build_dir" --prefix "$build_dir/Kestrelbox" >/dev/null
if [ "$tests" = ON ]; then
  cp -r "$build_dir/Kestrelbox" "$build_dir/gui-tests"
  cp "$qt/plugins/platforms/qoffscreen.dll" "$build_dir/gui-tests/platforms/"
  cp "$build_dir/tests/kestrelbox_gui_tests.exe" "$build_dir/gui-tests/"
fi
