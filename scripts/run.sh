#!/usr/bin/env bash
# Sets up everything, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default
cmake --build --preset default --target velmoria
exec ./build/src/runner/velmoria
