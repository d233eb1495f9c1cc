#!/usr/bin/env bash
# Fails when a C++ file differs from .clang-format and names the places that differ.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! git ls-files -z '*.cpp' '*.h' | xargs -0 -P "$(nproc)" -n 16 clang-format --dry-run --Werror; then
  echo "C++ files differ from .clang-format (fix with: clang-format -i FILE)" >&2
  exit 1
fi
