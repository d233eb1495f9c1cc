#!/usr/bin/env bash
# Peak memory and start time of one or more builds of the game, side by side in one run.
#   bench/memory/peak_rss.sh BUILD_DIR... [-- SIZES...]
# For each size (default 1280x720 1920x1080) it plays the winter play-through headless (the replay's
# mouse positions scaled from its 160x90 screen to the size) and reports the peak RSS, then times
# the title's first frame (--frames 1) several times and reports the median wall time.
set -euo pipefail
cd "$(dirname "$0")/../.."
builds=()
while [[ $# -gt 0 && "$1" != "--" ]]; do builds+=("$1"); shift; done
[[ "${1:-}" == "--" ]] && shift
sizes=("$@")
[[ ${#sizes[@]} -eq 0 ]] && sizes=(1280x720 1920x1080)
runs=${VELMIRA_BENCH_RUNS:-7}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# Every run with a preferences folder of its own: a run that reaches the next level must not make the
# next one start there.
fresh_prefs() { mktemp -d -p "$tmp"; }

scaled_replay() {  # size -> path of the play-through with its positions scaled to it
  local w=${1%x*} h=${1#*x} out="$tmp/replay-$1.txt"
  awk -v sx="$w/160" -v sy="$h/90" 'BEGIN { split(sx, a, "/"); split(sy, b, "/"); fx = a[1] / a[2]; fy = b[1] / b[2] }
    $2 == "mouse" && ($3 == "down" || $3 == "up") { printf "%s mouse %s %s %d %d\n", $1, $3, $4, $5 * fx, $6 * fy; next }
    { print }' tests/scenarios/replays/winter_playthrough.txt > "$out"
  echo "$out"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

printf '%-28s %-10s %14s %12s %s\n' build size "peak RSS (MB)" "score" "player x"
for size in "${sizes[@]}"; do
  replay=$(scaled_replay "$size")
  for b in "${builds[@]}"; do
    VELMIRA_PREFS_DIR=$(fresh_prefs) /usr/bin/time -v "$b/velmira" --headless --size "$size" --scene assets/Scenes/Game.json --replay "$replay" \
      --seconds 213 --dump "$tmp/dump.json" --log "$tmp/log.txt" > /dev/null 2> "$tmp/time.txt"
    rss=$(awk -F: '/Maximum resident set size/ { print $2 / 1024 }' "$tmp/time.txt")
    score=$(python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); print(d["state"]["score"])' "$tmp/dump.json")
    px=$(python3 -c 'import json,sys; print(round(json.load(open(sys.argv[1]))["player"]["position"][0]))' "$tmp/dump.json")
    printf '%-28s %-10s %14.1f %12s %s\n' "$b" "$size" "$rss" "$score" "$px"
  done
done

echo
printf '%-28s %-10s %s\n' build size "title's first frame, median of $runs (s)"
for size in "${sizes[@]}"; do
  for b in "${builds[@]}"; do
    : > "$tmp/times.txt"
    for ((i = 0; i < runs; ++i)); do
      s=$(date +%s.%N)
      VELMIRA_PREFS_DIR=$(fresh_prefs) "$b/velmira" --headless --size "$size" --frames 1 --log "$tmp/log.txt" > /dev/null 2>&1
      e=$(date +%s.%N)
      echo "$e - $s" | bc -l >> "$tmp/times.txt"
    done
    printf '%-28s %-10s %.3f\n' "$b" "$size" "$(median < "$tmp/times.txt")"
  done
done
