#!/usr/bin/env bash
# The Windows program itself under Wine, on the X display the caller gives
# (tests/x11/run_under_xvfb.sh, with a window manager), as a player meets
# it: an archive on a Wine drive (D:), opened from the command line; the
# main window at its size; every savegame of the archive listed, played
# into the game folder; a screen-shot put on the Windows clipboard while
# the game runs, as Print Screen puts it, picked up by the capture dialog
# and written as JPEG beside the savegames; and a clean exit that writes
# the preferences.
#
#   windows_smoke.sh PROGRAM_FOLDER HELPER_FOLDER ARTEFACT_FOLDER
#
# PROGRAM_FOLDER is the installed portable folder, HELPER_FOLDER holds
# kestrelbox_wine_probe.exe and kestrelbox_fake_game.exe; the screenshots
# go to ARTEFACT_FOLDER. Skipped (77) where Wine or the builds are missing.
set -uo pipefail
program=$1
helpers=$2
mkdir -p "$3"
artefacts=$(cd "$3" && pwd)
title="Kestrelbox"
for file in "$program/kestrelbox.exe" "$helpers/kestrelbox_wine_probe.exe" "$helpers/kestrelbox_fake_game.exe"; do
  if [ ! -f "$file" ]; then
    echo "SKIPPED: $file was not built"
    exit 77
  fi
done
. "$(dirname "$0")/find_wine.sh"
if ! find_wine; then
  echo "SKIPPED: Wine is not installed"
  exit 77
fi

work=$(mktemp -d /tmp/kestrelbox-smoke.XXXXXX)
app_pid=
cleanup() {
  [ -z "$app_pid" ] || kill "$app_pid" 2>/dev/null
  WINEPREFIX="$work/prefix" "$wineserver" -k >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
export HOME="$work/home" WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export LANG=C.UTF-8 LC_ALL=C.UTF-8
mkdir -p "$HOME"
rm -f "$artefacts"/*.png

failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# A savegame of the game's layout: the level name NUL-terminated in the
# first 75 bytes, the counter at 75, the checksummed bytes from 0x57 adding
# up to 0 (two bytes that differ per file and cancel out).
savegame() { # file level counter mark
  {
    printf '%s' "$2"
    head -c $((75 - ${#2})) /dev/zero
    printf "\\x$(printf %02x $(($3 & 255)))\\x$(printf %02x $(($3 >> 8)))"
    head -c $((0x60 - 77)) /dev/zero
    printf "\\x$(printf %02x "$4")\\x$(printf %02x $((256 - $4)))"
    head -c $((15954 - 0x62)) /dev/zero
  } >"$1"
}
# A 256-character text field of the archive file, padded with blanks.
field() { printf '%-256s' "$1"; }

drive="$work/drive"
mkdir -p "$drive/Kestrelbox" "$drive/arc/Slot1" "$drive/game"
cp -r "$program/." "$drive/Kestrelbox/"
cp "$helpers/kestrelbox_wine_probe.exe" "$drive/Kestrelbox/"
cp "$helpers/kestrelbox_fake_game.exe" "$drive/game/tomb4.exe"
savegame "$drive/arc/Slot1/savegame.0" "Cairo" 7 17
savegame "$drive/arc/Slot1/savegame.1" "Giza" 9 33
printf 'pyramids\r\n' >"$drive/arc/Slot1/note1.txt"
{
  field "Slot"
  field 'D:\arc'
  field 'D:\game'
  field 'D:\game\tomb4.exe'
  printf '\x0f\x00\x02\x00\x00\x00'
} >"$drive/arc/archive.ksb"

if ! "$wine" wineboot --init >"$work/wineboot.log" 2>&1; then
  echo "SKIPPED: Wine could not start here (wineboot failed)"
  tail -5 "$work/wineboot.log"
  exit 77
fi
ln -s "$drive" "$WINEPREFIX/dosdevices/d:"

probe() { (cd "$drive/Kestrelbox" && "$wine" kestrelbox_wine_probe.exe "$@"); }

cd "$drive/Kestrelbox"
"$wine" kestrelbox.exe 'D:\arc\archive.ksb' >"$work/program.log" 2>&1 &
app_pid=$!

# The main window, its client area at 96 dots per inch.
if ! size=$(probe wait "$title" 60); then
  echo "FAILED: the main window did not appear"
  cat "$work/program.log"
  exit 1
fi
sleep 2
# The menu bar is drawn inside the client area on Windows, above the 617 ×
# 412 of the controls.
read -r width height <<<"$(printf '%s' "$size" | tr -d '\r')"
if [ "$width" != 617 ] || [ "$height" -lt 412 ] || [ "$height" -gt 450 ]; then
  fail "the main window's client area is $width × $height, not 617 × 412 below the menu bar"
fi
menu=$((height - 412)) # the controls' places start below it
probe shot 'D:\main-window.png' || fail "no screenshot"
cp "$drive/main-window.png" "$artefacts/" 2>/dev/null

# Every savegame listed: select the whole list (a click on its first line,
# then Ctrl+A) and play; the game folder then holds each of them.
probe click "$title" 100 $((menu + 14))
probe key "$title" 65 17 # A with Ctrl
probe click "$title" 548 $((menu + 347)) # Pul_Play
for _ in $(seq 100); do
  [ -f "$drive/game/savegame.1" ] && break
  sleep 0.2
done
sleep 1
played=0
for slot in 0 1; do
  for archived in "$drive/arc/Slot1/savegame.0" "$drive/arc/Slot1/savegame.1"; do
    cmp -s "$drive/game/savegame.$slot" "$archived" && played=$((played + 1))
  done
done
if [ "$played" -ne 2 ] || ! cmp -s "$drive/game/savegame.0" "$drive/game/savegame.0" ||
  cmp -s "$drive/game/savegame.0" "$drive/game/savegame.1"; then
  fail "the game folder does not hold the two listed savegames: $(ls "$drive/game" | tr '\n' ' ')"
fi

# The game runs: a picture on the Windows clipboard opens the capture
# dialog; its Ok writes the picture as JPEG beside the played savegame.
if ! probe picture; then
  fail "the picture was not put on the clipboard"
elif probe wait "Tomb Raider screen-shot captured" 20 >/dev/null; then
  sleep 1
  # Both slots hold a savegame, so none is chosen yet: the first one is
  # (Down in the slot list, which has the focus).
  probe key "Tomb Raider screen-shot captured" 40
  sleep 0.5
  probe shot 'D:\capture-dialog.png'
  cp "$drive/capture-dialog.png" "$artefacts/" 2>/dev/null
  probe click "Tomb Raider screen-shot captured" 400 233 # Pul_Ok
  shot=""
  for _ in $(seq 50); do
    shot=$(find "$drive/game" -maxdepth 1 -iname 'shot*.jpg' | head -1)
    [ -n "$shot" ] && break
    sleep 0.2
  done
  if [ -z "$shot" ]; then
    probe shot 'D:\after-ok.png'
    cp "$drive/after-ok.png" "$artefacts/" 2>/dev/null
    fail "the capture dialog wrote no JPEG into the game folder: $(ls "$drive/game" | tr '\n' ' ')"
  elif [ "$(head -c 3 "$shot" | od -An -tx1 | tr -d ' ')" != "ffd8ff" ]; then
    fail "$(basename "$shot") is not a JPEG"
  elif ! probe is-picture "D:\\game\\$(basename "$shot")"; then
    fail "$(basename "$shot") does not hold the clipboard's picture"
  fi
  # The slots hold played copies: the archived savegame in slot 0 gets the
  # same picture.
  archived=$(find "$drive/arc/Slot1" -maxdepth 1 -iname 'shot*.jpg')
  if [ -n "$shot" ] && ! cmp -s "$shot" "$archived"; then
    fail "the archived savegame played into slot 0 did not get the picture: ${archived:-no screen-shot}"
  fi
  # The dialog empties the clipboard as it closes: the same picture is not
  # picked up again (the program looks twice a second).
  sleep 1.5
  if probe wait "Tomb Raider screen-shot captured" 1 >/dev/null 2>&1; then
    fail "the capture dialog opened again for the same picture"
  fi
else
  probe shot 'D:\no-capture.png'
  cp "$drive/no-capture.png" "$artefacts/" 2>/dev/null
  fail "the capture dialog did not open for the clipboard's picture"
fi

# A clean exit: the window closes, the question whether to put the game's
# own savegames back is answered Yes (Enter), the program ends with 0 and
# has written its preferences with the archive's path.
probe close "$title"
if probe wait "=Kestrelbox" 10 >/dev/null; then
  probe key "=Kestrelbox" 13
else
  fail "no question whether to put the game's own savegames back"
fi
for _ in $(seq 30); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.5
done
if kill -0 "$app_pid" 2>/dev/null; then
  probe shot 'D:\at-exit.png'
  cp "$drive/at-exit.png" "$artefacts/" 2>/dev/null
  fail "the program did not end after its window was closed"
else
  wait "$app_pid"
  status=$?
  app_pid=
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
fi
prf="$drive/Kestrelbox/manager.prf"
if [ ! -f "$prf" ]; then
  fail "no preferences file was written at exit"
elif [ "$(stat -c %s "$prf")" -ne 524 ]; then
  fail "the preferences file has $(stat -c %s "$prf") bytes, not 524"
elif ! grep -qaF 'D:\arc\archive.ksb' "$prf"; then
  fail "the preferences file does not name the archive"
fi

if [ "$failures" -ne 0 ]; then
  echo "--- the program's output"
  tail -20 "$work/program.log"
  exit 1
fi
echo "the Windows program ran under Wine: window, list, play, capture and exit (screenshots in $artefacts)"
