#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game in a window.
# With no display it plays the built-in demo headless, writes a screenshot and a report, and exits.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
# Only the game: the tests and benchmarks (and what they need) are ./test.sh's.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMIRA_TESTS=OFF -DVELMIRA_BENCH=OFF >/dev/null
cmake --build build -j "$(nproc)" --target velmira
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec build/velmira "$@"
fi
mkdir -p demo-out
echo "No display found: playing the demo headless into demo-out/"
build/velmira --headless --demo --screenshot demo-out/demo.png --dump demo-out/dump.json --log demo-out/log.txt "$@"
echo "Screenshot: demo-out/demo.png  Report: demo-out/dump.json  Log: demo-out/log.txt"
