#!/usr/bin/env bash
# Fails when a library's CMakeLists.txt and its files disagree: every game or platform library a file of
# the folder includes must be linked, and every one linked must be included. A header-only include that
# is not linked would otherwise pass the linker and hide a circle.
set -euo pipefail
cd "$(dirname "$0")/../src"

# The library a folder builds: platform/<x> -> platform_<x>, <x> -> game_<x>.
library_of() { [[ $1 == platform/* ]] && echo "platform_${1#platform/}" || echo "game_$1"; }

status=0
for list in */CMakeLists.txt platform/*/CMakeLists.txt; do
  folder=${list%/CMakeLists.txt}
  [[ $folder == platform || $folder == tools ]] && continue
  own=$(library_of "$folder")
  included=$(grep -hoE '^#include "[a-z0-9_]+(/[a-z0-9_]+)?/' "$folder"/*.cpp "$folder"/*.h 2>/dev/null |
    sed -E 's/^#include "//; s#/$##; s#^(platform/[a-z0-9_]+)/.*#\1#' |
    while read -r dir; do
      [[ $dir == platform ]] && continue
      [[ -f $dir/CMakeLists.txt ]] && library_of "$dir"
    done | sort -u | grep -vx "$own" || true)
  linked=$(grep -oE '\b(game|platform)_[a-z0-9_]+\b' "$list" | sort -u | grep -vx "$own" || true)
  missing=$(comm -23 <(echo "$included") <(echo "$linked") | tr '\n' ' ')
  unused=$(comm -13 <(echo "$included") <(echo "$linked") | tr '\n' ' ')
  if [[ -n ${missing// /} ]]; then
    echo "src/$list: includes but does not link: $missing" >&2
    status=1
  fi
  if [[ -n ${unused// /} ]]; then
    echo "src/$list: links but does not include: $unused" >&2
    status=1
  fi
done
exit $status
