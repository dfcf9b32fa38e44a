#!/usr/bin/env bash
# Installs what is missing, builds a release build and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DRACER_TESTS=OFF -DRACER_BENCH=OFF
cmake --build build/release --target racer
exec build/release/racer "$@"
