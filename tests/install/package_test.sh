#!/usr/bin/env bash
# Builds the Debian package of a build (CPack's DEB generator), unpacks it into a temporary folder with
# dpkg-deb -x, checks its name, file list and control fields, and runs the unpacked game headless.
#   tests/install/package_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" > "$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
arch=$(dpkg --print-architecture)
deb=$work/out/velmira_${version}_${arch}.deb
[[ -f "$deb" ]] || fail "no $(basename "$deb"); made: $(ls "$work/out")"

# The control fields: the name, version and architecture of the file name, and library dependencies
# that dpkg-shlibdeps found (runtime libraries, never a development package).
field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == velmira ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version: $(field Version)"
[[ $(field Architecture) == "$arch" ]] || fail "Architecture: $(field Architecture)"
[[ $(field Section) == games ]] || fail "Section: $(field Section)"
depends=$(field Depends)
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libfreetype6 libharfbuzz0b libicu libphysfs1 \
           libc6 libstdc++6; do
  [[ "$depends" == *"$lib"* ]] || fail "Depends has no $lib: $depends"
done
[[ "$depends" != *-dev* ]] || fail "Depends names a development package: $depends"
# The game ships its own font and dictionaries: no font or dictionary package is needed.
[[ "$depends" != *fonts-* && "$depends" != *hyphen-* ]] || fail "Depends names a data package: $depends"
[[ "$depends" == *"libsdl2-2.0-0 (>="* ]] || fail "the library versions were not computed: $depends"

# The file list: the program, the assets, and what a desktop needs; nothing else outside the assets.
dpkg-deb -x "$deb" "$work/root"
app=org.brellin.Velmira
expected="./usr/bin/velmira
./usr/share/applications/$app.desktop
./usr/share/doc/velmira/copyright
./usr/share/icons/hicolor/128x128/apps/$app.png
./usr/share/icons/hicolor/256x256/apps/$app.png
./usr/share/icons/hicolor/48x48/apps/$app.png
./usr/share/icons/hicolor/64x64/apps/$app.png
./usr/share/icons/hicolor/scalable/apps/$app.svg
./usr/share/metainfo/$app.metainfo.xml"
listed=$(cd "$work/root" && find . -type f ! -path './usr/share/velmira/*' | sort)
[[ "$listed" == "$expected" ]] || fail "the package's files outside the assets differ:
$(diff <(echo "$expected") <(echo "$listed"))"
[[ -f "$work/root/usr/share/velmira/Scenes/Game.json" ]] || fail "no assets in the package"
grep -q "MIT License" "$work/root/usr/share/doc/velmira/copyright" || fail "the copyright file is not the licence"
file "$work/root/usr/bin/velmira" | grep -q "stripped" && ! file "$work/root/usr/bin/velmira" | grep -q "not stripped" ||
  fail "the program is not stripped"
for size in 48 64 128 256; do
  file "$work/root/usr/share/icons/hicolor/${size}x$size/apps/$app.png" | grep -q "$size x $size" ||
    fail "the ${size} px icon is $(file -b "$work/root/usr/share/icons/hicolor/${size}x$size/apps/$app.png")"
done
appstreamcli validate --no-net "$work/root/usr/share/metainfo/$app.metainfo.xml" > /dev/null ||
  fail "the packaged metainfo does not validate"
desktop-file-validate "$work/root/usr/share/applications/$app.desktop" || fail "the packaged .desktop does not validate"

# The unpacked game runs headless from another folder, finding its assets beside its program.
(cd "$work" && env -u VELMIRA_ASSETS VELMIRA_PREFS_DIR="$work/prefs" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
   "$work/root/usr/bin/velmira" --headless --frames 30 --dump "$work/dump.json" --log "$work/log.txt" \
   > "$work/out.txt" 2>&1) || { cat "$work/out.txt"; fail "the unpacked game did not run"; }
grep -q '"frames": 30' "$work/dump.json" || fail "no dump of 30 frames"
grep -q '"path": "Main Camera/GameMenu"' "$work/dump.json" || fail "the game scene did not load"
if grep -q '\[warning\]' "$work/log.txt"; then cat "$work/log.txt"; fail "warnings in the unpacked run"; fi
echo "$(basename "$deb"): $(wc -l <<< "$listed") files beside the assets; Depends: $depends"
