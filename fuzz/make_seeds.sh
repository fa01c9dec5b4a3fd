#!/usr/bin/env bash
# Writes a small seed corpus for each fuzz target into OUT/<target>/: a few
# well-formed inputs and a few near misses, so that the fuzzers start from
# the shapes that the readers expect.
set -euo pipefail
out=$1

seed() { # seed TARGET NAME: the bytes on standard input
  mkdir -p "$out/$1"
  cat >"$out/$1/$2"
}
field() { printf '%-256s' "$1"; } # a text field: 256 bytes, space-padded

{ field "Savegames"; field "/home/lara/archive"; field "/home/lara/game"; field "/home/lara/game/tomb4.exe"
  printf '\x0f\x00\x03\x00\x00\x00'; } | seed archive_file written
{ field "  Slot"$'\t'; field $'\t/arc\r\n'; field ""; field "C:\\Games\\tomb4.exe"
  printf '\xff\x7f\xff\xff\xff\xff'; } | seed archive_file blanks
{ field "../up"; field "/arc"; field "/game"; field "/game/tomb4.exe"; printf '\x00\x80\x00\x00\x00\x80'
  printf 'trailing bytes'; } | seed archive_file outside
{ field "Savegames"; field "/arc"; field "/game"; field "/game/tomb4.exe"; printf '\x0f\x00\x03'; } |
  seed archive_file short

{ field "/home/lara/My Archive.ksb"; printf '\x00\x00'; field "/home/lara/shots"
  printf '\xff\xff\xff\xff\x00\x00\x00\x00\xff\xff'; } | seed preferences written
{ field $' \t/arc.ksb\0'; printf '\x34\x12'; field ""; printf '\x01\x00\x02\x00\x03\x00\x04\x00\x05\x00'; } |
  seed preferences blanks
{ field "/arc.ksb"; printf '\x00\x00'; field "/shots"; printf '\xff\xff'; } | seed preferences short

{ printf '%-75s' '"Angkor Wat"'; printf '\x2a\x00rest of the game data'; } | seed savegame_header quoted
{ printf '%-75s' 'Race For The Iris, more'; printf '\xff\x7f'; } | seed savegame_header comma
{ printf '  The Tomb of Seth\0\x01\x1b'; } | seed savegame_header short
{ printf '"%073d' 0; printf '\x01\x00'; } | seed savegame_header unclosed

printf 'line one\r\nline two\r\n' | seed note_text lines
printf '\r' | seed note_text lone
printf 'a\x8db\r\n\r\n' | seed note_text marks

printf 'Karnak\\Xfirst line\rsecond\r\nthird\tend\x8d\x01\x00\x05\x00' | seed list_line note
printf 'Cit\xe9 \xb6\\Xplain note\x00\x00\x00\x00' | seed list_line plain
printf '\\X\n\r\n\x8d\n\xff\xff\xff\xff\xff\xff' | seed list_line breaks

printf 'savegame.*\\Xsavegame.12' | seed name_match star
printf '*\\X*a' | seed name_match literal_star
printf 'shot?.jpg\\XSHOT7.JPG' | seed name_match question
printf 'note*.txt\\Xnote3.txt.bak' | seed name_match tail
printf 'savegame.*\\Xsavegame.*1' | seed name_match star_in_name

printf 'caf\xe9 \x80' | seed code_page code_page
printf 'caf\xc3\xa9 \xe2\x82\xac' | seed code_page utf8
printf '\xe9/x\xc3' | seed code_page latin1_name
printf '\xf0\x9f\x98\x80\xed\xa0\x80\xc0\x80' | seed code_page outside
