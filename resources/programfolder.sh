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

# The preset pictures of the channel preset editor's palettes, 48 x 48: a
# rounded tile in the colour of its group with a white or dark symbol.
cd ../Presets
pic() {
  local name=$1 bg=$2
  shift 2
  mkdir -p "$(dirname "$name")"
  convert -size 48x48 xc:none -fill "$bg" -stroke "#3a3a46" -strokewidth 1 -draw "roundrectangle 1,1 46,46 9,9" \
      "$@" -define png:exclude-chunks=date,time -strip "PNG32:$name.png"
}
W=(-fill white -stroke none)
LINE=(-fill none -stroke white -strokewidth 4)
SLASH=(-fill none -stroke "#e03131" -strokewidth 4 -draw "line 10,38 38,10")
label() { echo -fill white -stroke none -font Liberation-Sans-Bold -pointsize "$1" -gravity center -annotate "+0+$2" "$3"; }
# A ramp: the level rising (open), falling (close) or both (double).
ramp_open="polygon 8,38 40,38 40,12"
ramp_close="polygon 8,38 8,12 40,38"
ramp_double="polygon 6,38 24,12 42,38"

# Shutter
pic Shutter/ShutterOpen "#5c7cfa" "${W[@]}" -draw "circle 24,24 24,9"
pic Shutter/ShutterClose "#5c7cfa" -fill "#1e1e28" -stroke white -strokewidth 2 -draw "circle 24,24 24,9" \
    -draw "line 24,9 24,39" -draw "line 9,24 39,24"
pic Shutter/BlackOutMoving "#5c7cfa" -fill "#1e1e28" -stroke none -draw "circle 24,24 24,12" \
    "${LINE[@]}" -draw "line 4,24 10,24" -draw "line 38,24 44,24" -draw "line 24,4 24,10" -draw "line 24,38 24,44"
bolt="polygon 27,5 12,27 22,27 18,43 36,19 26,19 31,5"
pic Shutter/ShutterStrob "#5c7cfa" "${W[@]}" -draw "$bolt"
pic Shutter/ShutterStrobOff "#5c7cfa" "${W[@]}" -draw "$bolt" "${SLASH[@]}"
pic Shutter/ShutterStrobFlash "#5c7cfa" "${W[@]}" \
    -draw "polygon 24,4 28,19 44,16 31,26 40,41 24,32 8,41 17,26 4,16 20,19"

# Dimmer
pic Dimmer/Dimmer "#f08c00" -stroke none -fill "#5a3500" -draw "rectangle 8,30 15,39" -fill "#a06000" \
    -draw "rectangle 17,22 24,39" -fill "#e0b060" -draw "rectangle 26,14 33,39" -fill white -draw "rectangle 35,7 41,39"
pic Dimmer/DimOpen "#f08c00" "${W[@]}" -draw "$ramp_open"
pic Dimmer/DimClose "#f08c00" "${W[@]}" -draw "$ramp_close"
pic Dimmer/DimDouble "#f08c00" "${W[@]}" -draw "$ramp_double"

# Iris, zoom, focus and frost: the symbol, then its pulses as ramps beside a small symbol.
pulses() {
  local dir=$1 stem=$2 bg=$3 symbol=$4
  pic "$dir/${stem}PulsOp" "$bg" "${W[@]}" -draw "$ramp_open" -fill none -stroke white -strokewidth 2 -draw "$symbol"
  pic "$dir/${stem}PulsCl" "$bg" "${W[@]}" -draw "$ramp_close" -fill none -stroke white -strokewidth 2 -draw "$symbol"
  pic "$dir/${stem}PulsDouble" "$bg" "${W[@]}" -draw "$ramp_double" -fill none -stroke white -strokewidth 2 \
      -draw "$symbol"
}
pic Iris/Iris "#2b8a3e" -fill none -stroke white -strokewidth 3 -draw "circle 24,24 24,8" "${W[@]}" -draw "circle 24,24 24,17"
pulses Iris Iris "#2b8a3e" "circle 12,12 12,7"
pic Zoom/Zoom "#1098ad" "${W[@]}" -draw "polygon 6,24 42,8 42,40" -fill "#1098ad" -draw "circle 9,24 9,21"
pic Zoom/ZoomPulsOp "#1098ad" "${W[@]}" -draw "$ramp_open" -draw "polygon 6,12 16,7 16,17"
pic Zoom/ZoomPulsCl "#1098ad" "${W[@]}" -draw "$ramp_close" -draw "polygon 30,12 40,7 40,17"
pic Zoom/ZoomPulsDouble "#1098ad" "${W[@]}" -draw "$ramp_double" -draw "polygon 4,12 14,7 14,17"
pic Focus/Focus "#7048e8" -fill none -stroke white -strokewidth 3 -draw "circle 24,24 24,8" -draw "circle 24,24 24,16" \
    "${W[@]}" -draw "circle 24,24 24,21"
snow=(-fill none -stroke white -strokewidth 3 -draw "line 24,6 24,42" -draw "line 8,15 40,33" -draw "line 8,33 40,15")
pic Frost/Frost "#868e96" "${snow[@]}"
pulses Frost Frost "#868e96" "line 12,6 12,18"

# Rotations: an arc ending in an arrowhead, clockwise, counter-clockwise or
# both, over the picture of what turns.
cw=(-fill none -stroke white -strokewidth 4 -draw "arc 8,8 40,40 200,470" -fill white -stroke none
    -draw "polygon 20,2 30,8 20,14")
ccw=(-fill none -stroke white -strokewidth 4 -draw "arc 8,8 40,40 70,340" -fill white -stroke none
     -draw "polygon 28,2 18,8 28,14")
both=(-fill none -stroke white -strokewidth 4 -draw "arc 8,8 40,40 200,340" -draw "arc 8,8 40,40 20,160"
      -fill white -stroke none -draw "polygon 20,2 30,8 20,14" -draw "polygon 28,34 18,40 28,46")
index=(-fill none -stroke white -strokewidth 4 -draw "arc 8,8 40,40 135,405" -fill white -stroke none
       -draw "polygon 24,20 30,4 18,4")
rotations() {
  local stem=$1 suffix=$2 bg=$3
  shift 3
  pic "Rotation/${stem}Right" "$bg" "$@" "${cw[@]}"
  pic "Rotation/${stem}Left" "$bg" "$@" "${ccw[@]}"
  pic "Rotation/${stem}${suffix}" "$bg" "$@" "${both[@]}"
}
wheel=(-stroke none -fill "#fa5252" -draw "circle 24,17 24,14" -fill "#40c057" -draw "circle 30,28 30,25"
       -fill "#4dabf7" -draw "circle 18,28 18,25")
gobo=(-stroke none -fill white -draw "polygon 24,14 27,21 34,21 28,26 30,33 24,29 18,33 20,26 14,21 21,21")
goboWheel=(-stroke none -fill white -draw "circle 24,16 24,13" -draw "circle 31,28 31,25" -draw "circle 17,28 17,25")
prism=(-stroke none -fill white -draw "polygon 24,14 33,31 15,31")
roller=(-stroke none -fill white -draw "rectangle 15,18 33,30" -fill "#364fc7" -draw "rectangle 19,18 22,30"
        -draw "rectangle 26,18 29,30")
rotations ColorRot "" "#e8590c" "${wheel[@]}"
rotations GoboWheelRot "" "#c2255c" "${goboWheel[@]}"
rotations GoboRot "" "#9c36b5" "${gobo[@]}"
rotations PrismRot "" "#1971c2" "${prism[@]}"
rotations Roller "" "#364fc7" "${roller[@]}"
rotations Rot ation "#495057"
pic Rotation/GoboIndex "#9c36b5" "${gobo[@]}" "${index[@]}"
pic Rotation/PrismIndex "#1971c2" "${prism[@]}" "${index[@]}"
pic Rotation/RollerIndex "#364fc7" "${roller[@]}" "${index[@]}"
pic Rotation/RotIndex "#495057" "${index[@]}"
pic Rotation/RotOff "#495057" -fill none -stroke white -strokewidth 4 -draw "arc 8,8 40,40 200,470" "${SLASH[@]}"
pic Rotation/GoboShake "#9c36b5" "${gobo[@]}" -fill none -stroke white -strokewidth 3 \
    -draw "polyline 6,40 12,34 18,40 24,34 30,40 36,34 42,40"

# Prisms: one facet per beam the prism makes; C has one in the centre, L
# puts them in a line.
facets() {
  local name=$1
  shift
  local args=()
  for point in "$@"; do
    local x=${point%,*} y=${point#*,}
    args+=(-draw "circle $x,$y $x,$((y - 5))")
  done
  pic "Prism/$name" "#1971c2" -fill white -stroke none "${args[@]}"
}
facets Prism2F 16,24 32,24
facets Prism3F 24,13 14,31 34,31
facets Prism4F 15,15 33,15 15,33 33,33
facets Prism5F 24,10 38,20 33,37 15,37 10,20
facets Prism5FC 13,13 35,13 13,35 35,35 24,24
facets Prism3FC 12,24 36,24 24,24
facets Prism3FL 10,24 24,24 38,24
facets Prism4FC 24,11 12,33 36,33 24,26
facets Prism4FL 8,24 19,24 30,24 41,24
facets Prism5FCL 9,24 24,24 39,24 24,10 24,38
facets Prism5FL 7,24 16,24 24,24 32,24 41,24

# Undefined colours: twenty hues around the wheel, each with its number.
for n in $(seq 1 20); do
  hue=$(( (n - 1) * 18 ))
  # shellcheck disable=SC2046
  pic "Colors/Color$n" "hsl($((hue * 100 / 360))%,80%,50%)" -fill "hsl($((hue * 100 / 360))%,100%,70%)" \
      -stroke white -strokewidth 2 -draw "circle 24,24 24,9" $(label 16 0 "$n")
done

# The rest.
bulb=(-draw "circle 24,19 24,7" -draw "rectangle 19,29 29,38")
pic Lamp/LampOn "#f59f00" -fill "#fff3bf" -stroke none "${bulb[@]}" -fill none -stroke white -strokewidth 2 \
    -draw "line 4,19 9,19" -draw "line 39,19 44,19" -draw "line 10,6 13,9" -draw "line 38,6 35,9"
pic Lamp/LampOff "#868e96" -fill "#495057" -stroke none "${bulb[@]}"
pic Lamp/Reset "#495057" -fill none -stroke white -strokewidth 4 -draw "arc 10,10 38,38 300,570" -fill white \
    -stroke none -draw "polygon 34,6 40,18 28,16"
pic Filter/Filter "#0ca678" -stroke white -strokewidth 2 -fill "#ff8787" -draw "rectangle 8,10 30,32" \
    -fill "#74c0fc" -draw "rectangle 18,18 40,40"
pic Speed/Speed "#e03131" -fill none -stroke white -strokewidth 4 -draw "arc 8,10 40,42 180,360" \
    -strokewidth 3 -draw "line 24,26 34,14"
cloud=(-draw "circle 16,28 16,20" -draw "circle 26,22 26,12" -draw "circle 34,29 34,22" -draw "rectangle 16,28 34,36")
pic Smoke/Smoke "#adb5bd" -fill white -stroke none "${cloud[@]}"
pic Smoke/SmokeOff "#adb5bd" -fill white -stroke none "${cloud[@]}" "${SLASH[@]}"
pic Sound "#ae3ec9" -fill white -stroke none -draw "circle 17,34 17,28" -draw "rectangle 21,10 24,34" \
    -draw "polygon 21,10 36,6 36,14 24,17"
pic Color "#ffffff" -stroke none -fill "#fa5252" -draw "circle 24,17 24,8" -fill "#40c057" -draw "circle 17,29 17,20" \
    -fill "#4dabf7" -draw "circle 31,29 31,20"
pic Movement "#2f9e44" -fill white -stroke none -draw "polygon 24,4 30,12 18,12" -draw "polygon 24,44 30,36 18,36" \
    -draw "polygon 4,24 12,18 12,30" -draw "polygon 44,24 36,18 36,30" -draw "rectangle 22,12 26,36" \
    -draw "rectangle 12,22 36,26"
fan=(-fill white -stroke none -draw "ellipse 24,14 5,10 0,360" -draw "ellipse 33,29 10,5 0,360"
     -draw "ellipse 15,29 10,5 0,360" -fill "#1c7ed6" -draw "circle 24,24 24,21")
# shellcheck disable=SC2046
pic Fan10 "#1c7ed6" "${fan[@]}" $(label 11 17 10)
# shellcheck disable=SC2046
pic Fan100 "#1c7ed6" "${fan[@]}" $(label 11 17 100)
pic FanOff "#1c7ed6" "${fan[@]}" "${SLASH[@]}"
for n in $(seq 1 10); do
  # shellcheck disable=SC2046
  pic "Auto/Auto$n" "#5f3dc4" $(label 14 -8 A) $(label 16 9 "$n")
done

# Gobos of the four kinds of the gobo palette: classic metal patterns,
# coloured glass, colour filters and glass effects, 64 x 64 like the
# generic ones.
cd ../Gobos
mkdir -p Classic Color Filter Glass
gobo Classic/Leaves -draw "ellipse 22,24 8,16 20,200" -draw "ellipse 42,30 7,14 -30,150" -draw "ellipse 30,44 12,5 0,360"
gobo Classic/Window -draw "rectangle 14,14 30,30" -draw "rectangle 34,14 50,30" -draw "rectangle 14,34 30,50" \
    -draw "rectangle 34,34 50,50"
gobo Classic/Dots -draw "circle 20,20 20,15" -draw "circle 44,20 44,15" -draw "circle 20,44 20,39" \
    -draw "circle 44,44 44,39" -draw "circle 32,32 32,27"
gobo Classic/Breakup -draw "polygon 12,20 26,10 30,24 18,30" -draw "polygon 36,12 52,22 40,30" \
    -draw "polygon 14,40 28,36 26,52" -draw "polygon 36,38 50,36 46,50 34,50"
gobo Color/Sunset -fill "#ff922b" -draw "circle 32,32 32,6" -fill "#ffd43b" -draw "circle 32,40 32,28" \
    -fill "#e8590c" -draw "rectangle 8,44 56,56"
gobo Color/Ocean -fill "#1c7ed6" -draw "circle 32,32 32,6" -fill "#66d9e8" -draw "ellipse 32,24 22,6 0,360" \
    -draw "ellipse 32,40 22,6 0,360"
gobo Color/Flower -fill "#f06595" -draw "circle 32,18 32,10" -draw "circle 46,32 46,24" -draw "circle 32,46 32,38" \
    -draw "circle 18,32 18,24" -fill "#ffd43b" -draw "circle 32,32 32,26"
gobo Filter/Red -fill "#fa5252" -draw "circle 32,32 32,6"
gobo Filter/Blue -fill "#4c6ef5" -draw "circle 32,32 32,6"
gobo Filter/Amber -fill "#fab005" -draw "circle 32,32 32,6"
gobo Glass/Ripple -fill none -stroke white -strokewidth 3 -draw "circle 32,32 32,24" -draw "circle 32,32 32,15" \
    -draw "circle 32,32 32,8"
gobo Glass/Crystal -fill "#a5d8ff" -draw "polygon 32,8 52,24 44,52 20,52 12,24" -fill white \
    -draw "polygon 32,8 36,28 20,52"
gobo Glass/Swirl -fill none -stroke white -strokewidth 4 -draw "arc 14,14 50,50 0,270" -draw "arc 22,22 42,42 90,360"
