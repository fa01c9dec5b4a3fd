#!/usr/bin/env bash
# Runs the cross-built core tests under Wine. The temporary folder the tests
# use is named with letters outside ASCII ("Jürgen €"), so every path they
# build goes through the code-page conversions. KESTRELBOX_WINE_LANG sets
# the locale, and with it Wine's ANSI code page (ru_RU.UTF-8: 1251), and
# KESTRELBOX_WINE_TEMP names the temporary folder in that code page's
# letters. As root, the run drops to an unprivileged user where setpriv
# allows it; Wine then gets a prefix of that user's own. Skipped (77) when the tests were not built or Wine is not
# installed or can't start here.
set -uo pipefail
exe=$1
shift # further arguments go to the test program (--gtest_filter=…)
if [ ! -f "$exe" ]; then
  echo "the Windows tests were not built: not run under Wine"
  exit 77
fi
. "$(dirname "$0")/find_wine.sh"
if ! find_wine; then
  echo "Wine is not installed: the Windows tests are not run"
  exit 77
fi

work=$(mktemp -d /tmp/kestrelbox-wine.XXXXXX)
run_as=()
cleanup() {
  # The prefix's own server, run by the same user, stops before it goes.
  "${run_as[@]}" env WINEPREFIX="$work/prefix" "$wineserver" -k >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
temp_name=${KESTRELBOX_WINE_TEMP:-Jürgen €}
mkdir -p "$work/home" "$work/tmp" "$work/$temp_name"
# KESTRELBOX_WINE_FOLDER=1: the program needs the libraries and plugin
# folders beside it, so its whole folder is taken along.
program=kestrelbox_tests.exe
if [ "${KESTRELBOX_WINE_FOLDER:-0}" = 1 ]; then
  program=$(basename "$exe")
  cp -r "$(dirname "$exe")/." "$work/"
else
  cp "$exe" "$work/$program"
fi

if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null 2>&1 &&
  setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null; then
  chown -R 65534:65534 "$work"
  chmod 755 "$work"
  run_as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  echo "running as an unprivileged user (uid 65534)"
fi

export HOME="$work/home" TMPDIR="$work/tmp" WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=
lang=${KESTRELBOX_WINE_LANG:-C.UTF-8}
case "$lang" in
  C.* | POSIX) ;;
  *)
    # Wine reads file names in the locale's character set: the locale is
    # made for this run alone (LOCPATH), the system's are left as they are.
    mkdir -p "$work/locale"
    if ! command -v localedef >/dev/null ||
      ! localedef -i "${lang%%.*}" -f UTF-8 "$work/locale/$lang" >"$work/localedef.log" 2>&1; then
      echo "the locale $lang can't be made here (localedef): not run"
      exit 77
    fi
    export LOCPATH="$work/locale"
    ;;
esac
# (bash itself warns that it can't use the locale; Wine can.)
{ export LANG=$lang LC_ALL=$lang; } 2>/dev/null
# The prefix is made first; a machine where that fails can't run Wine.
if ! "${run_as[@]}" "$wine" wineboot --init >"$work/wineboot.log" 2>&1; then
  echo "Wine could not start here (wineboot failed): the Windows tests are not run"
  tail -5 "$work/wineboot.log"
  exit 77
fi
# The tests' temporary folder: Wine takes TEMP from the prefix's registry,
# not from the environment.
temp="Z:$(printf '%s' "$work/$temp_name" | tr / '\\')"
for name in TEMP TMP; do
  "${run_as[@]}" "$wine" reg add 'HKCU\Environment' /v "$name" /d "$temp" /f >/dev/null 2>&1
done
cd "$work"
"${run_as[@]}" "$wine" "$work/$program" --gtest_brief=1 "$@" 2>&1 |
  tr -d '\r'
status=${PIPESTATUS[0]}
exit "$status"
