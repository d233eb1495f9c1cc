#!/usr/bin/env bash
# Installs a build into a temporary prefix, checks what a desktop needs is there and valid, and runs the
# installed game headless from elsewhere; a copy of the program without its assets stops with a clear
# message and exit status 1.
#   tests/install/install_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" > "$work/install.log" || { cat "$work/install.log"; fail "install"; }

app=org.brellin.Velmira
for f in bin/velmira share/velmira/Scenes/Game.json share/velmira/Icons/velmira.png \
         share/applications/$app.desktop share/metainfo/$app.metainfo.xml \
         share/icons/hicolor/scalable/apps/$app.svg share/icons/hicolor/256x256/apps/$app.png \
         share/icons/hicolor/48x48/apps/$app.png share/icons/hicolor/64x64/apps/$app.png \
         share/icons/hicolor/128x128/apps/$app.png share/doc/velmira/copyright; do
  [[ -f "$prefix/$f" ]] || fail "not installed: $f"
done
appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml" || fail "the metainfo does not validate"
desktop-file-validate "$prefix/share/applications/$app.desktop" || fail "the .desktop file does not validate"
grep -qx "Icon=$app" "$prefix/share/applications/$app.desktop" || fail "the .desktop file names another icon"

# The installed game, started from another folder with nothing pointing at its assets.
run() {
  (cd "$work" && env -u VELMIRA_ASSETS VELMIRA_PREFS_DIR="$work/prefs" SDL_VIDEODRIVER=dummy \
     SDL_AUDIODRIVER=dummy "$@" > "$work/out.txt" 2>&1)
}
run "$prefix/bin/velmira" --headless --frames 30 --dump "$work/dump.json" --log "$work/log.txt" ||
  { cat "$work/out.txt"; fail "the installed game did not run"; }
grep -q '"frames": 30' "$work/dump.json" || fail "no dump of 30 frames"
grep -q '"path": "Main Camera/GameMenu"' "$work/dump.json" || fail "the game scene did not load: $(head -c 400 "$work/dump.json")"
if grep -q '\[warning\]' "$work/log.txt"; then cat "$work/log.txt"; fail "warnings in the installed run"; fi

# In a window (the dummy video driver): it sets its icon without a complaint.
run "$prefix/bin/velmira" --windowed --seconds 0.2 --log "$work/window.txt" ||
  { cat "$work/out.txt"; fail "the installed game did not run in a window"; }
if grep -q 'icon\|no picture' "$work/window.txt"; then cat "$work/window.txt"; fail "no window with its icon"; fi

# The program copied alone: no assets anywhere it looks.
mkdir -p "$work/bare/bin"
cp "$prefix/bin/velmira" "$work/bare/bin/"
status=0
run "$work/bare/bin/velmira" --headless --frames 5 || status=$?
[[ $status -eq 1 ]] || { cat "$work/out.txt"; fail "without assets the exit status is $status, not 1"; }
grep -q "the game's assets are not found" "$work/out.txt" || { cat "$work/out.txt"; fail "no clear message"; }
# ... and given them with --assets, it runs.
run "$work/bare/bin/velmira" --headless --frames 5 --assets "$prefix/share/velmira" ||
  { cat "$work/out.txt"; fail "--assets was not followed"; }
echo "installed and ran from $prefix"
