#!/usr/bin/env bash
# Screenshots of the game scene at the phone and desktop shapes, at the level's start, middle and end:
#   scripts/camera-shots.sh [OUT_DIR]        (default: build/camera-shots-full; needs build/velmira)
# Straight into play (no title menu); the middle and end pictures walk the player right from there,
# so the camera has followed.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/camera-shots-full}
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for place in start:33::1 middle:112:walk_right:3 end:150:walk_right_long:7; do
  IFS=: read -r name x replay seconds <<<"$place"
  # The player, the camera and a start marker of the scene's own (found before the level's) at x.
  sed -e "s/^    33,\$/    $x,/" -e 's/"useMainMenu": true/"useMainMenu": false/' -e "0,/\"objects\": \[/s//\"objects\": [{\"name\": \"PosForStart\", \"position\": [$x, 20, 0]},/" \
    assets/Scenes/Game.json >"$tmp/$name.json"
  for size in 1280x720 720x1280 1920x1080 2400x1080 1024x768; do
    args=(--headless --size "$size" --scene "$tmp/$name.json" --seconds "$seconds" --screenshot "$out/$size-$name.png")
    [[ -n "$replay" ]] && args+=(--replay "tests/scenarios/replays/$replay.txt")
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build/velmira "${args[@]}" >/dev/null 2>&1
  done
done
ls "$out"
