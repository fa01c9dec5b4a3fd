#!/bin/sh
# Draws assets/default_shot.jpg, the picture shown for a savegame that has no
# screen-shot of its own: 320 x 240, bright green on dark green, a crossed-out
# camera and the words "no screen-shot". Needs ImageMagick.
set -eu
out="${1:-$(dirname "$0")/../assets/default_shot.jpg}"
convert -size 320x240 'xc:rgb(0,64,0)' \
  -fill none -stroke 'rgb(0,150,0)' -strokewidth 2 -draw 'rectangle 8,8 311,231' \
  -stroke 'rgb(0,255,0)' -strokewidth 3 \
  -draw 'roundrectangle 122,44 198,100 6,6' \
  -draw 'rectangle 140,36 162,44' \
  -draw 'circle 160,72 160,86' \
  -stroke 'rgb(0,255,0)' -strokewidth 4 -draw 'line 112,108 208,32' \
  -stroke none -fill 'rgb(0,255,0)' -font DejaVu-Sans-Bold -pointsize 26 \
  -gravity north -annotate +0+128 'NO SCREEN-SHOT' \
  -fill 'rgb(0,200,0)' -font DejaVu-Sans -pointsize 14 \
  -annotate +0+170 'this savegame has no picture yet' \
  -quality 90 -strip "$out"
echo "$out"
