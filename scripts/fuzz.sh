#!/usr/bin/env bash
# Runs each built fuzz target of build-fuzz/ for VELMIRA_FUZZ_SECONDS (15 s unless set), or only the
# targets named (e.g. `scripts/fuzz.sh fuzz_tmx fuzz_settings`). ./test.sh builds build-fuzz/ and
# calls this. Each target starts from fuzz/corpus/<name>/ (small cases and every input that once
# crashed it) and from the game's own shipped files of its format, with the words of
# fuzz/dict/<name>.dict. A crash stops the run and leaves its input in build-fuzz/crashes/.
set -euo pipefail
cd "$(dirname "$0")/.."
fuzz_seconds=${VELMIRA_FUZZ_SECONDS:-15}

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
    settings) ;;  # no settings file ships: the corpus holds what the game writes
  esac
}

shopt -s nullglob
targets=(build-fuzz/fuzz/*/fuzz_*)
[[ ${#targets[@]} -gt 0 ]] || { echo "no fuzz target was built"; exit 1; }
if [[ $# -gt 0 ]]; then
  wanted=()
  for name in "$@"; do
    found=(build-fuzz/fuzz/*/"$name")
    [[ ${#found[@]} -eq 1 ]] || { echo "no fuzz target $name in build-fuzz/"; exit 1; }
    wanted+=("${found[0]}")
  done
  targets=("${wanted[@]}")
fi
mkdir -p build-fuzz/crashes
echo "== fuzz targets (${fuzz_seconds}s each)"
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
  if ! LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp" UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
      "$target" -max_total_time="$fuzz_seconds" -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="build-fuzz/crashes/$name-" "${dict[@]}" "$work" > "build-fuzz/$name.log" 2>&1; then
    tail -n 40 "build-fuzz/$name.log"
    echo "$name found a crash: the input is in build-fuzz/crashes/; once mended, keep it in fuzz/corpus/$short/"
    rm -rf "$work"
    exit 1
  fi
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "build-fuzz/$name.log" | tr '\n' ' '
  echo
  rm -rf "$work"
done
