#!/bin/sh
# Screenshots of the title, about and loading screens in a landscape and a portrait window, in English
# and in Russian, from headless runs of the real game:
#   docs/menu-screens/make_screens.sh [OUT_DIR]      (default build/menu-screens; needs build/velmira)
# Clicks are pixels from the bottom left: the start and about buttons sit 1.88 and -2.31 units from the
# screen's centre, and the screen is 26 units high in landscape and 38 in an upright 9:16 window.
set -e
cd "$(dirname "$0")/../.."
out=${1:-build/menu-screens}
mkdir -p "$out"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
shot() {  # name size start-y about-y lang
  name=$1 size=$2 start=$3 about=$4 lang=$5 x=$(( ${2%x*} / 2 ))
  printf '0.5 mouse down 0 %s %s\n0.55 mouse up 0 %s %s\n' "$x" "$about" "$x" "$about" > "$out/about.txt"
  printf '0.5 mouse down 0 %s %s\n0.55 mouse up 0 %s %s\n' "$x" "$start" "$x" "$start" > "$out/start.txt"
  build/velmira --headless --size "$size" --lang "$lang" --seconds 2 --screenshot "$out/title-$name-$lang.png"
  build/velmira --headless --size "$size" --lang "$lang" --seconds 2 --replay "$out/about.txt" \
    --screenshot "$out/about-$name-$lang.png"
  build/velmira --headless --size "$size" --lang "$lang" --seconds 6 --replay "$out/start.txt" \
    --screenshot "$out/loading-$name-$lang.png"
}
for lang in en ru; do
  shot landscape 1280x720 412 296 "$lang"
  shot portrait 720x1280 703 562 "$lang"
done
rm -f "$out/about.txt" "$out/start.txt"
echo "screens in $out"
