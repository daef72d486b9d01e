#!/bin/bash
# Draws the live board's built-in button pictures into images/Live/:
# three kinds (scene, program, selected) in three sizes (small, normal,
# big), each a rounded button with a soft vertical shade, and in the same
# shape the empty cell (Off) and the drop target (On) shown while a button
# is dragged. The sizes are the
# live board's cells less a 4-pixel margin on every side. Run it again after
# changing a colour; the PNG files are committed.
set -euo pipefail
cd "$(dirname "$0")/images/Live"

draw() { # file width height top-colour bottom-colour border-colour
    local file=$1 w=$2 h=$3 top=$4 bottom=$5 border=$6
    local r=$(( h < 60 ? 8 : 12 ))
    convert -size "${w}x${h}" "gradient:${top}-${bottom}" \
        \( -size "${w}x${h}" xc:none -fill white \
           -draw "roundrectangle 0,0 $((w - 1)),$((h - 1)) $r,$r" \) \
        -alpha off -compose CopyOpacity -composite \
        -fill none -stroke "$border" -strokewidth 2 \
        -draw "roundrectangle 1,1 $((w - 2)),$((h - 2)) $r,$r" \
        -define png:exclude-chunks=date,time -strip "PNG32:$file"
}

for size in Small:160:40 :160:80 Big:200:100; do
    IFS=: read -r prefix w h <<<"$size"
    draw "${prefix}SceneButton.png" "$w" "$h" "#8aa8e4" "#3e5f9e" "#26395f"
    draw "${prefix}ProgramButton.png" "$w" "$h" "#9abfb4" "#4a7f6f" "#2c4c43"
    draw "${prefix}SelButton.png" "$w" "$h" "#ffd79a" "#f08a24" "#9a4f08"
    draw "${prefix}ButtonOff.png" "$w" "$h" "#d0d0d0" "#c4c4c4" "#a8a8a8"
    draw "${prefix}ButtonOn.png" "$w" "$h" "#c8f0c0" "#6cc25c" "#2e7a22"
done
