#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build, the sanitizer build,
# a short monkey pass (random replays of the whole game) and each fuzz target for a short fixed time.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh test

jobs=$(nproc)
fuzz_seconds=${VELMIRA_FUZZ_SECONDS:-15}

echo "== format check"
scripts/check-format.sh
echo "== library floors check"
scripts/check-floors.sh
echo "== build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMIRA_TESTS=ON -DVELMIRA_BENCH=ON >/dev/null
cmake --build build -j "$jobs"
echo "== tests"
ctest --test-dir build -j "$jobs" --output-on-failure --timeout 600

echo "== sanitizer build (address, undefined)"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMIRA_SANITIZE=ON -DVELMIRA_TESTS=ON \
  -DVELMIRA_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
echo "== tests under the sanitizers"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan -j "$jobs" --output-on-failure --timeout 900

echo "== monkey: seeded random replays of the whole game under the sanitizers"
ASAN_OPTIONS=detect_leaks=1 python3 scripts/monkey.py --binary build-asan/velmira --seeds 6 --events 3000 \
  --jobs "$jobs" --out build-asan/monkey-out

echo "== fuzz targets (${fuzz_seconds}s each)"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMIRA_FUZZ=ON -DVELMIRA_TESTS=OFF \
  -DVELMIRA_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$jobs"
# Each target starts from fuzz/corpus/<name>/ (small cases and every input that once crashed it) and
# from the game's own shipped files of its format, with the words of fuzz/dict/<name>.dict.
shipped_seeds() {
  local work=$1
  case "$2" in
    scene_loader) cp assets/Scenes/*.json "$work"/
                  find assets/Prefabs -name '*.json' -not -path '*/SpriteCollections/*' -exec cp {} "$work"/ \; ;;
    atlas) cp assets/Prefabs/SpriteCollections/*.json "$work"/ ;;
    tmx) cp assets/Levels/*.tmx assets/Levels/*.tsx "$work"/ ;;
    replay) cp assets/Replays/*.txt tests/fixtures/replays/*.txt "$work"/ ;;
    localization_table) cp assets/Preloaded/*.txt "$work"/ ;;
    ui_markup | rich_markup)  # the shipped texts, one a file, as the 16-bit units the views read
      local n=0
      while IFS= read -r line; do
        n=$((n + 1))
        printf '%s' "$line" | iconv -f UTF-8 -t UTF-16LE > "$work/text-$n" || true
      done < assets/Preloaded/LZ-Texts.txt ;;
  esac
}
shopt -s nullglob
targets=(build-fuzz/fuzz/*/fuzz_*)
[[ ${#targets[@]} -gt 0 ]] || { echo "no fuzz target was built"; exit 1; }
mkdir -p build-fuzz/crashes
for target in "${targets[@]}"; do
  [[ -x "$target" ]] || continue
  name=$(basename "$target")
  short=${name#fuzz_}
  work=$(mktemp -d)
  [[ -d "fuzz/corpus/$short" ]] && cp -r "fuzz/corpus/$short"/. "$work"/
  shipped_seeds "$work" "$short"
  dict=()
  [[ -f "fuzz/dict/$short.dict" ]] && dict=("-dict=fuzz/dict/$short.dict")
  echo "-- $name ($(ls "$work" | wc -l) seeds)"
  if ! LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp" UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 "$target" -max_total_time="$fuzz_seconds" \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="build-fuzz/crashes/$name-" "${dict[@]}" \
      "$work" > "build-fuzz/$name.log" 2>&1; then
    tail -n 40 "build-fuzz/$name.log"
    echo "$name found a crash: the input is in build-fuzz/crashes/; once mended, keep it in fuzz/corpus/$short/"
    exit 1
  fi
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "build-fuzz/$name.log" | tr '\n' ' '
  echo
  rm -rf "$work"
done
echo "== all tests passed"
