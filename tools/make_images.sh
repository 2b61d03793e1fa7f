#!/usr/bin/env bash
# Redraws the program's images (logo, flags, icons) from tools/make_images.cpp.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
cmake --build "$build" --target make_images
QT_QPA_PLATFORM=offscreen "$build/tools/make_images" "$PWD"
