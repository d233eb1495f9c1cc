#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build, the sanitizer build,
# a short monkey pass (random replays of the whole game) and each fuzz target for a short fixed time.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh test

jobs=$(nproc)

echo "== format check"
scripts/check-format.sh
echo "== library floors check"
scripts/check-floors.sh
echo "== build"
# Line tables are all a failing test's or a sanitizer's report needs, at half the disk of full debug
# information; a build for the debugger is a build of its own.
relwithlines="-O2 -g1 -DNDEBUG"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_FLAGS_RELWITHDEBINFO="$relwithlines" \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$relwithlines" -DVELMIRA_TESTS=ON -DVELMIRA_BENCH=ON >/dev/null
cmake --build build -j "$jobs"
echo "== tests"
ctest --test-dir build -j "$jobs" --output-on-failure --timeout 600

echo "== sanitizer build (address, undefined)"
# -Og: the optimisation meant for debugging. It compiles no slower than -O0 and runs the sanitized game
# more than twice as fast (the tests and the monkey play it for minutes); the checks are the same.
debuglines="-Og -g1"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG="$debuglines" \
  -DCMAKE_CXX_FLAGS_DEBUG="$debuglines" -DVELMIRA_SANITIZE=ON -DVELMIRA_TESTS=ON -DVELMIRA_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
echo "== tests under the sanitizers"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan -j "$jobs" --output-on-failure --timeout 900

echo "== monkey: seeded random replays of the whole game under the sanitizers"
ASAN_OPTIONS=detect_leaks=1 python3 scripts/monkey.py --binary build-asan/velmira --seeds 6 --events 3000 \
  --guided-seconds 40 --jobs "$jobs" --out build-asan/monkey-out

echo "== fuzz build"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMIRA_FUZZ=ON -DVELMIRA_TESTS=OFF \
  -DVELMIRA_BENCH=OFF >/dev/null
# The fuzz targets only: the game's programs are built, and run, by the two builds above.
cmake --build build-fuzz -j "$jobs" --target fuzzers
scripts/fuzz.sh
echo "== all tests passed"
