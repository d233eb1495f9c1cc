#!/usr/bin/env bash
# Rebuilds every asset under assets/ from the sources in content/: sprite collections, the tileset, sound
# effects, music and the contact sheet. Installs its tools (Debian packages) when any is missing.
#
#   content/build.sh            everything
#   content/build.sh art        pictures only (sprites, tiles, icon, contact sheet)
#   content/build.sh icon       the game's icon only
#   content/build.sh audio      sounds and music only
#   content/build.sh levels     the test course, the Tiled object types and pictures, the shipped
#                               level's bundles, and the lake's and the forest's maps, bundles and scenes
#   content/build.sh voices     the friends' spoken lines and the loading story (only lines whose text
#                               changed are spoken again)
#   content/build.sh text       the font and the hyphenation dictionaries the game ships, with licences
#
# Intermediate files go to $VELMIRA_CONTENT_WORK (default: a fresh temporary folder, removed at the end).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
what=${1:-all}

# --- tools ---------------------------------------------------------------------------------------------------
packages=(g++ libstb-dev librsvg2-bin python3 python3-pil python3-numpy abcmidi fluidsynth fluid-soundfont-gm
          vorbis-tools sox python3-fonttools fonts-noto-core hyphen-ru hyphen-en-us festival festvox-us-slt-hts
          festvox-ru)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "Installing: ${missing[*]}"
  sudo=()
  if [[ $(id -u) -ne 0 ]]; then
    command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
    sudo=(sudo)
  fi
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The Debian interpreter, which has Pillow and NumPy from the packages above (a user's own python may not).
py=/usr/bin/python3
export PYTHONDONTWRITEBYTECODE=1
soundfont=/usr/share/sounds/sf2/FluidR3_GM.sf2

if [[ -n "${VELMIRA_CONTENT_WORK:-}" ]]; then
  work=$VELMIRA_CONTENT_WORK
  mkdir -p "$work"
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
jobs=$(nproc)

# --- pictures --------------------------------------------------------------------------------------------------
build_art() {
  echo "== packer"
  g++ -std=c++17 -O2 -Wall -Wextra -o "$work/pack" content/tools/pack.cpp

  echo "== SVG sources"
  "$py" content/art/make_svgs.py content/art/svg

  echo "== sprite collections"
  mkdir -p assets/Prefabs/SpriteCollections
  for dir in content/art/svg/*/; do
    name=$(basename "$dir")
    [[ "$name" == Tiles* || "$name" == Icon ]] && continue
    mkdir -p "$work/png/$name"
    find "$dir" -name '*.svg' -print0 | sort -z |
      xargs -0 -P "$jobs" -I{} sh -c 'rsvg-convert "$1" -o "$2/$(basename "$1" .svg).png"' _ {} "$work/png/$name"
    cp "$dir/manifest.txt" "$work/png/$name/"
    (cd "$work/png/$name" && "$work/pack" manifest.txt "$root/assets/Prefabs/SpriteCollections")
  done

  echo "== tilesets"
  # Tiles/ is the winter valley's tiles.tsx; TilesLake/ and TilesForest/ hold lake_tiles.tsx, forest_tiles.tsx
  for dir in content/art/svg/Tiles*/; do
    look=$(basename "$dir")
    tsx=$(basename "$(ls "$dir"*.tsx)" .tsx)
    mkdir -p "$work/png/$look" assets/Levels
    find "$dir" -name '*.svg' -print0 | sort -z |
      xargs -0 -P "$jobs" -I{} sh -c 'rsvg-convert "$1" -o "$2/$(basename "$1" .svg).png"' _ {} "$work/png/$look"
    "$py" content/tools/tilesheet.py "$dir/tiles.txt" "$work/png/$look" "assets/Levels/$tsx.png"
    cp "$dir/$tsx.tsx" "assets/Levels/$tsx.tsx"
  done

  build_icon

  echo "== contact sheet"
  "$py" content/tools/contact_sheet.py assets/Prefabs/SpriteCollections assets/Levels content/contact-sheet.png
}

# The icon: the SVG is the scalable menu icon; the window and the icon theme get a 256 px PNG, and the
# icon theme the sizes docks and menus ask for most (48, 64, 128), drawn from the SVG at each size.
build_icon() {
  echo "== icon"
  mkdir -p assets/Icons packaging/icons
  cp content/art/svg/Icon/velmira.svg packaging/icons/org.brellin.Velmira.svg
  rsvg-convert -w 256 -h 256 content/art/svg/Icon/velmira.svg -o assets/Icons/velmira.png
  for size in 48 64 128; do
    rsvg-convert -w $size -h $size content/art/svg/Icon/velmira.svg -o packaging/icons/org.brellin.Velmira-$size.png
  done
}

# --- sounds and music ------------------------------------------------------------------------------------------
# oggenc takes a fixed stream serial number so that the same WAV always gives the same bytes.
encode() {
  oggenc -Q -q 4 --serial 7011 -o "$2" "$1"
}

build_audio() {
  echo "== sound effects"
  mkdir -p "$work/sfx" assets/Audio/Sfx
  "$py" content/audio/sfx.py "$work/sfx"
  for wav in "$work"/sfx/*.wav; do
    encode "$wav" "assets/Audio/Sfx/$(basename "$wav" .wav).ogg"
  done

  echo "== music"
  mkdir -p "$work/music" assets/Audio/Music
  for abc in content/music/*.abc; do
    name=$(basename "$abc" .abc)
    abc2midi "$abc" 1 -o "$work/music/$name.mid" -silent >/dev/null
    # one core and no random seed inside the synthesiser keeps the render the same from run to run
    fluidsynth -q -n -i -r 44100 -o synth.cpu-cores=1 -F "$work/music/$name.raw.wav" "$soundfont" \
      "$work/music/$name.mid" >/dev/null
    "$py" content/music/loop.py "$abc" "$work/music/$name.raw.wav" "$work/music/$name.wav"
    encode "$work/music/$name.wav" "assets/Audio/Music/$name.ogg"
  done

  echo "== levels"
  for ogg in assets/Audio/Sfx/*.ogg assets/Audio/Music/*.ogg; do
    printf '%-40s %s\n' "$ogg" "$(sox "$ogg" -n stat 2>&1 | awk '/Length/ {l=$3} /Maximum amplitude/ {mx=$3}
      /Minimum amplitude/ {mn=$3} END {p = (mx > -mn ? mx : -mn); printf "%.3f s  peak %.3f", l, p}')"
  done
}

# --- levels ----------------------------------------------------------------------------------------------------
# The Tiled map is the level's source; the bundles under assets/StreamingAssets/ are what the game loads.
build_levels() {
  echo "== level map and asset bundles"
  "$py" content/levels/make_level1.py   # the test course
  "$py" content/levels/make_object_types.py
  "$py" content/levels/make_tile_objects.py  # the objects' pictures in Tiled; point objects get theirs
  "$py" content/levels/make_bundles.py  # the shipped level, assets/Levels/winter.tmx
  # the further levels: each map from its maker, then its bundles (levels/<name>/...) and its own scene
  for level in lake forest; do
    (cd content/levels && "$py" "make_$level.py")
    "$py" content/levels/make_bundles.py "assets/Levels/$level.tmx" --level "$level"
  done
}

# --- voices ----------------------------------------------------------------------------------------------------
# Every friend's greeting and thanks in the shipped levels, and the loading story, in each language: Festival
# speaks them (festvox-us-slt-hts for English, festvox-ru for Russian), SoX gives each friend its pitch and pace.
build_voices() {
  echo "== voices"
  command -v festival >/dev/null || { echo "Festival is missing: apt-get install festival festvox-us-slt-hts festvox-ru" >&2; exit 1; }
  mkdir -p "$work/voices"
  "$py" content/voices/make_voices.py "$work/voices"
}

# --- text ------------------------------------------------------------------------------------------------------
# The font (cut to the scripts the texts use) and the dictionaries, from Debian's packages, read by the game
# through its resources like every other asset.
build_text() {
  echo "== font and hyphenation dictionaries"
  "$py" content/text/ship_text_assets.py assets
}

case "$what" in
  all) build_art; build_audio; build_levels; build_text; build_voices ;;
  art) build_art ;;
  icon) "$py" content/art/make_svgs.py content/art/svg && build_icon ;;
  audio) build_audio ;;
  levels) build_levels ;;
  text) build_text ;;
  voices) build_voices ;;
  *) echo "usage: content/build.sh [all|art|icon|audio|levels|text|voices]" >&2; exit 2 ;;
esac
echo "== content built"
