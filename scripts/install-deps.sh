#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need, when any is missing.
# Usage: scripts/install-deps.sh [test]   ("test" adds what only the test suite needs)
set -euo pipefail

# What building and playing need: the compiler and build tools, the libraries the game links, the fonts and
# hyphenation dictionaries it reads at run time.
packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libvorbis-dev libpng-dev
  libfreetype-dev libharfbuzz-dev libfontconfig-dev fonts-noto-core fonts-dejavu-core
  libicu-dev libhyphen-dev hyphen-ru hyphen-en-us
  libphysfs-dev nlohmann-json3-dev libpugixml-dev libglm-dev libspdlog-dev libfmt-dev
  libimgui-dev libcli11-dev libstb-dev zlib1g-dev
)
if [[ "${1:-}" == test ]]; then
  # GoogleTest and Google Benchmark for the tests and benchmarks; clang and its sanitizer and fuzzer runtimes
  # for the fuzz build; xvfb and XTest for the real-window tests, and the core X fonts SDL's X11 message box
  # draws with; box2d and SDL2_ttf only as benchmark baselines; the validators of the installed desktop
  # files and `file` for the package test; python3 for the monkey and the window-recording test; tiled to
  # save the shipped level again in the round-trip test.
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev clang-format
             xvfb xauth xfonts-base libxtst6 libbox2d-dev libsdl2-ttf-dev appstream desktop-file-utils file python3 tiled)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
