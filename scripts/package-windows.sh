#!/usr/bin/env bash
# Makes the file a Windows player downloads: dist/Kestrelbox-<version>-win64.zip,
# whose top folder Kestrelbox-<version> holds kestrelbox.exe with its data
# files, the Qt libraries and plugins and the compiler's runtime. Unpacked
# anywhere the user may write, kestrelbox.exe runs as it is (it keeps its
# preferences and temporary folder beside itself).
#
# Builds Qt for Windows first where this machine has none cached
# (scripts/build-qt-windows.sh, several minutes once), then the program with
# the windows-qt preset into build-windows/.
set -euo pipefail
cd "$(dirname "$0")/.."

qt=$(scripts/build-qt-windows.sh | tail -1)
echo "Qt for Windows: $qt"
version=$(sed -n 's/^project(Kestrelbox VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
if [ -z "$version" ]; then
  echo "error: no version in CMakeLists.txt's project()" >&2
  exit 1
fi
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset windows-qt -DCMAKE_PREFIX_PATH="$qt" >/dev/null
cmake --build build-windows -j"$jobs"

name=Kestrelbox-$version
stage=build-windows/package
rm -rf "$stage"
mkdir -p "$stage" dist
cmake --install build-windows --prefix "$stage/$name" >/dev/null
# Debugging symbols stay out of the download.
find "$stage/$name" -name '*.exe' -o -name '*.dll' | while read -r file; do
  x86_64-w64-mingw32-strip --strip-unneeded "$file"
done
zip_file=dist/$name-win64.zip
rm -f "$zip_file.partial"
(cd "$stage" && zip -q -r -9 -X "../../$zip_file.partial" "$name")
mv "$zip_file.partial" "$zip_file"
echo "Wrote $zip_file ($(du -h "$zip_file" | cut -f1)): unpack it and run $name/kestrelbox.exe"
