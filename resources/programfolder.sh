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
