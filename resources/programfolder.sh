#!/bin/bash
# Draws the pictures that ship in the program's folder (System/...), next to
# the executable. The PNG files are committed; run this again after a change.
set -euo pipefail
cd "$(dirname "$0")/System/Presets"

# "Undef": the picture of a preset that has none of its own, a neutral grey
# tile crossed out, 24 x 24 like every preset picture.
convert -size 24x24 xc:none -fill "#b4b4b4" -stroke "#6e6e6e" -strokewidth 1 \
    -draw "roundrectangle 1,1 22,22 4,4" \
    -stroke "#6e6e6e" -strokewidth 2 -draw "line 7,7 16,16" -draw "line 16,7 7,16" \
    -define png:exclude-chunks=date,time -strip PNG32:Undef.png

# The gobo pictures of the generic profiles: seven white patterns in a black
# disc, 64 x 64, one per slot of a gobo wheel.
mkdir -p ../Gobos
cd ../Gobos
gobo() {
  local name=$1
  shift
  convert -size 64x64 xc:none -fill black -stroke "#404040" -strokewidth 1 -draw "circle 32,32 32,1" \
      -fill white -stroke none "$@" \
      -define png:exclude-chunks=date,time -strip "PNG32:$name.png"
}
# An open hole, dots, a star, bars, a ring, a cross and a sun of rays.
gobo Gobo1 -draw "circle 32,32 32,8"
gobo Gobo2 -draw "circle 32,18 32,12" -draw "circle 20,38 20,32" -draw "circle 44,38 44,32"
gobo Gobo3 -draw "polygon 32,6 38,25 58,25 42,37 48,56 32,45 16,56 22,37 6,25 26,25"
gobo Gobo4 -draw "rectangle 14,12 20,52" -draw "rectangle 29,8 35,56" -draw "rectangle 44,12 50,52"
gobo Gobo5 -fill none -stroke white -strokewidth 6 -draw "circle 32,32 32,14"
gobo Gobo6 -draw "rectangle 28,8 36,56" -draw "rectangle 8,28 56,36"
gobo Gobo7 -draw "polygon 32,4 35,28 60,32 35,36 32,60 29,36 4,32 29,28" \
    -draw "polygon 12,12 33,30 52,12 34,33 52,52 31,34 12,52 30,31"
