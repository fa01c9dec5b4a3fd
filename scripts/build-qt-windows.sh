#!/usr/bin/env bash
# Makes Qt for 64-bit Windows from Debian's own qt6-base source package,
# cross-built with Debian's posix-thread mingw-w64, the host tools (moc, rcc,
# uic) coming from the installed Debian Qt. Only what the program needs is
# built: Core, Gui, Widgets, the windows platform plugin, the jpeg image
# plugin and the style plugin.
#
# The source is fetched with apt's own client through a private
# configuration (its own sources, lists and cache folders); the system's apt
# setup is neither read for sources nor changed. apt checks the download as
# it always does: the Release file's signature against Debian's archive
# keyring, then each file's hash against the signed index.
#
# Qt is installed into a cache folder outside the clone, keyed by its version
# and build options, and reused when present: KESTRELBOX_QT_CACHE, or
# /var/cache/kestrelbox where that can be written, else
# ~/.cache/kestrelbox. The last line printed is the installed Qt's folder.
#
#   scripts/build-qt-windows.sh           build when missing, print the folder
#   scripts/build-qt-windows.sh --print   print the folder if it exists (1 if not)
set -euo pipefail

qt_version=6.4.2
source_package=qt6-base
suite=bookworm
mirror=http://deb.debian.org/debian
keyring=/usr/share/keyrings/debian-archive-keyring.gpg

# What the build depends on; a change here makes a new cache folder.
qt_options=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=ON
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_BUILD_EXAMPLES=OFF
  -DQT_BUILD_TESTS=OFF
  -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_gui=ON
  -DFEATURE_widgets=ON
  -DFEATURE_opengl=OFF
  -DINPUT_opengl=no
  -DFEATURE_dynamicgl=OFF
  -DFEATURE_tabletevent=OFF
  -DFEATURE_jpeg=ON
  -DFEATURE_system_jpeg=OFF
  -DFEATURE_png=ON
  -DFEATURE_system_png=OFF
  -DFEATURE_system_zlib=OFF
  -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_freetype=OFF
  -DFEATURE_sql=OFF
  -DFEATURE_network=OFF
  -DFEATURE_dbus=OFF
  -DFEATURE_xml=OFF
  -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF
  -DFEATURE_testlib=OFF
  -DFEATURE_vulkan=OFF
  -DFEATURE_sql_sqlite=OFF
)

default_cache() {
  if [ -n "${KESTRELBOX_QT_CACHE:-}" ]; then
    echo "$KESTRELBOX_QT_CACHE"
  elif mkdir -p /var/cache/kestrelbox 2>/dev/null && [ -w /var/cache/kestrelbox ]; then
    echo /var/cache/kestrelbox
  else
    echo "${XDG_CACHE_HOME:-$HOME/.cache}/kestrelbox"
  fi
}

here=$(cd "$(dirname "$0")/.." && pwd)
toolchain="$here/cmake/mingw-w64.cmake"
cache=$(default_cache)
stamp_text=$(printf '%s\n' "qt $qt_version" "$(x86_64-w64-mingw32-g++-posix -dumpfullversion 2>/dev/null || echo none)" \
  "$(cat "$toolchain")" "${qt_options[@]}")
key=$(printf '%s' "$stamp_text" | sha256sum | cut -c1-12)
prefix="$cache/qt-$qt_version-mingw-w64-$key"

if [ -f "$prefix/.complete" ]; then
  echo "Qt $qt_version for Windows (cached):"
  echo "$prefix"
  exit 0
fi
if [ "${1:-}" = "--print" ]; then
  echo "Qt $qt_version for Windows is not built yet (scripts/build-qt-windows.sh builds it into $cache)" >&2
  exit 1
fi

for tool in apt-get dpkg-source x86_64-w64-mingw32-g++-posix cmake ninja perl; do
  if ! command -v "$tool" >/dev/null; then
    echo "error: $tool is not installed (scripts/setup.sh installs what is needed)" >&2
    exit 1
  fi
done
if [ ! -f /usr/lib/x86_64-linux-gnu/cmake/Qt6HostInfo/Qt6HostInfoConfig.cmake ] ||
  [ "$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null | cut -d+ -f1)" != "$qt_version" ]; then
  echo "error: the host tools come from Debian's Qt $qt_version (qt6-base-dev, qt6-base-dev-tools)" >&2
  exit 1
fi

mkdir -p "$cache"
# One build at a time per cache folder.
exec 9>"$cache/.qt-$qt_version.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
  echo "Qt $qt_version for Windows (built meanwhile):"
  echo "$prefix"
  exit 0
fi

work="$cache/work-qt-$qt_version-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work"/apt/{sources.list.d,preferences.d,apt.conf.d,lists/partial,cache/archives/partial,state,src}
trap 'rm -rf "$work"' EXIT

# apt's private configuration: nothing of /etc/apt is read but the keyring
# named here, and nothing outside $work is written.
cat >"$work/apt/sources.list.d/debian-src.sources" <<EOF
Types: deb-src
URIs: $mirror
Suites: $suite
Components: main
Signed-By: $keyring
EOF
: >"$work/apt/sources.list"
: >"$work/apt/state/status"
cat >"$work/apt/apt.conf" <<EOF
Dir::Etc "$work/apt";
Dir::Etc::sourcelist "$work/apt/sources.list";
Dir::Etc::sourceparts "$work/apt/sources.list.d";
Dir::Etc::parts "$work/apt/apt.conf.d";
Dir::Etc::preferencesparts "$work/apt/preferences.d";
Dir::State "$work/apt/state";
Dir::State::lists "$work/apt/lists";
Dir::State::status "$work/apt/state/status";
Dir::Cache "$work/apt/cache";
Dir::Log "$work/apt/log";
APT::Sandbox::User "root";
Acquire::Languages "none";
EOF
export APT_CONFIG="$work/apt/apt.conf"
echo "Fetching Debian's $source_package source ($suite) with apt ..."
apt-get -q update
version=$(apt-cache showsrc "$source_package" | sed -n 's/^Version: //p' | head -1)
case "$version" in
  "$qt_version"+*) ;;
  *)
    echo "error: $suite offers $source_package $version, not $qt_version" >&2
    exit 1
    ;;
esac
# apt-get source checks each file against the signed index before it
# unpacks; a file that doesn't match stops here.
(cd "$work/apt/src" && apt-get -q source --only-source "$source_package=$version")
unset APT_CONFIG
srcdir=$(find "$work/apt/src" -mindepth 1 -maxdepth 1 -type d -name "qt6-base-*" | head -1)
if [ -z "$srcdir" ]; then
  echo "error: the source package did not unpack" >&2
  exit 1
fi
# Debian's own patches are applied by dpkg-source when it unpacks.

jobs=${KESTRELBOX_QT_JOBS:-$(nproc 2>/dev/null || echo 2)}
echo "Configuring Qt $qt_version for Windows ($jobs jobs) ..."
start=$(date +%s)
cmake -G Ninja -S "$srcdir" -B "$work/build" \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  "${qt_options[@]}" >"$work/configure.log" 2>&1 || {
  tail -40 "$work/configure.log" >&2
  echo "error: configuring Qt failed (log above)" >&2
  exit 1
}
echo "Building Qt (several minutes) ..."
cmake --build "$work/build" -j"$jobs" >"$work/build.log" 2>&1 || {
  tail -40 "$work/build.log" >&2
  echo "error: building Qt failed (log above)" >&2
  exit 1
}
cmake --install "$work/build" >"$work/install.log" 2>&1 || {
  tail -20 "$work/install.log" >&2
  echo "error: installing Qt failed" >&2
  exit 1
}
# The marker is written last: a folder without it is never taken as built.
printf '%s\n' "$stamp_text" "source $source_package $version" >"$prefix/.complete.tmp"
mv "$prefix/.complete.tmp" "$prefix/.complete"
echo "Qt $qt_version for Windows built in $(($(date +%s) - start)) s:"
echo "$prefix"
